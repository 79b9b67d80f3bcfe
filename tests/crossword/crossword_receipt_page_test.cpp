#include "crossword/crossword_receipt_page.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "../printing/print_fakes.h"
#include "core/program_state.h"
#include "crossword_fixture.h"
#include "printing/printer_preview.h"
#include "printing/receipt_page.h"

namespace kvt {
namespace {

using testing::FillCrossword;

// The fakes precede dev_ so that they outlive the device built on them.
class CrosswordReceiptPage : public ::testing::Test {
 protected:
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  ProgramState state;

  void SetUp() override {
    FillCrossword(state.crossword, 6, 6);
    state.crossword.CrosswordName = "cruci";
    state.crossword.CrosswordMode = 1;
    // A nonzero entry 6 is what makes the crossword's page replace the system's; without it the
    // tests below would get the ordinary page.
    state.crossword.CrosswordGuarantees[6] = 1;
    state.columns.StoredColumnCount = 120;
    state.system.ColumnPrice = Currency{10000};
    state.system.DrawsToPlay = 1;
    state.system.QuotaCount = 1;
    state.settings.ShopName = "Da Mario";
  }
  // The page drawn through the slip window's receipt routine.
  MetaPage Draw(bool rotated) {
    state.settings.SlipType = 2;
    state.settings.SlipPrintFlag = rotated ? 1 : 0;
    dev_ = std::make_unique<cPrinterPreview>(printer, ui, state);
    dev_->StartDoc();
    // Sets the coordinate system in which all places in these tests are given. At relies on it
    // too, since it converts with the same device after the drawing is done.
    dev_->ScaleMode(0, 0, 20000, 28700);
    ReceiptPageOptions options{1, {}};
    options.standIn = CrosswordStandInReceiptPage(state);
    DrawSystemReceiptPage(*dev_, state, options);
    dev_->EndDoc();
    return dev_->RecordedPage(0);
  }
  std::pair<double, double> At(double x, double y) const {
    const auto p = dev_->UserToDevice(RoundHalfEven(x), RoundHalfEven(y));
    return {static_cast<double>(p.first), static_cast<double>(p.second)};
  }
  static const MetaOp* Text(const MetaPage& page, const std::string& text) {
    for (const MetaOp& op : page.ops)
      if (op.kind == MetaOp::Kind::TextRect && op.text == text) return &op;
    return nullptr;
  }
  std::unique_ptr<cPrinterPreview> dev_;
};

TEST_F(CrosswordReceiptPage, NumbersSizedByTheLargerSide) {
  struct Case {
    int rows, cols, points;
  };
  // The larger of the two sides decides: 10 by 12 counts as 12, and 14 by 3 as 14. Five is the
  // exception to smaller grids having larger numbers, with 8 points like a side of 25.
  for (const Case c : {Case{5, 5, 8}, Case{6, 6, 22}, Case{10, 12, 14}, Case{8, 9, 18}, Case{14, 3, 10}, Case{25, 19, 8}}) {
    SCOPED_TRACE(c.rows * 100 + c.cols);
    EXPECT_EQ(CrosswordReceiptFontSize(c.rows, c.cols), c.points);
  }
  for (const Case c : {Case{5, 5, 8}, Case{6, 6, 22}, Case{10, 12, 14}}) {
    FillCrossword(state.crossword, c.rows, c.cols);
    const MetaPage page = Draw(false);
    const MetaOp* size = Text(page, "Cruciverba  " + std::to_string(c.cols) + "x" + std::to_string(c.rows));
    const MetaOp* one = Text(page, "1");  // cell (0, 0)
    ASSERT_NE(size, nullptr);
    ASSERT_NE(one, nullptr);
    // The size caption serves as a 22 point ruler, so the check doesn't depend on the device's
    // resolution. For 10 by 12 the ratio is 14 / 22, about 0.64; the tolerance absorbs heights
    // rounded to whole pixels.
    EXPECT_NEAR(static_cast<double>(one->font.heightPx) / size->font.heightPx, c.points / 22.0, 0.02);
    // A number is inset by a seventh of the cell's width and an eleventh of its height. In a 6 by
    // 6 grid that is 590 + 1100 / 7, about 747, and 2975 + 1083.3 / 11, about 3073.
    EXPECT_EQ(std::make_pair(one->x1, one->y1), At(590 + 6600.0 / c.cols / 7, 2975 + 6500.0 / c.rows / 11));
  }
}

TEST_F(CrosswordReceiptPage, StrokesOnTheDiagonalsOfFiveCellsOnBothPages) {
  const int R = 9, C = 6;
  FillCrossword(state.crossword, R, C);
  state.crossword.CrosswordSecondaryDiagonals = 1;
  using Segment = std::tuple<double, double, double, double>;
  for (bool rotated : {false, true}) {
    SCOPED_TRACE(rotated);
    const MetaPage page = Draw(rotated);
    // A set of whole segments, so a stroke drawn twice counts once.
    std::set<Segment> drawn;
    for (const MetaOp& op : page.ops)
      if (op.kind == MetaOp::Kind::Line) drawn.insert({op.x1, op.y1, op.x2, op.y2});
    // Corners of a cell as the page is read: top-left, top-right, bottom-left, bottom-right.
    auto corners = [&](int r, int c) {
      // On the turned page rows advance along x and columns run from y 7500 towards smaller
      // values. That is why the row edge comes first in the calls to At and the column edge is
      // subtracted.
      if (rotated) {
        const double w = 6500.0 / R, h = 6900.0 / C;
        const double top = 2950 + r * w, bottom = 2950 + (r + 1) * w, left = 7500 - c * h, right = 7500 - (c + 1) * h;
        return std::array{At(top, left), At(top, right), At(bottom, left), At(bottom, right)};
      }
      const double a = 6600.0 / C, b = 6500.0 / R;
      const double left = 590 + c * a, right = 590 + (c + 1) * a, top = 2975 + r * b, bottom = 2975 + (r + 1) * b;
      return std::array{At(left, top), At(right, top), At(left, bottom), At(right, bottom)};
    };
    // Segments are compared end by end, so direction matters: falling strokes start top-left,
    // rising ones bottom-left.
    auto falling = [&](int r, int c) {
      const auto k = corners(r, c);
      return Segment{k[0].first, k[0].second, k[3].first, k[3].second};
    };
    auto rising = [&](int r, int c) {
      const auto k = corners(r, c);
      return Segment{k[2].first, k[2].second, k[1].first, k[1].second};
    };
    // With 9 rows and 6 columns, (0, 1) to (4, 5) and (0, 4) to (4, 0) are the shortest diagonals
    // that still get strokes.
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(drawn.count(falling(i, 1 + i))) << "falling " << i;
      EXPECT_TRUE(drawn.count(rising(i, 4 - i))) << "rising " << i;
    }
    // One step further into the corner the diagonals have four cells and must stay empty.
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(drawn.count(falling(i, 2 + i))) << "four cells " << i;
      EXPECT_FALSE(drawn.count(rising(i, 3 - i))) << "four cells " << i;
    }
    // Each comparison adds one per direction, so a cell crossed both ways counts twice. Falling
    // diagonals hold 5 + 4 * 6 + 5 = 34 cells and rising ones as many, 68 in all; an extra line
    // anywhere on the page would break the equality.
    std::size_t expected = 0;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) expected += (c - r >= -4 && c - r <= 1) + (c + r >= 4 && c + r <= 9);
    EXPECT_EQ(drawn.size(), expected);
  }
  // Both diagonals of five cells are main ones here, so nothing is stroked although the secondary
  // flag is still on.
  FillCrossword(state.crossword, 5, 5);
  const MetaPage square = Draw(false);
  for (const MetaOp& op : square.ops) EXPECT_NE(op.kind, MetaOp::Kind::Line);
}

TEST_F(CrosswordReceiptPage, GuaranteeLinesByMode) {
  state.crossword.CrosswordMode = 3;
  const MetaPage turned = Draw(true);
  const MetaOp* mixed = Text(turned, "Sistema Avanzato, Condizioni Miste");
  ASSERT_NE(mixed, nullptr);
  // Escapement is in tenths of a degree: 900 is text turned by 90 degrees.
  EXPECT_EQ(mixed->font.escapement, 900);
  EXPECT_EQ(std::make_pair(mixed->x1, mixed->y1), At(11100, 7200));
  // The two layouts differ by the final full stop, and the exact match of Text keeps them apart.
  EXPECT_EQ(Text(turned, "Sistema Avanzato, Condizioni Miste."), nullptr);
  const MetaPage upright = Draw(false);
  EXPECT_NE(Text(upright, "Sistema Avanzato, Condizioni Miste."), nullptr);
  EXPECT_EQ(Text(upright, "Sistema Avanzato, Condizioni Miste"), nullptr);

  // Normale on a grid that is not square, with secondary diagonals.
  FillCrossword(state.crossword, 7, 9);
  state.crossword.CrosswordMode = 2;
  state.crossword.CrosswordMainDiagonals = 1;
  state.crossword.CrosswordSecondaryDiagonals = 1;
  // Entry k gets code k, so each caption shows which entry it was read from: 1 gives "4 su 5", 2
  // gives "3 su 5" and 4 gives "4 su 4".
  for (int k = 1; k <= 4; ++k) state.crossword.CrosswordGuarantees[k] = k;
  for (bool rotated : {true, false}) {
    const MetaPage page = Draw(rotated);
    EXPECT_NE(Text(page, "Orizzontale Garanzia. 4 su 5 N°"), nullptr);
    EXPECT_NE(Text(page, "Verticale Garanzia 3 su 5 N°"), nullptr);
    // The main diagonal's line is left out on 7 by 9 even with its flag on and a guarantee set.
    EXPECT_EQ(Text(page, "Diagonale Principale Garanzia 2 su 5 N°"), nullptr);
    const MetaOp* secondary = Text(page, "Diagonale Secondaria Garanzia 4 su 4 N°");
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(std::make_pair(secondary->x1, secondary->y1), rotated ? At(11700, 7200) : At(700, 12300));
  }
  std::string text = "prima";
  // Code 8 has no text, and the string passed in keeps its old content.
  state.crossword.CrosswordGuarantees[5] = 8;
  CrosswordGuaranteeText(state.crossword, 5, text);
  EXPECT_EQ(text, "prima");
}

TEST_F(CrosswordReceiptPage, MainDiagonalsLightYellowBlackCellsIncluded) {
  FillCrossword(state.crossword, 6, 6, [](int r, int c) { return r == 0 && c == 0 ? 212 : r == 1 && c == 3 ? 107 : -1; });
  state.crossword.CrosswordMainDiagonals = 1;
  const MetaPage page = Draw(false);
  // Finds a cell's fill by its top-left corner, skipping hollow outlines; a cell without a fill
  // gives nullopt, which fails the comparisons below.
  auto fillAt = [&](int r, int c) -> std::optional<std::uint32_t> {
    const auto tl = At(590 + c * 1100.0, 2975 + r * 6500.0 / 6);
    for (const MetaOp& op : page.ops)
      if (op.kind == MetaOp::Kind::Rect && !op.brush.hollow && op.x1 == tl.first && op.y1 == tl.second) return op.brush.color;
    return std::nullopt;
  };
  EXPECT_EQ(fillAt(0, 0), 0x80FFFFu);
  EXPECT_EQ(fillAt(2, 3), 0x80FFFFu);  // r + c = N - 1
  // Off both diagonals: 1 differs from 3, and 1 + 3 is not 5. A fixed number doesn't change the
  // fill.
  EXPECT_EQ(fillAt(1, 3), kWhite);
  const MetaOp* black = Text(page, "12");
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->bkColor, 0x80FFFFu);
  EXPECT_NE(Text(page, "7"), nullptr);  // the fixed number less 100
  // A grid that is not square keeps its cells.
  FillCrossword(state.crossword, 6, 7, [](int r, int c) { return r == 0 && c == 0 ? 212 : -1; });
  const MetaPage wide = Draw(false);
  const MetaOp* blackCell = Text(wide, "12");
  ASSERT_NE(blackCell, nullptr);
  EXPECT_EQ(blackCell->bkColor, kBlack);
}

TEST_F(CrosswordReceiptPage, CostHeaderAtTheCrosswordsPlaces) {
  state.system.QuotaCount = 4;
  const MetaPage shared = Draw(false);
  const MetaOp* bar = Text(shared, "------ =");
  const MetaOp* amount = Text(shared, "30,00");  // 120 columns at 1,00, one draw, in four
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(std::make_pair(bar->x1, bar->y1), At(500, 980));
  EXPECT_EQ(std::make_pair(amount->x1, amount->y1), At(2500, 300));
  EXPECT_NE(Text(shared, "€ 120,00"), nullptr);
  // A single share moves from the divided amount to the full cost, here on the turned page.
  state.system.QuotaCount = 1;
  const MetaPage alone = Draw(true);
  const MetaOp* cost = Text(alone, "€ 120,00");  // 8 characters: 48 points
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(std::make_pair(cost->x1, cost->y1), At(400, 7000));
  // The shop's name at its place, or further along when the line before it
  // needs more room.
  const MetaOp* shop = Text(alone, "Da Mario");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->y1, At(13100, 6400).second);
  // The exact place depends on the width of the line before it, so a range of 100 units is
  // accepted.
  EXPECT_GE(shop->x1, At(13100, 6400).first);
  EXPECT_LE(shop->x1, At(13200, 6400).first);
  // The turned page has one more blank after the equals sign than the upright one.
  EXPECT_NE(Text(alone, "Colonne            =  120"), nullptr);
  EXPECT_NE(Text(Draw(false), "Colonne            = 120"), nullptr);
}

// The crossword's page stands in for the system page only while the editor
// runs a command on its columns; otherwise the slip window prints the
// system's own page.
TEST_F(CrosswordReceiptPage, StandsInOnlyDuringACrosswordRun) {
  state.system.CurrentSystemName = "alfa";
  auto hasText = [](const MetaPage& page, const std::string& text) { return Text(page, text) != nullptr; };
  // Both names are set, so the name printed tells which page was drawn; entry 6 is the one thing
  // that differs between the two draws.
  state.crossword.CrosswordGuarantees[6] = 0;
  const MetaPage system = Draw(false);
  EXPECT_TRUE(hasText(system, "Nome Sistema = alfa"));
  EXPECT_FALSE(hasText(system, "Cruciverba  6x6"));
  state.crossword.CrosswordGuarantees[6] = 1;
  const MetaPage crossword = Draw(false);
  EXPECT_TRUE(hasText(crossword, "Cruciverba  6x6"));
  EXPECT_TRUE(hasText(crossword, "Nome Sistema = cruci"));
  EXPECT_FALSE(hasText(crossword, "Nome Sistema = alfa"));
}

}  // namespace
}  // namespace kvt
