// The shares window, driven as a user does: type, scroll, OK and Annulla.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "printing/ui/quote.h"

namespace kvt {
namespace {

class QuoteWindow : public ::testing::Test {
 protected:
  ProgramState s;
  void SetUp() override {
    FillCombinationCountsOfFive(s.tables);
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
    s.system.ColumnPrice = Currency::FromUnits(1);
    s.system.SystemCostText = "252,00";  // as the prediction board formatted it
  }
  static std::string Text(const QLabel* l) { return l->text().toStdString(); }
  // Types over the whole text, as a user who selected it does.
  static void Retype(QLineEdit* box, const char* keys) {
    box->selectAll();
    QTest::keyClicks(box, keys);
  }
  static void Empty(QLineEdit* box) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
  }
};

TEST_F(QuoteWindow, OpensOnTheIntegralCostInOneShare) {
  Quote w(s);
  EXPECT_EQ(w.windowTitle(), "Quote:");
  EXPECT_EQ(w.Quotes()->text(), "1");
  EXPECT_EQ(w.HScrSequele2()->value(), 1);
  EXPECT_EQ(w.HScrSequele2()->maximum(), 9999);
  EXPECT_EQ(Text(w.Labba(2)), "252,00");
  EXPECT_EQ(Text(w.Labba(4)), "252,00");
  EXPECT_EQ(s.system.QuotaCount, 1);  // 0 is read as one share

  Retype(w.Quotes(), "4");
  EXPECT_EQ(Text(w.Labba(4)), "63,00");
  EXPECT_EQ(s.system.QuotaCount, 1);  // only "OK" stores the typed count
  QTest::keyClicks(w.Quotes(), "a-,. 9");  // only the digits are typed
  EXPECT_EQ(w.Quotes()->text(), "49");
  QTest::keyClicks(w.Quotes(), "999");  // at most four characters
  EXPECT_EQ(w.Quotes()->text(), "4999");
  Empty(w.Quotes());
  EXPECT_EQ(w.Quotes()->text(), "1");  // emptied: one share at once
}

// Typed as users type: a double-click on the count selects it whole, and the
// "1" that an emptied box shows is replaced by the next digits; OK stores
// what the box shows.
TEST_F(QuoteWindow, ACountTypedOverTheShownOneIsKeptAsTyped) {
  s.system.QuotaCount = 5;
  {
    Quote w(s);
    w.show();
    QTest::mouseDClick(w.Quotes(), Qt::LeftButton, {}, w.Quotes()->rect().center());
    QTest::keyClicks(w.Quotes(), "1000");
    EXPECT_EQ(w.Quotes()->text(), "1000");
    EXPECT_EQ(Text(w.Labba(4)), "0,25");  // 252,00 / 1000
    w.CommQuote(0)->click();
  }
  EXPECT_EQ(s.system.QuotaCount, 1000);
  s.system.QuotaCount = 5;
  {
    Quote w(s);
    w.Quotes()->end(false);
    QTest::keyClick(w.Quotes(), Qt::Key_Backspace);
    EXPECT_EQ(w.Quotes()->text(), "1");
    QTest::keyClicks(w.Quotes(), "1000");
    EXPECT_EQ(w.Quotes()->text(), "1000");
    EXPECT_EQ(Text(w.Labba(4)), "0,25");
    w.CommQuote(0)->click();
  }
  EXPECT_EQ(s.system.QuotaCount, 1000);
}

TEST_F(QuoteWindow, DevelopedColumnsAreWhatTheSharesDivide) {
  s.columns.PassedColumnCount = 150;
  s.columns.FinalColumnCount = 90;
  s.system.QuotaCount = 3;
  Quote w(s);
  EXPECT_EQ(Text(w.Labba(2)), "90,00");
  EXPECT_EQ(Text(w.Labba(4)), "30,00");
  EXPECT_EQ(w.Quotes()->text(), "3");
  EXPECT_EQ(w.HScrSequele2()->value(), 3);
}

TEST_F(QuoteWindow, ZeroKeepsTheShareAndOkStoresIt) {
  {
    Quote w(s);
    Retype(w.Quotes(), "4");
    Retype(w.Quotes(), "0");
    EXPECT_EQ(Text(w.Labba(4)), "63,00");  // no division by zero shares
    w.CommQuote(0)->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(s.system.QuotaCount, 0);
  Quote again(s);
  EXPECT_EQ(again.Quotes()->text(), "1");
}

TEST_F(QuoteWindow, TheScrollBarStoresAtOnceEvenWhenCancelled) {
  {
    Quote w(s);
    w.HScrSequele2()->setValue(7);
    EXPECT_EQ(w.Quotes()->text(), "7");
    EXPECT_EQ(Text(w.Labba(4)), "36,00");
    w.CommQuote(1)->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  EXPECT_EQ(s.system.QuotaCount, 7);
}

TEST_F(QuoteWindow, FourDigitCountsAreShownDividedAndStoredWhole) {
  // 252,00 into 1000 or more shares: the count fills the four-character box.
  struct Case {
    int count;
    const char* text;
    const char* share;
  };
  for (const Case& c : {Case{1000, "1000", "0,25"}, Case{1234, "1234", "0,20"}, Case{9999, "9999", "0,03"}}) {
    SCOPED_TRACE(c.count);
    s.system.QuotaCount = c.count;  // as the system file left it
    {
      Quote w(s);
      EXPECT_EQ(w.Quotes()->text(), c.text);
      EXPECT_EQ(Text(w.Labba(4)), c.share);
      EXPECT_EQ(w.HScrSequele2()->value(), c.count);
      w.CommQuote(0)->click();
    }
    EXPECT_EQ(s.system.QuotaCount, c.count);

    s.system.QuotaCount = 1;  // now reached with the scroll bar
    {
      Quote w(s);
      w.HScrSequele2()->setValue(c.count);
      EXPECT_EQ(w.Quotes()->text(), c.text);
      EXPECT_EQ(Text(w.Labba(4)), c.share);
      w.CommQuote(0)->click();
    }
    EXPECT_EQ(s.system.QuotaCount, c.count);
  }
}

TEST_F(QuoteWindow, NothingInPlayCostsNothingAndNeitherDoesAShare) {
  for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 0;
  s.system.ColumnPrice = Currency::FromDouble(0.5);
  s.system.SystemCostText = "0";  // the board's cost of no column
  s.system.QuotaCount = 0;
  Quote w(s);
  EXPECT_EQ(Text(w.Labba(2)), "0");
  EXPECT_EQ(w.Quotes()->text(), "1");
  EXPECT_EQ(Text(w.Labba(4)), "");  // not "0,50": nothing to divide
  Retype(w.Quotes(), "3");
  EXPECT_EQ(Text(w.Labba(4)), "");
}

TEST_F(QuoteWindow, NothingToDivideLeavesTheShareEmpty) {
  s.system.ColumnPrice = Currency{};  // a cost of nothing
  s.system.QuotaCount = 12000;  // beyond the scroll bar: not set on it
  Quote w(s);
  Retype(w.Quotes(), "5");
  EXPECT_EQ(Text(w.Labba(4)), "");
  Empty(w.Quotes());
  EXPECT_EQ(w.Quotes()->text(), "");
  EXPECT_EQ(w.HScrSequele2()->value(), 1);
  w.CommQuote(0)->click();
  EXPECT_EQ(s.system.QuotaCount, 12000);  // an empty box is no number
}

}  // namespace
}  // namespace kvt
