/*
 * Builds the modal window in which a share count is edited and the cost of one share follows it.
 * The text box is the centre: each change of its text runs ShowShareCost, and the scroll bar joins
 * the same path by writing its value into the box. The system's QuotaCount takes a scrolled value
 * at once but a typed one only in OnOk. The cost to divide is read once, in the constructor,
 * before the box gets its first text.
 */
#include "printing/ui/quote.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/shares.h"
#include "system/board_logic.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// Indexes into s_.positions; the constructor restores from the same pair that done stores to.
constexpr int kLeftSlot = 57;
constexpr int kTopSlot = 58;
// The largest count that fits in kBoxChars digits, so the bar and the box reach the same limit;
// change the two together.
constexpr int kMaxShares = 9999;
constexpr std::size_t kBoxChars = 4;  // what the user can type

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(place);
  return l;
}

// Replaces the widget's whole style sheet; 255, 192, 192 becomes "background-color: #ffc0c0;".
void Colour(QWidget* w, int r, int g, int b) {
  w->setStyleSheet(QString("background-color: %1;").arg(QColor(r, g, b).name()));
}

// The count as the box shows it: its digits alone (the box is centred), so
// that the four places are the count's, and a double-click selects it whole.
QString ShareCountText(long long v) { return QString::number(v); }

// True for an empty text as well, so callers test for that first. Only 0 to 9 pass, not the digits
// of other scripts.
bool IsDigitText(const QString& t) {
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

Quote::Quote(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("Quote");
  setWindowTitle("Quote:");
  setFixedSize(TwipsSize(5235, 3570));

  frame1_ = new QGroupBox("Divisione in quote:", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(600, 360, 3855, 1815));

  help_ = new QToolButton(frame1_);
  help_->setObjectName("ImageHelp");
  help_->setGeometry(TwipsRect(120, 240, 310, 310));
  help_->setText("?");
  help_->setAutoRaise(true);
  help_->setToolTip(" Help ");
  help_->setFocusPolicy(Qt::NoFocus);
  connect(help_, &QToolButton::clicked, this, [this] { s_.hooks->ShowHelp(); });

  labba_[0] = MakeLabel(frame1_, "Labba0", "Dividi in quote da  =", TwipsRect(600, 240, 1575, 300));
  Colour(labba_[0], 255, 192, 192);
  quotes_ = new QLineEdit(frame1_);
  quotes_->setObjectName("Quotes");
  quotes_->setGeometry(TwipsRect(2280, 240, 530, 300));
  quotes_->setAlignment(Qt::AlignCenter);
  quotes_->setMaxLength(static_cast<int>(kBoxChars));
  Colour(quotes_, 255, 224, 192);
  quotes_->installEventFilter(this);
  MarkWholeNumberBox(quotes_);
  scroll_ = new QScrollBar(Qt::Horizontal, frame1_);
  scroll_->setObjectName("HScrSequele2");
  scroll_->setGeometry(TwipsRect(2880, 240, 495, 255));
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  labba_[1] = MakeLabel(frame1_, "Labba1", "Costo del sistema :", TwipsRect(240, 720, 1440, 300));
  labba_[2] = MakeLabel(frame1_, "Labba2", "", TwipsRect(1680, 720, 1845, 285));
  labba_[3] = MakeLabel(frame1_, "Labba3", "Costo  singole quote:", TwipsRect(120, 1200, 1575, 300));
  labba_[4] = MakeLabel(frame1_, "Labba4", "", TwipsRect(1680, 1200, 1845, 285));
  for (int i : {2, 4}) {
    labba_[static_cast<std::size_t>(i)]->setFrameShape(QFrame::Box);
    labba_[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
  }
  Colour(labba_[2], 255, 192, 192);
  Colour(labba_[4], 255, 224, 192);

  cancel_ = new QPushButton("Annulla", this);
  cancel_->setObjectName("CommQuote1");
  cancel_->setGeometry(TwipsRect(2400, 2300, 1000, 455));
  // Keeps Enter on OK even while this button has the focus.
  cancel_->setAutoDefault(false);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("CommQuote0");
  ok_->setGeometry(TwipsRect(3600, 2300, 1000, 455));
  ok_->setDefault(true);
  setTabOrder(quotes_, scroll_);
  setTabOrder(scroll_, ok_);
  setTabOrder(ok_, cancel_);
  connect(ok_, &QPushButton::clicked, this, &Quote::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(quotes_, &QLineEdit::textChanged, this, [this] { ShowShareCost(); });
  connect(scroll_, &QScrollBar::valueChanged, this, &Quote::OnScroll);

  // Load: the cost to divide, the shares, the scroll bar.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The kvt:: is needed: the member CostToDivide() hides the free function here.
  costToDivide_ = kvt::CostToDivide(s_, CountPrediction(s_.system).inPlay);
  labba_[2]->setText(QString::fromStdString(s_.system.SystemCostText));
  // Taken before 0 becomes 1, so OK on a system that had no count sees 1 against 0 and marks it
  // changed.
  sharesFound_ = s_.system.QuotaCount;
  if (s_.system.QuotaCount == 0) s_.system.QuotaCount = 1;
  quotes_->setText(ShareCountText(s_.system.QuotaCount));
  // Raising the minimum to 1 moves the bar from 0 and emits valueChanged; unguarded, OnScroll
  // would overwrite a stored count of 12 with 1.
  scrollGuard_ = true;
  scroll_->setRange(1, kMaxShares);
  if (s_.system.QuotaCount >= 1 && s_.system.QuotaCount <= kMaxShares) scroll_->setValue(s_.system.QuotaCount);
  scrollGuard_ = false;
  quotes_->setFocus();
}

void Quote::ShowShareCost() {
  if (costToDivide_.tenThousandths == 0) return;
  if (quotes_->text().isEmpty()) {
    // One share at once ("1000" typed next stays 1000).
    RefillEmptiedBox(quotes_, "1");  // runs ShowShareCost for the new text
    return;
  }
  // The key filter does not see text pasted with the mouse, so the box may hold more than digits
  // here.
  const long long q = RoundHalfEven(Val(quotes_->text().toStdString()));
  const auto share = QuoteShareText(costToDivide_, q);
  // Without a result the label keeps the last amount shown.
  if (share) labba_[4]->setText(QString::fromStdString(*share));
}

// Typing does not move the bar back: after 40 is typed it stays at its last value.
void Quote::OnScroll(int value) {
  if (scrollGuard_) return;
  s_.system.QuotaCount = value;
  quotes_->setText(ShareCountText(value));
}

void Quote::OnOk() {
  ShowShareCost();
  const QString t = quotes_->text().trimmed();
  // Text that is not all digits leaves QuotaCount as it was; four characters cannot overflow
  // toInt.
  if (!t.isEmpty() && IsDigitText(t)) s_.system.QuotaCount = t.toInt();
  // The share count is saved with the system.
  if (s_.system.QuotaCount != sharesFound_) MarkSystemChanged(s_);
  accept();
}

bool Quote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == quotes_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys that enter no character (moves, Delete, Enter, Esc, Tab) act as usual.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
        key->key() == Qt::Key_Backtab)
      return false;
    // True swallows the key: "a" never reaches the box, "7" does.
    return !IsDigitText(text);  // only the digits are typed
  }
  return QDialog::eventFilter(watched, event);
}

// Accept and reject both end here, so the position is kept either way, read before the base class
// hides the window.
void Quote::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ShowQuote(ProgramState& state, QWidget* parent) {
  Quote window(state, parent);
  window.exec();
}

}  // namespace kvt
