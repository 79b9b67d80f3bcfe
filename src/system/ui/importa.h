// The transfer window "Esporta,   Importa:": copies a saved system (its
// .sse and .cna) or a crossword scheme (.sck) between the program's folders
// and a place where the user keeps them outside the program (the user's own
// folder, a removable medium), in either direction, on the user's command;
// a file of the same name is replaced only once the user agrees.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "system/system_transfer.h"
#include "system/ui/saved_files_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvt {

struct ProgramState;
class FlexGrid;

// The places of the drive list on this machine: the user's own folder and
// the removable media mounted and ready (TransferPlacesAmong).
std::vector<TransferPlace> TransferPlaces();

struct TransferLinks {
  // The places of the drive list. Empty: this machine's (TransferPlaces).
  std::function<std::vector<TransferPlace>()> volumes;
};

class Importa : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 89;
  static constexpr int kTopSlot = 90;

  Importa(ProgramState& state, TransferLinks links = {}, QWidget* parent = nullptr);
  ~Importa() override;

  // CommApri, a double click or a key on the list.
  void Copy();
  void SetDirection(bool import);  // Option1(1) or Option1(0)
  void ChooseVolume(int index);    // an entry of Drive1

  QRadioButton* Option1(int index) const { return option1_.at(static_cast<std::size_t>(index)); }
  FlexGrid* List() const { return grid_; }
  QLineEdit* Text1() const { return text1_; }
  QComboBox* Drive1() const { return drive1_; }
  QPushButton* CommApri() const { return commApri_; }
  QPushButton* CommVisInv() const { return commVisInv_; }
  QLabel* Label1() const { return label1_; }
  const std::vector<TransferPlace>& Places() const { return volumes_; }

 public slots:
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  void FillList();
  void OnListKey(int key, Qt::KeyboardModifiers modifiers);
  std::filesystem::path ChosenRoot() const;

  ProgramState& s_;
  TransferLinks links_;
  std::vector<TransferPlace> volumes_;
  bool importing_ = false;
  int chosen_ = -1;
  std::array<QRadioButton*, 2> option1_{};
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  FlexGrid* grid_ = nullptr;
  QLineEdit* text1_ = nullptr;
  SavedFilesList list_;
  QComboBox* drive1_ = nullptr;
  QPushButton* commApri_ = nullptr;
  QPushButton* commVisInv_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* comChiudi_ = nullptr;
  QPushButton* commChiudi_ = nullptr;
};

void ShowImporta(ProgramState& state, QWidget* parent, TransferLinks links = {});

}  // namespace kvt
