// "Seleziona pagine da stampare:": prints a range or a choice of the pages of
// a recorded document as one printer document.
#pragma once

#include <QDialog>

#include <vector>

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

  QLabel* Label1(std::size_t i) const { return Label1_[i]; }
  QComboBox* Combo1() const { return Combo1_; }
  QFrame* Frame1() const { return Frame1_; }
  QRadioButton* Option1(std::size_t i) const { return Option1_[i]; }
  QFrame* Frame2(std::size_t i) const { return Frame2_[i]; }
  QLineEdit* Text1(std::size_t i) const { return Text1_[i]; }
  QListWidget* List1() const { return List1_; }
  QLabel* LabNumSel() const { return LabNumSel_; }
  QPushButton* Command1(std::size_t i) const { return Command1_[i]; }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QLabel* Label1_[6]{};
  QRadioButton* Option1_[2]{};
  QFrame* Frame2_[2]{};
  QLineEdit* Text1_[2]{};
  QPushButton* Command1_[2]{};
  QComboBox* Combo1_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QListWidget* List1_ = nullptr;
  QLabel* LabNumSel_ = nullptr;
  void Warn(const std::string& text);
  // Pages (1-based) of the document as one printer document.
  void PrintPages(const std::vector<int>& pages);

  PrintUi& ui_;
  EasyPrint* doc_ = nullptr;
  int nOffX_ = 0, nOffY_ = 0;
  bool printing_ = false;
};

}  // namespace kvt
