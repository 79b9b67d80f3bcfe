// A prediction board on its own program folder, with hooks that route the
// core's counter and status writes to the board, as the main window does.
#pragma once

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "../board_fixture.h"
#include "platform/flex_grid.h"
#include "system/ui/pronostico.h"

namespace kvt::testing {

class RoutingHooks : public BoardHooks {
 public:
  Pronostico* board = nullptr;
  void SetBoardCounter(int index, const std::string& text) override {
    BoardHooks::SetBoardCounter(index, text);
    if (board) board->SetCounter(index, QString::fromStdString(text));
  }
  void SetReducedCounterColour(long colour) override {
    RecordingHooks::SetReducedCounterColour(colour);
    if (board) board->SetReducedCounterColour(colour);
  }
};

class BoardWindowTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    s_.hooks = &routing_;
    board_ui_ = std::make_unique<Pronostico>(s_);
    routing_.board = board_ui_.get();
    board_ui_->show();
  }
  void TearDown() override {
    s_.run.CloseRequest = kCloseAtShutDown;
    board_ui_.reset();
    BoardTest::TearDown();
  }
  FlexGrid* Grid() const { return board_ui_->NumberGrid(); }
  QPoint CellCentre(int n) const {
    const QModelIndex idx = Grid()->model()->index((n - 1) / 10, (n - 1) % 10);
    return Grid()->visualRect(idx).center();
  }
  void Click(int n, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Grid()->viewport(), button, {}, CellCentre(n));
  }
  // A move over cell n with `buttons` held.
  void MoveHeld(int n, Qt::MouseButtons buttons) {
    const QPoint p = CellCentre(n);
    QMouseEvent e(QEvent::MouseMove, p, Grid()->viewport()->mapToGlobal(p), Qt::NoButton, buttons, {});
    QApplication::sendEvent(Grid()->viewport(), &e);
  }
  QString Labba(int i) const { return board_ui_->Counter(i); }

  RoutingHooks routing_;
  std::unique_ptr<Pronostico> board_ui_;
};

}  // namespace kvt::testing
