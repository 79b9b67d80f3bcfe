/*
 * Checks the fixed catalogue that gives a condition id its name in each of three lists, its value
 * range, its family with a board cell, and the argument its editor receives. The Yield names are
 * written out once and serve as the base: the Links and Points lists are compared with them except
 * where a spelling differs. Several tests walk the ids 0 to 200, so the gaps between the groups
 * are checked as well as the ids in use. The expected id sets are spelled out here and not taken
 * from the catalogue, so that a change there has to be repeated here on purpose.
 */
#include "conditions/engine/condition_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace kvt {
namespace {

// Every id the yield list names, in its exact spelling.
const std::pair<int, const char*> kYieldNames[] = {
    {0, "Colonne Filtro"}, {1, "Segni Pari"}, {2, "Pari Consecutivi"}, {3, "Segni Dispari"},
    {4, "Dispari Consecutivi"}, {5, "Consecutivi 4"}, {6, "Consecutivi 3"}, {7, "Consecutivi 2"},
    {8, "Consecutivi 2  P.n "}, {9, "Simmetrie Totali"}, {10, "Simmetrie Diretta"},
    {11, "Simmetrie Inversa"}, {12, "Gemelli"}, {13, "Ponte"}, {14, "Ponte Passo n"},
    {15, "Interruzioni"}, {16, "Interruzioni Pari"}, {17, "Interruz. Dispari"},
    {18, "Interr. Consecutivi"}, {19, "Distanze Pari"}, {20, "Distanze Dispari"},
    {21, "Gruppi Pari"}, {22, "Gruppi Dispari"}, {23, " 1 ) Sequele Pari Dispari"},
    {24, " 2 ) Sequele Pari Dispari"}, {25, " 3 ) Sequele Pari Dispari"},
    {26, " 4 ) Sequele Pari Dispari"}, {27, " 5 ) Sequele Pari Dispari"},
    {28, " 6 ) Sequele Pari Dispari"}, {29, " 7 ) Sequele Pari Dispari"},
    {30, " 8 ) Sequele Pari Dispari"}, {31, " 9 ) Sequele Pari Dispari"},
    {32, " 10) Sequele Pari Dispari"}, {33, " 11) Sequele Pari Dispari"},
    {34, "Vortice diretto"}, {35, "Vortice Bracci diretto"}, {36, "Vortice inverso"},
    {37, "Vortice Bracci inverso"}, {38, "Sequenze 1"}, {39, "Sequenze 2"}, {40, "Sequenze 3"},
    {41, "Sequenze 4"}, {42, "Somma    3"}, {43, "Somma    4"}, {44, "Somma    5"},
    {45, "Decine Differenti"}, {46, "Confr. col. Vin"}, {47, "Confr. Con. Vin. -1 +1"},
    {48, "Consec. pronostico 4"}, {49, "Consec. pronostico 3"}, {50, "Consec. pronostico 2"},
    {51, " 1 ) Pari Dispari"}, {52, " 2 ) Pari Dispari"}, {53, " 3 ) Pari Dispari"},
    {54, " 4 ) Pari Dispari"}, {55, " 5 ) Pari Dispari"}, {56, " 6 ) Pari Dispari"},
    {57, " 7 ) Pari Dispari"}, {58, " 8 ) Pari Dispari"}, {59, " 9 ) Pari Dispari"},
    {60, " 10) Pari Dispari"}, {61, " 11) Pari Dispari"}, {62, "unità Differenti"},
    {63, "Consecutivi Tot"}, {64, "Consecutivi Max"}, {78, "Ritardi Vari"},
    {79, "Somma Unità+Decine Diff."}, {88, "1° Numero Decina"}, {89, "1° Numero Unita"},
    {90, "2° Numero Decina"}, {91, "2° Numero Unita"}, {92, "3° Numero Decina"},
    {93, "3° Numero Unita"}, {94, "4° Numero Decina"}, {95, "4° Numero Unita"},
    {96, "5° Numero Decina"}, {97, "5° Numero Unita"}, {98, "6° Numero Decina"},
    {99, "6° Numero Unita"}, {100, "Resto Diviso 2"}, {101, "Resto Diviso 3"},
    {102, "Resto Diviso 4"}, {103, "Resto Diviso 5"}, {104, "Resto Diviso 6"},
    {105, "Resto Diviso 7"}, {106, "Resto Diviso 8"}, {107, "Resto Diviso 9"},
    {110, "Numero di Cifre"}, {111, "Somma Totale"}, {112, "Somma Pari"}, {113, "Somma Dispari"},
    {114, "Somma Ritardi"}, {115, "Distanza Estrema"}, {116, "Distanza Minima"},
    {117, "Distanza Massima"}, {118, "Distanza Media"}, {119, " 1° Casella"},
    {120, " 2° Casella"}, {121, " 3° Casella"}, {122, " 4° Casella"}, {123, " 5° Casella"},
    {125, "Baricentro Totale"}, {126, "Baricentro Pari"}, {127, "Baricentro Dispari"},
    {128, "Somma Decina"}, {129, "Somma Unita"}, {130, "Somma Tot. Dec.+Uni."},
    {131, "Presenza Cifra N° 0"}, {132, "Presenza Cifra N° 1"}, {133, "Presenza Cifra N° 2"},
    {134, "Presenza Cifra N° 3"}, {135, "Presenza Cifra N° 4"}, {136, "Presenza Cifra N° 5"},
    {137, "Presenza Cifra N° 6"}, {138, "Presenza Cifra N° 7"}, {139, "Presenza Cifra N° 8"},
    {140, "Presenza Cifra N° 9"}, {141, "Ritardo Somma Ambata"}, {142, "Ritardo Ambi"},
    {143, "Somma+Somma Picchetto"}, {145, "Dist. Tra Numeri 1 2"}, {146, "Dist. Tra Numeri 1 3"},
    {147, "Dist. Tra Numeri 1 4"}, {148, "Dist. Tra Numeri 1 5"}, {149, "Dist. Tra Numeri 2 3"},
    {150, "Dist. Tra Numeri 2 4"}, {151, "Dist. Tra Numeri 2 5"}, {152, "Dist. Tra Numeri 3 4"},
    {153, "Dist. Tra Numeri 3 5"}, {154, "Dist. Tra Numeri 4 5"},
};

// Ids that are not in the table give an empty string, which is also what ConditionName must return
// for them; this lets one loop check names and gaps alike.
std::string YieldName(int id) {
  for (auto [i, name] : kYieldNames)
    if (i == id) return name;
  return {};
}

// Holds for both the Links and the Points list. Compared with the Yield names it leaves out 0, 78,
// 88 to 99, 142 and 143, but it keeps 42 to 44, which are named without being used.
bool InLinksList(int id) {
  return (id >= 1 && id <= 64) || id == 79 || (id >= 100 && id <= 107) ||
         (id >= 110 && id <= 123) || (id >= 125 && id <= 141) || (id >= 145 && id <= 154);
}

// The comparison is exact to the blank: several names begin with a space, id 8 ends with one, and
// 42 to 44 have four spaces before the digit. Trimming or tidying a name breaks this test.
TEST(ConditionCatalogue, YieldListNamesEveryIdExactly) {
  for (int id = 0; id <= 200; ++id)
    EXPECT_EQ(ConditionName(id, ConditionList::Yield), YieldName(id)) << id;
  // Ids just outside 0 to 200 must give an empty name and not read past the catalogue.
  EXPECT_EQ(ConditionName(-1), "");
  EXPECT_EQ(ConditionName(201), "");
}

// The three lists may spell the same id differently. Id 141, for example, is "Ritardo Somma
// Ambata" in Yield but "Somma Ambata" in the other two, and id 62 starts with a small letter only
// in Yield.
TEST(ConditionCatalogue, LinksAndPointsListsHoldTheirIdsWithTheirOwnSpelling) {
  struct { int id; const char* links; const char* points; } differing[] = {
      {8, "Consecutivi 2  P.n ", "Consecutivi 2  P.n"},
      {17, "Interruz. Dispari", "Interruzioni Dispari"},
      {35, "Vortice Bracci diretto", "Bracci diretto"},
      {37, "Vortice Bracci inverso", "Bracci inverso"},
      {42, "Somma    3", "Somma 3"}, {43, "Somma    4", "Somma 4"}, {44, "Somma    5", "Somma 5"},
      {62, "Unità Differenti", "Unità Differenti"},
      {119, " 1° Casella", "1° Casella"}, {123, " 5° Casella", "5° Casella"},
      {141, "Somma Ambata", "Somma Ambata"},
  };
  for (auto d : differing) {
    EXPECT_EQ(ConditionName(d.id, ConditionList::Links), d.links) << d.id;
    EXPECT_EQ(ConditionName(d.id, ConditionList::Points), d.points) << d.id;
  }
  // Stands in for the middle of 119 to 123, where Points drops the leading blank that Links keeps;
  // the table above lists only the two ends.
  EXPECT_EQ(ConditionName(121, ConditionList::Points), "3° Casella");
  for (int id = 0; id <= 200; ++id) {
    EXPECT_EQ(IsListed(id, ConditionList::Links), InLinksList(id)) << id;
    EXPECT_EQ(IsListed(id, ConditionList::Points), InLinksList(id)) << id;
    // An id outside the list must have an empty name there even when Yield names it, as with 0 or
    // 78. There is no spelling left to compare, so the loop moves on.
    if (!InLinksList(id)) {
      EXPECT_EQ(ConditionName(id, ConditionList::Links), "") << id;
      continue;
    }
    bool differs = false;
    for (auto d : differing) differs |= d.id == id;
    // Ids 120 to 122 are missing from the table although their Points names differ from Yield.
    // Without the range test the loop would expect " 3° Casella" where Points has "3° Casella".
    if (!differs && !(id >= 119 && id <= 123)) {
      EXPECT_EQ(ConditionName(id, ConditionList::Links), YieldName(id)) << id;
      EXPECT_EQ(ConditionName(id, ConditionList::Points), YieldName(id)) << id;
    }
  }
}

// Being used, having a family and having a value range must agree for each id; a new id that gets
// only one of them fails here.
TEST(ConditionCatalogue, UsedIdsAndValueRanges) {
  for (int id = 0; id <= 200; ++id) {
    // 42 to 44 are absent because they have a name but no family and no values. 98 and 99 have a
    // Yield name too, yet they count neither as used nor as named.
    const bool used = (id <= 41) || (id >= 45 && id <= 64) || id == 78 || id == 79 ||
                      (id >= 88 && id <= 97) || (id >= 100 && id <= 107) ||
                      (id >= 110 && id <= 123) || (id >= 125 && id <= 143) ||
                      (id >= 145 && id <= 154);
    EXPECT_EQ(IsUsedConditionId(id), used) << id;
    EXPECT_EQ(IsNamedConditionId(id), used || (id >= 42 && id <= 44)) << id;
    EXPECT_EQ(FamilyOfCondition(id) != nullptr, used) << id;
    EXPECT_EQ(ConditionValueRangeOf(id).kind == ConditionValueKind::None, !used) << id;
  }
  // For Cells the two numbers are the smallest and largest value a cell stands for. Id 79 ends at
  // 10, five different tens plus five different units. Id 130 ends at 59, the digit sum of 38, 39,
  // 47, 48, 49: 11 + 12 + 11 + 12 + 13. Id 107 ends at 8, the largest remainder by 9.
  struct { int id; ConditionValueKind kind; int lo, hi; } ranges[] = {
      {1, ConditionValueKind::Cells, 0, 5},     {64, ConditionValueKind::Cells, 0, 5},
      {79, ConditionValueKind::Cells, 0, 10},   {88, ConditionValueKind::Cells, 0, 9},
      {100, ConditionValueKind::Cells, 0, 1},   {107, ConditionValueKind::Cells, 0, 8},
      {110, ConditionValueKind::Cells, 0, 10},  {114, ConditionValueKind::Cells, 0, 265},
      {118, ConditionValueKind::Cells, 0, 55},  {130, ConditionValueKind::Cells, 0, 59},
      {131, ConditionValueKind::Cells, 0, 6},   {141, ConditionValueKind::Cells, 0, 210},
      {154, ConditionValueKind::Cells, 0, 55},  {0, ConditionValueKind::Ranges, 0, 0},
      {78, ConditionValueKind::Ranges, 0, 0},   {142, ConditionValueKind::Ranges, 0, 0},
      {143, ConditionValueKind::Ranges, 0, 0},
  };
  for (auto r : ranges) {
    const ConditionValueRange got = ConditionValueRangeOf(r.id);
    EXPECT_EQ(got.kind, r.kind) << r.id;
    // The zeros in the Ranges rows are only fillers, so the limits are compared for Cells alone.
    if (r.kind == ConditionValueKind::Cells) {
      EXPECT_EQ(got.minValue, r.lo) << r.id;
      EXPECT_EQ(got.maxValue, r.hi) << r.id;
    }
  }
}

// The 35 rows name one id for each family, except that 45, 62 and 79 share a family and must all
// lead to the same cell. That makes 33 families, the count checked at the end, so every family is
// reached by at least one row.
TEST(ConditionCatalogue, FamiliesAndBoardCells) {
  struct { int id; const char* caption; int col, row; const char* editor; int handed; } cells[] = {
      {0, "Colonne filtro And", 0, 2, "ColonneFiltro", 1},
      {2, "Pari", 0, 16, "ConBuconero", 1},
      {4, "Dispari", 0, 9, "ConBuconero", 3},
      {8, "Consecutivi", 0, 5, "CondizSequenze", 5},
      {11, "Simmetrie", 1, 5, "CondizSequenze", 9},
      {12, "Gemelli", 0, 12, "CondizSola", 12},
      {14, "Ponte", 1, 0, "ConBuconero", 13},
      {18, "Interruzioni", 0, 14, "CondizSequenze", 15},
      {20, "Distanze pari disp.", 0, 11, "ConBuconero", 19},
      {22, "Gruppi pari dispari", 0, 13, "ConBuconero", 21},
      {33, "Sequele pari disp.", 1, 7, "SequeleDue", 23},
      {35, "Vortice Diretto", 1, 12, "ConBuconero", 34},
      {37, "Vortice Inverso", 1, 13, "ConBuconero", 36},
      {41, "Sequenze", 1, 6, "CondizSequenze", 38},
      {45, "Somma Uni.Dec. Diff.", 1, 11, "ConDecPiuUniDiff", kKeepCurrentConditionId},
      {62, "Somma Uni.Dec. Diff.", 1, 11, "ConDecPiuUniDiff", kKeepCurrentConditionId},
      {79, "Somma Uni.Dec. Diff.", 1, 11, "ConDecPiuUniDiff", kKeepCurrentConditionId},
      {47, "Confronta Col.Vin.", 0, 3, "CondizUguVerticale", 46},
      {50, "Cosecut.Pronostico", 0, 6, "CondizSequenze", 48},
      {61, "Pari dispari", 0, 17, "CondizTre", 51},
      {64, "Consecutivi Tot+Max", 0, 4, "ConBuconero", 63},
      {78, "Ritardi Vari", 1, 15, "CondRitardiVari", kKeepCurrentConditionId},
      {97, "Posiz. Decina Unità", 1, 2, "CondizCifrePerCasella", 88},
      {107, "Resto", 1, 3, "CondResti", 1},
      {110, "Numero di Cifre", 0, 15, "CondizCifree", 110},
      {114, "Somma", 1, 8, "CondizioneDue", 1},
      {118, "Distanza", 0, 10, "CondizioniTre", 1},
      {123, "Casella", 0, 1, "Condizioni3", 1},
      {127, "Baricentro", 0, 0, "CondBaricentro", 1},
      {130, "Somma Decine Un.", 1, 10, "CondDecUnita", 0},
      {140, "Presenza Cifra", 1, 1, "CondizCifre", 1},
      {141, "Ritardo Somma Ambata", 0, 18, "CondizAmbata", kKeepCurrentConditionId},
      {142, "Ritardo Ambi", 0, 7, "CondizAmbo", kKeepCurrentConditionId},
      {143, "Somme + Picchetto", 1, 14, "PicchettoSomma", kKeepCurrentConditionId},
      {154, "Distanza tra Numeri", 1, 9, "Condizioni4", 1},
  };
  for (auto c : cells) {
    const ConditionFamily* f = FamilyOfCondition(c.id);
    // Stops the test at once when an id has no family, since the lines below read through the
    // pointer.
    ASSERT_NE(f, nullptr) << c.id;
    EXPECT_EQ(f->caption, c.caption) << c.id;
    EXPECT_EQ(f->boardColumn, c.col) << c.id;
    EXPECT_EQ(f->boardRow, c.row) << c.id;
    EXPECT_EQ(f->editor, c.editor) << c.id;
    EXPECT_EQ(f->handedId, c.handed) << c.id;
  }
  // A new family needs this count raised and a board cell of its own: the loops below compare each
  // pair of families once and reject two with the same column and row.
  EXPECT_EQ(ConditionFamilies().size(), 33u);
  // No two families share a board cell.
  for (std::size_t i = 0; i < ConditionFamilies().size(); ++i)
    for (std::size_t j = i + 1; j < ConditionFamilies().size(); ++j)
      EXPECT_FALSE(ConditionFamilies()[i].boardColumn == ConditionFamilies()[j].boardColumn &&
                   ConditionFamilies()[i].boardRow == ConditionFamilies()[j].boardRow)
          << ConditionFamilies()[i].caption << " / " << ConditionFamilies()[j].caption;
}

// The argument depends on the id, whereas handedId belongs to the whole family: 6 and 8 share a
// family that hands over 5, but the argument for 6 is 6. Pairs give their first id, so 14 gives
// 13. The kinds give a position within the family, counted from 1, so 114 gives 4 as the fourth
// from 111 and 154 gives 10 as the tenth from 145. The family of 128 to 130 counts from 0.
TEST(ConditionCatalogue, EditorArgumentOfAnId) {
  const std::pair<int, int> cases[] = {
      {2, 1}, {4, 3}, {14, 13}, {20, 19}, {22, 21}, {35, 34}, {37, 36}, {64, 63},  // pair's first
      {6, 6}, {10, 10}, {17, 17}, {40, 40}, {49, 49}, {12, 12},                     // the id itself
      {46, 46}, {47, 46},
      {111, 1}, {114, 4}, {115, 1}, {118, 4}, {119, 1}, {123, 5}, {125, 1}, {127, 3},
      {145, 1}, {154, 10}, {128, 0}, {130, 2},                                       // kinds
      {110, 110}, {0, 1}, {23, 23}, {51, 51}, {100, 1}, {131, 1}, {88, 88},
      {45, kKeepCurrentConditionId}, {141, kKeepCurrentConditionId},
      {42, kKeepCurrentConditionId}, {70, kKeepCurrentConditionId},
  };
  // kKeepCurrentConditionId is expected in two situations: for used ids such as 45 and 141, whose
  // family hands over no id, and for ids without a family, such as 42 and 70.
  for (auto [id, arg] : cases) EXPECT_EQ(EditorArgumentForCondition(id), arg) << id;
}

}  // namespace
}  // namespace kvt
