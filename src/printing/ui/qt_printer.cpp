/*
 * Prints on an installed printer or into a PDF file through one QPrinter and one painter. The job
 * starts lazily: ActivePainter opens the painter at the first drawing call, and EndDoc or KillDoc
 * closes the job and resets its flags. A PDF is drawn into a temporary file beside the target, and
 * InstallPdf puts it in place only when it is complete. DrawMetaPages may split a long PDF among
 * workers, one file per part, and join the parts into that temporary. What went wrong stays in
 * failure_ and failedFile_ until the next job starts.
 */
#include "printing/ui/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinterInfo>


#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include "core/safe_file.h"
#include "core/worker_pool.h"
#include "printing/pdf_join.h"

namespace kvt {

namespace {

// The driver's paper codes the program uses, and Qt's sizes.
QPageSize::PageSizeId PageSizeOfCode(int code, bool* known) {
  *known = true;
  switch (code) {
    case 1: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    case 8: return QPageSize::A3;
    case 9: return QPageSize::A4;
    case 11: return QPageSize::A5;
    case 13: return QPageSize::B5;
    default: *known = false; return QPageSize::A4;
  }
}

}  // namespace

// Shared by all QtPrinter objects and returned by reference so a caller can set it. Zero lets
// DrawMetaPages work out the part size; a positive value forces it and allows parts even with a
// single worker.
int& QtPrinter::PdfPagesPerPart() {
  static int pages = 0;
  return pages;
}

// Empty by default; when set, ShowSetupDialog calls it in place of the page setup dialog and takes
// its result as accepted or cancelled.
std::function<bool(QPrinter&)>& QtPrinter::SetupDialogHook() {
  static std::function<bool(QPrinter&)> hook;
  return hook;
}

QtPrinter::QtPrinter(const std::string& printerName)
    : PainterSurfaceT(QtFontMeasurer::Shared()), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  const auto names = InstalledPrinters();
  std::string chosen = printerName;
  // An empty name, or one no longer installed, falls back to the default printer, so name_ can
  // differ from the name passed in.
  if (chosen.empty() || std::find(names.begin(), names.end(), chosen) == names.end())
    chosen = QtPrinter::DefaultPrinterName();
  name_ = chosen;
  printer_->setFullPage(false);
  printer_->setPageSize(QPageSize(QPageSize::A4));
  Configure();
  SetScaleMode(6);
}

// The painter has to end before the QPrinter it draws on is destroyed. A PDF job never closed by
// EndDoc is dropped here, not installed.
QtPrinter::~QtPrinter() {
  if (painter_.isActive()) painter_.end();
  DropPdfTemporary();
}

void QtPrinter::Configure() {
  if (IsPdf()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageMargins(QMarginsF(pdfMargins_, pdfMargins_, pdfMargins_, pdfMargins_),
                             QPageLayout::Millimeter);
  } else {
    // A file name left from a PDF job would send the native output to a file, so it is cleared
    // before the printer is named.
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(QString::fromStdString(name_));
  }
}

void QtPrinter::SetPdfMargins(double mm) {
  pdfMargins_ = mm;
  if (IsPdf()) Configure();
}

std::vector<std::string> QtPrinter::InstalledPrinters() const {
  std::vector<std::string> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  // The PDF entry is always added, last, so the list is never empty and DefaultPrinterName can
  // take its front.
  out.push_back(kPdfPrinterName);
  return out;
}

std::string QtPrinter::DefaultPrinterName() const {
  const std::string platform = QPrinterInfo::defaultPrinterName().toStdString();
  const auto names = InstalledPrinters();
  if (!platform.empty() && std::find(names.begin(), names.end(), platform) != names.end()) return platform;
  return names.front();  // the first installed one, or "PDF"
}

bool QtPrinter::SelectPrinter(const std::string& name) {
  const auto names = InstalledPrinters();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  // QPrinter refuses a change of format or printer while a painter is active on it.
  if (painter_.isActive()) painter_.end();
  name_ = name;
  Configure();
  return true;
}

int QtPrinter::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

// Only 2 means landscape; every other value gives portrait.
void QtPrinter::SetOrientation(int o) {
  printer_->setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// False leaves the sheet and paperCode_ as they were: for an unknown code, or for a size the real
// printer does not list. With code 8 (A3) on a printer listing only A4 and Letter, the answer is
// false. A printer that lists no sizes at all is not held to this check.
bool QtPrinter::SetPaperSize(int code) {
  bool known = false;
  const auto id = PageSizeOfCode(code, &known);
  if (!known) return false;
  if (!IsPdf()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name_));
    const auto sizes = info.supportedPageSizes();
    if (!sizes.isEmpty() && std::none_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) { return s.id() == id; }))
      return false;
  }
  if (!printer_->setPageSize(QPageSize(id))) return false;
  paperCode_ = code;
  // Puts the PDF margins back on the new sheet.
  if (IsPdf()) Configure();
  return true;
}

int QtPrinter::Copies() const { return printer_->copyCount(); }
void QtPrinter::SetCopies(int n) {
  if (n > 0) printer_->setCopyCount(n);
}

int QtPrinter::ColorMode() const { return printer_->colorMode() == QPrinter::Color ? 2 : 1; }
void QtPrinter::SetColorMode(int m) {
  if (m == 1 || m == 2) printer_->setColorMode(m == 2 ? QPrinter::Color : QPrinter::GrayScale);
}

// Full page is off, so the paint rectangle is the sheet less its margins. A4 portrait with 10 mm
// margins gives offsets of 10, a paper width of 210 and a WidthMm of 190.
double QtPrinter::PhysicalOffsetXMm() const { return printer_->pageLayout().paintRect(QPageLayout::Millimeter).left(); }
double QtPrinter::PhysicalOffsetYMm() const { return printer_->pageLayout().paintRect(QPageLayout::Millimeter).top(); }
double QtPrinter::PaperWidthMm() const { return printer_->pageLayout().fullRect(QPageLayout::Millimeter).width(); }
double QtPrinter::PaperHeightMm() const { return printer_->pageLayout().fullRect(QPageLayout::Millimeter).height(); }
double QtPrinter::DotsPerInch() const { return printer_->resolution(); }
double QtPrinter::WidthMm() const { return printer_->pageLayout().paintRect(QPageLayout::Millimeter).width(); }
double QtPrinter::HeightMm() const { return printer_->pageLayout().paintRect(QPageLayout::Millimeter).height(); }

std::vector<std::string> QtPrinter::FontList() const {
  std::vector<std::string> out;
  for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
  return out;
}

// Gives the running painter or starts the job; null means draw nothing, and callers must check for
// it.
QPainter* QtPrinter::ActivePainter() {
  if (painter_.isActive()) return &painter_;
  // An abandoned job stays so until EndDoc or KillDoc; otherwise each later drawing call would ask
  // for the file name again.
  if (abandoned_ || drawnInParts_) return nullptr;
  failure_ = PrintFailure::None;
  failedFile_.clear();
  if (IsPdf()) {
    QString path = QString::fromStdString(pdfFile_);
    if (path.isEmpty())
      path = QFileDialog::getSaveFileName(nullptr, "Salva stampa in PDF", QDir::homePath() + "/stampa.pdf",
                                          "Documento PDF (*.pdf)", nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) {
      abandoned_ = true;  // the user cancelled: this job draws nothing
      failure_ = PrintFailure::Cancelled;
      return nullptr;
    }
    if (!OpenPdfTemporary(path.toStdString())) {
      abandoned_ = true;
      return nullptr;
    }
  }
  if (!painter_.begin(printer_.get())) {
    abandoned_ = true;
    failure_ = IsPdf() ? PrintFailure::FileNotWritable : PrintFailure::CannotStart;
    if (IsPdf()) failedFile_ = pdfTarget_;
    DropPdfTemporary();
    return nullptr;
  }
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  page_ = 1;
  pageDrawn_ = false;
  return &painter_;
}

// With no painter, because the job is abandoned or was drawn in parts, no page is added or
// counted.
void QtPrinter::NewPage() {
  if (ActivePainter()) {
    printer_->newPage();
    ++page_;
  }
}

void QtPrinter::EndDoc() {
  player_.Forget();
  // Read before the painter ends, since isActive is false afterwards. A job drawn in parts has
  // already ended its painter but still has a document to install.
  const bool open = painter_.isActive() || drawnInParts_;
  // Ending the painter writes the PDF's closing mark, which InstallPdf looks for, so it must come
  // first. The flags are reset only afterwards because InstallPdf reads drawnInParts_.
  if (painter_.isActive()) painter_.end();
  if (open) InstallPdf();
  page_ = 1;
  abandoned_ = false;
  drawnInParts_ = false;
}

// The PDF engine does not tell a failed write: the document is drawn into a
// temporary file beside the chosen one and put in place at the end.
bool QtPrinter::OpenPdfTemporary(const std::string& target) {
  pdfTarget_ = target;
  pdfTemp_ = TemporaryPathBeside(std::filesystem::path(target));
  if (pdfTemp_.empty()) {
    failure_ = PrintFailure::FileNotWritable;
    failedFile_ = target;
    return false;
  }
  printer_->setOutputFileName(QString::fromStdString(pdfTemp_.string()));
  return true;
}

// Lets the caller draw on the QPrinter directly, without painter_. It shows no file dialog: a PDF
// with no file name set counts as cancelled. The callback must end its own painter before
// returning, or the closing mark is not yet there to be found.
bool QtPrinter::PrintDocument(const std::function<void(QPrinter&)>& draw) {
  failure_ = PrintFailure::None;
  failedFile_.clear();
  if (IsPdf()) {
    if (pdfFile_.empty()) {
      failure_ = PrintFailure::Cancelled;
      return false;
    }
    if (!OpenPdfTemporary(pdfFile_)) return false;
  }
  draw(*printer_);
  InstallPdf();
  return failure_ == PrintFailure::None;
}

namespace {

// A document cut short by a failed write lacks its closing mark.
bool EndsWhole(const std::filesystem::path& pdf) {
  // Opened at the end so that tellg gives the size; a file that cannot be opened fails the next
  // check.
  std::ifstream in(pdf, std::ios::binary | std::ios::ate);
  const auto size = static_cast<long long>(in.tellg());
  if (!in || size <= 0) return false;
  const long long tail = std::min<long long>(size, 64);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  in.read(end.data(), tail);
  const std::string_view kept(end);
  // Line ends and blanks after the mark are allowed: a tail of "%%EOF\n" is cut to "%%EOF" and
  // passes.
  const auto last = kept.find_last_not_of(" \r\n\t");
  return last != std::string_view::npos && kept.substr(0, last + 1).ends_with("%%EOF");
}

}  // namespace

void QtPrinter::InstallPdf() {
  if (pdfTemp_.empty()) return;
  // Emptying pdfTemp_ makes a second call do nothing and keeps DropPdfTemporary away from a file
  // already dealt with.
  const std::filesystem::path temp = std::exchange(pdfTemp_, {});
  const std::filesystem::path target(pdfTarget_);
  WriteResult written = WriteResult::Failed;
  // In a job drawn in parts the closing mark is not enough: ending the job's own painter may have
  // left a finished but blank document there, so the join must have succeeded too.
  if ((!drawnInParts_ || partsJoined_) && EndsWhole(temp)) {
    written = InstallTemporary(temp, target);
  } else {
    // Cut short: a full disk when the folder has no room left.
    written = FailedWriteCause(temp, std::exchange(pdfError_, 0));
    (void)RemoveTemporary(temp);
  }
  if (written == WriteResult::Ok) return;
  failure_ = written == WriteResult::DiskFull ? PrintFailure::DiskFull : PrintFailure::FileNotWritable;
  failedFile_ = pdfTarget_;
}

void QtPrinter::DropPdfTemporary() {
  // The next job names a fresh one.
  if (!pdfTemp_.empty()) (void)RemoveTemporary(std::exchange(pdfTemp_, {}));
  // A cause found in this job must not be reported by the next one.
  pdfError_ = 0;
}

void QtPrinter::KillDoc() {
  player_.Forget();
  if (painter_.isActive()) {
    // Aborting has to come before the painter ends, since ending it first would complete the job.
    printer_->abort();
    painter_.end();
  }
  // A PDF abandoned half-way never replaces the chosen file.
  DropPdfTemporary();
  page_ = 1;
  abandoned_ = false;
  drawnInParts_ = false;
}

QRectF QtPrinter::PageTarget() const {
  const double k = PxPerMm();
  return QRectF(0, 0, WidthMm() * k, HeightMm() * k);
}

void QtPrinter::PlayPage(QPainter& painter, MetaPagePlayer& player, const MetaPage& page, const QRectF& target) {
  player.Play(painter, page, target);
}

void QtPrinter::DrawMetaPage(const MetaPage& page) {
  QPainter* p = ActivePainter();
  if (!p) return;
  PlayPage(*p, player_, page, PageTarget());
  // Tells DrawMetaPages that the document already holds something, which drawing in parts would
  // lose.
  pageDrawn_ = true;
}

namespace {

// Fewer pages than this to a part would cost more in fonts embedded again
// and parts joined than the workers win.
constexpr std::size_t kLeastPagesPerPart = 64;
// Parts for each worker: one slowed by the rest of the machine leaves its
// share to the others.
constexpr std::size_t kPartsPerWorker = 3;

}  // namespace

// Takes the parts' way only when the job is already started and still blank. With 8 threads there
// are up to 24 parts: 2000 pages give 84 to a part, while 500 pages would give 21 and are raised
// to 64, making 8 parts. 64 pages are drawn one after the other.
bool QtPrinter::DrawMetaPages(std::size_t count, const std::function<MetaPage(std::size_t)>& load,
                              const std::atomic<bool>& stop, std::atomic<int>& drawn) {
  const int threads = EngineThreadCount();
  const std::size_t workers = static_cast<std::size_t>(std::max(1, threads));
  const std::size_t parts = kPartsPerWorker * workers;
  const std::size_t perPart = PdfPagesPerPart() > 0 ? static_cast<std::size_t>(PdfPagesPerPart())
                                                    : std::max(kLeastPagesPerPart, (count + parts - 1) / parts);
  // Only a fresh job's pages, one copy of them, where more than one part
  // pays: else (and on a real printer) one page after the other.
  const bool inParts = IsPdf() && painter_.isActive() && page_ == 1 && !pageDrawn_ && !pdfTemp_.empty() &&
                       printer_->copyCount() == 1 && count > perPart && (workers > 1 || PdfPagesPerPart() > 0);
  if (!inParts) return PrinterSurface::DrawMetaPages(count, load, stop, drawn);
  return DrawPdfInParts(count, perPart, load, stop, drawn);
}

// Returns false only when stopped; a failure returns true and is told by EndDoc through failure_.
// Several workers call `load` at the same time for different pages, so it must bear concurrent
// calls.
bool QtPrinter::DrawPdfInParts(std::size_t count, std::size_t perPart, const std::function<MetaPage(std::size_t)>& load,
                               const std::atomic<bool>& stop, std::atomic<int>& drawn) {
  // The job's own document is the parts' join, written over what its
  // engine leaves; only a join made whole is put in place.
  painter_.end();
  // From here ActivePainter gives null, so nothing reopens the painter over the temporary until
  // the job is closed.
  drawnInParts_ = true;
  partsJoined_ = false;
  const std::size_t partCount = (count + perPart - 1) / perPart;
  std::vector<std::filesystem::path> paths;
  std::vector<std::unique_ptr<QPrinter>> printers;
  auto dropParts = [&paths] {
    for (const auto& p : paths) (void)RemoveTemporary(p);
  };
  for (std::size_t c = 0; c < partCount; ++c) {
    std::filesystem::path path = TemporaryPathBeside(std::filesystem::path(pdfTarget_));
    if (path.empty()) {
      dropParts();
      return true;  // told at the job's end, as a document not written
    }
    paths.push_back(path);
    // Each part set up as the job's printer (the same sheet, margins,
    // resolution and colours), made for no printer: a PDF from the start,
    // no print system asked.
    auto part = std::make_unique<QPrinter>(QPrinterInfo(), QPrinter::HighResolution);
    part->setOutputFormat(QPrinter::PdfFormat);
    part->setFullPage(printer_->fullPage());
    part->setPageLayout(printer_->pageLayout());
    part->setResolution(printer_->resolution());
    part->setColorMode(printer_->colorMode());
    part->setPdfVersion(printer_->pdfVersion());
    part->setFontEmbeddingEnabled(printer_->fontEmbeddingEnabled());
    part->setDocName(printer_->docName());
    part->setCreator(printer_->creator());
    part->setOutputFileName(QString::fromStdString(path.string()));
    printers.push_back(std::move(part));
  }
  // Worked out once, before the workers start, so that they need not ask the job's printer.
  const QRectF target = PageTarget();
  std::atomic<bool> failed{false};
  // Counts this run's finished pages, to be compared with `count`; `drawn` is the caller's
  // progress counter.
  std::atomic<std::size_t> done{0};
  std::mutex thrownLock;
  std::exception_ptr thrown;
  ShareChunks(EngineThreadCount(), partCount, [&](std::size_t c) {
    if (stop.load() || failed.load()) return;
    QPainter painter;
    if (!painter.begin(printers[c].get())) {
      failed = true;
      return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A player of its own: its fonts and glyphs belong to this thread.
    MetaPagePlayer player;
    // The last part may be shorter: with 500 pages and 64 to a part, part 7 runs from 448 up to,
    // but not including, 500.
    const std::size_t first = c * perPart, last = std::min(count, first + perPart);
    try {
      for (std::size_t p = first; p < last && !stop.load() && !failed.load(); ++p) {
        // Beginning the painter already opened the part's first page.
        if (p > first) printers[c]->newPage();
        PlayPage(painter, player, load(p), target);
        done.fetch_add(1);
        drawn.fetch_add(1);
      }
    } catch (...) {
      // Only the first exception is kept; the others stop at their next page, and it is thrown
      // again on the calling thread once the work is over.
      const std::lock_guard<std::mutex> lock(thrownLock);
      if (!thrown) thrown = std::current_exception();
      failed = true;
    }
    painter.end();
  });
  // The printers let go of their files before these are checked, joined or removed.
  printers.clear();
  if (thrown) {
    dropParts();
    std::rethrow_exception(thrown);
  }
  // A stop that comes after the last page was drawn does not end here; the join is given `stop` as
  // well.
  if (done.load() < count && stop.load()) {
    dropParts();
    return false;
  }
  page_ = static_cast<int>(count);
  // A part cut short (a full disk, a folder gone) leaves the job's document
  // unwritten: its end tells why, as found while the parts take their room.
  bool whole = !failed.load() && done.load() == count;
  for (const auto& p : paths)
    if (whole && !EndsWhole(p)) {
      whole = false;
      if (FailedWriteCause(p, 0) == WriteResult::DiskFull) pdfError_ = ENOSPC;
    }
  PdfJoin joined = PdfJoin::Failed;
  // The paths are in part order, which is page order. When a part is missing or cut, no join is
  // tried and the result stays Failed.
  if (whole) joined = JoinPdfDocuments(paths, pdfTemp_, &stop, pdfError_);
  partsJoined_ = joined == PdfJoin::Joined;
  dropParts();
  return joined != PdfJoin::Stopped;
}

bool QtPrinter::ShowSetupDialog(const std::string& deviceName) {
  // The printer chosen here stays selected even if the dialog is then cancelled.
  if (deviceName != name_ && !SelectPrinter(deviceName)) return false;
  // Of the dialog's choices only the orientation is taken.
  const QPageLayout kept = printer_->pageLayout();
  const int copies = printer_->copyCount();
  bool ok = false;
  if (SetupDialogHook()) {
    ok = SetupDialogHook()(*printer_);
  } else {
    QPageSetupDialog dialog(printer_.get());
    ok = dialog.exec() == QDialog::Accepted;
  }
  // Read before the kept layout goes back, which would overwrite it. If A3 landscape is accepted
  // over A4 portrait, the result is A4 landscape; a cancelled dialog leaves A4 portrait.
  const auto orientation = printer_->pageLayout().orientation();
  printer_->setPageLayout(kept);
  printer_->setCopyCount(copies);
  if (ok) printer_->setPageOrientation(orientation);
  return ok;
}

// The reference returned may point into `own`, which must then live as long as it is used. With an
// injected printer `own` is left untouched.
PrinterSurface& InjectedOrNamedPrinter(PrinterSurface* injected, const std::string& name,
                                       std::unique_ptr<QtPrinter>& own) {
  if (injected != nullptr) return *injected;
  own = std::make_unique<QtPrinter>(name);
  return *own;
}

}  // namespace kvt
