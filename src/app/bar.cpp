/*
 * Runs a toolbar whose buttons come from one fixed table, and a dialog that rearranges them. Each
 * table entry with a key becomes a QAction that lives as long as the bar, whether shown or not; a
 * layout is just a list of keys and separator marks saying which actions appear and in what order.
 * Dragging and the dialog both read CurrentLayout, change the copy and hand it to SetLayout, which
 * rebuilds the bar and emits Change, and that signal saves the layout. A click leaves the bar as
 * the button's key through ButtonClick.
 */
#include "app/bar.h"

#include <QActionEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kvt {

namespace {

// One place in the table. The key names the action, picks its picture in DrawGlyph and stands for
// the button in saved layouts, so a changed key has to change in DrawGlyph too. Designed indices
// start at 1, so entry 0 is index 1, and the separators are indices 4, 11 and 19.
struct Designed {
  const char* key;  // nullptr: separator
  const char* toolTip;
  bool enabled;
};

// The designed order: other windows switch buttons by this index.
constexpr std::array<Designed, Bar::kButtonCount> kDesigned = {{
    {"Nuovo", " Nuovo sistema ", true},
    {"Apri", " Apri nuovo sistema ", true},
    {"Salva", " Salva sistema ", true},
    {nullptr, "", false},
    {"ColonneVideo", " Colonne sul video ", true},
    {"Torta", " Distribuzione segni ", false},
    {"ConfrontoStema", " Confronto sistema ", false},
    {"Probabilita", " Grafico vincita ", false},
    {"DistVincite", " Distribuzione vincite ", false},
    {"Spoglio", " Spoglio ", false},
    {nullptr, "", false},
    {"Sequele1", " Condizioni uno ", true},
    {"Cruciverba", "  Cruciverba  ", true},
    {"CedolinaConDis", "  Ridotti a piramide  ", true},
    {"Ridotti", "  Ridotti personali  ", true},
    {"StampaSchedine", "  Stampa schedine  ", false},
    {"StampaTabulato", "  Stampa tabulato  ", false},
    {"Archivio", "  Archivio  ", true},
    {nullptr, "", false},
    {"SoloCalcolo", "  Solo Calcolo  ", true},
    {"SviluppaLeColonne", "  Sviluppa Le Colonne  ", true},
    {"Statistiches", "  Statistiche sul Sistema  ", false},
    {"Quote", "  Dividi in Quote  ", true},
    {"Collegamen", " Aggiornamento tramite Internet  ", true},
    {"Chiudi", "  Chiudi   ", true},
}};

// Name of the dynamic property that ties an action to its key. Separator actions do not carry it.
const char* const kKeyProperty = "kvtBarKey";
const char* const kSeparatorLabel = "Separatore";

// --- pictures, drawn on a 32 x 32 grid ---

void Page(QPainter& p, const QRectF& r, const QColor& fill) {
  p.setBrush(fill);
  p.drawRect(r);
}

// Draws `count` horizontal lines going down from y: y = 9, step 5 and count 3 give lines at 9, 14
// and 19.
void Lines(QPainter& p, qreal x1, qreal x2, qreal y, qreal step, int count) {
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

// The letter is sized in pixels of the 32-unit grid, so it scales with the painter: a 24-unit box
// gives 19. The usual black pen is put back at the end, but the bold font stays set on the
// painter.
void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& color) {
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(int(r.height() * 0.8));
  p.setFont(f);
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, text);
  p.setPen(QPen(Qt::black, 1.5));
}

// Drawn after the sheet of paper, so that the body, starting at y = 16, covers the sheet's lower
// edge at y = 18 and the paper seems to come out of it.
void Printer(QPainter& p) {
  p.setBrush(QColor(200, 200, 200));
  p.drawRoundedRect(QRectF(3, 16, 26, 11), 2, 2);
  p.setBrush(QColor(90, 90, 90));
  p.drawRect(QRectF(7, 24, 18, 5));
}

// Expects a fresh painter already scaled to the 32-unit grid. Later shapes cover earlier ones, so
// the order of the calls matters within each picture. A key without a branch draws nothing and
// leaves the picture transparent.
void DrawGlyph(QPainter& p, const QString& key) {
  p.setPen(QPen(Qt::black, 1.5));
  if (key == "Nuovo") {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(19, 3);
    page.lineTo(25, 9);
    page.lineTo(25, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(19, 3), QPointF(19, 9), QPointF(25, 9)}));
  } else if (key == "Apri") {
    p.setBrush(QColor(230, 180, 60));
    p.drawRect(QRectF(3, 8, 22, 18));
    p.setBrush(QColor(250, 210, 90));
    p.drawPolygon(QPolygonF({QPointF(7, 13), QPointF(30, 13), QPointF(25, 26), QPointF(3, 26)}));
  } else if (key == "Salva") {
    Page(p, QRectF(4, 4, 24, 24), QColor(40, 80, 170));
    Page(p, QRectF(9, 4, 14, 9), Qt::white);
    Page(p, QRectF(8, 18, 16, 10), QColor(210, 210, 210));
  } else if (key == "ColonneVideo") {
    Page(p, QRectF(3, 4, 26, 19), QColor(20, 40, 90));
    p.setPen(QPen(QColor(120, 220, 120), 2));
    Lines(p, 7, 25, 9, 5, 3);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(16, 23), QPointF(16, 27));
    p.drawLine(QPointF(10, 28), QPointF(22, 28));
  } else if (key == "Torta") {
    const QRectF r(4, 4, 24, 24);
    // drawPie counts angles in sixteenths of a degree, hence the factor 16. The three slices of
    // 150, 120 and 90 degrees add up to the full 360.
    p.setBrush(QColor(220, 60, 60));
    p.drawPie(r, 0, 150 * 16);
    p.setBrush(QColor(60, 160, 60));
    p.drawPie(r, 150 * 16, 120 * 16);
    p.setBrush(QColor(60, 90, 210));
    p.drawPie(r, 270 * 16, 90 * 16);
  } else if (key == "ConfrontoStema") {
    Page(p, QRectF(3, 5, 11, 22), Qt::white);
    Page(p, QRectF(18, 5, 11, 22), QColor(255, 250, 200));
    Lines(p, 5, 12, 10, 5, 3);
    Lines(p, 20, 27, 10, 5, 3);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(QPointF(13, 16), QPointF(19, 16));
  } else if (key == "Probabilita") {
    p.drawPolyline(QPolygonF({QPointF(4, 3), QPointF(4, 28), QPointF(29, 28)}));
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(12, 18), QPointF(17, 21), QPointF(23, 10), QPointF(28, 6)}));
  } else if (key == "DistVincite") {
    p.drawLine(QPointF(3, 28), QPointF(29, 28));
    p.setBrush(QColor(60, 90, 210));
    p.drawRect(QRectF(5, 16, 5, 12));
    p.setBrush(QColor(60, 160, 60));
    p.drawRect(QRectF(13, 8, 5, 20));
    p.setBrush(QColor(220, 60, 60));
    p.drawRect(QRectF(21, 20, 5, 8));
  } else if (key == "Spoglio") {
    p.setPen(QPen(QColor(120, 70, 20), 4));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(3, 3, 17, 17));
  } else if (key == "Sequele1") {
    Page(p, QRectF(4, 4, 24, 24), QColor(255, 250, 200));
    Letter(p, QRectF(4, 4, 24, 24), "1", QColor(0, 0, 160));
  } else if (key == "Cruciverba") {
    p.setBrush(Qt::white);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // The black squares are those where r + c is 1 or 4: (0,1), (1,0) and (2,2).
        p.setBrush((r + c) % 3 == 1 ? QColor(Qt::black) : QColor(Qt::white));
        p.drawRect(QRectF(4 + c * 8, 4 + r * 8, 8, 8));
      }
  } else if (key == "CedolinaConDis") {
    p.setBrush(QColor(230, 180, 60));
    // Row `row` holds row + 1 boxes set 7 units apart. Each row starts 3.5 units further left than
    // the one above, which keeps the pyramid centred on x = 16: the top box spans 13 to 19 and the
    // bottom row 2.5 to 29.5.
    for (int row = 0; row < 4; ++row)
      for (int i = 0; i <= row; ++i) p.drawRect(QRectF(16 - row * 3.5 + i * 7 - 3, 3 + row * 6.5, 6, 6));
  } else if (key == "Ridotti") {
    Page(p, QRectF(8, 3, 20, 24), Qt::white);
    Page(p, QRectF(4, 6, 20, 24), Qt::white);
    Letter(p, QRectF(4, 8, 20, 20), "R", QColor(160, 0, 0));
  } else if (key == "StampaSchedine") {
    Page(p, QRectF(9, 2, 14, 16), QColor(255, 230, 230));
    p.setBrush(QColor(200, 0, 0));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(12 + i * 3.5, 8, 2.5, 2.5));
    Printer(p);
  } else if (key == "StampaTabulato") {
    Page(p, QRectF(9, 2, 14, 16), Qt::white);
    Lines(p, 11, 21, 6, 3, 3);
    Printer(p);
  } else if (key == "Archivio") {
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(5, 3, 22, 26));
    for (int i = 0; i < 3; ++i) {
      p.drawRect(QRectF(8, 5 + i * 8, 16, 6));
      p.drawLine(QPointF(14, 8 + i * 8), QPointF(18, 8 + i * 8));
    }
  } else if (key == "SoloCalcolo") {
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
    Page(p, QRectF(9, 5, 14, 6), QColor(200, 240, 200));
    p.setBrush(QColor(80, 80, 80));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.drawRect(QRectF(9 + c * 5, 14 + r * 5, 3, 3));
  } else if (key == "SviluppaLeColonne") {
    p.setBrush(QColor(40, 170, 60));
    p.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(27, 16), QPointF(5, 28)}));
  } else if (key == "Statistiches") {
    Page(p, QRectF(4, 4, 24, 24), QColor(220, 235, 255));
    Letter(p, QRectF(4, 4, 24, 24), "%", QColor(0, 100, 0));
  } else if (key == "Quote") {
    p.setBrush(QColor(240, 200, 40));
    // Drawn from the bottom up. The discs are 8 units high but only 7 apart, so each one overlaps
    // the one below it like a stack.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(6, 20 - i * 7, 20, 8));
  } else if (key == "Collegamen") {
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(5, 9.5), QPointF(27, 9.5));
    p.drawLine(QPointF(5, 22.5), QPointF(27, 22.5));
  } else if (key == "Chiudi") {
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
  }
}

// Draws the picture anew at each size instead of shrinking one bitmap, so that lines stay sharp.
// At 24 pixels the scale is 0.75, which maps the 32-unit grid onto the whole pixmap.
QIcon ButtonPicture(const QString& key) {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    DrawGlyph(p, key);
    // The painter must let go of the pixmap before the icon takes a copy of it.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

// Turns a designed index into its table entry: 1 gives entry 0, 25 gives entry 24, and 0 or 26
// gives null. The static lookups all rely on this range check.
const Designed* DesignedAt(int index) {
  if (index < 1 || index > Bar::kButtonCount) return nullptr;
  return &kDesigned[index - 1];
}

}  // namespace

// ---------------------------------------------------------------- Bar

QString Bar::KeyOf(int index) {
  // A separator and an index out of range both give an empty key, so callers test isEmpty() to
  // skip either.
  const Designed* d = DesignedAt(index);
  return d && d->key ? QString::fromLatin1(d->key) : QString();
}

QString Bar::ToolTipOf(int index) {
  const Designed* d = DesignedAt(index);
  return d ? QString::fromLatin1(d->toolTip) : QString();
}

bool Bar::InitiallyEnabled(int index) {
  const Designed* d = DesignedAt(index);
  return d && d->enabled;
}

QStringList Bar::DesignedLayout() {
  QStringList keys;
  for (int i = 1; i <= kButtonCount; ++i) keys << (KeyOf(i).isEmpty() ? QString(kSeparator) : KeyOf(i));
  return keys;
}

Bar::Bar(QWidget* parent, const QString& settingsFile) : QToolBar(parent), settingsFile_(settingsFile) {
  setObjectName("Bar");
  setWindowTitle("Barra degli strumenti");
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent could not
  // reset the pointer on a plain hover.
  setMouseTracking(true);
  for (int i = 1; i <= kButtonCount; ++i) {
    const QString key = KeyOf(i);
    // Separators get no lasting action, so their slots in buttons_ stay null. SetLayout creates
    // separators as it needs them.
    if (key.isEmpty()) continue;
    // The bar is the parent of each action, so taking a button off the bar does not destroy it,
    // and its enabled state survives until it is shown again.
    auto* a = new QAction(ButtonPicture(key), ToolTipOf(i).trimmed(), this);
    a->setObjectName(key);
    a->setProperty(kKeyProperty, key);
    a->setToolTip(ToolTipOf(i));
    a->setEnabled(InitiallyEnabled(i));
    connect(a, &QAction::triggered, this, [this, a] { OnTriggered(a); });
    buttons_[i] = a;
  }
  customizeAction_ = new QAction("Personalizza barra degli strumenti...", this);
  customizeAction_->setObjectName("PersonalizzaBarra");
  connect(customizeAction_, &QAction::triggered, this, &Bar::Customize);
  // Connected before the first SetLayout, which is why the signal has to be blocked below. After
  // the constructor ends, each SetLayout call saves.
  connect(this, &Bar::Change, this, &Bar::SaveToolbarLayout);

  // The designed layout, without raising Change: nothing to save at start.
  const QSignalBlocker block(this);
  SetLayout(DesignedLayout());
}

// Null for separators as well as for indices out of range, so callers must check the result.
QAction* Bar::Button(int index) const {
  return index >= 1 && index <= kButtonCount ? buttons_[index] : nullptr;
}

// Finds buttons that are not on the bar at present too, which lets SetLayout and the dialog bring
// them back.
QAction* Bar::ButtonByKey(const QString& key) const {
  for (QAction* a : buttons_)
    if (a && a->property(kKeyProperty).toString() == key) return a;
  return nullptr;
}

void Bar::SetButtonEnabled(int index, bool enabled) {
  // Does nothing for a separator or a bad index. A button the user has removed changes state all
  // the same and reappears with it.
  if (QAction* a = Button(index)) a->setEnabled(enabled);
}

bool Bar::ButtonEnabled(int index) const {
  QAction* a = Button(index);
  return a && a->isEnabled();
}

// Reads the order from the bar's own action list, so there is no second copy of the layout to keep
// in step.
QStringList Bar::CurrentLayout() const {
  QStringList keys;
  for (QAction* a : actions()) {
    if (a->isSeparator())
      keys << kSeparator;
    else if (const QString key = a->property(kKeyProperty).toString(); !key.isEmpty())
      keys << key;
  }
  return keys;
}

void Bar::SetLayout(const QStringList& keys) {
  // actions() returns a copy of the list, so removing while looping over it is sound. The button
  // actions are only detached here.
  for (QAction* a : actions()) removeAction(a);
  // Separators belong to one layout and are made afresh by addSeparator, so the old ones are
  // deleted, not kept. Pointers to them do not outlive this call.
  qDeleteAll(separators_);
  separators_.clear();
  for (const QString& key : keys) {
    if (key == kSeparator) {
      separators_ << addSeparator();
    } else if (QAction* a = ButtonByKey(key); a && !actions().contains(a)) {
      addAction(a);
    }
  }
  // Place the new buttons now, so that they can be reached at once.
  if (layout()) layout()->activate();
  emit Change();
}

void Bar::SaveToolbarLayout() {
  // Both branches end in the same pointer type, so the rest need not know whether an ini file or
  // the user's default store is in use.
  std::unique_ptr<QSettings> settings =
      settingsFile_.isEmpty() ? std::make_unique<QSettings>("Barkvt", "Marvendokvt")
                              : std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
  settings->setValue(kLayoutValueName, CurrentLayout());
  settings->sync();  // a status other than NoError is left unsaid
}

void Bar::Customize() {
  // exec() returns only when the dialog is closed, so the dialog can live on the stack. Changes
  // made in it have already reached the bar by then.
  BarCustomizeDialog dialog(this, window());
  dialog.exec();
}

void Bar::OnTriggered(QAction* action) {
  // A disabled button or bar never dispatches, even when triggered from code.
  if (!action->isEnabled() || !isEnabled()) return;
  emit ButtonClick(action->property(kKeyProperty).toString());
}

// Override cursors form a stack and restoreOverrideCursor takes off just one, so the loop goes on
// until none is left, whichever code set them.
void Bar::ResetPointer() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void Bar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Customize();
    event->accept();
    return;
  }
  QToolBar::mouseDoubleClickEvent(event);
}

void Bar::mouseMoveEvent(QMouseEvent* event) {
  ResetPointer();
  QToolBar::mouseMoveEvent(event);
}

void Bar::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(customizeAction_);
  menu.exec(event->globalPos());
  // Accepting keeps the event from travelling on to the main window, which would offer its own
  // toolbar menu.
  event->accept();
}

void Bar::actionEvent(QActionEvent* event) {
  // The base class must run first, because it creates the widget that widgetForAction looks up.
  // Since SetLayout adds its actions anew, the filter is installed again after each rebuild.
  QToolBar::actionEvent(event);
  // Each shown button is watched for the pointer and for Shift+drag.
  if (event->type() == QEvent::ActionAdded)
    if (QWidget* w = widgetForAction(event->action())) w->installEventFilter(this);
}

// Watches the buttons for two things: any pointer movement clears override cursors, and a left
// press with Shift starts a drag that ends at the release. Returning true keeps an event from the
// button; everything else goes on to the base class.
bool Bar::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button || button->parent() != this) return QToolBar::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
      ResetPointer();
      // While a button is being dragged, its moves are swallowed so that it does not react to
      // them.
      if (event->type() == QEvent::MouseMove && dragged_) return true;
      break;
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ShiftModifier) && button->defaultAction() &&
          actions().contains(button->defaultAction())) {
        // From here until the release a non-null dragged_ means that a drag is under way.
        dragged_ = button->defaultAction();
        button->setCursor(Qt::SizeHorCursor);
        return true;  // no click while moving
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragged_) break;
      auto* me = static_cast<QMouseEvent*>(event);
      // Gives -1 if the dragged action is no longer on the bar, and the test below then drops the
      // move.
      const int from = actions().indexOf(dragged_);
      // Qt keeps sending mouse events to the pressed button, so the position is relative to that
      // button and must be mapped to the bar first.
      const int to = LayoutPositionAt(button->mapTo(this, me->position().toPoint()));
      // The cursor and dragged_ are reset before MoveShown, because the rebuild takes this button
      // off the bar and makes a new one for the action.
      button->unsetCursor();
      dragged_ = nullptr;
      if (from >= 0 && to >= 0 && to != from) MoveShown(from, to);
      return true;
    }
    // A second quick press with Shift may arrive as a double click; it is kept from the button if
    // a drag is under way.
    case QEvent::MouseButtonDblClick:
      if (dragged_) return true;
      break;
    default:
      break;
  }
  return QToolBar::eventFilter(watched, event);
}

// Takes the last visible item whose leading edge is at or before the point. With left edges at 0,
// 30 and 60, x = 45 gives 1, x = 200 gives 2 and x = -5 gives -1. Separators and hidden items
// still count in the index, so it fits CurrentLayout.
int Bar::LayoutPositionAt(const QPoint& barPos) const {
  // The shown button under the point, or the last one before it.
  const QList<QAction*> shown = actions();
  const bool across = orientation() == Qt::Horizontal;
  int position = -1;
  for (int i = 0; i < shown.size(); ++i) {
    QWidget* w = widgetForAction(shown[i]);
    // Items that do not fit on the bar are hidden and have no useful position.
    if (!w || !w->isVisible()) continue;
    const QRect g = w->geometry();
    if ((across ? barPos.x() - g.left() : barPos.y() - g.top()) >= 0) position = i;
  }
  return position;
}

void Bar::MoveShown(int from, int to) {
  QStringList layout = CurrentLayout();
  // move() takes the entry out and then puts it in at `to`: moving 1 to 3 in A B C D gives A C D
  // B.
  layout.move(from, to);
  SetLayout(layout);
}

// ---------------------------------------------------------------- dialog

BarCustomizeDialog::BarCustomizeDialog(Bar* bar, QWidget* parent) : QDialog(parent), bar_(bar) {
  setObjectName("PersonalizzaBarra");
  setWindowTitle("Personalizza barra degli strumenti");
  setModal(true);

  available_ = new QListWidget(this);
  shown_ = new QListWidget(this);
  for (QListWidget* list : {available_, shown_}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumWidth(220);
    list->setMinimumHeight(300);
  }
  add_ = new QPushButton("&Aggiungi ->", this);
  remove_ = new QPushButton("<- &Rimuovi", this);
  up_ = new QPushButton("Sposta &su", this);
  down_ = new QPushButton("Sposta &giù", this);
  reset_ = new QPushButton("R&eimposta", this);
  close_ = new QPushButton("&Chiudi", this);
  // Enter closes the dialog, which loses nothing, since each change is applied as it is made.
  close_->setDefault(true);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Pulsanti disponibili:", this), 0, 0);
  lists->addWidget(new QLabel("Pulsanti della barra degli strumenti:", this), 0, 2);
  lists->addWidget(available_, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch();
  lists->addLayout(middle, 1, 1);
  lists->addWidget(shown_, 1, 2);
  auto* side = new QVBoxLayout;
  side->addWidget(close_);
  side->addWidget(reset_);
  side->addSpacing(20);
  side->addWidget(up_);
  side->addWidget(down_);
  side->addStretch();
  lists->addLayout(side, 1, 3);
  setLayout(lists);

  connect(add_, &QPushButton::clicked, this, &BarCustomizeDialog::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &BarCustomizeDialog::OnRemove);
  connect(up_, &QPushButton::clicked, this, [this] { OnMove(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { OnMove(1); });
  // Restores the designed order and leaves nothing selected. Whether buttons are enabled is not
  // touched.
  connect(reset_, &QPushButton::clicked, this, [this] { Apply(Bar::DesignedLayout(), -1); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(available_, &QListWidget::itemDoubleClicked, this, &BarCustomizeDialog::OnAdd);
  connect(shown_, &QListWidget::itemDoubleClicked, this, &BarCustomizeDialog::OnRemove);
  // These signals also fire while Fill is emptying and refilling the lists, so UpdateButtons must
  // cope with half-filled lists.
  connect(available_, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::UpdateButtons);
  connect(shown_, &QListWidget::currentRowChanged, this, &BarCustomizeDialog::UpdateButtons);

  Fill(-1);
}

// Rebuilds both lists from the bar's present layout and selects the given row on the bar side; a
// negative row selects none.
void BarCustomizeDialog::Fill(int currentShownRow) {
  auto item = [this](QListWidget* list, const QString& key) {
    // Giving the list as parent appends the item to it and hands over ownership. The key goes into
    // UserRole, where OnAdd reads it back.
    auto* it = new QListWidgetItem(list);
    it->setData(Qt::UserRole, key);
    if (key == Bar::kSeparator) {
      it->setText(kSeparatorLabel);
    } else if (QAction* a = bar_->ButtonByKey(key)) {
      it->setText(a->toolTip().trimmed());
      it->setIcon(a->icon());
    }
  };
  const QStringList layout = bar_->CurrentLayout();
  // Has to be read before clear(), which resets the current row to -1.
  const int availableRow = available_->currentRow();
  available_->clear();
  shown_->clear();
  item(available_, Bar::kSeparator);  // separators may be added any number of times
  // Buttons not on the bar are listed in designed order, whatever order they were removed in.
  for (int i = 1; i <= Bar::kButtonCount; ++i)
    if (const QString key = Bar::KeyOf(i); !key.isEmpty() && !layout.contains(key)) item(available_, key);
  for (const QString& key : layout) item(shown_, key);
  // Keeps the same row selected where possible. If the last of six rows has just been added to the
  // bar, five remain and row 5 becomes 4. The separator entry means the list is never empty here.
  if (availableRow >= 0) available_->setCurrentRow(qMin(availableRow, available_->count() - 1));
  if (currentShownRow >= 0 && currentShownRow < shown_->count()) shown_->setCurrentRow(currentShownRow);
  // Called directly as well, because no signal comes if the current rows end up unchanged.
  UpdateButtons();
}

// With no selection the row is -1, which fails all three tests on it. With five entries, row 0
// cannot go up and row 4 cannot go down.
void BarCustomizeDialog::UpdateButtons() {
  const int row = shown_->currentRow();
  add_->setEnabled(available_->currentRow() >= 0);
  remove_->setEnabled(row >= 0);
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row < shown_->count() - 1);
}

// The lists are refilled from the bar and not from `layout`, so they show what SetLayout accepted.
void BarCustomizeDialog::Apply(const QStringList& layout, int currentShownRow) {
  bar_->SetLayout(layout);
  Fill(currentShownRow);
}

void BarCustomizeDialog::OnAdd() {
  QListWidgetItem* chosen = available_->currentItem();
  if (!chosen) return;
  QStringList layout = bar_->CurrentLayout();
  // After the chosen place on the bar, or at its end.
  const int at = shown_->currentRow() >= 0 ? shown_->currentRow() + 1 : layout.size();
  layout.insert(at, chosen->data(Qt::UserRole).toString());
  Apply(layout, at);
}

void BarCustomizeDialog::OnRemove() {
  const int row = shown_->currentRow();
  if (row < 0) return;
  QStringList layout = bar_->CurrentLayout();
  layout.removeAt(row);
  // The selection stays on the same row, where the next entry has moved up. Removing the last of
  // three entries gives min(2, 1) = 1, and removing the only one gives -1, so nothing is selected.
  Apply(layout, qMin(row, int(layout.size()) - 1));
}

void BarCustomizeDialog::OnMove(int step) {
  const int row = shown_->currentRow();
  QStringList layout = bar_->CurrentLayout();
  // Stops a move past either end, and also the case where nothing is selected.
  if (row < 0 || row + step < 0 || row + step >= layout.size()) return;
  layout.move(row, row + step);
  // The selection follows the moved entry, so pressing the button again carries it further.
  Apply(layout, row + step);
}

}  // namespace kvt
