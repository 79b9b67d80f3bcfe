/*
 * Checks the pyramid's rules below the window: spreading marked numbers over a shape, marking
 * them, listing the tables that fit, and building columns from a table. The first helpers turn
 * short lists into the arrays indexed by cell or number that the pure functions take, so those
 * tests need no program state. The build tests work on the shared s_: they fill it with an older
 * system, run the build, then look at the store, the prediction and the boxes recorded in hooks_.
 * Scheme names travel through s_.shell.FormArgument, which is both the question's input and its
 * answer.
 */
#include "reduced/pyramid/pyramid_system.h"

#include <gtest/gtest.h>

#include "../../system/system_fixture.h"

namespace kvt::testing {
namespace {

// The order of the list decides which cells are fixed, not the cell number: the first `fixedCells`
// entries get 2 and the rest 1. Shape({1, 2, 3}, 1) gives cell 1 state 2 and cells 2 and 3 state
// 1. Cells not listed stay 0, outside the shape.
PyramidCellStates Shape(std::initializer_list<int> cells, int fixedCells = 0) {
  PyramidCellStates s{};
  int k = 0;
  for (int c : cells) s[static_cast<std::size_t>(c)] = ++k <= fixedCells ? 2 : 1;
  return s;
}

// The fixed numbers are written last, so a number in both lists ends as 2. The index is the number
// itself, which leaves entry 0 unused.
NumberMarks Marks(std::initializer_list<int> inPlay, std::initializer_list<int> fixed = {}) {
  NumberMarks m{};
  for (int n : inPlay) m[static_cast<std::size_t>(n)] = 1;
  for (int n : fixed) m[static_cast<std::size_t>(n)] = 2;
  return m;
}

// Starts at 1 because entry 0 stands for no number; a count of 0 gives an unmarked set.
NumberMarks FirstNumbers(int count) {
  NumberMarks m{};
  for (int n = 1; n <= count; ++n) m[static_cast<std::size_t>(n)] = 1;
  return m;
}

// Reads the cells in the order given, so an expected list can skip the cells that do not matter to
// the check.
std::vector<int> ShownNumbers(const PyramidPlacement& p, std::initializer_list<int> cells) {
  std::vector<int> out;
  for (int c : cells) out.push_back(p.numbers[static_cast<std::size_t>(c)]);
  return out;
}

TEST(PyramidPlacementTest, NumbersFillTheShapeInReadingOrder) {
  // Ten cells, twelve numbers: the first ten are shown, 11 and 12 nowhere.
  const auto ten = Shape({3, 5, 12, 13, 14, 20, 21, 22, 23, 40});
  auto p = PlaceMarkedNumbers(ten, FirstNumbers(12));
  EXPECT_EQ(ShownNumbers(p, {3, 5, 12, 13, 14, 20, 21, 22, 23, 40}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Twelve cells, ten numbers: the last two cells keep 0.
  const auto twelve = Shape({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 81});
  p = PlaceMarkedNumbers(twelve, FirstNumbers(10));
  EXPECT_EQ(ShownNumbers(p, {10, 11, 81}), (std::vector<int>{10, 0, 0}));
  // A cell left without a number still belongs to the shape: it shows 0 but keeps state 1.
  EXPECT_EQ(p.states[81], 1);
  // A fixed number takes its place in ascending order and gives its cell
  // state 2; a cell that held a fixed number and now gets one in play is 1.
  p = PlaceMarkedNumbers(Shape({1, 2, 3}, 1), Marks({4, 30}, {9}));
  // Both kinds of mark merge into 4, 9, 30. Cell 1 was fixed and receives 4, so it drops to 1;
  // cell 2 was in play and receives 9, so it rises to 2.
  EXPECT_EQ(ShownNumbers(p, {1, 2, 3}), (std::vector<int>{4, 9, 30}));
  EXPECT_EQ(p.states[1], 1);
  EXPECT_EQ(p.states[2], 2);
  EXPECT_EQ(p.states[3], 1);
}

TEST(PyramidMarkingTest, ActionsAndLimits) {
  // No shape: nothing is marked.
  NumberMarks m{};
  // The action needs a variable because the call may rewrite it, as the last cases of the table
  // show.
  GridAction a = GridAction::Toggle;
  EXPECT_FALSE(MarkGridNumber(m, PyramidCellStates{}, 7, a));
  EXPECT_EQ(m, NumberMarks{});

  const auto shape = Shape({1, 2, 3, 4, 5, 6});
  // `after` is the mark of `number` alone, and `actionAfter` the action as the call leaves it. The
  // shape has six cells, so the cases with three fixed numbers and at most four marks meet the
  // limit on fixed numbers and not a full shape.
  struct Case {
    NumberMarks before;
    int number;
    GridAction action;
    std::uint8_t after;
    GridAction actionAfter;
  } cases[] = {
      {Marks({}), 7, GridAction::Toggle, 1, GridAction::Toggle},
      {Marks({7}), 7, GridAction::Toggle, 0, GridAction::Toggle},
      {Marks({}, {7}), 7, GridAction::Toggle, 0, GridAction::Toggle},
      {Marks({}), 7, GridAction::InPlay, 1, GridAction::InPlay},
      {Marks({7}), 7, GridAction::FixedOrOut, 2, GridAction::FixedOrOut},
      {Marks({7}), 7, GridAction::Out, 0, GridAction::Out},
      {Marks({}), 7, GridAction::Fixed, 2, GridAction::Fixed},
      // Three fixed: a right click sets out, also a number in play; "F" does nothing.
      {Marks({7}, {1, 2, 3}), 7, GridAction::FixedOrOut, 0, GridAction::FixedOrOut},
      {Marks({}, {1, 2, 3}), 7, GridAction::FixedOrOut, 0, GridAction::FixedOrOut},
      {Marks({7}, {1, 2, 3}), 7, GridAction::Fixed, 1, GridAction::Fixed},
      // The marks fill the shape: any marking sets out, and stays "out".
      {Marks({1, 2, 3, 4, 5, 6}), 7, GridAction::Toggle, 0, GridAction::Out},
      {Marks({1, 2, 3, 4, 5, 6}), 4, GridAction::InPlay, 0, GridAction::Out},
  };
  for (const Case& c : cases) {
    // Marks and action are both changed by the call, so each case loads its own copies.
    m = c.before;
    a = c.action;
    // True does not mean that a mark changed: "F" with three numbers already fixed also returns
    // true and leaves 7 in play.
    EXPECT_TRUE(MarkGridNumber(m, shape, c.number, a));
    EXPECT_EQ(m[static_cast<std::size_t>(c.number)], c.after) << c.number << " action " << static_cast<int>(c.action);
    EXPECT_EQ(a, c.actionAfter);
  }
}

TEST(PyramidMarkingTest, InserisciFollowsTheShapesSplit) {
  // One fixed cell and three in play, so marks fit only as three in play plus one fixed.
  const auto shape = Shape({1, 2, 3, 4}, 1);
  EXPECT_TRUE(MarksFitShape(Marks({5, 6, 7}, {8}), shape));
  EXPECT_FALSE(MarksFitShape(Marks({5, 6, 7, 8}), shape));  // same count, another split
  EXPECT_FALSE(MarksFitShape(Marks({5, 6}, {8}), shape));
}

TEST(PyramidTableListTest, ItemsAndTheirPlaces) {
  // The list text ends with the catalogue entry itself, blanks included, and `entry` gives it back
  // unchanged.
  const PyramidTableItem item = PyramidTableItemOf("R5N10F0G35V01      2");
  EXPECT_EQ(item.text, "Gar.di 1   '3' con 5 N\u00b0   Col. 2               R5N10F0G35V01      2");
  EXPECT_EQ(item.description, "Gar.di 1   '3' con 5 N\u00b0");
  EXPECT_EQ(item.columns, 2);
  EXPECT_EQ(item.entry, "R5N10F0G35V01      2");
  // Ten or more wins: everything after them one character earlier.
  const PyramidTableItem many = PyramidTableItemOf("O5N12F1G24V15    130");
  EXPECT_EQ(many.text, "Gar.di 15 '2' con 4 N\u00b0   Col. 130               O5N12F1G24V15    130");
  // The description keeps its length of 23 characters. With "15" the wording is one character
  // shorter, so one blank of the gap before "Col." comes along at the end.
  EXPECT_EQ(many.description, "Gar.di 15 '2' con 4 N\u00b0 ");
  EXPECT_EQ(many.columns, 130);

  const std::vector<std::string> catalogue = {"R5N07F0G35V01      1", "R5N10F0G35V01      2",
                                              "R4N10F0G34V01      9", "O5N10F0G23V01      4",
                                              "R5N10F2G35V01      3", "",
                                              "R5N10F0G45V01     14"};
  std::vector<std::string> listed;
  for (const auto& i : FittingPyramidTables(catalogue, 10, 0)) listed.push_back(i.entry);
  // The order is the catalogue's. For 10 in play and none fixed, the N07 and F2 entries, the one
  // starting with R4 and the empty line drop out, which leaves three.
  EXPECT_EQ(listed, (std::vector<std::string>{"R5N10F0G35V01      2", "O5N10F0G23V01      4",
                                              "R5N10F0G45V01     14"}));
  // With two fixed numbers the F2 entry is the one that fits.
  EXPECT_EQ(FittingPyramidTables(catalogue, 10, 2).size(), 1u);
  EXPECT_TRUE(FittingPyramidTables(catalogue, 9, 0).empty());
}

TEST(PyramidTableListTest, NumbersAndShareCost) {
  EXPECT_EQ(PyramidNumbersText(Marks({1, 2, 3}, {9, 10})), " 3 Numeri Con 2 Fisse");
  const Currency half = Currency::FromDouble(0.5);
  EXPECT_EQ(PyramidShareCostText(half, 1, 2, 2, "x"), "\u20ac 0,50");
  EXPECT_EQ(PyramidShareCostText(half, 1, 2, 1, "x"), "\u20ac 1,00");
  // 0.50 times 2 times 12 columns is 12.00; split into 7 shares it is 1.714, shown with two
  // decimals and a comma.
  EXPECT_EQ(PyramidShareCostText(half, 2, 12, 7, "x"), "\u20ac 1,71");
  // 0.50 times 2400 is 1200, written without a thousands separator.
  EXPECT_EQ(PyramidShareCostText(half, 1, 2400, 1, "x"), "\u20ac 1200,00");
  // No cost or no share: the total's caption.
  EXPECT_EQ(PyramidShareCostText(half, 1, 0, 2, "\u20ac 0"), "\u20ac 0");
  // A zero price returns the last argument as it is, just as zero columns or zero shares do.
  EXPECT_EQ(PyramidShareCostText(Currency{}, 1, 12, 2, "Costo Totale"), "Costo Totale");
  EXPECT_EQ(PyramidShareCostText(half, 1, 12, 0, "T"), "T");
}

class PyramidBuildTest : public SystemTest {};

TEST_F(PyramidBuildTest, TheTableBecomesTheSystemOnTheMarkedNumbers) {
  // Forty old columns and a mark on 44 stand in the way on purpose: the build must replace them,
  // not add to them.
  FillStore(40);
  s_.system.Prediction[44] = 1;
  const PyramidBuild b = BuildPyramidColumns(s_, "R5N10F0G35V01      2", FirstNumbers(10));
  ASSERT_EQ(b, PyramidBuild::Built);
  // The comparison stops after the 13 characters that name the table; the column count behind them
  // is left open.
  EXPECT_EQ(s_.reduced.ReducedKey.substr(0, 13), "R5N10F0G35V01");
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_EQ(s_.columns.TotalColumnCount, 2);
  EXPECT_EQ(s_.columns.FinalColumnCount, 2);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  const auto& rows = s_.columns.ColumnsStore.Rows();
  // Columns are stored from row 1. The two together use the numbers 1 to 10 once each.
  EXPECT_EQ(rows[1], (ColumnNumbers{1, 5, 6, 7, 9}));
  EXPECT_EQ(rows[2], (ColumnNumbers{2, 3, 4, 8, 10}));
  // A row that the forty old columns had filled is zero again, so nothing stale follows the new
  // columns.
  EXPECT_EQ(rows[3], (ColumnNumbers{0, 0, 0, 0, 0}));
  // Number 44 is covered here: its earlier mark must be gone.
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], n <= 10 ? 1 : 0) << n;
  EXPECT_EQ(s_.system.PredictionFixedCount, 0);
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(PyramidBuildTest, TheFixedNumberIsInEveryColumn) {
  // Nine in play and one fixed: the fixed number is in every column.
  NumberMarks m = FirstNumbers(9);
  m[20] = 2;
  ASSERT_EQ(BuildPyramidColumns(s_, "R5N09F1G35V01      3", m), PyramidBuild::Built);
  // Without this an empty store would skip the loop and the test would pass having checked no
  // column.
  ASSERT_GE(s_.columns.StoredColumnCount, 1);
  for (Long c = 1; c <= s_.columns.StoredColumnCount; ++c) {
    const ColumnNumbers col = s_.columns.ColumnsStore.Rows()[static_cast<std::size_t>(c)];
    // 20 is the highest marked number, so in an ascending column it takes the last place, index 4.
    EXPECT_EQ(col[4], 20) << c;
    // Strictly ascending also means that no number occurs twice in a column.
    for (int k = 0; k < 4; ++k) EXPECT_LT(col[static_cast<std::size_t>(k)], col[static_cast<std::size_t>(k + 1)]);
  }
  EXPECT_EQ(s_.system.PredictionFixedCount, 1);
  EXPECT_EQ(s_.system.Prediction[20], 2);
}

TEST_F(PyramidBuildTest, RefusedTablesBuildNothing) {
  FillStore(40);
  // No table for the key: the missing-table box, the store as it was.
  EXPECT_EQ(BuildPyramidColumns(s_, "R5N10F0G99V01      2", FirstNumbers(10)), PyramidBuild::NoColumns);
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Ridotto inesistente:");
  // The missing table is noticed before the store is touched, so the forty columns survive this
  // refusal.
  EXPECT_EQ(s_.columns.StoredColumnCount, 40);
  // A table whose positions outnumber the marks: "Ridotto manomesso:" and
  // an empty store, never a half-mapped one.
  EXPECT_EQ(BuildPyramidColumns(s_, "R5N10F0G35V01      2", FirstNumbers(8)), PyramidBuild::Tampered);
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[1].caption, "Ridotto manomesso:");
  EXPECT_EQ(hooks_.messages[1].lines[3], "Nome ridotto = R5N10F0G35V01      2");
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  // The count alone could hide leftovers; the first row must be zeroed as well.
  EXPECT_EQ(s_.columns.ColumnsStore.Rows()[1], (ColumnNumbers{0, 0, 0, 0, 0}));
}

TEST_F(PyramidBuildTest, SchemeNamesAndTheReplaceQuestion) {
  // The folder does not exist yet, and the first name is still given.
  EXPECT_EQ(NewPyramidSchemeName(s_), "kvt0");
  std::filesystem::create_directories(File("piramide"));
  Write(File("piramide/kvt0.psc"), "old");
  Write(File("piramide/kvt1.psc"), "old");
  // kvt0 and kvt1 are taken, so the first free number is 2.
  EXPECT_EQ(NewPyramidSchemeName(s_), "kvt2");

  // No such file: no question.
  s_.shell.FormArgument = "nuovo";
  ConfirmSchemeOverwrite(s_);
  EXPECT_EQ(s_.shell.FormArgument, "nuovo");
  EXPECT_TRUE(hooks_.messages.empty());
  // "No", or the box closed: nothing may be written; "Sì": the name stays.
  for (int answer : {2, 0, 1}) {
    // For 0 no answer is queued, which stands for the closed box; the outcome must be the same as
    // for "No".
    if (answer) hooks_.answers.push_back(answer);
    // A refusal empties the argument, so the name is set again before each question.
    s_.shell.FormArgument = "kvt1";
    ConfirmSchemeOverwrite(s_);
    EXPECT_EQ(s_.shell.FormArgument, answer == 1 ? "kvt1" : "") << answer;
  }
  // One question per answer; the earlier call for "nuovo" added none, so entry 0 belongs to the
  // first turn of the loop.
  ASSERT_EQ(hooks_.messages.size(), 3u);
  const MessageRequest& q = hooks_.messages[0];
  EXPECT_EQ(q.style, 100);
  EXPECT_EQ(q.caption, "Nome sistema = kvt1");
  EXPECT_EQ(q.lines[0], "");
  EXPECT_EQ(q.lines[1], "File gia esistente     =  kvt1");
  EXPECT_EQ(q.lines[2], "Sostituire il file?");
  EXPECT_EQ(q.lines[3], "");
}

}  // namespace
}  // namespace kvt::testing
