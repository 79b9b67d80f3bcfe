#include "printing/print_errors.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(m.lines, (Lines{"Errore imprevisto  N° =  9", "Mandare un E-Mail a aiuto@esempio.it",
                            "con il numero dell'errore e il nome", "della finestra dove si e verificato grazie."}));
  EXPECT_TRUE(hooks_.platform.empty());
}

TEST_F(PrintErrors, MissingOrDamagedFilesShowOnlyTheThirdLine) {
  for (int n : {53, 62}) {
    hooks_.shown.clear();
    ShowSlipPrintError(state_, n);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "File manomesso o inesistente:");
    EXPECT_EQ(hooks_.shown[0].lines, (Lines{"", "", "Sistema inesistente o manomesso.", ""})) << n;
  }
}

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
  const PrinterErrorTexts listing = ListingPrinterErrorTexts();
  const auto file = PrinterErrorReportOf(62, listing, "x@y");
  EXPECT_EQ(file.lines, (Lines{"", "Sistema non elaborato", "inesistente o manomesso.", ""}));
  EXPECT_TRUE(PrinterErrorReportOf(482, listing, "x@y").platformBox);
  const auto other = PrinterErrorReportOf(7, listing, "x@y");
  EXPECT_EQ(other.lines, (Lines{"Errore Imprevisto  N° =  7", "", "con il numero dell'errore e il nome",
                                "della finestra dove si e verificato grazie."}));
}

TEST(PrintFailures, MapOntoTheNumbersUsersKnow) {
  EXPECT_EQ(PrintFailureNumber(PrintFailure::CannotStart), 482);
  EXPECT_EQ(PrintFailureNumber(PrintFailure::FileNotWritable), 53);
  EXPECT_EQ(PrintFailureNumber(PrintFailure::None), 0);
}

}  // namespace
}  // namespace kvt
