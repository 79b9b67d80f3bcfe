#include "printing/easy_print.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/text_file.h"
#include "printing/print_errors.h"
#include "printing/printer_choice.h"

namespace kvt {

namespace {

constexpr const char* kBadIndex = "Indice non compreso nell'intervallo";

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

double Num(const PrintParam& p) {
  if (auto d = std::get_if<double>(&p)) return *d;
  if (auto b = std::get_if<bool>(&p)) return *b ? -1.0 : 0.0;
  if (std::holds_alternative<std::monostate>(p)) return 0.0;
  if (auto s = std::get_if<std::string>(&p)) {
    try {
      return std::stod(*s);
    } catch (...) {
    }
  }
  throw PrintError(13, "Tipo non corrispondente");
}

int Int16(const PrintParam& p) {
  const long long v = RoundHalfEven(Num(p));
  if (v < -32768 || v > 32767) throw PrintError(6, "Overflow");
  return static_cast<int>(v);
}

bool Bool(const PrintParam& p) { return Num(p) != 0.0; }

std::string Text(const PrintParam& p) {
  if (auto s = std::get_if<std::string>(&p)) return *s;
  if (std::holds_alternative<std::monostate>(p)) return {};
  if (auto d = std::get_if<double>(&p)) return StrReal(*d);
  return Bool(p) ? "Vero" : "Falso";
}

}  // namespace

EasyPrint::EasyPrint(PrinterSurface& printer, PrintUi& ui) : printer_(printer), ui_(ui), device_(&printer) {
  try {
    printer_.SetScaleMode(6);
    RemeasureMargins();
    printer_.SetCurrentX(areaX_);
    printer_.SetCurrentY(areaY_);
  } catch (...) {
  }
}

EasyPrint::~EasyPrint() = default;

void EasyPrint::RemeasureMargins() {
  areaX_ = static_cast<float>(-printer_.PhysicalOffsetXMm());
  areaY_ = static_cast<float>(-printer_.PhysicalOffsetYMm());
}

PrintSurface& EasyPrint::Dev() const {
  if (!device_) throw PrintError(91, "Variabile oggetto o variabile del blocco With non impostata");
  return *device_;
}

// ---- errors ----------------------------------------------------------------

void EasyPrint::ReportPrintError(int number, const std::string& description) {
  const int n = static_cast<std::int16_t>(number);
  if (n == 0 || errorsSilenced_) return;
  ui_.MsgBox("Errore nella routine di stampa\nErrore numero: " + std::to_string(n) + "\n" + description,
             msg::kCritical, "EasyPrint");
  lastErrorNumber_ = n;
  if (ui_.MsgBox("Visualizzare ulteriori errori ?", msg::kYesNo + msg::kQuestion, "EasyPrint") == msg::kNo)
    errorsSilenced_ = true;
}

// ---- recording -------------------------------------------------------------

bool EasyPrint::RecordCommand(std::int16_t code, PrintParam p1, PrintParam p2, PrintParam p3, PrintParam p4,
                              PrintParam p5) {
  if (!recording_) return false;
  try {
    if (!currentPage_) throw PrintError(91, "Variabile oggetto o variabile del blocco With non impostata");
    ClsComandi c;
    c.Comando = code;
    c.P1 = std::move(p1);
    c.P2 = std::move(p2);
    c.P3 = std::move(p3);
    c.P4 = std::move(p4);
    c.P5 = std::move(p5);
    currentPage_->Param.push_back(std::move(c));
    return true;
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  } catch (const std::exception& e) {
    ReportPrintError(7, "Memoria esaurita");
  }
  return false;
}

PageStartState EasyPrint::CaptureState() const {
  PageStartState s;
  const PrintSurface& d = *device_;
  s.fontName = d.FontName();
  s.fontSize = d.FontSize();
  s.bold = d.FontBold();
  s.italic = d.FontItalic();
  s.underline = d.FontUnderline();
  s.foreColor = d.ForeColor();
  s.drawStyle = d.DrawStyle();
  s.drawWidth = d.DrawWidth();
  s.spacing = spacing_;
  s.x = d.CurrentX() - areaX_;
  s.y = d.CurrentY() - areaY_;
  return s;
}

void EasyPrint::ApplyState(const PageStartState& s, std::optional<int> zoom) {
  PrintSurface& d = Dev();
  try {
    d.SetFontName(s.fontName);
    double size = s.fontSize;
    int width = s.drawWidth;
    if (zoom) {
      size = static_cast<double>(RoundHalfEven(ZoomValue(size, *zoom)));
      width = static_cast<int>(RoundHalfEven(ZoomValue(width, *zoom)));
    }
    d.SetFontSize(size);
    d.SetFontBold(s.bold);
    d.SetFontItalic(s.italic);
    d.SetFontUnderline(s.underline);
    d.SetForeColor(s.foreColor);
    d.SetDrawStyle(s.drawStyle);
    d.SetDrawWidth(width);
  } catch (const PrintError&) {
  }
  spacing_ = static_cast<float>(s.spacing);
  d.SetCurrentX(areaX_ + s.x);
  d.SetCurrentY(areaY_ + s.y);
}

void EasyPrint::Anteprima(bool on) {
  try {
    if (on) {
      recording_ = true;
      pages_.clear();
      currentPage_ = ClsPagina{};
      currentPage_->start = CaptureState();
      previewMode_ = true;
    } else {
      recording_ = false;
      pages_.clear();
      currentPage_.reset();
      device_ = &printer_;
      previewSurface_ = nullptr;
      previewMode_ = false;
      rotator_.SetDevice(&printer_);
    }
    lastErrorNumber_ = 0;
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  }
}

// ---- settings --------------------------------------------------------------

void EasyPrint::SetSpaziaturaLinea(float value) {
  if (value == 0) value = 1;
  RecordCommand(cmd::kSpaziatura, static_cast<double>(value));
  spacing_ = value;
}

int EasyPrint::FontSize() const { return static_cast<int>(RoundHalfEven(Dev().FontSize())); }

void EasyPrint::SetFontSize(int points) {
  const auto v = static_cast<std::int16_t>(points);
  RecordCommand(cmd::kFontSize, static_cast<double>(v));
  try {
    Dev().SetFontSize(v);
  } catch (const PrintError&) {
  }
}

std::string EasyPrint::FontName() const { return Dev().FontName(); }

void EasyPrint::SetFontName(const std::string& name) {
  RecordCommand(cmd::kFontName, name);
  try {
    Dev().SetFontName(name);
  } catch (const PrintError&) {
  }
}

bool EasyPrint::FontBold() const { return Dev().FontBold(); }
void EasyPrint::SetFontBold(bool b) {
  RecordCommand(cmd::kFontBold, b);
  try {
    Dev().SetFontBold(b);
  } catch (const PrintError&) {
  }
}

bool EasyPrint::FontItalic() const { return Dev().FontItalic(); }
void EasyPrint::SetFontItalic(bool b) {
  RecordCommand(cmd::kFontItalic, b);
  Dev().SetFontItalic(b);
}

bool EasyPrint::FontUnderLine() const { return Dev().FontUnderline(); }
void EasyPrint::SetFontUnderLine(bool b) {
  RecordCommand(cmd::kFontUnderLine, b);
  Dev().SetFontUnderline(b);
}

std::uint32_t EasyPrint::ForeColor() const { return Dev().ForeColor(); }
void EasyPrint::SetForeColor(std::uint32_t color) {
  RecordCommand(cmd::kForeColor, static_cast<double>(static_cast<std::int32_t>(color)));
  try {
    Dev().SetForeColor(color);
  } catch (const PrintError&) {
    if (device_) device_->SetForeColor(kBlack);
  }
}

int EasyPrint::PaperSize() const { return static_cast<std::int16_t>(printer_.PaperSize()); }
void EasyPrint::SetPaperSize(int code) { printer_.SetPaperSize(static_cast<std::int16_t>(code)); }
int EasyPrint::Copies() const { return printer_.Copies(); }
void EasyPrint::SetCopies(int n) { printer_.SetCopies(static_cast<std::int16_t>(n)); }
void EasyPrint::SetPrintQuality(int q) { printer_.SetPrintQuality(static_cast<std::int16_t>(q)); }
void EasyPrint::SetColorMode(int m) { printer_.SetColorMode(m); }
void EasyPrint::SetOrientation(int o) { printer_.SetOrientation(o); }

void EasyPrint::SetDrawStyle(int style) {
  RecordCommand(cmd::kDrawStyle, static_cast<double>(style));
  Dev().SetDrawStyle(style);
}

void EasyPrint::SetDrawWidth(int width) {
  const auto v = static_cast<std::int16_t>(width);
  RecordCommand(cmd::kDrawWidth, static_cast<double>(v));
  Dev().SetDrawWidth(v);
}

float EasyPrint::CurrentX() const { return static_cast<float>(Dev().CurrentX() - areaX_); }
void EasyPrint::SetCurrentX(float x) {
  RecordCommand(cmd::kCurrentX, static_cast<double>(x));
  Dev().SetCurrentX(areaX_ + x);
}
float EasyPrint::CurrentY() const { return static_cast<float>(Dev().CurrentY() - areaY_); }
void EasyPrint::SetCurrentY(float y) {
  RecordCommand(cmd::kCurrentY, static_cast<double>(y));
  Dev().SetCurrentY(areaY_ + y);
}

int EasyPrint::FontCount() const { return static_cast<int>(Dev().FontList().size()); }
std::string EasyPrint::Fonts(int index) const {
  const auto list = printer_.FontList();
  if (index < 0 || index >= static_cast<int>(list.size())) throw PrintError(9, kBadIndex);
  return list[static_cast<std::size_t>(index)];
}

float EasyPrint::PageWidth() const { return static_cast<float>(printer_.ScaleWidth() - 2.0 * areaX_); }
float EasyPrint::PageHeight() const { return static_cast<float>(printer_.ScaleHeight() - 2.0 * areaY_); }

int EasyPrint::Page() const {
  if (previewMode_) return static_cast<int>(pages_.size()) + 1;
  return Dev().PageNumber();
}

int EasyPrint::PagineTotAnteprima() const { return previewMode_ ? static_cast<int>(pages_.size()) : 0; }

bool EasyPrint::ShowPrinterProperties(std::string& deviceName) {
  if (deviceName.empty()) deviceName = printer_.DeviceName();
  return kvt::ShowPrinterProperties(printer_, deviceName);
}

bool EasyPrint::ShowPrinterSetup(std::string& deviceName) {
  try {
    if (deviceName.empty()) deviceName = printer_.DeviceName();
    const auto names = printer_.InstalledPrinters();
    if (std::find(names.begin(), names.end(), deviceName) == names.end()) return false;
    return printer_.ShowSetupDialog(deviceName);
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
    return false;
  }
}

std::vector<std::string> EasyPrint::PrinterNames() const { return printer_.InstalledPrinters(); }

int EasyPrint::CurrentPrinterIndex() const {
  const auto names = printer_.InstalledPrinters();
  const std::string current = printer_.DeviceName();
  int found = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == current) found = static_cast<int>(i);
  return found;
}

// ---- text routines -----------------------------------------------------------

int EasyPrint::CountLineBreaks(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\r'));
}

std::string EasyPrint::GetTextLine(const std::string& text, int n) {
  int line = 0;
  std::size_t start = 0;
  while (line < n) {
    const auto cr = text.find('\r', start);
    if (cr == std::string::npos) return {};
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
    ++line;
  }
  const auto end = text.find('\r', start);
  return Trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool EasyPrint::IsWordCharacter(std::string_view text) {
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string EasyPrint::FitToWidth(std::string text, int widthMax, bool fromEnd) const {
  auto chars = Chars(text);
  while (!chars.empty() && Dev().TextWidth(text) > widthMax) {
    if (fromEnd)
      chars.pop_back();
    else
      chars.erase(chars.begin());
    text.clear();
    for (auto& c : chars) text += c;
  }
  return text;
}

float EasyPrint::TextWidth(const std::string& sText) const { return static_cast<float>(Dev().TextWidth(sText)); }
float EasyPrint::TextHeight(const std::string& sText) const { return static_cast<float>(Dev().TextHeight(sText)); }

// ---- placement ---------------------------------------------------------------

std::string EasyPrint::PlaceText(int code, float XPos, float YPos, std::string Testo, float Rientro, int WidthMax) {
  WidthMax = static_cast<std::int16_t>(WidthMax);
  const bool recorded =
      code == cmd::kPrintCentre
          ? RecordCommand(static_cast<std::int16_t>(code), double(XPos), double(YPos), Testo, double(WidthMax))
          : RecordCommand(static_cast<std::int16_t>(code), double(XPos), double(YPos), Testo, double(Rientro),
                          double(WidthMax));
  if (recorded) return Testo;
  try {
    PrintSurface& d = Dev();
    const bool fromEnd = code != cmd::kPrintRight;
    auto anchor = [&](double base, const std::string& line) {
      if (code == cmd::kPrintRight) return base - d.TextWidth(line);
      if (code == cmd::kPrintCentre) return base - d.TextWidth(line) / 2;
      return base;
    };
    auto firstBase = [&]() -> double {
      if (code == cmd::kPrintLeft) return XPos + Rientro;
      if (code == cmd::kPrintRight) return XPos - Rientro;
      return XPos;
    };
    const int n = CountLineBreaks(Testo);
    if (n == 0) {
      if (WidthMax > 0) Testo = FitToWidth(Testo, WidthMax, fromEnd);
      if (XPos >= 0) d.SetCurrentX(anchor(firstBase(), Testo) + areaX_);
      if (YPos >= 0) d.SetCurrentY(YPos + areaY_);
      d.Print(Testo);
    } else {
      for (int i = 0; i <= n; ++i) {
        std::string line = GetTextLine(Testo, i);
        if (WidthMax > 0) line = FitToWidth(line, WidthMax, fromEnd);
        if (XPos >= 0) d.SetCurrentX(anchor(i == 0 ? firstBase() : XPos, line) + areaX_);
        if (YPos >= 0) d.SetCurrentY(YPos + areaY_ + i * d.TextHeight(line) + i * spacing_);
        d.Print(line);
      }
    }
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  }
  return Testo;
}

std::string EasyPrint::PrintLeft(float XPos, float YPos, std::string Testo, float Rientro, int WidthMax) {
  return PlaceText(cmd::kPrintLeft, XPos, YPos, std::move(Testo), Rientro, WidthMax);
}

std::string EasyPrint::PrintRight(float XPos, float YPos, std::string Testo, float Rientro, int WidthMax) {
  return PlaceText(cmd::kPrintRight, XPos, YPos, std::move(Testo), Rientro, WidthMax);
}

std::string EasyPrint::PrintCentre(float XPos, float YPos, std::string Testo, int WidthMax) {
  return PlaceText(cmd::kPrintCentre, XPos, YPos, std::move(Testo), 0, WidthMax);
}

void EasyPrint::PrintTextAt(float x, float y, const std::string& text) {
  if (RecordCommand(cmd::kPrintTextAt, double(x), double(y), text)) return;
  try {
    PrintSurface& d = Dev();
    d.SetCurrentX(areaX_ + x);
    d.SetCurrentY(areaY_ + y);
    d.Print(text);
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  }
}

float EasyPrint::PrintIncasellato(float XPos, float YPos, const std::string& Testo, float WidthCaselle) {
  if (RecordCommand(cmd::kPrintIncasellato, double(XPos), double(YPos), Testo, double(WidthCaselle)))
    return WidthCaselle;
  if (WidthCaselle <= 0) WidthCaselle = static_cast<float>(Dev().TextWidth("X"));
  float x = XPos;
  const float page = PageWidth();
  for (const auto& c : Chars(Testo)) {
    PrintTextAt(x, YPos, c);
    x += WidthCaselle;
    if (x + WidthCaselle > page) break;
  }
  return WidthCaselle;
}

void EasyPrint::PrintJustifiedLine(float x, float y, int width, const std::string& text) {
  width = static_cast<std::int16_t>(width);
  if (RecordCommand(cmd::kPrintJustifiedLine, double(x), double(y), double(width), text)) return;
  std::string s = Trim(text);
  for (std::size_t p; (p = s.find("  ")) != std::string::npos;) s.erase(p, 1);
  if (s.empty()) return;
  const double free = width - Dev().TextWidth(s);
  std::vector<std::string> words;
  for (std::size_t b = 0;;) {
    const auto e = s.find(' ', b);
    words.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    b = e + 1;
  }
  const auto gaps = static_cast<double>(words.size() - 1);
  const double step = gaps > 0 ? Dev().TextWidth(" ") + free / gaps : 0.0;
  double cx = x;
  for (const auto& w : words) {
    PrintTextAt(static_cast<float>(cx), y, w);
    cx += Dev().TextWidth(w) + step;
  }
}

std::string EasyPrint::LayoutColumn(float X, float Y, const std::string& text, int width) {
  PrintSurface& d = Dev();
  const double lineHeight = d.TextHeight("X") + spacing_;
  const auto bottom = static_cast<double>(RoundHalfEven(d.ScaleHeight() + areaY_ - lineHeight));
  std::vector<std::string> paragraphs;
  for (std::size_t b = 0;;) {
    const auto e = text.find("\r\n", b);
    paragraphs.push_back(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) break;
    b = e + 2;
  }
  auto restFrom = [&](std::size_t next) {
    std::string rest;
    for (std::size_t k = next; k < paragraphs.size(); ++k) rest += "\r\n" + paragraphs[k];
    return rest;
  };
  double y = Y;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const auto chars = Chars(paragraphs[p]);
    std::string line, carry;
    for (std::size_t j = 0; j < chars.size(); ++j) {
      const std::string& c = chars[j];
      // A column narrower than one character still takes one character a
      // line, so that the text always moves on.
      if (d.TextWidth(Trim(line + c)) <= width || Trim(line).empty()) {
        line += c;
        continue;
      }
      const auto lastChars = Chars(line);
      if (!lastChars.empty() && IsWordCharacter(lastChars.back()) && IsWordCharacter(c)) {
        const auto trimmedEnd = line.find_last_not_of(' ');
        const auto k = trimmedEnd == std::string::npos ? std::string::npos : line.rfind(' ', trimmedEnd);
        if (k != std::string::npos) {
          carry = line.substr(k + 1);
          line = line.substr(0, k);
        }
      }
      PrintJustifiedLine(X, static_cast<float>(y), width, Trim(line));
      line = carry + c;
      carry.clear();
      y += lineHeight;
      if (y >= bottom) {
        std::string rest = line;
        for (std::size_t k = j + 1; k < chars.size(); ++k) rest += chars[k];
        return rest + restFrom(p + 1);
      }
    }
    if (line.empty()) continue;
    PrintTextAt(X, static_cast<float>(y), Trim(line));
    y += lineHeight;
    if (y >= bottom) {
      std::string rest = restFrom(p + 1);
      return rest.size() >= 2 ? rest.substr(2) : rest;
    }
  }
  return {};
}

void EasyPrint::PrintIncolonnato(float XPos, float YPos, const std::string& Testo, int& nYBase, int WidthMax,
                                 int /*HeightMax*/, int nWidthTraCol, int XPaginaSucc, int YPaginaSucc) {
  float x = XPos, y = YPos;
  std::string t = Testo;
  while (!t.empty()) {
    t = LayoutColumn(x, y, t, WidthMax);
    if (t.empty()) break;
    x += static_cast<float>(WidthMax + nWidthTraCol);
    y = static_cast<float>(nYBase);
    if (x + WidthMax > PageWidth()) {
      nYBase = YPaginaSucc;
      x = static_cast<float>(XPaginaSucc);
      y = static_cast<float>(YPaginaSucc);
      NewPage();
    }
  }
}

void EasyPrint::PrintRuotato(float XPos, float YPos, int Angolo, const std::string& sTesto) {
  const auto angle = static_cast<std::int16_t>(Angolo);
  if (RecordCommand(cmd::kPrintRuotato, double(XPos), double(YPos), double(angle), sTesto)) return;
  PrintSurface& d = Dev();
  rotator_.SetDevice(&d);
  d.SetCurrentX(areaX_ + XPos);
  d.SetCurrentY(areaY_ + YPos);
  rotator_.SetAngle(angle);
  rotator_.PrintText(sTesto);
}

float EasyPrint::PrintShape(float StartX, float StartY, float ObjWidth, float ObjHeight, float Rounded) {
  if (RecordCommand(cmd::kPrintShape, double(StartX), double(StartY), double(ObjWidth), double(ObjHeight),
                    double(Rounded)))
    return Rounded;
  try {
    PrintSurface& d = Dev();
    const double x = areaX_ + StartX, y = areaY_ + StartY, w = ObjWidth, h = ObjHeight;
    if (Rounded <= 0) {
      d.Line(x, y, x + w, y + h, true);
    } else {
      Rounded = std::min(Rounded, static_cast<float>(std::min(ObjWidth, ObjHeight) / 2.0));
      const double r = Rounded;
      d.Line(x + r, y, x + w - r, y);
      d.Circle(x + w - r, y + r, r, 0, 1.570796325);
      d.Line(x + w, y + r, x + w, y + h - r);
      d.Circle(x + w - r, y + h - r, r, 4.712388975, 0);
      d.Line(x + w - r, y + h, x + r, y + h);
      d.Circle(x + r, y + h - r, r, 3.14159265, 4.712388975);
      d.Line(x, y + h - r, x, y + r);
      d.Circle(x + r, y + r, r, 1.570796325, 3.14159265);
    }
    d.SetCurrentX(areaX_ + StartX + ObjWidth);
    d.SetCurrentY(areaY_ + StartY + ObjHeight);
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  }
  return Rounded;
}

void EasyPrint::PrintPicture(float StartX, float StartY, const std::shared_ptr<PictureObject>& objPicture,
                             float Height, float Width) {
  // A picture given at its own size is recorded in millimetres, so that the
  // replay can scale it with the page.
  if (recording_) {
    const double h = Height > 0 ? Height : (objPicture ? objPicture->Height() : 0.0);
    const double w = Width > 0 ? Width : (objPicture ? objPicture->Width() : 0.0);
    if (RecordCommand(cmd::kPrintPicture, double(StartX), double(StartY), objPicture, h, w)) return;
  }
  try {
    if (!objPicture) throw PrintError(91, "Variabile oggetto o variabile del blocco With non impostata");
    if (!objPicture->Picture) return;
    double w = Width, h = Height;
    if (w < 0 || h < 0) w = h = 0;
    Dev().PaintPicture(*objPicture->Picture, areaX_ + StartX, areaY_ + StartY, w, h);
  } catch (const PrintError& e) {
    ReportPrintError(e.number, e.what());
  }
}

void EasyPrint::DrawGridLine(double x1, double y1, double x2, double y2) {
  try {
    auto r = [](double v) { return static_cast<double>(RoundHalfEven(v)); };
    Dev().Line(r(x1), r(y1), r(x2), r(y2), ColoreGrigliaAnteprima);
  } catch (...) {
  }
}

void EasyPrint::PrintGriglia(int nPasso) {
  if (RecordCommand(cmd::kPrintGriglia, double(nPasso))) return;
  PrintSurface& d = Dev();
  const int kept = d.DrawStyle();
  d.SetDrawStyle(2);
  if (nPasso > 0) {
    const auto H = static_cast<double>(RoundHalfEven(d.ScaleHeight()));
    const auto W = static_cast<double>(RoundHalfEven(d.ScaleWidth()));
    for (double a = 0; a <= H; a += nPasso) DrawGridLine(areaX_, areaY_ + a, W, areaY_ + a);
    for (double a = 0; a <= W; a += nPasso) DrawGridLine(areaX_ + a, areaY_, areaX_ + a, H);
  }
  d.SetDrawStyle(kept);
}

// ---- pages and document ------------------------------------------------------

void EasyPrint::NewPage() {
  if (recording_) {
    if (!currentPage_) return;
    ClsComandi end;
    end.Comando = cmd::kNewPage;
    currentPage_->Param.push_back(end);
    pages_.push_back(std::move(*currentPage_));
    currentPage_ = ClsPagina{};
    currentPage_->start = CaptureState();
  } else if (!previewMode_) {
    Dev().NewPage();
  }
}

void EasyPrint::EndDoc() {
  errorsSilenced_ = false;
  lastErrorNumber_ = 0;
  if (!recording_) {
    EndPrinterDoc();
    return;
  }
  if (currentPage_) pages_.push_back(std::move(*currentPage_));
  currentPage_.reset();
  ui_.ShowPreview(*this);
  Anteprima(false);
}

void EasyPrint::KillDoc() { printer_.KillDoc(); }

void EasyPrint::EndPrinterDoc() {
  printer_.EndDoc();
  ReportPrinterFailure();
}

void EasyPrint::ReportPrinterFailure() {
  const PrintFailure failure = printer_.LastFailure();
  if (failure != PrintFailure::FileNotWritable && failure != PrintFailure::DiskFull) return;
  const PrinterErrorReport r = PrintFailureReportOf(failure, printer_.FailedFile());
  std::string text;
  for (const std::string& line : r.lines)
    if (!line.empty()) text += (text.empty() ? "" : "\n") + line;
  ui_.MsgBox(text, msg::kCritical, r.caption);
}

void EasyPrint::AttachPreviewSurface(PrintSurface* surface) {
  previewSurface_ = surface;
  if (surface) device_ = surface;
}

// ---- playback ----------------------------------------------------------------

double EasyPrint::ZoomValue(double value, double percent) {
  const double r = value * (percent - 100.0) / 100.0 + value;
  return r >= 1.0 ? r : value;
}

void EasyPrint::Replay(int page, std::optional<int> zoom, int offsetX, int offsetY) {
  if (page < 1 || page > static_cast<int>(pages_.size())) throw PrintError(9, kBadIndex);
  const ClsPagina pg = pages_[static_cast<std::size_t>(page - 1)];
  ApplyState(pg.start, zoom);
  for (const auto& c : pg.Param) ReplayCommand(c, zoom, offsetX, offsetY);
}

void EasyPrint::ReplayCommand(const ClsComandi& c, std::optional<int> zoom, int offsetX, int offsetY) {
  auto fx = [&](const PrintParam& p) { return static_cast<float>(Num(p) + offsetX); };
  auto fy = [&](const PrintParam& p) { return static_cast<float>(Num(p) + offsetY); };
  auto f = [](const PrintParam& p) { return static_cast<float>(Num(p)); };
  auto scaled = [&](const PrintParam& p) {
    if (!zoom) return Int16(p);
    const long long v = RoundHalfEven(ZoomValue(Num(p), *zoom));
    if (v < -32768 || v > 32767) throw PrintError(6, "Overflow");
    return static_cast<int>(v);
  };
  switch (c.Comando) {
    case cmd::kSpaziatura: SetSpaziaturaLinea(f(c.P1)); break;
    case cmd::kFontSize: SetFontSize(scaled(c.P1)); break;
    case cmd::kFontName: SetFontName(Text(c.P1)); break;
    case cmd::kFontBold: SetFontBold(Bool(c.P1)); break;
    case cmd::kFontItalic: SetFontItalic(Bool(c.P1)); break;
    case cmd::kFontUnderLine: SetFontUnderLine(Bool(c.P1)); break;
    case cmd::kForeColor: SetForeColor(static_cast<std::uint32_t>(static_cast<std::int32_t>(Num(c.P1)))); break;
    case cmd::kDrawStyle: SetDrawStyle(static_cast<int>(RoundHalfEven(Num(c.P1)))); break;
    case cmd::kDrawWidth: SetDrawWidth(scaled(c.P1)); break;
    case cmd::kCurrentX: SetCurrentX(fx(c.P1)); break;
    case cmd::kCurrentY: SetCurrentY(fy(c.P1)); break;
    case cmd::kPrintLeft: PrintLeft(fx(c.P1), fy(c.P2), Text(c.P3), f(c.P4), Int16(c.P5)); break;
    case cmd::kPrintRight: PrintRight(fx(c.P1), fy(c.P2), Text(c.P3), f(c.P4), Int16(c.P5)); break;
    case cmd::kPrintCentre: PrintCentre(fx(c.P1), fy(c.P2), Text(c.P3), Int16(c.P4)); break;
    case cmd::kPrintShape: PrintShape(fx(c.P1), fy(c.P2), f(c.P3), f(c.P4), f(c.P5)); break;
    case cmd::kPrintPicture: {
      const auto* obj = std::get_if<std::shared_ptr<PictureObject>>(&c.P3);
      PrintPicture(fx(c.P1), fy(c.P2), obj ? *obj : nullptr, f(c.P4), f(c.P5));
      break;
    }
    case cmd::kPrintGriglia: PrintGriglia(static_cast<int>(RoundHalfEven(Num(c.P1)))); break;
    case cmd::kPrintTextAt: PrintTextAt(fx(c.P1), fy(c.P2), Text(c.P3)); break;
    case cmd::kPrintRuotato: PrintRuotato(fx(c.P1), fy(c.P2), Int16(c.P3), Text(c.P4)); break;
    case cmd::kPrintJustifiedLine: PrintJustifiedLine(f(c.P1), f(c.P2), Int16(c.P3), Text(c.P4)); break;
    case cmd::kPrintIncasellato: PrintIncasellato(fx(c.P1), fy(c.P2), Text(c.P3), f(c.P4)); break;
    default: break;  // the end-of-page marker and unknown codes draw nothing
  }
}

void EasyPrint::VisualizzaPaginaAnteprima(int page, int zoom, int offsetX, int offsetY) {
  ui_.SetBusy(true);
  std::optional<PrintError> error;
  try {
    PrintSurface& d = Dev();
    // The page picture stands for the whole sheet: spread the sheet over it,
    // so that what is shown lies where it lands on paper.
    const double sheetW = printer_.ScaleWidth() - 2.0 * areaX_;
    const double sheetH = printer_.ScaleHeight() - 2.0 * areaY_;
    d.Scale(areaX_, areaY_, areaX_ + sheetW, areaY_ + sheetH);
    recording_ = false;
    Replay(page, zoom, offsetX, offsetY);
  } catch (const PrintError& e) {
    error = e;
  }
  if (device_) device_->SetScaleMode(6);
  lastErrorNumber_ = 0;
  recording_ = true;
  if (error)
    ui_.MsgBox(std::to_string(error->number) + "- " + error->what(), msg::kCritical,
               "EasyPrint.VisualizzaPaginaAnteprima");
  ui_.SetBusy(false);
}

void EasyPrint::StampaPaginaAnteprima(int page, int offsetX, int offsetY) {
  recording_ = false;
  device_ = &printer_;
  std::optional<PrintError> error;
  try {
    Replay(page, std::nullopt, offsetX, offsetY);
  } catch (const PrintError& e) {
    error = e;
  }
  recording_ = true;
  device_ = previewSurface_ ? previewSurface_ : &printer_;
  if (error)
    ui_.MsgBox(std::to_string(error->number) + "- " + error->what(), msg::kCritical,
               "EasyPrint.StampaPaginaAnteprima");
}

bool EasyPrint::EliminaPaginaAnteprima(int page) {
  if (page < 1 || page > static_cast<int>(pages_.size())) return false;
  pages_.erase(pages_.begin() + (page - 1));
  return true;
}

}  // namespace kvt
