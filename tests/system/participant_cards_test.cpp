#include "system/participant_cards.h"

#include <gtest/gtest.h>

#include "system_fixture.h"

namespace kvt::testing {
namespace {

class ParticipantCardsTest : public SystemTest {};

TEST_F(ParticipantCardsTest, CardFileRoundTripsFieldsAsTheyStand) {
  const std::vector<ParticipantRow> rows = {
      {"", "Rossi, Mario", "  06 123", "Via \"Roma\", 3", "paga, \"sempre\""},
      {"", "  Bianchi", "", "", ""},
  };
  ASSERT_TRUE(SaveCard(s_, *CardOfEntry("alfa.sse"), rows) == WriteResult::Ok);
  const auto back = ReadParticipantLines(File("kvt/alfa.par"), 4);
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(back[i].SameFields(rows[i])) << i;

  // An emptied card is four empty lines, and reads back as no participant.
  const std::vector<ParticipantRow> empty(1);
  EXPECT_EQ(CardBytes(empty), "\r\n\r\n\r\n\r\n");
  ASSERT_TRUE(SaveCard(s_, *CardOfEntry("alfa.sse"), empty) == WriteResult::Ok);
  EXPECT_TRUE(ReadParticipantLines(File("kvt/alfa.par"), 4).empty());
}

// Nameless participants are skipped. A card or database whose lines are no
// whole rows, whose last line is cut or whose row number is no number gives
// no row at all, and says why.
TEST_F(ParticipantCardsTest, FilesThatDoNotReadWholeGiveNoRowAndSayWhy) {
  std::string damage = "x";
  Write(File("kvt/beta.par"), "\r\nnessuno\r\n\r\n\r\nVerdi\r\n333\r\n\r\n\r\n");
  const auto card = ReadParticipantLines(File("kvt/beta.par"), 4, &damage);
  ASSERT_EQ(card.size(), 1u);
  EXPECT_EQ(card[0].FullName, "Verdi");
  EXPECT_EQ(damage, "");
  const std::pair<std::string, const char*> cards[] = {
      {"Verdi\r\n333\r\n", "2 righe, non 4 per ogni partecipante"},
      {"Verdi\r\n333\r\n\r\nnote", "l'ultima riga è interrotta"},
      {std::string("Verdi\r\n3\0003\r\n\r\n\r\n", 16), "non è un testo"},
  };
  for (const auto& [bytes, why] : cards) {
    Write(File("kvt/beta.par"), bytes);
    EXPECT_TRUE(ReadParticipantLines(File("kvt/beta.par"), 4, &damage).empty()) << why;
    EXPECT_EQ(damage, why);
  }
  const std::pair<std::string, const char*> databases[] = {
      {"1\r\nRossi\r\n\r\n\r\n\r\n", ""},
      {"\r\nRossi\r\n\r\n\r\n\r\n", ""},  // a number emptied with Delete
      {"x 7 ?? zz\r\nRossi\r\n\r\n\r\n\r\n", "la riga 1 non è il numero di una riga: \"x 7 ?? zz\""},
      {" 1\r\nRossi\r\n\r\n\r\n\r\n", "la riga 1 non è il numero di una riga: \" 1\""},
      {"1\r\nRossi\r\n\r\n\r\n", "4 righe, non 5 per ogni partecipante"},
  };
  for (const auto& [bytes, why] : databases) {
    Write(File("zemo_clienti.txt"), bytes);
    EXPECT_EQ(ReadParticipantLines(File("zemo_clienti.txt"), 5, &damage).size(), std::string(why).empty() ? 1u : 0u)
        << why;
    EXPECT_EQ(damage, why);
  }
  EXPECT_TRUE(ReadParticipantLines(File("kvt/manca.par"), 4, &damage).empty());
  EXPECT_EQ(damage, "");
}

TEST_F(ParticipantCardsTest, ListHasSystemsThenCrosswordsAndTheUnsavedCurrentSystemLast) {
  Write(File("kvt/Beta.SSE"), "x");
  Write(File("kvt/alfa.sse"), "x");
  Write(File("kvt/alfa.cna"), "x");
  std::filesystem::create_directories(File("andor"));
  Write(File("andor/schema.sck"), "x");
  CardList list = FillCardList(s_, "BETA");
  EXPECT_EQ(list.entries, (std::vector<std::string>{"alfa.sse", "beta.sse", "schema.sck"}));
  EXPECT_EQ(list.selected, 1);
  list = FillCardList(s_, "Nuovo");
  EXPECT_EQ(list.entries.back(), "Nuovo.sse");
  EXPECT_EQ(list.selected, 3);
}

TEST_F(ParticipantCardsTest, CardsStayInsideTheirFolders) {
  EXPECT_EQ(CardOfEntry("alfa.sse")->CardPath, "kvt\\alfa.par");
  EXPECT_EQ(CardOfEntry("schema.sck")->CardPath, "andor\\schema.par");
  EXPECT_EQ(CardOfEntry("schema.sck")->CardName, "schema");
  for (const char* bad : {"../fuori.sse", "a/b.sse", "alfa.txt", ".sse", ""}) EXPECT_FALSE(CardOfEntry(bad)) << bad;

  // Showing a card that has no file, or saving it empty, writes none: the
  // card is empty all the same.
  EXPECT_TRUE(LoadCard(s_, *CardOfEntry("nuovo.sse")).empty());
  EXPECT_FALSE(std::filesystem::exists(File("kvt/nuovo.par")));
  ASSERT_EQ(SaveCard(s_, *CardOfEntry("nuovo.sse"), {}), WriteResult::Ok);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/nuovo.par")));
  EXPECT_NE(ParticipantCardOf(s_, "nuovo"), ParticipantCard::Filled);
  ASSERT_EQ(SaveCard(s_, *CardOfEntry("nuovo.sse"), {{"", "Rossi", "", "", ""}}), WriteResult::Ok);
  EXPECT_EQ(ParticipantCardOf(s_, "nuovo"), ParticipantCard::Filled);
  // Emptied, a card that has a file is written empty.
  ASSERT_EQ(SaveCard(s_, *CardOfEntry("nuovo.sse"), {}), WriteResult::Ok);
  EXPECT_EQ(ParticipantCardOf(s_, "nuovo"), ParticipantCard::Empty);
}

}  // namespace
}  // namespace kvt::testing
