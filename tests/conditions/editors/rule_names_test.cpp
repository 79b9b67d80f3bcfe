/*
 * Compares the condition names of the link and point editors, id by id, with a table written out
 * here. LinkNames builds the link editor's list; the test copies it and overrides the spellings
 * that differ in the point editor. Ids without an entry must give an empty name, so an extra name
 * fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "conditions/editors/rule_groups.h"

using namespace kvt;

namespace {

// The link editor's names, exactly as the window lists them.
std::map<int, std::string> LinkNames() {
  // The literal entries cover 59 ids; the loops below fill the numbered families into the gaps
  // between them.
  std::map<int, std::string> n = {
      {1, "Segni Pari"}, {2, "Pari Consecutivi"}, {3, "Segni Dispari"}, {4, "Dispari Consecutivi"},
      {5, "Consecutivi 4"}, {6, "Consecutivi 3"}, {7, "Consecutivi 2"}, {8, "Consecutivi 2  P.n "},
      {9, "Simmetrie Totali"}, {10, "Simmetrie Diretta"}, {11, "Simmetrie Inversa"}, {12, "Gemelli"},
      {13, "Ponte"}, {14, "Ponte Passo n"}, {15, "Interruzioni"}, {16, "Interruzioni Pari"},
      {17, "Interruz. Dispari"}, {18, "Interr. Consecutivi"}, {19, "Distanze Pari"},
      {20, "Distanze Dispari"}, {21, "Gruppi Pari"}, {22, "Gruppi Dispari"},
      {34, "Vortice diretto"}, {35, "Vortice Bracci diretto"}, {36, "Vortice inverso"},
      {37, "Vortice Bracci inverso"}, {38, "Sequenze 1"}, {39, "Sequenze 2"}, {40, "Sequenze 3"},
      {41, "Sequenze 4"}, {42, "Somma    3"}, {43, "Somma    4"}, {44, "Somma    5"},
      {45, "Decine Differenti"}, {46, "Confr. col. Vin"}, {47, "Confr. Con. Vin. -1 +1"},
      {48, "Consec. pronostico 4"}, {49, "Consec. pronostico 3"}, {50, "Consec. pronostico 2"},
      {62, "Unità Differenti"}, {63, "Consecutivi Tot"}, {64, "Consecutivi Max"},
      {79, "Somma Unità+Decine Diff."}, {110, "Numero di Cifre"}, {111, "Somma Totale"},
      {112, "Somma Pari"}, {113, "Somma Dispari"}, {114, "Somma Ritardi"},
      {115, "Distanza Estrema"}, {116, "Distanza Minima"}, {117, "Distanza Massima"},
      {118, "Distanza Media"}, {125, "Baricentro Totale"}, {126, "Baricentro Pari"},
      {127, "Baricentro Dispari"}, {128, "Somma Decina"}, {129, "Somma Unita"},
      {130, "Somma Tot. Dec.+Uni."}, {141, "Somma Ambata"}};
  const char* sequele[11] = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 10", " 11"};
  for (int i = 0; i < 11; ++i) {
    // One index fills two families, ids 23..33 and 51..61. The labels are padded to three
    // characters, so 10 and 11 have no trailing blank.
    n[23 + i] = std::string(sequele[i]) + ") Sequele Pari Dispari";
    n[51 + i] = std::string(sequele[i]) + ") Pari Dispari";
  }
  // Ids 100..107 stand for divisors 2..9: id 100 is "Resto Diviso 2".
  for (int i = 0; i < 8; ++i) n[100 + i] = "Resto Diviso " + std::to_string(i + 2);
  for (int i = 0; i < 5; ++i) n[119 + i] = " " + std::to_string(i + 1) + "° Casella";
  // The digit starts at 0, so id 131 names digit 0 and id 140 digit 9.
  for (int d = 0; d < 10; ++d) n[131 + d] = "Presenza Cifra N° " + std::to_string(d);
  const char* pairs[10] = {"1 2", "1 3", "1 4", "1 5", "2 3", "2 4", "2 5", "3 4", "3 5", "4 5"};
  // Ids 145..154 follow the pairs of five positions in ascending order: 145 is "1 2" and 154 is "4
  // 5".
  for (int i = 0; i < 10; ++i) n[145 + i] = std::string("Dist. Tra Numeri ") + pairs[i];
  return n;
}

}  // namespace

TEST(RuleEditorNames, BothEditorsNameExactlyTheir114Ids) {
  std::map<int, std::string> links = LinkNames();
  // 59 literal entries plus 22, 8, 5, 10 and 10 from the loops make 114. A loop that overwrote an
  // existing id would lower the count.
  ASSERT_EQ(links.size(), 114u);
  std::map<int, std::string> points = links;
  // Twelve ids are spelled differently in the point editor: these seven and the five "Casella"
  // names, which lose their leading blank.
  points[8] = "Consecutivi 2  P.n";
  points[17] = "Interruzioni Dispari";
  points[35] = "Bracci diretto";
  points[37] = "Bracci inverso";
  points[42] = "Somma 3";
  points[43] = "Somma 4";
  points[44] = "Somma 5";
  for (int i = 0; i < 5; ++i) points[119 + i] = std::to_string(i + 1) + "° Casella";

  for (auto [kind, expected] : {std::pair{RuleGroupKind::Links, &links}, std::pair{RuleGroupKind::Points, &points}}) {
    const auto names = FillConditionNames(kind);
    // Runs over all ids from 0 to 200, not just the named ones, so that gaps such as 124 are
    // checked to be empty.
    for (int id = 0; id <= 200; ++id) {
      auto it = expected->find(id);
      EXPECT_EQ(names[static_cast<std::size_t>(id)], it == expected->end() ? std::string() : it->second)
          << "id " << id << (kind == RuleGroupKind::Links ? " (links)" : " (points)");
    }
  }
  // The lengths that tell the two spellings of id 8 apart (bytes: no accent).
  EXPECT_EQ(FillConditionNames(RuleGroupKind::Links)[8].size(), 19u);
  EXPECT_EQ(FillConditionNames(RuleGroupKind::Points)[8].size(), 18u);
}
