// The shop data printed on receipts and posters (zemo\cedolina.txt): name,
// kind of shop, street, town, own label and phone. Confirmed values go to the
// program state; the file is written at shut-down with the other settings.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kvt {

struct ProgramState;

class DatiRicevitoria : public QDialog {
  Q_OBJECT
 public:
  explicit DatiRicevitoria(ProgramState& state, QWidget* parent = nullptr);

  QLineEdit* txtName() const { return txtName_; }
  QComboBox* cmbKind() const { return cmbKind_; }  // 0 none, 1..4 the fixed kinds, 5 the shop's own label
  QLineEdit* txtKindLabel() const { return txtKindLabel_; }
  QLineEdit* txtStreet() const { return txtStreet_; }
  QLineEdit* txtTown() const { return txtTown_; }
  QLineEdit* txtPhone() const { return txtPhone_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdAnnulla() const { return cmdAnnulla_; }

 private:
  QLineEdit* txtName_ = nullptr;
  QComboBox* cmbKind_ = nullptr;  // 0 none, 1..4 the fixed kinds, 5 the shop's own label
  QLineEdit* txtKindLabel_ = nullptr;
  QLineEdit* txtStreet_ = nullptr;
  QLineEdit* txtTown_ = nullptr;
  QLineEdit* txtPhone_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdAnnulla_ = nullptr;
  void Confirm();
  ProgramState& state_;
};

}  // namespace kvt
