#include "system/system_merge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>

#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "system/columns_file.h"
#include "system_fixture.h"
#include "../support/write_failures.h"

namespace kvt::testing {
namespace {

ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

std::string ColumnLine(const ColumnNumbers& c) {
  std::string s;
  AppendColumnsFileLine(s, c);
  return s;
}

class MergeTest : public SystemTest {
 protected:
  // A columnar system kvt\<name>: the lines of its columns file as given
  // (each ended by CR LF), and a header counting them, with the prediction
  // values given (others 0).
  void Save(const std::string& name, const std::vector<std::string>& lines,
            const std::map<int, int>& prediction = {}, const std::map<int, int>& extra = {}) {
    std::string cna;
    for (const std::string& l : lines) cna += l + "\r\n";
    Write(File("kvt/" + name + ".cna"), cna);
    ColumnarPrediction p{};
    ColumnarExtra e{};
    for (auto [n, v] : prediction) p[static_cast<std::size_t>(n)] = v;
    for (auto [n, v] : extra) e[static_cast<std::size_t>(n)] = v;
    Write(File("kvt/" + name + ".sse"),
          ColumnarHeaderText(static_cast<std::int64_t>(lines.size()), p, e, "prova"));
  }
  void SaveColumns(const std::string& name, const std::vector<ColumnNumbers>& columns) {
    std::vector<std::string> lines;
    for (const ColumnNumbers& c : columns) lines.push_back(ColumnLine(c).substr(0, 15));
    Save(name, lines);
  }
  // `count` different columns, the k-th counted from `from` in the order
  // of the integral development of 55 numbers.
  static std::vector<ColumnNumbers> Integral(int count, int from = 0) {
    std::vector<ColumnNumbers> out;
    int seen = 0;
    for (int a = 1; a <= 51 && static_cast<int>(out.size()) < count; ++a)
      for (int b = a + 1; b <= 52 && static_cast<int>(out.size()) < count; ++b)
        for (int c = b + 1; c <= 53 && static_cast<int>(out.size()) < count; ++c)
          for (int d = c + 1; d <= 54 && static_cast<int>(out.size()) < count; ++d)
            for (int e = d + 1; e <= 55 && static_cast<int>(out.size()) < count; ++e)
              if (seen++ >= from) out.push_back(Col(a, b, c, d, e));
    return out;
  }
  SystemMergeResult Run(int eliminateEqual, int option, const std::string& name = "unito") {
    MergeRequest r;
    r.FirstSystemName = "uno";
    r.SecondSystemName = "due";
    r.MergedSystemName = name;
    r.EliminateEqual = eliminateEqual;
    r.MergeOption = option;
    return MergeSystems(home_, r, stop_, counters_);
  }
  std::vector<std::string> Merged(const std::string& name = "unito") {
    return Lines(Read(File("kvt/" + name + ".cna")));
  }
  std::vector<std::string> KvtFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(File("kvt"))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::atomic<bool> stop_{false};
  MergeCounters counters_;
};

TEST_F(MergeTest, PlainUnionCopiesTheLinesAsReadAndCombinesThePrediction) {
  Save("uno", {" 1  2  3  4  5 ", "7 8 9 10 11", " 1  2  3  4  5 "}, {{5, 2}, {6, 1}, {9, 1}}, {{1, 1}, {2, 2}});
  Save("due", {" 5  6  7  8  9 ", "40,41,42,43,44", " 1  2  3  4  6 ", " 11 12 13 14 15"},
       {{5, 1}, {6, 2}, {7, 1}}, {{1, 2}});
  const SystemMergeResult r = Run(0, 3);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(r.ColumnsWritten, 7);
  EXPECT_EQ(r.ColumnsEliminated, 0);
  EXPECT_EQ(Merged(), (std::vector<std::string>{" 1  2  3  4  5 ", "7 8 9 10 11", " 1  2  3  4  5 ", " 5  6  7  8  9 ",
                                                "40,41,42,43,44", " 1  2  3  4  6 ", " 11 12 13 14 15"}));

  const std::vector<std::string> header = Lines(Read(File("kvt/unito.sse")));
  ASSERT_EQ(header.size(), 4u);
  EXPECT_EQ(header[0], " 0  0  0  0  0  7  0  7  7  0              0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(header[0].size(), 72u);
  std::string prediction;
  for (int n = 1; n <= 55; ++n) prediction += n == 5 || n == 6 ? " 2 " : (n == 7 || n == 9 ? " 1 " : " 0 ");
  EXPECT_EQ(header[1], prediction);
  EXPECT_EQ(header[2], " 2  2  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(header[3], "Sistema Unito");
  // Only the two new files were added: no temporary is left.
  EXPECT_EQ(KvtFiles(), (std::vector<std::string>{"due.cna", "due.sse", "unito.cna", "unito.sse", "uno.cna", "uno.sse"}));
}

TEST_F(MergeTest, WithoutEqualColumnsOnlyTheSecondSystemsCopiesOfTheFirstAreLeftOut) {
  Save("uno", {" 1  2  3  4  5 ", " 6  7  8  9  10", " 6  7  8  9  10"});
  Save("due", {"5 4 3 2 1", "11 12 13 14 15", "11 12 13 14 15", " 1  2  3  4  6 "});
  const SystemMergeResult r = Run(1, 1);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  // A repeated column inside one system stays; the second's columns are
  // written in the columns file's form, in the order read.
  EXPECT_EQ(Merged(), (std::vector<std::string>{" 1  2  3  4  5 ", " 6  7  8  9  10", " 6  7  8  9  10",
                                                " 11 12 13 14 15", " 11 12 13 14 15", " 1  2  3  4  6 "}));
  EXPECT_EQ(r.ColumnsWritten, 6);
  EXPECT_EQ(r.ColumnsEliminated, 1);
  EXPECT_EQ(Lines(Read(File("kvt/unito.sse")))[0].substr(0, 30), " 0  0  0  0  0  6  0  6  6  0 ");
}

TEST_F(MergeTest, TheGuaranteeLeavesOutColumnsSharingItsNumbers) {
  struct Case {
    int option;
    std::vector<ColumnNumbers> first, second;
    std::vector<ColumnNumbers> expected;
  };
  const std::vector<Case> cases = {
      // Guarantee 4: of two columns sharing four numbers one is written.
      {2, {Col(1, 2, 3, 4, 5)}, {Col(1, 2, 3, 4, 9)}, {Col(1, 2, 3, 4, 5)}},
      {2, {Col(1, 2, 3, 4, 5), Col(1, 2, 3, 4, 9)}, {}, {Col(1, 2, 3, 4, 5)}},
      // Sharing three is not enough for guarantee 4.
      {2, {Col(1, 2, 3, 4, 5)}, {Col(1, 2, 3, 8, 9)}, {Col(1, 2, 3, 4, 5), Col(1, 2, 3, 8, 9)}},
      // Guarantee 3: a column sharing at most two numbers with every other
      // one is always written (here after the last pending row moved up).
      {3,
       {Col(1, 2, 3, 4, 5), Col(1, 2, 3, 10, 11)},
       {Col(1, 2, 20, 21, 22), Col(4, 5, 30, 31, 32)},
       {Col(1, 2, 3, 4, 5), Col(4, 5, 30, 31, 32), Col(1, 2, 20, 21, 22)}},
      // Guarantee 2.
      {4, {Col(1, 2, 3, 4, 5), Col(1, 2, 6, 7, 8)}, {Col(1, 9, 10, 11, 12)}, {Col(1, 2, 3, 4, 5), Col(1, 9, 10, 11, 12)}},
  };
  for (const Case& c : cases) {
    SaveColumns("uno", c.first);
    SaveColumns("due", c.second);
    const SystemMergeResult r = Run(1, c.option);
    ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted) << c.option;
    std::vector<std::string> expected;
    for (const ColumnNumbers& col : c.expected) expected.push_back(ColumnLine(col).substr(0, 15));
    EXPECT_EQ(Merged(), expected) << c.option;
    EXPECT_EQ(r.ColumnsWritten, static_cast<Long>(c.expected.size()));
    EXPECT_EQ(r.ColumnsEliminated, static_cast<Long>(c.first.size() + c.second.size() - c.expected.size()));
  }
}

TEST_F(MergeTest, EqualCoverageSelectsTheLowestRowAfterTheLastRowMovesIntoEachHole) {
  // Each of A, B, C covers itself and its partner: every count is 2. A (row
  // 1) goes first; its partners' removal moves C' and then B' up, so C'
  // and then B' stand in the lowest rows next.
  const ColumnNumbers a = Col(1, 2, 3, 4, 5), b = Col(10, 11, 12, 13, 14), c = Col(20, 21, 22, 23, 24);
  const ColumnNumbers a2 = Col(1, 2, 3, 4, 6), b2 = Col(10, 11, 12, 13, 15), c2 = Col(20, 21, 22, 23, 25);
  SaveColumns("uno", {a, b, c, a2, b2, c2});
  SaveColumns("due", {});
  const SystemMergeResult r = Run(1, 2);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(Merged(), (std::vector<std::string>{ColumnLine(a).substr(0, 15), ColumnLine(c2).substr(0, 15),
                                                ColumnLine(b2).substr(0, 15)}));
  EXPECT_EQ(r.ColumnsEliminated, 3);
}

TEST_F(MergeTest, ReductionOverManyOverflowsKeepsTheGuaranteeOfTheFirstSystem) {
  // 3,000 + 1,500 columns overflow the pending table more than once. Every
  // column of the first system shares at least three numbers with a written
  // one, and no two written ones share three (fewer than 2,000 are written,
  // so the ring remembers them all).
  const std::vector<ColumnNumbers> first = Integral(3000, 0), second = Integral(1500, 200000);
  SaveColumns("uno", first);
  SaveColumns("due", second);
  const SystemMergeResult r = Run(1, 3);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  auto mask = [](const ColumnNumbers& c) {
    return (1ull << c[0]) | (1ull << c[1]) | (1ull << c[2]) | (1ull << c[3]) | (1ull << c[4]);
  };
  std::vector<std::uint64_t> written;
  for (const std::string& l : Merged()) {
    ColumnNumbers col;
    ASSERT_TRUE(ParseMergeColumn(l, col)) << l;
    written.push_back(mask(col));
  }
  EXPECT_EQ(static_cast<Long>(written.size()), r.ColumnsWritten);
  ASSERT_LT(written.size(), 2000u);
  EXPECT_EQ(r.ColumnsEliminated, 4500 - r.ColumnsWritten);
  for (std::size_t i = 0; i < written.size(); ++i)
    for (std::size_t j = i + 1; j < written.size(); ++j)
      ASSERT_LT(__builtin_popcountll(written[i] & written[j]), 3) << i << " " << j;
  for (const ColumnNumbers& col : first) {
    const std::uint64_t m = mask(col);
    ASSERT_TRUE(std::any_of(written.begin(), written.end(), [m](std::uint64_t w) { return __builtin_popcountll(w & m) >= 3; }));
  }
}

TEST_F(MergeTest, AStopEndsTheReductionWithTheColumnsWrittenSoFar) {
  GuaranteeReducer reducer;
  const std::vector<ColumnNumbers> columns = Integral(50, 100000);
  std::size_t next = 0;
  std::vector<ColumnNumbers> out;
  std::atomic<bool> stop{false};
  const bool ok = reducer.ReduceWithGuarantee(
      50, 0, 2,
      [&](bool fromFirst, ColumnNumbers& c) {
        EXPECT_TRUE(fromFirst);
        c = columns[next++];
        return true;
      },
      [&](const ColumnNumbers& c) {
        out.push_back(c);
        stop = true;
        return true;
      },
      stop, counters_);
  ASSERT_TRUE(ok);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(reducer.ColumnsWritten(), 1);
}

TEST_F(MergeTest, ASecondSystemColumnCoveredByAPendingOneIsDroppedAtOnce) {
  SaveColumns("uno", {Col(1, 2, 3, 4, 5)});
  SaveColumns("due", {Col(1, 2, 3, 4, 6), Col(30, 31, 32, 33, 34)});
  const SystemMergeResult r = Run(1, 2);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(Merged(), (std::vector<std::string>{ColumnLine(Col(1, 2, 3, 4, 5)).substr(0, 15),
                                                ColumnLine(Col(30, 31, 32, 33, 34)).substr(0, 15)}));
}

TEST_F(MergeTest, TheFirstSystemMayHoldTwentyThousandColumns) {
  SaveColumns("uno", Integral(20001));
  SaveColumns("due", {Col(1, 2, 3, 4, 5)});
  const SystemMergeResult refused = Run(1, 1);
  EXPECT_EQ(refused.outcome, MergeOutcome::MergeFirstTooLarge);
  EXPECT_EQ(refused.FirstColumnCount, 20001);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/unito.cna")));

  SaveColumns("uno", Integral(20000));
  const SystemMergeResult r = Run(1, 1);
  ASSERT_EQ(r.outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(r.ColumnsWritten, 20000);
  EXPECT_EQ(r.ColumnsEliminated, 1);
  // Beyond 20,000 columns no scratch file stays behind.
  SaveColumns("due", Integral(10, 50000));
  ASSERT_EQ(Run(0, 1, "grande").outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(Merged("grande").size(), 20010u);
  for (const std::string& f : KvtFiles()) EXPECT_FALSE(f.ends_with(".sss") || f.starts_with(".")) << f;
}

TEST_F(MergeTest, FailuresLeaveAnExistingSystemOfTheNewNameByteIdentical) {
  Write(File("kvt/unito.cna"), " 9  10 11 12 13\r\n");
  Write(File("kvt/unito.sse"), "vecchio\r\n");
  auto expectUntouched = [&](const char* what) {
    EXPECT_EQ(Read(File("kvt/unito.cna")), " 9  10 11 12 13\r\n") << what;
    EXPECT_EQ(Read(File("kvt/unito.sse")), "vecchio\r\n") << what;
  };
  struct Case {
    const char* what;
    std::vector<std::string> first;
    MergeOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"a number beyond 55", {" 1  2  3  4  56"}, MergeOutcome::MergeFileError},
      {"two equal numbers", {" 1  2  3  3  5 "}, MergeOutcome::MergeFileError},
      {"four numbers", {" 1  2  3  4 "}, MergeOutcome::MergeFileError},
  };
  for (const Case& c : cases) {
    Save("uno", c.first);
    Save("due", {" 1  2  3  4  5 "});
    for (int mode : {0, 1}) {
      EXPECT_EQ(Run(mode == 0 ? 0 : 1, 1).outcome, c.outcome) << c.what;
      expectUntouched(c.what);
    }
  }
  // A columns file shorter than its header says.
  Save("uno", {" 1  2  3  4  5 "});
  Write(File("kvt/uno.sse"), ColumnarHeaderText(2, {}, {}, ""));
  EXPECT_EQ(Run(0, 1).outcome, MergeOutcome::MergeFileError);
  expectUntouched("short");
  // A missing columns file.
  Save("uno", {" 1  2  3  4  5 "});
  std::filesystem::remove(File("kvt/due.cna"));
  EXPECT_EQ(Run(0, 1).outcome, MergeOutcome::MergeFileError);
  expectUntouched("missing");
  // An empty system file stops before anything is written.
  Save("due", {" 1  2  3  4  5 "});
  Write(File("kvt/due.sse"), "");
  EXPECT_EQ(Run(0, 1).outcome, MergeOutcome::MergeEmptySystemFile);
  expectUntouched("empty");
  // A column count that does not read as a number is damage, not 0 columns.
  Save("due", {" 1  2  3  4  5 "});
  const std::string header = ColumnarHeaderText(1, {}, {}, "");
  for (const std::string& sse : {WithColumnCount(header, "abc"), WithColumnCount(header, "1e30"), Utf16(header)}) {
    Write(File("kvt/due.sse"), sse);
    EXPECT_EQ(Run(0, 1).outcome, MergeOutcome::MergeFileError) << sse;
    expectUntouched("count not a number");
  }
  // A full disk while writing: told as such (the sources are whole).
  Save("due", {" 6  7  8  9  10"});
  {
    ScopedHook full(SimulateDiskFullAfter, 8LL);
    EXPECT_EQ(Run(0, 1).outcome, MergeOutcome::MergeNotWritten);
  }
  expectUntouched("disk full");
  // No temporary of a failed run stays behind.
  for (const std::string& f : KvtFiles()) EXPECT_FALSE(f.starts_with(".")) << f;
}

// The sources are whole but the new system cannot be written: the result
// says so and names the file, never a damaged source; the older system of
// that name stays.
TEST_F(MergeTest, AWriteFailureIsToldApartFromADamagedSource) {
  Save("uno", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  Save("due", {" 6  7  8  9  10", " 1  2  3  4  5 "});
  for (const SystemWriteFailure& c : SystemWriteFailures()) {
    SCOPED_TRACE(c.what);
    Write(File("kvt/unito.cna"), "vecchio\r\n");
    Write(File("kvt/unito.sse"), "vecchio\r\n");
    for (int option : {0, 1, 2}) {
      long long room = c.room;
      if (room == kRoomForColumns) {
        ASSERT_EQ(Run(option == 0 ? 0 : 1, option == 2 ? 3 : 1, "misura").outcome, MergeOutcome::MergeCompleted);
        room = static_cast<long long>(Read(File("kvt/misura.cna")).size());
      }
      SystemMergeResult r;
      if (!RunUnderWriteFailure(File("kvt"), c.readOnly, room, [&] { r = Run(option == 0 ? 0 : 1, option == 2 ? 3 : 1); }))
        GTEST_SKIP() << "the folder cannot be made read-only here";
      EXPECT_EQ(r.outcome, MergeOutcome::MergeNotWritten) << option;
      EXPECT_EQ(r.WriteFailure, c.why) << option;
      EXPECT_EQ(r.UnwrittenFile, std::string("unito") + c.extension) << option;
      EXPECT_EQ(Read(File("kvt/unito.cna")), "vecchio\r\n");
      EXPECT_EQ(Read(File("kvt/unito.sse")), "vecchio\r\n");
    }
  }
  for (const std::string& f : KvtFiles()) EXPECT_FALSE(f.starts_with(".")) << f;
}

}  // namespace
}  // namespace kvt::testing
