#include "platform/scrolling_page.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kvt {

namespace {

// The wheel that scrolls the page must not turn a box it passes over: a
// combo box, spin box or slider without the focus hands it to the page.
class WheelToPage : public QObject {
 public:
  WheelToPage(QScrollArea* area) : QObject(area), area_(area) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->hasFocus()) return false;
    QCoreApplication::sendEvent(area_->viewport(), e);
    return true;
  }

 private:
  QScrollArea* area_;
};

bool TurnsOnTheWheel(QWidget* w) {
  return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w);
}

// The control a widget with the focus belongs to: a grid's or a list's inner
// view is its grid, a spin box's or an editable combo box's text is the box.
QWidget* ControlOf(QWidget* focused, const QWidget* page) {
  QWidget* control = focused;
  for (QWidget* up = control->parentWidget(); up && up != page; up = control->parentWidget()) {
    const auto* scrolling = qobject_cast<QAbstractScrollArea*>(up);
    const bool inner = up->focusProxy() == control || (scrolling && scrolling->viewport() == control) ||
                       qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up);
    if (!inner) break;
    control = up;
  }
  return control;
}

// The bar's value that brings [start, start + length) into a view of
// `view` pixels now at `value`: whole where it fits, moved the least. A span
// longer than the view is shown from its start, or left where it fills the
// view already; either way [keepStart, keepStart + keepLength) (the spot of
// the caret or the current cell, when there is one) stays in view.
int ValueShowing(int value, int view, int start, int length, int keepStart, int keepLength) {
  if (length <= view) {
    if (start < value) return start;
    if (start + length > value + view) return start + length - view;
    return value;
  }
  int shown = value >= start && value + view <= start + length ? value : start;
  if (keepLength > 0) {
    if (keepStart + keepLength > shown + view) shown = keepStart + keepLength - view;
    if (keepStart < shown) shown = keepStart;
  }
  return shown;
}

// The area that holds the page. Tab and Shift+Tab move the focus as in any
// window; the page then shows the control that took it (ScrollingPage), whole
// as far as it fits, instead of a margin around its caret or current cell.
class PageArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

}  // namespace

// The window that holds the page goes on a little after this (its controls
// are deleted after its members), and the focus may move meanwhile.
ScrollingPage::~ScrollingPage() { QObject::disconnect(follow_); }

void ScrollingPage::Take(QWidget* window) {
  if (page_ != nullptr || window == nullptr) return;
  window_ = window;
  std::vector<std::pair<QWidget*, bool>> controls;
  for (QObject* o : window->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) controls.emplace_back(w, w->isHidden());
  area_ = new PageArea(window);
  area_->setObjectName("PaginaScorrevole");
  // The area is no stop of the Tab round: the first focus goes to the first
  // control on the page, and the page moves with the focus instead.
  area_->setFocusPolicy(Qt::NoFocus);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(false);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_ = new QWidget;
  page_->setObjectName("Pagina");
  page_->resize(window->size());
  for (const auto& [w, hidden] : controls) {
    const QRect place = w->geometry();
    w->setParent(page_);
    w->setGeometry(place);
    w->setVisible(!hidden);
  }
  auto* wheel = new WheelToPage(area_);
  for (QWidget* w : page_->findChildren<QWidget*>())
    if (TurnsOnTheWheel(w)) {
      w->installEventFilter(wheel);
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
    }
  area_->setWidget(page_);
  area_->setGeometry(window->rect());
  area_->show();
  // Whatever way the focus comes into a control on the page (Tab, a key of
  // the window, the window's own code), the page brings the control into
  // view; a click needs none, and a page that moved under the pointer
  // between a press and its release would put the release on another spot.
  follow_ = QObject::connect(qApp, &QApplication::focusChanged, area_, [this](QWidget*, QWidget* now) {
    if (now && page_->isAncestorOf(now) && QGuiApplication::mouseButtons() == Qt::NoButton) Show(now);
  });
}

void ScrollingPage::Show(QWidget* focused) {
  if (page_ == nullptr || focused == nullptr || !page_->isAncestorOf(focused)) return;
  QWidget* control = ControlOf(focused, page_);
  const QRect place(control->mapTo(page_, QPoint(0, 0)), control->size());
  // Where the caret or the current cell is, when the control tells one.
  QRect keep;
  const QRect caret = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  if (caret.isValid() && caret != focused->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect())
    keep = QRect(focused->mapTo(page_, caret.topLeft()), caret.size()).intersected(place);
  const QSize view = area_->viewport()->size();
  QScrollBar* down = area_->verticalScrollBar();
  QScrollBar* across = area_->horizontalScrollBar();
  down->setValue(ValueShowing(down->value(), view.height(), place.top(), place.height(), keep.top(), keep.height()));
  across->setValue(ValueShowing(across->value(), view.width(), place.left(), place.width(), keep.left(), keep.width()));
}

int ScrollingPage::Fit(int pageWidth, int pageHeight) {
  if (page_ == nullptr) return pageWidth;
  area_->setGeometry(window_->rect());
  const int height = std::max(pageHeight, window_->height());
  page_->resize(pageWidth, height);
  return pageWidth + (height > window_->height() ? area_->verticalScrollBar()->sizeHint().width() : 0);
}

}  // namespace kvt
