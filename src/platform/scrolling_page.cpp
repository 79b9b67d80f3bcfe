#include "platform/scrolling_page.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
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

}  // namespace

void ScrollingPage::Take(QWidget* window) {
  if (page_ != nullptr || window == nullptr) return;
  window_ = window;
  std::vector<std::pair<QWidget*, bool>> controls;
  for (QObject* o : window->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) controls.emplace_back(w, w->isHidden());
  area_ = new QScrollArea(window);
  area_->setObjectName("PaginaScorrevole");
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
}

int ScrollingPage::Fit(int pageWidth, int pageHeight) {
  if (page_ == nullptr) return pageWidth;
  area_->setGeometry(window_->rect());
  const int height = std::max(pageHeight, window_->height());
  page_->resize(pageWidth, height);
  return pageWidth + (height > window_->height() ? area_->verticalScrollBar()->sizeHint().width() : 0);
}

}  // namespace kvt
