// The metafile print device: records a document page by page in a
// coordinate system the caller chooses, over the printer's printable area,
// shows a page in a preview window's picture and prints one page or all.
// Only the page being recorded is held as drawing operations: every finished
// page goes to a MetaPageStore (a temporary file) and is read back when it is
// shown or printed, so a document of thousands of pages stays small in memory.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/meta_page.h"
#include "printing/meta_page_store.h"
#include "printing/print_surface.h"
#include "printing/print_types.h"

namespace kvt {

struct ProgramState;

struct AxisScale {
  float Factor = 1;
  float Offset = 0;
};

class cPrinterPreview {
 public:
  cPrinterPreview(PrinterSurface& printer, PrintUi& ui, ProgramState& state);
  cPrinterPreview(const cPrinterPreview&) = delete;
  cPrinterPreview& operator=(const cPrinterPreview&) = delete;

  // The preview windows offer their page picture: 0 general, 1 listing.
  void RegisterPicture(int selector, MetaPageView* view);

  int Orientation() const { return orientation_; }
  void SetOrientation(int o);

  void StartDoc();
  void NewPage();
  void EndDoc();
  void ShowReport();
  void ShowPage(int Pagina);
  void PrintPage(std::optional<int> Pagina = std::nullopt);
  // Both print on the printer as one document, drawn through the windows'
  // job runner (on a worker, with the pages drawn shown and a stop taken); a
  // failure of the job is told to the user and sets `PrintAborted`, and so
  // does a stop, which drops the document.
  void PrintReport();
  // How the window that prints follows the jobs (none: the runner's own).
  void SetJobWatch(PrintJobWatch watch) { jobWatch_ = std::move(watch); }
  void getPage(int /*Pagina*/) {}  // a page is read back when it is shown or printed

  int Page() const { return page_; }
  int Pages() const { return pages_; }
  bool DocStarted() const { return docStarted_; }
  bool DocEnded() const { return docEnded_; }
  // The finished pages (all pages once the document has ended).
  int RecordedPageCount() const { return static_cast<int>(recorded_.Count()); }
  // Finished page `index` (0-based), read back from the store.
  MetaPage RecordedPage(int index) const;
  // Every finished page at once, read back into memory: for small documents
  // (tests, checks); the window and the printer go page by page.
  const std::vector<MetaPage>& RecordedPages() const;
  const MetaPageStore& Store() const { return recorded_; }

  void ScaleMode(int ScaleLeft, int ScaleTop, int ScaleRight, int ScaleBottom);
  void ScaleMode2(int ScaleLeft, int ScaleTop, int ScaleRight, int ScaleBottom);
  int ScaleLeft() const { return scaleLeft_; }
  int ScaleTop() const { return scaleTop_; }
  int ScaleRight() const { return scaleRight_; }
  int ScaleBottom() const { return scaleBottom_; }
  int ScaleWidth() const { return scaleWidth_; }
  int ScaleHeight() const { return scaleHeight_; }
  int PageWidth() const { return pageWidth_; }
  void SetPageWidth(int v);
  int PageHeight() const { return pageHeight_; }
  void SetPageHeight(int v);

  // Pen, brush, colours, alignment, font.
  int LineStyle() const { return lineStyle_; }
  void SetLineStyle(int v);
  int LineWidth() const { return lineWidth_; }
  void SetLineWidth(int v);
  std::uint32_t LineColor() const { return lineColor_; }
  void SetLineColor(std::uint32_t v);
  std::uint32_t FillColor() const { return fillColor_; }
  void SetFillColor(std::uint32_t v);
  int FillStyle() const { return 0; }
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t v);
  std::uint32_t backColor() const { return backColor_; }
  void SetBackColor(std::uint32_t v);
  int Alignment() const { return alignment_; }
  void SetAlignment(int v);
  std::string FontName() const { return fontName_; }
  void SetFontName(const std::string& v);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int v);
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool v);
  bool FontItalic() const { return fontItalic_; }
  void SetFontItalic(bool v);
  bool FontUnderLine() const { return fontUnderLine_; }
  void SetFontUnderLine(bool v);
  bool FontStrikethru() const { return fontStrikethru_; }
  void SetFontStrikethru(bool v);
  int FontAngle() const { return fontAngle_; }
  void SetFontAngle(int v);

  int CurrentX() const;
  void SetCurrentX(int v);
  int CurrentY() const;
  void SetCurrentY(int v);
  void Move(int X, int Y);

  void DrawText(int x1, int y1, int x2, int y2, const std::string& Stringa, int formattazione,
                std::optional<std::uint32_t> ForeColor = std::nullopt,
                std::optional<std::uint32_t> backColor = std::nullopt);
  void PrintOut(int X, int Y, const std::string& Stringa, std::optional<std::uint32_t> ForeColor = std::nullopt,
                std::optional<std::uint32_t> backColor = std::nullopt);
  int DrawLine(int x1, int y1, int x2, int y2, std::optional<std::uint32_t> ForeColor = std::nullopt);
  int DrawRect(bool Filled, int x1, int y1, int x2, int y2, std::optional<std::uint32_t> ForeColor = std::nullopt,
               std::optional<std::uint32_t> backColor = std::nullopt);
  int DrawEllipse(bool Filled, int x1, int y1, int x2, int y2,
                  std::optional<std::uint32_t> ForeColor = std::nullopt,
                  std::optional<std::uint32_t> backColor = std::nullopt);
  int DrawCircle(bool Filled, int cx, int cy, int raggio, std::optional<std::uint32_t> ForeColor = std::nullopt,
                 std::optional<std::uint32_t> backColor = std::nullopt);
  void ClearPage();
  // Copies a part of a picture (pixels of the screen) onto the page, scaled.
  void Stretch(const std::shared_ptr<const PrintImage>& source, int X, int Y, int XSrc, int YSrc, int SrcW,
               int SrcH, float Sx, float sy);
  int TextWidth(const std::string& Stringa) const;
  int TextHeight(const std::string& Stringa = "") const;
  // The length the text takes when drawn in the current font, measured with
  // the printer's fonts, in user units along its run (down the page for a
  // font turned a quarter). TextWidth is the character-count estimate.
  int DrawnTextLength(const std::string& Stringa) const;

  // Conversions between user units and printer pixels.
  std::pair<long long, long long> UserToDevice(double x, double y) const;
  std::pair<long long, long long> DeviceToUser(double x, double y) const;

 private:
  enum class Shape { Rect, Ellipse };
  void PlayPages(int first, int count);
  void EndPrinterJob();
  bool Recording() const { return docStarted_; }
  void OpenPageContext();
  void Add(MetaOp op);
  int DrawShape(Shape shape, bool filled, double x1, double y1, double x2, double y2,
                std::optional<std::uint32_t> fore, std::optional<std::uint32_t> back);
  void ReportStartFailure();

  PrinterSurface& printer_;
  PrintUi& ui_;
  ProgramState& state_;
  std::array<MetaPageView*, 2> pictures_{nullptr, nullptr};
  MetaPageView* previewPicture_ = nullptr;
  PrintJobWatch jobWatch_;

  bool docStarted_ = false;
  bool docEnded_ = false;
  float dpiX_ = 0, dpiY_ = 0;  // printer page
  float screenDpiX_ = 96, screenDpiY_ = 96;
  AxisScale scaleX_, scaleY_;
  int pageRectRight_ = 0, pageRectBottom_ = 0;

  // The page being recorded and its context.
  MetaPageStore recorded_;
  mutable std::vector<MetaPage> readBack_;  // RecordedPages()
  MetaPage shown_;                          // the page in the preview picture
  MetaPage current_;
  MetaFont font_;
  MetaPen pen_;
  MetaBrush brush_;
  std::uint32_t textColor_ = kBlack;
  std::uint32_t bkColor_ = kWhite;
  int align_ = 0;
  long long cpX_ = 0, cpY_ = 0;

  // Stored property values.
  std::string fontName_;
  int fontSize_ = 0;
  bool fontUnderLine_ = false, fontBold_ = false, fontItalic_ = false, fontStrikethru_ = false;
  int fontAngle_ = 0;
  std::uint32_t foreColor_ = 0;
  int currentX_ = 0, currentY_ = 0;
  int pageWidth_ = 0, pageHeight_ = 0;
  std::uint32_t fillColor_ = 0;
  std::uint32_t backColor_ = 0;
  int page_ = 0;
  int scaleWidth_ = 0, scaleHeight_ = 0, scaleLeft_ = 0, scaleTop_ = 0, scaleBottom_ = 0, scaleRight_ = 0;
  std::uint32_t lineColor_ = 0;
  int lineWidth_ = 0;
  int lineStyle_ = 0;
  int pages_ = 0;
  int alignment_ = 0;
  int orientation_ = 0;
};

// The text of the printer-problem message of the print devices.
std::string PrinterProblemText();

}  // namespace kvt
