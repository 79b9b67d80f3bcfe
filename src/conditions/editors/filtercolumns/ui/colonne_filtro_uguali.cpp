/*
 * Lets the user set a minimum and a maximum for six equal-points and six equal-consecutives values
 * in a modal window. Each box writes its number straight into the shared filter tables when a key
 * is released, which is what a live recount then reads; a copy taken at opening undoes it all when
 * the window is left without OK. A maximum without limit is 0 while it is edited and 111111 for
 * the engine, so the tables are converted at opening, around each run and at closing.
 */
#include "conditions/editors/filtercolumns/ui/colonne_filtro_uguali.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

#include "conditions/editors/filtercolumns/equal_points_limits.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/level_cells.h"
#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

ColonneFiltroUguali::ColonneFiltroUguali(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("ColonneFiltroUguali");
  setWindowTitle("Somma punti uguali:");
  setModal(true);
  setFixedSize(TwipsSize(9600, 5400));

  for (int kind = 0; kind <= 1; ++kind) {
    auto* frame = new QGroupBox(kind == 0 ? "Punti:" : "Consecutivi:", this);
    frame->setObjectName(kind == 0 ? "Frame1" : "Frame2");
    frame->setGeometry(TwipsRect(120 + kind * 4680, 120, 4560, 3900));
    frames_[kind] = frame;
    const char* heads[4] = {"Minimo", "Massimo", "Da:", "A:"};
    const int headX[4] = {1650, 2450, 3250, 3800};
    for (int h = 0; h < 4; ++h) {
      auto* head = new QLabel(heads[h], frame);
      head->setGeometry(TwipsRect(headX[h], 480, h < 2 ? 760 : 500, 240));
    }
    auto* enterHead = new QLabel("Valori Inseribili", frame);
    enterHead->setGeometry(TwipsRect(3250, 240, 1300, 240));
    for (int i = 0; i <= 5; ++i) {
      const double y = 780 + i * 480;
      auto* caption = new QLabel(kind == 0 ? QString("Punti %1").arg(i) : QString("Consecutivi  %1").arg(i), frame);
      caption->setObjectName(QString("Label1_%1").arg(kind * 6 + i));
      caption->setGeometry(TwipsRect(90, y + 40, 1540, 260));
      for (int col = 0; col < 2; ++col) {
        auto* box = new QLineEdit(frame);
        // Numbers the four tables as Table() does: 0 and 1 are the minimum and maximum of the
        // points, 2 and 3 those of the consecutives.
        const int table = kind * 2 + col;
        static const char* kNames[4] = {"TexPicche", "TexPiccheDue", "TexPiccheTre", "TexPiccheQua"};
        box->setObjectName(QString("%1%2").arg(kNames[table]).arg(i));
        box->setGeometry(TwipsRect(headX[col], y, 740, 330));
        // Nine digits at most: 999999999 still fits a 32-bit integer. An empty box is accepted as
        // well, so that the user can clear it before typing.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), box));
        box->installEventFilter(this);
        MarkWholeNumberBox(box);
        boxes_[static_cast<std::size_t>(table)][static_cast<std::size_t>(i)] = box;
      }
      auto* from = new QLabel("0", frame);
      from->setObjectName(QString(kind == 0 ? "LabIns%1" : "LabCons%1").arg(i));
      from->setGeometry(TwipsRect(3250, y + 40, 500, 260));
      auto* to = new QLabel(frame);
      to->setObjectName(QString(kind == 0 ? "LabIn2%1" : "LabCon2%1").arg(i));
      to->setGeometry(TwipsRect(3800, y + 40, 650, 260));
      // Kept because CheckEqualPointsMinima reads the highest value that can be entered back from
      // the text of this label.
      enterable_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)] = to;
    }
  }
  const char* captions[4] = {"OK", "Annulla", "", ""};
  for (int b = 0; b < 4; ++b) {
    // Buttons 0 and 1 belong to the window; 2 and 3 sit in the frame they clear, hence b - 2.
    auto* button = new QPushButton(captions[b], b < 2 ? static_cast<QWidget*>(this) : frames_[b - 2]);
    button->setObjectName(QString("Command1_%1").arg(b));
    // Otherwise Enter pressed in a box would trigger a button of the dialog.
    button->setAutoDefault(false);
    if (b < 2) {
      button->setGeometry(TwipsRect(b == 0 ? 7080 : 8280, 4200, 1095, 400));
    } else {
      button->setToolTip(" Azzera ");
      button->setText("0");
      button->setGeometry(TwipsRect(120, 240, 400, 330));
    }
    buttons_[static_cast<std::size_t>(b)] = button;
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    // The running job is stopped before the check, thus also when the check then keeps the window
    // open.
    if (services_.JobRunning()) services_.StopForClose();
    if (CheckEqualPointsMinima()) CloseWith(true);
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { ClearFrame(0); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { ClearFrame(1); });
  help_ = new QToolButton(this);
  help_->setObjectName("ImageHelp");
  help_->setText("?");
  help_->setToolTip(" Help ");
  help_->setGeometry(TwipsRect(6480, 4240, 330, 330));
  connect(help_, &QToolButton::clicked, this, [this] { services_.ShowHelp(0); });
  progress_ = RecountProgressFrame::BuildPanel(this, 120, 4140);

  // Opening.
  FiltersState& f = state_.filters;
  // Has to come before the copy and the filling of the boxes: opening_ then holds the form with
  // zeros, which Closing compares and converts back. A stored 111111 appears as 0.
  ShowUnlimitedMaximaAsZero(f);
  for (int t = 0; t < 4; ++t) {
    opening_[static_cast<std::size_t>(t)] = Table(t);
    for (int i = 0; i <= 5; ++i) box(t, i)->setText(QString::number(Table(t)[i]));
  }
  const auto enterable = EnterableFilterValues(f);
  for (int kind = 0; kind <= 1; ++kind)
    for (int i = 0; i <= 5; ++i)
      enterable_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)]->setText(
          QString::fromStdString(Str(enterable[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)])));
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    progress_.ShowColumns(state_.columns.SystemColumnCount());
  }
}

ColonneFiltroUguali::~ColonneFiltroUguali() { services_.ForgetWindow(*this); }

// Returns a reference into the shared state, so writing through it changes the filters at once.
// The default branch stands for table 3.
Bounded<Long, 0, 5>& ColonneFiltroUguali::Table(int table) {
  FiltersState& f = state_.filters;
  switch (table) {
    case 0: return f.EqualPointsMin;
    case 1: return f.EqualPointsMax;
    case 2: return f.EqualConsecutivesMin;
    default: return f.EqualConsecutivesMax;
  }
}

Byte ColonneFiltroUguali::RecountOwnerCode() const { return recount_owner::ColonneFiltroUguali; }

void ColonneFiltroUguali::PrepareRun() {
  // The run sees a maximum without limit as 111111.
  StoreZeroMaximaAsUnlimited(state_.filters);
  progress_.StartRun();
  // The filter-column window underneath shows the same run, so its panel is started together with
  // this one.
  if (RecountProgressFrame* below = FilterWindowProgress()) below->StartRun();
}

// The run of this window is drawn here and then in the filter-column window
// that opened it as well.
void ColonneFiltroUguali::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(RecountOwnerCode(), done, total, columns);
  if (RecountProgressFrame* below = FilterWindowProgress()) below->ShowProgress(RecountOwnerCode(), done, total, columns);
}

RecountProgressFrame* ColonneFiltroUguali::FilterWindowProgress() {
  // The cast gives null for a parent of another type and for no parent at all; the progress is
  // then drawn in this window only.
  auto* filterWindow = qobject_cast<ColonneFiltro*>(parentWidget());
  return filterWindow != nullptr ? &filterWindow->ProgressFrame() : nullptr;
}

// Undoes the conversion of PrepareRun, so that the tables match the boxes again. Otherwise
// SettlePendingRecount would compare a box with 0 to a table with 111111 and see a change nobody
// made.
void ColonneFiltroUguali::RunFinished() { ShowUnlimitedMaximaAsZero(state_.filters); }

void ColonneFiltroUguali::RunLiveRecount() {
  if (!liveRecount_) return;
  services_.RecountAfterChange(*this);
}

void ColonneFiltroUguali::BoxReleased(int table, int i) {
  QLineEdit* b = box(table, i);
  const Long value = ReadLeadingNumber(b->text().toStdString());
  Table(table)[i] = value;
  const QString shown = QString::number(value);
  // The text is replaced only when it differs from the number, as with 007, which becomes 7.
  // Setting it every time would send the cursor to the end of the box after each key.
  if (b->text() != shown) {
    if (value == 0)
      RefillEmptiedBox(b, shown);
    else
      b->setText(shown);
  }
  RunLiveRecount();
}

void ColonneFiltroUguali::ClearFrame(int kind) {
  for (int col = 0; col < 2; ++col) {
    const int t = kind * 2 + col;
    for (int i = 0; i <= 5; ++i) {
      // Text set by code brings no key release, so the table has to be set here as well. The
      // single recount after the loops covers all twelve values.
      box(t, i)->setText("0");
      Table(t)[i] = 0;
    }
  }
  RunLiveRecount();
}

bool ColonneFiltroUguali::CheckEqualPointsMinima() {
  for (int kind = 0; kind <= 1; ++kind)
    for (int i = 0; i <= 5; ++i) {
      QLineEdit* minBox = box(kind * 2, i);
      // An empty minimum sets no condition, so it cannot hold up the closing.
      if (minBox->text().isEmpty()) continue;
      const Long minimum = ReadLeadingNumber(minBox->text().toStdString());
      const QLabel* label = kind == 0 ? LabIn2(i) : LabCon2(i);
      const Long count = ReadLeadingNumber(Trim(label->text().toStdString()));
      const Long maximum = ReadLeadingNumber(box(kind * 2 + 1, i)->text().toStdString());
      if (!EqualMinimumFails(minimum, count, maximum)) continue;
      state_.Message(113, "Errore:", "Il valore minimo che si e inserito e superiore alla",
                     "somma del singolo punteggio! o superiore al massimo",
                     "punteggio inserito. Inserire un punteggio inferiore,",
                     "o uguale al massimo punteggio inseribile.");
      // Takes the user to the first minimum that fails; the ones after it are checked at the next
      // OK.
      minBox->setFocus();
      minBox->selectAll();
      SetClosingWithOk(false);
      return false;
    }
  return true;
}

// A box whose key has not come up yet (or filled by a paste) still differs
// from its table: "OK" takes its value and counts it, as the key's release
// would have.
bool ColonneFiltroUguali::SettlePendingRecount(bool ok) {
  // Without OK there is nothing to settle, since Closing puts the opening values back anyway.
  if (!ok) return false;
  bool changed = false;
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i <= 5; ++i) {
      const Long value = ReadLeadingNumber(box(t, i)->text().toStdString());
      if (Table(t)[i] == value) continue;
      Table(t)[i] = value;
      changed = true;
    }
  // True is returned only if a recount has been asked for. Changed values without the live recount
  // are already in the tables, so the closing need not wait.
  if (!changed || !liveRecount_) return false;
  RunLiveRecount();
  return true;
}

void ColonneFiltroUguali::Closing(bool ok) {
  if (!ok) {
    for (int t = 0; t < 4; ++t) Table(t) = opening_[static_cast<std::size_t>(t)];
  } else {
    bool changed = false;
    // The comparison is with the values at opening, so a number changed and then typed back does
    // not mark the conditions as changed.
    for (int t = 0; t < 4; ++t) changed = changed || !(Table(t) == opening_[static_cast<std::size_t>(t)]);
    if (changed) services_.MarkConditionsChanged();
  }
  // Comes last and for both ways out: the comparison above needs zeros on both sides, and the
  // tables restored from opening_ hold zeros too.
  StoreZeroMaximaAsUnlimited(state_.filters);
}

bool ColonneFiltroUguali::eventFilter(QObject* watched, QEvent* event) {
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i <= 5; ++i) {
      if (watched != box(t, i)) continue;
      if (event->type() == QEvent::FocusIn) {
        // Waits for the event loop, because the mouse press that brings the focus would place the
        // cursor afterwards and undo the selection. With the box as context, the call is dropped
        // if the box is deleted first.
        QTimer::singleShot(0, box(t, i), [b = box(t, i)] { b->selectAll(); });
      } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
          // The arrows go round the six boxes of one column: Up from 0 gives (0 + 5) % 6 = 5, and
          // Down from 5 gives 0. Returning true keeps the key from the box itself.
          box(t, key == Qt::Key_Up ? (i + 5) % 6 : (i + 1) % 6)->setFocus();
          return true;
        }
      } else if (event->type() == QEvent::KeyRelease && ReleaseActs(box(t, i), *static_cast<QKeyEvent*>(event))) {
        // A key typed in the box: its value; not the key that brought the
        // focus here (Tab, an arrow from the next box).
        BoxReleased(t, i);
      }
      return RuleEditorDialog::eventFilter(watched, event);
    }
  return RuleEditorDialog::eventFilter(watched, event);
}

// As the window is on the stack and exec() blocks, its tables are settled and its destructor has
// run when this returns.
void OpenColonneFiltroUguali(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  ColonneFiltroUguali window(state, services, parent);
  window.exec();
}

}  // namespace kvt
