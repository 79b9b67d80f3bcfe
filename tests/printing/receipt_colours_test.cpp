// The receipt colours: the palette and the three colours file forms.
#include <gtest/gtest.h>

#include <fstream>

#include "core/program_folder.h"
#include "printing/receipt_colours.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

TEST(ReceiptPalette, DarkestGreyIsOneAndCornersAreAsDesigned) {
  EXPECT_EQ(kReceiptPalette[0][0], 16777215);
  EXPECT_EQ(kReceiptPalette[0][4], 1);
  EXPECT_EQ(kReceiptPalette[1][2], 255);
  // A colour is one number made of three bytes with the weights 1, 256 and 65536; here 18, 140 and
  // 199 give 13077522. White is 255 in all three, 16777215.
  EXPECT_EQ(kReceiptPalette[7][4], 18 + 256 * 140 + 65536 * 199);
  EXPECT_EQ(kPyramidPaletteFirstRow[3], 0x404040);
}

TEST(ReceiptColourForms, WriteAndReadEachForm) {
  using F = ReceiptColourForm;
  // Only the receipt form puts a blank before a non-negative number; a minus sign takes the place
  // of that blank. The readers accept a number with or without blanks around it in all three
  // forms.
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
  // The writer does not create the folder; it returns false and leaves nothing behind.
  EXPECT_FALSE(WriteColourFileLines(home_, kReceiptColoursFile, lines));  // no piramide folder
  EXPECT_FALSE(std::filesystem::exists(home_ / "piramide"));
  std::filesystem::create_directories(home_ / "piramide");
  ASSERT_TRUE(WriteColourFileLines(home_, kReceiptColoursFile, lines));
  EXPECT_EQ(Read("piramide/cedolag.txt"), " 255\r\n  spazio, con virgola\r\n\r\n");
  // The lines come back as written, with leading blanks, the comma and the empty last line,
  // although three lines are not the full count for this form.
  EXPECT_EQ(ReadColourFile(home_, ReceiptColourForm::Receipt).lines, lines);
  const ColourFileRead missing = ReadColourFile(home_, ReceiptColourForm::SlipReceipt);
  EXPECT_TRUE(missing.lines.empty());
  EXPECT_FALSE(missing.found);
  EXPECT_TRUE(missing.Whole());  // a missing file is no damage
}

// Each form's file reads whole with its count of lines, each ended, every
// colour line a colour number alone; cut, a value beyond 32 bits or a line
// of garbage does not, and says why.
TEST_F(ReceiptColourFiles, EachFormsFileReadsWholeOrSaysWhy) {
  std::filesystem::create_directories(home_ / "piramide");
  struct Form { ReceiptColourForm form; int count; int colours; };
  // The second number is the count of lines and the third how many of them, from the top, are
  // colours. A receipt has 16 lines with 13 colours, so its last three are free text and are not
  // checked as numbers.
  const Form forms[] = {{ReceiptColourForm::Receipt, 16, 13}, {ReceiptColourForm::SlipReceipt, 10, 10},
                        {ReceiptColourForm::Crossword, 11, 11}};
  for (const Form& f : forms) {
    SCOPED_TRACE(ColourFileOf(f.form));
    EXPECT_EQ(ColourFileLineCount(f.form), f.count);
    std::vector<std::string> lines;
    for (int k = 1; k <= f.count; ++k)
      lines.push_back(k <= f.colours ? ColourNumberText(f.form, 255 * k) : "  Bar, via Roma");
    ASSERT_TRUE(WriteColourFileLines(home_, ColourFileOf(f.form), lines));
    std::ifstream in(ResolvePath(home_, ColourFileOf(f.form)), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const ColourFileRead read = ReadColourFile(home_, f.form);
    EXPECT_TRUE(read.found);
    EXPECT_TRUE(read.Whole()) << read.damage;
    EXPECT_EQ(read.lines, lines);
    struct Case { std::string bytes; std::string why; };
    std::string cut5;
    for (int k = 0; k < 5; ++k) cut5 += lines[static_cast<std::size_t>(k)] + "\r\n";
    std::string big = whole, garbage = whole;
    // Replaces the second line, which begins just after the first line end. The messages count
    // lines from 1, so lines[1] is reported as "riga 2" and lines[3] below as "riga 4".
    big.replace(big.find("\r\n") + 2, lines[1].size(), "99999999999");
    // The fourth colour is 255 * 4 = 1020, which does not occur in 255, 510 or 765, so the search
    // finds the right line.
    garbage.replace(garbage.find(lines[3]), lines[3].size(), "x 7 ?? zz");
    const Case cases[] = {
        {cut5, "5 righe invece di " + std::to_string(f.count)},
        {whole + "0\r\n", std::to_string(f.count + 1) + " righe invece di " + std::to_string(f.count)},
        {big, "la riga 2 non è un colore: \"99999999999\""},
        {garbage, "la riga 4 non è un colore: \"x 7 ?? zz\""},
        {whole.substr(0, whole.size() - 2), "l'ultima riga è interrotta"},
    };
    for (const Case& c : cases) {
      // The stream is a temporary that closes at the end of the statement, so the bytes are in the
      // file before it is read. Opening it empties the file, so no case inherits the damage of the
      // one before.
      std::ofstream(ResolvePath(home_, ColourFileOf(f.form)), std::ios::binary) << c.bytes;
      const ColourFileRead bad = ReadColourFile(home_, f.form);
      EXPECT_TRUE(bad.found);
      EXPECT_FALSE(bad.Whole());
      EXPECT_EQ(bad.damage, c.why);
      // Even the file with one line too many returns no more lines than the form has, so a caller
      // that fills a fixed set of elements is not handed a surplus one.
      EXPECT_LE(static_cast<int>(bad.lines.size()), f.count);
    }
  }
}

}  // namespace
}  // namespace kvt
