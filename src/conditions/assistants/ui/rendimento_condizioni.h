// The do-it-all assistant "Faccio Tutto io...": the user switches condition
// groups on and off, the window computes on a worker thread the value
// profiles of the switched-on groups over the working archive, and a pick
// in the profile grid puts the profile's values into the conditions. Which
// groups are on is kept in condition sheets (File menu).
#pragma once

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "conditions/assistants/do_it_all_groups.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;

struct DoItAllLinks {
  std::function<void()> openSearchSettings;  // "Ricerca", modally
  std::function<void()> showHelp;            // F1; empty: the shell's help
  // The name prompt (FormArgument in and out); empty: GestioneSalva.
  std::function<void()> askName;
  // The sheet manager (ChosenFileName out); empty: GestioneCondiz.
  std::function<void()> openSheetManager;
  // The manager's closing points at the board's develop button; may be empty.
  std::function<void()> pointCursorAtDevelopButton;
};

class RendimentoCondizioni : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 81;
  static constexpr int kTopSlot = 82;
  static constexpr int kMinWidthTwips = 12825;
  static constexpr int kMinHeightTwips = 7605;

  RendimentoCondizioni(ProgramState& state, DoItAllLinks links, QWidget* parent = nullptr);
  ~RendimentoCondizioni() override;

  // Read-backs for the main window and tests.
  FlexGrid* ProfileGrid() const { return msfFrequenza_; }
  FlexGrid* GroupGrid() const { return msfSeleziona_; }
  QListWidget* ChoiceList() const { return list3_; }
  QAction* FileCommand(int index) const { return filess_[static_cast<std::size_t>(index)]; }
  const std::string& SheetName() const { return sheetName_; }
  std::int32_t SheetModified() const { return sheetModified_; }
  const GroupFlags& GroupDisabled() const { return groupDisabled_; }
  bool Running() const { return running_; }
  // Tests: lets events run until no computation runs (false on time-out).
  bool WaitIdle(int milliseconds = 20000);

  // What the user starts.
  void RunArchiveComputation();
  void InsertConditionsOfColumn();
  void ShowGroupChoiceList();
  void ApplyGroupChoice();
  void Nuovo();
  void Apri();
  void Salva();
  void SalvaColNome();

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void SetCaption();
  // Reads the sheet of `name` into the groups and the grid; a sheet that
  // does not read whole is told and nothing of it taken (false).
  bool ReadConditionSheet(const std::string& name);
  void FillGroupGrid();
  // `asked`: "Sostituire il file?" was answered Sì for this name already.
  [[nodiscard]] bool WriteConditionSheet(bool asked = false);
  void ConfirmReplaceSheet();
  void AskSaveSheet(std::int32_t& cancelled);
  void SetLocked(bool locked);
  void ComputationFinished(GroupComputation result);
  void FillProfileGrid(const GroupProfileTable& table);
  void ShowProgress();
  void OnProfileCellChange();
  void OnGroupCellChange();
  void ShowHelp();
  void LayOut();

  ProgramState& s_;
  DoItAllLinks links_;

  // Private state of the window.
  std::string sheetName_;
  GroupFlags groupDisabled_{};
  std::int32_t activeGroupCount_ = 0;
  std::int32_t sheetModified_ = 0;
  std::int32_t replaceConfirmed_ = 0;
  std::uint8_t highlightLock_ = 0;
  bool activated_ = false;
  // The group grid's width: wider than its 2600 twips where its names need it.
  int groupGridTwips_ = 2600;

  // The computation on its worker thread.
  std::thread worker_;
  std::atomic<bool> cancelRequested_{false};
  std::atomic<int> progress_{0};
  bool running_ = false;
  bool closeWhenIdle_ = false;

  QMenuBar* menuBar_ = nullptr;
  QMenu* files_ = nullptr;
  std::array<QAction*, 6> filess_{};
  FlexGrid* msfFrequenza_ = nullptr;
  FlexGrid* msfSeleziona_ = nullptr;
  QListWidget* list3_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* comAttesa_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QPushButton* cancella_ = nullptr;
  QPushButton* com_ = nullptr;
  QPushButton* calcSviluppo_ = nullptr;
  QPushButton* comAnnulla_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  int profileRow_ = -1, profileCol_ = -1;  // the cell the cursor last stood on
  int groupRow_ = -1, groupCol_ = -1;
};

// Shows the assistant modally over `parent`.
void ShowRendimentoCondizioni(ProgramState& state, QWidget* parent, const DoItAllLinks& links = {});

}  // namespace kvt
