/*
 * Builds the modal range window that its subclasses share: two number boxes, each tied to a scroll
 * bar, plus OK and a cancel button. An edit in a box or a move of its bar updates the other under
 * one shared flag, and both stay within 0 and the range maximum. OK asks Ready(), then
 * NeedsRange(), and hands the range to the subclass's Perform(), which changes the opener's rows
 * in place. The two dialogs at the end delete that range or replace a number in it, and
 * RunRangeDialog picks between them.
 */
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "conditions/editors/filtercolumns/filter_column_range.h"
#include "core/numeric.h"
#include "core/text_file.h"
#include "core/program_state.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

// The value of a box of digits; -1 for none.
int BoxValue(const QLineEdit* box) { return ReplaceBoxNumber(box->text().toStdString()); }

// eventFilter negates this, so a key outside the list is swallowed before the box sees it. Tab and
// Escape are listed so that moving the focus and closing the window still work.
bool IsDigitOrEdit(int key) {
  return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
         key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End ||
         key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape;
}

}  // namespace

FilterRangeDialog::FilterRangeDialog(ProgramState& state, FilterColumnList& rows, int count, const char* caption,
                                     const char* frameCaption, const char* cancelCaption, QWidget* parent)
    : QDialog(parent), state_(state), rows_(rows), count_(count), rangeMaximum_(std::max(0, count)) {
  setWindowTitle(QString::fromUtf8(caption));
  setModal(true);
  auto* frame = frame_ = new QGroupBox(QString::fromUtf8(frameCaption), this);
  frame->setObjectName("Frame2");
  frame->setGeometry(TwipsRect(120, 60, 4200, 1300));
  const char* labels[2] = {"Da:", "A:"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(labels[i], frame);
    label->setObjectName("Label1");
    label->setGeometry(TwipsRect(120 + 2040 * i, 300, 900, 240));
    auto* box = new QLineEdit("0", frame);
    box->setObjectName(QString("TextColUsc%1").arg(i));
    box->setGeometry(TwipsRect(120 + 2040 * i, 540, 1860, 315));
    box->installEventFilter(this);
    MarkWholeNumberBox(box);
    auto* bar = new QScrollBar(Qt::Horizontal, frame);
    bar->setObjectName(QString("Scrol1%1").arg(i));
    bar->setGeometry(TwipsRect(120 + 2040 * i, 900, 1860, 255));
    bar->setRange(0, rangeMaximum_);
    boxes_[static_cast<std::size_t>(i)] = box;
    bars_[static_cast<std::size_t>(i)] = bar;
    connect(box, &QLineEdit::textChanged, this, [this, i] { BoxEdited(i); });
    // The guard stops the echo: when BoxEdited moves the bar, syncing_ is already set and the box
    // is not written a second time.
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) {
      if (syncing_) return;
      syncing_ = true;
      boxes_[static_cast<std::size_t>(i)]->setText(QString::number(v));
      syncing_ = false;
    });
  }
  const char* captions[2] = {"OK", cancelCaption};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
    b->setObjectName(QString("Command1%1").arg(i));
    // With no default button, Return in a box does not press OK.
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(120 + 2160 * i, 2300, 2040, 400));
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] { Ok(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
  setFixedSize(TwipsSize(4440, 2820));
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
}

FilterRangeDialog::~FilterRangeDialog() = default;

void FilterRangeDialog::SetRangeMaximum(int maximum) {
  rangeMaximum_ = std::max(0, maximum);
  for (int i = 0; i < 2; ++i) {
    // A bar above the new maximum falls to it and its box follows.
    bars_[static_cast<std::size_t>(i)]->setRange(0, rangeMaximum_);
    if (BoxValue(boxes_[static_cast<std::size_t>(i)]) > rangeMaximum_)
      boxes_[static_cast<std::size_t>(i)]->setText(QString::number(rangeMaximum_));
  }
}

void FilterRangeDialog::PlaceButtons(int buttonsTop, int width, int height) {
  for (int i = 0; i < 2; ++i)
    buttons_[static_cast<std::size_t>(i)]->setGeometry(TwipsRect(120 + 2160 * i, buttonsTop, 2040, 400));
  setFixedSize(TwipsSize(width, height));
}

// Runs on each text change, typed or set by code. The flag is raised before the box or bar is
// touched, since both emit signals that lead back here. With a maximum of 40, typing 75 puts 40 in
// the box and on the bar; an emptied box counts as 0.
void FilterRangeDialog::BoxEdited(int i) {
  if (syncing_) return;
  QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
  int v = BoxValue(box);
  syncing_ = true;
  if (v < 0) {
    v = 0;
    RefillEmptiedBox(box, "0");
  } else if (v > rangeMaximum_) {
    v = rangeMaximum_;
    box->setText(QString::number(v));
  }
  bars_[static_cast<std::size_t>(i)]->setValue(v);
  syncing_ = false;
}

// Handles key presses in the two range boxes; returning true eats the key. The keypad's plus and
// minus step the number, and the base class gets whatever belongs to another widget.
bool FilterRangeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  for (int i = 0; i < 2; ++i) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(i)];
    if (watched != box) continue;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    const int v = std::max(0, BoxValue(box));
    if (keypad && key->key() == Qt::Key_Plus) {
      // The limit of 1000 is not the range's: setText runs BoxEdited, which clamps. With a maximum
      // of 12, plus on 12 writes 13 and the box falls back to 12.
      if (v < 1000) box->setText(QString::number(v + 1));
      return true;
    }
    if (keypad && key->key() == Qt::Key_Minus) {
      // Minus stops at 1; a box at 0 stays at 0.
      if (v > 1) box->setText(QString::number(v - 1));
      return true;
    }
    if (key->key() == Qt::Key_Space) {
      box->clear();  // the box reads 0 again
      return true;
    }
    return !IsDigitOrEdit(key->key());
  }
  return QDialog::eventFilter(watched, event);
}

// Ready() comes first, so a refusal leaves the window open with nothing changed. Empty boxes are
// read as 0.
void FilterRangeDialog::Ok() {
  if (!Ready()) return;
  if (!NeedsRange()) {
    Perform(0, 0);
    if (!StaysOpenAfterOk()) accept();
    return;
  }
  const int from = std::max(0, BoxValue(boxes_[0]));
  int to = std::max(0, BoxValue(boxes_[1]));
  if (to < from) boxes_[1]->setText(QString::number(from));
  // Without a range Perform is skipped, yet the window still closes unless the subclass keeps it
  // open.
  if (const auto range = RowRangeOf(from, to)) Perform(range->first, range->second);
  if (!StaysOpenAfterOk()) accept();
}

// OK, cancel, Escape and the title bar's close all end here, so the position is stored however the
// window is left. The slots are the ones the constructor restores from.
void FilterRangeDialog::done(int result) {
  StoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

// ------------------------------------------------------------- delete

ColonneFiltroElimona::ColonneFiltroElimona(ProgramState& state, FilterColumnList& rows, int count,
                                           QWidget* parent)
    : FilterRangeDialog(state, rows, count, "Elimina Colonne:", "Elimina dalla alla...", " Annulla", parent) {
  setObjectName("ColonneFiltroElimona");
}

void ColonneFiltroElimona::Perform(int first, int last) { DeleteRowRange(rows_, first, last); }

// ------------------------------------------------------------- replace

ColonneFiltroCambia::ColonneFiltroCambia(ProgramState& state, FilterColumnList& rows, int count, QWidget* parent)
    : FilterRangeDialog(state, rows, count, "Sostituzione di Segni:", "Sostituisci dalla alla...", "Annulla",
                        parent) {
  setObjectName("ColonneFiltroCambia");
  const char* labels[2] = {"Ricerca:", "Sostituisci con:"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(labels[i], this);
    label->setGeometry(TwipsRect(240 + 2040 * i, 1420, 1800, 240));
    auto* box = new QLineEdit(this);
    box->setObjectName(i == 0 ? "TexPicche" : "TexPiccheDue");
    box->setGeometry(TwipsRect(240 + 2040 * i, 1680, 1800, 315));
    box->installEventFilter(this);
    MarkWholeNumberBox(box);
    (i == 0 ? search_ : replacement_) = box;
  }
  // textEdited fires for the user's typing only, so writing 55 here does not call this again. The
  // search box has no such clamp; Ready() checks its upper limit.
  connect(replacement_, &QLineEdit::textEdited, this, [this] {
    if (BoxValue(replacement_) > 55) replacement_->setText("55");
  });
  // Moving the bar fills "A:" through valueChanged, so the range starts out reaching the last row.
  Scrol1(1)->setValue(RangeMaximum());
}

// Must come before the base filter, which knows only the range boxes and would let letters through
// here.
bool ColonneFiltroCambia::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == search_ || watched == replacement_) && event->type() == QEvent::KeyPress)
    return !IsDigitOrEdit(static_cast<QKeyEvent*>(event)->key());
  return FilterRangeDialog::eventFilter(watched, event);
}

// The replacement may be 0 but not empty, which reads as -1; the searched number must be 1 to 55.
bool ColonneFiltroCambia::Ready() const {
  const int searched = BoxValue(search_);
  return searched >= 1 && searched <= 55 && BoxValue(replacement_) >= 0;
}

void ColonneFiltroCambia::Perform(int first, int last) {
  // Ready() has already passed, so both numbers are usable here. A positive result is the number
  // of columns the message reports as already holding the replacement; the window closes after it
  // all the same.
  const int already = ReplaceNumberInRange(rows_, first, last, BoxValue(search_), BoxValue(replacement_));
  if (already > 0)
    state_.Message(113, "Avviso:", "non e stato possibile verificare", "il numero in = [" + Str(already) + "]  Colonne",
                   "Per il semplice motivo che il numero ", "che si vuole inserire e presente nella colonna.");
}

// exec() blocks until the window closes, so the dialog can live on the stack and the rows are
// already changed when this returns.
void RunRangeDialog(ProgramState& state, FilterColumnList& rows, int count, bool replace, QWidget* parent) {
  if (replace) {
    ColonneFiltroCambia dialog(state, rows, count, parent);
    dialog.exec();
  } else {
    ColonneFiltroElimona dialog(state, rows, count, parent);
    dialog.exec();
  }
}

}  // namespace kvt
