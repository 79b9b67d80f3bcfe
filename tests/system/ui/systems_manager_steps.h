// Steps through the systems manager as a user takes them, for the window
// tests that open saved systems.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/modal_closers.h"
#include "platform/flex_grid.h"
#include "system/ui/gestione_sistemi.h"

namespace kvt::testing {

// The child `name` of `parent`; a test that misses it fails.
template <class W>
W* Child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Runs `open`, which shows the systems manager; there each of `names` is
// chosen in its list and opened in turn, with "Rielabora Sistema" and its
// option `reelaboration` (0..2) ticked unless it is -1, and `betweenSteps`
// run before each open but the first; then the manager is closed. Returns
// how many names were opened.
inline std::size_t OpenEachInManager(const std::function<void()>& open, const std::vector<QString>& names,
                                     int reelaboration = -1, const std::function<void()>& betweenSteps = {}) {
  std::size_t next = 0;
  WithEveryModal(open, [&](QWidget* modal) {
    auto* d = qobject_cast<GestioneSistemi*>(modal);
    if (!d || d->Loading()) return;
    if (next == names.size()) {
      d->close();
      return;
    }
    if (reelaboration >= 0) {
      Child<QCheckBox>(d, "CheckRical")->setChecked(true);
      Child<QRadioButton>(d, ("OptRielaborazione" + std::to_string(reelaboration)).c_str())->setChecked(true);
    }
    for (int r = 0; r < d->List()->rowCount(); ++r)
      if (d->List()->TextMatrix(r, 1) == names[next]) {
        d->List()->SetRow(r);
        d->List()->SetCol(1);
      }
    EXPECT_EQ(d->List()->TextMatrix(d->List()->Row(), 1), names[next]);
    if (next > 0 && betweenSteps) betweenSteps();
    ++next;
    Child<QPushButton>(d, "CommApri")->click();
  });
  return next;
}

}  // namespace kvt::testing
