/*
 * Drives the window that merges two saved systems, with its system picker and name prompt replaced
 * by queues the tests fill. A merge test writes its systems to disk, queues file names in `picks`,
 * calls `ChooseSystem` for slots 0 and 1, then queues new names and calls `SaveAs`, which returns
 * once the run has ended. Questions and notices land in `hooks_.messages` and are answered from
 * `hooks_.answers`, so those queues must be filled before the call that uses them. Results are
 * read from the labels, the buttons' enabled state, `LastResult` and the files under `kvt`.
 */
#include "system/ui/unisci_colonne.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <deque>
#include <thread>

#include "../system_fixture.h"
#include "../../support/wait_for.h"
#include "../../support/write_failures.h"
#include "core/scoped_hook.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"
#include "../../support/wait_for.h"

namespace kvt::testing {
namespace {

class MergeWindowTest : public SystemTest {
 protected:
  // Writes a system as the window finds it on disk: the columns in `.cna`, one per CR LF line, and
  // a `.sse` header carrying their count. The count comes from `lines` itself, so header and
  // columns agree. A line is five fields of three characters, as " 1  2  3  4  5 ", without its
  // line ending.
  void SaveColumnar(const std::string& name, const std::vector<std::string>& lines) {
    std::string cna;
    for (const std::string& l : lines) cna += l + "\r\n";
    Write(File("kvt/" + name + ".cna"), cna);
    ColumnarPrediction p{};
    p[1] = 1;
    Write(File("kvt/" + name + ".sse"), ColumnarHeaderText(static_cast<std::int64_t>(lines.size()), p, {}, name));
  }
  // The links capture the fixture and look at the queues only when called, so a test may fill
  // `picks` and `names` after opening the window.
  std::unique_ptr<UnisciColonne> Open() {
    MergeWindowLinks links;
    // An empty queue stands for a picker closed without a choice.
    links.pickSystem = [this]() -> std::optional<std::string> {
      if (picks.empty()) return std::nullopt;
      std::string p = picks.front();
      picks.pop_front();
      return p;
    };
    // Counts each prompt, even one that finds no name left, so a test can tell how often the
    // window asked. The empty check comes first because `front` on an empty deque is undefined.
    links.askName = [this] {
      ++prompts;
      if (names.empty()) return std::string();
      std::string n = names.front();
      names.pop_front();
      return n;
    };
    auto w = std::make_unique<UnisciColonne>(s_, links);
    w->show();
    return w;
  }
  // The index is that of the button array: 0 is disabled once a first system is chosen, 3 is
  // "Chiudi", and 5 is "Annulla", shown during a run.
  static bool Enabled(UnisciColonne& w, int i) { return w.CommElimina(i)->isEnabled(); }
  static QString Label(UnisciColonne& w, int i) { return w.Labnome(i)->text(); }

  // Taken from the front, one entry per question; what a call leaves over stays for the next one
  // unless the test assigns the queue anew.
  std::deque<std::string> picks, names;
  // Runs on through the whole test and is not set back by `Reset` or by a new window.
  int prompts = 0;
};

TEST_F(MergeWindowTest, OpensOnTheRemovalOfEqualColumnsAndTheCheckBoxRulesTheOptions) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Unisci sistemi:");
  EXPECT_TRUE(w->Check1()->isChecked());
  EXPECT_TRUE(w->OptElimina(0)->isChecked());
  // The request is built from the controls: the option's index plus one becomes `MergeOption`, so
  // option 0 gives 1 here and option 2 gives 3 below.
  EXPECT_EQ(w->Request().EliminateEqual, 1);
  EXPECT_EQ(w->Request().MergeOption, 1);
  EXPECT_TRUE(w->CommElimina(5)->isHidden());
  w->OptElimina(2)->setChecked(true);
  EXPECT_EQ(w->Request().MergeOption, 3);
  w->Check1()->setChecked(false);
  EXPECT_EQ(w->Request().EliminateEqual, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w->OptElimina(i)->isEnabled()) << i;
}

// The window opens with the focus on "Elimina le colonne uguali!", and the
// box shows it: a Space there is not made unseen.
TEST_F(MergeWindowTest, TheFirstFocusShowsItsMark) {
  auto w = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == w->Check1(); }, 5000));
  const QImage focused = w->Check1()->grab().toImage();
  // Only the focus moves; the box stays ticked, so a difference between the two images comes from
  // the focus mark.
  w->CommElimina(0)->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WaitFor([&] { return w->CommElimina(0)->hasFocus(); }, 5000));
  EXPECT_NE(focused, w->Check1()->grab().toImage());
}

TEST_F(MergeWindowTest, ChoosingSystemsDescribesThemAndFixesTheMode) {
  SaveColumnar("alfa", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  SaveColumnar("beta", {" 1  2  3  4  7 "});
  auto w = Open();
  w->ChooseSystem(0);  // nothing picked
  EXPECT_TRUE(w->Check1()->isEnabled());
  picks = {"alfa.cna", "beta.cna"};
  // A system not judged yet is not read through on the window's thread: its
  // count shows once its check, held here, ends.
  std::atomic<bool> hold{true};
  // The hook spins until `hold` is cleared, which happens only after `ChooseSystem` has returned.
  // A check made on the window's own thread would therefore hang the test here.
  ScopedHook h(SetSavedSystemCheckHook, SavedSystemCheckHook([&](const std::string&) {
                 while (hold) std::this_thread::yield();
               }));
  w->ChooseSystem(0);
  EXPECT_FALSE(w->Check1()->isEnabled());
  EXPECT_FALSE(w->OptElimina(0)->isEnabled());
  EXPECT_FALSE(Enabled(*w, 0));
  EXPECT_EQ(Label(*w, 0), QString::fromUtf8("1° Sistema = alfa.cna\n   colonne = in verifica"));
  hold = false;
  // The result reaches the label through the event loop, so the test waits for `Checking` to end
  // before it reads the count.
  ASSERT_TRUE(WaitFor([&] { return !w->Checking(); }));
  EXPECT_EQ(Label(*w, 0), QString::fromUtf8("1° Sistema = alfa.cna\n   colonne =  2"));
  w->ChooseSystem(1);
  EXPECT_EQ(w->SecondSystemName(), "beta");
  ASSERT_TRUE(WaitFor([&] { return !w->Checking(); }));
  EXPECT_EQ(Label(*w, 1), QString::fromUtf8("2° Sistema = beta.cna\n   colonne =  1"));
  w->Reset();
  EXPECT_TRUE(w->FirstSystemName().empty());
  EXPECT_TRUE(Label(*w, 0).isEmpty());
  EXPECT_TRUE(Enabled(*w, 0));
  EXPECT_TRUE(w->OptElimina(0)->isEnabled());
}

TEST_F(MergeWindowTest, TheModifiedCurrentSystemIsSavedWithItsColumnsBeforeItIsTaken) {
  FillStore(4);
  s_.system.CurrentSystemName = "corrente";
  s_.system.SystemModified = 1;
  // With this at 0 an ordinary save would leave the columns out, yet a merge needs them in the
  // `.cna`. The test expects all 4 columns in the file and the setting still 0 afterwards.
  s_.system.SaveColumnsWithSystem = 0;
  auto w = Open();
  picks = {"corrente.cna"};
  hooks_.answers = {1};
  w->ChooseSystem(0);
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].style, 102);
  EXPECT_EQ(hooks_.messages[0].lines[3], "procedere al salvataggio?");
  EXPECT_EQ(Lines(Read(File("kvt/corrente.cna"))).size(), 4u);
  EXPECT_EQ(s_.system.SaveColumnsWithSystem, 0);
  EXPECT_EQ(s_.columns.UnsavedColumns, 0);
  EXPECT_EQ(w->FirstSystemName(), "corrente");

  // "No" for the first system takes nothing; for the second it resets the
  // window and takes the file all the same.
  s_.system.SystemModified = 1;
  // A new window starts with both slots empty, while the modified flag is set again above so that
  // the question returns.
  auto v = Open();
  picks = {"corrente.cna", "corrente.cna"};
  hooks_.answers = {2, 2};
  v->ChooseSystem(0);
  EXPECT_TRUE(v->FirstSystemName().empty());
  // The options stay locked after the refused first choice; finding them enabled after the second
  // shows that the window was reset in between.
  EXPECT_FALSE(v->Check1()->isEnabled());
  v->ChooseSystem(1);
  EXPECT_TRUE(v->FirstSystemName().empty());
  EXPECT_EQ(v->SecondSystemName(), "corrente");
  EXPECT_TRUE(v->OptElimina(0)->isEnabled());
}

TEST_F(MergeWindowTest, NamesAreCheckedBeforeAnyRun) {
  SaveColumnar("alfa", {" 1  2  3  4  5 "});
  SaveColumnar("beta", {" 1  2  3  4  7 "});
  auto w = Open();
  // Only one system chosen: told, the choice kept.
  picks = {"alfa.cna"};
  w->ChooseSystem(0);
  w->SaveAs();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].lines[1], "Apri prima i sistemi da voler unire");
  EXPECT_EQ(w->FirstSystemName(), "alfa");
  // The missing second system is noticed before a name is asked for.
  EXPECT_EQ(prompts, 0);
  // The same system twice: told, then reset.
  picks = {"alfa.cna"};
  w->ChooseSystem(1);
  w->SaveAs();
  EXPECT_EQ(hooks_.messages.size(), 2u);
  EXPECT_TRUE(w->FirstSystemName().empty());

  // The reset emptied both slots, so both systems have to be chosen again.
  picks = {"alfa.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  hooks_.messages.clear();
  // A system's own name in another case asks again; "Archivio" ends.
  names = {"ALFA", "Beta", "Archivio", "nuovo"};
  w->SaveAs();
  ASSERT_EQ(hooks_.messages.size(), 3u);
  EXPECT_EQ(hooks_.messages[0].lines[0], "Non e possibile cambiare con lo stesso");
  EXPECT_EQ(hooks_.messages[1].lines[3], "sistemi da voler unire!");
  EXPECT_EQ(hooks_.messages[2].lines[1], "Non e possibile salvare un sistema col nome ''archivio''");
  // One prompt each for "ALFA", "Beta" and "Archivio"; "nuovo" is never taken. As the counter was
  // not cleared, this also shows that the attempt with the same system twice asked for no name.
  EXPECT_EQ(prompts, 3);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/nuovo.cna")));
}

TEST_F(MergeWindowTest, AnExistingColumnsFileIsReplacedOnlyAfterYes) {
  SaveColumnar("alfa", {" 1  2  3  4  5 "});
  SaveColumnar("beta", {" 1  2  3  4  7 "});
  Write(File("kvt/unito.cna"), "old columns");
  Write(File("kvt/unito.sse"), "old header");
  auto w = Open();
  picks = {"alfa.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  // "No" asks for another name, "Annulla" ends: nothing written.
  names = {"unito", "unito"};
  hooks_.answers = {2, 3};
  w->SaveAs();
  EXPECT_EQ(prompts, 2);
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[0].style, 120);
  EXPECT_EQ(hooks_.messages[0].caption, "Nome sistema = unito.cna");
  EXPECT_EQ(hooks_.messages[0].lines[1], "File gia esistente  = unito.cna");
  EXPECT_EQ(hooks_.messages[0].lines[2], "sostituire il file?");
  // Drops the two systems still chosen after "Annulla", so the second attempt starts from empty
  // slots.
  w->Reset();
  EXPECT_EQ(Read(File("kvt/unito.cna")), "old columns");
  EXPECT_EQ(Read(File("kvt/unito.sse")), "old header");

  picks = {"alfa.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  names = {"unito"};
  hooks_.answers = {1};
  w->SaveAs();
  EXPECT_EQ(w->LastResult().outcome, MergeOutcome::MergeCompleted);
  // The first system's column comes before the second's, and nothing of the old file is left.
  EXPECT_EQ(Read(File("kvt/unito.cna")), " 1  2  3  4  5 \r\n 1  2  3  4  7 \r\n");
  // What the merge wrote is known: no list reads it again.
  SavedSystem merged;
  // `AsKnown` takes the verdict already on record, so `pending` would stay true if the merge had
  // not left one.
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "unito", merged, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(merged.pending);
  EXPECT_TRUE(merged.whole);
  EXPECT_EQ(merged.total, 2);
  // After a merge only "Chiudi" acts.
  EXPECT_EQ(Label(*w, 2), "unito.cna");
  EXPECT_EQ(Label(*w, 3), " 2");
  EXPECT_EQ(Label(*w, 5), " 0");
  for (int i : {0, 1, 2, 4}) EXPECT_FALSE(Enabled(*w, i)) << i;
  EXPECT_TRUE(Enabled(*w, 3));
  EXPECT_TRUE(w->CommElimina(5)->isHidden());
}

TEST_F(MergeWindowTest, OutcomesAreToldAndTheWindowResetsOrCloses) {
  std::vector<std::string> big;
  // Builds 20001 different columns, one above the limit. With the first number 1 and the last 55,
  // three numbers out of 2..54 give 23426 choices, so the count is reached while `a` is still 1.
  // The size is tested in every loop so that all four end together.
  for (int a = 1; big.size() < 20001; ++a)
    for (int b = a + 1; b <= 52 && big.size() < 20001; ++b)
      for (int c = b + 1; c <= 53 && big.size() < 20001; ++c)
        for (int d = c + 1; d <= 54 && big.size() < 20001; ++d) {
          std::string l;
          AppendColumnsFileLine(l, {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                    static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d), 55});
          // Keeps the five three-character fields and drops the line ending, which `SaveColumnar`
          // adds itself.
          big.push_back(l.substr(0, 15));
        }
  SaveColumnar("grande", big);
  SaveColumnar("beta", {" 1  2  3  4  7 "});
  Write(File("kvt/vuoto.sse"), "");
  Write(File("kvt/vuoto.cna"), "");
  auto w = Open();
  picks = {"grande.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  names = {"unito"};
  w->SaveAs();
  ASSERT_EQ(hooks_.messages.size(), 1u);
  // The caption gives the count of the oversized system alone; with the one column of "beta" the
  // sum would be 20002.
  EXPECT_EQ(hooks_.messages[0].caption, "Colonne N° =  20001");
  EXPECT_EQ(hooks_.messages[0].lines[2], "superare le 20.000 colonne.");
  EXPECT_TRUE(Enabled(*w, 0));  // reset
  EXPECT_TRUE(w->FirstSystemName().empty());

  picks = {"vuoto.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  names = {"unito"};
  w->SaveAs();
  ASSERT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(hooks_.messages[1].caption, "Un sistema non e stato elaborato:");
  // Unlike the oversized system, which resets the window for another choice, an empty one closes
  // it.
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(std::filesystem::exists(File("kvt/unito.cna")));
}

// Whole systems and a new one that cannot be written: the message names the
// cause and the file, as a save does, never a damaged system.
TEST_F(MergeWindowTest, AWriteFailureIsToldWithItsCauseAndFile) {
  SaveColumnar("alfa", {" 1  2  3  4  5 ", " 1  2  3  4  6 "});
  SaveColumnar("beta", {" 1  2  3  4  7 "});
  struct Case {
    const char* what;
    bool readOnly;
    long long room;  // bytes the disk takes; -1 no limit
  };
  const Case cases[] = {{"read-only folder", true, -1}, {"disk full", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks_.messages.clear();
    auto w = Open();
    picks = {"alfa.cna", "beta.cna"};
    w->ChooseSystem(0);
    w->ChooseSystem(1);
    names = {"unito"};
    // The failure covers only `SaveAs`; the systems were written and chosen while the folder still
    // took files.
    if (!RunUnderWriteFailure(File("kvt"), c.readOnly, c.room, [&] { w->SaveAs(); }))
      GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_EQ(w->LastResult().outcome, MergeOutcome::MergeNotWritten);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    const MessageRequest& m = hooks_.messages[0];
    EXPECT_EQ((std::vector<std::string>{m.caption, m.lines[0], m.lines[1]}), NotCreatedMessage(c.readOnly, "unito.cna"));
    for (const std::string& line : m.lines) EXPECT_EQ(line.find("manomesso"), std::string::npos);
    EXPECT_TRUE(Enabled(*w, 0));  // reset, ready for another try
    // With no file left behind, the next round meets no question about replacing it, and its
    // single message is the failure notice.
    EXPECT_FALSE(std::filesystem::exists(File("kvt/unito.cna")));
  }
}

TEST_F(MergeWindowTest, WhileARunGoesOnTheWindowRefusesToCloseAndAnnullaStopsIt) {
  // Makes 7840 different columns, all ending in 50 and 51, and gives 3920 to each system. None
  // occurs twice, so whatever is eliminated falls to the guarantee option and not to equal
  // columns.
  std::vector<std::string> all;
  for (int a = 1; a <= 20; ++a)
    for (int b = a + 1; b <= 30; ++b)
      for (int c = b + 1; c <= 40; ++c) {
        std::string l;
        AppendColumnsFileLine(l, {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                  static_cast<std::uint8_t>(c), 50, 51});
        all.push_back(l.substr(0, 15));
      }
  const std::vector<std::string> first(all.begin(), all.begin() + static_cast<long>(all.size() / 2));
  const std::vector<std::string> second(all.begin() + static_cast<long>(all.size() / 2), all.end());
  SaveColumnar("alfa", first);
  SaveColumnar("beta", second);
  auto w = Open();
  w->OptElimina(3)->setChecked(true);  // guarantee 2
  picks = {"alfa.cna", "beta.cna"};
  w->ChooseSystem(0);
  w->ChooseSystem(1);
  names = {"ridotto"};
  bool sawRunning = false, stayedOpen = false, annullaShown = false;
  // Has to be queued before `SaveAs`, which does not return until the run is over. The timer fires
  // when the run lets events through, and `sawRunning` proves that it did so during the run. The
  // close is tried before `Stop`, while there is still a run to protect.
  QTimer::singleShot(0, [&] {
    sawRunning = w->Running();
    annullaShown = !w->CommElimina(5)->isHidden();
    w->close();
    stayedOpen = w->isVisible();
    w->Stop();
  });
  w->SaveAs();
  EXPECT_TRUE(sawRunning);
  EXPECT_TRUE(annullaShown);
  EXPECT_TRUE(stayedOpen);
  // A stopped run still counts as completed: the columns written so far stay in the file, and only
  // label 6 tells of the stop.
  EXPECT_EQ(w->LastResult().outcome, MergeOutcome::MergeCompleted);
  EXPECT_EQ(Label(*w, 6), "Calcolo annullato ");
  const Long written = w->LastResult().ColumnsWritten;
  EXPECT_EQ(static_cast<Long>(Lines(Read(File("kvt/ridotto.cna"))).size()), written);
  // Where the stop falls depends on timing, so no fixed number is expected, only that written and
  // eliminated columns add up to 7840.
  EXPECT_EQ(w->LastResult().ColumnsEliminated, static_cast<Long>(first.size() + second.size()) - written);
  EXPECT_FALSE(w->Running());
  // The same call that was refused during the run now closes the window.
  w->close();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace kvt::testing
