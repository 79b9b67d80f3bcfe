// The import windows of both filter-column editors: winning columns of the
// archive ("Importazione colonne vincenti:", also "Modifica Punteggi"),
// columns of a saved system and the points of a text import ("Importa
// Sistemi:"). Each lays a preset of presences on the rows it writes; the
// quadri editor's twins differ only in their shape (points only, 1000 rows,
// their own messages).
#pragma once

#include <QGroupBox>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "conditions/editors/filtercolumns/filter_column_import.h"
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kvt {

class FlexGrid;

// The presence grid of the preset with, in the AND editor, the level combos
// of the values in recovery.
class FilterPresetFrame : public QGroupBox {
  Q_OBJECT
 public:
  FilterPresetFrame(bool andEditor, QWidget* parent);

  FlexGrid* MSFColFilRis() const { return grid_; }
  QComboBox* CombRec(int v) const { return combos_[0][static_cast<std::size_t>(v)]; }
  QComboBox* CombRec2(int v) const { return combos_[1][static_cast<std::size_t>(v)]; }
  const FilterPreset& Preset() const { return preset_; }
  bool PresetDragMark() const { return dragMark_; }

  void TogglePresetCell();

 private:
  int KindOfRow(int row) const { return andEditor_ ? row : 0; }
  int ValueOfCol(int col) const { return andEditor_ ? col - 1 : col; }
  int ColOfValue(int v) const { return andEditor_ ? v + 1 : v; }
  void SetState(int kind, int v, Byte state);
  void ClearPresetLevel();
  void OnKey(int ascii);
  void OnMove(Qt::MouseButtons buttons, int row, int col);
  void OnClick();
  void OnLevelChosen(int kind, int v, int entry);

  bool andEditor_;
  FlexGrid* grid_ = nullptr;
  std::array<std::array<QComboBox*, 6>, 2> combos_{};
  FilterPreset preset_;
  bool dragMark_ = false;
  bool settingCombo_ = false;
  int lastRow_ = -1, lastCol_ = -1;
};

// Which work a window does.
enum class FilterImportMode {
  WinningColumns,  // draws "Da:".."A:" of the working archive appended
  ChangePoints,    // the preset laid on rows "Da:".."A:"
  SystemColumns,   // columns "Da:".."A:" of a system's columns file appended
  TextPoints,      // the preset laid on the rows a text import appended
};

class FilterImportDialog : public FilterRangeDialog {
  Q_OBJECT
 public:
  // `count`: the editor's filter columns (change of points: the range's top)
  // or, for a text import, the last filled row before it. `systemFile`: the
  // columns file of a system import.
  FilterImportDialog(ProgramState& state, FilterColumnList& rows, FilterImportMode mode, int count,
                     const std::filesystem::path& systemFile, QWidget* parent = nullptr);

  FilterPresetFrame* Preset() const { return preset_; }
  QLabel* RangeMaximumLabel() const { return maxLabel_; }
  QPushButton* SearchButton() const { return search_; }
  // The last row written, the editor's new count of filter columns; 0 when
  // nothing was appended.
  int DialogFilterColumnCount() const { return dialogCount_; }

  std::function<void()> openSearchSettings;

 protected:
  void Perform(int first, int last) override;
  bool Ready() const override;
  bool StaysOpenAfterOk() const override { return stayOpen_; }
  bool NeedsRange() const override;

 private:
  void PrepareRange();
  void TooMany(int total);

  FilterImportMode mode_;
  bool andEditor_;
  std::filesystem::path systemFile_;
  FilterPresetFrame* preset_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QPushButton* search_ = nullptr;
  int dialogCount_ = 0;
  bool stayOpen_ = false;
};

// The editors' import command after the source chooser: runs the windows
// of the source word ("Vincenti", "Sistemi", "File di Testo"; "Matrici" is
// the editor's own load). Returns the count handed back (0: the editor
// keeps its own).
int RunFilterImportDialog(ProgramState& state, FilterColumnList& rows, FilterImportMode mode, int count,
                          const std::filesystem::path& systemFile, const std::function<void()>& searchSettings,
                          QWidget* parent);

}  // namespace kvt
