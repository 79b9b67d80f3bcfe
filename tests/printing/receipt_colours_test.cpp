// The receipt colours: the palette and the three colours file forms.
#include <gtest/gtest.h>

#include "printing/receipt_colours.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

TEST(ReceiptPalette, DarkestGreyIsOneAndCornersAreAsDesigned) {
  EXPECT_EQ(kReceiptPalette[0][0], 16777215);
  EXPECT_EQ(kReceiptPalette[0][4], 1);
  EXPECT_EQ(kReceiptPalette[1][2], 255);
  EXPECT_EQ(kReceiptPalette[7][4], 18 + 256 * 140 + 65536 * 199);
  EXPECT_EQ(kPyramidPaletteFirstRow[3], 0x404040);
}

TEST(ReceiptColourForms, WriteAndReadEachForm) {
  using F = ReceiptColourForm;
  EXPECT_EQ(ColourNumberText(F::Receipt, 255), " 255");
  EXPECT_EQ(ColourNumberText(F::SlipReceipt, 255), "255");
  EXPECT_EQ(ColourNumberText(F::Crossword, 16777215), "16777215");
  EXPECT_EQ(ColourNumberText(F::Receipt, -2147483633), "-2147483633");
  EXPECT_EQ(ColourNumberText(F::SlipReceipt, -5), "-5");
  for (F f : {F::Receipt, F::SlipReceipt, F::Crossword}) {
    EXPECT_EQ(ReadColourLine(f, " 255"), 255);
    EXPECT_EQ(ReadColourLine(f, "255"), 255);
    EXPECT_EQ(ReadColourLine(f, "  -2147483633  "), -2147483633);
  }
  // Lines that are no plain number: the receipt takes the leading number or
  // 0, the receipts on slips leave their elements alone.
  struct Case {
    const char* line;
    std::optional<std::int32_t> receipt, slip;
  } cases[] = {{"", 0, std::nullopt}, {"12abc", 12, std::nullopt}, {"abc", 0, std::nullopt},
               {"99999999999999", 2147483647, std::nullopt}, {"1 2", 12, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadColourLine(F::Receipt, c.line), c.receipt) << c.line;
    EXPECT_EQ(ReadColourLine(F::SlipReceipt, c.line), c.slip) << c.line;
  }
}

class ReceiptColourFiles : public test::PrintingHome {};

TEST_F(ReceiptColourFiles, LinesReadBackUnchangedAndNoFolderMeansNoFile) {
  const std::vector<std::string> lines{" 255", "  spazio, con virgola", ""};
  EXPECT_FALSE(WriteColourFileLines(home_, kReceiptColoursFile, lines));  // no piramide folder
  EXPECT_FALSE(std::filesystem::exists(home_ / "piramide"));
  std::filesystem::create_directories(home_ / "piramide");
  ASSERT_TRUE(WriteColourFileLines(home_, kReceiptColoursFile, lines));
  EXPECT_EQ(Read("piramide/cedolag.txt"), " 255\r\n  spazio, con virgola\r\n\r\n");
  EXPECT_EQ(ReadColourFileLines(home_, kReceiptColoursFile), lines);
  EXPECT_TRUE(ReadColourFileLines(home_, kSlipReceiptColoursFile).empty());
}

}  // namespace
}  // namespace kvt
