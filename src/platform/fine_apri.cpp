/*
 * Shows how a long job is going and carries the user's "Annulla" back to it. The button stops
 * nothing by itself: it writes 0 into LoadSaveContinue of the shared state, where the job has to
 * look. The busy flag belongs to the caller and decides whether the window may close, so the job
 * clears it before calling Unload. A close that goes through stores the window's position and
 * deletes the window.
 */
#include "platform/fine_apri.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QKeyEvent>

#include "core/program_state.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

// The rectangle goes straight to setGeometry, so it must already be in pixels, relative to
// `parent`. A label paints no background of its own; autoFillBackground makes the Window colour
// show.
QLabel* MakeLabel(QWidget* parent, const QRect& twips, const QColor& back, bool border) {
  auto* label = new QLabel(parent);
  label->setGeometry(twips);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  if (border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
  return label;
}

}  // namespace

// Both arguments are kept as references, so the state and the flag must outlive the window.
FineApri::FineApri(ProgramState& state, std::atomic<bool>& progressFormBusy)
    : state_(state), busy_(progressFormBusy) {
  setObjectName("FineApri");
  // Takes the keys itself once its button is disabled: Esc stays here.
  setFocusPolicy(Qt::ClickFocus);
  setFixedSize(TwipsSize(4830, 3015));

  // A raised panel behind the frame; it does nothing.
  auto* panel = new QPushButton(this);
  // Made before the frame and "Annulla", since later siblings are stacked above earlier ones.
  panel->setObjectName("Command1");
  panel->setGeometry(TwipsRect(360, 120, 4095, 2655));
  panel->setFocusPolicy(Qt::NoFocus);

  auto* frame = new QFrame(this);
  frame->setObjectName("Frame1");
  frame->setGeometry(TwipsRect(600, 240, 3495, 2175));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);

  labels_[0] = MakeLabel(frame, TwipsRect(360, 0, 2655, 735), QColor(255, 224, 192), false);
  labels_[0]->setFont(WindowsFont("Arial", 9.75));
  // The indexes do not follow the order on screen: label 2 sits above label 1 (tops 840 and 1320),
  // and the object names follow the index.
  labels_[2] = MakeLabel(frame, TwipsRect(840, 840, 1695, 375), QColor(255, 192, 192), true);
  labels_[1] = MakeLabel(frame, TwipsRect(840, 1320, 1695, 375), QColor(255, 192, 192), true);
  for (int i = 0; i < 3; ++i) labels_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("LabCarSal_%1").arg(i));

  cancel_ = new QPushButton(QStringLiteral("Annulla"), this);
  cancel_->setObjectName("CommAnn");
  cancel_->setGeometry(TwipsRect(3240, 2160, 1000, 455));
  cancel_->setToolTip(QStringLiteral(" Annulla Caricamento Colonne "));
  connect(cancel_, &QPushButton::clicked, this, [this] { state_.columns.LoadSaveContinue = 0; });
}

// The returned pointer is good only until the window closes, as both branches set
// WA_DeleteOnClose; with an area, the frame takes the form with it as its child.
FineApri* FineApri::Load(ProgramState& state, std::atomic<bool>& progressFormBusy, QMdiArea* area) {
  auto* form = new FineApri(state, progressFormBusy);
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    sub->move(0, 0);
  } else {
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
  }
  // Before show(), so that the window does not appear in one place and jump to another.
  RestoreFormPosition(form->FormWindow(), state.positions, kLeftSlot, kTopSlot);
  form->FormWindow()->show();
  form->show();
  return form;
}

// addSubWindow makes the MDI frame the form's parent, so the parent's type tells the two ways of
// loading apart.
QWidget* FineApri::FormWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void FineApri::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  FormWindow()->setWindowTitle(caption);
}

void FineApri::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // click() does nothing on a disabled button, so after NothingCanStop Esc is swallowed here
    // instead of going on to the parent.
    cancel_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FineApri::NothingCanStop() {
  if (!cancel_->isEnabled()) return;
  // The focus first, or disabling the button would hand it to the window
  // under this one.
  if (isAncestorOf(window()->focusWidget())) setFocus(Qt::OtherFocusReason);
  cancel_->setEnabled(false);
  cancel_->setText(QStringLiteral("Attendi"));
  cancel_->setToolTip(QStringLiteral(" Il salvataggio si sta concludendo: non si può più annullare "));
}

// The button's enabled state is the only record that the job can still be stopped; nothing else
// may change it.
bool FineApri::CanStop() const { return cancel_->isEnabled(); }

// False means the window is still open because the flag was set. An MDI frame first asks the form
// to close, so closeEvent decides in both cases.
bool FineApri::Unload() { return FormWindow()->close(); }

void FineApri::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  StoreFormPosition(FormWindow(), state_.positions, kLeftSlot, kTopSlot);
  event->accept();
}

}  // namespace kvt
