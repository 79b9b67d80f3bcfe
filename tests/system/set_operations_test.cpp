/*
 * Runs the set operations on small columnar systems in a test folder and checks the columns,
 * header, counts and outcome that come back. A test saves the operands as uno and due, sends a
 * request with destination terzo through the fixture's Run, and reads terzo back as lines.
 * Comparisons are of whole lines, so order and spacing count. Runs within a test share the folder
 * and the stop flag, so a result has to be read before the next run replaces it. Refused input,
 * stops and disk failures are checked against an earlier terzo that must survive unchanged.
 */
#include "system/set_operations.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include <optional>

#include "core/scoped_hook.h"
#include "system/columns_file.h"
#include "system_fixture.h"
#include "../support/write_failures.h"

namespace kvt::testing {
namespace {

// Numbers stay in the order given, without sorting or range check, so Col(5, 4, 3, 2, 1) is a
// column distinct from A. The casts are needed because narrowing a variable int inside braces does
// not compile.
ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

// The first 15 characters are five numbers at three characters apiece, as in " 9  10 11 12 13".
// The rest is cut off because Save adds its own line end.
std::string Text(const ColumnNumbers& c) {
  std::string s;
  AppendColumnsFileLine(s, c);
  return s.substr(0, 15);
}

class SetOperationsTest : public SystemTest {
 protected:
  // A columnar system: its columns file lines as given and a header
  // counting `count` columns (the lines by default).
  void Save(const std::string& name, const std::vector<std::string>& lines, const std::map<int, int>& prediction = {},
            long long count = -1) {
    std::string cna;
    for (const std::string& l : lines) cna += l + "\r\n";
    Write(File("kvt/" + name + ".cna"), cna);
    ColumnarPrediction p{};
    for (auto [n, v] : prediction) p[static_cast<std::size_t>(n)] = v;
    // A count of 3 with one line gives a header that promises more columns than the file has; a
    // negative count means the number of lines.
    Write(File("kvt/" + name + ".sse"),
          ColumnarHeaderText(count < 0 ? static_cast<long long>(lines.size()) : count, p, ColumnarExtra{}, "prova"));
  }
  void SaveColumns(const std::string& name, const std::vector<ColumnNumbers>& columns) {
    std::vector<std::string> lines;
    for (const ColumnNumbers& c : columns) lines.push_back(Text(c));
    Save(name, lines);
  }
  SetOperationRequest Request(const std::string& op) {
    // StoreCapacity 5000 is above the largest system used here, 3000 columns, and a million in the
    // points maxima keeps those limits out of play until a test lowers one. A test that works on a
    // range sets RangeFrom and RangeTo itself.
    SetOperationRequest r;
    r.SetOperation = op;
    r.FirstSystemName = "uno";
    r.SecondSystemName = "due";
    r.DestinationName = "terzo";
    r.SingleSystemOperation = IsSingleSystemOperation(op) ? 1 : 0;
    r.StoreCapacity = 5000;
    r.PointsMax.fill(1000000);
    return r;
  }
  SetOperationResult Run(const SetOperationRequest& r) {
    // Open comes before Run. Run is called even after Open has refused, since its result carries
    // the outcome and details the tests look at.
    SetOperationRun run(home_, r);
    if (run.Open() != SetOperationOutcome::Completed) return run.Run(stop_, counters_);
    return run.Run(stop_, counters_);
  }
  std::vector<std::string> Result(const std::string& name = "terzo") {
    return Lines(Read(File("kvt/" + name + ".cna")));
  }
  static std::vector<std::string> Texts(const std::vector<ColumnNumbers>& columns) {
    std::vector<std::string> out;
    for (const ColumnNumbers& c : columns) out.push_back(Text(c));
    return out;
  }

  // Once a test sets this it stays set, so it must go back to false before a run that should
  // finish.
  std::atomic<bool> stop_{false};
  SetOperationCounters counters_;
};

// These four share no number, so two different ones compare with 0 points.
const ColumnNumbers A = Col(1, 2, 3, 4, 5), B = Col(6, 7, 8, 9, 10), C = Col(11, 12, 13, 14, 15),
                    D = Col(20, 21, 22, 23, 24);

TEST_F(SetOperationsTest, EqualityOperationsKeepOrderAndCountTheirEliminations) {
  struct Case {
    const char* op;
    std::vector<ColumnNumbers> first, second, expected;
    Long eliminated;
  };
  // What counts as eliminated depends on the operation. XOR of {A, B, A} with {B, D} drops B on
  // both sides, giving 2, and leaves both copies of A. OR keeps the last copy of a repeated
  // column: {A, D, A} with {B, A} is five columns, ends as D, B, A and counts 2. AND keeps the
  // order of the first system and counts the columns dropped from that one alone, so {A, B, C}
  // with {C, A} gives A, C and 1.
  const std::vector<Case> cases = {
      {"Elimina colonne uguali", {A, B, A, C, B}, {}, {A, B, C}, 2},
      {"XOR", {A, B, C}, {A, B, C}, {}, 6},
      {"XOR", {A, B, A}, {B, D}, {A, A, D}, 2},
      {"OR", {}, {C, A}, {C, A}, 0},
      {"OR", {A, D, A}, {B, A}, {D, B, A}, 2},
      {"OR", {A, B}, {}, {A, B}, 0},
      {"AND", {A, B, C}, {C, A}, {A, C}, 1},
      {"AND", {A, B}, {C, D}, {}, 2},
      {"Sottrazione", {A, B, A, C}, {B}, {A, A, C}, 1},
      // Same numbers in another order are another column.
      {"Sottrazione", {Col(5, 4, 3, 2, 1)}, {A}, {Col(5, 4, 3, 2, 1)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    SaveColumns("uno", c.first);
    SaveColumns("due", c.second);
    const SetOperationResult r = Run(Request(c.op));
    ASSERT_EQ(r.outcome, SetOperationOutcome::Completed);
    EXPECT_EQ(Result(), Texts(c.expected));
    EXPECT_EQ(r.ResultColumnCount, static_cast<Long>(c.expected.size()));
    EXPECT_EQ(r.EliminatedColumnCount, c.eliminated);
  }
}

// Number 9 has 2 in uno and 1 in due, and OR gives it the larger, 2; numbers 7 and 12 are set in
// one system and keep that value.
TEST_F(SetOperationsTest, TheHeaderCarriesCountTitleAndThePredictionOfTheOperationsGroup) {
  Save("uno", {Text(A), Text(B)}, {{7, 1}, {9, 2}});
  Save("due", {Text(C)}, {{9, 1}, {12, 2}});
  ASSERT_EQ(Run(Request("OR")).outcome, SetOperationOutcome::Completed);
  std::vector<std::string> header = Lines(Read(File("kvt/terzo.sse")));
  ASSERT_EQ(header.size(), 4u);
  EXPECT_EQ(header[0], " 0  0  0  0  0  3  0  3  3  0              0  0  0  0  0  0  0  0  0  0 ");
  std::string merged;
  for (int n = 1; n <= 55; ++n) merged += n == 7 ? " 1 " : (n == 9 || n == 12 ? " 2 " : " 0 ");
  EXPECT_EQ(header[1], merged);
  EXPECT_EQ(header[2], " 0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(header[3], "Sistema Colonnare");

  // "Sottrazione" copies the first system's prediction line as it stands.
  std::string own = Read(File("kvt/uno.sse"));
  // The second line starts two characters after the first line end. Its replacement is not a list
  // of predictions, so it comes through only if the line is copied rather than parsed.
  const std::size_t second = own.find("\r\n") + 2;
  own.replace(second, own.find("\r\n", second) - second, "strana riga 1 2");
  Write(File("kvt/uno.sse"), own);
  ASSERT_EQ(Run(Request("Sottrazione")).outcome, SetOperationOutcome::Completed);
  header = Lines(Read(File("kvt/terzo.sse")));
  EXPECT_EQ(header[1], "strana riga 1 2");

  // 250 columns: 250 as the sixth, eighth and ninth values.
  std::vector<ColumnNumbers> many;
  for (int i = 0; i < 250; ++i) many.push_back(Col(1 + i / 50, 10 + i % 40, 51, 52, 53 + i % 3));
  SaveColumns("uno", many);
  ASSERT_EQ(Run(Request("Spezza Colonne")).outcome, SetOperationOutcome::Completed);
  SetOperationRequest all = Request("Spezza Colonne");
  all.RangeFrom = 1;
  all.RangeTo = 250;
  ASSERT_EQ(Run(all).ResultColumnCount, 250);
  // Seven values take 3 characters and the three counts of 250 take 5, so ten values fill 7 * 3 +
  // 3 * 5 = 36.
  EXPECT_EQ(Lines(Read(File("kvt/terzo.sse")))[0].substr(0, 36), " 0  0  0  0  0  250  0  250  250  0 ");
}

// With 3 to 45 the column 3 10 20 30 40 loses 3, gains 45 and stays in ascending order. With 3 to
// 10 the number 10 is already there, so the column is left whole and counts as one conflict; 3 to
// 3 counts as one too.
TEST_F(SetOperationsTest, SignReplacementAppliesEveryPairAndCountsTheColumnsLeftAlone) {
  struct Case {
    std::vector<std::pair<int, int>> pairs;
    std::string expected;
    Long conflicts;
  };
  const std::vector<Case> cases = {
      {{{3, 45}}, Text(Col(10, 20, 30, 40, 45)), 0},
      {{{3, 10}}, Text(Col(3, 10, 20, 30, 40)), 1},
      {{{3, 45}, {10, 44}}, Text(Col(20, 30, 40, 44, 45)), 0},
      {{{3, 3}}, Text(Col(3, 10, 20, 30, 40)), 1},
      // Two pairs putting in one number would leave it twice.
      {{{3, 45}, {10, 45}}, Text(Col(3, 10, 20, 30, 40)), 1},
      {{}, Text(Col(3, 10, 20, 30, 40)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The second column contains a 3 and is not sorted, so a replacement or a sort reaching past
    // the range 1 to 1 would show.
    Save("uno", {Text(Col(3, 10, 20, 30, 40)), Text(Col(40, 3, 1, 2, 5))}, {{3, 2}, {10, 1}});
    SetOperationRequest r = Request("Sostituzione di Segni");
    r.ReplaceFrom = 1;
    r.ReplaceTo = 1;
    for (std::size_t k = 0; k < c.pairs.size(); ++k) {
      r.ReplacedNumber[k + 1] = c.pairs[k].first;
      r.ReplacingNumber[k + 1] = c.pairs[k].second;
    }
    const SetOperationResult res = Run(r);
    ASSERT_EQ(res.outcome, SetOperationOutcome::Completed);
    // The column outside the range is copied as it stands.
    EXPECT_EQ(Result(), (std::vector<std::string>{c.expected, Text(Col(40, 3, 1, 2, 5))}));
    EXPECT_EQ(res.ConflictCount, c.conflicts);
  }
  // The prediction follows the pairs: 3 (fixed) out, 45 in play.
  SetOperationRequest r = Request("Sostituzione di Segni");
  r.ReplacedNumber[1] = 3;
  r.ReplacingNumber[1] = 45;
  ASSERT_EQ(Run(r).outcome, SetOperationOutcome::Completed);
  std::string prediction;
  for (int n = 1; n <= 55; ++n) prediction += n == 10 || n == 45 ? " 1 " : " 0 ";
  EXPECT_EQ(Lines(Read(File("kvt/terzo.sse")))[1], prediction);

  // A pair of equal numbers leaves the prediction as it was.
  r.ReplacedNumber[1] = 10;
  r.ReplacingNumber[1] = 10;
  ASSERT_EQ(Run(r).outcome, SetOperationOutcome::Completed);
  prediction.clear();
  for (int n = 1; n <= 55; ++n) prediction += n == 3 ? " 2 " : (n == 10 ? " 1 " : " 0 ");
  EXPECT_EQ(Lines(Read(File("kvt/terzo.sse")))[1], prediction);

  // A pair with one box empty stops before any column is read.
  Write(File("kvt/terzo.cna"), "vecchio\r\n");
  // Box 1 still holds the equal pair from above, so the half-filled box 2 is what gives
  // MissingSign.
  r.ReplacedNumber[2] = 7;
  EXPECT_EQ(Run(r).outcome, SetOperationOutcome::MissingSign);
  EXPECT_EQ(Read(File("kvt/terzo.cna")), "vecchio\r\n");
}

TEST_F(SetOperationsTest, AColumnCountThatIsNotANumberIsDamageAndWritesNothing) {
  SaveColumns("uno", {A, B});
  SaveColumns("due", {C});
  Write(File("kvt/terzo.cna"), " 9  10 11 12 13\r\n");
  // One operation that compares columns and one that copies lines are both tried, since either
  // must refuse the header before touching terzo.
  const std::string header = ColumnarHeaderText(1, {}, {}, "");
  for (const std::string& sse : {WithColumnCount(header, "abc"), Utf16(header)})
    for (const char* op : {"OR", "Spezza Colonne"}) {
      Write(File("kvt/uno.sse"), sse);
      EXPECT_EQ(Run(Request(op)).outcome, SetOperationOutcome::Damaged) << op;
      EXPECT_EQ(Read(File("kvt/terzo.cna")), " 9  10 11 12 13\r\n") << op;
      EXPECT_FALSE(std::filesystem::exists(File("kvt/terzo.sse"))) << op;
    }
}

// PointsMin and PointsMax are indexed by points and limit how many chosen columns of the second
// system may give that many points against a column of the first.
TEST_F(SetOperationsTest, ComparisonCountsPointsAndRunsOfTheChosenColumns) {
  // A and 1 2 9 4 5 share 1, 2, 4 and 5: four points in two runs of two. Shared numbers count
  // wherever they stand, so 2, 3, 4 at the start of the other column still make a run of three.
  EXPECT_EQ(ComparePositions(A, Col(1, 2, 9, 4, 5)).points, 4);
  EXPECT_EQ(ComparePositions(A, Col(1, 2, 9, 4, 5)).longestRun, 2);
  EXPECT_EQ(ComparePositions(A, Col(2, 3, 4, 40, 50)).longestRun, 3);
  EXPECT_EQ(ComparePositions(A, D).points, 0);

  SaveColumns("uno", {A, Col(1, 2, 3, 40, 50), D});
  SaveColumns("due", {Col(1, 2, 3, 4, 9), C});
  SetOperationRequest r = Request("Confronta Colonne");
  r.RangeFrom = 1;
  r.RangeTo = 2;
  // At most zero chosen columns with 4 points: the first column goes.
  r.PointsMax[4] = 0;
  SetOperationResult res = Run(r);
  ASSERT_EQ(res.outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Result(), Texts({Col(1, 2, 3, 40, 50), D}));
  EXPECT_EQ(res.EliminatedColumnCount, 1);

  // "0123" and "0124" in rows 3 and 4: a 4-point comparison with a longest
  // run of 3 no longer counts.
  SaveColumns("due", {Col(1, 2, 3, 9, 5), C});
  res = Run(r);
  EXPECT_EQ(Result(), Texts({Col(1, 2, 3, 40, 50), D}));
  r.AllowedRuns[3] = "0123";
  r.AllowedRuns[4] = "0124";
  res = Run(r);
  EXPECT_EQ(Result(), Texts({A, Col(1, 2, 3, 40, 50), D}));
  EXPECT_EQ(res.EliminatedColumnCount, 0);

  // A 7 in a run box is a damaged request.
  r.AllowedRuns[2] = "017";
  EXPECT_EQ(Run(r).outcome, SetOperationOutcome::Damaged);

  // No chosen column: a column passes only when every minimum is 0.
  r = Request("Confronta Colonne");
  EXPECT_EQ(Run(r).ResultColumnCount, 3);
  // With no chosen column there are zero comparisons of 0 points, below the minimum of 1, so all
  // three columns fail.
  r.PointsMin[0] = 1;
  EXPECT_EQ(Run(r).ResultColumnCount, 0);
}

TEST_F(SetOperationsTest, KernelAndDirectComparisonAgreeOnRandomSystems) {
  // Another standard library may shuffle differently from the same seed; the check holds anyway,
  // because it compares two runs on the same data.
  std::mt19937 gen(7);
  auto randomColumns = [&](int count) {
    std::vector<ColumnNumbers> out;
    for (int i = 0; i < count; ++i) {
      std::vector<int> all(55);
      for (int n = 0; n < 55; ++n) all[static_cast<std::size_t>(n)] = n + 1;
      // A pool of 12 numbers makes many shared numbers.
      std::shuffle(all.begin(), all.begin() + 12, gen);
      std::vector<int> pick(all.begin(), all.begin() + 5);
      std::sort(pick.begin(), pick.end());
      out.push_back(Col(pick[0], pick[1], pick[2], pick[3], pick[4]));
    }
    return out;
  };
  SaveColumns("uno", randomColumns(300));
  SaveColumns("due", randomColumns(120));
  for (int trial = 0; trial < 6; ++trial) {
    SetOperationRequest r = Request("Confronta Colonne");
    r.RangeFrom = 1 + trial * 7;
    r.RangeTo = 120 - trial * 3;
    for (std::size_t p = 0; p <= 5; ++p) {
      r.PointsMin[p] = static_cast<Long>(gen() % 3);
      r.PointsMax[p] = static_cast<Long>(10 + gen() % 60);
    }
    const SetOperationResult kernel = Run(r);
    // Read now, because the second run writes terzo again.
    const std::vector<std::string> kernelColumns = Result();
    // Runs allowed in any order of the same digits: direct comparison.
    r.AllowedRuns = {"0", "10", "201", "3210", "43210", "543210"};
    const SetOperationResult direct = Run(r);
    ASSERT_EQ(kernel.outcome, SetOperationOutcome::Completed);
    EXPECT_EQ(kernelColumns, Result());
    EXPECT_EQ(kernel.EliminatedColumnCount, direct.EliminatedColumnCount);
  }
}

TEST_F(SetOperationsTest, CoverageTakesColumnsDifferingEnoughInOrder) {
  // With N.4 a column is taken when it shares at most one number with those already taken. 1 2 6 7
  // 8 shares 1 and 2 with A and is dropped; 1 6 9 10 11 is taken, because the dropped column is
  // not compared; 5 4 3 2 1 has the numbers of A and is dropped whatever their order.
  SaveColumns("uno", {});
  SaveColumns("due", {A, Col(1, 2, 6, 7, 8), Col(1, 6, 9, 10, 11), Col(12, 13, 14, 15, 16), Col(5, 4, 3, 2, 1)});
  SetOperationResult r = Run(Request("Copertura N.4"));
  ASSERT_EQ(r.outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Result(), Texts({A, Col(1, 6, 9, 10, 11), Col(12, 13, 14, 15, 16)}));
  EXPECT_EQ(r.EliminatedColumnCount, 2);

  // The first system takes part in the comparison but is not written: A and B are already there,
  // so nothing of due remains.
  SaveColumns("uno", {A, B});
  SaveColumns("due", {B, A});
  r = Run(Request("Copertura N.1"));
  EXPECT_EQ(r.ResultColumnCount, 0);
  EXPECT_EQ(r.EliminatedColumnCount, 2);

  // The first system beyond the working table's limit.
  SetOperationRequest big = Request("Copertura N.2");
  big.StoreCapacity = 1;
  r = Run(big);
  EXPECT_EQ(r.outcome, SetOperationOutcome::TooLarge);
  EXPECT_EQ(r.TooLargeCount, 2);
}

TEST_F(SetOperationsTest, LineOperationsCopyLinesAsTheyStand) {
  Save("uno", {"1,2,3,4,5", " 6  7  8  9  10", "x"});
  Save("due", {"a b"});
  ASSERT_EQ(Run(Request("Somma Colonne")).outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Result(), (std::vector<std::string>{"1,2,3,4,5", " 6  7  8  9  10", "x", "a b"}));

  SetOperationRequest split = Request("Spezza Colonne");
  split.RangeFrom = 2;
  split.RangeTo = 9;
  ASSERT_EQ(Run(split).ResultColumnCount, 2);
  EXPECT_EQ(Result(), (std::vector<std::string>{" 6  7  8  9  10", "x"}));

  SetOperationRequest shuffle = Request("Mescola Colonne");
  int draws = 0;
  // The draws repeat 0, 1/3 and 2/3. Lines are sorted before the comparison, so the check is that
  // none is lost or doubled, not what order they take.
  shuffle.random = [&draws] { return (draws++ % 3) / 3.0; };
  const SetOperationResult r = Run(shuffle);
  ASSERT_EQ(r.outcome, SetOperationOutcome::Completed);
  std::vector<std::string> lines = Result();
  EXPECT_EQ(r.ResultColumnCount, 3);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{" 6  7  8  9  10", "1,2,3,4,5", "x"}));

  // A short file: the result counts the lines written.
  Save("uno", {"1,2,3,4,5"}, {}, 4);
  EXPECT_EQ(Run(shuffle).ResultColumnCount, 1);
  EXPECT_EQ(Run(Request("Somma Colonne")).outcome, SetOperationOutcome::Damaged);
}

TEST_F(SetOperationsTest, FailuresAndStopsLeaveAnEarlierDestinationAsItWas) {
  // Enough columns for the stop to be looked at during the run.
  std::vector<ColumnNumbers> many;
  // The loops stop at 3000 distinct columns, so eliminating equal columns at the end of the test
  // gives the whole list back.
  for (int a = 1; a <= 30; ++a)
    for (int b = a + 1; b <= 40 && many.size() < 3000; ++b)
      for (int c = 41; c <= 50 && many.size() < 3000; ++c) many.push_back(Col(a, b, c, 51, 52));
  SaveColumns("uno", many);
  SaveColumns("due", {C});
  Write(File("kvt/terzo.cna"), "vecchio\r\n");
  Write(File("kvt/terzo.sse"), "intestazione\r\n");
  auto untouched = [&] {
    EXPECT_EQ(Read(File("kvt/terzo.cna")), "vecchio\r\n");
    EXPECT_EQ(Read(File("kvt/terzo.sse")), "intestazione\r\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(File("kvt"))) ++files;
    // The .cna and .sse of uno, due and terzo.
    EXPECT_EQ(files, 6u);  // no temporary left behind
  };
  stop_ = true;
  EXPECT_EQ(Run(Request("OR")).outcome, SetOperationOutcome::Stopped);
  untouched();
  stop_ = false;
  // A bad column: a number twice, then one above 55.
  Save("due", {"1 1 2 3 4"});
  EXPECT_EQ(Run(Request("OR")).outcome, SetOperationOutcome::Damaged);
  Save("due", {"1 2 3 4 56"});
  EXPECT_EQ(Run(Request("AND")).outcome, SetOperationOutcome::Damaged);
  // The second system's file shorter than its count.
  Save("due", {Text(C)}, {}, 3);
  EXPECT_EQ(Run(Request("Sottrazione")).outcome, SetOperationOutcome::Damaged);
  untouched();
  Write(File("kvt/due.sse"), "");
  EXPECT_EQ(Run(Request("XOR")).outcome, SetOperationOutcome::EmptySystemFile);
  // A single-system operation never reads the second system.
  ASSERT_EQ(Run(Request("Elimina colonne uguali")).outcome, SetOperationOutcome::Completed);
  EXPECT_EQ(Result(), Texts(many));
}

// Whole sources and a destination that cannot be written (a read-only
// folder, a full disk): the outcome says so and names the file, never a
// damaged source; an earlier destination stays as it was.
TEST_F(SetOperationsTest, AWriteFailureIsToldApartFromADamagedSource) {
  SaveColumns("uno", {A, B, A});
  SaveColumns("due", {C, D});
  for (const SystemWriteFailure& c : SystemWriteFailures()) {
    for (const char* op : {"OR", "Somma Colonne", "Copertura N.1", "Elimina colonne uguali", "Mescola Colonne"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + op);
      Write(File("kvt/terzo.cna"), "vecchio\r\n");
      Write(File("kvt/terzo.sse"), "intestazione\r\n");
      long long room = c.room;
      if (room == kRoomForColumns) {
        SetOperationRequest measure = Request(op);
        // A run into misura gives the exact size of the columns file. With that much room the
        // columns fit and the failure falls on the header.
        measure.DestinationName = "misura";
        ASSERT_EQ(Run(measure).outcome, SetOperationOutcome::Completed);
        room = static_cast<long long>(Read(File("kvt/misura.cna")).size());
      }
      SetOperationResult r;
      if (!RunUnderWriteFailure(File("kvt"), c.readOnly, room, [&] { r = Run(Request(op)); }))
        GTEST_SKIP() << "the folder cannot be made read-only here";
      EXPECT_EQ(r.outcome, SetOperationOutcome::NotWritten);
      EXPECT_EQ(r.WriteFailure, c.why);
      EXPECT_EQ(r.UnwrittenFile, std::string("terzo") + c.extension);
      EXPECT_EQ(Read(File("kvt/terzo.cna")), "vecchio\r\n");
      EXPECT_EQ(Read(File("kvt/terzo.sse")), "intestazione\r\n");
    }
  }
  for (const auto& e : std::filesystem::directory_iterator(File("kvt")))
    EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

// Digits are sorted, repeats merged and unsuitable ones dropped. The second argument is used when
// the box has no text: "9" gives an empty result, not "0".
TEST_F(SetOperationsTest, RunBoxesKeepEachAllowedDigitOnceInOrder) {
  EXPECT_EQ(TidyAllowedRuns("5310", "0"), "0135");
  EXPECT_EQ(TidyAllowedRuns("9", "0"), "");
  EXPECT_EQ(TidyAllowedRuns("", "0123"), "0123");
  EXPECT_EQ(TidyAllowedRuns(" 1 1 2 ", "0"), "12");
}

}  // namespace
}  // namespace kvt::testing
