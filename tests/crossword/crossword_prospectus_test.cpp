/*
 * Draws the crossword prospectus on a recording preview device and checks the recorded operations:
 * texts, frames, strokes, colours and their places. Tests set fields of the shared state_, call
 * Draw, then look operations up with Text, Ops or HasRect. Expected places are written in the
 * page's user units and converted by At, which asks the device that recorded the page. So Draw has
 * to come before At, and pages or pointers taken from one Draw must not be used after the next.
 * The last test calls the two caption functions directly, with no device.
 */
#include "crossword/crossword_prospectus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "../printing/print_fakes.h"
#include "../printing/printing_fixture.h"
#include "crossword/crossword_editor.h"
#include "crossword/line_systems.h"
#include "core/text_file.h"
#include "crossword_fixture.h"
#include "printing/printer_preview.h"

namespace kvt {
namespace {

using testing::FillCrossword;

// Owns the fakes the preview device is built on. They are declared before dev_, so dev_ is
// destroyed first, while the printer and the ui it was given still exist.
class Prospectus : public test::PrintingHome {
 protected:
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;

  // The base goes first because home_ and state_ are used straight after it. The baseline is a 9
  // by 9 grid in mode 1 with one draw, one share and a column price of 1,00 (10000 units), so a
  // cost in euro equals the number of columns.
  void SetUp() override {
    PrintingHome::SetUp();
    std::filesystem::create_directories(home_ / "piramide");
    CrosswordState& cw = state_.crossword;
    FillCrossword(cw, 9, 9);
    cw.CrosswordMode = 1;
    cw.CrosswordName = "prova";
    // Indexed by line length, guarantee code and number of fixed cells; tests read the same table
    // to build the column figures they expect.
    FillLineSystemColumns(cw.editorCounts.LineSystemColumns);
    state_.system.ColumnPrice = Currency{10000};
    state_.system.DrawsToPlay = 1;
    state_.system.QuotaCount = 1;
  }
  // The document, drawn afresh; pages read back.
  const std::vector<MetaPage>& Draw() {
    // A new device for each call, so operations of an earlier page can't satisfy a later check.
    // The old device goes away here, together with what it recorded.
    dev_ = std::make_unique<cPrinterPreview>(printer, ui, state_);
    // Tests write the grid directly, so its numbers are counted again before the page is drawn
    // from them.
    CrosswordEditor(state_).CountGridNumbers();
    DrawCrosswordProspectus(*dev_, state_, "1.0.5");
    return dev_->RecordedPages();
  }
  // Expected points pass through the device's own conversion, which lets tests compare coordinates
  // for equality without a tolerance.
  std::pair<double, double> At(int x, int y) const {
    const auto p = dev_->UserToDevice(x, y);
    return {static_cast<double>(p.first), static_cast<double>(p.second)};
  }
  static std::pair<double, double> Corner(const MetaOp& op) { return {op.x1, op.y1}; }
  // Matches the whole string, blanks included, and gives the first hit in drawing order. The
  // pointer leads into page.ops, so the distance between two results tells which was drawn first.
  static const MetaOp* Text(const MetaPage& page, const std::string& text) {
    for (const MetaOp& op : page.ops)
      if (op.kind == MetaOp::Kind::TextRect && op.text == text) return &op;
    return nullptr;
  }
  static std::vector<const MetaOp*> Ops(const MetaPage& page, MetaOp::Kind kind) {
    std::vector<const MetaOp*> out;
    for (const MetaOp& op : page.ops)
      if (op.kind == kind) out.push_back(&op);
    return out;
  }
  // Compares the two opposite corners in the order given and ignores pen and brush, so filled and
  // hollow rectangles both count.
  bool HasRect(const MetaPage& page, int x1, int y1, int x2, int y2) const {
    const auto a = At(x1, y1), b = At(x2, y2);
    for (const MetaOp* op : Ops(page, MetaOp::Kind::Rect))
      if (op->x1 == a.first && op->y1 == a.second && op->x2 == b.first && op->y2 == b.second) return true;
    return false;
  }
  std::unique_ptr<cPrinterPreview> dev_;
};

TEST_F(Prospectus, SettingsSizeDiagonalsAndTheShopPanel) {
  // The count of 16 comes from diagonals of at least five cells. On 9 by 9, c - r runs from -4 to
  // 4, which is nine diagonals; without the main one eight remain, and the other direction doubles
  // that.
  state_.crossword.CrosswordSecondaryDiagonals = 1;
  state_.crossword.CrosswordMainDiagonals = 1;
  // The prospectus reworks the editor's captions: the cost loses its blanks and equals sign and
  // becomes "Euro:1.234,00", while the column figure is shown again after "Combinazioni = ".
  state_.crossword.editorCounts.ColumnCaption = "Colonne =  1234";
  state_.crossword.editorCounts.CostCaption = "Euro:     =   1.234,00";
  state_.system.ContestNumber = 77;
  state_.system.EuroNumberChoice[3] = 1;
  state_.system.EuroNumberChoice[7] = 1;
  const MetaPage& page = Draw().front();
  const MetaOp* size = Text(page, "( 9 x 9 )");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(Corner(*size), At(650, 640));
  EXPECT_EQ(size->textColor, 0x0000FFu);
  for (const char* line : {"Dimensioni Cruciverba Orizzontale = 9", "Dimensioni Cruciverba Verticale   = 9",
                           "Diagonali                         = 2", "Diagonali Secondari               = 16",
                           "Cruciverba con Sviluppo           = Globale", "Concorso                       N° = 77",
                           "Nome del Sistema                  = prova", "Euro:1.234,00", "Combinazioni = 1234",
                           " 3, 7,", "  Serovanta. 1.0.5", "Prospetto:", "Cruciverba"})
    EXPECT_NE(Text(page, line), nullptr) << line;
  // Each panel is a pair of nested frames, the inner one 10 units inside the outer on every side.
  for (const auto& [x1, y1, x2, y2] : {std::array{40, 30, 700, 270}, std::array{50, 40, 690, 260},
                                       std::array{1390, 30, 2030, 270}, std::array{1400, 40, 2020, 260}})
    EXPECT_TRUE(HasRect(page, x1, y1, x2, y2)) << x1 << "," << y1 << "-" << x2 << "," << y2;
  // An empty ShopName leaves the left panel empty.
  for (const MetaOp& op : page.ops) {
    // Any text starting above the panels' lower edge (y 270) has to begin at or beyond x 700, the
    // left panel's right edge.
    if (op.kind == MetaOp::Kind::TextRect && op.y1 < At(0, 270).second) {
      EXPECT_GE(op.x1, At(700, 0).first) << op.text;
    }
  }

  // On 9 rows by 12 columns, c - r from -4 to 7 gives twelve diagonals of five cells or more, so
  // 24 in both directions. The main diagonals drop to 0 although their flag is still set, because
  // the grid is not square.
  FillCrossword(state_.crossword, 9, 12);
  state_.settings.ShopName = "Da Mario";
  state_.settings.ShopKind = 9;
  const MetaPage& wide = Draw().front();
  EXPECT_NE(Text(wide, "Diagonali Secondari               = 24"), nullptr);
  EXPECT_NE(Text(wide, "Diagonali                         = 0"), nullptr);
  EXPECT_NE(Text(wide, std::string(26, ' ') + std::string(20, '-')), nullptr);
  EXPECT_NE(Text(wide, "Telefono: "), nullptr);
}

TEST_F(Prospectus, NumbersOfTheGridFixedOnesIncluded) {
  // Row 0 holds 1..9 with 4 fixed; nothing else but black cells.
  FillCrossword(state_.crossword, 9, 9, [](int r, int c) { return r > 0 ? 200 : c == 3 ? 104 : c + 1; });
  const MetaPage& page = Draw().front();
  EXPECT_NE(Text(page, "Numeri in Gioco   9"), nullptr);
  // The first line covers 1 to 10, with dashes for a number not in the grid. The fixed cell 104
  // appears as a plain 4 and is part of the nine in play.
  const MetaOp* first = Text(page, "     1  2  3  4  5  6  7  8  9  --");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Corner(*first), At(15, 2030));
  EXPECT_NE(Text(page, "     -- -- -- -- --"), nullptr);  // 51..55
}

TEST_F(Prospectus, ShareBlockOnlyForSharesAndACost) {
  struct Case {
    Long columns, quota;
    std::int64_t price;
    int mode;
    const char* amount;  // empty: no block
  };
  // The amount is columns times price divided by shares: 10 at 1,00 in 4 gives 2,50, and 10 in 3
  // gives 3,33. A single share or a zero price leaves the whole block out.
  const Case cases[] = {{10, 4, 10000, 1, "      2,50"}, {25, 2, 10000, 2, "      12,50"}, {10, 3, 10000, 3, "      3,33"},
                        {10, 1, 10000, 1, ""},            {10, 4, 0, 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns * 10 + c.quota);
    state_.crossword.editorCounts.ColumnCaption = "Colonne = " + Str(c.columns);
    state_.system.QuotaCount = c.quota;
    state_.system.ColumnPrice = Currency{c.price};
    state_.crossword.CrosswordMode = static_cast<Integer>(c.mode);
    const MetaPage& page = Draw().front();
    const MetaOp* amount = Text(page, c.amount);
    const MetaOp* euro = Text(page, "Euro =");
    // Without a block both labels must be missing too, not just the amount.
    if (!*c.amount) {
      EXPECT_EQ(euro, nullptr);
      EXPECT_EQ(Text(page, "QUOTE = "), nullptr);
      continue;
    }
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(euro, nullptr);
    EXPECT_EQ(amount->textColor, 0x0000FFu);
    EXPECT_EQ(Corner(*amount), At(910, 2270));
    EXPECT_EQ(Corner(*euro), At(920, 2290));
    EXPECT_GT(euro - &page.ops.front(), amount - &page.ops.front());  // drawn over the blanks
    const MetaOp* quote = Text(page, "QUOTE = ");
    ASSERT_NE(quote, nullptr);
    // Mode 3 moves the share block to the lower left and puts a frame round it; modes 1 and 2 keep
    // it in the upper place without that frame.
    EXPECT_EQ(Corner(*quote), c.mode == 3 ? At(150, 2560) : At(920, 2080));
    EXPECT_EQ(HasRect(page, 100, 2510, 1250, 2900), c.mode == 3);
  }
}

// The strokes of the secondary diagonals by the cells they cross.
struct Strokes {
  // Pairs are (row, column). A falling stroke is recorded from top-left to bottom-right, a rising
  // one from top-right to bottom-left.
  std::set<std::pair<int, int>> falling, rising;
};

TEST_F(Prospectus, GridStrokesFollowTheDiagonalsOfFiveCells) {
  // Draws a grid and sorts its lines by cell. The grid fills a square of 1180 units from (100,
  // 750) whatever its shape, so cells of a 7 by 5 grid are 236 wide and about 168.57 high.
  auto strokes = [&](int rows, int cols) {
    FillCrossword(state_.crossword, rows, cols);
    state_.crossword.CrosswordSecondaryDiagonals = 1;
    const MetaPage& page = Draw().front();
    const double W = 1180.0 / cols, H = 1180.0 / rows;
    Strokes s;
    for (const MetaOp* op : Ops(page, MetaOp::Kind::Line)) {
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
          // Corners are rounded half to even in user units before the conversion. Row 1 of seven
          // starts at 918.57, so 919; leaving the rounding out could shift a corner and lose the
          // match.
          const auto tl = At(static_cast<int>(RoundHalfEven(100 + c * W)), static_cast<int>(RoundHalfEven(750 + r * H)));
          const auto br =
              At(static_cast<int>(RoundHalfEven(100 + (c + 1) * W)), static_cast<int>(RoundHalfEven(750 + (r + 1) * H)));
          if (op->x1 == tl.first && op->y1 == tl.second && op->x2 == br.first && op->y2 == br.second)
            s.falling.insert({r, c});
          if (op->x1 == br.first && op->y1 == tl.second && op->x2 == tl.first && op->y2 == br.second)
            s.rising.insert({r, c});
        }
    }
    return s;
  };
  const Strokes tall = strokes(7, 5);
  std::set<std::pair<int, int>> falling, rising;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) {
      // In 7 rows by 5 columns the diagonal c - r = -2 starts at (2, 0) and has five cells, while
      // -3 would have four. Likewise c + r = 4 and 6 have five cells, and 3 and 7 only four.
      if (c - r >= -2 && c - r <= 0) falling.insert({r, c});
      if (c + r >= 4 && c + r <= 6) rising.insert({r, c});
    }
  EXPECT_EQ(tall.falling, falling);
  EXPECT_EQ(tall.rising, rising);
  // The only diagonals of five cells in a 5 by 5 grid are the two main ones, which are not
  // secondary, so no stroke is expected.
  const Strokes square = strokes(5, 5);
  EXPECT_TRUE(square.falling.empty());
  EXPECT_TRUE(square.rising.empty());
}

TEST_F(Prospectus, GridColoursFromTheReceiptColoursFile) {
  state_.crossword.CrosswordMainDiagonals = 1;
  // Value 207 is a black cell carrying the number 7; -1 leaves the other cells to the helper's own
  // filling.
  FillCrossword(state_.crossword, 5, 5, [](int r, int c) { return r == 0 && c == 0 ? 207 : -1; });
  auto cell = [&](const MetaPage& page, int r, int c) -> const MetaOp* {
    const auto tl = At(100 + 236 * c, 750 + 236 * r);
    // Hollow rectangles are passed over so that an outline at the same corner is not taken for the
    // cell's fill.
    for (const MetaOp* op : Ops(page, MetaOp::Kind::Rect))
      if (op->x1 == tl.first && op->y1 == tl.second && !op->brush.hollow) return op;
    return nullptr;
  };
  struct Case {
    const char* file;  // nullptr: no file
    std::uint32_t diagonal, number;
  };
  // The third value colours the numbers and the eleventh the diagonals. An eleventh value of 0
  // gives the default 0x00FFFF, just as a missing file does, while 1 is used as it stands. In the
  // short file 16711680 is 0xFF0000.
  const Case cases[] = {{nullptr, 0x00FFFF, 0},
                        {"1\r\n2\r\n255\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n 0\r\n", 0x00FFFF, 255},
                        {"1\r\n2\r\n255\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n 1\r\n", 1, 255},
                        // a short file: the eleventh value is the tenth line's
                        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n16711680\r\n", 0xFF0000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "none");
    // Clears the file of the previous case, so the case without one really runs without it;
    // removing a file that is absent is no error.
    std::filesystem::remove(home_ / "piramide" / "cedolac.txt");
    if (c.file) Write("piramide/cedolac.txt", c.file);
    const MetaPage& page = Draw().front();
    const MetaOp* corner = cell(page, 0, 0);  // a black cell on a diagonal
    // Cell (1, 2) is on neither main diagonal (1 differs from 2, and 1 + 2 is not 4), so it must
    // stay white in each case.
    const MetaOp* inner = cell(page, 1, 2);
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(corner->brush.color, c.diagonal);
    EXPECT_EQ(inner->brush.color, kWhite);
    const MetaOp* seven = Text(page, "7");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->textColor, c.number);
    EXPECT_EQ(seven->bkColor, c.diagonal);
  }
  // Starting from -1 proves that the reader writes both values. It gives 0 for a missing file, so
  // the default diagonal colour is chosen later, when the page is drawn.
  double n = -1, d = -1;
  std::filesystem::remove(home_ / "piramide" / "cedolac.txt");
  ReadProspectusColours(home_, n, d);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 0);
}

TEST_F(Prospectus, AvanzataListRunsOntoASecondPage) {
  CrosswordState& cw = state_.crossword;
  cw.CrosswordMode = 3;
  int entries = 0;
  // Seven lengths by four fixed counts would give 28 entries; the cap of 26 leaves exactly one
  // more than the first page holds.
  for (int L = 5; L <= 11 && entries < 26; ++L)
    for (int f = 0; f <= 3 && entries < 26; ++f, ++entries) {
      cw.editorCounts.LineLengthCounts(L, f) = 3;
      // The table is numbered from 1 with four slots per length: length 5 with 0 fixed is slot 1,
      // length 11 with 1 fixed is 4 * 6 + 1 + 1 = 26.
      cw.CrosswordAdvancedTable[4 * (L - 5) + f + 1] = 2;
    }
  const auto& pages = Draw();
  ASSERT_EQ(pages.size(), 2u);
  const MetaOp* first = Text(pages[0], " 3 Sistemi di Lunghezza 5  Fisse 0  colonne  " +
                                           std::to_string(3 * cw.editorCounts.LineSystemColumns(5, 2, 0)) +
                                           "\n Garanzia 3 punti  su 5 Numeri");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Corner(*first), At(1310, 810));
  EXPECT_NE(Text(pages[0], "Condizioni: sul Sistema Avanzato"), nullptr);
  // Matches the start of the text, since the column figure after it depends on the table.
  const auto entryAt = [&](const MetaPage& page, const std::string& head) -> const MetaOp* {
    for (const MetaOp& op : page.ops)
      if (op.text.rfind(head, 0) == 0) return &op;
    return nullptr;
  };
  const MetaOp* e25 = entryAt(pages[0], " 3 Sistemi di Lunghezza 11  Fisse 0");
  const MetaOp* e26 = entryAt(pages[1], " 3 Sistemi di Lunghezza 11  Fisse 1");
  ASSERT_NE(e25, nullptr);
  ASSERT_NE(e26, nullptr);
  // Entries are 80 units apart from 810, so the 25th is at 810 + 24 * 80 = 2730. The next one
  // starts again at 30 on the second page, under a frame of its own and without the heading.
  EXPECT_EQ(Corner(*e25), At(1310, 2730));
  EXPECT_EQ(Corner(*e26), At(1310, 30));
  EXPECT_TRUE(HasRect(pages[0], 1300, 750, 2000, 2820));
  EXPECT_TRUE(HasRect(pages[1], 1300, 10, 2000, 160));
  EXPECT_EQ(Text(pages[1], "Condizioni: sul Sistema Avanzato"), nullptr);
}

TEST_F(Prospectus, NormaleAndGlobaleLists) {
  CrosswordState& cw = state_.crossword;
  cw.CrosswordMode = 2;
  cw.CrosswordRemoveDuplicates = 1;
  cw.CrosswordDuplicatesRemoved = 4;
  // Indices are family, line length and fixed cells: nine rows of nine numbers, and nine columns
  // of nine with one fixed.
  cw.CrosswordSystemCounts(1, 9, 0) = 9;
  cw.CrosswordSystemCounts(2, 9, 1) = 9;
  cw.CrosswordGuarantees[1] = 0;
  cw.CrosswordGuarantees[2] = 6;
  const MetaPage& normale = Draw().front();
  EXPECT_NE(Text(normale, "Condizioni:  Sistema Globale"), nullptr);
  const std::string rows = " 9  Sistemi Orizzontali   colonne  " + Str(9LL * cw.editorCounts.LineSystemColumns(9, 0, 0)) +
                           "\n Garanzia integrale";
  const MetaOp* horizontal = Text(normale, rows);
  ASSERT_NE(horizontal, nullptr);
  EXPECT_EQ(Corner(*horizontal), At(1310, 810));
  const MetaOp* vertical = nullptr;
  // Found by its beginning, because the test does not fix the column figure of code 6.
  for (const MetaOp& op : normale.ops)
    if (op.text.rfind(" 9  Sistemi Verticali    colonne  ", 0) == 0) vertical = &op;
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(Corner(*vertical), At(1310, 890));
  const MetaOp* removed = Text(normale, "Colonne Uguali Eliminate =  4");
  ASSERT_NE(removed, nullptr);
  // The line stands one empty row below the list: two entries end at 810 + 160 = 970, and 80 more
  // make 1050. With no entries the same sum gives 890.
  EXPECT_EQ(Corner(*removed), At(1310, 1050));
  EXPECT_TRUE(HasRect(normale, 1300, 750, 2000, 1930));

  cw.CrosswordMode = 1;
  // With no systems the list and its frame go, but the line on removed columns stays and shows 0,
  // as the flag for removal is still set.
  cw.CrosswordSystemCounts.Fill(0);
  cw.CrosswordDuplicatesRemoved = 0;
  const MetaPage& empty = Draw().front();
  const MetaOp* none = Text(empty, "Colonne Uguali Eliminate =  0");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(Corner(*none), At(1310, 890));
  EXPECT_FALSE(HasRect(empty, 1300, 750, 2000, 1930));

  // Mode 1 takes its counts from family 1 but its guarantee from entry 5, and names no direction
  // in the row.
  cw.CrosswordSystemCounts(1, 5, 0) = 76;
  cw.CrosswordGuarantees[5] = 1;
  const MetaPage& global = Draw().front();
  EXPECT_NE(Text(global, " 76  Sistemi    colonne  " + Str(76LL * cw.editorCounts.LineSystemColumns(5, 1, 0)) +
                             "\n Garanzia 4 punti  su 5 Numeri"),
            nullptr);
  EXPECT_TRUE(HasRect(global, 1300, 750, 2000, 1930));
}

// The count the editor shows before a development is the count of the
// table the development loads: one figure on the page for a 25-number line
// under "4 con 5 estratti".
TEST_F(Prospectus, OneFigureForALineWhoseTableIsAboveItsStatedSize) {
  CrosswordState& cw = state_.crossword;
  // Black cells fill every row but the first, leaving a single horizontal line of 25 numbers.
  FillCrossword(cw, 5, 25, [](int r, int) { return r == 0 ? -1 : 200; });
  cw.CrosswordGuarantees[5] = 1;
  CrosswordEditor editor(state_);
  // The systems are counted first, then their columns with code 1 in slot 5, the same code the
  // guarantee above holds. Both results stay in state_, where Draw finds them.
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  editor.CountFamilyColumns({0, 0, 0, 0, 0, 1}, 0);
  const MetaPage& page = Draw().front();
  EXPECT_NE(Text(page, "Combinazioni = 939"), nullptr);
  EXPECT_NE(Text(page, " 1  Sistemi    colonne   939\n Garanzia 4 punti  su 5 Numeri"), nullptr);
  // Looks through every operation, so the stated size 900 can't turn up anywhere on the page
  // beside 939.
  for (const MetaOp& op : page.ops) EXPECT_EQ(op.text.find("900"), std::string::npos) << op.text;
}

TEST(ProspectusCaptions, CodesOutsideTheTableKeepTheCaption) {
  CrosswordState cw;
  std::string caption = "prima";
  // Code 9 has no caption, so the string passed in must come back untouched; callers therefore see
  // whatever it held before.
  cw.CrosswordGuarantees[3] = 9;
  FamilyGuaranteeCaption(cw, 3, caption);
  EXPECT_EQ(caption, "prima");
  cw.CrosswordGuarantees[3] = 5;
  FamilyGuaranteeCaption(cw, 3, caption);
  EXPECT_EQ(caption, " Garanzia 3 punti  su 3 Numeri");
  // Slot 84 is length 25 with 3 fixed cells: 4 * 20 + 3 + 1. Index 300 is past the slots and must
  // leave the caption alone.
  cw.CrosswordAdvancedTable[84] = 0;
  AdvancedGuaranteeCaption(cw, 84, caption);
  EXPECT_EQ(caption, " Garanzia integrale");
  AdvancedGuaranteeCaption(cw, 300, caption);
  EXPECT_EQ(caption, " Garanzia integrale");
}

}  // namespace
}  // namespace kvt
