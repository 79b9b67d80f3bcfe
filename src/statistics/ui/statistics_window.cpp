/*
 * Gives the statistics windows their worker thread, their single instance per name, their stored
 * position and a few shared controls. RunEngine hands its work to StartEngine, which runs it on
 * worker_ and queues the completion back to the window's thread. Only stop_ and progressValue_ are
 * shared with the running worker, which is why they are atomic; running_, generation_ and
 * closeWhenIdle_ are used on the window's thread alone. ShowStatisticsWindow and
 * FindStatisticsWindow identify a window by its object name.
 */
#include "statistics/ui/statistics_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QShowEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "conditions/editors/ui/statistics_grid.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

StatisticsWindow::StatisticsWindow(ProgramState& state, StatisticsLinks links, int leftSlot, int topSlot)
    : QWidget(nullptr), s_(state), links_(std::move(links)), leftSlot_(leftSlot), topSlot_(topSlot) {
  setAttribute(Qt::WA_DeleteOnClose);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ProgressBar");
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  progress_->hide();
  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(150);
  // The worker only stores a number; this timer copies it to the bar, so the widget is touched on
  // its own thread.
  connect(progressTimer_, &QTimer::timeout, this, [this] { progress_->setValue(progressValue_.load()); });
}

StatisticsWindow::~StatisticsWindow() { StopAndJoin(); }

void StatisticsWindow::FinishLayout(int left, int top, int width) {
  progress_->setGeometry(TwipsRect(left, top, width, 200));
  progress_->raise();
}

QWidget* StatisticsWindow::FormWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// Blocks the caller until the work returns, so the work must poll the flag to end early. The flag
// is cleared only after the join, since clearing it sooner could let the worker miss the request.
void StatisticsWindow::StopAndJoin() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  stop_ = false;
}

void StatisticsWindow::StartEngine(std::function<void(const std::atomic<bool>&, std::atomic<int>&)> work,
                                   std::function<void()> done) {
  StopAndJoin();
  // The number marks this run. If run 1 is replaced by run 2, the completion queued by run 1 finds
  // 1 against 2 and does nothing.
  const std::uint64_t generation = ++generation_;
  // Override cursors stack. A restart during a run must not push a second one, because only the
  // completion of the latest run pops it.
  if (!running_) QApplication::setOverrideCursor(Qt::BusyCursor);
  running_ = true;
  progressValue_ = 0;
  progress_->setValue(0);
  progress_->show();
  progressTimer_->start();
  worker_ = std::thread([this, work = std::move(work), done = std::move(done), generation]() mutable {
    work(stop_, progressValue_);
    // Queued, so the completion runs from the event loop of the window's thread and not on the
    // worker. Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, done = std::move(done), generation] {
          if (generation != generation_) return;  // a later run took over
          // The worker has nothing left to do after posting, so this wait is short. A std::thread
          // must be joined before it is assigned again or destroyed.
          if (worker_.joinable()) worker_.join();
          // Cleared before the close below, otherwise closeEvent would refuse it again.
          running_ = false;
          progressTimer_->stop();
          progress_->hide();
          QApplication::restoreOverrideCursor();
          if (!closeWhenIdle_) done();
          else FormWindow()->close();
        },
        Qt::QueuedConnection);
  });
}

bool StatisticsWindow::WaitIdle(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (running_ && t.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // One more pass for events still queued when the loop ended, before the final state is reported.
  QApplication::processEvents();
  return !running_;
}

void StatisticsWindow::TellReadFailure(const std::string& message) {
  constexpr int kExclamationOk = 48;
  s_.hooks->ShowPlatformMessage(kExclamationOk, "Archivio Estrazioni:", message);
}

void StatisticsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The stored position is applied at the first show only, so later shows leave the window where
  // the user moved it.
  if (restored_) return;
  restored_ = true;
  RestoreFormPosition(FormWindow(), s_.positions, leftSlot_, topSlot_);
}

void StatisticsWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The engine is asked to stop; the window closes once it returned.
    closeWhenIdle_ = true;
    // The completion queued by StartEngine sees closeWhenIdle_ and closes the window in place of
    // calling done.
    stop_ = true;
    event->ignore();
    return;
  }
  if (!placed_) {
    placed_ = true;
    StoreFormPosition(FormWindow(), s_.positions, leftSlot_, topSlot_);
  }
  QWidget::closeEvent(event);
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.showHelp) links_.showHelp();
    else if (s_.hooks) s_.hooks->ShowHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

QWidget* FindStatisticsWindow(QMdiArea* area, const QString& name) {
  if (area) {
    for (QMdiSubWindow* sub : area->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    return nullptr;
  }
  // Without an area the windows are top-level ones; hidden windows do not count as open.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && qobject_cast<StatisticsWindow*>(w) && w->isVisible()) return w;
  return nullptr;
}

QWidget* ShowStatisticsWindow(QMdiArea* area, const QString& name, const std::function<QWidget*()>& make) {
  if (QWidget* open = FindStatisticsWindow(area, name)) {
    QWidget* frame = open;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
      frame = sub;
      area->setActiveSubWindow(sub);
    }
    frame->showNormal();
    frame->raise();
    frame->activateWindow();
    return open;
  }
  QWidget* w = make();
  if (!w) return nullptr;
  w->setObjectName(name);
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The frame is made larger than the widget by its own borders: if they take 8 by 30 pixels, a
    // 400 by 300 widget gets a 408 by 330 frame.
    sub->resize(w->size() + (sub->size() - sub->contentsRect().size()));
    sub->show();
  }
  w->show();
  return w;
}

void SortStatisticsByHeader(FlexGrid& grid, int col, std::uint8_t& sortState, int naturalCode) {
  // With a heading row, fewer than three rows means at most one data row, so nothing is sorted and
  // the toggle stays as it was.
  if (grid.Rows() < 3) return;
  SortStatisticsGrid(grid, 0, naturalCode);
  // Code 4 sorts descending and 3 ascending. For column 0 the sort above already gives ascending
  // order, so only the descending case needs a second one, with naturalCode + 1.
  if (col != 0) SortStatisticsGrid(grid, col, sortState == 0 ? 4 : 3);
  else if (sortState == 0) SortStatisticsGrid(grid, 0, naturalCode + 1);
  sortState = sortState == 0 ? 1 : 0;
  grid.SetRow(0);
  grid.SetCol(col);
}

QPushButton* StatisticsButton(QWidget* parent, int index, const char* tip, int x, int y) {
  // Indexed by the button number, which must be 0 to 5.
  static const QStyle::StandardPixmap kIcons[] = {QStyle::SP_DialogSaveButton,   QStyle::SP_ArrowForward,
                                                  QStyle::SP_FileIcon,           QStyle::SP_FileDialogContentsView,
                                                  QStyle::SP_FileDialogStart,    QStyle::SP_DialogCloseButton};
  const QByteArray name = "ComandiF" + QByteArray::number(index);
  return PictureButton(parent, kIcons[index], name.constData(), tip, x, y);
}

QWidget* StatisticsHelpImage(QWidget* parent, int x, int y, const std::function<void()>& help) {
  auto* b = new QToolButton(parent);
  b->setObjectName("ImageHelp");
  b->setText("?");
  b->setToolTip(" Help ");
  b->setGeometry(TwipsRect(x, y, 315, 315));
  // The callback is copied into the connection, so the caller's function object need not outlive
  // this call.
  QObject::connect(b, &QToolButton::clicked, b, [help] {
    if (help) help();
  });
  return b;
}

}  // namespace kvt
