/*
 * Builds the about box at fixed positions given in twips and can turn it into a wait notice.
 * Clicks on the two labels go out through OpenWithShell(). AboutBoxPinned, in the shared settings,
 * decides whether the box may close: ShowAsWaitNotice() sets it, and both closeEvent() and
 * reject() test it. The code that ends the wait has to clear the flag before the box will close.
 */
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

// A click counts when the left button is released inside the label: pressing, dragging out and
// letting go there cancels it, as on a button.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

Forum::Forum(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state) {
  setObjectName("Forum");
  // A close that goes through destroys the box, so a plain pointer kept by the caller must not be
  // used after it.
  setAttribute(Qt::WA_DeleteOnClose);
  // Form_Load: caption and version line.
  setWindowTitle(QStringLiteral("Informazioni su  KVT-Serovanta"));
  setFixedSize(TwipsSize(5550, 3180));

  picIcon_ = new QLabel(this);
  picIcon_->setObjectName("picIcon");
  picIcon_->setGeometry(TwipsRect(240, 240, 540, 540));
  picIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(TwipsSize(480, 480)));

  lblTitle_ = new QLabel(QStringLiteral("KVT-Serovanta"), this);
  lblTitle_->setObjectName("lblTitle");
  QFont titleFont = lblTitle_->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitle_->setFont(titleFont);
  lblTitle_->setGeometry(TwipsRect(1050, 240, 3885, 480));

  lblVersion_ = new QLabel(QString::fromStdString(AboutVersionText()), this);
  lblVersion_->setObjectName("lblVersion");
  lblVersion_->setGeometry(TwipsRect(1050, 780, 3885, 225));

  lblDescription_ = new ClickableLabel(
      QStringLiteral("Programma per il gioco al Serovanta: ") + QString::fromUtf8(HomePageAddress), this);
  lblDescription_->setObjectName("lblDescription");
  lblDescription_->setWordWrap(true);
  lblDescription_->setCursor(Qt::PointingHandCursor);
  lblDescription_->setGeometry(TwipsRect(1050, 1125, 3885, 650));
  connect(lblDescription_, &ClickableLabel::clicked, this, [this] { lblDescription_Click(); });

  Line1_[0] = new QFrame(this);
  Line1_[0]->setObjectName("Line1_0");
  Line1_[0]->setFrameShape(QFrame::HLine);
  Line1_[0]->setFrameShadow(QFrame::Sunken);
  Line1_[0]->setGeometry(TwipsRect(225, 1880, 5100, 30));
  Line1_[1] = new QFrame(this);
  Line1_[1]->setObjectName("Line1_1");
  Line1_[1]->setFrameShape(QFrame::HLine);
  Line1_[1]->setFrameShadow(QFrame::Plain);
  Line1_[1]->setGeometry(TwipsRect(240, 1895, 5085, 15));

  lblDisclaimer_ = new ClickableLabel(
      QStringLiteral("  E-Mail:   ") + QString::fromUtf8(SupportMailAddress), this);
  lblDisclaimer_->setObjectName("lblDisclaimer");
  lblDisclaimer_->setCursor(Qt::PointingHandCursor);
  lblDisclaimer_->setGeometry(TwipsRect(255, 2100, 3870, 400));
  connect(lblDisclaimer_, &ClickableLabel::clicked, this, [this] { lblDisclaimer_Click(); });

  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdOK_->setGeometry(TwipsRect(4125, 2625, 1260, 345));
  connect(cmdOK_, &QPushButton::clicked, this, [this] { close(); });

  ComAttesa_ = new QPushButton(QStringLiteral("Attendi:"), this);
  ComAttesa_->setObjectName("ComAttesa");
  // A picture of the wait notice, below the box as it opens: Tab never goes there.
  ComAttesa_->setFocusPolicy(Qt::NoFocus);
  ComAttesa_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ComAttesa_->setIconSize(TwipsSize(900, 900));
  // The top at 3240 lies 60 twips under the client height of 3180 set above, so the button is out
  // of sight until ShowAsWaitNotice() makes the box taller; its bottom edge is at 3240 + 2295 =
  // 5535.
  ComAttesa_->setGeometry(TwipsRect(1440, 3240, 2055, 2295));
}

void Forum::ShowAsWaitNotice() {
  // Set before show(), so that a close asked for as soon as the box is up is already refused.
  state_.settings.AboutBoxPinned = true;
  show();
  cmdOK_->hide();
  // The outer height of 6090 twips brings the "Attendi:" picture into view.
  const int frame = frameGeometry().height() - geometry().height();
  // setFixedHeight() counts the inside only, so the frame, measured after show(), is taken off: if
  // 6090 twips make 406 pixels and the frame takes 30, the inside becomes 376.
  setFixedHeight(TwipsToPixelsY(6090) - frame);
}

void Forum::lblDescription_Click() { OpenWithShell(this, HomePageAddress); }

void Forum::lblDisclaimer_Click() {
  OpenWithShell(this, std::string("mailto:") + SupportMailAddress + "?SUBJECT=Informazione");
}

void Forum::closeEvent(QCloseEvent* event) {
  if (state_.settings.AboutBoxPinned) {
    // Ignoring the event keeps the box open and also alive, as WA_DeleteOnClose acts only on an
    // accepted close.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Esc comes here directly, with no close event before it, so the test in closeEvent() alone would
// let it through.
void Forum::reject() {
  if (state_.settings.AboutBoxPinned) return;
  QDialog::reject();
}

}  // namespace kvt
