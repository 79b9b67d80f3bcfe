#include "system/ui/gestione_sistemi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

#include "../system_fixture.h"
#include "../../support/wait_for.h"
#include "core/scoped_hook.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"
#include "system/new_system.h"
#include "system/system_file.h"
#include "system/ui/saved_system_counts.h"

namespace kvt::testing {
namespace {

constexpr std::int32_t kCyan = 0 + 255 * 256 + 255 * 65536;
constexpr std::int32_t kPink = 255 + 192 * 256 + 192 * 65536;
constexpr std::int32_t kPeach = 255 + 224 * 256 + 192 * 65536;

class SystemsManagerTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 0;
  }

  // Saves a system with `columns` columns (0: none), a guarantee and one
  // condition cell, then leaves a new empty system in memory.
  void SaveSystem(const std::string& name, Long columns, const std::string& title, Long guarantee,
                  int cellId, unsigned seed = 7) {
    ResetSystemSettings(s_);
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = n <= 12 ? 1 : 0;
    if (columns > 0) FillStore(columns, seed);
    s_.system.GuaranteeSetting = guarantee;
    s_.conditions.ConditionCellState(cellId, 2) = 1;
    s_.system.SystemTitle = title;
    s_.system.CurrentSystemName = name;
    s_.system.SaveColumnsWithSystem = 1;
    ASSERT_TRUE(WriteSystemFile(s_));
    ResetSystemSettings(s_);
    s_.system.SystemTitle.clear();
    s_.system.CurrentSystemName = "kvt0";
    s_.columns.ColumnsToSave = 0;
    s_.columns.UnsavedColumns = 0;
  }

  std::unique_ptr<GestioneSistemi> Open(SystemsManagerLinks links = {}) {
    links.afterOpen = [this, after = links.afterOpen] {
      captions.push_back(s_.system.CurrentSystemName);
      if (after) after();
    };
    links.setBoardLook = [this](bool reelaboration) { looks.push_back(reelaboration); };
    auto d = std::make_unique<GestioneSistemi>(s_, links);
    d->show();
    return d;
  }
  template <class W>
  static W* Find(GestioneSistemi& d, const char* name) {
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QString Cell(GestioneSistemi& d, int row, int col) { return d.List()->TextMatrix(row, col); }
  static void Select(GestioneSistemi& d, int row, int col = 1) {
    d.List()->SetRow(row);
    d.List()->SetCol(col);
  }
  static std::int32_t BackColour(GestioneSistemi& d, int row, int col) {
    const QTableWidgetItem* it = d.List()->item(row, col);
    if (!it || !it->data(Qt::BackgroundRole).isValid()) return 0;
    const QColor c = it->data(Qt::BackgroundRole).value<QBrush>().color();
    return c.red() + 256 * c.green() + 65536 * c.blue();
  }
  static void TickRical(GestioneSistemi& d, int option) {
    Find<QCheckBox>(d, "CheckRical")->setChecked(true);
    Find<QRadioButton>(d, ("OptRielaborazione" + std::to_string(option)).c_str())->setChecked(true);
  }

  std::vector<std::string> captions;
  std::vector<bool> looks;
};

TEST_F(SystemsManagerTest, ListsTheSavedSystemsWithTitlesAndTotals) {
  SaveSystem("beta", 30, "Mio sistema", 0, 3);
  SaveSystem("alfa", 0, "", 0, 3);
  Write(File("kvt/note.txt"), "x");
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), "Gestione sistemi:");
  ASSERT_EQ(d->List()->Rows(), 2);
  EXPECT_EQ(Cell(*d, 0, 0), "Sistema Sconosciuto");
  EXPECT_EQ(Cell(*d, 0, 1), "alfa");
  EXPECT_EQ(Cell(*d, 0, 2), " 0");
  EXPECT_EQ(Cell(*d, 1, 0), "Mio sistema");
  EXPECT_EQ(Cell(*d, 1, 1), "beta");
  EXPECT_EQ(Cell(*d, 1, 2), " 30");
  EXPECT_EQ(BackColour(*d, 0, 0), kPink);
  EXPECT_EQ(BackColour(*d, 1, 0), kPeach);
  EXPECT_EQ(d->List()->Row(), 0);
  EXPECT_EQ(d->List()->Col(), 1);
  EXPECT_EQ(BackColour(*d, 0, 1), kCyan);
  EXPECT_EQ(Find<QLineEdit>(*d, "Text1")->text(), "alfa");
  // Row 0 has no columns: nothing to re-elaborate, the narrow window.
  EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
  EXPECT_EQ(d->WidthTwips(), GestioneSistemi::kNarrowTwips);

  Select(*d, 1, 2);
  EXPECT_EQ(BackColour(*d, 0, 1), 0);
  EXPECT_EQ(BackColour(*d, 1, 2), kCyan);
  EXPECT_EQ(Find<QLineEdit>(*d, "Text1")->text(), "beta");
  EXPECT_TRUE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
  Find<QCheckBox>(*d, "CheckRical")->setChecked(true);
  EXPECT_EQ(d->WidthTwips(), GestioneSistemi::kWideTwips);
  EXPECT_TRUE(Find<QWidget>(*d, "FrameOpzioni")->isVisible());
  EXPECT_FALSE(Find<QLabel>(*d, "Label1")->isVisible());
  Find<QRadioButton>(*d, "OptRielaborazione2")->setChecked(true);
  EXPECT_TRUE(Find<QLabel>(*d, "Label1")->isVisible());
  EXPECT_EQ(Find<QLabel>(*d, "Label1")->text(), " Apri prima il file colonnare!");
  Find<QCheckBox>(*d, "CheckRical")->setChecked(false);
  EXPECT_EQ(d->WidthTwips(), GestioneSistemi::kUntickedTwips);
}

// A damaged system file stays in the list, to be deleted, but shows no
// made-up total and offers no re-elaboration.
TEST_F(SystemsManagerTest, ADamagedSystemIsListedWithoutATotal) {
  SaveSystem("base", 3, "Sano", 0, 3);
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  Write(File("kvt/nove.cna"), " 1  2  3  4  5\r\n");
  auto d = Open();
  ASSERT_EQ(d->List()->Rows(), 2);
  EXPECT_EQ(Cell(*d, 0, 2), " 3");
  EXPECT_EQ(Cell(*d, 1, 1), "nove");
  EXPECT_EQ(Cell(*d, 1, 2), "");
  Select(*d, 1);
  EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
}

// "Apri" reads no saved system through on the window's thread: with three
// systems of every column of 55 beside a small one, the list shows at once,
// the systems not judged yet as being checked (their checks held here), and
// the checks fill them in: the whole ones with their 3478761, the damaged
// one with no count. The one the program saved is known from its save.
TEST_F(SystemsManagerTest, TheListShowsAtOnceAndFillsInEachCountAsItsCheckEnds) {
  SaveSystem("piccolo", 252, "Piccolo", 0, 3);
  FillEveryColumn();
  s_.system.SaveColumnsWithSystem = 1;
  s_.system.CurrentSystemName = "tutti";
  ASSERT_TRUE(WriteSystemFile(s_));
  CopySystem("tutti", "copia");
  CopySystem("tutti", "rotto", true);
  s_.system.CurrentSystemName = "kvt0";

  std::atomic<bool> hold{true};
  ScopedHook h(SetSavedSystemCheckHook, SavedSystemCheckHook([&](const std::string&) {
                 while (hold) std::this_thread::yield();
               }));
  auto d = Open();
  ASSERT_EQ(d->List()->Rows(), 4);
  const char* names[] = {"copia", "piccolo", "rotto", "tutti"};
  const char* shown[] = {kSystemBeingChecked, " 252", kSystemBeingChecked, " 3478761"};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Cell(*d, r, 1), names[r]);
    EXPECT_EQ(Cell(*d, r, 2), shown[r]) << names[r];
  }
  EXPECT_TRUE(d->Checking());
  // A row being checked offers what its head says: the columns are there.
  EXPECT_TRUE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
  hold = false;
  ASSERT_TRUE(WaitFor([&] { return !d->Checking(); }));
  const char* judged[] = {" 3478761", " 252", "", " 3478761"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(*d, r, 2), judged[r]) << names[r];
  // The damaged one, current, now offers nothing to re-elaborate.
  Select(*d, 2);
  EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
}

// A system spoiled while the window is open shows its old count until "Apri"
// refuses it: then the row loses it at once, and its check gives none.
TEST_F(SystemsManagerTest, ARefusedRowLosesItsCountAtOnce) {
  SaveSystem("piccolo", 252, "Piccolo", 0, 3);
  auto d = Open();
  ASSERT_EQ(Cell(*d, 0, 2), " 252");
  std::filesystem::resize_file(File("kvt/piccolo.cna"), std::filesystem::file_size(File("kvt/piccolo.cna")) / 2);
  Find<QPushButton>(*d, "CommApri")->click();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( piccolo.cna ) Non esiste o e stato manomesso!");
  EXPECT_NE(Cell(*d, 0, 2), " 252");
  ASSERT_TRUE(WaitFor([&] { return !d->Checking(); }));
  EXPECT_EQ(Cell(*d, 0, 2), "");
  EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
}

TEST_F(SystemsManagerTest, AnEmptyFolderKeepsOneEmptyRowAndOpensNothing) {
  auto d = Open();
  ASSERT_EQ(d->List()->Rows(), 1);
  EXPECT_EQ(Cell(*d, 0, 1), "");
  s_.system.CurrentSystemName = "kvt0";
  d->Open();
  d->Delete();
  EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_TRUE(d->isVisible());
}

TEST_F(SystemsManagerTest, OpenAsSavedLoadsTheColumnsAndTheName) {
  SaveSystem("prova", 40, "Il mio", 3, 5);
  FillStore(40);  // what the saved columns must read back as
  std::vector<ColumnNumbers> expected(s_.columns.ColumnsStore.Rows().begin() + 1,
                                      s_.columns.ColumnsStore.Rows().begin() + 41);
  ResetSystemSettings(s_);
  s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 1;
  auto d = Open();
  EXPECT_TRUE(Find<QCheckBox>(*d, "CheckAprChiudi")->isChecked());
  Select(*d, 0, 2);  // the totals' column opens the same row
  Find<QPushButton>(*d, "CommApri")->click();

  EXPECT_EQ(s_.system.CurrentSystemName, "prova");
  EXPECT_EQ(s_.system.SystemTitle, "Il mio");
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 3);
  EXPECT_EQ(s_.conditions.ConditionCellState(5, 2), 1);
  ASSERT_EQ(s_.columns.StoredColumnCount, 40);
  EXPECT_EQ(s_.columns.TotalColumnCount, 40);
  for (Long c = 1; c <= 40; ++c) EXPECT_EQ(s_.columns.ColumnsStore.Rows()[c], expected[c - 1]) << c;
  EXPECT_EQ(s_.columns.RecomputeSourceCount, 40);
  EXPECT_EQ(s_.columns.LoadSaveContinue, 0);
  EXPECT_EQ(captions, std::vector<std::string>{"prova"});
  EXPECT_EQ(looks, std::vector<bool>{false});
  EXPECT_FALSE(d->isVisible());  // "Chiudi all'apertura del sistema:"
  EXPECT_FALSE(d->Loading());
}

TEST_F(SystemsManagerTest, ReelaborationModesSetTheFlagsAndWhatIsRead) {
  SaveSystem("colonne", 25, "Colonnare", 3, 5);
  struct Case { int option; Long guarantee; Byte cell; };
  const Case cases[] = {{0, 0, 0}, {1, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ResetSystemSettings(s_);
    s_.system.RecalcMode = 0;
    looks.clear();
    auto d = Open();
    TickRical(*d, c.option);
    Find<QPushButton>(*d, "CommApri")->click();
    EXPECT_EQ(s_.system.RecomputeRequest, 1);
    EXPECT_EQ(s_.system.RecalcMode, 1);
    EXPECT_EQ(s_.columns.StoredColumnCount, 25);
    EXPECT_EQ(s_.columns.RecomputeSourceCount, 25);
    EXPECT_EQ(s_.system.GuaranteeSetting, c.guarantee);
    EXPECT_EQ(s_.conditions.ConditionCellState(5, 2), c.cell);
    EXPECT_EQ(s_.system.SystemTitle, "Colonnare");
    EXPECT_EQ(looks, std::vector<bool>{true});
    EXPECT_TRUE(d->isVisible());  // the close-on-open box is unticked
  }
}

TEST_F(SystemsManagerTest, ReelaborationWithTheConditionsOfAnotherSystem) {
  SaveSystem("colonne", 25, "Colonnare", 0, 5);
  SaveSystem("regole", 0, "Condizioni", 4, 9);
  s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 1;
  auto d = Open();
  Select(*d, 0);
  ASSERT_EQ(Cell(*d, 0, 1), "colonne");
  TickRical(*d, 2);
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_TRUE(d->SecondStepPending());
  EXPECT_TRUE(d->isVisible());  // waits for the second system
  EXPECT_EQ(Find<QLabel>(*d, "Label1")->text(), "Adesso apri le condizioni che vuoi associare al file colonnare");
  EXPECT_EQ(s_.system.RecomputeRequest, 1);

  Select(*d, 1);  // a row without columns: the window stays wide
  EXPECT_EQ(d->WidthTwips(), GestioneSistemi::kWideTwips);
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_FALSE(d->SecondStepPending());
  EXPECT_EQ(s_.system.CurrentSystemName, "colonne");
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.columns.StoredColumnCount, 25);
  EXPECT_EQ(s_.columns.TotalColumnCount, 25);
  EXPECT_EQ(s_.columns.RecomputeSourceCount, 25);
  // Only the conditions are the other system's: the columnar system keeps
  // its guarantee and title, and is changed.
  EXPECT_EQ(s_.system.GuaranteeSetting, 0);
  EXPECT_EQ(s_.conditions.ConditionCellState(9, 2), 1);
  EXPECT_EQ(s_.system.SystemTitle, "Colonnare");
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(captions, (std::vector<std::string>{"colonne", "colonne"}));
  EXPECT_EQ(looks, (std::vector<bool>{true, true}));
  EXPECT_FALSE(d->isVisible());
}

TEST_F(SystemsManagerTest, TheArchiveCopyOpensOnlyForReelaboration) {
  SaveSystem("altro", 10, "", 0, 5);
  std::filesystem::rename(File("kvt/altro.sse"), File("kvt/Archivio.sse"));
  std::filesystem::rename(File("kvt/altro.cna"), File("kvt/archivio.cna"));
  s_.system.CurrentSystemName = "kvt0";
  {
    hooks_.answers = {2};
    auto d = Open();
    ASSERT_EQ(Cell(*d, 0, 1), "archivio");
    Find<QPushButton>(*d, "CommApri")->click();
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].style, 101);
    EXPECT_EQ(hooks_.messages[0].lines[2], "Caricare la copia dell'archivio in modalità ''Rielabora Sistema''?");
    EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
    EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isChecked());
    EXPECT_TRUE(captions.empty());
  }
  hooks_.answers = {11};
  auto d = Open();
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_TRUE(Find<QCheckBox>(*d, "CheckRical")->isChecked());
  EXPECT_EQ(s_.system.CurrentSystemName, "archivio");
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.columns.StoredColumnCount, 10);
}

TEST_F(SystemsManagerTest, ARowWithoutColumnsOpensAsSavedEvenWithTheBoxTicked) {
  SaveSystem("pieno", 10, "", 0, 5);
  SaveSystem("vuoto", 0, "", 2, 5);
  auto d = Open();
  Select(*d, 0);
  Find<QCheckBox>(*d, "CheckRical")->setChecked(true);
  Select(*d, 1);
  EXPECT_TRUE(Find<QCheckBox>(*d, "CheckRical")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*d, "CheckRical")->isEnabled());
  s_.system.RecomputeRequest = 1;
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_EQ(s_.system.CurrentSystemName, "vuoto");
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 2);
}

TEST_F(SystemsManagerTest, APreviousVersionFileOpensWithItsReader) {
  SaveSystem("vecchio", 12, "Vecchio", 0, 5);
  // The same system written in the previous layout.
  s_.system.CurrentSystemName = "vecchio";
  ASSERT_TRUE(ReadSystemFile(s_));
  Write(File("kvt/vecchio.sse"), BuildSystemFile(s_, SystemFileLayout::Previous));
  ResetSystemSettings(s_);
  hooks_.messages.clear();

  s_.system.OpenPreviousVersion = 5;
  auto d = Open();
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(s_.system.CurrentSystemName, "vecchio");
  EXPECT_EQ(s_.system.SystemTitle, "Vecchio");
  EXPECT_EQ(s_.columns.StoredColumnCount, 12);
  EXPECT_EQ(s_.conditions.ConditionCellState(5, 2), 1);
}

TEST_F(SystemsManagerTest, AMissingSystemFileIsToldAndTheWindowReturnsToIdle) {
  SaveSystem("sparito", 5, "", 0, 5);
  auto d = Open();
  std::filesystem::remove(File("kvt/sparito.sse"));
  Find<QPushButton>(*d, "CommApri")->click();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( sparito.cna ) Non esiste o e stato manomesso!");
  EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_TRUE(Find<QPushButton>(*d, "CommApriEsci")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*d, "CommAnnCaric")->isVisible());
  EXPECT_TRUE(Find<QPushButton>(*d, "CommApri")->isVisible());
}

TEST_F(SystemsManagerTest, ADamagedSystemFileIsNeverOverwrittenByTheNextSave) {
  for (int previous : {0, 5}) {
    SCOPED_TRACE(previous ? "Apri sistemi versione precedente" : "Apri");
    SaveSystem("kvt0", 0, "", 0, 5);  // the first default name is taken
    SaveSystem("prezioso", 5, "Prezioso", 0, 5);
    // A file this version cannot read: cut in the middle of its records.
    const std::string whole = Read(File("kvt/prezioso.sse"));
    const std::string damaged = whole.substr(0, whole.size() / 3);
    Write(File("kvt/prezioso.sse"), damaged);
    hooks_.messages.clear();
    captions.clear();
    s_.system.OpenPreviousVersion = previous;
    auto d = Open();
    Select(*d, 1);
    ASSERT_EQ(Cell(*d, 1, 1), "prezioso");
    Find<QPushButton>(*d, "CommApri")->click();
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( prezioso.cna ) Non esiste o e stato manomesso!");
    // Nothing was opened: the system in memory keeps its name, and the
    // captions show it.
    EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "kvt0");
    // "Salva" writes that name; the damaged file stays as it was.
    s_.system.SystemModified = 1;
    ASSERT_TRUE(WriteSystemFile(s_));
    EXPECT_EQ(Read(File("kvt/prezioso.sse")), damaged);
    EXPECT_FALSE(std::filesystem::exists(File("kvt/kvt1.sse")));
    d.reset();
  }
}

TEST_F(SystemsManagerTest, DeletingAsksAndRemovesTheRow) {
  SaveSystem("primo", 5, "", 0, 5);
  SaveSystem("secondo", 5, "", 0, 5);
  Write(File("kvt/secondo.par"), "Rossi\r\n");
  auto d = Open();
  Select(*d, 1, 2);

  hooks_.answers = {2};  // "Annulla"
  Find<QPushButton>(*d, "CommGestione")->click();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].style, 104);
  EXPECT_EQ(hooks_.messages[0].caption, "Elimina sistema  = secondo");
  EXPECT_EQ(hooks_.messages[0].lines[2], "Eliminare questo sistema = secondo");
  EXPECT_TRUE(std::filesystem::exists(File("kvt/secondo.sse")));
  EXPECT_EQ(d->List()->Rows(), 2);
  EXPECT_EQ(hooks_.recycleSounds, 0);

  hooks_.messages.clear();
  hooks_.answers = {1, 2};  // yes; keep the participant card
  Find<QPushButton>(*d, "CommGestione")->click();
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[1].style, 103);
  EXPECT_EQ(hooks_.messages[1].caption, "Scheda Partecipanti:");
  EXPECT_FALSE(std::filesystem::exists(File("kvt/secondo.sse")));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/secondo.cna")));
  EXPECT_EQ(hooks_.recycleSounds, 1);
  EXPECT_TRUE(std::filesystem::exists(File("kvt/secondo.par")));
  ASSERT_EQ(d->List()->Rows(), 1);
  EXPECT_EQ(Find<QLineEdit>(*d, "Text1")->text(), "primo");

  // The only row: the Delete key, its cells emptied, the row kept.
  hooks_.messages.clear();
  hooks_.answers = {1};
  d->List()->setFocus();
  QTest::keyClick(d->List(), Qt::Key_Delete);
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/primo.sse")));
  ASSERT_EQ(d->List()->Rows(), 1);
  EXPECT_EQ(Cell(*d, 0, 1), "");
  EXPECT_EQ(Find<QLineEdit>(*d, "Text1")->text(), "");
  EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");  // nothing in memory changes
}

// Presses "Annulla" from the load's own start, as a user would while it runs.
class CancellingHooks : public RecordingHooks {
 public:
  QPushButton* cancel = nullptr;
  bool cancelShown = false;
  void LockMainWindow(bool locked) override {
    RecordingHooks::LockMainWindow(locked);
    if (!locked || !cancel) return;
    QMetaObject::invokeMethod(
        cancel, [this] {
          cancelShown = cancel->isVisible();
          cancel->click();
        },
        Qt::BlockingQueuedConnection);
  }
};

TEST_F(SystemsManagerTest, AnnullaStopsTheColumnLoad) {
  SaveSystem("lungo", 3000, "Lungo", 3, 5);
  CancellingHooks cancelling;
  s_.hooks = &cancelling;
  auto d = Open();
  cancelling.cancel = Find<QPushButton>(*d, "CommAnnCaric");
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_TRUE(cancelling.cancelShown);
  EXPECT_EQ(s_.system.CurrentSystemName, "lungo");
  EXPECT_EQ(s_.system.GuaranteeSetting, 3);  // settings and conditions stay
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 0);
  EXPECT_EQ(s_.columns.RecomputeSourceCount, 0);
  EXPECT_EQ(s_.columns.LoadSaveContinue, 0);
  EXPECT_FALSE(cancelling.cancel->isVisible());
  EXPECT_TRUE(Find<QPushButton>(*d, "CommApri")->isVisible());
  s_.hooks = &hooks_;
}

// "Annulla" stands over "Apri" while a load lasts, and over the window under
// the manager once it closes after the open: a click aimed at it as the load
// ends presses nothing there, whatever lies there now.
TEST_F(SystemsManagerTest, AClickAimedAtAnnullaAsALoadEndsLandsNowhere) {
  ScopedHook hold(SetStandInHoldMs, 3'600'000);  // no timing: the hold lasts the test
  SaveSystem("breve", 40, "", 0, 5);
  s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 1;
  auto d = Open();
  QPushButton* annulla = Find<QPushButton>(*d, "CommAnnCaric");
  const QPoint aimed = annulla->mapToGlobal(annulla->rect().center());
  const QPoint beside = annulla->mapToGlobal(QPoint(annulla->width() + 40, annulla->height() / 2));
  Find<QPushButton>(*d, "CommApri")->click();
  EXPECT_EQ(s_.system.CurrentSystemName, "breve");
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(PlaceHeldAt(aimed));
  EXPECT_FALSE(PlaceHeldAt(beside));
}

TEST_F(SystemsManagerTest, ADoubleClickOpensAndMarksTheBoard) {
  SaveSystem("doppio", 5, "", 0, 5);
  auto d = Open();
  s_.shell.MsgStyle = 0;
  emit d->List()->DblClick();
  EXPECT_EQ(s_.shell.MsgStyle, 981);
  EXPECT_EQ(s_.system.CurrentSystemName, "doppio");
}

TEST_F(SystemsManagerTest, KeysInTheListOpenTheCurrentRow) {
  SaveSystem("tasto", 5, "", 0, 5);
  auto d = Open();
  d->List()->setFocus();
  for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Tab, Qt::Key_Down, Qt::Key_End}) QTest::keyClick(d->List(), key);
  EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
  QTest::keyClick(d->List(), Qt::Key_T);
  EXPECT_EQ(s_.system.CurrentSystemName, "tasto");
  EXPECT_EQ(s_.columns.StoredColumnCount, 5);
  s_.system.CurrentSystemName = "kvt0";
  d->activateWindow();
  d->List()->setFocus();
  ASSERT_TRUE(WaitFor([&] { return d->List()->hasFocus(); }, 5000));
  QTest::keyClick(d->List(), Qt::Key_Return);
  EXPECT_EQ(s_.system.CurrentSystemName, "tasto");
  EXPECT_TRUE(d->isVisible());
  // The list, disabled while the system loads, has the focus again.
  EXPECT_EQ(d->focusWidget(), d->List());
  EXPECT_TRUE(d->List()->hasFocus());
}

// Home and End go to the first and the last system of the list, not along
// the row; with Ctrl as well. Enter then opens the row reached.
TEST_F(SystemsManagerTest, HomeAndEndGoToTheFirstAndTheLastSystem) {
  for (const char* name : {"alfa", "beta", "gamma"}) SaveSystem(name, 5, "", 0, 5);
  auto d = Open();
  FlexGrid* list = d->List();
  const int last = list->Rows() - 1;
  ASSERT_EQ(last, 2);
  list->setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row;
  } cases[] = {{Qt::Key_End, Qt::NoModifier, last},
               {Qt::Key_Home, Qt::NoModifier, 0},
               {Qt::Key_End, Qt::ControlModifier, last},
               {Qt::Key_Home, Qt::ControlModifier, 0},
               {Qt::Key_End, Qt::NoModifier, last}};
  for (const auto& c : cases) {
    QTest::keyClick(list, c.key, c.modifiers);
    EXPECT_EQ(list->Row(), c.row) << c.key << " " << c.modifiers;
    EXPECT_GE(list->Col(), 1);
  }
  const std::string name = Cell(*d, last, 1).toStdString();
  EXPECT_EQ(name, "gamma");
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(s_.system.CurrentSystemName, name);
}

TEST_F(SystemsManagerTest, TheCloseOnOpenSettingIsKeptInItsSlot) {
  s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 7;
  auto d = Open();
  EXPECT_EQ(s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot], 1);
  Find<QCheckBox>(*d, "CheckAprChiudi")->setChecked(false);
  EXPECT_EQ(s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot], 0);
}

TEST_F(SystemsManagerTest, ShownModallyTheEscKeyClosesIt) {
  bool pointed = false;
  SystemsManagerLinks links;
  links.pointCursorAtDevelopButton = [&pointed] { pointed = true; };
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Gestione sistemi:");
    QTest::keyClick(d, Qt::Key_Escape);
  });
  ShowGestioneSistemi(s_, nullptr, links);
  EXPECT_TRUE(pointed);
}

}  // namespace
}  // namespace kvt::testing
