// The merge window "Unisci sistemi:": the user picks two saved columnar
// systems, how their columns are combined (plain union, without equal
// columns, reduced with a guarantee of 4, 3 or 2) and the new system's name;
// the merge runs on a worker thread while the window shows its figures and
// offers "Annulla". The current system in memory is never touched.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "system/saved_systems.h"
#include "system/system_merge.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace kvt {

struct ProgramState;

// What the window asks of others; each member may be left empty.
struct MergeWindowLinks {
  // The columnar system picker: "<name>.cna", or nothing.
  std::function<std::optional<std::string>()> pickSystem;
  // The save-as prompt: the name typed, empty for none.
  std::function<std::string()> askName;
  std::function<void()> openHelp;
};

class UnisciColonne : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 17;
  static constexpr int kTopSlot = 18;

  UnisciColonne(ProgramState& state, MergeWindowLinks links = {}, QWidget* parent = nullptr);
  ~UnisciColonne() override;

  // The buttons as the user presses them.
  void ChooseSystem(int which);  // "Sistema 1" (0), "Sistema 2" (1)
  void SaveAs();                 // "Salva col nome"
  void Reset();                  // "Azzera"
  void Stop();                   // "Annulla"

  QPushButton* CommElimina(int index) const { return commElimina_.at(static_cast<std::size_t>(index)); }
  QCheckBox* Check1() const { return check1_; }
  QRadioButton* OptElimina(int index) const { return optElimina_.at(static_cast<std::size_t>(index)); }
  QLabel* Labnome(int index) const { return labnome_.at(static_cast<std::size_t>(index)); }
  bool Running() const { return running_; }
  // A chosen system's count is still being checked.
  bool Checking() const;
  const std::string& FirstSystemName() const { return request_.FirstSystemName; }
  const std::string& SecondSystemName() const { return request_.SecondSystemName; }
  const MergeRequest& Request() const { return request_; }
  const SystemMergeResult& LastResult() const { return result_; }

 public slots:
  void done(int result) override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void OnCheck1(bool ticked);
  void FollowCheck1();
  void Describe(int which);
  // The label of a chosen system whose count is still being checked gets
  // it once its verdict comes.
  void DescribeChecked();
  // 1 go on, 2 ask for another name, 3 give up.
  int OverwriteCheck();
  void RunMerge();
  void ShowCounters(Long written, Long eliminated);
  void ShowHelp();
  std::optional<std::string> Pick();
  std::string AskName();

  ProgramState& s_;
  MergeWindowLinks links_;
  MergeRequest request_;
  SystemMergeResult result_;
  MergeCounters counters_;
  std::atomic<bool> stop_{false};
  bool running_ = false;   // MergeRunning
  std::unique_ptr<SavedSystemChecks> checks_;
  QTimer* checkPoll_ = nullptr;
  bool started_ = false;   // MergeStarted

  std::array<QPushButton*, 6> commElimina_{};
  QCheckBox* check1_ = nullptr;
  std::array<QRadioButton*, 4> optElimina_{};
  std::array<QLabel*, 7> labnome_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QGroupBox* framElimina_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
};

// Shows the window modally over `parent`.
void ShowUnisciColonne(ProgramState& state, QWidget* parent, MergeWindowLinks links = {});

}  // namespace kvt
