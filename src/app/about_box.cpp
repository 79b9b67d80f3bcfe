/*
 * Builds a small fixed-size dialog with the program's title, version and two clickable labels,
 * which can also serve as a wait notice that the user cannot dismiss. Clicks on the labels go
 * through one process-wide opener that SetOpenTarget can swap. In wait mode ShowAsWaitNotice sets
 * AboutBoxPinned in the shared program state, and closeEvent and reject both refuse while it is
 * set. Whoever raised the notice must clear the flag before closing it.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include "core/program_state.h"
#include "core/settings_files.h"

namespace kvt {

namespace {

// Layout lengths are in twips (1440 per logical inch).
int Px(double twips) {
  // Without a primary screen the scale falls back to 96 dpi. Adding 0.5 before the cast rounds to
  // the nearest pixel for the positive lengths used here: at 96 dpi 5550 twips give 370 pixels,
  // and 1880 twips give 125.33, so 125.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

Forum::OpenTarget& OpenTargetFunction() {
  static Forum::OpenTarget open = [](QWidget*, const std::string& target) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(target)));
  };
  return open;
}

}  // namespace

// Qt sends the release to the widget that took the press, even if the pointer has left it. The
// rectangle test lets the user cancel a click by sliding off the label.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// Returns the opener that was in force, so that a caller can put it back later.
Forum::OpenTarget Forum::SetOpenTarget(OpenTarget open) {
  OpenTarget previous = OpenTargetFunction();
  OpenTargetFunction() = std::move(open);
  return previous;
}

Forum::Forum(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state) {
  setObjectName("Forum");
  // The dialog frees itself once a close is accepted, so it must be created with new and its
  // pointer must not be used after that. The child widgets go with it.
  setAttribute(Qt::WA_DeleteOnClose);
  // Form_Load: caption and version line.
  setWindowTitle(QStringLiteral("Informazioni su  KVT-Serovanta"));
  setFixedSize(Px(5550), Px(3180));

  picIcon = new QLabel(this);
  picIcon->setObjectName("picIcon");
  picIcon->setGeometry(Px(240), Px(240), Px(540), Px(540));
  picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(Px(480), Px(480)));

  lblTitle = new QLabel(QStringLiteral("KVT-Serovanta"), this);
  lblTitle->setObjectName("lblTitle");
  QFont titleFont = lblTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitle->setFont(titleFont);
  lblTitle->setGeometry(Px(1050), Px(240), Px(3885), Px(480));

  lblVersion = new QLabel(QString::fromStdString(AboutVersionText()), this);
  lblVersion->setObjectName("lblVersion");
  lblVersion->setGeometry(Px(1050), Px(780), Px(3885), Px(225));

  lblDescription = new ClickableLabel(
      QStringLiteral("Programma per il gioco al Serovanta: ") + QString::fromUtf8(HomePageAddress), this);
  lblDescription->setObjectName("lblDescription");
  lblDescription->setWordWrap(true);
  lblDescription->setCursor(Qt::PointingHandCursor);
  lblDescription->setGeometry(Px(1050), Px(1125), Px(3885), Px(650));
  connect(lblDescription, &ClickableLabel::clicked, this, [this] { lblDescription_Click(); });

  Line1[0] = new QFrame(this);
  Line1[0]->setObjectName("Line1_0");
  Line1[0]->setFrameShape(QFrame::HLine);
  Line1[0]->setFrameShadow(QFrame::Sunken);
  Line1[0]->setGeometry(Px(225), Px(1880), Px(5100), Px(30));
  Line1[1] = new QFrame(this);
  Line1[1]->setObjectName("Line1_1");
  Line1[1]->setFrameShape(QFrame::HLine);
  Line1[1]->setFrameShadow(QFrame::Plain);
  Line1[1]->setGeometry(Px(240), Px(1895), Px(5085), Px(15));

  lblDisclaimer = new ClickableLabel(
      QStringLiteral("  E-Mail:   ") + QString::fromUtf8(SupportMailAddress), this);
  lblDisclaimer->setObjectName("lblDisclaimer");
  lblDisclaimer->setCursor(Qt::PointingHandCursor);
  lblDisclaimer->setGeometry(Px(255), Px(2100), Px(3870), Px(400));
  connect(lblDisclaimer, &ClickableLabel::clicked, this, [this] { lblDisclaimer_Click(); });

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdOK->setGeometry(Px(4125), Px(2625), Px(1260), Px(345));
  connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });

  // Starts at 3240 twips, below the dialog's height of 3180, so it stays out of sight until
  // ShowAsWaitNotice enlarges the window.
  ComAttesa = new QPushButton(QStringLiteral("Attendi:"), this);
  ComAttesa->setObjectName("ComAttesa");
  ComAttesa->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ComAttesa->setIconSize(QSize(Px(900), Px(900)));
  ComAttesa->setGeometry(Px(1440), Px(3240), Px(2055), Px(2295));
}

void Forum::ShowAsWaitNotice() {
  state_.settings.AboutBoxPinned = true;
  // Shown before measuring, because a window has no frame to measure until then. setFixedHeight
  // takes the inner height, so the frame is subtracted: at 96 dpi 6090 twips are 406 pixels, and a
  // 30-pixel frame leaves 376.
  show();
  cmdOK->hide();
  // The outer height of 6090 twips brings the "Attendi:" picture into view.
  const int frame = frameGeometry().height() - geometry().height();
  setFixedHeight(Px(6090) - frame);
}

void Forum::lblDescription_Click() { OpenTargetFunction()(this, HomePageAddress); }

void Forum::lblDisclaimer_Click() {
  OpenTargetFunction()(this, std::string("mailto:") + SupportMailAddress + "?SUBJECT=Informazione");
}

void Forum::closeEvent(QCloseEvent* event) {
  if (state_.settings.AboutBoxPinned) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape arrives here and not as a close event, so the pin needs its own test.
void Forum::reject() {
  if (state_.settings.AboutBoxPinned) return;
  QDialog::reject();
}

}  // namespace kvt
