#include "platform/scrolling_page.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kvt {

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
