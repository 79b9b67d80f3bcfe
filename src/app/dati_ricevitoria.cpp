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
  e->setMaxLength(60);
  return e;
}

std::string Trimmed(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

}  // namespace

DatiRicevitoria::DatiRicevitoria(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("DatiRicevitoria");
  setWindowTitle(QStringLiteral("Dati della ricevitoria:"));
  const SettingsState& s = state.settings;
  txtName = Field(s.ShopName, this, "txtName");
  cmbKind = new QComboBox(this);
  cmbKind->setObjectName("cmbKind");
  cmbKind->addItems({QStringLiteral("(nessuna)"), QStringLiteral("Ricevitoria di:"), QStringLiteral("Bar di:"),
                     QStringLiteral("Tabacchi di:"), QStringLiteral("Edicola di:"),
                     QStringLiteral("Scritta propria:")});
  cmbKind->setCurrentIndex(s.ShopKind <= 5 ? s.ShopKind : 0);
  txtKindLabel = Field(s.ShopKindLabel, this, "txtKindLabel");
  txtStreet = Field(s.ShopStreet, this, "txtStreet");
  txtTown = Field(s.ShopTown, this, "txtTown");
  txtPhone = Field(s.ShopPhone, this, "txtPhone");
  txtKindLabel->setEnabled(cmbKind->currentIndex() == 5);
  connect(cmbKind, &QComboBox::currentIndexChanged, this,
          [this](int index) { txtKindLabel->setEnabled(index == 5); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nome:"), txtName);
  form->addRow(QStringLiteral("Tipo:"), cmbKind);
  form->addRow(QStringLiteral("Scritta propria:"), txtKindLabel);
  form->addRow(QStringLiteral("Via:"), txtStreet);
  form->addRow(QStringLiteral("Città:"), txtTown);
  form->addRow(QStringLiteral("Telefono:"), txtPhone);

  auto* buttons = new QDialogButtonBox(this);
  cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  cmdOK->setObjectName("cmdOK");
  cmdAnnulla = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  cmdAnnulla->setObjectName("cmdAnnulla");
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void DatiRicevitoria::Confirm() {
  SettingsState& s = state_.settings;
  s.ShopName = Trimmed(txtName);
  s.ShopKind = static_cast<std::uint8_t>(cmbKind->currentIndex());
  s.ShopKindLabel = Trimmed(txtKindLabel);
  s.ShopStreet = Trimmed(txtStreet);
  s.ShopTown = Trimmed(txtTown);
  s.ShopPhone = Trimmed(txtPhone);
  accept();
}

}  // namespace kvt
