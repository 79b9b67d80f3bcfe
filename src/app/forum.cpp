#include "app/forum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "core/program_state.h"
#include "core/settings_files.h"
#include "platform/shell_open.h"
#include "platform/units.h"

namespace kvt {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

Forum::Forum(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state) {
  setObjectName("Forum");
  setAttribute(Qt::WA_DeleteOnClose);
  // Form_Load: caption and version line.
  setWindowTitle(QStringLiteral("Informazioni su  KVT-Serovanta"));
  setFixedSize(TwipsSize(5550, 3180));

  picIcon = new QLabel(this);
  picIcon->setObjectName("picIcon");
  picIcon->setGeometry(TwipsRect(240, 240, 540, 540));
  picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(TwipsSize(480, 480)));

  lblTitle = new QLabel(QStringLiteral("KVT-Serovanta"), this);
  lblTitle->setObjectName("lblTitle");
  QFont titleFont = lblTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitle->setFont(titleFont);
  lblTitle->setGeometry(TwipsRect(1050, 240, 3885, 480));

  lblVersion = new QLabel(QString::fromStdString(AboutVersionText()), this);
  lblVersion->setObjectName("lblVersion");
  lblVersion->setGeometry(TwipsRect(1050, 780, 3885, 225));

  lblDescription = new ClickableLabel(
      QStringLiteral("Programma per il gioco al Serovanta: ") + QString::fromUtf8(HomePageAddress), this);
  lblDescription->setObjectName("lblDescription");
  lblDescription->setWordWrap(true);
  lblDescription->setCursor(Qt::PointingHandCursor);
  lblDescription->setGeometry(TwipsRect(1050, 1125, 3885, 650));
  connect(lblDescription, &ClickableLabel::clicked, this, [this] { lblDescription_Click(); });

  Line1[0] = new QFrame(this);
  Line1[0]->setObjectName("Line1_0");
  Line1[0]->setFrameShape(QFrame::HLine);
  Line1[0]->setFrameShadow(QFrame::Sunken);
  Line1[0]->setGeometry(TwipsRect(225, 1880, 5100, 30));
  Line1[1] = new QFrame(this);
  Line1[1]->setObjectName("Line1_1");
  Line1[1]->setFrameShape(QFrame::HLine);
  Line1[1]->setFrameShadow(QFrame::Plain);
  Line1[1]->setGeometry(TwipsRect(240, 1895, 5085, 15));

  lblDisclaimer = new ClickableLabel(
      QStringLiteral("  E-Mail:   ") + QString::fromUtf8(SupportMailAddress), this);
  lblDisclaimer->setObjectName("lblDisclaimer");
  lblDisclaimer->setCursor(Qt::PointingHandCursor);
  lblDisclaimer->setGeometry(TwipsRect(255, 2100, 3870, 400));
  connect(lblDisclaimer, &ClickableLabel::clicked, this, [this] { lblDisclaimer_Click(); });

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdOK->setGeometry(TwipsRect(4125, 2625, 1260, 345));
  connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });

  ComAttesa = new QPushButton(QStringLiteral("Attendi:"), this);
  ComAttesa->setObjectName("ComAttesa");
  ComAttesa->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ComAttesa->setIconSize(TwipsSize(900, 900));
  ComAttesa->setGeometry(TwipsRect(1440, 3240, 2055, 2295));
}

void Forum::ShowAsWaitNotice() {
  state_.settings.AboutBoxPinned = true;
  show();
  cmdOK->hide();
  // The outer height of 6090 twips brings the "Attendi:" picture into view.
  const int frame = frameGeometry().height() - geometry().height();
  setFixedHeight(TwipsToPixelsY(6090) - frame);
}

void Forum::lblDescription_Click() { OpenWithShell(this, HomePageAddress); }

void Forum::lblDisclaimer_Click() {
  OpenWithShell(this, std::string("mailto:") + SupportMailAddress + "?SUBJECT=Informazione");
}

void Forum::closeEvent(QCloseEvent* event) {
  if (state_.settings.AboutBoxPinned) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Forum::reject() {
  if (state_.settings.AboutBoxPinned) return;
  QDialog::reject();
}

}  // namespace kvt
