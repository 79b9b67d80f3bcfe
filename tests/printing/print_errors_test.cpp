/*
 * Checks what the user is told when printing fails, from the error number or failure kind to the
 * box shown. A report goes one of two ways, which the fixture's hooks record apart: the program's
 * own four-line box lands in hooks_.shown, the platform's box in hooks_.platform. The first tests
 * pass numbers straight in, others build reports without showing them, and the last fails a
 * recorded print on a fake printer to follow the whole path.
 */
#include "printing/print_errors.h"

#include <gtest/gtest.h>

#include "print_fakes.h"
#include "printing/printer_preview.h"
#include "printing/slip_print_job.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

using Lines = std::array<std::string, 4>;

class PrintErrors : public test::PrintingHome {};

TEST_F(PrintErrors, AnyOtherErrorAsksToReportItsNumber) {
  state_.internet.SupportMailAddress = "aiuto@esempio.it";
  ShowSlipPrintError(state_, 9);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  const MessageRequest& m = hooks_.shown[0];
  EXPECT_EQ(m.style, 113);
  EXPECT_EQ(m.caption, "Errore:");
  // The parentheses around Lines{...} are needed: without them the macro would take the commas in
  // the braces as separators of its own arguments.
  EXPECT_EQ(m.lines, (Lines{"Errore imprevisto  N° =  9", "Mandare un E-Mail a aiuto@esempio.it",
                            "con il numero dell'errore e il nome", "della finestra dove si e verificato grazie."}));
  // The two kinds of box exclude each other: this error must not also raise the platform's.
  EXPECT_TRUE(hooks_.platform.empty());
}

TEST_F(PrintErrors, MissingOrDamagedFilesShowOnlyTheThirdLine) {
  for (int n : {53, 62}) {
    // The hooks keep adding boxes, so the list is emptied for each number; otherwise the second
    // pass would find two.
    hooks_.shown.clear();
    ShowSlipPrintError(state_, n);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "File manomesso o inesistente:");
    EXPECT_EQ(hooks_.shown[0].lines, (Lines{"", "", "Sistema inesistente o manomesso.", ""})) << n;
  }
}

// 486 has a text of its own, while 482 and 484 share one. 483 is a printer error too, but it goes
// to the program's own box.
TEST_F(PrintErrors, PrinterProblemsGoToThePlatformBox) {
  ShowSlipPrintError(state_, 486);
  ShowSlipPrintError(state_, 482);
  ShowSlipPrintError(state_, 484);
  ASSERT_EQ(hooks_.platform.size(), 3u);
  for (const auto& b : hooks_.platform) {
    EXPECT_EQ(b.title, " Errore dalla stampante:");
    EXPECT_EQ(b.style, 64);
  }
  EXPECT_EQ(hooks_.platform[0].text,
            "Impossibile stampare le schedine su questo tipo di stampante,\n"
            "Per stampare le schedine è necessario che la stampante\n"
            "in uso sia in grado di stampare elementi di grafica.");
  const std::string& t = hooks_.platform[1].text;
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 11);  // twelve lines, none after the last
  EXPECT_EQ(t.substr(0, t.find('\n')), "     Esiste qualche problema che impedisce di eseguire la stampa.");
  EXPECT_NE(t.find("\n\n°  La stampante non e in linea.\n            Accendere la stampante.\n\n"), std::string::npos);
  EXPECT_EQ(t.substr(t.rfind('\n') + 1), "            Sbloccare la stampante o aggiungere la carta.");
  EXPECT_EQ(hooks_.platform[2].text, t);
  // The title is also left in the shared shell state, with its leading space. The caption of 483
  // below has no such space.
  EXPECT_EQ(state_.shell.MsgTitle, " Errore dalla stampante:");
  EXPECT_TRUE(hooks_.shown.empty());

  ShowSlipPrintError(state_, 483);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Errore dalla stampante:");
  EXPECT_EQ(hooks_.shown[0].lines,
            (Lines{"", "Il driver della stampante in uso non supportato dal programma.", "Stampante dos non supportata.",
                   "Usare una stampante che usa la memoria di Windows"}));
}

TEST_F(PrintErrors, TheListingGivesItsOwnTexts) {
  // The same numbers with another set of texts: PrinterErrorReportOf only builds the report, so
  // nothing is shown and no state is needed. For 62 the listing fills two lines where the slips
  // fill one.
  const PrinterErrorTexts listing = ListingPrinterErrorTexts();
  const auto file = PrinterErrorReportOf(62, listing, "x@y");
  EXPECT_EQ(file.lines, (Lines{"", "Sistema non elaborato", "inesistente o manomesso.", ""}));
  EXPECT_TRUE(PrinterErrorReportOf(482, listing, "x@y").platformBox);
  const auto other = PrinterErrorReportOf(7, listing, "x@y");
  // The second line is empty although an address is passed in; the slips put the mail address
  // there.
  EXPECT_EQ(other.lines, (Lines{"Errore Imprevisto  N° =  7", "", "con il numero dell'errore e il nome",
                                "della finestra dove si e verificato grazie."}));
}

TEST(PrintFailures, MapOntoTheNumbersUsersKnow) {
  EXPECT_EQ(PrintFailureNumber(PrintFailure::CannotStart), 482);
  // A PDF that could not be written is a write failure, not a missing or
  // damaged input (53).
  EXPECT_EQ(PrintFailureNumber(PrintFailure::FileNotWritable), 75);
  EXPECT_EQ(PrintFailureNumber(PrintFailure::DiskFull), 61);
  // No failure and a cancelled print share the number 0, so the number alone cannot tell them
  // apart.
  EXPECT_EQ(PrintFailureNumber(PrintFailure::None), 0);
  EXPECT_EQ(PrintFailureNumber(PrintFailure::Cancelled), 0);
}

// A PDF not written, told through the preview device that every print
// window prints with: the cause and the file, once, and the job aborted.
TEST_F(PrintErrors, AnUnwrittenPdfIsToldWithItsCauseAndFileNeverAsDamaged) {
  struct Case {
    PrintFailure failure;
    std::string caption;
    Lines lines;
  };
  const Case cases[] = {
      {PrintFailure::FileNotWritable, "Stampa non salvata:",
       {"La stampa non è stata salvata:", "Impossibile scrivere il file schedine.pdf",
        "nella cartella /dischi/sola-lettura.", "La cartella non esiste o non vi si può scrivere."}},
      {PrintFailure::DiskFull, "Disco pieno:",
       {"Spazio sul disco esaurito, la stampa non è stata salvata:", "Impossibile scrivere il file schedine.pdf",
        "nella cartella /dischi/sola-lettura.", ""}},
  };
  for (const Case& c : cases) {
    hooks_.shown.clear();
    // Cleared for each case, so that the 1 expected below was set by this print and not by the one
    // before.
    state_.printing.PrintAborted = 0;
    test::FixedMeasurer measurer;
    test::FakePrinter printer{measurer};
    test::FakeUi ui;
    cPrinterPreview dev{printer, ui, state_};
    dev.StartDoc();
    dev.ScaleMode(0, 0, 210, 297);
    dev.PrintOut(10, 10, "schedina");
    dev.EndDoc();
    // Set only after EndDoc, so the recording runs on a printer without failure and the trouble
    // first appears when the recorded pages are printed.
    printer.failure = c.failure;
    // The message splits this path at its last slash: schedine.pdf goes into the second line and
    // /dischi/sola-lettura into the third.
    printer.failedFile = "/dischi/sola-lettura/schedine.pdf";
    // A failed print returns 0 and marks the job as aborted; exactly one box tells of it.
    EXPECT_EQ(PrintRecordedPages(state_, dev), 0);
    EXPECT_EQ(state_.printing.PrintAborted, 1);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].style, 113);
    EXPECT_EQ(hooks_.shown[0].caption, c.caption);
    EXPECT_EQ(hooks_.shown[0].lines, c.lines);
  }
  // A printer that did not start keeps the printer's box; a cancelled file
  // dialog tells nothing.
  hooks_.shown.clear();
  EXPECT_TRUE(PrintFailureReportOf(PrintFailure::CannotStart, "").platformBox);
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  printer.failure = PrintFailure::Cancelled;
  // False means that nothing was told, and the printer's failure is the only input that decides it
  // here.
  EXPECT_FALSE(ShowPrintFailure(state_, printer));
  EXPECT_TRUE(hooks_.shown.empty());
}

}  // namespace
}  // namespace kvt
