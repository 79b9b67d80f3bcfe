// The set operations window "Confronta Colonne:": the user picks one or two
// saved systems, one of fourteen operations, its parameters and the new
// system's name; the operation runs on a worker thread while the window
// shows its progress and offers "Annulla". The new system is only written,
// never loaded; the current system loses its developed columns at the start
// of every run.
#pragma once

#include <QDialog>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "system/saved_systems.h"
#include "system/set_operations.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;

class ConfrontaColonne : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 11;
  static constexpr int kTopSlot = 12;
  static constexpr int kNarrowTwips = 11085;
  static constexpr int kWideTwips = 14655;

  ConfrontaColonne(ProgramState& state, std::function<void()> openHelp = {}, QWidget* parent = nullptr);
  ~ConfrontaColonne() override;

  // The buttons as the user presses them.
  void StartRun();       // CommElimina(2)
  void NewCalculation(); // CommElimina(6) "Nuovo Calcolo"
  void Cancel();         // CommElimina(5) "Annulla"
  void ShowSignTable();  // ComMostra(0) "Mostra Segni:"

  QComboBox* ComboS1(int index) const;
  QLineEdit* Text2() const { return text2_; }
  QLineEdit* TextColUsc(int i) const { return textColUsc_.at(static_cast<std::size_t>(i)); }
  QScrollBar* Scrol1(int i) const { return scrol1_.at(static_cast<std::size_t>(i)); }
  QLineEdit* Tex1(int i) const { return tex1_.at(static_cast<std::size_t>(i)); }
  QLineEdit* Tex2(int i) const { return tex2_.at(static_cast<std::size_t>(i)); }
  QLineEdit* TexPicche(int p) const { return texPicche_.at(static_cast<std::size_t>(p)); }
  QLineEdit* TexPiccheDue(int p) const { return texPiccheDue_.at(static_cast<std::size_t>(p)); }
  QLineEdit* TexCons1(int p) const { return texCons1_.at(static_cast<std::size_t>(p)); }
  QPushButton* CommElimina(int index) const;
  QLabel* Labnome(int index) const { return labnome_.at(static_cast<std::size_t>(index)); }
  QGroupBox* Frame6() const { return frame6_; }
  QGroupBox* Frame7() const { return frame7_; }
  QGroupBox* RangeFrame() const { return frame2_[2]; }
  FlexGrid* MSFSegni() const { return msfSegni_; }
  bool Running() const { return running_; }
  // A listed system is still being checked.
  bool Checking() const;
  const std::string& FirstSystemName() const { return firstSystemName_; }
  const std::string& SecondSystemName() const { return secondSystemName_; }
  const SetOperationResult& LastResult() const { return lastResult_; }

 public slots:
  void done(int result) override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildPointsPanel();
  void BuildSignPanel();
  QLineEdit* AddBox(QWidget* parent, const QString& name, int maxLength, const QRect& geometry);
  void FillSystemLists();
  // The systems listed before their check found them damaged leave the lists.
  void DropDamagedSystems();
  void ReadChosenSystemNames();
  void ApplyOperationLayout(int listIndex);
  void SetUpRange(int pair, Long limit);
  void ShowRunProgress(Long done);
  void ResetAfterFailure();
  int ConfirmDestinationOverwrite();
  void CombineSystems();
  SetOperationRequest BuildRequest() const;
  void ShowCounters(Long result, Long eliminated);
  void ShowHelp();

  // Box handlers.
  bool OnRangeKey(int box, QKeyEvent* key);
  void OnRangeChanged(int box);
  void OnRangeLeft(int box);
  void OnReplacementLeft(int pair);
  void OnPointsLeft(int row, bool maximum);
  void OnRunsLeft(int row);
  bool MoveInColumn(QObject* box, int key);

  ProgramState& s_;
  std::function<void()> openHelp_;
  std::string firstSystemName_, secondSystemName_, destinationName_;
  bool running_ = false;  // RunInProgress
  std::atomic<bool> cancel_{false};  // RunCancelRequest
  SetOperationCounters counters_;
  SetOperationResult lastResult_;
  Long firstSystemColumnCount_ = 0;
  Long rangeLimit_ = 0;
  int singleSystemOperation_ = 0;
  bool rangeTyped_ = false;
  bool listsRefilling_ = false;
  std::unique_ptr<SavedSystemChecks> checks_;
  QTimer* checkPoll_ = nullptr;

  std::array<QComboBox*, 4> comboS1_{};
  QLineEdit* text2_ = nullptr;
  std::array<QLineEdit*, 4> textColUsc_{};
  std::array<QScrollBar*, 4> scrol1_{};
  std::array<QLineEdit*, 6> tex1_{};  // 1..5
  std::array<QLineEdit*, 6> tex2_{};
  std::array<QLineEdit*, 6> texPicche_{};
  std::array<QLineEdit*, 6> texPiccheDue_{};
  std::array<QLineEdit*, 6> texCons1_{};
  std::array<QPushButton*, 7> commElimina_{};
  std::array<QLabel*, 9> labnome_{};
  std::array<QGroupBox*, 4> frame2_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QGroupBox* frame6_ = nullptr;
  QGroupBox* frame7_ = nullptr;
  FlexGrid* msfSegni_ = nullptr;
  QPushButton* comMostra_ = nullptr;
  QPushButton* comAttesa_ = nullptr;
  QLabel* labelCarica_ = nullptr;
  QLabel* pictCalcolo_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
};

// Shows the window modally over `parent`.
void ShowConfrontaColonne(ProgramState& state, QWidget* parent, std::function<void()> openHelp = {});

}  // namespace kvt
