// The columnar system picker "Apri sistemi colonnari:": lets another window
// pick one saved file of columns, a system kvt\<name>.cna or, in the
// picchetto mode, saved picchetto columns picchetto\<name>.txt, and lets the
// user delete such files. It only chooses; the caller reads the file.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "system/ui/saved_files_list.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kvt {

struct ProgramState;
class FlexGrid;
class SavedSystemCounts;

enum class PickerMode { Systems, Picchetto };
// The mode as the picker's string argument names it; the empty string is
// the systems mode.
inline constexpr const char* kPicchettoPickerArgument = "PicchettoPiu";

class GestioneUnione : public SavedFilesDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 95;
  static constexpr int kTopSlot = 96;

  GestioneUnione(ProgramState& state, PickerMode mode, std::function<void()> openHelp = {},
                 QWidget* parent = nullptr);
  ~GestioneUnione() override;

  // The actions as the user starts them.
  void Pick();    // CommApri, a double click or a key on the list
  void Delete();  // CommGestione, the Delete key

  // "<name>.cna" in the systems mode, the trimmed name in the picchetto
  // mode; nothing when the window closed without a choice.
  const std::optional<std::string>& Choice() const { return choice_; }
  FlexGrid* List() const { return grid_; }
  // Some listed system is still being checked.
  bool Checking() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWindow();
  void FillList();
  void OnListKey(int key, Qt::KeyboardModifiers modifiers);
  void ShowHelp() override;

  PickerMode mode_;
  std::function<void()> openHelp_;
  std::optional<std::string> choice_;
  std::set<std::string> damaged_;  // listed systems that do not read whole
  std::unique_ptr<SavedSystemCounts> counts_;
  QGroupBox* frame_ = nullptr;
  FlexGrid* grid_ = nullptr;  // MSFGestioneS
  QLineEdit* text1_ = nullptr;
  SavedFilesList list_;
  QPushButton* commApri_ = nullptr;
  QPushButton* commGestione_ = nullptr;
  QPushButton* comChiudi_ = nullptr;
  QToolButton* imageHelp_ = nullptr;
  bool pointed_ = false;
};

// Shows the picker modally over `parent` and hands back its choice.
std::optional<std::string> PickColumnarFile(ProgramState& state, PickerMode mode, QWidget* parent,
                                            std::function<void()> openHelp = {});
// For windows that open the picker by name: the mode is read from
// `argument` ("PicchettoPiu" or empty) and the choice, if any, left there.
void PickColumnarFileByArgument(ProgramState& state, std::string& argument, QWidget* parent,
                                std::function<void()> openHelp = {});

}  // namespace kvt
