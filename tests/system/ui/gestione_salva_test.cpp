/*
 * Drives the save-as prompt through its buttons, keys and clipboard, and checks what it leaves in
 * the shared `FormArgument`. That one string carries the proposed name in and the answer out, so
 * it has to be set before the window is built. OK and Enter store the trimmed name, Annulla and
 * Esc store an empty string, and closing the window leaves the proposal as it was. A refused name
 * keeps the window open with one message and the argument untouched.
 */
#include "system/ui/gestione_salva.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../system_fixture.h"
#include "platform/form_position.h"

namespace kvt::testing {
namespace {

class SaveAsPromptTest : public SystemTest {
 protected:
  // Shown without a modal loop, so the test goes on driving the window; the caller owns it and it
  // closes for good when the pointer goes.
  std::unique_ptr<GestioneSalva> Open(const std::string& proposed) {
    s_.shell.FormArgument = proposed;
    auto d = std::make_unique<GestioneSalva>(s_);
    d->show();
    return d;
  }
};

TEST_F(SaveAsPromptTest, ShowsTheProposedNameAsGiven) {
  auto d = Open("Sistema_1");
  EXPECT_EQ(d->windowTitle(), "Salva col nome:");
  EXPECT_EQ(d->TextNome()->text(), "Sistema_1");
  EXPECT_EQ(d->CommChiudi(0)->text(), "OK");
  EXPECT_EQ(d->CommChiudi(1)->text(), "Annulla");
}

TEST_F(SaveAsPromptTest, TypingEntersLowerCaseLettersDigitsAndBlanksOnly) {
  auto d = Open("");
  // Capitals are lowered and signs dropped: A, b, c, D, 1, the blank and x survive as "abcd1 x".
  QTest::keyClicks(d->TextNome(), "Ab_c.D-1 /\\:x");
  EXPECT_EQ(d->TextNome()->text(), "abcd1 x");
  QTest::keyClick(d->TextNome(), Qt::Key_Backspace);
  EXPECT_EQ(d->TextNome()->text(), "abcd1 ");
  for (const char* accented : {"à", "É"}) {
    // The event carries its text under an unknown key code, so the filter has to judge the
    // character itself; the capital shows that lowering does not let an accent through.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(accented));
    QApplication::sendEvent(d->TextNome(), &press);
  }
  EXPECT_EQ(d->TextNome()->text(), "abcd1 ");
}

TEST_F(SaveAsPromptTest, PastedTextPassesTheSameFilter) {
  auto d = Open("");
  QApplication::clipboard()->setText("Mio/Sistema.2");
  // Without a working clipboard the paste would fail for reasons unrelated to the filter.
  if (QApplication::clipboard()->text() != "Mio/Sistema.2") GTEST_SKIP() << "no clipboard here";
  d->TextNome()->paste();
  EXPECT_EQ(d->TextNome()->text(), "miosistema2");
}

TEST_F(SaveAsPromptTest, HowTheWindowClosesDecidesTheAnswer) {
  struct Case { const char* proposed; const char* how; const char* answer; };
  // Only outer blanks are trimmed. "Proposto" keeps its capital because closing the window writes
  // nothing back.
  const Case cases[] = {
      {"  nome con spazi  ", "ok", "nome con spazi"},
      {"nome", "annulla", ""},
      {"nome", "esc", ""},
      {"  nome ", "enter", "nome"},
      {"Proposto", "close", "Proposto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.proposed) + " / " + c.how);
    auto d = Open(c.proposed);
    const std::string how = c.how;
    if (how == "ok") d->CommChiudi(0)->click();
    else if (how == "annulla") d->CommChiudi(1)->click();
    else if (how == "esc") QTest::keyClick(d->TextNome(), Qt::Key_Escape);
    else if (how == "enter") QTest::keyClick(d->TextNome(), Qt::Key_Return);
    else d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(s_.shell.FormArgument, c.answer);
  }
  // The messages are not cleared between cases, so this covers all five ways of closing.
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(SaveAsPromptTest, ANameThatIsNoPlainFileNameIsRefusedAndTheWindowStays) {
  // These names arrive as proposals because typing would filter out their signs; OK therefore
  // needs a check of its own.
  for (const char* bad : {"../fuori", "a\\b", "c:x"}) {
    SCOPED_TRACE(bad);
    hooks_.messages.clear();
    auto d = Open(bad);
    d->CommChiudi(0)->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(s_.shell.FormArgument, bad);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Avviso:");
    EXPECT_FALSE(hooks_.messages[0].lines[1].empty());
  }
}

// An emptied name is refused in words, by OK and by Enter alike: the prompt
// stays, and Annulla is then the way to save nothing.
TEST_F(SaveAsPromptTest, AnEmptyNameIsRefusedInWordsAndThePromptStays) {
  for (const char* how : {"ok", "enter"}) {
    for (const char* proposed : {"", "   ", "kvt3"}) {
      SCOPED_TRACE(std::string(how) + " / '" + proposed + "'");
      hooks_.messages.clear();
      auto d = Open(proposed);
      // The keys below are sent only once the window is on screen.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
      d->TextNome()->selectAll();
      QTest::keyClick(d->TextNome(), Qt::Key_Backspace);  // emptied
      ASSERT_TRUE(d->TextNome()->text().isEmpty());
      if (std::string(how) == "ok") d->CommChiudi(0)->click();
      else QTest::keyClick(d->TextNome(), Qt::Key_Return);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(s_.shell.FormArgument, proposed);
      // Exactly one message: Enter must not trigger the refusal twice.
      ASSERT_EQ(hooks_.messages.size(), 1u);
      EXPECT_EQ(hooks_.messages[0].style, 113);
      EXPECT_EQ(hooks_.messages[0].caption, "Avviso:");
      EXPECT_EQ(hooks_.messages[0].lines[0], "Manca il nome con cui salvare:");
      d->CommChiudi(1)->click();
      EXPECT_FALSE(d->isVisible());
      EXPECT_EQ(s_.shell.FormArgument, "");
    }
  }
}

TEST_F(SaveAsPromptTest, PlaceIsRestoredAndSavedOnlyInsideTheScreen) {
  // The slots are filled before opening, since the window takes its place from them.
  s_.positions.FormPositions[GestioneSalva::kLeftSlot] = 600;
  s_.positions.FormPositions[GestioneSalva::kTopSlot] = 450;
  {
    auto d = Open("x");
    EXPECT_EQ(FormPlaceTwips(d.get()), QPoint(600, 450));
    MoveFormToTwips(d.get(), QPoint(900, 750));
    d->CommChiudi(1)->click();
  }
  EXPECT_EQ(s_.positions.FormPositions[GestioneSalva::kLeftSlot], 900);
  EXPECT_EQ(s_.positions.FormPositions[GestioneSalva::kTopSlot], 750);

  // This window is opened to measure the screen; the place is tested on the next one.
  auto d = Open("x");
  const QSize screen = ScreenSizeTwips(d.get());
  s_.positions.FormPositions[GestioneSalva::kLeftSlot] = screen.width() - 1000;
  auto e = Open("x");
  EXPECT_NE(FormPlaceTwips(e.get()).x(), screen.width() - 1000);
  MoveFormToTwips(e.get(), QPoint(screen.width() - 600, 300));
  e->close();
  // The slot still holds the value set above, so the place 600 twips from the right edge was not
  // saved.
  EXPECT_EQ(s_.positions.FormPositions[GestioneSalva::kLeftSlot], screen.width() - 1000);
}

TEST_F(SaveAsPromptTest, ShownModallyItHandsTheNameBack) {
  s_.shell.FormArgument = "kvt3";
  // Queued before the modal call, which blocks until the prompt closes; the steps run inside its
  // event loop.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<GestioneSalva*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->TextNome()->clear();
    QTest::keyClicks(d->TextNome(), "Nuovo");
    // The keypad's Enter, where the other tests press Return.
    QTest::keyClick(d->TextNome(), Qt::Key_Enter);
  });
  ShowGestioneSalva(s_, nullptr);
  EXPECT_EQ(s_.shell.FormArgument, "nuovo");
}

}  // namespace
}  // namespace kvt::testing
