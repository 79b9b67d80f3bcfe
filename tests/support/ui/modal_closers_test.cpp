// A closer armed for a window that never shows must fail the test that armed
// it and answer no window of a later test (there it would give its answer,
// a "NO" say, where another test awaited its own).
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "../modal_closers.h"

namespace {

TEST(ModalClosers, OneWhoseWindowNeverShowedFailsItsTestAndAnswersNoLaterWindow) {
  bool acted = false;
  kvt::testing::OnNextModal<QMessageBox>([&](QMessageBox& box) {
    acted = true;
    box.button(QMessageBox::No)->click();
  });
  // The test that armed it ends with no box shown.
  EXPECT_NONFATAL_FAILURE(kvt::testing::EndClosers(), "no QMessageBox window showed for its closer");

  // A later box stays up, unanswered by it, until its own closer ends it
  // after long enough for the old one's polls (every 10 ms) to have come.
  QMessageBox later(QMessageBox::Question, "Domanda", "Salvare?", QMessageBox::Yes | QMessageBox::No);
  QElapsedTimer shown;
  QTimer own;
  own.setInterval(10);
  QObject::connect(&own, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != &later) return;
    if (!shown.isValid()) shown.start();
    if (shown.elapsed() >= 300) later.done(QMessageBox::Yes);
  });
  own.start();
  EXPECT_EQ(later.exec(), QMessageBox::Yes);
  EXPECT_FALSE(acted);
}

TEST(ModalClosers, OneAnswersItsWindowOnceItShows) {
  QMessageBox box(QMessageBox::Question, "Domanda", "Salvare?", QMessageBox::Yes | QMessageBox::No);
  int answered = 0;
  kvt::testing::OnNextModal<QMessageBox>([&](QMessageBox& b) {
    ++answered;
    b.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(box.exec(), QMessageBox::No);
  EXPECT_EQ(answered, 1);
  kvt::testing::EndClosers();  // nothing waits: no failure
}

}  // namespace
