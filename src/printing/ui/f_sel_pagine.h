// "Seleziona pagine da stampare:": prints a range or a choice of the pages of
// a recorded document as one printer document.
#pragma once

#include <QDialog>

class QFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kvt {

class EasyPrint;
class PrintUi;

class F_SelPagine : public QDialog {
  Q_OBJECT
 public:
  explicit F_SelPagine(PrintUi& ui, QWidget* parent = nullptr);

  void Init(EasyPrint& cEasy, int nOffX, int nOffY);
  void LoadLstPagine();
  void VisualizzaFrameSelez();
  bool VerificaCoerenza();
  void StampaRange();
  void StampaConNumeri();
  void Conferma();

  QLabel* Label1[6];
  QComboBox* Combo1;
  QFrame* Frame1;
  QRadioButton* Option1[2];
  QFrame* Frame2[2];
  QLineEdit* Text1[2];
  QListWidget* List1;
  QLabel* LabNumSel;
  QPushButton* Command1[2];

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void Warn(const std::string& text);

  PrintUi& ui_;
  EasyPrint* doc_ = nullptr;
  int nOffX_ = 0, nOffY_ = 0;
  bool printing_ = false;
};

}  // namespace kvt
