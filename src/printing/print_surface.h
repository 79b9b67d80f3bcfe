// A drawing surface as the print devices see it: the printer, or the page
// picture of a preview window. It keeps a coordinate system (millimetres or a
// user scale), a current position, a font, a colour and a pen, and turns the
// drawing operations into primitives in millimetres from its own origin,
// which a backend draws (QPainter in the windows, a recorder in tests).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "printing/print_types.h"

namespace kvt {

struct MetaPage;

// What a primitive is drawn with.
struct TextLook {
  FontFace face;
  double cellMm = 0;          // cell height in millimetres of the surface
  bool underline = false;
  bool strike = false;
  std::uint32_t color = kBlack;
  int angleTenths = 0;        // counter-clockwise; the text turns about its top-left
};

struct PenLook {
  std::uint32_t color = kBlack;
  int style = 0;      // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  double widthPx = 1;  // in dots of the surface
};

class PrintSurface {
 public:
  explicit PrintSurface(FontMeasurer& measurer) : measurer_(measurer) {}
  virtual ~PrintSurface() = default;
  PrintSurface(const PrintSurface&) = delete;
  PrintSurface& operator=(const PrintSurface&) = delete;

  // Coordinate system: 6 = millimetres, 3 = pixels, 0 = user scale.
  int ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int mode);
  void Scale(double left, double top, double right, double bottom);  // user scale
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const;
  double ScaleHeight() const;

  double CurrentX() const;
  double CurrentY() const;
  void SetCurrentX(double x);
  void SetCurrentY(double y);

  // Font (size in points = the em, as on screen), colour and pen.
  std::string FontName() const { return face_.name; }
  void SetFontName(const std::string& name) { face_.name = name; }
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points);
  bool FontBold() const { return face_.bold; }
  void SetFontBold(bool b) { face_.bold = b; }
  bool FontItalic() const { return face_.italic; }
  void SetFontItalic(bool b) { face_.italic = b; }
  bool FontUnderline() const { return underline_; }
  void SetFontUnderline(bool b) { underline_ = b; }
  bool FontStrikethru() const { return strike_; }
  void SetFontStrikethru(bool b) { strike_ = b; }
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t c) { foreColor_ = c & 0xFFFFFF; }
  int DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int s);
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int w);

  // Measures in units of the current coordinate system.
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text = "") const;

  // Prints at the current position; then x goes back to the left edge and y
  // one line down.
  void Print(std::string_view text);
  // A segment (or, with box, a rectangle outline); afterwards the current
  // position is (x2, y2).
  void Line(double x1, double y1, double x2, double y2, bool box = false);
  void Line(double x1, double y1, double x2, double y2, std::uint32_t color, bool box = false);
  // An arc drawn counter-clockwise from `start` to `end` (radians); the radius
  // is in x units. Afterwards the current position is the centre.
  void Circle(double cx, double cy, double radius, double start, double end);
  // A picture with its top-left corner at (x, y); a width or height of 0 or
  // less keeps the picture's own.
  void PaintPicture(const PrintImage& picture, double x, double y, double width = 0, double height = 0);
  // Text whose top-left corner is at pixel (x, y) from the drawing origin.
  void TextOutPixels(double x, double y, std::string_view text, const TextLook& look);

  // Dots per inch of the surface; its size in millimetres.
  virtual double DotsPerInch() const = 0;
  virtual double WidthMm() const = 0;
  virtual double HeightMm() const = 0;
  virtual void NewPage() {}
  virtual int PageNumber() const { return 1; }
  virtual std::vector<std::string> FontList() const { return {}; }

  FontMeasurer& Measurer() const { return measurer_; }
  TextLook CurrentLook() const;
  PenLook CurrentPen() const;

 protected:
  // Primitives, in millimetres from the surface's origin.
  virtual void DoText(double x, double y, std::string_view text, const TextLook& look) = 0;
  virtual void DoLine(double x1, double y1, double x2, double y2, const PenLook& pen) = 0;
  virtual void DoArc(double cx, double cy, double radius, double start, double end, const PenLook& pen) = 0;
  virtual void DoPicture(double x, double y, double w, double h, const PrintImage& picture) = 0;

  double ToMmX(double x) const;
  double ToMmY(double y) const;
  double MmPerUnitX() const;
  double MmPerUnitY() const;
  // The cell height in millimetres of the current font.
  double CellMm() const;

 private:
  FontMeasurer& measurer_;
  int scaleMode_ = 6;
  double scaleLeft_ = 0, scaleTop_ = 0, userWidth_ = 1, userHeight_ = 1;
  double xMm_ = 0, yMm_ = 0;  // current position
  FontFace face_;
  double fontSize_ = 10;
  bool underline_ = false, strike_ = false;
  std::uint32_t foreColor_ = kBlack;
  int drawStyle_ = 0;
  int drawWidth_ = 1;
};

// Why the last print job could not go on.
enum class PrintFailure {
  None,
  CannotStart,      // the printer refused to start a document
  FileNotWritable,  // the PDF file could not be written (folder missing, read-only)
  DiskFull,         // the PDF file could not be written: no room on the disk
  Cancelled,        // the user cancelled the PDF printer's file dialog
};

// The printer: the surface of a print job plus what only a printer has.
class PrinterSurface : public PrintSurface {
 public:
  using PrintSurface::PrintSurface;

  // Installed printers in the system's order; "PDF" is always offered.
  virtual std::vector<std::string> InstalledPrinters() const = 0;
  virtual std::string DeviceName() const = 0;
  // The platform's default printer; the first installed one when the
  // platform names none.
  virtual std::string DefaultPrinterName() const {
    const auto names = InstalledPrinters();
    return names.empty() ? std::string() : names.front();
  }
  // Why the last job could not start; cleared when the next one starts.
  virtual PrintFailure LastFailure() const { return PrintFailure::None; }
  // The file the last job could not write (FileNotWritable, DiskFull).
  virtual std::string FailedFile() const { return {}; }
  // Makes the named printer current; false when none bears the name.
  virtual bool SelectPrinter(const std::string& name) = 0;
  // False when no job can be made (no usable printer).
  virtual bool IsUsable() const { return WidthMm() > 0 && HeightMm() > 0; }

  virtual int Orientation() const = 0;  // 1 portrait, 2 landscape
  virtual void SetOrientation(int o) = 0;
  virtual int PaperSize() const = 0;    // driver codes: 9 = A4
  virtual bool SetPaperSize(int code) = 0;
  virtual int Copies() const = 0;
  virtual void SetCopies(int n) = 0;
  virtual int PrintQuality() const = 0;
  virtual void SetPrintQuality(int q) = 0;
  virtual int ColorMode() const = 0;
  virtual void SetColorMode(int m) = 0;
  // Printable area's top-left corner inside the sheet, in millimetres.
  virtual double PhysicalOffsetXMm() const = 0;
  virtual double PhysicalOffsetYMm() const = 0;
  // Sheet size in millimetres for the current orientation.
  virtual double PaperWidthMm() const = 0;
  virtual double PaperHeightMm() const = 0;

  // The job: drawing opens it, EndDoc sends it, KillDoc drops it.
  // OpenJob opens it before its drawing (the PDF printer asks for its file
  // here), so that the pages can be drawn on another thread; false when no
  // job opened (LastFailure says why).
  virtual bool OpenJob() { return true; }
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // Plays a recorded metafile page over the printable area.
  virtual void DrawMetaPage(const MetaPage& page) = 0;
  // Plays `count` recorded pages (`load` reads the i-th) as the job's next
  // pages, the first on the page at hand, `drawn` counting them. Between
  // pages it looks at `stop`: false when it stopped (the job is to be
  // dropped). A printer may draw them on several threads at once, each
  // calling `load`; what `load` throws is thrown here.
  virtual bool DrawMetaPages(std::size_t count, const std::function<MetaPage(std::size_t)>& load,
                             const std::atomic<bool>& stop, std::atomic<int>& drawn);
  // The printer's document settings dialog; true when confirmed.
  virtual bool ShowSetupDialog(const std::string& /*deviceName*/) { return false; }
};

}  // namespace kvt
