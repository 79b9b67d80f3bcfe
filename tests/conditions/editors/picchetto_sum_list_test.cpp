// The picchetto-sum entry list: list texts, row deletion moving the later
// entries with their bounds, the rebuild and the commit checks, and the
// reachable sums shown for an entry.
#include <gtest/gtest.h>

#include <vector>

#include "conditions/editors/picchetto_sum_list.h"
#include "core/state/conditions_state.h"

using namespace kvt;

namespace {

// Entry e of the list and tables: numbers {e, e + 10}, mode e % 11, the
// accepted interval 100 e to 200 e on OR row 2, recovery level e on row 5.
void FillEntry(PicchettoSumList& list, ConditionsState& c, int e) {
  list.Row(e) = {NumberListText({e % 55 + 1, (e + 10) % 55 + 1}), ModeText(e % 11)};
  c.PicchettoSumRanges(e, 2, 1) = 100 * e;
  c.PicchettoSumRanges(e, 2, 2) = 200 * e;
  c.PicchettoSumRanges(e, 5, 3) = 1;
  c.PicchettoSumRanges(e, 5, 4) = 5;
  c.PicchettoSumLevels(e, 5) = static_cast<Byte>(e % 41);
}

}  // namespace

TEST(PicchettoSumList, NumberListTexts) {
  EXPECT_EQ(NumberListText({40, 3, 12}), " 3    12  40  ");
  EXPECT_EQ(NumberListText({}), "");
  EXPECT_EQ(ReadNumberList(" 3    12  40  "), (std::vector<int>{3, 12, 40}));
  EXPECT_EQ(ReadNumberList(""), std::vector<int>{});
  std::vector<int> all;
  for (int n = 1; n <= 55; ++n) all.push_back(n);
  EXPECT_EQ(ReadNumberList(NumberListText(all)), all);
  EXPECT_EQ(EntryRowHeight(16), 230);
  EXPECT_EQ(EntryRowHeight(17), 420);
  EXPECT_EQ(EntryRowHeight(33), 630);
  EXPECT_EQ(ModeText(0), "Somma");
  EXPECT_EQ(ModeText(3), " 3");
  EXPECT_EQ(ModeOfText(" 10"), 10);
  EXPECT_EQ(ModeOfText("Somma"), 0);
}

TEST(PicchettoSumList, DeletingRowsMovesLaterEntriesAndEmptiesTheEnd) {
  PicchettoSumList list;
  ConditionsState c;
  for (int e = 1; e <= 6; ++e) FillEntry(list, c, e);
  const PicchettoListRow fifth = list.Row(5), sixth = list.Row(6);
  DeleteEntryRows(list, c, 3, 4);
  EXPECT_EQ(list.Row(3).numbers, fifth.numbers);
  EXPECT_EQ(list.Row(4).mode, sixth.mode);
  EXPECT_EQ(c.PicchettoSumRanges(3, 2, 1), 500);
  EXPECT_EQ(c.PicchettoSumRanges(4, 2, 2), 1200);
  EXPECT_EQ(c.PicchettoSumLevels(4, 5), 6);
  for (int e = 5; e <= 6; ++e) {
    EXPECT_TRUE(list.IsEmpty(e));
    EXPECT_EQ(c.PicchettoSumRanges(e, 2, 1), 0);
    EXPECT_EQ(c.PicchettoSumLevels(e, 5), 0);
  }
  RebuildTablesFromList(list, c);
  EXPECT_EQ(c.PicchettoSumCount, 4);
  EXPECT_EQ(c.PicchettoSumMode[3], 5);
  EXPECT_EQ(c.PicchettoSumNumbers(3, 6), 1);
}

TEST(PicchettoSumList, CommitChecks) {
  PicchettoSumList list;
  ConditionsState c;
  for (int e = 1; e <= 3; ++e) FillEntry(list, c, e);
  int end = 0;
  EXPECT_EQ(CheckEntryList(list, c, end, {}).kind, EntryListProblem::None);
  EXPECT_EQ(end, 4);

  // A gap before a later entry.
  FillEntry(list, c, 6);
  EntryListProblem p = CheckEntryList(list, c, end, {});
  EXPECT_EQ(p.kind, EntryListProblem::Gap);
  EXPECT_EQ(p.entry, 4);
  EXPECT_EQ(p.orRow, 6);
  list.Row(6) = {};

  // Max below Min on OR row 2 of entry 2.
  c.PicchettoSumRanges(2, 2, 2) = 50;
  p = CheckEntryList(list, c, end, {});
  EXPECT_EQ(p.kind, EntryListProblem::OutOfOrder);
  EXPECT_EQ(p.entry, 2);
  EXPECT_EQ(p.orRow, 2);
  c.PicchettoSumRanges(2, 2, 2) = 400;

  // A recovery without level: asked; a Yes stops the commit.
  c.PicchettoSumLevels(1, 5) = 0;
  std::vector<std::pair<int, int>> asked;
  p = CheckEntryList(list, c, end, [&](int e, int r) {
    asked.emplace_back(e, r);
    return true;
  });
  EXPECT_EQ(p.kind, EntryListProblem::LevelWanted);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 5}}));
  EXPECT_EQ(CheckEntryList(list, c, end, [](int, int) { return false; }).kind, EntryListProblem::None);

  // Only Min values: nothing to sum against.
  for (int r = 1; r <= 5; ++r) c.PicchettoSumRanges(3, r, 2) = c.PicchettoSumRanges(3, r, 4) = 0;
  c.PicchettoSumRanges(3, 1, 1) = 0;
  c.PicchettoSumRanges(3, 2, 1) = 0;
  c.PicchettoSumRanges(3, 5, 3) = 0;
  p = CheckEntryList(list, c, end, {});
  EXPECT_EQ(p.kind, EntryListProblem::NoValue);
  EXPECT_EQ(p.entry, 3);
}

TEST(PicchettoSumList, FullListCommitsEveryRow) {
  PicchettoSumList list;
  ConditionsState c;
  for (int e = 1; e <= 50; ++e) FillEntry(list, c, e);
  int end = 0;
  ASSERT_EQ(CheckEntryList(list, c, end, {}).kind, EntryListProblem::None);
  CommitEntryRows(list, c, end);
  EXPECT_EQ(c.PicchettoSumCount, 50);
  EXPECT_EQ(c.PicchettoSumNumbers(50, 51), 1);
  EXPECT_EQ(c.PicchettoSumMode[50], 50 % 11);
  RebuildTablesFromList(list, c);
  EXPECT_EQ(c.PicchettoSumCount, 50);
  // The tables back into a list give the same rows.
  const PicchettoSumList back = ListOfTables(c);
  for (int e = 1; e <= 50; ++e) EXPECT_EQ(back.Row(e).numbers, list.Row(e).numbers) << e;
}

TEST(PicchettoSumList, ReachableSums) {
  ConditionsState c;
  const ReachableSum plain = ReachableSumOf(c, {1, 2, 3, 4, 5, 6, 7}, 0);
  EXPECT_EQ(plain.min, 15);
  EXPECT_EQ(plain.max, 25);
  const ReachableSum few = ReachableSumOf(c, {9, 40}, 0);
  EXPECT_EQ(few.min, 49);
  EXPECT_EQ(few.max, 49);
  c.PicchettoTable(2, 7) = 1250;
  c.PicchettoTable(2, 8) = 300;
  // Numbers outside the set count 0: the five smallest are zeros.
  const ReachableSum p = ReachableSumOf(c, {7, 8}, 2);
  EXPECT_EQ(p.min, 0);
  EXPECT_DOUBLE_EQ(p.max, 15.5);
}
