// The main window's toolbar: designed buttons, dispatch by key wherever the
// user put a button, switching by designed index, the customise dialog and
// the saved layout.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/bar.h"

using namespace kvt;

// Readable failures for texts and lists of texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The index is the button's designed place counted from 1. Separators take places as well, so the
// indices have gaps at 4, 11 and 19.
struct DesignedRow {
  int index;
  const char* key;
  const char* toolTip;
  bool enabled;
};

// Rows must stay in ascending index order, because the expected layout is built by filling the
// gaps between them. The blanks in the tooltips are compared exactly.
const DesignedRow kRows[] = {
    {1, "Nuovo", " Nuovo sistema ", true},
    {2, "Apri", " Apri nuovo sistema ", true},
    {3, "Salva", " Salva sistema ", true},
    {5, "ColonneVideo", " Colonne sul video ", true},
    {6, "Torta", " Distribuzione segni ", false},
    {7, "ConfrontoStema", " Confronto sistema ", false},
    {8, "Probabilita", " Grafico vincita ", false},
    {9, "DistVincite", " Distribuzione vincite ", false},
    {10, "Spoglio", " Spoglio ", false},
    {12, "Sequele1", " Condizioni uno ", true},
    {13, "Cruciverba", "  Cruciverba  ", true},
    {14, "CedolinaConDis", "  Ridotti a piramide  ", true},
    {15, "Ridotti", "  Ridotti personali  ", true},
    {16, "StampaSchedine", "  Stampa schedine  ", false},
    {17, "StampaTabulato", "  Stampa tabulato  ", false},
    {18, "Archivio", "  Archivio  ", true},
    {20, "SoloCalcolo", "  Solo Calcolo  ", true},
    {21, "SviluppaLeColonne", "  Sviluppa Le Colonne  ", true},
    {22, "Statistiches", "  Statistiche sul Sistema  ", false},
    {23, "Quote", "  Dividi in Quote  ", true},
    {24, "Collegamen", " Aggiornamento tramite Internet  ", true},
    {25, "Chiudi", "  Chiudi   ", true},
};

// Opens the settings anew on each call, so it reports what the bar has stored rather than what it
// shows. With no saved value the list is empty.
QStringList SavedLayout(const QString& file) {
  return QSettings(file, QSettings::IniFormat).value(Bar::kLayoutValueName).toStringList();
}

// A bar on screen, saving into a temporary folder.
struct Fixture {
  // The order of these members matters: the path needs the folder, the bar needs the path and the
  // spy needs the bar. Destruction runs backwards, so the bar is gone before its folder is
  // removed.
  QTemporaryDir dir;
  QString file = dir.filePath("bar.ini");
  Bar bar{nullptr, file};
  QSignalSpy clicks{&bar, &Bar::ButtonClick};

  Fixture() {
    bar.show();
    // EXPECT is used because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
  }
  // Gives null when the button is not on the bar at the moment, since an action then has no widget
  // there.
  QToolButton* Widget(const QString& key) {
    return qobject_cast<QToolButton*>(bar.widgetForAction(bar.ButtonByKey(key)));
  }
  // Clicks the button of `key` as a user does; the keys dispatched.
  QStringList Click(const QString& key) {
    // Clearing first limits the result to this click. A disabled button still receives the mouse
    // event but yields an empty list.
    clicks.clear();
    QToolButton* w = Widget(key);
    EXPECT_NE(w, nullptr) << key.toStdString();
    if (w) QTest::mouseClick(w, Qt::LeftButton);
    QStringList keys;
    for (const auto& args : clicks) keys << args.at(0).toString();
    return keys;
  }
};

// Runs `drive` on the next modal window, then closes it.
void OnNextModal(std::function<void(QWidget*)> drive) {
  // The timer fires once an event loop runs, which is the one the modal dialog starts. OnNextModal
  // must therefore be called before the step that opens the dialog, as that step blocks until the
  // dialog closes.
  QTimer::singleShot(0, [drive] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    // A failed ASSERT inside `drive` returns only from `drive`, so the window is still closed and
    // the test does not hang.
    drive(modal);
    modal->close();
  });
}

}  // namespace

TEST(Toolbar, DesignedButtonsKeysTooltipsAndStates) {
  Fixture f;
  EXPECT_EQ(f.bar.objectName(), "Bar");
  for (const DesignedRow& r : kRows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(Bar::KeyOf(r.index), r.key);
    QAction* a = f.bar.Button(r.index);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(f.bar.ButtonByKey(r.key), a);
    EXPECT_EQ(a->toolTip(), r.toolTip);  // blanks kept
    EXPECT_EQ(f.bar.ButtonEnabled(r.index), r.enabled);
    EXPECT_FALSE(a->icon().isNull());
    EXPECT_EQ(f.Widget(r.key)->toolButtonStyle(), Qt::ToolButtonIconOnly);
  }
  // The three separator places and the indices just outside the range, 0 and 26, have neither key
  // nor button.
  for (int separator : {4, 11, 19, 0, 26}) {
    EXPECT_EQ(Bar::KeyOf(separator), "");
    EXPECT_EQ(f.bar.Button(separator), nullptr);
  }
  QStringList designed;
  // Separators are filled in until the row's index is next. Before "ColonneVideo", index 5, the
  // list holds three keys, so one "|" goes in as the fourth entry.
  for (const DesignedRow& r : kRows) {
    while (designed.size() + 1 < r.index) designed << "|";
    designed << r.key;
  }
  EXPECT_EQ(f.bar.CurrentLayout(), designed);
  EXPECT_EQ(Bar::DesignedLayout(), designed);

  // Every button has a picture of its own.
  QList<QImage> pictures;
  for (const DesignedRow& r : kRows) {
    // Pictures are compared as rendered pixels, so two buttons with equal drawings fail even if
    // their icons are separate objects.
    QImage img = f.bar.Button(r.index)->icon().pixmap(24, 24).toImage();
    EXPECT_FALSE(pictures.contains(img)) << r.key;
    pictures << img;
  }
}

TEST(Toolbar, StartShowsTheDesignedLayoutAndWritesNothing) {
  QTemporaryDir dir;
  const QString file = dir.filePath("bar.ini");
  {
    // The inner block ends the settings object's life, which writes the value out before the bar
    // is built.
    QSettings s(file, QSettings::IniFormat);
    s.setValue(Bar::kLayoutValueName, QStringList{"Chiudi", "Nuovo"});
  }
  Bar bar(nullptr, file);
  EXPECT_EQ(bar.CurrentLayout(), Bar::DesignedLayout());
  // The differing saved layout must be neither applied nor overwritten by merely constructing the
  // bar.
  EXPECT_EQ(SavedLayout(file), (QStringList{"Chiudi", "Nuovo"}));
}

TEST(Toolbar, MovedButtonsDispatchByKeyAndSwitchByDesignedIndex) {
  Fixture f;
  QStringList reversed = Bar::DesignedLayout();
  std::reverse(reversed.begin(), reversed.end());
  f.bar.SetLayout(reversed);
  EXPECT_EQ(f.bar.CurrentLayout(), reversed);
  // SetLayout stores the new order itself; no separate save call is needed.
  EXPECT_EQ(SavedLayout(f.file), reversed);

  // The first place now holds "Chiudi": a click there closes, not "Nuovo".
  auto* first = qobject_cast<QToolButton*>(f.bar.widgetForAction(f.bar.actions().first()));
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(first, Qt::LeftButton);
  ASSERT_EQ(f.clicks.size(), 1);
  EXPECT_EQ(f.clicks.first().at(0).toString(), "Chiudi");
  EXPECT_EQ(f.Click("Nuovo"), QStringList{"Nuovo"});

  // Designed index 10 is "Spoglio" wherever it stands.
  EXPECT_EQ(f.Click("Spoglio"), QStringList{});
  // The number is the designed index, not the present place, which the reversal has changed.
  f.bar.SetButtonEnabled(10, true);
  EXPECT_TRUE(f.Widget("Spoglio")->isEnabled());
  EXPECT_EQ(f.Click("Spoglio"), QStringList{"Spoglio"});
  f.bar.SetButtonEnabled(1, false);
  EXPECT_FALSE(f.Widget("Nuovo")->isEnabled());
  EXPECT_EQ(f.Click("Nuovo"), QStringList{});
}

TEST(Toolbar, SwitchWhileRemovedHoldsWhenAddedBack) {
  Fixture f;
  QStringList without = Bar::DesignedLayout();
  without.removeAll("Torta");
  // Unknown keys and repeats are dropped.
  f.bar.SetLayout(without + QStringList{"Inesistente", "Nuovo"});
  EXPECT_EQ(f.bar.CurrentLayout(), without);
  // The action outlives its removal from the bar; only its widget is gone. That lets index 6 be
  // switched below while it is not shown.
  EXPECT_EQ(f.bar.widgetForAction(f.bar.Button(6)), nullptr);

  f.bar.SetButtonEnabled(6, true);
  f.bar.SetLayout(QStringList{"Torta"} + without);
  EXPECT_TRUE(f.bar.ButtonEnabled(6));
  EXPECT_EQ(f.Click("Torta"), QStringList{"Torta"});
}

TEST(Toolbar, DisabledButtonOrBarDoesNotDispatch) {
  Fixture f;
  f.bar.Button(22)->trigger();  // initially disabled
  EXPECT_EQ(f.Click("Statistiches"), QStringList{});
  EXPECT_TRUE(f.clicks.isEmpty());

  // The whole bar locked during a development: not even a programmatic trigger.
  f.bar.setEnabled(false);
  // In Qt, disabling a widget does not disable the actions placed on it, so the bar has to hold
  // this dispatch back itself.
  f.bar.Button(1)->trigger();
  EXPECT_TRUE(f.clicks.isEmpty());
  f.bar.setEnabled(true);
  f.bar.Button(1)->trigger();
  // Exactly one click shows that the trigger made while locked was dropped, not delivered late.
  ASSERT_EQ(f.clicks.size(), 1);
  EXPECT_EQ(f.clicks.first().at(0).toString(), "Nuovo");
}

TEST(Toolbar, CustomizeDialogRoundTripSavesEachChange) {
  Fixture f;
  BarCustomizeDialog d(&f.bar);
  EXPECT_EQ(d.windowTitle(), "Personalizza barra degli strumenti");
  QListWidget* shown = d.BarList();
  QListWidget* available = d.AvailableList();
  // Finds the first row with the key, or -1. Keys are held in the item's user data, because the
  // visible text is the tooltip.
  auto rowOf = [](QListWidget* list, const QString& key) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == key) return i;
    return -1;
  };
  // The bar, the settings file and the dialog's list must agree after each step, so changes take
  // effect at once and do not wait for the dialog to close.
  auto expectSaved = [&](const QStringList& layout) {
    EXPECT_EQ(f.bar.CurrentLayout(), layout);
    EXPECT_EQ(SavedLayout(f.file), layout);
    QStringList listed;
    for (int i = 0; i < shown->count(); ++i) listed << shown->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(listed, layout);
  };
  QStringList layout = Bar::DesignedLayout();
  ASSERT_EQ(available->count(), 1);  // only the separator
  EXPECT_EQ(available->item(0)->text(), "Separatore");

  // Remove "Salva": it becomes available, shown by its tooltip.
  shown->setCurrentRow(rowOf(shown, "Salva"));
  QTest::mouseClick(d.RemoveButton(), Qt::LeftButton);
  layout.removeAll("Salva");
  expectSaved(layout);
  const int salva = rowOf(available, "Salva");
  ASSERT_GE(salva, 0);
  // The list shows the tooltip without the blanks that surround it on the button.
  EXPECT_EQ(available->item(salva)->text(), "Salva sistema");

  // Add it after "Nuovo", then move it to the front and one down again.
  shown->setCurrentRow(0);
  available->setCurrentRow(salva);
  QTest::mouseClick(d.AddButton(), Qt::LeftButton);
  layout.insert(1, "Salva");
  expectSaved(layout);
  // The added entry becomes the current one, so the Up and Down clicks that follow act on it
  // without a new selection.
  EXPECT_EQ(shown->currentRow(), 1);
  EXPECT_EQ(rowOf(available, "Salva"), -1);
  QTest::mouseClick(d.UpButton(), Qt::LeftButton);
  layout.move(1, 0);
  expectSaved(layout);
  EXPECT_FALSE(d.UpButton()->isEnabled());
  QTest::mouseClick(d.DownButton(), Qt::LeftButton);
  layout.move(0, 1);
  expectSaved(layout);

  // A separator may be added again and again; it stays available.
  available->setCurrentRow(rowOf(available, "|"));
  // "Salva" is current at row 1, so the first separator goes to row 2 and becomes current, which
  // puts the second at row 3.
  QTest::mouseClick(d.AddButton(), Qt::LeftButton);
  QTest::mouseClick(d.AddButton(), Qt::LeftButton);
  layout.insert(2, "|");
  layout.insert(3, "|");
  expectSaved(layout);
  EXPECT_GE(rowOf(available, "|"), 0);

  // Remove the last button: nothing below to move to.
  shown->setCurrentRow(shown->count() - 1);
  EXPECT_FALSE(d.DownButton()->isEnabled());
  QTest::mouseClick(d.RemoveButton(), Qt::LeftButton);
  layout.removeLast();
  expectSaved(layout);

  QTest::mouseClick(d.ResetButton(), Qt::LeftButton);
  expectSaved(Bar::DesignedLayout());
  QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
  // A dialog's result starts as Rejected, so Accepted shows that the button really closed it.
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(Toolbar, DoubleClickAndContextMenuOpenTheCustomizeDialog) {
  Fixture f;
  // The extra 200 pixels leave blank bar to the right of the buttons, so the double click near the
  // right edge hits the bar and not a button.
  f.bar.resize(f.bar.sizeHint().width() + 200, f.bar.height());
  QStringList titles;
  OnNextModal([&](QWidget* modal) {
    titles << modal->windowTitle();
    auto* d = qobject_cast<BarCustomizeDialog*>(modal);
    ASSERT_NE(d, nullptr);
    d->BarList()->setCurrentRow(0);
    QTest::mouseClick(d->RemoveButton(), Qt::LeftButton);
  });
  // This call returns only after the dialog has closed, so the locals captured by reference are
  // still alive while the callback runs.
  QTest::mouseDClick(&f.bar, Qt::LeftButton, {}, QPoint(f.bar.width() - 20, f.bar.height() / 2));
  EXPECT_EQ(titles, QStringList{"Personalizza barra degli strumenti"});
  // The callback removed the first entry, so the saved layout is the designed one without "Nuovo".
  EXPECT_EQ(SavedLayout(f.file), Bar::DesignedLayout().mid(1));

  OnNextModal([&](QWidget* modal) { titles << modal->windowTitle(); });
  f.bar.CustomizeAction()->trigger();
  EXPECT_EQ(titles.size(), 2);
  EXPECT_EQ(titles.last(), "Personalizza barra degli strumenti");
}

TEST(Toolbar, UnwritableLayoutIsSilentAndTheBarKeepsWorking) {
  QTemporaryDir dir;
  const QString blocker = dir.filePath("file");
  // The temporary QFile closes at the end of the statement and leaves a plain file, under which no
  // folder or settings file can be created.
  ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
  Bar bar(nullptr, blocker + "/bar.ini");  // under a file: cannot be made
  QSignalSpy clicks(&bar, &Bar::ButtonClick);
  bar.SetLayout({"Chiudi"});
  // The new layout holds in memory although it could not be stored.
  EXPECT_EQ(bar.CurrentLayout(), QStringList{"Chiudi"});
  bar.Button(25)->trigger();
  EXPECT_EQ(clicks.size(), 1);
}

TEST(Toolbar, PointerOverTheBarIsTheArrow) {
  Fixture f;
  // The pointer is tried over the bare bar and over a button, since a child widget receives its
  // own mouse events.
  for (QWidget* target : {static_cast<QWidget*>(&f.bar), static_cast<QWidget*>(f.Widget("Apri"))}) {
    // Override cursors form a stack. Two are pushed so that removing just one would still leave a
    // wait cursor and fail the check.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTest::mouseMove(target, QPoint(3, 3));
    QTest::mouseMove(target, QPoint(5, 5));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << target->metaObject()->className();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
}

TEST(Toolbar, ShiftDragMovesAButtonAndClicksFollowIt) {
  Fixture f;
  QToolButton* nuovo = f.Widget("Nuovo");
  QToolButton* target = f.Widget("Torta");
  QTest::mousePress(nuovo, Qt::LeftButton, Qt::ShiftModifier);
  // The release goes to the button that was pressed, as when Qt grabs the mouse during a drag, so
  // the target's centre is converted into that button's coordinates.
  QTest::mouseRelease(nuovo, Qt::LeftButton, Qt::ShiftModifier,
                      nuovo->mapFrom(&f.bar, target->geometry().center()));
  EXPECT_TRUE(f.clicks.isEmpty());  // moving is not clicking
  QStringList expected = Bar::DesignedLayout();
  // "Torta" stands at position 5 counted from 0. "Nuovo" takes that position and the entries
  // between move one to the left, so "Torta" ends at 4.
  expected.move(0, expected.indexOf("Torta"));
  EXPECT_EQ(f.bar.CurrentLayout(), expected);
  EXPECT_EQ(SavedLayout(f.file), expected);
  // Click looks the widget up again by key, so it presses the button in its new place.
  EXPECT_EQ(f.Click("Nuovo"), QStringList{"Nuovo"});
}
