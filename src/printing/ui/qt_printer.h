// The printer of the program: a QPrinter that prints through CUPS, or writes a
// PDF file when the chosen printer is "PDF" (always offered, and the choice
// when no printer is installed). A job opens with its first drawing.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "printing/ui/painter_player.h"

namespace kvt {

inline constexpr const char* kPdfPrinterName = "PDF";

class QtPrinter : public PainterSurfaceT<PrinterSurface> {
 public:
  explicit QtPrinter(const std::string& printerName = "");
  ~QtPrinter() override;

  std::vector<std::string> InstalledPrinters() const override;
  std::string DeviceName() const override { return name_; }
  std::string DefaultPrinterName() const override;
  PrintFailure LastFailure() const override { return failure_; }
  std::string FailedFile() const override { return failedFile_; }
  bool SelectPrinter(const std::string& name) override;

  int Orientation() const override;
  void SetOrientation(int o) override;
  int PaperSize() const override { return paperCode_; }
  bool SetPaperSize(int code) override;
  int Copies() const override;
  void SetCopies(int n) override;
  int PrintQuality() const override { return quality_; }
  void SetPrintQuality(int q) override { quality_ = q; }
  int ColorMode() const override;
  void SetColorMode(int m) override;
  double PhysicalOffsetXMm() const override;
  double PhysicalOffsetYMm() const override;
  double PaperWidthMm() const override;
  double PaperHeightMm() const override;
  double DotsPerInch() const override;
  double WidthMm() const override;
  double HeightMm() const override;
  std::vector<std::string> FontList() const override;
  void NewPage() override;
  int PageNumber() const override { return page_; }
  bool OpenJob() override { return ActivePainter() != nullptr; }
  void EndDoc() override;
  void KillDoc() override;
  void DrawMetaPage(const MetaPage& page) override;
  // To a PDF file, a long run of pages is drawn in parts over the workers,
  // each part a PDF of its own beside the chosen file, then joined into the
  // job's document: the pages show as drawn one after the other. The parts
  // and the document's temporary go at the job's end, however it ends; a
  // kill leaves them noted in the program folder, for the next start.
  bool DrawMetaPages(std::size_t count, const std::function<MetaPage(std::size_t)>& load,
                     const std::atomic<bool>& stop, std::atomic<int>& drawn) override;
  bool ShowSetupDialog(const std::string& deviceName) override;

  // Where a PDF goes: a fixed file (tests, or a caller that chose one), or
  // the file the user picks when the job starts. The document is drawn into
  // a temporary file beside the chosen one and renamed over it at the job's
  // end, only when whole: a job dropped, a full disk or an unwritable folder
  // keeps the old file (LastFailure tells the last two).
  void SetPdfOutputFile(const std::string& path) { pdfFile_ = path; }
  // A document that draws itself on a QPrinter (a help page): `draw` runs on
  // this printer as one job, a PDF going through the same temporary file and
  // safe replacement as the program's own drawing. False when the job failed
  // (LastFailure says why); a PDF needs its file set first.
  bool PrintDocument(const std::function<void(QPrinter&)>& draw);
  // Margins of the PDF printer, in millimetres (none by default).
  void SetPdfMargins(double mm);
  // Test hook: answers the printer's settings dialog instead of showing it.
  static std::function<bool(QPrinter&)>& SetupDialogHook();
  // Test hook: the pages of each part of a PDF drawn in parts, parts made
  // even on one core (0: as the pages and the cores make worth it).
  static int& PdfPagesPerPart();

  QPrinter& qprinter() { return *printer_; }

 protected:
  QPainter* ActivePainter() override;
  void PrimitiveDone() override { pageDrawn_ = true; }
  // Draws one recorded page on a page of the job (or of one of its parts).
  virtual void PlayPage(QPainter& painter, MetaPagePlayer& player, const MetaPage& page, const QRectF& target);

 private:
  void Configure();
  bool OpenPdfTemporary(const std::string& target);
  void InstallPdf();
  void DropPdfTemporary();
  bool DrawPdfInParts(std::size_t count, std::size_t perPart, const std::function<MetaPage(std::size_t)>& load,
                      const std::atomic<bool>& stop, std::atomic<int>& drawn);
  // The printable area in device pixels, where a recorded page is stretched.
  QRectF PageTarget() const;
  bool IsPdf() const { return name_ == kPdfPrinterName; }

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  MetaPagePlayer player_;
  std::string name_;
  std::string pdfFile_;
  std::string pdfTarget_;                 // the PDF the current job replaces
  std::filesystem::path pdfTemp_;         // where the job draws it
  std::string failedFile_;
  double pdfMargins_ = 0;
  int paperCode_ = 9;
  int quality_ = -4;
  int page_ = 1;
  bool abandoned_ = false;
  bool pageDrawn_ = false;     // the job's first page has something on it
  bool drawnInParts_ = false;  // the job's document is the join of its parts
  bool partsJoined_ = false;   // and that join was made whole
  int pdfError_ = 0;           // the errno of the job's failed write, 0 none known
  PrintFailure failure_ = PrintFailure::None;
};

// The printer a window prints on: `injected` when a test gave one, else the
// printer named `name`, opened into `own`.
PrinterSurface& InjectedOrNamedPrinter(PrinterSurface* injected, const std::string& name,
                                       std::unique_ptr<QtPrinter>& own);

}  // namespace kvt
