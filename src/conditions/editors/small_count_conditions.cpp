/*
 * Fills the fields of a shared base class for three kinds of condition editor, then answers
 * through overrides which ids the rows have, how often a value came out and how far it may be
 * edited. Two of the classes choose their ids, captions and help topic from constant tables by the
 * id they are opened with, and share one mapping from id to distribution row. The third has a
 * separate distribution table per divisor. Counts are read from the program state at each request,
 * so no copy here can go stale.
 */
#include "conditions/editors/small_count_conditions.h"

#include <array>

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

// Closes the gaps between the id ranges: 34..41 become 23..30, 48..50 become 37..39, and 63 and 64
// become 41 and 42. Id 12 falls between two ranges and yields 0 like a foreign id, so a caller
// tests for 0 before it reads the table.
int SmallCountDistributionSlot(int id) {
  if ((id >= 1 && id <= 11) || (id >= 13 && id <= 22)) return id;
  if (id >= 34 && id <= 41) return id - 11;
  if (id >= 48 && id <= 50) return id - 11;
  if (id == 63 || id == 64) return id - 22;
  return 0;
}

namespace {

struct PairDef {
  int first;
  const char* caption;
  const char* row0;
  const char* row1;
  int help;
};

constexpr std::array<PairDef, 8> kPairs = {{
    {1, "Numeri Pari:", "Pari", "Pari consecutivi", 2046},
    {3, "Numeri Dispari:", "Dispari", "Dispari consecutivi", 2056},
    {13, "Ponte:", "Ponte", "Ponte Passo n", 2055},
    {19, "Distanze pari dispari:", "Distanze pari", "Distanze dispari", 2047},
    {21, "Gruppi pari dispari:", "Gruppi pari", "Gruppi dispari", 2022},
    {34, "Vortice:", "Vortice diretto", "Bracci diretto", 2068},
    {36, "Vortice:", "Vortice inverso", "Bracci inverso", 2068},
    {63, "Consecutivita Tot", "Consecutivita Tot", "Consecutivita Max", 2089},
}};

struct GroupDef {
  int first, last;
  const char* caption;
  int help;
  std::array<const char*, 4> names;  // nullptr past a group of three
};

// The number of non-null names must equal last - first + 1, since the row ids are derived from the
// number of names: 9..11 has three names and a nullptr. Entry 0 is also the fallback for a foreign
// id, so its place matters.
constexpr std::array<GroupDef, 5> kGroups = {{
    {5, 8, "Consecutivi:", 2050, {"Consecutivi 4", "Consecutivi 3", "Consecutivi 2", "Consecutivi 2 P.n"}},
    {9, 11, "Simmetria:", 2062, {"Simmetrie totale", "Simmetrie diretta", "Simmetrie inversa", nullptr}},
    {15, 18, "Interruzioni:", 2039,
     {"Interruzioni", "Interruzioni pari", "Interruzioni dispari", "Interruzioni consecutivi"}},
    {38, 41, "Sequenze:", 2021, {"Sequenze uno", "Sequenze due", "Sequenze tre", "Sequenze quattro"}},
    {48, 50, "Consecutivi sul Pronostico", 2093, {"Consecutivi 4", "Consecutivi 3", "Consecutivi 2", nullptr}},
}};

}  // namespace

// ------------------------------------------------------------- paired counts

PairedCountCondition::PairedCountCondition(int openingId) {
  // The first entry stands unless the loop finds a match. Opening with 20 matches the entry that
  // starts at 19, so the rows are 19 and 20 whichever of the two was asked for.
  const PairDef* pair = &kPairs[0];
  for (const PairDef& p : kPairs)
    if (openingId == p.first || openingId == p.first + 1) pair = &p;
  first_ = pair->first;
  names_ = {pair->row0, pair->row1};
  windowName = "ConBuconero";
  caption = pair->caption;
  helpTopic = pair->help;
  recountOwner = recount_owner::ConBuconero;
  leftSlot = 43;
  topSlot = 44;
  firstValue = 0;
  lastValue = 5;
  valueLabelSuffix = " =";
  cellWidthTwips = 680;
  cellRowHeightTwips = 420;
  rowLabelColumn = true;
  rowLabelWidthTwips = 1300;
  width = 11205;
  closedHeight = 4400;
  openHeight = 7650;
  yearFrameInset = 4200;
  yearGridInset = 4550;
  statisticsTopTwips = 2300;
  statisticsRowHeightTwips = 420;
  // An activation, a level and the clear show the current row's statistics
  // afresh; the clear takes both rows.
  activationRefreshesStatistics = true;
  levelRefreshesDistribution = true;
  clearRecomputesArchiveStatistics = true;
  clearsAllRows = true;
  missingLevelsByValue = true;
  dragAlwaysPending = true;
}

std::vector<int> PairedCountCondition::RowIds(ProgramState& /*state*/) const { return {first_, first_ + 1}; }

// An id without a slot gives nullopt, which keeps "no count" apart from a count of 0.
std::optional<std::int32_t> PairedCountCondition::Distribution(const ProgramState& state, int id, int v) const {
  const int slot = SmallCountDistributionSlot(id);
  if (slot == 0) return std::nullopt;
  return state.developmentStatistics.ConditionDistribution(slot, v);
}

// ------------------------------------------------------------- sequences

SequenceCondition::SequenceCondition(int openingId) {
  const GroupDef* group = &kGroups[0];
  for (const GroupDef& g : kGroups)
    if (openingId >= g.first && openingId <= g.last) group = &g;
  first_ = group->first;
  // Skipping nullptr makes the size of names_ the size of the group, on which RowIds and ListText
  // rely.
  for (const char* n : group->names)
    if (n != nullptr) names_.emplace_back(n);
  // The range test matters for the fallback: id 12 lands on the group 5..8, where 12 - 5 = 7 would
  // be no row, so row 0 opens. Id 40 in 38..41 gives row 2.
  openingRow_ = openingId >= group->first && openingId <= group->last ? openingId - group->first : 0;
  windowName = "CondizSequenze";
  caption = group->caption;
  helpTopic = group->help;
  recountOwner = recount_owner::CondizSequenze;
  leftSlot = 99;
  topSlot = 100;
  firstValue = 0;
  lastValue = 5;
  valueLabelSuffix = " =";
  cellWidthTwips = 700;
  cellRowHeightTwips = 490;
  width = 11820;
  closedHeight = 4710;
  openHeight = 7905;
  yearFrameInset = 4500;
  yearGridInset = 4850;
  valueGridLeftTwips = 3300;  // right of the condition list and its boxes
  statisticsTopTwips = 1900;
  statisticsRowHeightTwips = 420;
  // An activation and the reset show the statistics afresh; a level only
  // recounts. Choosing the level a value has changes nothing.
  activationRefreshesStatistics = true;
  levelRefreshesDistribution = false;
  clearRecomputesArchiveStatistics = true;
  sameLevelDoesNothing = true;
  markOnLevelDifference = true;
}

std::string SequenceCondition::ListText(int row) const {
  if (row < GroupSize()) return names_[static_cast<std::size_t>(row)];
  return "-----------------";
}

std::vector<int> SequenceCondition::RowIds(ProgramState& /*state*/) const {
  std::vector<int> ids;
  for (int r = 0; r < GroupSize(); ++r) ids.push_back(first_ + r);
  return ids;
}

std::optional<std::int32_t> SequenceCondition::Distribution(const ProgramState& state, int id, int v) const {
  const int slot = SmallCountDistributionSlot(id);
  if (slot == 0) return std::nullopt;
  return state.developmentStatistics.ConditionDistribution(slot, v);
}

// Id 38 and the other groups keep the full range up to 5; only 39..41 are cut.
int SequenceCondition::LastEditableValue(int id) const {
  // The longer runs have fewer counts to choose from.
  if (id == 39) return 3;
  if (id == 40) return 2;
  if (id == 41) return 1;
  return lastValue;
}

// ------------------------------------------------------------- remainders

RemainderCondition::RemainderCondition() {
  windowName = "CondResti";
  caption = "Resti";
  recountOwner = recount_owner::CondResti;
  leftSlot = 79;
  topSlot = 80;
  helpTopic = kFirstId;
  firstValue = 0;
  // The largest divisor is 9, so its largest remainder, 8, bounds the values; LastEditableValue
  // cuts the smaller divisors further.
  lastValue = 8;
  valueLabelSuffix = " =";
  rowLabelColumn = true;  // captions the statistics "Diviso d"
  ownValueGrid = true;
  annullaAsCancella0 = true;
  levelPerRow = true;
  markOnLevelDifference = true;
  width = 10950;
  closedHeight = 4770;
  openHeight = 7860;
  yearFrameInset = 4500;
  yearGridInset = 4840;
  statisticsTopTwips = 4200;
  statisticsRowHeightTwips = 300;
}

std::vector<int> RemainderCondition::RowIds(ProgramState& /*state*/) const {
  std::vector<int> ids;
  for (int k = 0; k < kRows; ++k) ids.push_back(kFirstId + k);
  return ids;
}

// The id gives the divisor: 103 is 103 - 100 + 2 = 5, with counts for 0..4 and nullopt from 5 up.
// The test on v must come before the switch, since v indexes the divisor's own table directly.
std::optional<std::int32_t> RemainderCondition::Distribution(const ProgramState& state, int id, int v) const {
  const int d = id - kFirstId + 2;
  if (v < 0 || v >= d) return std::nullopt;
  const DevelopmentStatistics& s = state.developmentStatistics;
  switch (d) {
    case 2: return s.RemainderDistribution2[v];
    case 3: return s.RemainderDistribution3[v];
    case 4: return s.RemainderDistribution4[v];
    case 5: return s.RemainderDistribution5[v];
    case 6: return s.RemainderDistribution6[v];
    case 7: return s.RemainderDistribution7[v];
    case 8: return s.RemainderDistribution8[v];
    case 9: return s.RemainderDistribution9[v];
    default: return std::nullopt;
  }
}

}  // namespace kvt
