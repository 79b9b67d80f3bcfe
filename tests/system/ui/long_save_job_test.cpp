// The saves of the current system and the columns' text export run as long
// jobs: the windows keep serving their events while the files are written,
// the progress window shows the job's texts, input reaches nothing else, and
// the files are byte for byte those the same save writes at once.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../system_fixture.h"
#include "core/scoped_hook.h"
#include "platform/common_dialogs.h"
#include "platform/fine_apri.h"
#include "platform/qt_shell_hooks.h"
#include "platform/stand_in_hold.h"
#include "system/columns_file.h"
#include "system/columns_text.h"
#include "system/current_system.h"
#include "system/ui/importa_da_testo.h"

namespace kvt::testing {
namespace {

// The windows' hooks, whose save waits at its first step of columns, off
// the window's thread, until the window's thread lets it go; a save on the
// window's thread is never held (nothing could let it go).
struct HeldSaveHooks : QtShellHooks {
  std::atomic<bool> letGo{false};
  std::atomic<bool> heldOnWorker{false};
  bool firstStep = true;
  int ShowMessage(const MessageRequest&) override { return 1; }  // "Sì"
  void ShowSaveProgress(ProgramState& state, int stage, const std::string& caption, const std::string& description,
                        const std::string& total, const std::string& done) override {
    if (stage == 1 && firstStep) {
      firstStep = false;
      if (QThread::currentThread() != qApp->thread()) {
        heldOnWorker = true;
        // Bounded, so that a fault shows as a failure, not a hang.
        for (int i = 0; i < 5000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    QtShellHooks::ShowSaveProgress(state, stage, caption, description, total, done);
  }
};

// What the window's thread saw while the job was held.
struct Seen {
  int ticks = 0;
  std::string caption, texts;
};

class LongSaveJobTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    main.resize(1000, 700);
    area.resize(1000, 700);
    main.show();
    // The progress window opens inside the owner's window area.
    held.SetOwner(&main);
    delay = std::exchange(QtShellHooks::SaveProgressDelayMs(), 0);
    s_.system.CurrentSystemName = "grande";
    s_.system.SaveColumnsWithSystem = 1;
    FillStore(3003);
  }
  void TearDown() override { QtShellHooks::SaveProgressDelayMs() = delay; }

  static FineApri* ShownProgressWindow(QMdiArea& in) {
    for (FineApri* f : in.findChildren<FineApri*>())
      if (f->isVisible()) return f;
    return nullptr;
  }

  // Runs `operation` with the held hooks; a timer of the window's thread
  // notes the progress window and then `whileHeld` runs, which lets the
  // save go on.
  Seen RunHeld(const std::function<void()>& operation, const std::function<void(FineApri&)>& whileHeld) {
    Seen seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ++seen.ticks;
      if (held.letGo || !held.heldOnWorker) return;
      FineApri* f = ShownProgressWindow(area);
      if (!f) return;
      seen.caption = f->windowTitle().toStdString();
      seen.texts = f->LabCarSal(0)->text().toStdString() + "|" + f->LabCarSal(1)->text().toStdString();
      whileHeld(*f);
      held.letGo = true;
    });
    timer.start(5);
    s_.hooks = &held;
    operation();
    s_.hooks = &hooks_;
    return seen;
  }

  QWidget main;
  QMdiArea& area = *new QMdiArea(&main);
  HeldSaveHooks held;
  int delay = 0;
};

struct Route {
  const char* name;
  std::function<void(ProgramState&, const std::filesystem::path& home)> run;
  std::vector<const char*> files;
  const char* caption;
  const char* texts;
};

TEST_F(LongSaveJobTest, SavesAndTheTextExportServeEventsAndWriteTheSameBytes) {
  const std::vector<Route> routes = {
      {"Salva", [](ProgramState& s, const std::filesystem::path&) { EXPECT_TRUE(SaveCurrentSystem(s)); },
       {"kvt/grande.sse", "kvt/grande.cna"}, "Carica sistema = grande.cna",
       "Salvataggio sistema \ngrande\n ATTENDI|3003"},
      {"Salvare il sistema?",
       [](ProgramState& s, const std::filesystem::path&) {
         Long cancelled = 0;
         AskSaveModifiedSystem(s, cancelled);
         EXPECT_EQ(cancelled, 0);
         EXPECT_EQ(s.system.SystemModified, 0);
       },
       {"kvt/grande.sse", "kvt/grande.cna"}, "Carica sistema = grande.cna",
       "Salvataggio sistema \ngrande\n ATTENDI|3003"},
      {"Salva colonne su file di testo",
       [](ProgramState& s, const std::filesystem::path& home) {
         ScopedHook dialog(SetFileDialogResponder, FileDialogResponder([home](const FileDialogRequest&) {
                             return std::optional<std::string>((home / "kvt/colonne.txt").string());
                           }));
         ExportColumnsTextWithDialog(s, nullptr);
       },
       {"kvt/colonne.txt"}, "Salva colonne.txt",
       "Salvataggio colonne su file di testo \ncolonne.txt\n ATTENDI|3003"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    // The same operation at once, with hooks that run every job in place.
    s_.columns.ColumnsToSave = -1;
    MarkSystemChanged(s_);
    hooks_.answers = {1};
    r.run(s_, home_);
    std::vector<std::string> before;
    for (const char* f : r.files) {
      before.push_back(Read(File(f)));
      std::filesystem::remove(File(f));
    }
    ASSERT_FALSE(before[0].empty());

    held.letGo = false;
    held.heldOnWorker = false;
    held.firstStep = true;
    s_.columns.ColumnsToSave = -1;
    MarkSystemChanged(s_);
    const Seen seen = RunHeld([&] { r.run(s_, home_); }, [](FineApri&) {});
    EXPECT_TRUE(held.heldOnWorker) << "the files were written on the window's thread";
    EXPECT_GT(seen.ticks, 0) << "no event served while the files were written";
    EXPECT_EQ(seen.caption, r.caption);
    EXPECT_EQ(seen.texts, r.texts);
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(Read(File(r.files[k])), before[k]) << r.files[k];
    // The progress window went with the job.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ShownProgressWindow(area), nullptr);
  }
}

// While a save runs, a click elsewhere reaches nothing; "Annulla" of the
// progress window stops it and the files saved before stay.
TEST_F(LongSaveJobTest, OnlyTheProgressWindowTakesTheMouseAndItsAnnullaKeepsTheSavedFiles) {
  ASSERT_TRUE(SaveCurrentSystem(s_));
  const std::string sse = Read(File("kvt/grande.sse")), cna = Read(File("kvt/grande.cna"));
  QPushButton other("Altro", &area);
  other.show();
  int otherClicks = 0;
  QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });

  FillStore(2500, 11);
  MarkSystemChanged(s_);
  bool saved = true;
  const Seen seen = RunHeld([&] { saved = SaveCurrentSystem(s_); },
                            [&](FineApri& f) {
                              QTest::mouseClick(&other, Qt::LeftButton);
                              QTest::mouseClick(f.CommAnn(), Qt::LeftButton);
                            });
  EXPECT_TRUE(held.heldOnWorker);
  EXPECT_EQ(seen.caption, "Carica sistema = grande.cna");
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(saved);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(Read(File("kvt/grande.sse")), sse);
  EXPECT_EQ(Read(File("kvt/grande.cna")), cna);
  // Once the save is over, and the hold of the place its window took, the
  // window under it takes clicks again.
  { ScopedHook brief(SetStandInHoldMs, 0); }
  QTest::mouseClick(&other, Qt::LeftButton);
  EXPECT_EQ(otherClicks, 1);
}

// A save on a slower machine: the worker held at one of its reports until
// the window's thread has seen the progress window and done `whileHeld`.
struct RecordingHooks : QtShellHooks {
  std::vector<std::string> captions;
  int ShowMessage(const MessageRequest& r) override {
    captions.push_back(r.caption);
    return 1;  // "Sì"
  }
};

struct HeldRoute {
  const char* name;
  std::function<bool(ProgramState&, const std::filesystem::path& home)> run;  // true: written
  std::vector<const char*> files;
};

std::vector<HeldRoute> HeldRoutes() {
  return {
      {"Salva", [](ProgramState& s, const std::filesystem::path&) { return SaveCurrentSystem(s); },
       {"kvt/grande.sse", "kvt/grande.cna"}},
      {"Salvare il sistema?",
       [](ProgramState& s, const std::filesystem::path&) {
         Long cancelled = 0;
         AskSaveModifiedSystem(s, cancelled);
         return cancelled == 0;
       },
       {"kvt/grande.sse", "kvt/grande.cna"}},
      {"Salva colonne su file di testo",
       [](ProgramState& s, const std::filesystem::path& home) {
         ScopedHook dialog(SetFileDialogResponder, FileDialogResponder([home](const FileDialogRequest&) {
                             return std::optional<std::string>((home / "kvt/colonne.txt").string());
                           }));
         ExportColumnsTextWithDialog(s, nullptr);
         // The export tells a cancel; what it wrote is the file's.
         return s.columns.LoadSaveContinue != 0;
       },
       {"kvt/colonne.txt"}},
  };
}

// "Annulla" is heard until the save's renames: a click given after the last
// step of columns (3,003 columns: the last step at 3,000) stops every route,
// the old files stay byte for byte and the user is told. Past the save's last
// look the button is disabled and says so; a click and Esc then change
// nothing and the new files are written. The progress window shows from the
// save's start, before its first step.
TEST_F(LongSaveJobTest, AnAnnullaIsHeardUntilTheRenamesAndPastThemTheButtonSaysNothingCanStop) {
  QtShellHooks::SaveProgressDelayMs() = delay;  // the program's own
  RecordingHooks late;
  late.SetOwner(&main);
  for (const HeldRoute& r : HeldRoutes()) {
    SCOPED_TRACE(r.name);
    // The files there were, saved at once.
    FillStore(3003);
    s_.columns.ColumnsToSave = -1;
    MarkSystemChanged(s_);
    hooks_.answers = {1};
    ASSERT_TRUE(r.run(s_, home_));
    std::vector<std::string> old;
    for (const char* f : r.files) old.push_back(Read(File(f)));

    const struct {
      const char* when;
      std::function<bool(const ColumnsProgress&)> holdsAt;
      bool heard;
    } moments[] = {
        {"before the first step", [](const ColumnsProgress& p) { return p.kind == ColumnsProgress::Kind::Begin; },
         true},
        {"after the last step", [](const ColumnsProgress& p) { return p.done == "3000"; }, true},
        {"past the last look", [](const ColumnsProgress& p) { return p.kind == ColumnsProgress::Kind::Commit; },
         false},
    };
    for (const auto& m : moments) {
      SCOPED_TRACE(m.when);
      std::atomic<bool> heldNow{false}, letGo{false};
      ScopedHook slow(SetSaveReportHook, SaveReportHook([&](const ColumnsProgress& p) {
                        if (!m.holdsAt(p) || letGo) return;
                        heldNow = true;
                        for (int i = 0; i < 5000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                      }));
      bool shownAtOnce = false, enabled = false;
      QString words;
      QTimer timer;
      QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!heldNow || letGo) return;
        FineApri* f = ShownProgressWindow(area);
        if (!f) return;
        shownAtOnce = f->LabCarSal(2)->text().isEmpty() || std::string(m.when) != "before the first step";
        enabled = f->CommAnn()->isEnabled();
        words = f->CommAnn()->text();
        QTest::mouseClick(f->CommAnn(), Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_Escape);
        letGo = true;
      });
      timer.start(5);
      FillStore(3003, 11);
      s_.columns.ColumnsToSave = -1;
      MarkSystemChanged(s_);
      late.captions.clear();
      s_.hooks = &late;
      const bool written = r.run(s_, home_);
      s_.hooks = &hooks_;
      timer.stop();
      EXPECT_TRUE(letGo) << "no progress window while the save was held";
      EXPECT_TRUE(shownAtOnce);
      EXPECT_EQ(enabled, m.heard);
      EXPECT_EQ(words.toStdString(), m.heard ? "Annulla" : "Attendi");
      EXPECT_EQ(written, !m.heard);
      const bool told = std::find(late.captions.begin(), late.captions.end(), "Salvataggio annullato:") !=
                        late.captions.end();
      EXPECT_EQ(told, m.heard);
      if (m.heard) {
        for (std::size_t k = 0; k < old.size(); ++k) EXPECT_EQ(Read(File(r.files[k])), old[k]) << r.files[k];
      } else {
        // The columns written are the new ones (the system file counts as
        // many as before).
        const std::string columns = Read(File(r.files.back()));
        EXPECT_NE(columns, old.back());
        EXPECT_EQ(Lines(columns).size(), 3003u);
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(ShownProgressWindow(area), nullptr);
    }
  }
}

}  // namespace
}  // namespace kvt::testing
