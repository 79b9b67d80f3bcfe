/*
 * Follows a ready-made table without opening a window: catalogue lines become records, a filter
 * picks those for a prediction, LoadReadyTable fetches one entry's rows and AdoptReadyTable writes
 * them into the program state s_. Loading compares the entry with s_.system.SystemOriginTag, so a
 * test sets that tag before it loads. A refusal comes back as an outcome plus a message in hooks_,
 * with the stored columns left alone. Other tests lend out the column store and get it back, or
 * check the slip, play record and statistics files.
 */
#include "reduced/ready_made.h"

#include <gtest/gtest.h>

#include "../system/system_fixture.h"
#include "core/settings_files.h"
#include "system/current_system.h"

namespace kvt::testing {
namespace {

class ReadyMadeTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(File("giocate"));
    std::filesystem::create_directories(File("ridotti"));
  }
  // Index n is number n itself: 1 puts it in play, 2 makes it fixed, 0 leaves it out. The fixed
  // list is applied last, so a number given in both lists ends as fixed.
  static PredictionStates Prediction(std::initializer_list<int> inPlay, std::initializer_list<int> fixed = {}) {
    PredictionStates p{};
    for (int n : inPlay) p[n] = 1;
    for (int n : fixed) p[n] = 2;
    return p;
  }
  // Copies the store so that two moments can be compared. Columns and positions both count from 1,
  // and StoredColumnCount alone decides how many rows are taken.
  static std::vector<std::vector<int>> StoreRows(const ProgramState& s) {
    std::vector<std::vector<int>> rows;
    for (Long c = 1; c <= s.columns.StoredColumnCount; ++c) {
      std::vector<int> r;
      for (int k = 1; k <= 5; ++k) r.push_back(s.columns.ColumnsStore(c, k));
      rows.push_back(r);
    }
    return rows;
  }
};

TEST_F(ReadyMadeTest, PlayNumberFromTheCounterFile) {
  struct Case {
    const char* content;  // nullptr: no file
    Long first;
  };
  // A readable count gives the play after it: 12 gives 13, 0 gives 1. A missing, empty, negative
  // or partly numeric text gives 2, as if the counter held 1. The highest number is 32759, after
  // which the count starts again at 1.
  const Case cases[] = {{"12\r\n", 13}, {nullptr, 2}, {"", 2},   {" 32758 \r\n", 32759}, {"32759", 1},
                        {"-5\r\n", 2},  {"dodici", 2}, {"12x", 2}, {"0", 1}};
  for (const Case& c : cases) {
    // Otherwise the case with no file would read the text left by the case before it.
    std::filesystem::remove(File("giocate/C123.txt"));
    if (c.content) Write(File("giocate/C123.txt"), c.content);
    EXPECT_EQ(FirstPlayNumber(ReadCounterFile(home_, 123)), c.first) << (c.content ? c.content : "(none)");
  }
  EXPECT_EQ(PlayNameOf(13), "N13");
}

TEST_F(ReadyMadeTest, CatalogueRecordsAndTheFilteredList) {
  // Records are numbered after the skips: with entries 4 and 5 dropped, the Z5 line becomes record
  // 4 and the line without a count record 5.
  const std::vector<std::string> entries = {
      "R5N10F2G35V01      3", "R4N10F2G34V01      9", "O5N10F2G44V01     17", "R5N07F0G35V01      7",
      "short",                "R5NxxF2G35V01      3", "Z5N10F2G35V02      5", "R5N10F2G45V01"};
  const std::vector<CatalogueRecord> r = BuildCatalogueRecords(entries);
  ASSERT_EQ(r.size(), 6u);  // the short entry and the unreadable key are skipped
  EXPECT_EQ(r[0].NumbersInPlayText, "10");
  EXPECT_EQ(r[0].FixedText, "2");
  EXPECT_EQ(r[0].WinsText, "01");
  // G35 reads as 3 hits out of 5.
  EXPECT_EQ(r[0].PointsText, "3 su 5 Num.");
  EXPECT_EQ(r[0].ColumnCountText, " 3");
  EXPECT_EQ(r[0].EntryText, "R5N10F2G35V01      3");
  EXPECT_EQ(r[0].Kind, "Ridotto");
  EXPECT_EQ(r[2].Kind, "Ortogonale");
  EXPECT_EQ(r[4].Kind, "");
  EXPECT_EQ(r[5].ColumnCountText, " 0");

  // The numbers in play are padded to two digits, the fixed count is not; the filter compares this
  // text with the catalogue keys.
  EXPECT_EQ(PartialKey(10, 2), "N10F2");
  EXPECT_EQ(PartialKey(7, 0), "N07F0");
  EXPECT_EQ(PredictionCaption(10, 2), "Pronostico    10 + 2 Fisse");

  // Only width-5 entries of the partial key, reduced and orthogonal alike.
  CatalogueListing l = FilterCatalogue(r, "N10F2", false);
  EXPECT_TRUE(l.matchFound);
  // The list holds indexes into r. Record 1 drops out for its width of 4, record 3 because its key
  // says N07F0.
  EXPECT_EQ(l.records, (std::vector<int>{0, 2, 4, 5}));  // an unknown kind is listed too
  // With the last argument true the whole catalogue is listed, yet matchFound stays false, so a
  // full list must not be taken for a match.
  l = FilterCatalogue(r, "N00F0", true);
  EXPECT_FALSE(l.matchFound);
  EXPECT_EQ(l.records.size(), r.size());
  l = FilterCatalogue(r, "N12F0", false);
  EXPECT_FALSE(l.matchFound);
  EXPECT_TRUE(l.records.empty());
  EXPECT_DOUBLE_EQ(LeadingNumber(" 84"), 84);
  EXPECT_DOUBLE_EQ(LeadingNumber("3 su 5 Num."), 3);
  EXPECT_DOUBLE_EQ(LeadingNumber(""), 0);
}

TEST_F(ReadyMadeTest, KeyPartsTitleAndHitsIndex) {
  EXPECT_EQ(ReadyTableTitle("R5N10F0G35V01      2", 3), "Ridotto Gar. di 1 '3' con 5 N\u00b0");
  // From 2 to 5 hits the index is 6 - k, so 2 gives 4 and 5 gives 1; 1 and 6 hits both fall back
  // to 1.
  const std::pair<Long, int> idx[] = {{1, 1}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {6, 1}};
  for (auto [k, want] : idx) EXPECT_EQ(HitsIndexOf(k), want) << k;
}

TEST_F(ReadyMadeTest, AdoptingATableMakesItTheSystem) {
  // The forty columns and the settings below differ from what adoption must leave, so each later
  // check proves a write and not a leftover.
  FillStore(40);
  s_.system.SystemOriginTag = "N10F0";
  s_.system.GuaranteeSetting = 0;
  s_.system.ReductionPercent = 50;
  s_.system.OrthogonalChoice = 4;
  s_.system.RecomputeRequest = 1;
  const PredictionStates p = Prediction({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const std::string entry = "R5N10F0G35V01      2";
  const ReadyTable t = LoadReadyTable(s_, entry, "Ridotto", p);
  ASSERT_TRUE(t.Loaded());
  EXPECT_TRUE(hooks_.messages.empty());
  AdoptReadyTable(s_, t, entry, false, 4, p);
  // With 1 to 10 in play, position n of the table is number n, so these are the table's own rows.
  EXPECT_EQ(StoreRows(s_), (std::vector<std::vector<int>>{{1, 5, 6, 7, 9}, {2, 3, 4, 8, 10}}));
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_EQ(s_.columns.TotalColumnCount, 2);
  EXPECT_EQ(s_.columns.FinalColumnCount, 2);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 3);
  EXPECT_EQ(s_.system.ReductionFactor, 3);
  EXPECT_EQ(s_.system.OrthogonalChoice, 0);
  EXPECT_EQ(s_.system.ReductionPercent, 100.0f);
  EXPECT_EQ(s_.system.SystemTitle, "Ridotto Gar. di 1 '3' con 5 N\u00b0");
  EXPECT_EQ(s_.system.SystemOriginTag, "1x");
  EXPECT_EQ(s_.system.QuotaCount, 4);
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  EXPECT_EQ(s_.columns.UnsavedColumns, -1);
  EXPECT_EQ(s_.system.DevelopmentDone, -1);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], p[n]) << n;
}

TEST_F(ReadyMadeTest, OrthogonalGuaranteesGiveTheirChoice) {
  struct Case {
    const char* entry;
    // The factor is the HitsIndexOf value of the first digit after G: G23 has 2 hits, hence 4.
    // With G35 the choice and factor are still set; only the guarantee and the percentage stay.
    int choice, guarantee, factor;
  };
  // k if m: 2 if 3, 3 if 4, 4 if 4, 1 if 2; m = 5 keeps the settings.
  const Case cases[] = {{"O5N10F0G23V01", 7, 2, 4},
                        {"O5N10F0G34V01", 4, 3, 3},
                        {"O5N10F0G44V01", 1, 4, 2},
                        {"O5N10F0G12V01", 9, 1, 1},
                        {"O5N10F0G35V01", 3, 77, 3}};
  for (const Case& c : cases) {
    // Set again for each case, because the previous adoption overwrote them; 77 and 60 are values
    // no other case produces.
    s_.system.GuaranteeSetting = 77;
    s_.system.ReductionPercent = 60;
    s_.columns.RepresentedColumnCount = 9;
    ReadyTable t;
    t.outcome = ReadyLoadOutcome::Loaded;
    t.columns = {ColumnNumbers{1, 2, 3, 4, 5}};
    // Character 8 of the key is the first digit after G. The table is built by hand, so no lookup
    // takes part.
    t.chosenHits = c.entry[8] - '0';
    t.adoptedHits = static_cast<Byte>(t.chosenHits);
    t.hitsIndex = HitsIndexOf(t.chosenHits);
    AdoptReadyTable(s_, t, c.entry, true, 1, Prediction({1, 2, 3, 4, 5}));
    EXPECT_EQ(s_.system.OrthogonalChoice, c.choice) << c.entry;
    EXPECT_EQ(s_.system.GuaranteeSetting, c.guarantee) << c.entry;
    EXPECT_EQ(s_.system.ReductionFactor, c.factor) << c.entry;
    EXPECT_EQ(s_.system.ReductionPercent, c.guarantee == 77 ? 60.0f : 100.0f) << c.entry;
    EXPECT_EQ(s_.columns.RepresentedColumnCount, 0);
  }
}

TEST_F(ReadyMadeTest, RefusedLoadsChangeNoColumn) {
  FillStore(30);
  const PredictionStates p = Prediction({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // A row of another prediction.
  s_.system.SystemOriginTag = "N10F0";
  // The entry asks for N12F0 while the tag says N10F0.
  ReadyTable t = LoadReadyTable(s_, "R5N12F0G35V01      5", "Ridotto", p);
  EXPECT_EQ(t.outcome, ReadyLoadOutcome::NotCompatible);
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Ridotto non compatibile:");
  EXPECT_EQ(hooks_.messages[0].lines[0], "Ridotto non compatibile al pronostico inserito!");
  EXPECT_EQ(s_.reduced.ReducedKey, "");
  // A key no table answers.
  t = LoadReadyTable(s_, "R5N10F0G35V77      5", "Ridotto", p);
  EXPECT_EQ(t.outcome, ReadyLoadOutcome::NoTable);
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[1].style, 113);
  EXPECT_EQ(hooks_.messages[1].caption, "Ridotto inesistente:");
  EXPECT_EQ(hooks_.messages[1].lines[1], "Nome ridotto = R5N10F0G35V77      5");
  // A table file altered to use a seventeenth position.
  s_.system.SystemOriginTag = "N16F0";
  // Each position takes two characters, so the last row reads 16, 17, 1, 2, 3. With sixteen
  // numbers in play position 17 has no number, and the whole table is refused, not just that row.
  Write(File("ridotti/O5N16F0G44V01.cna"), "1 2 3 4 5 \r\n6 7 8 9 10\r\n1112131415\r\n16171 2 3 \r\n");
  PredictionStates p16{};
  for (int n = 1; n <= 16; ++n) p16[n] = 1;
  t = LoadReadyTable(s_, "O5N16F0G44V01      2", "Ortogonale", p16);
  EXPECT_EQ(t.outcome, ReadyLoadOutcome::Tampered);
  ASSERT_EQ(hooks_.messages.size(), 3u);
  EXPECT_EQ(hooks_.messages[2].caption, "Ridotto manomesso:");
  EXPECT_EQ(hooks_.messages[2].lines[3], "Nome ridotto = O5N16F0G44V01      2");
  EXPECT_TRUE(t.columns.empty());
  EXPECT_EQ(s_.columns.StoredColumnCount, 30);
}

TEST_F(ReadyMadeTest, BorrowedSetPutsTheSystemBack) {
  FillStore(25);
  s_.system.Prediction[3] = 1;
  s_.system.Prediction[9] = 2;
  s_.system.PredictionFixedCount = 1;
  s_.system.SystemTitle = "mio";
  s_.system.SystemModified = 0;
  s_.system.QuotaCount = 2;
  s_.columns.FinalColumnCount = 20;
  s_.columns.WinDistributionCells(1, 1) = "x";
  const auto before = StoreRows(s_);
  {
    // Construction empties the store and the prediction, and the end of this block puts them back;
    // the checks after the brace depend on that scope. Changes made to the system in between are
    // undone too.
    BorrowedColumnSet borrowed(s_);
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);
    EXPECT_EQ(s_.system.Prediction[3], 0);
    const std::vector<ColumnNumbers> cols = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    LoadTableIntoStore(s_, cols, false);
    s_.system.SystemModified = 1;
    s_.system.PredictionFixedCount = 4;
    EXPECT_EQ(StoreRows(s_).size(), 2u);
  }
  EXPECT_EQ(StoreRows(s_), before);
  EXPECT_EQ(s_.columns.StoredColumnCount, 25);
  EXPECT_EQ(s_.columns.FinalColumnCount, 20);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  EXPECT_EQ(s_.columns.WinDistributionCells(1, 1), "x");
  EXPECT_EQ(s_.system.Prediction[9], 2);
  EXPECT_EQ(s_.system.PredictionFixedCount, 1);
  EXPECT_EQ(s_.system.SystemTitle, "mio");
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.system.QuotaCount, 2);
}

TEST_F(ReadyMadeTest, SlipTextAndPlayedRecord) {
  PredictionStates p{};
  for (int n = 1; n <= 10; ++n) p[n] = 1;
  p[20] = 2;
  p[30] = 2;
  ReadySlip slip;
  // The slip keeps only a pointer, so the prediction must outlive it.
  slip.prediction = &p;
  slip.title = "Ridotto Gar. di 1 '3' con 5 N\u00b0";
  slip.costText = "84,00";
  slip.dateText = "17/12/2026";
  slip.timeText = "08:00:00";
  slip.columnCount = 84;
  slip.hits = 3;
  slip.playNumber = 13;
  slip.quotaCount = 1;
  ASSERT_TRUE(WriteReadySlipText(s_, slip));
  const auto lines = Lines(Read(File("giocate/cedolina.txt")));
  ASSERT_EQ(lines.size(), 7u);
  // In order: 12 numbers (10 in play plus 2 fixed), 84 columns, 2 fixed, 3 hits, then play number
  // 13 and quota count 1 in sixth and seventh place. The play record below has 0 in the seventh.
  EXPECT_EQ(lines[6], " 12  84  2  3  0  13  1  0  0 ");
  EXPECT_EQ(lines[4], "17/12/2026");

  const std::vector<ColumnNumbers> a = {{1, 2, 3, 20, 30}, {4, 5, 12, 20, 30}};
  const std::vector<ColumnNumbers> b = {{1, 2, 3, 4, 5}};
  ASSERT_TRUE(AppendPlayedSystem(home_, 123, PlayedSystemBlock(slip, false, a)));
  slip.columnCount = 1;
  ASSERT_TRUE(AppendPlayedSystem(home_, 123, PlayedSystemBlock(slip, true, b)));
  const auto rec = Lines(Read(File("giocate/c123.cna")));
  ASSERT_EQ(rec.size(), 7u + 2u + 7u + 1u);
  EXPECT_EQ(rec[0], "***");
  EXPECT_EQ(rec[2], "Ridotto Garanzia 3");
  EXPECT_EQ(rec[6], " 12  84  2  3  0  13  0  0  0 ");
  // Each number takes three characters, a blank and two places, so a single digit is followed by a
  // blank and 20 is not.
  EXPECT_EQ(rec[7], " 1  2  3  20 30");
  EXPECT_EQ(rec[8], " 4  5  12 20 30");
  EXPECT_EQ(rec[9], "***");
  EXPECT_EQ(rec[11], "Ortogonale Garanzia 3");
  EXPECT_EQ(rec[16], " 1  2  3  4  5 ");

  // A missing folder makes the append fail; it is not created on the way.
  std::filesystem::remove_all(File("giocate"));
  EXPECT_FALSE(AppendPlayedSystem(home_, 123, PlayedSystemBlock(slip, false, b)));
  EXPECT_FALSE(std::filesystem::exists(File("giocate")));
}

TEST_F(ReadyMadeTest, DistributionFileOfATable) {
  EXPECT_FALSE(ReadTableWinDistribution(home_, "R5N10F0G35V01      2"));
  // An entry line is followed by a row count and its rows, with cells ended by w and a row of bare
  // w as separator. The wanted entry comes second, so the search must pass over the first one's
  // rows. rowCount repeats the 5 of the file, though four rows follow.
  Write(File("ridotti/RidStat.txt"),
        "R5N07F0G35V01      7\r\n3\r\n1w2w3w4w5w6w7w\r\n1w1w1w1w1w1w1w\r\n"
        "R5N10F0G35V01      2\r\n5\r\n0w0w1w3w5w2w27w\r\nwwwwwww\r\n0w1w1w0w0w0w50w\r\n9w9w9w9w9w9w9w\r\n");
  const auto d = ReadTableWinDistribution(home_, "R5N10F0G35V01      2");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->rowCount, 5);
  ASSERT_EQ(d->rows.size(), 4u);
  EXPECT_EQ(d->rows[0].block, "Zero");
  EXPECT_EQ(d->rows[0].cells[6], "27");
  EXPECT_TRUE(d->rows[1].separator);
  EXPECT_EQ(d->rows[2].block, "Uno");
  EXPECT_EQ(d->rows[2].cells[1], "1");
  EXPECT_FALSE(ReadTableWinDistribution(home_, "R5N99F0G35V01      2"));
}

}  // namespace
}  // namespace kvt::testing
