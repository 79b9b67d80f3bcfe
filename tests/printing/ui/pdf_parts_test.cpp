// A long PDF drawn in parts over the workers and joined: the same pages as
// drawn one after the other, and the same ends when stopped or out of room.
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../scripted_message_box.h"
#include "../../support/small_disk.h"
#include "../../support/temp_home.h"
#include "app/startup.h"
#include "core/program_state.h"
#include "core/scoped_hook.h"
#include "gated_pdf_printer.h"
#include "pdf_tools.h"
#include "printing/printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 7;

// Pages of every kind of drawing the recorded pages hold: faces and sizes,
// a listing's lines, turned and underlined text, lines, boxes, an ellipse
// and a picture, each page told apart by its number.
void RecordPages(cPrinterPreview& dev, int orientation) {
  QImage picture(8, 6, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
  const auto image = std::make_shared<QtImage>(picture, 96);
  dev.SetOrientation(orientation);
  dev.StartDoc();
  dev.ScaleMode(0, 0, 2100, 2970);
  for (int p = 1; p <= kPages; ++p) {
    dev.SetFontAngle(0);
    dev.SetFontUnderLine(false);
    dev.SetFontName("Arial");
    dev.SetFontSize(14);
    dev.PrintOut(200, 150, "Pagina " + std::to_string(p) + " di prova");
    dev.SetFontName("Courier New");
    dev.SetFontSize(9);
    for (int line = 0; line < 12; ++line)
      dev.DrawText(100, 400 + 45 * line, 2000, 2900,
                   std::to_string(p * 100 + line) + "   3  17 22  41  55   colonna " + std::to_string(line), 256);
    dev.SetFontName("Times New Roman");
    dev.SetFontSize(18);
    dev.SetFontUnderLine(p % 2 == 0);
    dev.PrintOut(300, 1100, "Serovanta àèìòù " + std::to_string(p));
    dev.SetFontUnderLine(false);
    if (p % 3 == 1) {
      dev.SetFontAngle(900);
      dev.PrintOut(1800, 2500, "RUOTATO " + std::to_string(p));
      dev.SetFontAngle(0);
    }
    dev.DrawLine(100, 1300, 2000, 1300 + 10 * p);
    dev.DrawRect(p % 2 == 1, 200, 1400, 900, 1700, 0x0000FF, 0x00FF00);
    dev.DrawEllipse(false, 1000, 1400, 1600 + 20 * p, 1800);
    if (p == 2 || p == kPages) dev.Stretch(image, 300, 2000, 0, 0, 8, 6, 10.0f, 10.0f);
    if (p < kPages) dev.NewPage();
  }
  dev.EndDoc();
  dev.ShowReport();
}

class PdfInParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    state.hooks = &box;
  }
  fs::path Folder() const { return dir.path().toStdString(); }
  std::size_t FilesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // The temporaries beside a file outside the program folder are noted in
  // it while they are there: a job over, however it ended, leaves no note.
  bool NothingNoted() const { return fs::is_empty(home.path()); }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The pages recorded, printed to `pdf` in parts of `perPart` pages (0:
  // as the printer chooses, one after the other for so few).
  void Print(QtPrinter& printer, const fs::path& pdf, int perPart, const PrintJobWatch& watch = {},
             int orientation = 1) {
    printer.SetPdfOutputFile(pdf.string());
    ScopedHook parts{QtPrinter::PdfPagesPerPart(), perPart};
    cPrinterPreview dev(printer, ui, state);
    RecordPages(dev, orientation);
    if (watch.show) dev.SetJobWatch(watch);
    state.printing.PrintAborted = 0;
    dev.PrintReport();
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const MessageRequest& m : box.shown) out.push_back(m.caption);
    return out;
  }

  QTemporaryDir dir;
  testing::TempHome home;  // the program folder: the PDFs go elsewhere
  ScopedHook folder{SetProgramFolder, home.path()};
  ScopedHook responder{QtPrintUi::TestResponder(),
                       [](const std::string&, int, const std::string&) { return msg::kOk; }};
  testing::ScriptedMessageBox<ShellHooks> box;
  QtPrintUi ui;
  ProgramState state;
};

// Every word at the same place and every pixel the same, page by page,
// whether the pages were drawn one after the other or in parts.
TEST_F(PdfInParts, ThePagesShowAsDrawnOneAfterTheOther) {
  struct Case {
    int orientation;
    double marginsMm;
  };
  for (const Case c : {Case{1, 0}, Case{2, 5}}) {
    SCOPED_TRACE(c.orientation);
    const fs::path folder = Folder() / std::to_string(c.orientation);
    fs::create_directory(folder);
    const fs::path alone = folder / "di_seguito.pdf", joined = folder / "a_parti.pdf";
    QtPrinter printer(kPdfPrinterName);
    printer.SetPdfMargins(c.marginsMm);
    Print(printer, alone, 0, {}, c.orientation);
    ASSERT_EQ(printer.LastFailure(), PrintFailure::None);
    Print(printer, joined, 2, {}, c.orientation);
    ASSERT_EQ(printer.LastFailure(), PrintFailure::None);
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(state.printing.PrintAborted, 0);
    // Nothing of the parts is left beside the file.
    EXPECT_EQ(FilesIn(folder), 2u);
    EXPECT_TRUE(NothingNoted());

    const QString a = QString::fromStdString(alone.string()), j = QString::fromStdString(joined.string());
    ASSERT_EQ(test::PdfPageCount(a), kPages);
    ASSERT_EQ(test::PdfPageCount(j), kPages);
    // Drawn in parts, each with its own fonts: the joined file names them
    // once a part.
    const auto fontLines = [](const QString& pdf) { return test::RunTool("pdffonts", {pdf}).count('\n'); };
    EXPECT_GT(fontLines(j), fontLines(a));
    for (int p = 1; p <= kPages; ++p) {
      SCOPED_TRACE(p);
      const auto expected = test::PdfWords(a, p), got = test::PdfWords(j, p);
      ASSERT_GT(expected.size(), 40u);
      EXPECT_EQ(expected[1].text, QString::number(p));  // "Pagina p": the pages in their order
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t w = 0; w < expected.size(); ++w) {
        EXPECT_EQ(got[w].text, expected[w].text);
        EXPECT_EQ(got[w].xMin, expected[w].xMin) << got[w].text.toStdString();
        EXPECT_EQ(got[w].yMin, expected[w].yMin);
        EXPECT_EQ(got[w].xMax, expected[w].xMax);
        EXPECT_EQ(got[w].yMax, expected[w].yMax);
      }
      const QImage drawn = test::PdfPageColourImage(a, dir.filePath("a"), 60, p);
      const QImage fromParts = test::PdfPageColourImage(j, dir.filePath("j"), 60, p);
      ASSERT_FALSE(drawn.isNull());
      EXPECT_EQ(drawn.width() > drawn.height(), c.orientation == 2);
      EXPECT_TRUE(drawn == fromParts);
    }
  }
}

// "Annulla:" while the parts are drawn drops them all and the document:
// the old file stays as it was, nothing beside it; printed again, whole.
TEST_F(PdfInParts, AnnullaDropsEveryPartAndKeepsTheOldFile) {
  const fs::path pdf = Folder() / "stampa.pdf";
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
  test::GatedPdfPrinter printer;
  printer.allowed = 3;
  std::atomic<bool> stop{false};
  // Three pages through, then each worker waits at its next page; let go
  // by "Annulla:", each draws that one and no more (parts of three pages:
  // some are never reached).
  Print(printer, pdf, 3, PrintJobWatch{[&](int drawn, int) {
                                         if (drawn < 3 || stop.load()) return;
                                         stop = true;  // "Annulla:"
                                         printer.allowed = 1 << 30;
                                       },
                                       &stop});
  EXPECT_EQ(state.printing.PrintAborted, 1);
  EXPECT_LT(printer.drawn.load(), kPages);
  EXPECT_FALSE(printer.onWindowThread.load());
  EXPECT_EQ(Bytes(pdf), "%PDF-1.4 vecchia stampa");
  EXPECT_EQ(FilesIn(Folder()), 1u);
  EXPECT_TRUE(NothingNoted());

  stop = false;
  Print(printer, pdf, 2);
  EXPECT_EQ(printer.LastFailure(), PrintFailure::None);
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf.string())), kPages);
  EXPECT_EQ(FilesIn(Folder()), 1u);
}

// Out of room while the parts are written: "Disco pieno:", the old file
// kept, no part left behind; with room the same job is written whole.
TEST_F(PdfInParts, AFullDiskIsToldAndKeepsTheOldFile) {
  const fs::path disk = Folder() / "disco";
  testing::SmallDisk small(disk, 16 << 10);
  SCOPED_TRACE(small.Mounted() ? "on a tmpfs of 16 kB" : "with the disk-full simulator");
  const fs::path pdf = disk / "stampa.pdf";
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
  QtPrinter printer(kPdfPrinterName);
  Print(printer, pdf, 2);
  EXPECT_EQ(printer.LastFailure(), PrintFailure::DiskFull);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Disco pieno:"});
  EXPECT_EQ(Bytes(pdf), "%PDF-1.4 vecchia stampa");
  EXPECT_EQ(FilesIn(disk), 1u);
  EXPECT_TRUE(NothingNoted());

  small.Grow();
  Print(printer, pdf, 2);
  EXPECT_EQ(printer.LastFailure(), PrintFailure::None);
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf.string())), kPages);
}

// A link put at the document's temporary while the parts are drawn: the
// join refuses it, and the file it leads to (one of the same folder) stays
// as it was; the chosen file is kept, nothing left beside them.
TEST_F(PdfInParts, ALinkAtTheTemporaryIsNeverWrittenThrough) {
  const fs::path pdf = Folder() / "stampa.pdf", other = Folder() / "altro.pdf";
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
  std::ofstream(other, std::ios::binary) << "un altro documento";
  unsigned long long next = 1;
  ScopedHook numbers(SetTemporaryNameNumbers, [&next] { return next++; });
  // The document's own temporary is the first name made.
  const fs::path temp = Folder() / (".stampa.pdf.kvt-tmp-" + std::to_string(::getpid()) + "-1");
  test::GatedPdfPrinter printer;
  printer.allowed = 1;
  std::atomic<bool> stop{false};
  bool planted = false;
  Print(printer, pdf, 2, PrintJobWatch{[&](int drawn, int) {
                                         if (drawn < 1 || planted) return;
                                         planted = true;
                                         fs::remove(temp);
                                         fs::create_symlink(other.filename(), temp);
                                         printer.allowed = 1 << 30;
                                       },
                                       &stop});
  ASSERT_TRUE(planted);
  EXPECT_EQ(printer.LastFailure(), PrintFailure::FileNotWritable);
  EXPECT_EQ(Bytes(other), "un altro documento");
  EXPECT_EQ(Bytes(pdf), "%PDF-1.4 vecchia stampa");
  EXPECT_EQ(FilesIn(Folder()), 2u);
  EXPECT_TRUE(NothingNoted());
}


// The job of a process killed while its workers hold their fourth page, in
// parts of two of the seven pages, to `pdf` with `home` as its program folder.
void PrintKilledAmidTheParts(const fs::path& home, const fs::path& pdf) {
  ScopedHook folder(SetProgramFolder, home);
  ScopedHook responder{QtPrintUi::TestResponder(),
                       [](const std::string&, int, const std::string&) { return msg::kOk; }};
  testing::ScriptedMessageBox<ShellHooks> box;
  ProgramState state;
  state.hooks = &box;
  QtPrintUi ui;
  test::GatedPdfPrinter printer;
  printer.allowed = 3;
  printer.SetPdfOutputFile(pdf.string());
  ScopedHook parts{QtPrinter::PdfPagesPerPart(), 2};
  cPrinterPreview dev(printer, ui, state);
  RecordPages(dev, 1);
  std::atomic<bool> stop{false};
  dev.SetJobWatch(PrintJobWatch{[](int drawn, int) {
                                  if (drawn >= 3) ::kill(::getpid(), SIGKILL);
                                },
                                &stop});
  dev.PrintReport();
}

// Killed while the parts of a PDF are drawn beside a file chosen outside
// the program folder: the document's temporary and its four parts stay
// there, hidden; the next start removes them all, and only them.
TEST(PdfInPartsKilled, TheNextStartLeavesNothingBesideTheChosenFile) {
  // The job runs in a process of its own, which runs this test again up to
  // the job: in the folders that the parent made and the variable names.
  constexpr const char* kFolders = "KVT_TEST_KILLED_PRINT_FOLDERS";
  const char* given = ::getenv(kFolders);
  std::optional<testing::TempHome> own;
  if (!given) own.emplace();
  const fs::path root = given ? fs::path(given) : own->path();
  const fs::path home = root / "programma", chosen = root / "documenti", pdf = chosen / "stampa.pdf";
  if (!given) {
    fs::create_directories(home);
    fs::create_directories(chosen);
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
    ::setenv(kFolders, root.c_str(), 1);
  }
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of Qt and workers: started afresh
  EXPECT_EXIT(PrintKilledAmidTheParts(home, pdf), ::testing::KilledBySignal(SIGKILL), "");
  GTEST_FLAG_SET(death_test_style, style);
  ::unsetenv(kFolders);

  std::vector<std::string> hidden, records;
  for (const auto& e : fs::directory_iterator(chosen))
    if (e.path().filename() != "stampa.pdf") hidden.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(home)) records.push_back(e.path().filename().string());
  ASSERT_EQ(hidden.size(), 5u);
  ASSERT_EQ(records.size(), 1u);
  long long pid = 0;
  for (const std::string& name : hidden) EXPECT_TRUE(IsProgramTemporaryName(name, &pid)) << name;
  EXPECT_TRUE(records[0].starts_with(".kvt-out-" + std::to_string(pid) + "-")) << records[0];
  // A file of a similar name that the killed job never made.
  const std::string similar = ".stampa.pdf.kvt-tmp-" + std::to_string(pid) + "-7";
  std::ofstream(chosen / similar, std::ios::binary) << "dell'utente";

  {
    ProgramState next;
    next.home = home;
    ScopedHook folder(SetProgramFolder, home);
    PrepareProgramState(next);  // the next start
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(chosen)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{similar, "stampa.pdf"}));
  std::ifstream in(pdf, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 vecchia stampa");
  EXPECT_FALSE(fs::exists(home / records[0]));
}

}  // namespace
}  // namespace kvt
