/*
 * Checks the texts prepared for the crossword receipt, as strings rather than as drawn output, and
 * the file that keeps its colours. Texts builds them afresh from the shared state at each call, so
 * a test can change one field and read the effect at once. The colour tests write and read a real
 * file below the test's home folder.
 */
#include "crossword/crossword_receipt.h"

#include <gtest/gtest.h>

#include "../printing/printing_fixture.h"
#include "core/text_file.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

class CrosswordReceiptTextsTest : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    // The colours file lives in this folder, and saving does not create it.
    std::filesystem::create_directories(home_ / "piramide");
    testing::FillCrossword(state_.crossword, 6, 6);
    state_.crossword.CrosswordName = "prova";
    state_.crossword.CrosswordMode = 1;
    state_.system.ColumnPrice = Currency{10000};
    state_.system.DrawsToPlay = 1;
    state_.system.QuotaCount = 1;
  }
  CrosswordReceiptTexts Texts() const { return MakeCrosswordReceiptTexts(state_, "1.2.3"); }
};

TEST_F(CrosswordReceiptTextsTest, NumbersInPlayCountedOnceTheLastCellByColumnsDeciding) {
  // 9 at (0, 1) plain and (1, 0) fixed: by columns the plain one comes last.
  // 8 at (0, 0) fixed only; 20 nowhere.
  testing::FillCrossword(state_.crossword, 6, 6, [](int r, int c) {
    if (r == 0 && c == 1) return 9;
    if (r == 1 && c == 0) return 109;
    if (r == 0 && c == 0) return 108;
    return 200 + r;
  });
  const CrosswordReceiptTexts t = Texts();
  EXPECT_EQ(t.InPlayMarks[9], 1);
  EXPECT_EQ(t.InPlayMarks[8], 2);
  EXPECT_EQ(t.InPlayMarks[20], 0);
  EXPECT_EQ(t.inPlay, 2);
  EXPECT_EQ(t.numbersCaption, "Numeri in Gioco 2");
  EXPECT_EQ(t.size, " 6  X  6");
}

TEST_F(CrosswordReceiptTextsTest, ShareOfTheEditorsColumnsOrOfThePassedOnes) {
  struct Case {
    const char* caption;
    Long passed, quota;
    const char* cost;
    std::optional<std::string> count;
  };
  // The share is columns times price over shares: 100 at 1,00 in 3 gives 33,33. It ignores the
  // cost caption, which says 100,00 in each case; that figure is printed just when there is one
  // share.
  const Case cases[] = {{"Colonne =  100", 0, 3, "€  33,33", "3"},
                        {"Colonne =  10", 0, 4, "€  2,50", "4"},
                        {"Colonne:", 12, 3, "€  4,00", "3"},   // nothing counted: the passed columns
                        {"Colonne =  1", 0, 30, "€  0,03", "30"},  // under one with its zero
                        {"Colonne =  0", 0, 2, "€ ", "2"},     // no cost: no share
                        {"Colonne =  100", 0, 1, "€ 100,00", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    state_.crossword.editorCounts.ColumnCaption = c.caption;
    state_.crossword.editorCounts.CostCaption = "Euro:     =   100,00";
    state_.columns.PassedColumnCount = c.passed;
    state_.system.QuotaCount = c.quota;
    const CrosswordReceiptTexts t = Texts();
    EXPECT_EQ(t.shareCost, c.cost);
    EXPECT_EQ(t.shareCount, c.count);
  }
}

TEST_F(CrosswordReceiptTextsTest, FamilyRowsModeLineAndShopBlock) {
  CrosswordState& cw = state_.crossword;
  cw.CrosswordSystemCounts(1, 6, 0) = 123;
  cw.CrosswordGuarantees[5] = 9;  // no text for an unknown code
  EXPECT_EQ(Texts().families[1], "123");
  EXPECT_EQ(Texts().mode, "Globale");
  cw.CrosswordMode = 3;
  // The row of family 2 shows "0" when nothing was counted, whereas mode 0 gives no value at all.
  EXPECT_EQ(Texts().mode, "Avanzato");
  EXPECT_EQ(Texts().families[2], "0");
  cw.CrosswordMode = 0;
  EXPECT_FALSE(Texts().mode);
  EXPECT_FALSE(Texts().families[1]);

  state_.settings.ShopKind = 2;
  EXPECT_EQ(Texts().shop, "");  // no name: nothing, whatever the kind
  state_.settings.ShopName = "Da Mario";
  state_.settings.ShopKind = 0;
  state_.settings.ShopStreet = "Roma 1";
  // Empty address fields keep their lines, so the block has the same height with or without them.
  EXPECT_EQ(Texts().shop, "\nDa Mario\nVia: Roma 1\n \nTel. ");
  cw.CrosswordRemoveDuplicates = 1;
  cw.CrosswordDuplicatesRemoved = 17;
  EXPECT_EQ(Texts().removed, " 17");
  EXPECT_EQ(Texts().header, "Nome Sistema: prova            CRUCIVERBA              KVT-Marvendo 1.2.3");
}

TEST_F(CrosswordReceiptTextsTest, ColoursFileReadAsWrittenAndItsShortFormRule) {
  // The folder exists but the file doesn't: no result, unlike the empty file below.
  EXPECT_FALSE(LoadCrosswordReceiptColours(home_));
  Write("piramide/cedolac.txt", "");
  const auto empty = LoadCrosswordReceiptColours(home_);
  ASSERT_TRUE(empty);  // a file that is there: every value 0
  EXPECT_EQ(empty->element[4], 0);
  // Four lines try rounding, text that is no number (read as 0), the smallest 32-bit value and a
  // short file. Halves go to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14.
  Write("piramide/cedolac.txt", "12.5\r\nabc\r\n-2147483648\r\n13.5\r\n");
  const auto shortFile = LoadCrosswordReceiptColours(home_);
  ASSERT_TRUE(shortFile);
  EXPECT_EQ(shortFile->element[0], 12);  // halves to even
  EXPECT_EQ(shortFile->element[1], 0);
  // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
  EXPECT_EQ(shortFile->element[2], -2147483647 - 1);
  EXPECT_EQ(shortFile->element[3], 14);
  EXPECT_EQ(shortFile->element[9], 14);  // the last value read stands for the missing lines
  // The diagonal colour is kept as a floating value, so the repeated 13.5 is not rounded here as
  // it is in the elements.
  EXPECT_EQ(shortFile->diagonal, 13.5);
  CrosswordReceiptColours c;
  c.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
  c.diagonal = 65535;
  ASSERT_TRUE(SaveCrosswordReceiptColours(home_, c));
  // Ten elements come first and the diagonal last, with a blank before it; loading has to accept
  // that blank.
  EXPECT_EQ(Read("piramide/cedolac.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n-10\r\n 65535\r\n");
  const auto back = LoadCrosswordReceiptColours(home_);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->element, c.element);
  EXPECT_EQ(back->diagonal, 65535);
  std::filesystem::remove_all(home_ / "piramide");
  EXPECT_FALSE(SaveCrosswordReceiptColours(home_, c));  // the folder is never made here
}

}  // namespace
}  // namespace kvt
