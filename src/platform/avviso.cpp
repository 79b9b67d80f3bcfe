#include "platform/avviso.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "platform/platform_message_box.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kClientHeight = 2385;
constexpr int kButtonWidth = 1015;
constexpr int kButtonHeight = 395;
constexpr int kButtonTop = 1650;
constexpr int kLineHeight = 240;
constexpr int kLineTops[4] = {0, 360, 720, 1080};
const QColor kBackground(103, 156, 134);

}  // namespace

AvvisoLayout LayOutAvviso(int style, const std::array<int, 4>& lineWidthsTwips, int titleWidthTwips) {
  AvvisoLayout l;
  int w = 4800;
  for (int lw : lineWidthsTwips) w = std::max(w, lw);
  w = std::max(w + 240, titleWidthTwips);
  l.boxWidth = w;
  for (size_t i = 0; i < 4; ++i) l.lineLeft[i] = (w - lineWidthsTwips[i]) / 2;
  const int centred = w / 2 - kButtonWidth / 2;
  const int right = w - 1600;

  // A code no caller uses would leave the box without a button: show the
  // plain notice instead.
  const bool known = (style >= 100 && style <= 106) || style == 112 || style == 113 || style == 114 ||
                     style == 120;
  if (!known) style = 113;

  if (style >= 100 && style <= 106) {
    if (style == 101 || style == 104 || style == 105) l.buttonCaption[1] = "Annulla";
    l.buttonShown = {true, true, false};
    l.buttonLeft = {580, right, 0};
    l.escButton = 2;
    l.focusButton = style == 106 ? 2 : 1;
    l.icon = (style == 103 || style == 104) ? 2 : style == 105 ? 1 : 0;
    l.checkBox = style == 101;
  } else if (style == 120) {
    l.buttonShown = {true, true, true};
    l.buttonLeft = {580, centred, right};
    l.escButton = 3;
    l.focusButton = 1;
    l.icon = 0;
  } else {  // 112, 113, 114
    if (style == 114) l.captionOverride = "Ridotto manomesso:";
    l.buttonCaption[1] = "OK";
    l.buttonShown = {false, true, false};
    l.buttonLeft = {0, centred, 0};
    l.escButton = 2;
    l.focusButton = 2;
    l.icon = style == 114 ? 2 : 0;
    l.checkBox = style == 112;
  }
  return l;
}

QPixmap AvvisoIcon(int index) {
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  if (index == 0 || index == 1) {
    const QColor fill = index == 0 ? QColor(255, 220, 0) : QColor(220, 0, 0);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    QFont f = WindowsFont("Arial", 16, true);
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(index == 0 ? Qt::black : Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, index == 0 ? "?" : "!");
  } else {
    // Skull and crossbones.
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 19), QPointF(27, 30));
    p.drawLine(QPointF(27, 19), QPointF(5, 30));
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(245, 245, 235));
    p.drawEllipse(QRectF(6, 1, 20, 18));
    p.drawRoundedRect(QRectF(10, 14, 12, 8), 2, 2);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(10, 7, 5, 5));
    p.drawEllipse(QRectF(17, 7, 5, 5));
    QPainterPath nose;
    nose.moveTo(16, 12.5);
    nose.lineTo(14.5, 15);
    nose.lineTo(17.5, 15);
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(QPen(Qt::black, 1));
    for (int x = 13; x <= 19; x += 3) p.drawLine(QPointF(x, 18), QPointF(x, 22));
  }
  return pix;
}

Avviso::Avviso(QWidget* parent) : QDialog(parent) {
  setObjectName("Avviso");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBackground);
  setPalette(pal);
  setFixedSize(TwipsSize(4710, kClientHeight));

  const QFont lineFont = WindowsFont("MS Sans Serif", 9.75, true);
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QStringLiteral(" "), this);
    label->setObjectName(QStringLiteral("LabAvviso1_%1").arg(i + 1));
    label->setFont(lineFont);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->move(0, TwipsToPixelsY(kLineTops[i]));
    lines_[static_cast<size_t>(i)] = label;
  }
  const char* captions[3] = {"Sì", "No", "Annulla"};
  const int designLefts[3] = {720, 1920, 3120};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
    button->setObjectName(QStringLiteral("CommAvv_%1").arg(i + 1));
    button->setGeometry(TwipsRect(designLefts[i], kButtonTop, kButtonWidth, kButtonHeight));
    button->setAutoDefault(true);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] { Press(i + 1); });
    buttons_[static_cast<size_t>(i)] = button;
  }
  check_ = new QCheckBox(QStringLiteral("Non visualizzare questo messaggio"), this);
  check_->setObjectName("CheckAvv");
  check_->setFont(WindowsFont("MS Sans Serif", 8.25));
  // Wider than designed when the local font needs it: the text is never cut.
  QRect checkRect = TwipsRect(680, 2040, 3375, 255);
  checkRect.setWidth(std::max(checkRect.width(), check_->sizeHint().width()));
  checkRect.setHeight(std::max(checkRect.height(), check_->sizeHint().height()));
  check_->setGeometry(checkRect);
  // The text in yellow through the palette, not a style sheet: the style
  // then draws the tick box as everywhere, white and framed, focused or not.
  QPalette checkPalette = check_->palette();
  checkPalette.setColor(QPalette::WindowText, QColor(Qt::yellow));
  check_->setPalette(checkPalette);
  check_->hide();
  for (int i = 0; i < 3; ++i) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImagAvv_%1").arg(i));
    icon->setPixmap(AvvisoIcon(i));
    icon->setGeometry(TwipsRect(120, 1300, 480, 480));
    icon->hide();
    icons_[static_cast<size_t>(i)] = icon;
  }
  // The pointer as it was when the box was made; put back when it goes.
  if (const QCursor* c = QGuiApplication::overrideCursor()) {
    hadOverrideCursor_ = true;
    savedCursor_ = c->shape();
  }
}

Avviso::~Avviso() {
  if (hadOverrideCursor_ && qApp) QGuiApplication::setOverrideCursor(QCursor(savedCursor_));
}

void Avviso::LayOut(const MessageRequest& request) {
  // Callers often show the box under an hourglass: the arrow, from now on.
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();

  std::array<int, 4> widths{};
  for (size_t i = 0; i < 4; ++i) {
    const std::string& text = request.lines[i];
    lines_[i]->setText(text.empty() ? QStringLiteral(" ") : QString::fromStdString(text));
    lines_[i]->adjustSize();
    // The whole advance of the text, which the size hint may round down.
    const int advance = lines_[i]->fontMetrics().horizontalAdvance(lines_[i]->text()) + 1;
    if (lines_[i]->width() < advance) lines_[i]->resize(advance, lines_[i]->height());
    widths[i] = PixelsToTwipsX(lines_[i]->width());
  }
  // As wide as its title too, which the title bar would otherwise cut.
  const AvvisoLayout l = LayOutAvviso(request.style, widths,
                                      PixelsToTwipsX(TitleBarWidth(QString::fromStdString(request.caption))));
  boxWidthTwips_ = l.boxWidth;
  setWindowTitle(QString::fromStdString(l.captionOverride.empty() ? request.caption : l.captionOverride));
  // A line of several rows (a list of files) pushes the lines below it
  // down, and the box grows by as much: no line is drawn over another.
  int below = 0;
  for (size_t i = 0; i < 4; ++i) {
    // As high as the font's line, so that no line loses its top or foot.
    const int height = std::max({TwipsToPixelsY(kLineHeight), lines_[i]->height(), lines_[i]->fontMetrics().height()});
    const int top = std::max(TwipsToPixelsY(kLineTops[i]), below);
    lines_[i]->setGeometry(TwipsToPixelsX(l.lineLeft[i]), top, lines_[i]->width(), height);
    below = top + height;
  }
  const int grown = std::max(0, below - TwipsToPixelsY(kLineTops[3] + kLineHeight));
  setFixedSize(TwipsToPixelsX(l.boxWidth), TwipsToPixelsY(kClientHeight) + grown);
  QRect checkRect = check_->geometry();
  checkRect.moveTop(TwipsToPixelsY(2040) + grown);
  check_->setGeometry(checkRect);
  for (QLabel* icon : icons_) icon->move(icon->x(), TwipsToPixelsY(1300) + grown);
  for (size_t i = 0; i < 3; ++i) {
    QPushButton* b = buttons_[i];
    b->setText(QString::fromStdString(l.buttonCaption[i]));
    b->setGeometry(TwipsRect(l.buttonLeft[i], kButtonTop, kButtonWidth, kButtonHeight).translated(0, grown));
    b->setVisible(l.buttonShown[i]);
    b->setDefault(static_cast<int>(i) + 1 == l.focusButton);
  }
  buttons_[static_cast<size_t>(l.focusButton - 1)]->setFocus(Qt::OtherFocusReason);
  escButton_ = l.escButton;
  for (int i = 0; i < 3; ++i) icons_[static_cast<size_t>(i)]->setVisible(i == l.icon);
  check_->setVisible(l.checkBox);
  check_->setChecked(false);
  answer_ = 0;
}

void Avviso::Present(const MessageRequest& request) {
  NoteAskingWindow(this);
  LayOut(request);
  open();
  raise();
  activateWindow();
}

int Avviso::Ask(const MessageRequest& request) {
  NoteAskingWindow(this);
  LayOut(request);
  // Closed, the box hands the activation to its owner, the main window,
  // which a modal window that asked (a picker over it) blocks: no key would
  // reach anything. The control that had the keys gets them back.
  const QPointer<QWidget> keys = QApplication::focusWidget();
  exec();
  if (keys && keys->isVisible() && keys->isEnabled() && keys->window() != this) {
    keys->window()->activateWindow();
    keys->setFocus(Qt::OtherFocusReason);
  }
  return answer_;
}

void Avviso::reject() {
  if (isVisible()) Press(escButton_);
}

void Avviso::Press(int index) {
  int code = index + (check_->isChecked() ? 10 : 0);
  if (code > 20) code = 3;
  answer_ = code;
  done(code);
  ResetForNextUse();
  emit Answered(code);
}

void Avviso::ResetForNextUse() {
  for (QLabel* l : lines_) {
    l->setText(QStringLiteral(" "));
    l->adjustSize();
  }
  for (QPushButton* b : buttons_) b->hide();
  for (QLabel* i : icons_) i->hide();
  check_->hide();
  check_->setChecked(false);
}

}  // namespace kvt
