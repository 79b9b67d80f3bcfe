/*
 * Checks the prize poster from its text file to the drawn page. The texts are stored as twelve
 * quoted lines and read back as optional items, and the drawing is judged by the text operations
 * that the preview device records, without real paper.
 */
#include "printing/prize_poster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/state/settings_state.h"
#include "print_fakes.h"
#include "printing/printer_preview.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

class PrizePoster : public test::PrintingHome {};

TEST_F(PrizePoster, TwelveQuotedLinesReadBackEmptyItemsAsNone) {
  PosterTexts t;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = "testo " + std::to_string(i);
  t[kPosterHeadline] = "";
  t[kPosterSlogan] = "Dice \"vinci\", sempre";
  ASSERT_EQ(WritePrizePoster(home_, t), WriteResult::Ok);
  const std::string bytes = Read("zemo/montepremi.txt");
  // A double quote would end the item, so those inside a text are written as single quotes and
  // stay so when read back. The comma needs no change within the quotes. The 36 bytes compared
  // stop just before the closing quote of the third line.
  EXPECT_EQ(bytes.substr(0, 36), "\"testo 0\"\r\n\"\"\r\n\"Dice 'vinci', sempre");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 12);
  const auto items = ReadPrizePoster(home_);
  EXPECT_EQ(items[kPosterDate], "testo 0");
  EXPECT_FALSE(items[kPosterHeadline]);
  EXPECT_EQ(items[kPosterSlogan], "Dice 'vinci', sempre");
  EXPECT_EQ(items[11], "testo 11");

  // A file cut short would put its texts in the wrong boxes, or none in
  // some: it is told, and none of it is shown.
  Write("zemo/montepremi.txt", "\"uno\"\r\n\"due\"\r\n");
  std::string damage;
  const auto shortFile = ReadPrizePoster(home_, &damage);
  EXPECT_EQ(damage, "2 righe invece di 12");
  EXPECT_TRUE(std::none_of(shortFile.begin(), shortFile.end(), [](const auto& item) { return item.has_value(); }));
}

TEST(PosterText, WidenedToAtLeastTheWidth) {
  // One blank is added on both sides until the width is reached, so the result can be one longer
  // than asked: 39 becomes 41, and 35 becomes 3 + 35 + 3 = 41.
  EXPECT_EQ(WidenText(std::string(39, 'x'), 40).size(), 41u);
  EXPECT_EQ(WidenText(std::string(40, 'x'), 40), std::string(40, 'x'));
  EXPECT_EQ(WidenText(std::string(35, 'x'), 40), "   " + std::string(35, 'x') + "   ");
  EXPECT_EQ(WidenText("", 2), "  ");
}

TEST(PosterDrawing, OnePageWithShopLinesOnlyWhenTheShopIsSet) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  ProgramState state;
  PosterTexts t;
  t[kPosterHeadline] = std::string(39, 'H');
  t[kPosterCount5] = "2";
  t[kPosterAmount5] = "1.000";
  // Draws on a new device for each call, so the pages of the two shops do not mix. Only text
  // placed in a rectangle is collected, and text recorded in another way does not count.
  auto texts = [&](const SettingsState& shop) {
    cPrinterPreview d(printer, ui, state);
    DrawPrizePoster(d, shop, t, "Vincite del", "1.2.3");
    EXPECT_EQ(d.RecordedPageCount(), 1);
    std::vector<std::string> out;
    for (const MetaOp& op : d.RecordedPage(0).ops)
      if (op.kind == MetaOp::Kind::TextRect) out.push_back(op.text);
    return out;
  };
  SettingsState shop;
  const auto bare = texts(shop);
  // The headline of 39 letters appears with one blank on each side, as WidenText would give for a
  // width of 40.
  EXPECT_EQ(std::count(bare.begin(), bare.end(), " " + std::string(39, 'H') + " "), 1);
  EXPECT_EQ(std::count(bare.begin(), bare.end(), "5 2    €.1.000"), 1);
  EXPECT_EQ(std::count(bare.begin(), bare.end(), "  Serovanta. 1.2.3"), 1);
  EXPECT_EQ(std::count_if(bare.begin(), bare.end(), [](const std::string& s) { return s.rfind("Via: ", 0) == 0; }), 0);

  shop.ShopName = "Da Mario";
  shop.ShopKind = 0;
  const auto withShop = texts(shop);
  // A shop name adds exactly five text lines. The address line is among them even though no
  // address was set, so "Via: " stands there alone.
  EXPECT_EQ(withShop.size(), bare.size() + 5);
  EXPECT_EQ(std::count(withShop.begin(), withShop.end(), std::string(26, ' ') + std::string(20, '-')), 1);
  EXPECT_EQ(std::count(withShop.begin(), withShop.end(), "Via: "), 1);
}

}  // namespace
}  // namespace kvt
