/*
 * Draws the system receipt page on a recording preview device and checks the texts, fonts, places
 * and frames it leaves behind. The fixture fills one ProgramState that the device and the drawing
 * call share, so a test changes the state before it draws. Drawing comes after StartDoc and
 * ScaleMode, and the recorded operations are looked at after EndDoc. Expected places are given in
 * page units and turned into device units by the same device. The share text and the board cells
 * are also checked directly, without a page.
 */
#include "printing/receipt_page.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/program_state.h"
#include "../support/page_text_boxes.h"
#include "print_fakes.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeUi;
using test::FixedMeasurer;

// The share is columns times price divided by the quota, with no factor for the number of draws.
// Two columns at 1,00 in 3 shares give 0,6667, written 0,67. A quota of 1 or a cost of zero gives
// an empty text.
TEST(ReceiptShare, OneDrawsShareToTheCent) {
  struct Case {
    long long columns;
    std::int64_t price;  // ten-thousandths
    long long quota;
    const char* text;
  };
  const Case cases[] = {
      {10, 10000, 4, "2,50"},  {10, 10000, 3, "3,33"},   {2, 10000, 3, "0,67"},   {25, 5000, 1, ""},
      {25, 10000, 2, "12,50"}, {12, 10000, 1, ""},       {1, 10000, 2, "0,50"},   {0, 10000, 4, ""},
      {24, 10000, 2, "12,00"}, {500, 10000, 4, "125,00"}, {10, 0, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReceiptShareText(c.columns, Currency{c.price}, c.quota), c.text);
  }
  // A cell is three characters wide whatever it holds, which keeps the columns of a board row
  // aligned when cells are joined.
  EXPECT_EQ(ReceiptBoardCell(7, true), " 7 ");
  EXPECT_EQ(ReceiptBoardCell(12, true), " 12");
  EXPECT_EQ(ReceiptBoardCell(12, false), " - ");
}

// The members are built in the order they are declared: the printer takes the measurer, and dev
// takes printer, ui and state. Moving dev above them would hand it objects not yet constructed.
class ReceiptPage : public ::testing::Test {
 protected:
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  ProgramState state;
  cPrinterPreview dev{printer, ui, state};

  void SetUp() override {
    // Ten columns at 1,00 for three draws cost 30,00. One draw costs 10,00, and a quarter of that
    // is the share of 2,50 that the tests look for.
    state.columns.StoredColumnCount = 10;
    state.system.ColumnPrice = Currency{10000};
    state.system.DrawsToPlay = 3;
    state.system.QuotaCount = 4;
    state.system.CurrentSystemName = "alfa";
    state.system.SystemTitle = "Sistema di prova";
    // The value 2 marks a fixed number and 1 a number in play. Three and two of them give the line
    // " 5 Numeri Con 3 Fisse".
    for (int n : {3, 17, 42}) state.system.Prediction[n] = 2;
    for (int n : {5, 9}) state.system.Prediction[n] = 1;
    state.settings.ShopKind = 2;
    state.settings.ShopName = "Da Mario";
    dev.StartDoc();
    dev.ScaleMode(0, 0, 20000, 28700);
    dev.SetFontName("Arial");
  }
  // Draws on the shared device and ends its document. The page count is kept before EndDoc, so it
  // tells whether the drawing itself opened a further page.
  const std::vector<MetaOp>& Page(int printMode) {
    DrawSystemReceiptPage(dev, state, ReceiptPageOptions{printMode, {}});
    pagesBeforeEnd = dev.Pages();
    dev.EndDoc();
    return dev.RecordedPages().front().ops;
  }
  // Finds the first operation whose whole text matches, blanks included. The pointer leads into
  // ops, so the list must outlive it.
  const MetaOp* Text(const std::vector<MetaOp>& ops, const std::string& text) {
    for (const MetaOp& op : ops)
      if (op.text == text) return &op;
    return nullptr;
  }
  std::pair<double, double> Dev(int x, int y) const {
    auto p = dev.UserToDevice(x, y);
    return {static_cast<double>(p.first), static_cast<double>(p.second)};
  }
  // The page on a device of its own, on an upright or a turned slip.
  std::vector<MetaOp> PageOnSlip(bool turned) {
    // The page turns when the type is 2 and the flag is set; the upright case clears both. The
    // operations are returned by value, since the device that recorded them ends with this
    // function.
    state.settings.SlipType = turned ? 2 : 0;
    state.settings.SlipPrintFlag = turned ? 1 : 0;
    cPrinterPreview d(printer, ui, state);
    d.StartDoc();
    d.ScaleMode(0, 0, 20000, 28700);
    DrawSystemReceiptPage(d, state, ReceiptPageOptions{1, {}});
    d.EndDoc();
    return d.RecordedPages().front().ops;
  }
  int pagesBeforeEnd = 0;
};

TEST_F(ReceiptPage, OnlyConCedolinaDrawsAPage) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    ProgramState fresh;
    cPrinterPreview d(printer, ui, fresh);
    d.StartDoc();
    // An angle set beforehand shows that the call brings it back to 0 even in a mode that draws
    // nothing.
    d.SetFontAngle(900);
    DrawSystemReceiptPage(d, fresh, ReceiptPageOptions{mode, {}});
    EXPECT_EQ(d.Pages(), 1);
    EXPECT_EQ(d.FontName(), "Courier New");
    EXPECT_EQ(d.FontSize(), 14);
    EXPECT_EQ(d.FontAngle(), 0);
    d.EndDoc();
    EXPECT_TRUE(d.RecordedPages().front().ops.empty());
  }
}

TEST_F(ReceiptPage, UprightPageWithShareCostDescriptionShopAndBoard) {
  const auto& ops = Page(1);
  EXPECT_EQ(pagesBeforeEnd, 2);  // the slips begin on a new page
  EXPECT_EQ(state.system.SystemCostText, "30,00");
  const MetaOp* share = Text(ops, "2,50");  // one draw's share, not the whole cost's
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(std::make_pair(share->x1, share->y1), Dev(2300, 5680));
  EXPECT_EQ(share->font.escapement, 0);
  ASSERT_NE(Text(ops, "€ 30,00"), nullptr);
  // The fraction is made of separate texts: the 1, the bar with its equals sign and the share
  // count. Each can therefore be searched for by itself.
  ASSERT_NE(Text(ops, "----- ="), nullptr);
  ASSERT_NE(Text(ops, "4"), nullptr);
  EXPECT_NE(Text(ops, " 5 Numeri Con 3 Fisse"), nullptr);
  EXPECT_NE(Text(ops, "Colonne           =  10"), nullptr);
  EXPECT_NE(Text(ops, "Numeri Fissi    = 3,17,42,"), nullptr);
  const MetaOp* name = Text(ops, "Nome Sistema = alfa");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::make_pair(name->x1, name->y1), Dev(900, 9550));
  EXPECT_NE(Text(ops, "Bar di:"), nullptr);
  // With no street set the line is left out, rather than drawn as a bare "Via: ".
  EXPECT_EQ(Text(ops, "Via: "), nullptr);
  const MetaOp* row1 = Text(ops, " - -  3 -  5 - -  - 9 - ");
  EXPECT_EQ(row1, nullptr);  // cells are three characters each
  const MetaOp* first = Text(ops, " -  -  3  -  5  -  -  -  9  - ");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::make_pair(first->x1, first->y1), Dev(450, 1900));
  EXPECT_NE(Text(ops, " -  -  -  -  - "), nullptr);  // 51 to 55
  // Six frames are expected, each with a hollow brush, so that a frame cannot cover what was drawn
  // before it.
  int frames = 0;
  for (const MetaOp& op : ops)
    if (op.kind == MetaOp::Kind::Rect) {
      ++frames;
      EXPECT_TRUE(op.brush.hollow);
    }
  EXPECT_EQ(frames, 6);
}

TEST_F(ReceiptPage, ALongShareInFortyEightPointsAndTheCostAloneWithoutShares) {
  // 500 columns at 1,00 in 4 shares give 125,00. Its six characters get a smaller font than the
  // four of "2,50" and start at 6100 instead of 5680.
  state.columns.StoredColumnCount = 500;
  const auto& ops = Page(1);
  const MetaOp* share = Text(ops, "125,00");
  const MetaOp* one = Text(ops, "1");
  ASSERT_NE(share, nullptr);
  ASSERT_NE(one, nullptr);
  // 48 points against the fraction's 28.
  EXPECT_NEAR(static_cast<double>(share->font.heightPx) / one->font.heightPx, 48.0 / 28.0, 0.02);
  EXPECT_EQ(std::make_pair(share->x1, share->y1), Dev(2300, 6100));
}

TEST_F(ReceiptPage, TurnedOnlyForAVerticalUniversalSlip) {
  struct Case {
    int type, flag;
    bool turned;
  };
  // Both conditions are needed: type 2 without the flag stays upright, and so do types 0 and 1
  // with it.
  for (const Case c : {Case{2, 1, true}, Case{2, 0, false}, Case{0, 1, false}, Case{1, 1, false}}) {
    SCOPED_TRACE(c.type * 10 + c.flag);
    ProgramState s;
    s.settings.SlipType = static_cast<std::int16_t>(c.type);
    s.settings.SlipPrintFlag = c.flag;
    s.system.QuotaCount = 1;
    s.system.ColumnPrice = Currency{10000};
    s.system.DrawsToPlay = 1;
    s.columns.StoredColumnCount = 5;
    cPrinterPreview d(printer, ui, s);
    d.StartDoc();
    d.ScaleMode(0, 0, 20000, 28700);
    DrawSystemReceiptPage(d, s, ReceiptPageOptions{1, {}});
    // The angle must be back at 0 after a turned page too, or the next text drawn on the device
    // would come out turned.
    EXPECT_EQ(d.FontAngle(), 0);
    d.EndDoc();
    const MetaOp* cost = nullptr;
    for (const MetaOp& op : d.RecordedPages().front().ops)
      if (op.text == "€ 5,00") cost = &op;
    ASSERT_NE(cost, nullptr);
    // The escapement is in tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(cost->font.escapement, c.turned ? 900 : 0);
    // "€ 5,00" has six characters: the large cost text's place for fewer than seven.
    const auto p = d.UserToDevice(c.turned ? 5650 : 1050, c.turned ? 6800 : 5300);
    EXPECT_EQ(cost->x1, static_cast<double>(p.first));
    EXPECT_EQ(cost->y1, static_cast<double>(p.second));
  }
}

// The shop's five lines stand clear of one another, upright and turned.
TEST_F(ReceiptPage, NoShopLineRunsIntoAnother) {
  state.settings.ShopKind = 1;
  state.settings.ShopName = "Bianchi & Figli";
  state.settings.ShopStreet = "Via Roma 12";
  state.settings.ShopTown = "Torino";
  state.settings.ShopPhone = "011 555123";
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "upright");
    const std::vector<MetaOp> ops = PageOnSlip(turned);
    std::vector<MetaOp> shop;
    for (const char* line : {"Ricevitoria di:", "Bianchi & Figli", "Via: Via Roma 12", "Torino", "Tel. 011 555123"}) {
      const MetaOp* op = Text(ops, line);
      // The assertion stops the test before the pointer is used in the next line.
      ASSERT_NE(op, nullptr) << line;
      shop.push_back(*op);
    }
    EXPECT_EQ(testing::OverlappingTexts(shop, measurer), std::vector<std::string>{});
  }
}

// 25,50 in 255, 1000 and 9999 shares: the amount is the shares window's
// (0,0255 is 0,03, not 0,02) and the count is drawn whole, clear of the
// amount's box, on the upright and the turned page.
TEST_F(ReceiptPage, EveryShareCountIsDrawnWholeBesideTheAmount) {
  // 51 columns at 0,50 for one draw make the 25,50 to be shared.
  state.columns.StoredColumnCount = 51;
  state.system.ColumnPrice = Currency{5000};
  state.system.DrawsToPlay = 1;
  struct Case {
    long long shares;
    const char* share;
  };
  // 25,50 in 4 shares is 6,375, rounded up to 6,38. In 9999 shares it is about 0,00255 and prints
  // as 0,00, yet count and amount are still drawn because the cost itself is not zero.
  for (const Case c : {Case{255, "0,10"}, Case{1000, "0,03"}, Case{9999, "0,00"}, Case{4, "6,38"}}) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(std::to_string(c.shares) + (turned ? " turned" : " upright"));
      state.system.QuotaCount = static_cast<std::int32_t>(c.shares);
      const std::vector<MetaOp> ops = PageOnSlip(turned);
      const MetaOp* count = Text(ops, std::to_string(c.shares));
      const MetaOp* share = Text(ops, c.share);
      ASSERT_NE(count, nullptr);
      ASSERT_NE(share, nullptr);
      EXPECT_EQ(testing::OverlappingTexts({*count, *share}, measurer, 0), std::vector<std::string>{});
      if (c.shares == 4) {
        EXPECT_EQ(count->font.heightPx, Text(ops, "1")->font.heightPx);  // a short count keeps 28 points
      }
    }
  }
}

TEST_F(ReceiptPage, AStopRequestLeavesThePageOpen) {
  // With the stop set the page count stays at 1, where the same call without it leaves 2.
  state.system.PrintStop = 1;
  Page(1);
  EXPECT_EQ(pagesBeforeEnd, 1);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The caller chooses the page: a stand-in that draws replaces the system
// page and gets the page's turn and the receipt's texts; one that declines
// leaves the system page.
TEST_F(ReceiptPage, AStandInPageReplacesTheSystemPageOnlyWhenItDraws) {
  auto hasText = [&](int page, const std::string& text) {
    for (const MetaOp& op : dev.RecordedPage(page).ops)
      if (op.text == text) return true;
    return false;
  };
  // The callback holds this flag by reference, so one options object serves both calls: the first
  // declines, the second draws.
  bool draws = false;
  std::vector<std::tuple<bool, std::string, std::string>> calls;
  ReceiptPageOptions options{1, {}};
  options.standIn = [&](cPrinterPreview& d, bool rotated, const std::string& cost, const std::string& share) {
    // The call is noted before the flag is looked at, which is why a declined call is counted as
    // well.
    calls.emplace_back(rotated, cost, share);
    if (!draws) return false;
    d.DrawText(100, 100, 20000, 28700, "la pagina al suo posto", dt::kNoClip, kBlack);
    return true;
  };
  DrawSystemReceiptPage(dev, state, options);
  draws = true;
  DrawSystemReceiptPage(dev, state, options);
  EXPECT_EQ(dev.Pages(), 3);  // each receipt page is closed
  dev.EndDoc();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::get<1>(calls[0]), "€ " + state.system.SystemCostText);
  EXPECT_FALSE(std::get<0>(calls[0]));
  EXPECT_TRUE(hasText(0, "Nome Sistema = alfa"));
  EXPECT_FALSE(hasText(0, "la pagina al suo posto"));
  EXPECT_TRUE(hasText(1, "la pagina al suo posto"));
  EXPECT_FALSE(hasText(1, "Nome Sistema = alfa"));
}

}  // namespace
}  // namespace kvt
