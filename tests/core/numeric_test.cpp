#include "core/numeric.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kvt {
namespace {

TEST(Numeric, WholeNumbersRoundHalvesToEven) {
  struct Case { double v; long long r; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
      {1e30, std::numeric_limits<long long>::max()}, {-1e30, std::numeric_limits<long long>::min()}};
  for (auto c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
  EXPECT_EQ(IntDiv(607.5, 15), 40);  // 608 \ 15
  EXPECT_EQ(IntDiv(187.5, 15), 12);  // 188 \ 15
  EXPECT_EQ(IntDiv(7, 0.4), 0);
  EXPECT_EQ(IntPart(-1.5), -2);
}

TEST(Numeric, FixedDecimalsRoundHalvesUp) {
  struct Case { double v; int d; const char* text; } cases[] = {
      {10.985, 2, "10.99"}, {2.675, 2, "2.68"}, {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"},
      {9.999, 2, "10.00"}, {0.0, 2, "0.00"}, {1234.5, 0, "1235"}, {-0.001, 2, "0.00"}};
  for (auto c : cases) EXPECT_EQ(FormatFixed(c.v, c.d), c.text) << c.v;
  EXPECT_EQ(FormatFixedComma(10.985, 2), "10,99");
}

// A figure cut to four characters ("118." of 118.33, "100." of a 100 %) shows
// its whole part, never a trailing comma; other texts only change the point.
TEST(Numeric, FiguresShownWithTheCommaNeverEndInIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"118.", "118"}, {"100.", "100"}, {" 12. ", " 12 "}, {"12.3", "12,3"}, {"0.00", "0,00"},
      {"2526.00", "2526,00"}, {"-5.", "-5"}, {".", ","}, {"a.", "a,"}, {"1.2.", "1,2,"}, {"", ""}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(WithDecimalComma(text), shown) << text;
}

TEST(Numeric, SystemCostTextInTheItalianForm) {
  auto price = [](double p) { return Currency::FromDouble(p); };
  struct Case { double price; long long draws; long long count; const char* text; } cases[] = {
      {1, 1, 0, "0"},
      {1, 1, 1, "1,00"},
      {1, 1, 999, "999,00"},
      {1, 1, 1000, "1.000,00"},
      {1, 1, 1000000, "1.000.000,00"},
      {1, 1, 3478761, "3.478.761,00"},
      {1, 1, 100000000, "100.000.000,00"},
      {1, 1, -3, "-3"},
      {0.5, 1, 1, "0,50"},
      {0.5, 1, 3, "1,50"},
      {0.05, 1, 1, "0,05"},  // under one with its zero, as every amount
      {0.1, 1, 1, "0,10"},
      {12.3456, 1, 1, "12,34"},
      {0.999, 1, 1, "0,99"},
      {1, 2, 499999999, "999.999.998,00"},
      {1, 2, 500000000, "1000000000"},
      {2.5, 1, 1000000001, "2500000002.5"},
      {1000000, 1000000, 1000, ""},
  };
  for (auto c : cases)
    EXPECT_EQ(FormatSystemCostText(price(c.price), c.draws, c.count), c.text)
        << c.price << " x " << c.draws << " x " << c.count;
}

// Sums of any size in the same form, the ten-digit ones too.
TEST(Numeric, MoneyTextGroupsEveryAmount) {
  struct Case { std::int64_t tenThousandths; const char* text; } cases[] = {
      {12630000000000LL, "1.263.000.000,00"},
      {28474335005000LL, "2.847.433.500,50"},
      {9999999999999LL, "999.999.999,99"},  // cut, not rounded
      {500, "0,05"},
      {10000, "1,00"},
      {0, "0"},
      {-30000, "-3"},
      {9223372036854775807LL, "922.337.203.685.477,58"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMoneyText(Currency{c.tenThousandths}), c.text) << c.tenThousandths;
}

// The point (the numeric keypad's key) and the comma are the same decimal
// sign; anything that is no number is refused, never read in part.
TEST(Numeric, TypedDecimalsTakeThePointAsTheComma) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> hundredths;
  } cases[] = {
      {"0.40", 40},  {".4", 40},        {"0,40", 40},     {"1.5", 150},      {"1,5", 150},
      {" 12 ", 1200}, {"12,345", 1234}, {"-2,5", -250},   {"7.", 700},       {"0", 0},
      {"", std::nullopt}, {",", std::nullopt}, {"1.2.3", std::nullopt}, {"1,2.3", std::nullopt},
      {"x9", std::nullopt}, {"2,5x", std::nullopt}, {"1 000", std::nullopt}, {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTypedDecimal(c.text, 2), c.hundredths) << c.text;
  EXPECT_EQ(ParseTypedDecimal("12,5", 0), 12);
  EXPECT_EQ(ParseTypedDecimal("9999999999999999", 2), std::nullopt);

  // The number at the start of a text: what follows it is left out.
  const Case leading[] = {
      {"50%", 5000},        {"60.25", 6025},       {" 60,25 %", 6025},  {"50 per cento", 5000},
      {"1.5.3", 150},       {"2,5x", 250},         {"-2,5%", -250},     {"7.%", 700},
      {"%50", std::nullopt}, {"abc", std::nullopt}, {",", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : leading) EXPECT_EQ(ParseLeadingTypedDecimal(c.text, 2), c.hundredths) << c.text;

  EXPECT_EQ(TypedDecimalKey('7', "1", true), '7');
  EXPECT_EQ(TypedDecimalKey('.', "0", true), ',');
  EXPECT_EQ(TypedDecimalKey(',', "0", true), ',');
  EXPECT_EQ(TypedDecimalKey('.', "0,4", true), std::nullopt);  // one sign only
  EXPECT_EQ(TypedDecimalKey('.', "0", false), std::nullopt);    // a whole-number box
  EXPECT_EQ(TypedDecimalKey('a', "", true), std::nullopt);
}

TEST(Numeric, GroupsThousandsWithDots) {
  EXPECT_EQ(GroupThousands(3478761), "3.478.761");
  EXPECT_EQ(GroupThousands(999), "999");
  EXPECT_EQ(GroupThousands(-1000), "-1.000");
}

}  // namespace
}  // namespace kvt
