// The universal calibration manager "Apri Tararura di stampa:": lists the
// calibrations kept in zemo (pairs <name>.txx and <name>.txr), hands the
// chosen one back through ChosenFileName, and deletes a calibration's two
// files after a question.
#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace kvt {

struct ProgramState;
class FlexGrid;

class GestionePanello : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 19;
  static constexpr int kTopSlot = 20;

  // Takes the extension from ChosenFileName (".txx") and empties it.
  explicit GestionePanello(ProgramState& state, QWidget* parent = nullptr);
  ~GestionePanello() override;

  FlexGrid* MSFGestioneS() const { return grid_; }
  QLineEdit* Text1() const { return text1_; }
  QPushButton* CommApri() const { return commApri_; }
  QPushButton* CommGestione() const { return commGestione_; }
  QPushButton* CommApriEsci() const { return commApriEsci_; }

  void OpenEntry();
  void DeleteEntry();

 public slots:
  void done(int result) override;

 private:
  void FillList();
  void Highlight();
  void OnRowColChange();

  ProgramState& s_;
  std::string extension_;
  bool opened_ = false;
  bool busy_ = false;
  int lastRow_ = -1, lastCol_ = -1;
  FlexGrid* grid_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* commApri_ = nullptr;
  QPushButton* commGestione_ = nullptr;
  QPushButton* commApriEsci_ = nullptr;
};

// Shows the manager modally; ChosenFileName carries the extension in and the
// chosen name (with the extension) or nothing out.
void ShowGestionePanello(ProgramState& state, QWidget* parent);

}  // namespace kvt
