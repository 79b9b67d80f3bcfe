/*
 * Fills a form from the program state's settings and copies it back only when the user confirms.
 * The constructor loads the fields; OK runs Confirm(), which writes them all in one go and then
 * calls accept(), while Annulla goes straight to reject() and leaves the settings as they were.
 * The kind is stored as its place in the combo box, so the order of the items is part of the
 * stored data.
 */
#include "app/dati_ricevitoria.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_state.h"

namespace kvt {

namespace {

QLineEdit* Field(const std::string& text, QWidget* parent, const char* name) {
  auto* e = new QLineEdit(QString::fromStdString(text), parent);
  e->setObjectName(name);
  // The limit comes after the text, and QLineEdit cuts a longer text down to it: a stored name of
  // 70 characters shows its first 60, and OK then stores those 60.
  e->setMaxLength(60);
  return e;
}

std::string Trimmed(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

}  // namespace

DatiRicevitoria::DatiRicevitoria(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("DatiRicevitoria");
  setWindowTitle(QStringLiteral("Dati della ricevitoria:"));
  const SettingsState& s = state.settings;
  txtName_ = Field(s.ShopName, this, "txtName");
  cmbKind_ = new QComboBox(this);
  cmbKind_->setObjectName("cmbKind");
  cmbKind_->addItems({QStringLiteral("(nessuna)"), QStringLiteral("Ricevitoria di:"), QStringLiteral("Bar di:"),
                     QStringLiteral("Tabacchi di:"), QStringLiteral("Edicola di:"),
                     QStringLiteral("Scritta propria:")});
  // A stored number past the last item falls back to 0: 9 opens as "(nessuna)", and OK writes 0 in
  // its place.
  cmbKind_->setCurrentIndex(s.ShopKind <= 5 ? s.ShopKind : 0);
  txtKindLabel_ = Field(s.ShopKindLabel, this, "txtKindLabel");
  txtStreet_ = Field(s.ShopStreet, this, "txtStreet");
  txtTown_ = Field(s.ShopTown, this, "txtTown");
  txtPhone_ = Field(s.ShopPhone, this, "txtPhone");
  // The signal is connected below, after the index was set, so this first state has to be set by
  // hand.
  txtKindLabel_->setEnabled(cmbKind_->currentIndex() == 5);
  connect(cmbKind_, &QComboBox::currentIndexChanged, this,
          [this](int index) { txtKindLabel_->setEnabled(index == 5); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nome:"), txtName_);
  form->addRow(QStringLiteral("Tipo:"), cmbKind_);
  form->addRow(QStringLiteral("Scritta propria:"), txtKindLabel_);
  form->addRow(QStringLiteral("Via:"), txtStreet_);
  form->addRow(QStringLiteral("Città:"), txtTown_);
  form->addRow(QStringLiteral("Telefono:"), txtPhone_);

  auto* buttons = new QDialogButtonBox(this);
  cmdOK_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  cmdOK_->setObjectName("cmdOK");
  cmdAnnulla_ = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  cmdAnnulla_->setObjectName("cmdAnnulla");
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // Wide enough for its caption on the title bar and a street or a shop's
  // name read whole as typed.
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

void DatiRicevitoria::Confirm() {
  SettingsState& s = state_.settings;
  s.ShopName = Trimmed(txtName_);
  s.ShopKind = static_cast<std::uint8_t>(cmbKind_->currentIndex());
  // Stored even while the field is disabled: a shop that goes from kind 5 to 2 and back finds its
  // own label again.
  s.ShopKindLabel = Trimmed(txtKindLabel_);
  s.ShopStreet = Trimmed(txtStreet_);
  s.ShopTown = Trimmed(txtTown_);
  s.ShopPhone = Trimmed(txtPhone_);
  accept();
}

}  // namespace kvt
