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

  QLineEdit* txtName;
  QComboBox* cmbKind;  // 0 none, 1..4 the fixed kinds, 5 the shop's own label
  QLineEdit* txtKindLabel;
  QLineEdit* txtStreet;
  QLineEdit* txtTown;
  QLineEdit* txtPhone;
  QPushButton* cmdOK;
  QPushButton* cmdAnnulla;

 private:
  void Confirm();
  ProgramState& state_;
};

}  // namespace kvt
