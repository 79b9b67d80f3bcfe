// The personal reduced-system editor "Ridotti": a grid of the 55 numbers where
// five at a time are marked and entered as a column, the grid of the columns,
// the guarantee, the two counts, and the file commands (new, open, save,
// save as, close).
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/state/basic_types.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kvt {

class FlexGrid;
struct EditorLoad;
struct ProgramState;

// The modal windows the editor opens; tests put their own in.
struct RidottiLinks {
  std::function<void()> openManager;  // GestioneRidotto: choice in ReducedKey
  std::function<void()> askName;      // GestioneSalva: name in FormArgument
};

class Ridotti : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 71;
  static constexpr int kTopSlot = 72;
  Ridotti(ProgramState& state, RidottiLinks links, QWidget* parent = nullptr);

  QPushButton* TastiColViveo(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QRadioButton* OptGar(int i) const { return optGar_[static_cast<std::size_t>(i)]; }
  QLineEdit* Text1(int i) const { return text1_[static_cast<std::size_t>(i)]; }
  FlexGrid* MSFCV() const { return entry_; }
  FlexGrid* MSFlexGrid1() const { return grid_; }
  QGroupBox* EntryFrame() const { return entryFrame_; }

  const std::string& SystemName() const { return name_; }
  bool Unsaved() const { return unsaved_; }
  int Guarantee() const { return guarantee_; }
  const std::vector<ColumnNumbers>& Columns() const { return columns_; }
  bool IsMarked(int n) const { return marks_[static_cast<std::size_t>(n)] != 0; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void OnButton(int index);
  // Column entry.
  void BeginInsert();
  void BeginColumnModify();
  void MarkEntryNumber(int action);  // 0 toggle, 1 mark, 2 unmark
  void ConfirmColumnEntry();
  void EndColumnEntry();
  void ClearEntryMarks();
  void PaintEntryCell(int n, std::int32_t colour);
  void DeleteColumn();
  void RecountReducedNumbers();
  void ShowCurrentColumn();
  void SetBrowsing(bool browsing);
  // The columns grid.
  void FillColumnsGrid();
  void FollowCurrentCell();
  void SetHeaderCount();
  // File commands.
  void StartNewPersonalReduced();
  void SetCaption();
  void AskSaveReducedChanges();
  [[nodiscard]] bool Save();
  void Open();
  void ApplyLoad(const EditorLoad& load, bool personal);
  void SaveAs();
  void SelectGuarantee(int g);
  [[nodiscard]] bool MayReplaceFile();

  ProgramState& s_;
  RidottiLinks links_;
  std::array<QPushButton*, 10> buttons_{};
  std::array<QRadioButton*, 3> optGar_{};
  std::array<QLineEdit*, 2> text1_{};
  std::array<QGroupBox*, 6> frames_{};
  QGroupBox* entryFrame_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  FlexGrid* entry_ = nullptr;
  FlexGrid* grid_ = nullptr;

  std::vector<ColumnNumbers> columns_;
  std::array<int, 56> marks_{};
  bool unsaved_ = false;
  std::string name_;
  std::string chosenFile_;
  // ridotti\<name>.rid, when there, is not what the editor holds: read
  // damaged, or never read (the name came from a saved system). A save asks
  // before it replaces the file.
  enum class FileAsRead { Whole, Damaged, NotRead };
  FileAsRead fileAsRead_ = FileAsRead::Whole;
  int entryMode_ = 0;  // 0 none, 1 modify, 2 insert
  int closeAnswer_ = 0;
  int guarantee_ = 4;
  bool painting_ = false;
  int lastRow_ = -1;
};

// Opens the editor, or brings the open one forward.
void OpenRidotti(ProgramState& state, QWidget* parent, RidottiLinks links);

}  // namespace kvt
