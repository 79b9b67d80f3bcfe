// The receipt's data and texts: reading giocate\cedolina.txt, the number
// cells, the cost with its share box and the system and shop lines.
#include <gtest/gtest.h>

#include "core/text_file.h"
#include "printing/receipt_content.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

// Fixture for the receipt texts. The base SetUp must run first, because home_ is used right after
// it. A column price of 1 and one draw make the cost equal the column count, so 120 columns read
// "120,00", and a share count of 1 keeps the share box off until a test raises it.
class ReceiptContent : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    std::filesystem::create_directories(home_ / "giocate");
    state_.system.ColumnPrice = Currency::FromUnits(1);
    state_.system.DrawsToPlay = 1;
    state_.system.CurrentSystemName = "kvt3";
    state_.settings.ReceiptQuotaCount = 1;
  }
  // The receipt data as the slip printing writes them.
  void WriteReceiptData(long long columns, long long playNumber) {
    std::string bytes = "***\r\n";
    // Number 7 is fixed (2) and 3, 10 and 41 are in play (1). That is four numbers with one fixed,
    // the same counts that the closing items give as 4 and 1, so keep the two in step.
    for (int n = 1; n <= 55; ++n) bytes += NumberItem(n == 7 ? 2 : (n == 3 || n == 10 || n == 41) ? 1 : 0);
    // The cost line says 999,00, which no test's columns would cost at price 1. A text taken from
    // the file can thus be told from one computed later.
    bytes += "\r\n  Sistema Condizionato\r\n999,00\r\n17/12/2026\r\n08:00:00\r\n";
    for (long long v : {4LL, columns, 1LL, 55LL, 0LL, playNumber, 3LL, 0LL, 0LL}) bytes += NumberItem(v);
    Write("giocate/cedolina.txt", bytes + "\r\n");
  }
};

TEST_F(ReceiptContent, NoReceiptDataGivesTheEmptyReceipt) {
  // The first pass writes nothing and the second writes an empty file. The order matters, since
  // nothing removes the file between passes.
  const char* const contents[] = {nullptr, ""};  // missing, then empty
  for (const char* bytes : contents) {
    if (bytes) Write("giocate/cedolina.txt", bytes);
    ReceiptData d;
    ReadReceiptData(state_, d);
    EXPECT_EQ(d.ReceiptPlayLabel, "");
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(ReceiptCellOf(n, d.ReceiptNumbers[n]).text, "--");
    const ReceiptTexts t = FillReceiptTexts(state_, d, ReceiptLayout::Paper);
    EXPECT_EQ(t.lines[1], "");
    EXPECT_EQ(t.lines[2], "0 Numeri Con 0 Fisse");
    EXPECT_EQ(t.lines[3], "Colonne            =  0");
    EXPECT_EQ(t.lines[7], "Nome Sistema =");
    EXPECT_FALSE(t.shareBox);
    // The expected text is taken from the state after the call, because FillReceiptTexts rewrites
    // SystemCostText.
    EXPECT_EQ(t.totalCost, "€ " + state_.system.SystemCostText);
  }
}

TEST_F(ReceiptContent, ReadsTheNumbersTitleCountsAndPlayNumber) {
  WriteReceiptData(120, 12);
  state_.system.SystemCostText = "old";
  ReceiptData d;
  ReadReceiptData(state_, d);
  EXPECT_EQ(d.ReceiptNumbers[3], 1);
  EXPECT_EQ(d.ReceiptNumbers[7], 2);
  EXPECT_EQ(d.ReceiptNumbers[4], 0);
  EXPECT_EQ(d.ReceiptTitle, "  Sistema Condizionato");  // as read, blanks kept
  EXPECT_EQ(d.ReceiptNumberCount, 4);
  EXPECT_EQ(d.ReceiptColumnCount, 120);
  EXPECT_EQ(d.ReceiptFixedCount, 1);
  EXPECT_EQ(state_.system.SystemCostText, "999,00");
  EXPECT_EQ(state_.system.LastPlayNumber, 12);
  EXPECT_EQ(d.ReceiptPlayLabel, "12N");

  const ReceiptTexts t = FillReceiptTexts(state_, d, ReceiptLayout::Paper);
  EXPECT_EQ(t.lines[1], "  Sistema Condizionato");
  EXPECT_EQ(t.lines[2], "4 Numeri Con 1 Fisse");
  EXPECT_EQ(t.lines[3], "Colonne            =  120");
  EXPECT_EQ(t.lines[7], "Nome Sistema = 12N");
  // Filling the texts replaces the 999,00 read from the file: 120 columns at 1 for one draw. Code
  // that needs the stored text must take it before this call.
  EXPECT_EQ(state_.system.SystemCostText, "120,00");  // recomputed for the columns
  EXPECT_EQ(FillReceiptTexts(state_, d, ReceiptLayout::OnSlip).lines[3], "Colonne           = 120");

  // Without a play number the system's name shows.
  WriteReceiptData(120, 0);
  ReceiptData d2;
  ReadReceiptData(state_, d2);
  EXPECT_EQ(d2.ReceiptPlayLabel, "kvt3");
}

TEST_F(ReceiptContent, CellsShowFixedYellowAndInPlayGrey) {
  EXPECT_EQ(ReceiptCellOf(7, 2).text, "7");
  // The colour holds red in the lowest byte and blue in the highest, so yellow is 0x00FFFF. Grey
  // has three equal bytes and reads the same in either order.
  EXPECT_EQ(ReceiptCellOf(7, 2).background, 0x00FFFF);  // RGB FFFF00
  EXPECT_EQ(ReceiptCellOf(42, 1).text, "42");
  EXPECT_EQ(ReceiptCellOf(42, 1).background, 0xA2A2A2);
  EXPECT_EQ(ReceiptCellOf(42, 0).text, "--");
  EXPECT_FALSE(ReceiptCellOf(42, -3).background.has_value());
}

TEST_F(ReceiptContent, ShareBoxWritesTheShareToTheCent) {
  // The box needs more than one share and a cost above zero; otherwise both texts stay empty.
  // 123,50 in 3 shares is 41,1667 and is written 41,17.
  struct Case {
    long long cents;  // price of one column in cents, one column
    int shares;
    bool box;
    const char* shareCost;
    const char* count;
  } cases[] = {
      {12350, 3, true, "€  41,17", " 3"},
      {12000, 3, true, "€  40,00", " 3"},
      {2500, 2, true, "€  12,50", " 2"},
      {12350, 1, false, "", ""},
      {12350, 0, false, "", ""},
      {0, 3, false, "", ""},
      {123456789, 4, true, "€  308641,97", " 4"},  // no grouping in the share
      {30, 3, true, "€  0,10", " 3"},             // under one with its zero (was "€  ,10")
      {2550, 1000, true, "€  0,03", " 1000"},     // 0,0255: as the shares window shows it
  };
  for (const Case& c : cases) {
    // Currency counts ten-thousandths, so a cent is 100 of them: 12350 cents become 1235000, or
    // 123,50. With one column and one draw this price is the whole cost.
    state_.system.ColumnPrice = Currency{c.cents * 100};
    state_.settings.ReceiptQuotaCount = c.shares;
    ReceiptData d;
    d.ReceiptColumnCount = 1;
    const ReceiptTexts t = FillReceiptTexts(state_, d, ReceiptLayout::Paper);
    SCOPED_TRACE(c.cents);
    EXPECT_EQ(t.shareBox, c.box);
    EXPECT_EQ(t.shareCost, c.shareCost);
    EXPECT_EQ(t.shareCount, c.count);
  }
}

TEST_F(ReceiptContent, CostTextReadBackAsMoney) {
  // Beside a comma the dot groups thousands and the comma marks the decimals.
  EXPECT_EQ(ReceiptCostValue("1.234,50"), Currency::FromDouble(1234.5));
  EXPECT_EQ(ReceiptCostValue("123,50"), Currency::FromDouble(123.5));
  // The plain form of a tiny cost is decimal, not thousands.
  EXPECT_EQ(ReceiptCostValue(".05"), Currency::FromDouble(0.05));
  EXPECT_EQ(ReceiptCostValue("0.05"), Currency::FromDouble(0.05));
  EXPECT_EQ(ReceiptCostValue("0"), Currency{});
  // Unreadable text gives no value at all, whereas "0" gives a real zero, so a caller can tell the
  // two apart.
  EXPECT_FALSE(ReceiptCostValue("").has_value());
  EXPECT_FALSE(ReceiptCostValue("abc").has_value());
  EXPECT_FALSE(ReceiptCostValue("1,2,3").has_value());
}

TEST_F(ReceiptContent, ExtraValuesAndShopLines) {
  state_.system.EuroNumberChoice[3] = 1;
  state_.system.EuroNumberChoice[7] = 1;
  // Kind 5 takes its wording from ShopKindLabel, trimmed of its outer blanks.
  state_.settings.ShopKind = 5;
  state_.settings.ShopKindLabel = "  Sala Giochi di:  ";
  state_.settings.ShopName = " Da Mario ";
  state_.settings.ShopStreet = "Roma 1 ";
  state_.settings.ShopTown = " Pisa";
  state_.settings.ShopPhone = " 050 123 ";
  ReceiptData d;
  ReceiptTexts t = FillReceiptTexts(state_, d, ReceiptLayout::Paper);
  // The choices are indexed by the number itself, and each listed number keeps its comma, the last
  // one included.
  EXPECT_EQ(t.lines[10], "3, 7,");
  EXPECT_EQ(t.lines[4], "Sala Giochi di:");
  EXPECT_EQ(t.lines[5], "Da Mario");
  EXPECT_EQ(t.lines[6], "Via: Roma 1");
  EXPECT_EQ(t.lines[8], "Pisa");
  EXPECT_EQ(t.lines[9], "Tel.  050 123 ");  // the phone keeps its blanks
  EXPECT_EQ(t.lines[0].rfind("KVT-Marvendo ", 0), 0u);

  const char* kinds[] = {"", "Ricevitoria di:", "Bar di:", "Tabacchi di:", "Edicola di:"};
  // ShopKindLabel is still set here, so the loop also shows that kinds 0 to 4 ignore it and use
  // their fixed wording.
  for (int k = 0; k <= 4; ++k) {
    state_.settings.ShopKind = static_cast<std::uint8_t>(k);
    EXPECT_EQ(FillReceiptTexts(state_, d, ReceiptLayout::Paper).lines[4], kinds[k]);
  }
  state_.system.EuroNumberChoice[3] = state_.system.EuroNumberChoice[7] = 0;
  EXPECT_EQ(FillReceiptTexts(state_, d, ReceiptLayout::Paper).lines[10], "");
}

}  // namespace
}  // namespace kvt
