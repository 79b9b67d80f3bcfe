// "Colonne filtro AND:": the editor of the AND filter columns (condition 0).
// The big grid is the working copy of the filter columns while the window is
// open; "OK" commits it with every check, "Annulla" and the close box put
// back the tables of the opening. With "Calcolo Immediato:" on at opening,
// every edit re-develops the system, its progress shown here.
#pragma once

#include <array>
#include <memory>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/state/basic_types.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kvt {

class FilterColumnGrid;
class FilterColumnKit;
class FilterStatisticsPanels;
class RuleEditorServices;
struct ProgramState;

class ColonneFiltro : public RuleEditorDialog, private FilterCommitView {
  Q_OBJECT
 public:
  ColonneFiltro(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~ColonneFiltro() override;

  static constexpr int kLeftSlot = 27;
  static constexpr int kTopSlot = 28;

  FilterColumnKit& Kit() const { return *kit_; }
  FilterStatisticsPanels& Panels() const { return *panels_; }
  QLabel* Label1() const { return label1_; }
  FilterColumnGrid* MSFGrande() const;
  QCheckBox* CheckCol() const { return checkCol_; }
  // Buttons 0..9, 12, 13, 14, 16; nullptr for the others.
  QPushButton* Cancella(int i) const { return i >= 0 && i < 17 ? buttons_[static_cast<std::size_t>(i)] : nullptr; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  RecountProgressFrame& ProgressFrame() { return progress_; }
  int FilterColumnsActivation() const { return activation_; }

  // RecountClient
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

  // Runs the live recount when an edit is pending; the statistics panels
  // that show follow.
  void RefreshAfterEdit();
  // Before a window that reads the tables (equal points, and the change-
  // points, delete and replace dialogs): the grid is stored (a gap is told
  // and the window opens all the same); during a run one more run follows,
  // since the running one develops a snapshot of the tables before.
  void StoreBeforeDialog();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Load();
  void RunLiveRecount();
  void SaveMatrix();
  void OpenEqualPoints();
  void ShowColumnStatistics(int view);
  void ShowNumberFrequencyPanel();
  void ShowDistributionPanel();
  void OpenSearchSettings();
  void ImportColumns();
  void ChangePoints();
  // After an import that handed back its last row: that row is current.
  void TakeImportedCount(int count);
  // "Elimina colonne dalla alla.." and "Sostituzione dei Segni".
  void OpenRangeDialog(bool replace);
  void PlaceButtons();
  bool AllowClose(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  // FilterCommitView
  void ShowRow(int row) override;
  void FocusLevelCombo(int kind, int v) override;

  std::unique_ptr<FilterColumnKit> kitOwner_;
  FilterColumnKit* kit_ = nullptr;
  QFrame* framCol_ = nullptr;
  QGroupBox* framc_ = nullptr;
  QCheckBox* checkCol_ = nullptr;
  QLabel* label1_ = nullptr;
  FilterStatisticsPanels* panels_ = nullptr;
  QToolButton* help_ = nullptr;
  RecountProgressFrame progress_;
  std::array<QPushButton*, 17> buttons_{};
  FilterTablesCopy opening_;
  int activation_ = 0;
  bool liveRecount_ = false;
  bool loading_ = false;
  int pendingTopRow_ = 0;
  Byte activeBeforeRun_ = 0;
  bool runPrepared_ = false;
};

// Shows the editor modally; returns when it has closed.
void OpenColonneFiltro(ProgramState& state, RuleEditorServices& services, QWidget* parent);

}  // namespace kvt
