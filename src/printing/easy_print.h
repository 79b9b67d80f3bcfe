// The page-recording print device: the printouts of tables, statistics and
// captured windows place text and pictures in millimetres from the sheet's
// top-left corner. With the preview on, every command is recorded per page
// and the preview window replays the pages on screen or on the printer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "printing/cls_rotator.h"
#include "printing/print_surface.h"
#include "printing/print_types.h"

namespace kvt {

// One recorded parameter: empty, a copied value, or a shared object.
using PrintParam = std::variant<std::monostate, double, std::string, bool, std::shared_ptr<PictureObject>>;

struct ClsComandi {
  std::int16_t Comando = 0;
  PrintParam P1, P2, P3, P4, P5;
};

// The drawing state in force when a page's recording began; its replay starts
// from it, so one page printed alone looks as it did in the preview.
struct PageStartState {
  std::string fontName;
  double fontSize = 10;
  bool bold = false, italic = false, underline = false;
  std::uint32_t foreColor = kBlack;
  int drawStyle = 0;
  int drawWidth = 1;
  double spacing = 0;
  double x = 0, y = 0;  // paper coordinates
};

struct ClsPagina {
  std::vector<ClsComandi> Param;
  PageStartState start;
};

// Command codes of the recorded pages.
namespace cmd {
enum : std::int16_t {
  kSpaziatura = 1, kFontSize, kFontName, kFontBold, kFontItalic, kFontUnderLine, kForeColor,
  kDrawStyle, kDrawWidth, kCurrentX, kCurrentY, kPrintLeft, kPrintRight, kPrintCentre,
  kPrintShape, kPrintPicture, kNewPage, kPrintGriglia, kPrintTextAt, kPrintRuotato,
  kPrintJustifiedLine, kPrintIncasellato
};
}

class EasyPrint {
 public:
  EasyPrint(PrinterSurface& printer, PrintUi& ui);
  ~EasyPrint();
  EasyPrint(const EasyPrint&) = delete;
  EasyPrint& operator=(const EasyPrint&) = delete;

  // Preview settings, stored for the preview window.
  std::uint32_t ColoreBordoRighelli = 0x800000;
  std::uint32_t ColoreGrigliaAnteprima = 0xC0C0C0;
  std::uint32_t ColoreLineeOffset = 0;
  std::uint32_t ColoreCursori = 0xFF;
  std::int16_t BorderStyleRighelli = 0;
  std::uint32_t ColoreSfondoAreaAnteprima = 0x800000;
  std::uint32_t ColoreRighelli = 0xFF0000;
  std::uint32_t ColoreFontRighelli = 0x800000;
  std::uint32_t ColoreSfondoRighelli = 0xFFFFFF;
  std::uint32_t ColoreSfondoContainerRighelli = 0xFFFFFF;
  std::uint32_t ColoreSfondoFormAnteprima = 0xFFFFFF;

  float AreaNonStampabileX() const { return areaX_; }
  float AreaNonStampabileY() const { return areaY_; }
  // Measures the unprintable margins of the printer in use (again after a
  // change of printer).
  void RemeasureMargins();

  void Anteprima(bool on);
  bool PreviewMode() const { return previewMode_; }
  bool Recording() const { return recording_; }

  float SpaziaturaLinea() const { return spacing_; }
  void SetSpaziaturaLinea(float value);
  int FontSize() const;
  void SetFontSize(int points);
  std::string FontName() const;
  void SetFontName(const std::string& name);
  bool FontBold() const;
  void SetFontBold(bool b);
  bool FontItalic() const;
  void SetFontItalic(bool b);
  bool FontUnderLine() const;
  void SetFontUnderLine(bool b);
  std::uint32_t ForeColor() const;
  void SetForeColor(std::uint32_t color);
  int PaperSize() const;
  void SetPaperSize(int code);
  int Copies() const;
  void SetCopies(int n);
  void SetPrintQuality(int q);
  void SetColorMode(int m);
  void SetOrientation(int o);
  void SetDrawStyle(int style);
  void SetDrawWidth(int width);
  float CurrentX() const;
  void SetCurrentX(float x);
  float CurrentY() const;
  void SetCurrentY(float y);
  int FontCount() const;
  std::string Fonts(int index) const;
  float PageWidth() const;
  float PageHeight() const;
  int Page() const;
  int PagineTotAnteprima() const;

  // Printer dialogs; an empty device name receives the printer in use.
  bool ShowPrinterProperties(std::string& deviceName);
  bool ShowPrinterSetup(std::string& deviceName);

  // Text, shape, picture and grid placement (paper millimetres). The text
  // members return the text as cut to WidthMax when it was a single line.
  std::string PrintLeft(float XPos, float YPos, std::string Testo, float Rientro = 0, int WidthMax = 0);
  std::string PrintRight(float XPos, float YPos, std::string Testo, float Rientro = 0, int WidthMax = 0);
  std::string PrintCentre(float XPos, float YPos, std::string Testo, int WidthMax = 0);
  void PrintRuotato(float XPos, float YPos, int Angolo, const std::string& sTesto);
  // Returns the box width used.
  float PrintIncasellato(float XPos, float YPos, const std::string& Testo, float WidthCaselle = 0);
  // Returns the corner radius used.
  float PrintShape(float StartX, float StartY, float ObjWidth, float ObjHeight, float Rounded = 0);
  void PrintPicture(float StartX, float StartY, const std::shared_ptr<PictureObject>& objPicture,
                    float Height = 0, float Width = 0);
  void PrintGriglia(int nPasso);
  void PrintIncolonnato(float XPos, float YPos, const std::string& Testo, int& nYBase, int WidthMax,
                        int HeightMax, int nWidthTraCol, int XPaginaSucc, int YPaginaSucc);
  float TextWidth(const std::string& sText) const;
  float TextHeight(const std::string& sText) const;

  void NewPage();
  void EndDoc();
  void KillDoc();
  // Ends the printer's document; a PDF that could not be written is told
  // (cause and file) in the message box.
  void EndPrinterDoc();
  // The telling half of it, for a document ended on a worker.
  void ReportPrinterFailure();

  // Printers for a list, and the index of the one in use (-1 when absent).
  std::vector<std::string> PrinterNames() const;
  int CurrentPrinterIndex() const;

  // Reserved to the preview window and the page selection dialog.
  void VisualizzaPaginaAnteprima(int page, int zoom, int offsetX, int offsetY);
  void StampaPaginaAnteprima(int page, int offsetX, int offsetY);
  bool EliminaPaginaAnteprima(int page);
  static double ZoomValue(double value, double percent);
  // The preview window hands its page picture; it becomes the surface.
  void AttachPreviewSurface(PrintSurface* surface);

  PrintSurface* Device() const { return device_; }
  PrinterSurface& Printer() const { return printer_; }
  const std::vector<ClsPagina>& Pages() const { return pages_; }
  std::int32_t LastErrorNumber() const { return lastErrorNumber_; }

  // Text routines, public for the tests of the layout.
  static int CountLineBreaks(const std::string& text);
  static std::string GetTextLine(const std::string& text, int n);
  static bool IsWordCharacter(std::string_view text);

 private:
  bool RecordCommand(std::int16_t code, PrintParam p1 = {}, PrintParam p2 = {}, PrintParam p3 = {},
                     PrintParam p4 = {}, PrintParam p5 = {});
  void ReportPrintError(int number, const std::string& description);
  std::string FitToWidth(std::string text, int widthMax, bool fromEnd) const;
  std::string PlaceText(int code, float XPos, float YPos, std::string Testo, float Rientro, int WidthMax);
  void PrintTextAt(float x, float y, const std::string& text);
  void PrintJustifiedLine(float x, float y, int width, const std::string& text);
  std::string LayoutColumn(float X, float Y, const std::string& text, int width);
  void DrawGridLine(double x1, double y1, double x2, double y2);
  PageStartState CaptureState() const;
  void ApplyState(const PageStartState& s, std::optional<int> zoom);
  void Replay(int page, std::optional<int> zoom, int offsetX, int offsetY);
  void ReplayCommand(const ClsComandi& c, std::optional<int> zoom, int offsetX, int offsetY);
  PrintSurface& Dev() const;

  PrinterSurface& printer_;
  PrintUi& ui_;
  PrintSurface* device_;
  PrintSurface* previewSurface_ = nullptr;
  std::vector<ClsPagina> pages_;
  std::optional<ClsPagina> currentPage_;
  bool recording_ = false;
  bool previewMode_ = false;
  std::int32_t lastErrorNumber_ = 0;
  bool errorsSilenced_ = false;
  ClsRotator rotator_;
  float areaX_ = 0, areaY_ = 0;
  float spacing_ = 0;
};

}  // namespace kvt
