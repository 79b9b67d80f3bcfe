#include "printing/shares.h"

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

Currency Money(double v) { return Currency::FromDouble(v); }

TEST(Shares, ShareTextInEachForm) {
  struct Case {
    double cost;
    long long shares;
    ShareTextForm form;
    const char* text;
  } cases[] = {
      // receipts: the sign blank kept
      {123.5, 3, {true}, " 41,17"},  // 41.1667 to the cent
      {25, 2, {true}, " 12,50"},
      {120, 3, {true}, " 40,00"},
      {10, 3, {true}, " 3,33"},
      {0.3, 3, {true}, " 0,10"},  // was " ,10": under one with its zero
      // the slip receipt page and the listing: no blank
      {2, 3, {false}, "0,67"},
      {25.5, 1000, {false}, "0,03"},  // 0.0255: the half cent up, as the window shows it
      {0.25, 2, {true}, " 0,13"},
      {-0.25, 2, {true}, "-0,13"},
      {1, 2, {false}, "0,50"},
      {50, 4, {false}, "12,50"},
      {25, 2, {false}, "12,50"},
      {100, 1, {false}, "100,00"},
      {10, 3, {false}, "3,33"},
      {0.12, 4, {false}, "0,03"},  // was ",03"
      {-7, 2, {true}, "-3,50"},
  };
  for (const auto& c : cases) {
    const auto share = ShareOf(Money(c.cost), c.shares);
    ASSERT_TRUE(share);
    EXPECT_EQ(ShareText(*share, c.form), c.text) << c.cost << " / " << c.shares;
  }
}

TEST(Shares, ShareIsRoundedToFourDecimalsHalvesToEven) {
  // 0.0001 shared by 2 is half a ten-thousandth: to the even neighbour 0.
  EXPECT_EQ(ShareOf(Currency{1}, 2)->tenThousandths, 0);
  EXPECT_EQ(ShareOf(Currency{3}, 2)->tenThousandths, 2);
  EXPECT_EQ(ShareOf(Currency{-3}, 2)->tenThousandths, -2);
  EXPECT_EQ(ShareOf(Money(2), 3)->tenThousandths, 6667);
  EXPECT_FALSE(ShareOf(Money(2), 0));
}

TEST(Shares, QuoteWritesTheShareWithTwoDecimalsRoundedHalfUp) {
  EXPECT_EQ(QuoteShareText(Money(252), 1), "252,00");
  EXPECT_EQ(QuoteShareText(Money(252), 4), "63,00");
  EXPECT_EQ(QuoteShareText(Money(2), 3), "0,67");  // 0.6667
  EXPECT_EQ(QuoteShareText(Money(0.25), 2), "0,13");  // 0.125 rounds up
  EXPECT_FALSE(QuoteShareText(Money(252), 0));
  // The window and the receipts write one share the same way.
  for (long long shares : {3LL, 7LL, 255LL, 1000LL, 9999LL}) {
    SCOPED_TRACE(shares);
    EXPECT_EQ(*QuoteShareText(Money(25.5), shares), ShareText(*ShareOf(Money(25.5), shares), ShareTextForm{false}));
  }
}

class CostToDivideTest : public ::testing::Test {
 protected:
  ProgramState s;
  void SetUp() override {
    FillCombinationCountsOfFive(s.tables);
    s.system.ColumnPrice = Money(1);
    s.system.SystemCostText = "dal pronostico";
  }
};

TEST_F(CostToDivideTest, FinalBeatsPassedBeatsTheIntegralSystem) {
  EXPECT_EQ(CostToDivide(s, 10).tenThousandths, Money(252).tenThousandths);
  EXPECT_EQ(s.system.SystemCostText, "dal pronostico");  // what the board formatted last
  EXPECT_EQ(CostToDivide(s, 56).tenThousandths, 0);
  EXPECT_EQ(CostToDivide(s, -1).tenThousandths, 0);
  // Under five numbers there is no column to pay for (the table holds 1).
  for (int n : {0, 1, 4}) EXPECT_EQ(CostToDivide(s, n).tenThousandths, 0) << n;
  EXPECT_EQ(CostToDivide(s, 5).tenThousandths, Money(1).tenThousandths);

  s.system.DrawsToPlay = 2;
  s.columns.PassedColumnCount = 150;
  EXPECT_EQ(CostToDivide(s, 10).tenThousandths, Money(300).tenThousandths);
  EXPECT_EQ(s.system.SystemCostText, "300,00");
  s.columns.FinalColumnCount = 90;
  EXPECT_EQ(CostToDivide(s, 10).tenThousandths, Money(180).tenThousandths);
  EXPECT_EQ(s.system.SystemCostText, "180,00");
}

TEST(SystemCost, FormatSystemCostWritesTheProgramWideText) {
  SystemState sys;
  sys.ColumnPrice = Money(0.5);
  sys.DrawsToPlay = 3;
  FormatSystemCost(sys, 1000);
  EXPECT_EQ(sys.SystemCostText, "1.500,00");
  FormatSystemCost(sys, 0);
  EXPECT_EQ(sys.SystemCostText, "0");  // replaced, not appended
}

}  // namespace
}  // namespace kvt
