/*
 * Checks how file filters are parsed and what the file and print setup dialogs hand back. Some
 * tests install a responder that answers in the dialog's place, so no window opens and the request
 * itself can be inspected. Others run the real file dialog, driven by a callback queued before the
 * call that blocks on it. Either way the file dialog's result is read from
 * state.shell.ChosenFileName, where an empty string means nothing was chosen.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "platform/common_dialogs.h"
#include "core/scoped_hook.h"

using namespace kvt;

namespace {

// The file dialog's responder for one test; `Answer` changes what it answers.
struct FileDialogScript {
  std::function<std::optional<std::string>(const FileDialogRequest&)> answer;
  // The lambda looks up answer at each call, so a test can assign a new one without hooking again.
  // It holds this, so the struct must stay where it was built, and answer must be set before a
  // dialog is asked for.
  ScopedHook hook{SetFileDialogResponder, [this](const FileDialogRequest& r) { return answer(r); }};
};

// The length is given because a plain C string would end at the first NUL. 18 characters, a NUL, 5
// more, a NUL and the literal's own terminator make 26.
const std::string kTextFilter("File testo (*.txt)\0*.txt\0", 26);

// Acts on the real file dialog once it is up.
void WhenDialogShows(std::function<void(QFileDialog*)> act) {
  // Must be called before the dialog is shown: that call blocks, and the timer fires from the
  // dialog's own event loop.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

// Presses the dialog's "Open" or "Save" button, as the user would.
void PressAcceptButton(QFileDialog* d, QDialogButtonBox::StandardButton which) {
  auto* box = d->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QPushButton* button = box->button(which);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->click();
}

}  // namespace

TEST(FileFilter, ParsesDescriptionAndPatternPairs) {
  using V = std::vector<FileFilterPair>;
  EXPECT_EQ(ParseFileFilter(kTextFilter), (V{{"File testo (*.txt)", "*.txt"}}));
  // The 29 characters take in both closing NULs; the empty entry they form must not become a third
  // pair.
  EXPECT_EQ(ParseFileFilter(std::string("Testo\0*.txt;*.csv\0Tutti\0*.*\0\0", 29)),
            (V{{"Testo", "*.txt;*.csv"}, {"Tutti", "*.*"}}));
  EXPECT_EQ(ParseFileFilter("Immagini (*.bmp;*.jpg)|*.bmp;*.jpg"), (V{{"Immagini (*.bmp;*.jpg)", "*.bmp;*.jpg"}}));
  EXPECT_TRUE(ParseFileFilter("").empty());

  // A description that already shows its pattern is kept as is; otherwise the patterns are
  // appended, with spaces for semicolons, as Qt separates them.
  EXPECT_EQ(QtNameFilter({"File testo (*.txt)", "*.txt"}), "File testo (*.txt)");
  EXPECT_EQ(QtNameFilter({"Testo", "*.txt;*.csv"}), "Testo (*.txt *.csv)");
}

TEST(FileDialog, HandsTheRequestOnAndLeavesTheAnswerInChosenFileName) {
  FileDialogScript dialog;
  ProgramState state;
  FileDialogRequest seen;
  dialog.answer = [&](const FileDialogRequest& r) -> std::optional<std::string> {
    seen = r;
    return "/home/utente/uscita.txt";
  };
  ShowFileDialog(state, nullptr, 0, "Salva ", "kvt0", kTextFilter, "/home/utente", "");
  EXPECT_EQ(state.shell.ChosenFileName, "/home/utente/uscita.txt");
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.title, "Salva ");
  EXPECT_EQ(seen.initialName, "kvt0");
  ASSERT_EQ(seen.filters.size(), 1u);
  EXPECT_EQ(seen.filters[0].patterns, "*.txt");

  // Only 1 asks for an open dialog; the other values tried all give a save.
  for (int mode : {1, 0, 2, -1}) {
    ShowFileDialogTwin(state, nullptr, mode, "Apri ", "", kTextFilter, "", "");
    EXPECT_EQ(seen.open, mode == 1) << mode;
  }

  // A cancel empties a name picked before; so does a path too long to hand back.
  dialog.answer = [](const FileDialogRequest&) { return std::optional<std::string>(); };
  ShowFileDialog(state, nullptr, 1, "Apri ", "", kTextFilter, "", "");
  EXPECT_EQ(state.shell.ChosenFileName, "");
  // The slash and 249 letters make 250 characters, one too many; with 248 letters the path is 249
  // long and comes through whole.
  dialog.answer = [](const FileDialogRequest&) { return std::optional<std::string>("/" + std::string(249, 'a')); };
  ShowFileDialog(state, nullptr, 1, "Apri ", "", kTextFilter, "", "");
  EXPECT_EQ(state.shell.ChosenFileName, "");
  dialog.answer = [](const FileDialogRequest&) { return std::optional<std::string>("/" + std::string(248, 'a')); };
  ShowFileDialog(state, nullptr, 1, "Apri ", "", kTextFilter, "", "");
  EXPECT_EQ(state.shell.ChosenFileName.size(), 249u);
}

TEST(FileDialog, TheRealDialogCancelledLeavesNothing) {
  ProgramState state;
  // A stale path, so that an empty result proves the cancel cleared it.
  state.shell.ChosenFileName = "/vecchio/percorso.txt";
  WhenDialogShows([](QFileDialog* d) {
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(d->windowTitle(), "Salva ");
    d->reject();
  });
  ShowFileDialog(state, nullptr, 0, "Salva ", "kvt0", kTextFilter, "", "");
  EXPECT_EQ(state.shell.ChosenFileName, "");
}

TEST(FileDialog, TheRealDialogOpensAnExistingFileAndSavesWithTheDefaultExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    // The file has to exist, since the open dialog accepts only existing files; empty is enough.
    QFile f(dir.filePath("colonne.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ProgramState state;
  WhenDialogShows([](QFileDialog* d) {
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d->selectedNameFilter(), "File testo (*.txt)");
    PressAcceptButton(d, QDialogButtonBox::Open);
  });
  ShowFileDialog(state, nullptr, 1, "Apri ", "colonne.txt", kTextFilter, dir.path().toStdString(), "");
  EXPECT_EQ(state.shell.ChosenFileName, dir.filePath("colonne.txt").toStdString());

  WhenDialogShows([](QFileDialog* d) {
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    PressAcceptButton(d, QDialogButtonBox::Save);
  });
  // The name has no extension, so the default "txt" turns "nuovo" into "nuovo.txt".
  ShowFileDialog(state, nullptr, 0, "Salva ", "nuovo", kTextFilter, dir.path().toStdString(), "txt");
  EXPECT_EQ(state.shell.ChosenFileName, dir.filePath("nuovo.txt").toStdString());
}

TEST(PrintSetup, ReturnsThePrinterChosenOrNothing) {
  std::optional<std::string> answer = "PDF";
  std::string shown;
  // Both locals are captured by reference, so the reset below turns the next answer into a cancel.
  ScopedHook responder(SetPrintSetupResponder, [&](const std::string& s) {
    shown = s;
    return answer;
  });
  EXPECT_EQ(ShowPrintSetupDialog(nullptr, {"Ufficio", "PDF"}, "Ufficio"), std::optional<std::string>("PDF"));
  EXPECT_EQ(shown, "Ufficio");
  answer.reset();
  EXPECT_EQ(ShowPrintSetupDialog(nullptr, {"Ufficio", "PDF"}, "Ufficio"), std::nullopt);
}
