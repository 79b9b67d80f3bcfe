/*
 * Checks the participant list in its two outward forms, the text file it is kept in and the
 * printed listing. The file tests write rows through the fixture's state, compare the raw bytes
 * and read them back. The printout tests check the fixed-width line alone, then print a long list
 * in preview mode and search the recorded commands of the pages handed to the ui.
 */
#include "printing/participants.h"

#include <gtest/gtest.h>

#include "../support/capturing_ui.h"
#include "print_fakes.h"
#include "printing/easy_print.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

class ParticipantsFile : public test::PrintingHome {};

TEST_F(ParticipantsFile, RowsRoundTripAndNamelessRowsAreNotWritten) {
  const std::vector<ParticipantRow> rows = {
      {"3", "  Rossi, \"Mario\"", "06, 123", " Via Roma", "nota, \"x\""},
      {"4", "", "solo telefono", "", ""},
      {"1", "Bianchi", "", "", ""},
  };
  ASSERT_EQ(WriteParticipants(state_, rows), WriteResult::Ok);
  // Each row takes five CRLF lines, number first, with no quoting, so commas, quotes and leading
  // spaces stay as typed. Nothing separates rows, so empty fields keep their line: Bianchi's row
  // ends in three empty ones.
  EXPECT_EQ(Read("zemo/Clienti.txt"),
            "3\r\n  Rossi, \"Mario\"\r\n06, 123\r\n Via Roma\r\nnota, \"x\"\r\n1\r\nBianchi\r\n\r\n\r\n\r\n");
  const auto back = ReadParticipants(state_);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].RowNumber, "3");
  EXPECT_TRUE(back[0].SameFields(rows[0]));
  // The nameless row was dropped, so the second row read back is the third one written.
  EXPECT_TRUE(back[1].SameFields(rows[2]));

  // Nothing to keep: the file is written with zero bytes.
  ASSERT_EQ(WriteParticipants(state_, {ParticipantRow{"1", "", "", "", ""}}), WriteResult::Ok);
  EXPECT_EQ(Read("zemo/Clienti.txt"), "");
  EXPECT_TRUE(ReadParticipants(state_).empty());
}

TEST(ParticipantPrintout, LinesOfFixedFields) {
  const std::string line = ParticipantPrintLine(std::string(35, 'N'), std::string(25, '9'), "Via Roma");
  EXPECT_EQ(line.size(), 81u);
  // The line is 4 + 29 + 19 + 29 = 81 characters. The 35 N are cut to 29 and the 25 nines to 19,
  // with no gap between the fields; the 8 characters of the address are padded with 21 spaces.
  EXPECT_EQ(line, "    " + std::string(29, 'N') + std::string(19, '9') + "Via Roma" + std::string(21, ' '));
  EXPECT_EQ(ParticipantPrintLine("", "", ""), std::string(81, ' '));
  EXPECT_EQ(DatabasePrintTitle(), std::string(21, ' ') + "Database Partecipanti");
  EXPECT_EQ(CardPrintTitle("alfa.sse"), "           Scheda Partecipanti al Sistema = alfa.sse");
}

TEST(ParticipantPrintout, FlowsOverPagesWithoutNotes) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::CapturingUi ui;
  std::vector<ParticipantRow> rows(120, ParticipantRow{"1", "Rossi", "06", "Via Roma", "segreto"});
  EasyPrint doc(printer, ui);
  doc.Anteprima(true);  // recorded, so the pages can be read
  PrintParticipantList(doc, DatabasePrintTitle(), "17/12/2026", rows);
  ASSERT_GE(ui.pages.size(), 2u);
  std::vector<std::string> texts;
  for (const ClsPagina& p : ui.pages)
    for (const ClsComandi& c : p.Param)
      if (c.Comando == cmd::kPrintLeft) texts.push_back(std::get<std::string>(c.P3));
  // The 120 rows and six lines above them, over all pages together: no row is lost at a page break
  // and no heading is repeated.
  ASSERT_EQ(texts.size(), 126u);
  EXPECT_EQ(texts[1], DatabasePrintTitle());
  EXPECT_EQ(texts[2], "    17/12/2026");
  EXPECT_EQ(texts[4], ParticipantPrintLine("Nome e Cognome", "Telefono", "Indirizzo"));
  for (const std::string& t : texts) EXPECT_EQ(t.find("segreto"), std::string::npos);
  // The second page starts again at the top, with no title.
  const ClsComandi* first = nullptr;
  for (const ClsComandi& c : ui.pages[1].Param)
    if (c.Comando == cmd::kPrintLeft && !first) first = &c;
  ASSERT_NE(first, nullptr);
  // P2 is the height on the page, so the first text of page two sits at the very top.
  EXPECT_EQ(std::get<double>(first->P2), 0.0);
  EXPECT_EQ(std::get<std::string>(first->P3), ParticipantPrintLine("Rossi", "06", "Via Roma"));
}

}  // namespace
}  // namespace kvt
