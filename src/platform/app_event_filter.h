// One event filter of a kind over the whole application, made the first
// time it is asked for and owned by the application.
#pragma once

#include <QApplication>
#include <QPointer>

namespace kvt {

// Makes a Filter, owned by qApp and filtering every object's events, unless
// `held` still holds one (or there is no application yet); returns it.
template <class Filter>
Filter* InstallAppEventFilter(QPointer<Filter>& held) {
  if (held || !qApp) return held;
  held = new Filter;
  held->setParent(qApp);
  qApp->installEventFilter(held);
  return held;
}

}  // namespace kvt
