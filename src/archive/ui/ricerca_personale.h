// The personal archives window "Ricercapersonale": shows the draws of an
// archive file with their parity figures, marks draws by hand or by parity
// conditions, saves the marked draws as zemo\<name>.cna and deletes such
// files.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "archive/personal_archives.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kvt {

struct ProgramState;
class FlexGrid;

class Ricercapersonale : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 55;
  static constexpr int kTopSlot = 56;

  Ricercapersonale(ProgramState& state, QWidget* parent = nullptr);

  // Asks the name to save under, proposing `proposed`; empty when the user
  // cancels. The program's prompt "Salva col nome:" unless replaced (tests);
  // an empty prompt puts it back. Returns the previous one.
  using NamePrompt = std::function<std::string(QWidget* owner, const std::string& proposed)>;
  static NamePrompt SetNamePrompt(NamePrompt prompt);

  FlexGrid* MSFlColVinc() const { return MSFlColVinc_; }
  FlexGrid* MSFlCondizione() const { return MSFlCondizione_; }
  QComboBox* DataSchede() const { return DataSchede_; }
  QPushButton* Cancella(std::size_t i) const { return Cancella_[i]; }
  QLabel* Label1(std::size_t i) const { return Label1_[i]; }

  const std::string& CurrentArchiveName() const { return currentName_; }
  int ArchiveRowCount() const { return static_cast<int>(rows_.size()); }
  bool IsMarked(int row) const;  // grid row 1..ArchiveRowCount
  bool ConditionSelected(int row, int col) const { return conditions_[row][col] != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FlexGrid* MSFlColVinc_ = nullptr;
  FlexGrid* MSFlCondizione_ = nullptr;
  QComboBox* DataSchede_ = nullptr;
  std::array<QPushButton*, 4> Cancella_{};
  std::array<QLabel*, 6> Label1_{};
  void ListArchiveFiles();
  void LoadPersonalArchiveGrid(const std::string& name);
  void SetUpParityConditionGrid();
  void MarkRowsByParityConditions();
  void ToggleParityConditionCell();
  void ClearPersonalArchiveMarks();
  void ToggleRowMark();
  void SetMark(int row, bool on);
  void SetConditionCell(int row, int col, bool on);
  void UpdateSaveButton();
  void Save();
  void Delete();
  void ConditionKey(int key);

  ProgramState& s_;
  std::string currentName_;
  std::vector<PersonalArchiveRow> rows_;
  std::vector<bool> marks_;
  ParityConditionTable conditions_{};
  bool ConditionsChanged = false;
  int ConditionCellMode = 0;
};

void OpenRicercapersonale(ProgramState& state, QWidget* parent);

}  // namespace kvt
