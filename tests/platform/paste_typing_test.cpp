// A paste into a box whose keys are filtered puts in what typing the same
// text would, by every way of pasting.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <utility>
#include <memory>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "core/scoped_hook.h"
#include "platform/focus_keys.h"
#include "../system/ui/board_ui_fixture.h"
#include "printing/easy_print.h"
#include "printing/ui/f_anteprima.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/stampa_tab.h"
#include "statistics/ui/stat_computer.h"
#include "system/ui/sviluppatore.h"

namespace kvt::testing {
namespace {

enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleButton };

const char* RouteName(Route r) {
  switch (r) {
    case Route::CtrlV: return "Ctrl+V";
    case Route::ShiftInsert: return "Shift+Insert";
    case Route::ContextMenu: return "the context menu";
    case Route::MiddleButton: return "the middle button";
  }
  return "";
}

// The middle button pastes what is selected elsewhere: here the text put on
// the clipboard, on every platform (the offscreen one keeps no selection).
PrimarySelectionSource SelectedElsewhere() {
  return [] { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); };
}

// The box's paste of the clipboard by `route`.
void Paste(QLineEdit* box, Route route) {
  switch (route) {
    case Route::CtrlV: QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); return;
    case Route::ShiftInsert: QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); return;
    case Route::ContextMenu: {
      const QPoint at = box->rect().center();
      QContextMenuEvent open(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
      QApplication::sendEvent(box, &open);
      QMenu* menu = nullptr;
      ASSERT_TRUE(WaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
      }, 5000));
      QAction* paste = nullptr;
      for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
      ASSERT_NE(paste, nullptr);
      paste->trigger();
      menu->close();
      return;
    }
    case Route::MiddleButton:
      // Past the text, where a user clicks to put it after the box's value.
      QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 4, box->height() / 2));
      return;
  }
}

class PasteTyping : public BoardWindowTest {
 protected:
  // The box as a user finds it before each try: clicked, its shown value
  // back and selected.
  static void Start(QLineEdit* box, const QString& shown) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->setText(shown);
    box->setFocus();
    box->selectAll();
  }
  // Each text typed, then pasted by each route, into `box`: the same result.
  static void ExpectPastesAsTyped(QLineEdit* box, const QString& valid) {
    ASSERT_TRUE(WaitFor([box] { return box->isVisible(); }, 5000));
    const QString shown = box->text();
    for (const QString& text : {QString("12a"), QString("abc"), QString("4.5"), QString("4,5"), valid}) {
      Start(box, shown);
      QTest::keyClicks(box, text);
      const QString typed = box->text();
      for (Route route : {Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::MiddleButton}) {
        SCOPED_TRACE(text.toStdString() + " by " + RouteName(route));
        Start(box, shown);
        QGuiApplication::clipboard()->setText(text);
        Paste(box, route);
        EXPECT_EQ(box->text().toStdString(), typed.toStdString());
      }
    }
    // The valid value goes in whole.
    EXPECT_EQ(box->text(), valid);
  }
};

TEST_F(PasteTyping, FilteredBoxesTakeFromAPasteOnlyWhatTypingTakes) {
  ScopedHook selection(SetPrimarySelectionSource, SelectedElsewhere());
  struct Box {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* objectName;
    QString valid;
  };
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  EasyPrint doc(printer, ui);
  doc.Anteprima(true);
  for (int p = 1; p <= 5; ++p) {
    doc.PrintLeft(20, 20, "Foglio " + std::to_string(p));
    if (p < 5) doc.NewPage();
  }
  doc.NewPage();
  s_.system.ContestNumber = 12;
  const std::vector<Box> boxes{
      {"Concorso N.", [&] { return std::make_unique<Sviluppatore>(s_, board_ui_.get()); }, "TexNumConcorso", "37"},
      {"the statistical prediction's count", [&] { return std::make_unique<StatComputer>(s_, StatisticsLinks{}); },
       "texNumComp", "12"},
      {"the preview's page",
       [&] {
         auto w = std::make_unique<F_Anteprima>(ui);
         w->Init(doc);
         w->ShowFirstPage();
         return w;
       },
       "TxtPag", "3"},
      {"Numero copie", [&] { return std::make_unique<StampaTab>(s_); }, "TextCopie", "2"},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    std::unique_ptr<QWidget> window = b.open();
    window->show();
    auto* box = window->findChild<QLineEdit*>(b.objectName);
    ASSERT_NE(box, nullptr);
    ExpectPastesAsTyped(box, b.valid);
    // The blanks around a copied value press no Space, which these boxes
    // take as a command (back a digit, clear, close the box).
    Start(box, "");
    QGuiApplication::clipboard()->setText(" " + b.valid + " ");
    Paste(box, Route::CtrlV);
    EXPECT_EQ(box->text().toStdString(), b.valid.toStdString());
  }
}

// Concorso N. emptied by End and Backspace puts its "1" back selected: every
// paste then replaces the "1", as typing does, the middle button's too.
TEST_F(PasteTyping, APasteReplacesTheValueAnEmptiedBoxPutBack) {
  s_.system.ContestNumber = 12;
  Sviluppatore window(s_, board_ui_.get());
  window.show();
  auto* box = window.findChild<QLineEdit*>("TexNumConcorso");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(WaitFor([box] { return box->isVisible(); }, 5000));
  const auto emptied = [box] {
    QTest::mouseClick(box, Qt::LeftButton);
    box->setText("12");
    QTest::keyClick(box, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->text(), "1");
    ASSERT_EQ(box->selectedText(), "1");
  };
  const std::pair<const char*, const char*> cases[] = {{"4,5", "4"}, {"12a", "12"}};
  {
    ScopedHook selection(SetPrimarySelectionSource, SelectedElsewhere());
    for (const auto& [text, pasted] : cases) {
      for (Route route : {Route::CtrlV, Route::ShiftInsert, Route::MiddleButton}) {
        SCOPED_TRACE(std::string(text) + " by " + RouteName(route));
        emptied();
        QGuiApplication::clipboard()->setText(text);
        Paste(box, route);
        EXPECT_EQ(box->text().toStdString(), pasted);
      }
    }
  }
  // The window system's own selection, where it keeps one (X11's primary).
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  for (const auto& [text, pasted] : cases) {
    SCOPED_TRACE(std::string(text) + " selected elsewhere");
    emptied();
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    ASSERT_TRUE(WaitFor([&] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == text; }, 5000));
    Paste(box, Route::MiddleButton);
    EXPECT_EQ(box->text().toStdString(), pasted);
  }
}

}  // namespace
}  // namespace kvt::testing
