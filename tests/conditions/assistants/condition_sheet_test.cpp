/*
 * Writes condition sheets below a temporary home, reads them back and checks the exact bytes as
 * well as the texts describing damage. A sheet is forty lines of one flag each; reading gives
 * either the whole set or all zeros with the reason. Put and Bytes reach the raw file directly, so
 * reader and writer can be checked apart.
 */
#include "conditions/assistants/condition_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/program_state.h"
#include "core/scoped_hook.h"
#include "core/text_file.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

class ConditionSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { s_.home = home_.path(); }
  void Put(const std::string& file, const std::string& bytes) {
    // An ofstream does not create folders, so this has to come first.
    std::filesystem::create_directories(home_ / "giocate");
    std::ofstream(home_ / ("giocate/" + file), std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& file) {
    std::string b;
    ReadFileBytes(home_ / ("giocate/" + file), b);
    return b;
  }
  testing::TempHome home_;
  ProgramState s_;
};

TEST_F(ConditionSheetTest, WritesFortyFlagLinesAndReadsThemBack) {
  GroupFlags f{};
  f[2] = 1;
  f[38] = 1;
  f[40] = 1;  // no group, kept as it was
  // The folder is made when missing.
  ASSERT_EQ(WriteConditionSheetFile(s_, "Scheda", f), WriteResult::Ok);
  std::string expected;
  for (int k = 1; k <= 40; ++k) expected += (k == 2 || k == 38 || k == 40) ? " 1 \r\n" : " 0 \r\n";
  EXPECT_EQ(Bytes("Scheda.cne"), expected);
  GroupFlags back;
  // 7 is no valid result, so a flag the reader skipped would show in the comparison.
  back.fill(7);
  ReadConditionSheetFile(s_, "scheda", back);  // any letter case finds it
  EXPECT_EQ(back, f);
  EXPECT_EQ(ListConditionSheets(s_), (std::vector<std::string>{"scheda"}));
}

TEST_F(ConditionSheetTest, ASheetThatDoesNotReadWholeGivesNothingOfItAndSaysWhy) {
  GroupFlags off;
  off.fill(1);
  ASSERT_EQ(WriteConditionSheetFile(s_, "Scheda", off), WriteResult::Ok);
  const std::string sound = Bytes("Scheda.cne");
  // Forty lines of five bytes: blank, digit, blank, \r, \n. The cuts below rely on this.
  ASSERT_EQ(sound.size(), 200u);
  std::string garbage = sound;
  garbage.replace(10, 3, "x 7 ?? zz");
  // 80 bytes are 16 lines, and dropping 5 leaves 39. Cutting to 198 removes only the last line
  // end, reported as a broken line and not as a short count.
  const struct {
    std::string bytes, damage;
  } cases[] = {
      // Cut to 40 %: its 16 lines read alone gave 22 of the 38 groups on.
      {sound.substr(0, 80), "16 righe invece di 40"},
      {sound.substr(0, 15), "3 righe invece di 40"},
      {sound.substr(5), "39 righe invece di 40"},
      {sound.substr(0, 198), "l'ultima riga è interrotta"},
      {garbage, "la riga 3 non è lo stato di un gruppo: \"x 7 ?? zz\""},
      {sound.substr(0, 195) + "256\r\n", "la riga 40 non è lo stato di un gruppo: \"256\""},
      {"", "0 righe invece di 40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Put("Scheda.cne", c.bytes);
    GroupFlags f;
    f.fill(1);
    EXPECT_EQ(ReadConditionSheetFile(s_, "Scheda", f), c.damage);
    EXPECT_EQ(f, GroupFlags{});
    EXPECT_EQ(ConditionSheetDamage(s_, "Scheda"), c.damage);
    // Reading must leave the damaged file as it is.
    EXPECT_EQ(Bytes("Scheda.cne"), c.bytes);
  }

  // A whole sheet with LF ends and a value above 1, which counts as 1.
  std::string lf = "5\n";
  for (int k = 2; k <= 40; ++k) lf += k == 6 ? " 255\n" : " 0\n";
  Put("lf.cne", lf);
  GroupFlags f;
  EXPECT_EQ(ReadConditionSheetFile(s_, "lf", f), "");
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[2], 0);
  EXPECT_EQ(f[6], 1);

  // No file is a new sheet: every group on, nothing to tell.
  f.fill(1);
  EXPECT_EQ(ReadConditionSheetFile(s_, "assente", f), "");
  EXPECT_EQ(f, GroupFlags{});
  EXPECT_EQ(ReadConditionSheetFile(s_, "../fuori", f), "");
  EXPECT_EQ(f, GroupFlags{});
}

TEST_F(ConditionSheetTest, NewNamesListingAndDeletion) {
  EXPECT_EQ(ChooseNewSheetName(s_), "scheda0");
  Put("scheda0.cne", " 0 \r\n");
  // Upper case still occupies the number 1, so the next free name is scheda2.
  Put("SCHEDA1.CNE", " 0 \r\n");
  Put("note.txt", "x");
  EXPECT_EQ(ChooseNewSheetName(s_), "scheda2");
  EXPECT_EQ(ListConditionSheets(s_), (std::vector<std::string>{"scheda0", "scheda1"}));
  DeleteConditionSheetFile(s_, "scheda1");
  DeleteConditionSheetFile(s_, "");
  // This path leads to the existing scheda0, which must still be listed afterwards.
  DeleteConditionSheetFile(s_, "../giocate/scheda0");
  EXPECT_EQ(ListConditionSheets(s_), (std::vector<std::string>{"scheda0"}));
  EXPECT_EQ(ChooseNewSheetName(s_), "scheda1");
}

TEST_F(ConditionSheetTest, AFailedWriteKeepsTheOldSheet) {
  Put("a.cne", " 1 \r\n");
  {
    // A limit of 0 makes the write fail at once. The hook ends with the block, so the last write
    // below fails for the slash in its name.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    EXPECT_NE(WriteConditionSheetFile(s_, "a", GroupFlags{}), WriteResult::Ok);
  }
  EXPECT_EQ(Bytes("a.cne"), " 1 \r\n");
  EXPECT_EQ(WriteConditionSheetFile(s_, "a/b", GroupFlags{}), WriteResult::Failed);
}

}  // namespace
}  // namespace kvt
