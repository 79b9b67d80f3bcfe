/*
 * Holds the fixed description of every condition id: its display name, the family it belongs to
 * and the kind and limits of its values. One table indexed by id is built at compile time, and
 * each entry points by index into a second table of families, so a lookup goes from id to entry to
 * family row. The public functions check the id range first and then read these tables, which
 * nothing changes at run time. The spelling of a name depends on the list that shows it: the table
 * holds the yield list's spelling, and two small functions override it for the links and points
 * lists.
 */
#include "conditions/engine/condition_catalogue.h"

#include <array>

namespace kvt {
namespace {

// Family indexes into kFamilies.
enum Family : int {
  // Not a valid index: cast to std::size_t it becomes a huge number, so code must test for it
  // before reading kFamilies.
  kNoFamily = -1,
  kFilterColumns,
  kEven,
  kOdd,
  kConsecutive,
  kSymmetries,
  kTwins,
  kBridge,
  kInterruptions,
  kGapParity,
  kParityGroups,
  kSequele,
  kVortexDirect,
  kVortexInverse,
  kSequences,
  kTensUnitsDiff,
  kRecentDraws,
  kPredictionConsecutive,
  kParityPatterns,
  kConsecutiveTotMax,
  kVariousDelays,
  kDigitPosition,
  kRemainder,
  kDigitCount,
  kSum,
  kDistance,
  kBox,
  kCentre,
  kTensUnitsSum,
  kDigitPresence,
  kAmbataDelaySum,
  kPairDelay,
  kPicchettoSum,
  kPairDistance,
  // Stays last, so that it equals the number of families and sizes kFamilies.
  kFamilyCount
};

// Rows stand in the order of the Family enumerators, and nothing but position ties them together.
// A row inserted or moved here without the same change in the enum gives the following ids the
// wrong family. An enumerator added without a row still compiles and leaves an empty row at the
// end.
constexpr std::array<ConditionFamily, kFamilyCount> kFamilies = {{
    {"Colonne filtro And", 0, 2, "ColonneFiltro", 1},
    {"Pari", 0, 16, "ConBuconero", 1},
    {"Dispari", 0, 9, "ConBuconero", 3},
    {"Consecutivi", 0, 5, "CondizSequenze", 5},
    {"Simmetrie", 1, 5, "CondizSequenze", 9},
    {"Gemelli", 0, 12, "CondizSola", 12},
    {"Ponte", 1, 0, "ConBuconero", 13},
    {"Interruzioni", 0, 14, "CondizSequenze", 15},
    {"Distanze pari disp.", 0, 11, "ConBuconero", 19},
    {"Gruppi pari dispari", 0, 13, "ConBuconero", 21},
    {"Sequele pari disp.", 1, 7, "SequeleDue", 23},
    {"Vortice Diretto", 1, 12, "ConBuconero", 34},
    {"Vortice Inverso", 1, 13, "ConBuconero", 36},
    {"Sequenze", 1, 6, "CondizSequenze", 38},
    {"Somma Uni.Dec. Diff.", 1, 11, "ConDecPiuUniDiff", kKeepCurrentConditionId},
    {"Confronta Col.Vin.", 0, 3, "CondizUguVerticale", 46},
    {"Cosecut.Pronostico", 0, 6, "CondizSequenze", 48},
    {"Pari dispari", 0, 17, "CondizTre", 51},
    {"Consecutivi Tot+Max", 0, 4, "ConBuconero", 63},
    {"Ritardi Vari", 1, 15, "CondRitardiVari", kKeepCurrentConditionId},
    {"Posiz. Decina Unità", 1, 2, "CondizCifrePerCasella", 88},
    {"Resto", 1, 3, "CondResti", 1},
    {"Numero di Cifre", 0, 15, "CondizCifree", 110},
    {"Somma", 1, 8, "CondizioneDue", 1},
    {"Distanza", 0, 10, "CondizioniTre", 1},
    {"Casella", 0, 1, "Condizioni3", 1},
    {"Baricentro", 0, 0, "CondBaricentro", 1},
    {"Somma Decine Un.", 1, 10, "CondDecUnita", 0},
    {"Presenza Cifra", 1, 1, "CondizCifre", 1},
    {"Ritardo Somma Ambata", 0, 18, "CondizAmbata", kKeepCurrentConditionId},
    {"Ritardo Ambi", 0, 7, "CondizAmbo", kKeepCurrentConditionId},
    {"Somme + Picchetto", 1, 14, "PicchettoSomma", kKeepCurrentConditionId},
    {"Distanza tra Numeri", 1, 9, "Condizioni4", 1},
}};

// The defaults describe a free id, so BuildTable has to write only the ids that exist.
struct Entry {
  std::string_view name;  // yield list (the catalogue's spelling); empty = free id
  int family = kNoFamily;
  ConditionValueRange range{ConditionValueKind::None, 0, 0};
};

// Both limits belong to the range: id 101, a remainder on division by 3, has Cells(0, 2) for the
// values 0, 1 and 2.
constexpr ConditionValueRange Cells(int lo, int hi) { return {ConditionValueKind::Cells, lo, hi}; }
// Fits values that count or measure something among the five numbers of a column, such as how many
// are even.
constexpr ConditionValueRange kGeneric = Cells(0, 5);
// Used by ids 0, 78, 142 and 143, which are judged by rows of intervals rather than by one cell
// per value. The two zeros are not limits of their values.
constexpr ConditionValueRange kRanges{ConditionValueKind::Ranges, 0, 0};

using Table = std::array<Entry, kConditionIdMax + 1>;

// Starts with every id free and fills in the known ones. Setting an id twice keeps the last entry
// without any message, while an id beyond the table stops compilation, because kTable is a
// constant expression.
constexpr Table BuildTable() {
  Table t{};
  auto set = [&t](int id, std::string_view name, int family, ConditionValueRange range) {
    t[static_cast<std::size_t>(id)] = Entry{name, family, range};
  };
  set(0, "Colonne Filtro", kFilterColumns, kRanges);
  set(1, "Segni Pari", kEven, kGeneric);
  set(2, "Pari Consecutivi", kEven, kGeneric);
  set(3, "Segni Dispari", kOdd, kGeneric);
  set(4, "Dispari Consecutivi", kOdd, kGeneric);
  set(5, "Consecutivi 4", kConsecutive, kGeneric);
  set(6, "Consecutivi 3", kConsecutive, kGeneric);
  set(7, "Consecutivi 2", kConsecutive, kGeneric);
  set(8, "Consecutivi 2  P.n ", kConsecutive, kGeneric);
  set(9, "Simmetrie Totali", kSymmetries, kGeneric);
  set(10, "Simmetrie Diretta", kSymmetries, kGeneric);
  set(11, "Simmetrie Inversa", kSymmetries, kGeneric);
  set(12, "Gemelli", kTwins, kGeneric);
  set(13, "Ponte", kBridge, kGeneric);
  set(14, "Ponte Passo n", kBridge, kGeneric);
  set(15, "Interruzioni", kInterruptions, kGeneric);
  set(16, "Interruzioni Pari", kInterruptions, kGeneric);
  set(17, "Interruz. Dispari", kInterruptions, kGeneric);
  set(18, "Interr. Consecutivi", kInterruptions, kGeneric);
  set(19, "Distanze Pari", kGapParity, kGeneric);
  set(20, "Distanze Dispari", kGapParity, kGeneric);
  set(21, "Gruppi Pari", kParityGroups, kGeneric);
  set(22, "Gruppi Dispari", kParityGroups, kGeneric);
  // The entries keep views of these names after the local array is gone. That works because the
  // views point to string literals, which live as long as the program; a name composed in a local
  // buffer would not.
  constexpr std::array<std::string_view, 11> sequele = {
      " 1 ) Sequele Pari Dispari", " 2 ) Sequele Pari Dispari", " 3 ) Sequele Pari Dispari",
      " 4 ) Sequele Pari Dispari", " 5 ) Sequele Pari Dispari", " 6 ) Sequele Pari Dispari",
      " 7 ) Sequele Pari Dispari", " 8 ) Sequele Pari Dispari", " 9 ) Sequele Pari Dispari",
      " 10) Sequele Pari Dispari", " 11) Sequele Pari Dispari"};
  // Fills ids 23..33, the order of ParityProfile::sequela.
  for (int i = 0; i < 11; ++i) set(23 + i, sequele[static_cast<std::size_t>(i)], kSequele, kGeneric);
  set(34, "Vortice diretto", kVortexDirect, kGeneric);
  set(35, "Vortice Bracci diretto", kVortexDirect, kGeneric);
  set(36, "Vortice inverso", kVortexInverse, kGeneric);
  set(37, "Vortice Bracci inverso", kVortexInverse, kGeneric);
  set(38, "Sequenze 1", kSequences, kGeneric);
  set(39, "Sequenze 2", kSequences, kGeneric);
  set(40, "Sequenze 3", kSequences, kGeneric);
  set(41, "Sequenze 4", kSequences, kGeneric);
  set(42, "Somma    3", kNoFamily, {});
  set(43, "Somma    4", kNoFamily, {});
  set(44, "Somma    5", kNoFamily, {});
  set(45, "Decine Differenti", kTensUnitsDiff, kGeneric);
  set(46, "Confr. col. Vin", kRecentDraws, kGeneric);
  set(47, "Confr. Con. Vin. -1 +1", kRecentDraws, kGeneric);
  set(48, "Consec. pronostico 4", kPredictionConsecutive, kGeneric);
  set(49, "Consec. pronostico 3", kPredictionConsecutive, kGeneric);
  set(50, "Consec. pronostico 2", kPredictionConsecutive, kGeneric);
  constexpr std::array<std::string_view, 11> patterns = {
      " 1 ) Pari Dispari", " 2 ) Pari Dispari", " 3 ) Pari Dispari", " 4 ) Pari Dispari",
      " 5 ) Pari Dispari", " 6 ) Pari Dispari", " 7 ) Pari Dispari", " 8 ) Pari Dispari",
      " 9 ) Pari Dispari", " 10) Pari Dispari", " 11) Pari Dispari"};
  // Fills ids 51..61, the order of ParityProfile::pattern.
  for (int i = 0; i < 11; ++i)
    set(51 + i, patterns[static_cast<std::size_t>(i)], kParityPatterns, kGeneric);
  set(62, "unità Differenti", kTensUnitsDiff, kGeneric);
  set(63, "Consecutivi Tot", kConsecutiveTotMax, kGeneric);
  set(64, "Consecutivi Max", kConsecutiveTotMax, kGeneric);
  set(78, "Ritardi Vari", kVariousDelays, kRanges);
  set(79, "Somma Unità+Decine Diff.", kTensUnitsDiff, Cells(0, 10));
  constexpr std::array<std::string_view, 10> digitPositions = {
      "1° Numero Decina", "1° Numero Unita", "2° Numero Decina", "2° Numero Unita",
      "3° Numero Decina", "3° Numero Unita", "4° Numero Decina", "4° Numero Unita",
      "5° Numero Decina", "5° Numero Unita"};
  // Even offsets are tens and odd ones units: offset 4 gives id 92, the tens digit of the third
  // number. The loop ends at id 97, so 98 and 99 stay free in the table and ConditionName supplies
  // their names.
  for (int i = 0; i < 10; ++i)
    set(88 + i, digitPositions[static_cast<std::size_t>(i)], kDigitPosition, Cells(0, 9));
  constexpr std::array<std::string_view, 8> remainders = {
      "Resto Diviso 2", "Resto Diviso 3", "Resto Diviso 4", "Resto Diviso 5",
      "Resto Diviso 6", "Resto Diviso 7", "Resto Diviso 8", "Resto Diviso 9"};
  // Id 100 + i divides by i + 2, so the largest remainder is i + 1. For id 105 the divisor is 7
  // and the cells run 0..6, in step with ColumnEvaluator::SumValue, which takes sum % (id - 98).
  for (int i = 0; i < 8; ++i)
    set(100 + i, remainders[static_cast<std::size_t>(i)], kRemainder, Cells(0, i + 1));
  set(110, "Numero di Cifre", kDigitCount, Cells(0, 10));
  set(111, "Somma Totale", kSum, Cells(0, 265));
  set(112, "Somma Pari", kSum, Cells(0, 265));
  set(113, "Somma Dispari", kSum, Cells(0, 265));
  set(114, "Somma Ritardi", kSum, Cells(0, 265));
  set(115, "Distanza Estrema", kDistance, Cells(0, 55));
  set(116, "Distanza Minima", kDistance, Cells(0, 55));
  set(117, "Distanza Massima", kDistance, Cells(0, 55));
  set(118, "Distanza Media", kDistance, Cells(0, 55));
  constexpr std::array<std::string_view, 5> boxes = {" 1° Casella", " 2° Casella", " 3° Casella",
                                                     " 4° Casella", " 5° Casella"};
  // Ids 119..123 for positions 1..5; EditorArgumentForCondition turns them back into the position.
  for (int i = 0; i < 5; ++i) set(119 + i, boxes[static_cast<std::size_t>(i)], kBox, Cells(0, 55));
  set(125, "Baricentro Totale", kCentre, Cells(0, 55));
  set(126, "Baricentro Pari", kCentre, Cells(0, 55));
  set(127, "Baricentro Dispari", kCentre, Cells(0, 55));
  set(128, "Somma Decina", kTensUnitsSum, Cells(0, 59));
  set(129, "Somma Unita", kTensUnitsSum, Cells(0, 59));
  set(130, "Somma Tot. Dec.+Uni.", kTensUnitsSum, Cells(0, 59));
  constexpr std::array<std::string_view, 10> digits = {
      "Presenza Cifra N° 0", "Presenza Cifra N° 1", "Presenza Cifra N° 2", "Presenza Cifra N° 3",
      "Presenza Cifra N° 4", "Presenza Cifra N° 5", "Presenza Cifra N° 6", "Presenza Cifra N° 7",
      "Presenza Cifra N° 8", "Presenza Cifra N° 9"};
  // Digit d has id 131 + d, the same offset by which ColumnEvaluator::FifthKey picks the digit's
  // nibble.
  for (int i = 0; i < 10; ++i)
    set(131 + i, digits[static_cast<std::size_t>(i)], kDigitPresence, Cells(0, 6));
  set(141, "Ritardo Somma Ambata", kAmbataDelaySum, Cells(0, 210));
  set(142, "Ritardo Ambi", kPairDelay, kRanges);
  set(143, "Somma+Somma Picchetto", kPicchettoSum, kRanges);
  constexpr std::array<std::string_view, 10> pairs = {
      "Dist. Tra Numeri 1 2", "Dist. Tra Numeri 1 3", "Dist. Tra Numeri 1 4",
      "Dist. Tra Numeri 1 5", "Dist. Tra Numeri 2 3", "Dist. Tra Numeri 2 4",
      "Dist. Tra Numeri 2 5", "Dist. Tra Numeri 3 4", "Dist. Tra Numeri 3 5",
      "Dist. Tra Numeri 4 5"};
  // The pairs follow the order of rows 1..10 of ColumnValues::pairDelays. Pair 2-4 is at offset 5,
  // which gives id 150 here and row 6 there.
  for (int i = 0; i < 10; ++i)
    set(145 + i, pairs[static_cast<std::size_t>(i)], kPairDistance, Cells(0, 55));
  return t;
}

// Evaluated by the compiler, so the table is ready before any other static object's constructor
// could ask for a name.
constexpr Table kTable = BuildTable();

constexpr bool InIdRange(int id) { return id >= kConditionIdMin && id <= kConditionIdMax; }
// Does no range check of its own: the caller must have passed the id through InIdRange or a list
// test, since a negative id would turn into a huge index.
const Entry& At(int id) { return kTable[static_cast<std::size_t>(id)]; }

// The links and points windows list 1..64, 79, 100..107, 110..123, 125..141
// and 145..154.
bool InLinksAndPointsLists(int id) {
  // Of the named ids this leaves out 0, 78, 88..97, 142 and 143. Each id it accepts has a name in
  // kTable, so the spelling functions do not return an empty one for it.
  return (id >= 1 && id <= 64) || id == 79 || (id >= 100 && id <= 107) ||
         (id >= 110 && id <= 123) || (id >= 125 && id <= 141) || (id >= 145 && id <= 154);
}

// Where the links window writes a name its own way.
std::string_view LinksSpelling(int id) {
  // Only the differences are listed; a name changed in BuildTable therefore changes here too,
  // except for these ids.
  switch (id) {
    case 62: return "Unità Differenti";
    case 141: return "Somma Ambata";
    default: return At(id).name;
  }
}

// Where the points window writes a name its own way.
std::string_view PointsSpelling(int id) {
  static constexpr std::array<std::string_view, 5> boxes = {"1° Casella", "2° Casella",
                                                             "3° Casella", "4° Casella",
                                                             "5° Casella"};
  static constexpr std::array<std::string_view, 3> sums = {"Somma 3", "Somma 4", "Somma 5"};
  switch (id) {
    case 8: return "Consecutivi 2  P.n";
    case 17: return "Interruzioni Dispari";
    case 35: return "Bracci diretto";
    case 37: return "Bracci inverso";
    case 62: return "Unità Differenti";
    case 141: return "Somma Ambata";
    default: break;
  }
  // These two groups are handled by offset: id 43 gives sums[1], "Somma 4", and id 121 gives
  // boxes[2], "3° Casella".
  if (id >= 42 && id <= 44) return sums[static_cast<std::size_t>(id - 42)];
  if (id >= 119 && id <= 123) return boxes[static_cast<std::size_t>(id - 119)];
  return At(id).name;
}

}  // namespace

bool IsNamedConditionId(int id) { return InIdRange(id) && !At(id).name.empty(); }

// Ids 42..44 have names and appear in the lists, but they pass every column, so they do not count
// as used.
bool IsUsedConditionId(int id) { return IsNamedConditionId(id) && !(id >= 42 && id <= 44); }

bool IsListed(int id, ConditionList list) {
  if (!InIdRange(id)) return false;
  switch (list) {
    // Ids 98 and 99 are listed although they have no table entry. For them IsNamedConditionId is
    // false, FamilyOfCondition gives null and no value range is set.
    case ConditionList::Yield: return IsNamedConditionId(id) || id == 98 || id == 99;
    case ConditionList::Links:
    case ConditionList::Points: return InLinksAndPointsLists(id);
  }
  // Reached only if `list` holds a value outside the enumerators above.
  return false;
}

// Returns an empty view exactly when the id is not in that list. The text lies in string literals,
// so the caller may keep the view.
std::string_view ConditionName(int id, ConditionList list) {
  if (!IsListed(id, list)) return {};
  switch (list) {
    case ConditionList::Yield:
      if (id == 98) return "6° Numero Decina";
      if (id == 99) return "6° Numero Unita";
      return At(id).name;
    case ConditionList::Links: return LinksSpelling(id);
    case ConditionList::Points: return PointsSpelling(id);
  }
  return {};
}

std::span<const ConditionFamily> ConditionFamilies() { return kFamilies; }

// Null for an id out of range, a free id, and 42..44, which have a name but no family. Otherwise
// the pointer leads into the same array that ConditionFamilies exposes, so it stays valid and its
// offset there is the family's index.
const ConditionFamily* FamilyOfCondition(int id) {
  if (!InIdRange(id) || At(id).family == kNoFamily) return nullptr;
  return &kFamilies[static_cast<std::size_t>(At(id).family)];
}

ConditionValueRange ConditionValueRangeOf(int id) {
  if (!InIdRange(id)) return {};
  return At(id).range;
}

// The number depends on the family: the id itself, the id's place within its group, or one fixed
// number for the whole family. kKeepCurrentConditionId comes back for ids without a family and for
// families whose row holds it, such as "Ritardi Vari".
int EditorArgumentForCondition(int id) {
  if (!InIdRange(id)) return kKeepCurrentConditionId;
  switch (At(id).family) {
    case kNoFamily: return kKeepCurrentConditionId;
    case kConsecutive:
    case kSymmetries:
    case kInterruptions:
    case kSequences:
    case kPredictionConsecutive:
    case kTwins: return id;  // the id selects its group
    // Places count from 1 in this and the next four cases: id 111 gives 1 and 114 gives 4, while
    // pair distance 154 gives 10.
    case kSum: return id - 110;
    case kDistance: return id - 114;
    case kBox: return id - 118;
    case kCentre: return id - 124;
    case kPairDistance: return id - 144;
    // Counted from 0, unlike the cases above: ids 128..130 give 0..2.
    case kTensUnitsSum: return id - 128;
    // Every id of the family gives the same number, usually its first id: 51..61 all give 51. The
    // remainders 100..107 all give 1. The index is valid because kNoFamily has already returned.
    default: return kFamilies[static_cast<std::size_t>(At(id).family)].handedId;
  }
}

}  // namespace kvt
