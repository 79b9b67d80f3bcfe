/*
 * Checks the message box at three levels. The layout tests hand LayOutAvviso a style and four line
 * widths in twips and compare the computed places, with no window involved. The window tests put
 * an Avviso up with Present, act on it with simulated keys and clicks, and read the answer, often
 * through AnswerOf. The last three go through ProgramState::Message and QtShellHooks, where the
 * call blocks until the box is answered, so the reply has to be arranged beforehand. Buttons and
 * lines are numbered from 1 on the window, but from 0 in the layout's arrays.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "platform/avviso.h"
#include "platform/qt_shell_hooks.h"
#include "platform/units.h"

using namespace kvt;

namespace {

// By default only the second line has text, so a test that cares about the style alone needs to
// pass nothing else.
MessageRequest Request(int style, std::array<std::string, 4> lines = {"", "Riga", "", ""},
                       std::string caption = "Attenzione:") {
  MessageRequest r;
  r.style = style;
  r.caption = std::move(caption);
  r.lines = std::move(lines);
  return r;
}

// The position has been rounded to whole pixels, so callers compare it with a margin of 15 twips
// instead of exactly.
int ButtonLeftTwips(const Avviso& box, int i) { return PixelsToTwipsX(box.CommAvv(i)->x()); }

// Shows the box for `request`, lets `act` work on it as a user would, and
// returns the answer.
template <class Act>
int AnswerOf(Avviso& box, const MessageRequest& request, Act act) {
  // Present returns with the box still up, which lets `act` run on the same thread. `act` has to
  // close the box, or the second visibility check fails. The checks are EXPECT because the ASSERT
  // macros cannot be used in a function that returns a value.
  box.Present(request);
  EXPECT_TRUE(box.isVisible());
  act(box);
  EXPECT_FALSE(box.isVisible());
  return box.Answer();
}

}  // namespace

TEST(AvvisoLayout, WidthButtonsAndFocusByStyle) {
  // `esc` and `focus` are button numbers from 1, while `shown` and `captions` are indexed from 0:
  // style 113 shows index 1 alone, and both its Esc and its focus are button 2. `icon` counts from
  // 0.
  struct Case {
    int style;
    std::array<bool, 3> shown;
    std::array<std::string, 3> captions;
    int esc, focus, icon;
    bool check;
  };
  const Case cases[] = {
      {100, {true, true, false}, {"Sì", "No", "Annulla"}, 2, 1, 0, false},
      {101, {true, true, false}, {"Sì", "Annulla", "Annulla"}, 2, 1, 0, true},
      {102, {true, true, false}, {"Sì", "No", "Annulla"}, 2, 1, 0, false},
      {103, {true, true, false}, {"Sì", "No", "Annulla"}, 2, 1, 2, false},
      {104, {true, true, false}, {"Sì", "Annulla", "Annulla"}, 2, 1, 2, false},
      {105, {true, true, false}, {"Sì", "Annulla", "Annulla"}, 2, 1, 1, false},
      {106, {true, true, false}, {"Sì", "No", "Annulla"}, 2, 2, 0, false},
      {112, {false, true, false}, {"Sì", "OK", "Annulla"}, 2, 2, 0, true},
      {113, {false, true, false}, {"Sì", "OK", "Annulla"}, 2, 2, 0, false},
      {114, {false, true, false}, {"Sì", "OK", "Annulla"}, 2, 2, 2, false},
      {120, {true, true, true}, {"Sì", "No", "Annulla"}, 3, 1, 0, false},
      {999, {false, true, false}, {"Sì", "OK", "Annulla"}, 2, 2, 0, false},  // unknown: the plain notice
  };
  for (const Case& c : cases) {
    const AvvisoLayout l = LayOutAvviso(c.style, {0, 900, 900, 0});
    EXPECT_EQ(l.boxWidth, 5040) << c.style;
    EXPECT_EQ(l.buttonShown, c.shown) << c.style;
    for (size_t i = 0; i < 3; ++i) {
      // The caption of a hidden button is not compared, so the table's entries for those are only
      // fillers.
      if (c.shown[i]) {
        EXPECT_EQ(l.buttonCaption[i], c.captions[i]) << c.style;
      }
    }
    EXPECT_EQ(l.escButton, c.esc) << c.style;
    EXPECT_EQ(l.focusButton, c.focus) << c.style;
    EXPECT_EQ(l.icon, c.icon) << c.style;
    EXPECT_EQ(l.checkBox, c.check) << c.style;
    EXPECT_EQ(l.captionOverride, c.style == 114 ? "Ridotto manomesso:" : "") << c.style;
  }
  const AvvisoLayout two = LayOutAvviso(100, {0, 0, 0, 0});
  EXPECT_EQ(two.buttonLeft[0], 580);
  EXPECT_EQ(two.buttonLeft[1], 3440);
  // The two halves are rounded down separately: 2520 - 507 = 2013, whereas (5040 - 1015) / 2 would
  // give 2012.
  EXPECT_EQ(LayOutAvviso(113, {0, 0, 0, 0}).buttonLeft[1], 5040 / 2 - 1015 / 2);
}

TEST(AvvisoLayout, AWideLineWidensTheBox) {
  // The box is the widest line plus 240, here 6000 + 240 = 6240. Each line is centred, so the
  // lefts are (6240 - 6000) / 2 = 120 and (6240 - 3000) / 2 = 1620, and the right button stays
  // 1600 from the right edge, at 4640.
  const AvvisoLayout l = LayOutAvviso(100, {0, 6000, 3000, 0});
  EXPECT_EQ(l.boxWidth, 6240);
  EXPECT_EQ(l.lineLeft[1], 120);
  EXPECT_EQ(l.lineLeft[2], 1620);
  EXPECT_EQ(l.buttonLeft[1], 4640);
  const AvvisoLayout ok = LayOutAvviso(113, {0, 6000, 0, 0});
  EXPECT_EQ(ok.buttonLeft[1], 6240 / 2 - 1015 / 2);
  // The wide line is now the first one, which shows that any of them can widen the box. The outer
  // buttons stand as with two, and the middle one is centred at 3120 - 507 = 2613.
  const AvvisoLayout three = LayOutAvviso(120, {6000, 0, 0, 0});
  EXPECT_EQ(three.buttonLeft, (std::array<int, 3>{580, 2613, 4640}));
  // Exactly 4800 keeps the normal width.
  EXPECT_EQ(LayOutAvviso(113, {4800, 0, 0, 0}).boxWidth, 5040);
}

TEST(AvvisoWindow, KeysAnswerAsTheTableSays) {
  Avviso box;
  // Esc on style 120 presses "Annulla" (3); on style 100 "No" (2).
  EXPECT_EQ(AnswerOf(box, Request(120), [](Avviso& b) { QTest::keyClick(&b, Qt::Key_Escape); }), 3);
  EXPECT_EQ(AnswerOf(box, Request(100), [](Avviso& b) { QTest::keyClick(&b, Qt::Key_Escape); }), 2);
  // Enter goes to the button holding the focus: "No" for 106, "Sì" for 100.
  EXPECT_EQ(AnswerOf(box, Request(106),
                     [](Avviso& b) {
                       // Key_Return is sent straight to the focus widget, so this check is what
                       // ties the answer to button 2 having the focus.
                       EXPECT_EQ(b.focusWidget(), b.CommAvv(2));
                       QTest::keyClick(b.focusWidget(), Qt::Key_Return);
                     }),
            2);
  EXPECT_EQ(AnswerOf(box, Request(100), [](Avviso& b) { QTest::keyClick(b.focusWidget(), Qt::Key_Return); }), 1);
  // Key_Enter is the keypad's key, which has to work like Key_Return.
  EXPECT_EQ(AnswerOf(box, Request(113), [](Avviso& b) { QTest::keyClick(b.focusWidget(), Qt::Key_Enter); }), 2);
}

TEST(AvvisoWindow, TheCheckBoxAddsTen) {
  Avviso box;
  auto tickAndPress = [](int button) {
    // The inner lambda captures the button number by value because it runs after the outer call
    // has returned.
    return [button](Avviso& b) {
      ASSERT_TRUE(b.CheckAvv()->isVisible());
      EXPECT_EQ(b.CheckAvv()->text(), "Non visualizzare questo messaggio");
      // Without a position the click would land in the middle of the widget; five pixels from the
      // left edge aims at the tick square itself.
      QTest::mouseClick(b.CheckAvv(), Qt::LeftButton, {}, QPoint(5, b.CheckAvv()->height() / 2));
      ASSERT_TRUE(b.CheckAvv()->isChecked());
      QTest::mouseClick(b.CommAvv(button), Qt::LeftButton);
    };
  };
  EXPECT_EQ(AnswerOf(box, Request(101), tickAndPress(1)), 11);
  EXPECT_EQ(AnswerOf(box, Request(101), tickAndPress(2)), 12);
  EXPECT_EQ(AnswerOf(box, Request(112), tickAndPress(2)), 12);
  // The box keeps nothing of the tick.
  EXPECT_EQ(AnswerOf(box, Request(101),
                     [](Avviso& b) {
                       EXPECT_FALSE(b.CheckAvv()->isChecked());
                       QTest::mouseClick(b.CommAvv(1), Qt::LeftButton);
                     }),
            1);
  // Style 100 offers no check box.
  box.Present(Request(100));
  EXPECT_FALSE(box.CheckAvv()->isVisible());
  QTest::mouseClick(box.CommAvv(2), Qt::LeftButton);
}

// The tick box shows as a box on the green before it has the focus: a
// light square, not the window's own colour.
TEST(AvvisoWindow, TheTickBoxShowsWithoutTheFocus) {
  Avviso box;
  box.Present(Request(101));
  ASSERT_TRUE(box.CheckAvv()->isVisible());
  // Moving the focus to a button and letting the events run makes the check box repaint in its
  // unfocused state before it is grabbed.
  box.CommAvv(1)->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(box.CheckAvv()->hasFocus());
  QStyleOptionButton option;
  option.initFrom(box.CheckAvv());
  // The style is asked where it draws the square, so the test does not depend on one theme's
  // measures. The rectangle is in the check box's own coordinates, which match the grabbed image's
  // pixels at a device pixel ratio of 1.
  const QRect indicator = box.CheckAvv()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box.CheckAvv());
  const QImage shown = box.CheckAvv()->grab().toImage();
  int light = 0;
  for (int y = indicator.top(); y <= indicator.bottom(); ++y)
    for (int x = indicator.left(); x <= indicator.right(); ++x)
      if (QColor(shown.pixel(x, y)).lightness() > 200) ++light;
  // A third of the area is enough, which leaves room for a darker frame: a square of 13 by 13 has
  // 169 pixels and needs at least 57 light ones.
  EXPECT_GT(light, indicator.width() * indicator.height() / 3) << light << " light pixels in " << indicator.width()
                                                                << "x" << indicator.height();
  QTest::mouseClick(box.CommAvv(1), Qt::LeftButton);
}

TEST(AvvisoWindow, Style114ShowsItsOwnCaptionAndTheSkull) {
  Avviso box;
  const int answer = AnswerOf(box, Request(114, {"", "Tabella alterata", "", ""}, "Caption del chiamante"),
                              [](Avviso& b) {
                                EXPECT_EQ(b.windowTitle(), "Ridotto manomesso:");
                                EXPECT_TRUE(b.ImagAvv(2)->isVisible());
                                EXPECT_FALSE(b.ImagAvv(0)->isVisible());
                                EXPECT_FALSE(b.CommAvv(1)->isVisible());
                                EXPECT_EQ(b.CommAvv(2)->text(), "OK");
                                QTest::mouseClick(b.CommAvv(2), Qt::LeftButton);
                              });
  EXPECT_EQ(answer, 2);
  // The caption stays until the next caller sets its own.
  EXPECT_EQ(box.windowTitle(), "Ridotto manomesso:");
}

// Closing gives the number of the style's Esc button, so a caller gets the same answer as for the
// key: 3 for style 120, 2 for the two others.
TEST(AvvisoWindow, ClosingTheWindowAnswersAsItsEscButton) {
  Avviso box;
  EXPECT_EQ(AnswerOf(box, Request(120), [](Avviso& b) { b.close(); }), 3);
  EXPECT_EQ(AnswerOf(box, Request(101), [](Avviso& b) { b.close(); }), 2);
  EXPECT_EQ(AnswerOf(box, Request(113), [](Avviso& b) { b.close(); }), 2);
}

TEST(AvvisoWindow, LinesNotSetShowOneBlankAndTheBoxResets) {
  Avviso box;
  AnswerOf(box, Request(100, {"uno", "due", "tre", "quattro"}), [](Avviso& b) {
    EXPECT_EQ(b.LabAvviso1(4)->text(), "quattro");
    QTest::mouseClick(b.CommAvv(1), Qt::LeftButton);
  });
  // Hidden and reset between uses.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(box.LabAvviso1(i)->text(), " ");
  // isVisibleTo asks whether the child would show if the box did. A plain isVisible would be false
  // for every child here, since the box itself is already hidden.
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(box.CommAvv(i)->isVisibleTo(&box));
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(box.ImagAvv(i)->isVisibleTo(&box));

  AnswerOf(box, Request(113, {"", "solo la seconda", "", ""}), [](Avviso& b) {
    EXPECT_EQ(b.LabAvviso1(1)->text(), " ");
    EXPECT_EQ(b.LabAvviso1(2)->text(), "solo la seconda");
    EXPECT_EQ(b.LabAvviso1(3)->text(), " ");
    EXPECT_EQ(b.LabAvviso1(4)->text(), " ");
    EXPECT_TRUE(b.ImagAvv(0)->isVisible());
    QTest::mouseClick(b.CommAvv(2), Qt::LeftButton);
  });
}

TEST(AvvisoWindow, AWideLineWidensTheWindowAndCentresEverything) {
  Avviso box;
  box.Present(Request(100, {"", std::string(120, 'W'), "corta", ""}));
  const int lineTwips = PixelsToTwipsX(box.LabAvviso1(2)->width());
  // The width of the text depends on the font in use, so the expected values are worked out from
  // the measured label. The line must exceed 4800, or the box would keep its normal width and the
  // sums below would not apply.
  ASSERT_GT(lineTwips, 4800);
  const int w = lineTwips + 240;
  EXPECT_EQ(box.BoxWidthTwips(), w);
  EXPECT_EQ(box.width(), TwipsToPixelsX(w));
  EXPECT_NEAR(PixelsToTwipsX(box.LabAvviso1(2)->x()), 120, 15);
  EXPECT_NEAR(ButtonLeftTwips(box, 1), 580, 15);
  EXPECT_NEAR(ButtonLeftTwips(box, 2), w - 1600, 15);
  const int shortLeft = box.LabAvviso1(3)->x();
  // A centred label has equal space on both sides, so twice its left edge plus its width gives the
  // box width; the 2 pixels absorb rounding.
  EXPECT_NEAR(shortLeft * 2 + box.LabAvviso1(3)->width(), box.width(), 2);
  QTest::keyClick(&box, Qt::Key_Escape);

  // The next short message brings the width back.
  box.Present(Request(113));
  EXPECT_EQ(box.BoxWidthTwips(), 5040);
  EXPECT_NEAR(ButtonLeftTwips(box, 2), 5040 / 2 - 1015 / 2, 15);
  QTest::keyClick(&box, Qt::Key_Escape);
}

// The printer question's lines, the first at the box's top, are each as
// high as their font's line: no line loses its top or foot.
TEST(AvvisoWindow, EveryLineIsAsHighAsItsText) {
  Avviso box;
  box.Present(Request(105, {"Accettarsi che le schedine siano inserite", "nella stampante nel verso che si e selezionato.",
                            "(Orizzontale o Verticale).", "Premere 'Sì' Per Procedere con la Stampa.:"}));
  for (int i = 1; i <= 4; ++i) {
    const QLabel* line = box.LabAvviso1(i);
    // Adds the line's text to a failure message, since the checks are the same for all four lines.
    SCOPED_TRACE(line->text().toStdString());
    EXPECT_GE(line->height(), line->sizeHint().height());
    EXPECT_GE(line->height(), line->fontMetrics().height());
    EXPECT_GE(line->y(), 0);
  }
  QTest::keyClick(&box, Qt::Key_Escape);
}

// The start's list of damaged files stands in one line of several rows: the
// lines below it and the button move down, the box grows, nothing overlaps.
TEST(AvvisoWindow, ALineOfSeveralRowsPushesTheRestDown) {
  Avviso box;
  const std::string list =
      "zemo\\archivio.cna: è un testo salvato in due byte per carattere (UTF-16)\n"
      "zemo\\arch2030.cna: è un testo salvato in due byte per carattere (UTF-16)\n"
      "giocate\\Scheda.cne: è tagliato";
  box.Present(Request(113, {"Alcuni file del programma sono danneggiati:", list, "Nessun file e stato modificato.", ""}));
  const QLabel* rows = box.LabAvviso1(2);
  const QLabel* after = box.LabAvviso1(3);
  // The two line breaks in `list` make three rows. If the label were not at least that high, the
  // comparisons below could pass without testing any growth.
  ASSERT_GE(rows->height(), 3 * rows->fontMetrics().lineSpacing());
  EXPECT_GE(after->y(), rows->y() + rows->height());
  EXPECT_GE(box.LabAvviso1(4)->y(), after->y() + after->height());
  EXPECT_GE(box.CommAvv(2)->y(), box.LabAvviso1(4)->y() + box.LabAvviso1(4)->height());
  EXPECT_LE(box.CommAvv(2)->geometry().bottom(), box.height());
  EXPECT_GT(box.height(), TwipsToPixelsY(2385));
  QTest::keyClick(&box, Qt::Key_Escape);

  // The next one-row message brings the designed height and places back.
  box.Present(Request(113));
  EXPECT_EQ(box.height(), TwipsToPixelsY(2385));
  EXPECT_EQ(box.CommAvv(2)->y(), TwipsToPixelsY(1650));
  EXPECT_EQ(box.LabAvviso1(3)->y(), TwipsToPixelsY(720));
  QTest::keyClick(&box, Qt::Key_Escape);
}

TEST(AvvisoWindow, TheHourglassGivesWayToTheArrow) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  {
    // The inner block decides when the box is destroyed: the pointer must stay the arrow after the
    // answer and return to the hourglass only when the box goes.
    Avviso box;
    AnswerOf(box, Request(113), [](Avviso& b) {
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      QTest::mouseClick(b.CommAvv(2), Qt::LeftButton);
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // Unloading the box puts back the pointer it found.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

TEST(AvvisoWindow, TheProgramsMessageGoesThroughTheModalBox) {
  ProgramState state;
  QtShellHooks hooks;
  state.hooks = &hooks;
  // Answer the modal box the way a user would, once it is up.
  auto pressWhenShown = [&](int button, bool tick) {
    // A zero timer fires once the event loop runs, which here is the loop of the modal box, so
    // this must be queued before the call to Message. `button` and `tick` are captured by value
    // because the outer lambda has returned by then.
    QTimer::singleShot(0, [&hooks, button, tick] {
      Avviso* box = hooks.Box();
      ASSERT_TRUE(box->isVisible());
      if (tick) box->CheckAvv()->setChecked(true);
      QTest::mouseClick(box->CommAvv(button), Qt::LeftButton);
    });
  };
  pressWhenShown(3, false);
  EXPECT_EQ(state.Message(120, "Salvare:", "Salvare il sistema corrente?"), 3);
  EXPECT_EQ(state.shell.MessageCode, 3);
  pressWhenShown(1, true);
  EXPECT_EQ(state.Message(101, "Cancella:", "", "Confermi?"), 11);
  // The last digit of the stored code is the button, with or without the tick: 11 % 10 = 1.
  EXPECT_EQ(state.shell.MessageCode % 10, 1);
  // The same box serves every call.
  Avviso* first = hooks.Box();
  QTimer::singleShot(0, [&hooks] { QTest::keyClick(hooks.Box(), Qt::Key_Escape); });
  EXPECT_EQ(state.Message(113, "Avviso:", "Fatto"), 2);
  EXPECT_EQ(hooks.Box(), first);
}

TEST(AvvisoWindow, AMessageWhileTheBoxIsUpGetsABoxOfItsOwn) {
  ProgramState state;
  QtShellHooks hooks;
  state.hooks = &hooks;
  int inner = 0;
  QTimer::singleShot(0, [&] {
    Avviso* outer = hooks.Box();
    ASSERT_TRUE(outer->isVisible());
    // Queued before the nested Message call below, which blocks in its own event loop; there this
    // timer fires and presses the second box's button. Only then does the outer lambda go on to
    // answer the first box.
    QTimer::singleShot(0, [outer] {
      auto* second = qobject_cast<Avviso*>(QApplication::activeModalWidget());
      ASSERT_NE(second, nullptr);
      EXPECT_NE(second, outer);
      QTest::mouseClick(second->CommAvv(1), Qt::LeftButton);
    });
    inner = state.Message(100, "Secondo:", "Secondo messaggio");
    // The first box still shows its own lines.
    EXPECT_EQ(outer->LabAvviso1(2)->text(), "Primo messaggio");
    QTest::mouseClick(outer->CommAvv(2), Qt::LeftButton);
  });
  EXPECT_EQ(state.Message(113, "Primo:", "", "Primo messaggio"), 2);
  EXPECT_EQ(inner, 1);
}

TEST(AvvisoWindow, AWorkerThreadsMessageIsShownOnTheMainThread) {
  ProgramState state;
  QtShellHooks hooks;
  state.hooks = &hooks;
  // Answer only once the box is up: under load the worker may ask late, and a
  // click on a hidden box would leave the modal box waiting for ever.
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&hooks, &answerer] {
    if (!hooks.Box()->isVisible()) return;
    answerer.stop();
    QTest::mouseClick(hooks.Box()->CommAvv(1), Qt::LeftButton);
  });
  answerer.start();
  int answer = 0;
  // The worker stays blocked inside Message until the main thread has shown the box and taken the
  // click. The main thread therefore keeps processing events in the loop below; calling wait()
  // right away would leave both threads waiting for each other.
  QThread* worker = QThread::create([&] { answer = state.Message(100, "Lavoro:", "Continuare?"); });
  worker->start();
  while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The thread must have ended before it is deleted, and after wait() the main thread can read
  // `answer` without a lock.
  worker->wait();
  delete worker;
  EXPECT_EQ(answer, 1);
}
