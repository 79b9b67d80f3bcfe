// A window laid out by hand that a small screen cannot show whole: its
// controls stand on a page inside a scroll area that fills the window, so
// the window opens as tall as the screen lets it and the rest scrolls. The
// page follows the focus: a control that takes it comes into view whole, as
// far as it fits; the area itself takes no focus.
#pragma once

#include <QMetaObject>

class QScrollArea;
class QWidget;

namespace kvt {

class ScrollingPage {
 public:
  ScrollingPage() = default;
  ~ScrollingPage();
  ScrollingPage(const ScrollingPage&) = delete;
  ScrollingPage& operator=(const ScrollingPage&) = delete;

  // Moves every control of `window` onto the page, each where it stood and
  // shown or hidden as it was (once; the controls made later go there by
  // themselves only when given the page as their parent).
  void Take(QWidget* window);
  bool Taken() const { return page_ != nullptr; }
  // The area fills the window; the page is `pageWidth` wide (as wide as the
  // window was when its controls were taken, for the window's own width) and
  // `pageHeight` tall, or as tall as the window where that is more. Returns
  // the width the window needs to show the page's width whole beside the
  // vertical bar, when there is one.
  int Fit(int pageWidth, int pageHeight);
  QWidget* Page() const { return page_; }
  // Scrolls the page to show the control that `focused` (a control on the
  // page, or the inner view or text of one) belongs to: whole when it fits,
  // else from its top, keeping its caret or current cell in view.
  void Show(QWidget* focused);
  QScrollArea* Area() const { return area_; }

 private:
  QWidget* window_ = nullptr;
  QScrollArea* area_ = nullptr;
  QWidget* page_ = nullptr;
  // The page following the focus, while this lives.
  QMetaObject::Connection follow_;
};

}  // namespace kvt
