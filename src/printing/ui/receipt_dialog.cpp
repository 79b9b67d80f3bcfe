#include "printing/ui/receipt_dialog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QVariant>

#include <algorithm>
#include <functional>

#include "core/program_state.h"
#include "platform/units.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

ReceiptDialog::ReceiptDialog(ProgramState& state, QWidget* parent, PrinterSurface* printer, PrintUi* printUi)
    : QDialog(parent),
      jobState_(state),
      ownPrinter_(printer ? nullptr : std::make_unique<QtPrinter>(state.printing.CurrentPrinterName)),
      ownUi_(printUi ? nullptr : std::make_unique<QtPrintUi>(this)),
      printer_(printer ? *printer : *ownPrinter_),
      printUi_(printUi ? *printUi : *ownUi_) {}

ReceiptDialog::~ReceiptDialog() = default;

QPushButton* ReceiptDialog::ComChiudi(int i) const {
  if (i == 2) return colours_ ? colours_->ComChiudi() : nullptr;
  return i >= 0 && i < 4 ? buttons_[static_cast<std::size_t>(i)] : nullptr;
}

void ReceiptDialog::done(int result) {
  if (!jobState_.system.PrintJobName.empty()) return;  // refused while printing
  QDialog::done(result);
}

void ReceiptDialog::closeEvent(QCloseEvent* event) {
  if (!jobState_.system.PrintJobName.empty()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ReceiptDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void RunReceiptWindow(ProgramState& state, QDialog& window, bool printsAtOnce, const std::function<void()>& print) {
  if (printsAtOnce) {
    window.show();
    print();
    window.reject();
    state.shell.MsgTitle.clear();
    return;
  }
  window.exec();
}

namespace receipt_ui {

void SetText(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ColorFromLong(colour));
  p.setColor(QPalette::Text, ColorFromLong(colour));
  w->setPalette(p);
}

void SetBack(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ColorFromLong(colour));
  p.setColor(QPalette::Base, ColorFromLong(colour));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QWidget* WhiteArea(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  w->setGeometry(TwipsRect(left, top, width, height));
  SetBack(w, 0xFFFFFF);
  return w;
}

QLabel* TextLabel(QWidget* parent, const QString& name, int left, int top, const QFont& font, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(font);
  l->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
  l->adjustSize();
  return l;
}

void SetLabel(QLabel* l, const std::string& text) {
  l->setText(QString::fromStdString(text));
  l->adjustSize();
}

namespace {
// The label centres its text, blanks and all: the digits' ink goes with its
// middle over the bar's.
void CentreCountOnBar(QLabel* count, const QWidget* bar) {
  const QString text = count->text();
  const QString digits = text.trimmed();
  if (digits.isEmpty()) return;
  const QFontMetrics m(count->font());
  const QRect ink = m.tightBoundingRect(digits);
  const int lead = m.horizontalAdvance(text.left(text.indexOf(digits)));
  const int inkMiddle = (count->width() - m.horizontalAdvance(text)) / 2 + lead + ink.left() + ink.width() / 2;
  count->move(bar->x() + bar->width() / 2 - inkMiddle, count->y());
}

// The label's font at the size the window designed, kept on the label the
// first time it is asked, so that fitting again starts from that size.
QFont DesignedFont(QLabel* l) {
  QVariant designed = l->property("designedPointSize");
  if (!designed.isValid()) {
    designed = l->font().pointSizeF();
    l->setProperty("designedPointSize", designed);
  }
  QFont font = l->font();
  font.setPointSizeF(designed.toDouble());
  return font;
}
}  // namespace

void FitCountUnderBar(QLabel* count, const QWidget* bar) {
  QFont font = DesignedFont(count);
  const QString text = count->text();
  const QString digits = text.trimmed();
  auto inkOf = [&digits](const QFont& f) { return QFontMetrics(f).tightBoundingRect(digits); };
  while (inkOf(font).width() > bar->width() && font.pointSizeF() > 6) font.setPointSizeF(font.pointSizeF() - 0.75);
  count->setFont(font);
  count->adjustSize();
  CentreCountOnBar(count, bar);
}

QRect InkRect(const QLabel* l) {
  const QFontMetrics m(l->font());
  const int left = l->x() + (l->width() - m.horizontalAdvance(l->text())) / 2;
  return m.tightBoundingRect(l->text()).translated(left, l->y() + (l->height() - m.height()) / 2 + m.ascent());
}

namespace {

// Moves the label so that its ink's top-left corner stands at `at`.
void MoveInkTo(QLabel* l, QPoint at) {
  const QRect ink = InkRect(l);
  l->move(l->pos() + (at - ink.topLeft()));
}

// The label's font made smaller, step by step, until `fits` holds of its
// ink (or the size reaches 6 points); the label keeps its text's size.
void ShrinkUntil(QLabel* l, const std::function<bool(const QRect&)>& fits) {
  QFont font = DesignedFont(l);
  l->setFont(font);
  l->adjustSize();
  while (!fits(InkRect(l)) && font.pointSizeF() > 6) {
    font.setPointSizeF(font.pointSizeF() - 0.75);
    l->setFont(font);
    l->adjustSize();
  }
}

}  // namespace

namespace {

// "Quota:" with the total over it at the band's start, the bar right of them
// on the band's middle line, "1" over the bar and the count under it, both
// made smaller when the band is too low for them. Answers the bar's place.
QRect LayOutFraction(const ShareBlock& b, const QRect& band, int gap) {
  const int middle = band.center().y();
  b.quota->adjustSize();
  b.total->adjustSize();
  const int quotaHeight = InkRect(b.quota).height(), totalHeight = InkRect(b.total).height();
  const int quotaTop = std::max(middle - quotaHeight / 2, band.top() + totalHeight + 2 * gap);
  MoveInkTo(b.quota, {band.left(), quotaTop});
  MoveInkTo(b.total, {band.left(), quotaTop - gap - totalHeight});
  const QRect quota = InkRect(b.quota);
  b.bar->move(std::max(quota.right(), InkRect(b.total).right()) + 2 * gap, middle - b.bar->height() / 2);
  FitCountUnderBar(b.count, b.bar);
  const int half = (band.height() - b.bar->height()) / 2 - gap;
  ShrinkUntil(b.one, [&](const QRect& ink) { return ink.height() <= half; });
  ShrinkUntil(b.count, [&](const QRect& ink) { return ink.height() <= half && ink.width() <= b.bar->width(); });
  const QRect bar = b.bar->geometry();
  MoveInkTo(b.one, {bar.center().x() - InkRect(b.one).width() / 2, bar.top() - gap - InkRect(b.one).height()});
  MoveInkTo(b.count, {InkRect(b.count).left(), bar.bottom() + 1 + gap});
  CentreCountOnBar(b.count, b.bar);
  return bar;
}

}  // namespace

void LayOutShareBlock(const ShareBlock& b, const QRect& band) {
  const int gap = std::max(3, band.height() / 20);
  // The amount after the bar, up to the band's end.
  auto beside = [&] {
    const QRect bar = LayOutFraction(b, band, gap);
    const int amountLeft = bar.right() + 1 + 3 * gap;
    ShrinkUntil(b.amount, [&](const QRect& ink) {
      return amountLeft + ink.width() <= band.right() && ink.height() <= band.height();
    });
    MoveInkTo(b.amount, {amountLeft, band.center().y() - InkRect(b.amount).height() / 2});
    return bar;
  };
  beside();
  const double besideSize = b.amount->font().pointSizeF();
  const double designedSize = b.amount->property("designedPointSize").toDouble();
  // A band too narrow for the whole amount beside the fraction takes it under
  // the fraction when it shows larger there.
  if (besideSize >= designedSize) return;
  QFont designed = b.amount->font();
  designed.setPointSizeF(designedSize);
  const int amountHeight = QFontMetrics(designed).tightBoundingRect(b.amount->text()).height();
  const int upper = std::max(band.height() - amountHeight - gap, band.height() * 3 / 5);
  LayOutFraction(b, QRect(band.topLeft(), QSize(band.width(), upper)), gap);
  const int lowest = std::max(InkRect(b.count).bottom(), InkRect(b.quota).bottom());
  ShrinkUntil(b.amount, [&](const QRect& ink) {
    return ink.width() <= band.width() && lowest + gap + ink.height() <= band.bottom();
  });
  if (b.amount->font().pointSizeF() <= besideSize) {
    beside();  // no larger under it
    return;
  }
  MoveInkTo(b.amount, {band.center().x() - InkRect(b.amount).width() / 2, lowest + gap});
}

void LayOutTotalAlone(QLabel* total, const QRect& band) {
  ShrinkUntil(total, [&](const QRect& ink) { return ink.width() <= band.width() && ink.height() <= band.height(); });
  const QRect ink = InkRect(total);
  MoveInkTo(total, {band.center().x() - ink.width() / 2, band.center().y() - ink.height() / 2});
  // Its whole line, the blank room under the digits too, above the band's
  // end where that keeps the ink inside the band.
  const int lift = total->geometry().bottom() - band.bottom();
  if (lift > 0 && InkRect(total).top() - lift >= band.top()) total->move(total->x(), total->y() - lift);
}

void KeepAmountClearOfCount(const QLabel* count, QLabel* amount) {
  // Both labels are sized to their text and centre it.
  auto ink = [](const QLabel* l) { return InkRect(l); };
  if (count->text().trimmed().isEmpty() || amount->text().isEmpty()) return;
  const QRect over = ink(count), under = ink(amount);
  if (!over.intersects(under)) return;
  amount->move(amount->x(), amount->y() + over.bottom() - under.top() + 2);
}

std::vector<int> LineTops(const std::vector<int>& designedTops, const QFont& font) {
  const int lineTwips = PixelsToTwipsY(QFontMetrics(font).height());
  std::vector<int> tops = designedTops;
  for (std::size_t k = 1; k < tops.size(); ++k) {
    const int shift = tops[k - 1] - designedTops[k - 1];
    tops[k] = std::max(designedTops[k] + shift, tops[k - 1] + lineTwips);
  }
  return tops;
}

}  // namespace receipt_ui

}  // namespace kvt
