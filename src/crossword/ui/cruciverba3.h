// The development window "Sviluppo Cruciverba:": asks whether to adapt the
// crossword to the prediction (when the main window opens it) or develops
// at once (when one of the editor's commands does), shows the counts while
// the development runs on a worker thread, and hands the columns over.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "crossword/crossword_adoption.h"
#include "crossword/crossword_development.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kvt {

struct ProgramState;

struct Cruciverba3Links {
  CrosswordBoardEffects board;
  std::function<void()> showHelp;
};

class Cruciverba3 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 105;
  static constexpr int kTopSlot = 106;

  Cruciverba3(ProgramState& state, Cruciverba3Links links, QWidget* parent = nullptr);
  ~Cruciverba3() override;

  // False when the grid check refused the load (the window is not shown).
  bool loaded() const { return loaded_; }
  // 0 running, 1 stopped or never started, 5 finished.
  int StopRequest() const { return stopRequest_; }
  bool Running() const { return running_; }
  const CrosswordRunResult& LastRun() const { return result_; }

  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame2() const { return frame2_; }
  QGroupBox* Frame3() const { return frame3_; }
  QLabel* Label1(int i) const { return label1_[static_cast<std::size_t>(i)]; }
  QPushButton* CommSI() const { return commSI_; }
  QPushButton* CommNO() const { return commNO_; }
  QPushButton* CommAnnulla() const { return commAnnulla_; }
  QPushButton* CommChiudi() const { return commChiudi_; }
  QFrame* PictCalcolo() const { return pictCalcolo_; }

  void CommSI_Click();
  void CommNO_Click();
  void CommAnnulla_Click();
  // The first activation: the run-at-once start.
  void Form_Activate();
  // Called on the user interface thread a few times a second while a run
  // goes on (tests use it to act during a run).
  std::function<void()> onProgress;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  bool Form_QueryUnload();
  void ShowProgress();

  ProgramState& s_;
  Cruciverba3Links links_;
  bool loaded_ = true;
  bool activated_ = false;
  bool ran_ = false;
  bool questionAnswered_ = false;
  bool running_ = false;
  bool closed_ = false;
  bool keepOpen_ = false;
  bool clearAfterRun_ = false;
  int stopRequest_ = 1;
  std::atomic<bool> stop_{false};
  CrosswordRunProgress progress_;
  CrosswordRunResult result_;

  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  std::array<QLabel*, 10> label1_{};
  QPushButton* commSI_ = nullptr;
  QPushButton* commNO_ = nullptr;
  QPushButton* commAnnulla_ = nullptr;
  QPushButton* commChiudi_ = nullptr;
  QFrame* pictCalcolo_ = nullptr;
};

// Shows the window modally (not at all when the grid check refuses it).
void ShowCruciverba3(ProgramState& state, Cruciverba3Links links, QWidget* parent);

}  // namespace kvt
