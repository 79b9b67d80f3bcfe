#include "printing/printer_preview.h"

#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "core/program_state.h"
#include "printing/print_errors.h"

namespace kvt {

namespace {

bool Fits16(double v) { return v >= -32768 && v <= 32767; }

// Multiply then divide, rounded to the nearest (halves away from zero).
long long MulDiv(long long a, long long b, long long c) {
  if (c == 0) return -1;
  const double r = static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c);
  return static_cast<long long>(std::llround(r));
}

}  // namespace

std::string PrinterProblemText() {
  return "Esiste qualche problema che impedisce di eseguire la stampa. Cause e soluzioni dell'errore:\n\n"
         "Non è stata installata alcuna stampante nel Pannello di controllo di Windows.\n\n"
         "Aprire il Pannello di controllo, fare doppio clic sull'icona Stampanti e scegliere il pulsante "
         "Aggiungi per installare una stampante.\n\n"
         "La stampante non è in linea.\n"
         "Accendere la stampante.\n\n"
         "La stampante è inceppata oppure la carta è esaurita.\n"
         "Sbloccare la stampante o aggiungere carta.\n"
         "Si è cercato di stampare un form su una stampante che accetta solo testo.\n"
         "Attivare una stampante installata in cui sia possibile stampare grafica";
}

cPrinterPreview::cPrinterPreview(PrinterSurface& printer, PrintUi& ui, ProgramState& state)
    : printer_(printer), ui_(ui), state_(state) {}

void cPrinterPreview::RegisterPicture(int selector, MetaPageView* view) {
  if (selector == 0 || selector == 1) pictures_[static_cast<std::size_t>(selector)] = view;
}

void cPrinterPreview::SetOrientation(int o) {
  if (docStarted_ || docEnded_) return;
  printer_.SetOrientation(o);
  orientation_ = o;
}

void cPrinterPreview::ReportStartFailure() {
  // The platform message box route: text, style and title stay for whoever looks.
  state_.shell.MsgText = PrinterProblemText();
  state_.shell.MsgStyle = msg::kExclamation;
  state_.shell.MsgTitle = "Errore Stampante:";
  state_.shell.MsgAnswer = ui_.MsgBox(state_.shell.MsgText, state_.shell.MsgStyle, state_.shell.MsgTitle);
  state_.printing.PrintAborted = 1;
}

void cPrinterPreview::StartDoc() {
  if (docStarted_ || docEnded_) return;
  docStarted_ = true;
  orientation_ = static_cast<std::int16_t>(printer_.Orientation());
  const int selector = state_.printing.PreviewWindowSelector;
  previewPicture_ = (selector == 0 || selector == 1) ? pictures_[static_cast<std::size_t>(selector)] : nullptr;
  if (!printer_.IsUsable()) {
    ReportStartFailure();
    return;
  }
  printer_.SetScaleMode(6);
  const double wMm = printer_.ScaleWidth(), hMm = printer_.ScaleHeight();
  const double dpi = printer_.DotsPerInch();
  dpiX_ = dpiY_ = static_cast<float>(dpi);
  pageRectRight_ = static_cast<int>(RoundHalfEven(wMm * dpi / 25.4));
  pageRectBottom_ = static_cast<int>(RoundHalfEven(hMm * dpi / 25.4));
  if (!Fits16(pageRectRight_) || !Fits16(pageRectBottom_)) {
    ReportStartFailure();
    return;
  }
  current_ = MetaPage{pageRectRight_, pageRectBottom_, {}};
  ScaleMode(0, 0, pageRectRight_, pageRectBottom_);
  font_ = MetaFont{};
  pen_ = MetaPen{};
  brush_ = MetaBrush{};
  textColor_ = kBlack;
  bkColor_ = kWhite;
  align_ = 0;
  cpX_ = cpY_ = 0;
  recorded_.Clear();
  readBack_.clear();
  page_ = 1;
  pages_ = 1;
}

void cPrinterPreview::OpenPageContext() {
  current_ = MetaPage{pageRectRight_, pageRectBottom_, {}};
  ScaleMode(scaleLeft_, scaleTop_, scaleRight_, scaleBottom_);
  // Font, brush and pen carry over; so do the stored text colours. The
  // alignment and the position start afresh.
  textColor_ = foreColor_;
  bkColor_ = backColor_;
  align_ = 0;
  cpX_ = cpY_ = 0;
}

void cPrinterPreview::NewPage() {
  if (!Recording()) return;
  recorded_.Append(current_);
  OpenPageContext();
  ++page_;
  ++pages_;
}

void cPrinterPreview::EndDoc() {
  if (!Recording()) return;
  docStarted_ = false;
  docEnded_ = true;
  recorded_.Append(current_);
  current_ = MetaPage{};
}

MetaPage cPrinterPreview::RecordedPage(int index) const {
  if (index < 0) return MetaPage{};
  return recorded_.Load(static_cast<std::size_t>(index));
}

const std::vector<MetaPage>& cPrinterPreview::RecordedPages() const {
  if (readBack_.size() != recorded_.Count()) {
    readBack_.clear();
    for (std::size_t p = 0; p < recorded_.Count(); ++p) readBack_.push_back(recorded_.Load(p));
  }
  return readBack_;
}

void cPrinterPreview::ShowReport() {
  if (docEnded_) page_ = 1;
}

void cPrinterPreview::ShowPage(int Pagina) {
  if (!docEnded_) return;
  if (Pagina < 1 || Pagina > RecordedPageCount()) return;
  page_ = Pagina;
  if (!previewPicture_) return;
  shown_ = RecordedPage(Pagina - 1);
  previewPicture_->ShowMetaPage(shown_);
}

void cPrinterPreview::PrintPage(std::optional<int> Pagina) {
  if (!docEnded_) return;
  const int p = Pagina.value_or(page_);
  if (p < 1 || p > RecordedPageCount()) return;
  PlayPages(p - 1, 1);
}

void cPrinterPreview::PrintReport() {
  if (!docEnded_ || RecordedPageCount() == 0) return;
  PlayPages(0, RecordedPageCount());
}

void cPrinterPreview::PlayPages(int first, int count) {
  // The job opens here, on the window's thread (the PDF printer's file
  // dialog); its pages may then be drawn elsewhere.
  if (!printer_.OpenJob()) {
    printer_.EndDoc();
    EndPrinterJob();
    return;
  }
  bool stopped = false, unreadable = false;
  ui_.RunPrintJob(count, jobWatch_, [&](const std::atomic<bool>& stop, std::atomic<int>& drawn) {
    try {
      stopped = !printer_.DrawMetaPages(
          static_cast<std::size_t>(count),
          [this, first](std::size_t p) { return recorded_.Load(static_cast<std::size_t>(first) + p); }, stop, drawn);
    } catch (const std::exception&) {
      unreadable = true;  // a recorded page lost (its file cut), or no memory
    }
    // A document stopped or cut short never reaches the printer or the file.
    if (stopped || unreadable)
      printer_.KillDoc();
    else
      printer_.EndDoc();
  });
  if (unreadable)
    ui_.MsgBox("Le pagine registrate non si possono rileggere: la stampa è annullata.", msg::kCritical,
               "Errore Stampante:");
  if (stopped || unreadable) {
    state_.printing.PrintAborted = 1;
    return;
  }
  EndPrinterJob();
}

void cPrinterPreview::EndPrinterJob() {
  // A cancelled output dialog is a cancelled print, as at the printer dialog;
  // a printer that did not start or a PDF not written is told here, once,
  // for every window that prints through the preview.
  if (printer_.LastFailure() == PrintFailure::Cancelled || ShowPrintFailure(state_, printer_))
    state_.printing.PrintAborted = 1;
}

// ---- coordinates -------------------------------------------------------------

void cPrinterPreview::ScaleMode(int ScaleLeft, int ScaleTop, int ScaleRight, int ScaleBottom) {
  if (!Recording()) return;
  const double dy = static_cast<double>(ScaleBottom) - ScaleTop;
  const double dx = static_cast<double>(ScaleRight) - ScaleLeft;
  if (dy != 0 && Fits16(dy)) scaleY_.Factor = static_cast<float>(pageRectBottom_ / dy);
  scaleY_.Offset = -scaleY_.Factor * static_cast<float>(ScaleTop);
  if (dx != 0 && Fits16(dx)) scaleX_.Factor = static_cast<float>(pageRectRight_ / dx);
  scaleX_.Offset = -scaleX_.Factor * static_cast<float>(ScaleLeft);
  scaleLeft_ = ScaleLeft;
  scaleTop_ = ScaleTop;
  scaleRight_ = ScaleRight;
  scaleBottom_ = ScaleBottom;
  if (Fits16(dx)) scaleWidth_ = static_cast<int>(dx);
  if (Fits16(dy)) scaleHeight_ = static_cast<int>(dy);
}

void cPrinterPreview::ScaleMode2(int ScaleLeft, int ScaleTop, int ScaleRight, int ScaleBottom) {
  if (!Recording()) return;
  // The platform's own mapping is not used here; the values are stored only.
  scaleLeft_ = ScaleLeft;
  scaleTop_ = ScaleTop;
  scaleRight_ = ScaleRight;
  scaleBottom_ = ScaleBottom;
  const double dx = static_cast<double>(ScaleRight) - ScaleLeft, dy = static_cast<double>(ScaleBottom) - ScaleTop;
  if (Fits16(dx)) scaleWidth_ = static_cast<int>(dx);
  if (Fits16(dy)) scaleHeight_ = static_cast<int>(dy);
}

std::pair<long long, long long> cPrinterPreview::UserToDevice(double x, double y) const {
  return {RoundHalfEven(scaleX_.Factor * x + scaleX_.Offset), RoundHalfEven(scaleY_.Factor * y + scaleY_.Offset)};
}

std::pair<long long, long long> cPrinterPreview::DeviceToUser(double x, double y) const {
  return {RoundHalfEven((x - scaleX_.Offset) / scaleX_.Factor), RoundHalfEven((y - scaleY_.Offset) / scaleY_.Factor)};
}

void cPrinterPreview::SetPageWidth(int v) {
  if (Recording()) pageWidth_ = v;
}
void cPrinterPreview::SetPageHeight(int v) {
  if (Recording()) pageHeight_ = v;
}

// ---- pen, brush, colours, font -------------------------------------------------

void cPrinterPreview::SetLineStyle(int v) {
  if (!Recording()) return;
  pen_.style = v;
  lineStyle_ = v;
}
void cPrinterPreview::SetLineWidth(int v) {
  if (!Recording()) return;
  pen_.widthPx = v;
  lineWidth_ = v;
}
void cPrinterPreview::SetLineColor(std::uint32_t v) {
  if (!Recording()) return;
  pen_.color = v & 0xFFFFFF;
  lineColor_ = v;
}
void cPrinterPreview::SetFillColor(std::uint32_t v) {
  if (!Recording()) return;
  brush_.color = v & 0xFFFFFF;
  fillColor_ = v;
}
void cPrinterPreview::SetForeColor(std::uint32_t v) {
  if (!Recording()) return;
  textColor_ = v & 0xFFFFFF;
  foreColor_ = v;
}
void cPrinterPreview::SetBackColor(std::uint32_t v) {
  if (!Recording()) return;
  bkColor_ = v & 0xFFFFFF;
  backColor_ = v;
}
void cPrinterPreview::SetAlignment(int v) {
  if (!Recording()) return;
  align_ = v;
  alignment_ = v;
}

void cPrinterPreview::SetFontName(const std::string& v) {
  if (!Recording()) return;
  font_.face = v.substr(0, 31);  // the face field holds 31 characters and a zero
  fontName_ = v;
}

void cPrinterPreview::SetFontSize(int v) {
  if (!Recording()) return;
  const long long h = MulDiv(v, RoundHalfEven(dpiY_), 72);
  font_.heightPx = static_cast<int>(RoundHalfEven(static_cast<double>(h) + 0.5));
  fontSize_ = static_cast<std::int16_t>(v);
}

void cPrinterPreview::SetFontBold(bool v) {
  if (!Recording()) return;
  font_.weight = v ? 700 : 400;
  fontBold_ = v;
}
void cPrinterPreview::SetFontItalic(bool v) {
  if (!Recording()) return;
  font_.italic = v;
  fontItalic_ = v;
}
void cPrinterPreview::SetFontUnderLine(bool v) {
  if (!Recording()) return;
  font_.underline = v;
  fontUnderLine_ = v;
}
void cPrinterPreview::SetFontStrikethru(bool v) {
  if (!Recording()) return;
  font_.strike = v;
  fontStrikethru_ = v;
}
void cPrinterPreview::SetFontAngle(int v) {
  if (!Recording()) return;
  font_.escapement = v;
  fontAngle_ = v;
}

// ---- position -------------------------------------------------------------------

int cPrinterPreview::CurrentX() const { return static_cast<int>(DeviceToUser(cpX_, cpY_).first); }
int cPrinterPreview::CurrentY() const { return static_cast<int>(DeviceToUser(cpX_, cpY_).second); }

void cPrinterPreview::SetCurrentX(int v) {
  if (!Recording()) return;
  const auto user = DeviceToUser(cpX_, cpY_);
  const auto dev = UserToDevice(v, static_cast<double>(user.second));
  cpX_ = dev.first;
  cpY_ = dev.second;
  currentX_ = v;
}

void cPrinterPreview::SetCurrentY(int v) {
  if (!Recording()) return;
  const auto user = DeviceToUser(cpX_, cpY_);
  const auto dev = UserToDevice(static_cast<double>(user.first), v);
  cpX_ = dev.first;
  cpY_ = dev.second;
  currentY_ = v;
}

void cPrinterPreview::Move(int X, int Y) {
  if (!Recording()) return;
  const auto dev = UserToDevice(X, Y);
  cpX_ = dev.first;
  cpY_ = dev.second;
}

// ---- drawing ----------------------------------------------------------------------

void cPrinterPreview::Add(MetaOp op) { current_.ops.push_back(std::move(op)); }

void cPrinterPreview::DrawText(int x1, int y1, int x2, int y2, const std::string& Stringa, int formattazione,
                               std::optional<std::uint32_t> ForeColor, std::optional<std::uint32_t> backColor) {
  if (!Recording()) return;
  if (ForeColor) SetForeColor(*ForeColor);
  if (backColor) SetBackColor(*backColor);
  const auto a = UserToDevice(x1, y1), b = UserToDevice(x2, y2);
  MetaOp op;
  op.kind = MetaOp::Kind::TextRect;
  op.x1 = static_cast<double>(a.first);
  op.y1 = static_cast<double>(a.second);
  op.x2 = static_cast<double>(b.first);
  op.y2 = static_cast<double>(b.second);
  op.text = Stringa;
  op.font = font_;
  op.textColor = textColor_;
  op.bkColor = bkColor_;
  op.flags = formattazione;
  Add(std::move(op));
}

void cPrinterPreview::PrintOut(int X, int Y, const std::string& Stringa, std::optional<std::uint32_t> ForeColor,
                               std::optional<std::uint32_t> backColor) {
  if (!Recording()) return;
  if (ForeColor) SetForeColor(*ForeColor);
  if (backColor) SetBackColor(*backColor);
  const auto p = UserToDevice(X, Y);
  MetaOp op;
  op.kind = MetaOp::Kind::TextOut;
  op.x1 = static_cast<double>(p.first);
  op.y1 = static_cast<double>(p.second);
  op.text = Stringa;
  op.font = font_;
  op.textColor = textColor_;
  op.bkColor = bkColor_;
  op.flags = align_;
  Add(std::move(op));
}

int cPrinterPreview::DrawLine(int x1, int y1, int x2, int y2, std::optional<std::uint32_t> ForeColor) {
  if (!Recording()) return 0;
  if (ForeColor) SetLineColor(*ForeColor);
  const auto a = UserToDevice(x1, y1), b = UserToDevice(x2, y2);
  MetaOp op;
  op.kind = MetaOp::Kind::Line;
  op.x1 = static_cast<double>(a.first);
  op.y1 = static_cast<double>(a.second);
  op.x2 = static_cast<double>(b.first);
  op.y2 = static_cast<double>(b.second);
  op.pen = pen_;
  Add(std::move(op));
  cpX_ = b.first;
  cpY_ = b.second;
  return 0;
}

int cPrinterPreview::DrawShape(Shape shape, bool filled, double x1, double y1, double x2, double y2,
                               std::optional<std::uint32_t> fore, std::optional<std::uint32_t> back) {
  if (!Recording()) return 0;
  const std::uint32_t colour = back ? (*back & 0xFFFFFF) : (fillColor_ & 0xFFFFFF);
  if (fore) SetLineColor(*fore);
  brush_ = MetaBrush{colour, !filled};
  const auto a = UserToDevice(x1, y1), b = UserToDevice(x2, y2);
  MetaOp op;
  op.kind = shape == Shape::Rect ? MetaOp::Kind::Rect : MetaOp::Kind::Ellipse;
  op.x1 = static_cast<double>(a.first);
  op.y1 = static_cast<double>(a.second);
  op.x2 = static_cast<double>(b.first);
  op.y2 = static_cast<double>(b.second);
  op.pen = pen_;
  op.brush = brush_;
  Add(std::move(op));
  return 0;
}

int cPrinterPreview::DrawRect(bool Filled, int x1, int y1, int x2, int y2, std::optional<std::uint32_t> ForeColor,
                              std::optional<std::uint32_t> backColor) {
  auto n16 = [](int v) { return static_cast<double>(static_cast<std::int16_t>(v)); };
  return DrawShape(Shape::Rect, Filled, n16(x1), n16(y1), n16(x2), n16(y2), ForeColor, backColor);
}

int cPrinterPreview::DrawEllipse(bool Filled, int x1, int y1, int x2, int y2,
                                 std::optional<std::uint32_t> ForeColor, std::optional<std::uint32_t> backColor) {
  return DrawShape(Shape::Ellipse, Filled, x1, y1, x2, y2, ForeColor, backColor);
}

int cPrinterPreview::DrawCircle(bool Filled, int cx, int cy, int raggio, std::optional<std::uint32_t> ForeColor,
                                std::optional<std::uint32_t> backColor) {
  auto r = [](double v) { return static_cast<double>(RoundHalfEven(v)); };
  const double half = raggio / 2.0;
  return DrawShape(Shape::Ellipse, Filled, r(cx - half), r(cy - half), r(cx + half), r(cy + half), ForeColor,
                   backColor);
}

void cPrinterPreview::ClearPage() {
  if (!Recording()) return;
  const auto keptLine = lineColor_, keptFill = fillColor_;
  SetLineColor(kWhite);
  SetFillColor(kWhite);
  DrawRect(true, scaleLeft_, scaleTop_, scaleRight_, scaleBottom_);
  SetLineColor(keptLine);
  SetFillColor(keptFill);
}

void cPrinterPreview::Stretch(const std::shared_ptr<const PrintImage>& source, int X, int Y, int XSrc, int YSrc,
                              int SrcW, int SrcH, float Sx, float sy) {
  if (!Recording() || !source) return;
  const auto p = UserToDevice(X, Y);
  const double w = static_cast<double>(RoundHalfEven(dpiX_ / screenDpiX_ * SrcW * Sx));
  const double h = static_cast<double>(RoundHalfEven(dpiY_ / screenDpiY_ * SrcH * sy));
  MetaOp op;
  op.kind = MetaOp::Kind::Bitmap;
  op.x1 = static_cast<double>(p.first);
  op.y1 = static_cast<double>(p.second);
  op.x2 = op.x1 + w;
  op.y2 = op.y1 + h;
  op.image = source;
  op.srcX = XSrc;
  op.srcY = YSrc;
  op.srcW = SrcW;
  op.srcH = SrcH;
  Add(std::move(op));
}

int cPrinterPreview::TextWidth(const std::string& Stringa) const {
  if (!Recording()) return 0;
  const FontFace face{font_.face, font_.weight >= 600, font_.italic};
  const double avg = static_cast<double>(
      RoundHalfEven(printer_.Measurer().AverageCharWidth(face, static_cast<double>(font_.heightPx))));
  double w = 0;
  for (unsigned char c : Stringa) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte belongs to the character before
    w = static_cast<double>(RoundHalfEven(w + (c >= 'A' && c <= 'Z' ? 1.5 * avg : avg)));
  }
  return static_cast<int>(DeviceToUser(w, 0).first - DeviceToUser(0, 0).first);
}

int cPrinterPreview::DrawnTextLength(const std::string& Stringa) const {
  if (!Recording() || Stringa.empty()) return 0;
  const FontFace face{font_.face, font_.weight >= 600, font_.italic};
  const double w = printer_.Measurer().TextWidth(face, Stringa, static_cast<double>(font_.heightPx));
  const double units = fontAngle_ == 900 ? DeviceToUser(0, w).second - DeviceToUser(0, 0).second
                                         : DeviceToUser(w, 0).first - DeviceToUser(0, 0).first;
  return static_cast<int>(std::ceil(std::abs(units)));
}

int cPrinterPreview::TextHeight(const std::string&) const {
  if (!Recording()) return 0;
  const FontFace face{font_.face, font_.weight >= 600, font_.italic};
  const double leading = static_cast<double>(
      RoundHalfEven(printer_.Measurer().ExternalLeading(face, static_cast<double>(font_.heightPx))));
  const double h = font_.heightPx + leading;
  return static_cast<int>(DeviceToUser(0, h).second - DeviceToUser(0, 0).second);
}

}  // namespace kvt
