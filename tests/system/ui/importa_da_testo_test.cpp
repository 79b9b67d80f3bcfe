/*
 * Drives the import of columns from a text file and their export to one through real widgets and
 * real files. The window acts on its surroundings through links, which the fixture replaces with
 * lambdas that record each call, while a hook answers the file dialogs. Tests fill the store or
 * write a text, set the window's options and start the transfer by a click or a direct call. They
 * then compare the recorded calls with the store, the prediction, the board and the folder.
 */
#include "system/ui/importa_da_testo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "board_ui_fixture.h"
#include "core/scoped_hook.h"
#include "platform/common_dialogs.h"
#include "system/columns_text.h"
#include "system/ui/gestione_sistemi.h"

namespace kvt::testing {
namespace {

class TextImportWindowTest : public BoardWindowTest {
 protected:
  // The links capture the fixture, so the window must not outlive it; holding the returned pointer
  // in the test body ensures that.
  std::unique_ptr<ImportaDaTesto> Open() {
    TextImportLinks links;
    links.saveCurrentSystem = [this] {
      ++saveQuestions;
      // Read at the time of the call, so a test may set saveAnswer before or after opening the
      // window; false is the user's cancel.
      return saveAnswer;
    };
    // A fixed name lets the tests foretell the files of the new system, kvt7.sse and kvt7.cna.
    links.newSystemName = [this] { s_.system.CurrentSystemName = "kvt7"; };
    links.captionsFollowName = [this] { captions.push_back(s_.system.CurrentSystemName); };
    // Records the look and also applies it, so that both the order of the calls and the resulting
    // widgets can be checked.
    links.setBoardLook = [this](bool reelaboration) {
      looks.push_back(reelaboration);
      SetPredictionBoardLook(*board_ui_, reelaboration);
    };
    auto w = std::make_unique<ImportaDaTesto>(s_, links);
    w->show();
    return w;
  }
  // Answers the next file dialog with `path` (empty: cancel).
  ScopedHook AnswerDialog(const std::string& path) {
    // The path is captured by value because the responder runs after this function has returned.
    // The request is recorded before the answer, so a cancelled dialog is recorded too.
    return ScopedHook(SetFileDialogResponder, FileDialogResponder([this, path](const FileDialogRequest& r) {
                        requests.push_back(r);
                        return path.empty() ? std::nullopt : std::optional<std::string>(path);
                      }));
  }
  QString FrameCaption() const { return board_ui_->findChild<QGroupBox*>("Frame1")->title(); }
  // isHidden tells whether the label itself was hidden; isVisible would also be false whenever a
  // parent is not shown.
  bool RecomputeLabelShown() const { return !board_ui_->findChild<QLabel*>("LabRicalcolo")->isHidden(); }

  int saveQuestions = 0;
  bool saveAnswer = true;
  std::vector<bool> looks;
  std::vector<std::string> captions;
  std::vector<FileDialogRequest> requests;
};

TEST_F(TextImportWindowTest, OpensOnAppendingWithTheSaveOfColumnsForcedOn) {
  // Starting from 0 makes both changes visible: the 1 forced on opening and the 0 given back on
  // closing.
  s_.system.SaveColumnsWithSystem = 0;
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Importa da testo..");
  EXPECT_TRUE(w->OptAggiungi(0)->isChecked());
  EXPECT_TRUE(w->Label1()->text().startsWith("Le colonne verranno aggiunte al sistema in corso.."));
  EXPECT_EQ(s_.system.SaveColumnsWithSystem, 1);
  w->CheckRical()->click();
  EXPECT_TRUE(w->CheckRical()->isChecked());
  w->OptAggiungi(1)->setChecked(true);
  EXPECT_TRUE(w->Label1()->text().endsWith("Le colonne verranno salvate automaticamente."));
  EXPECT_EQ(w->WidthTwips(), ImportaDaTesto::kNormalTwips);
  w->close();
  EXPECT_EQ(s_.system.SaveColumnsWithSystem, 0);
}

TEST_F(TextImportWindowTest, ExportThenImportIntoANewSystemGivesTheSameColumns) {
  FillStore(6);
  const std::filesystem::path text = File("colonne.txt");
  ASSERT_TRUE(ExportColumnsText(s_, text));
  std::vector<ColumnNumbers> exported;
  std::uint64_t used = 0;
  // Store rows count from 1, so row c lands in exported[c - 1]. Bit n of used marks number n: a
  // column 1 2 3 4 5 sets bits 1 to 5, which is 62. The 64-bit literal is needed because numbers
  // reach 55.
  for (Long c = 1; c <= 6; ++c) {
    exported.push_back(s_.columns.ColumnsStore.Rows()[static_cast<std::size_t>(c)]);
    for (int k = 1; k <= 5; ++k) used |= 1ull << s_.columns.ColumnsStore(c, k);
  }
  s_.system.SystemModified = 1;

  auto w = Open();
  w->OptAggiungi(1)->setChecked(true);
  {
    auto dialog = AnswerDialog(text.string());
    w->ComApriTesto()->click();
  }
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].open);
  EXPECT_EQ(requests[0].title, "Apri ");
  EXPECT_EQ(saveQuestions, 1);
  EXPECT_EQ(captions, std::vector<std::string>{"kvt7"});
  // The look is set twice, false first and true last; the caption and label checked further down
  // depend on true being the final one.
  EXPECT_EQ(looks, (std::vector<bool>{false, true}));
  ASSERT_EQ(s_.columns.StoredColumnCount, 6);
  for (Long c = 1; c <= 6; ++c)
    EXPECT_EQ(s_.columns.ColumnsStore.Rows()[static_cast<std::size_t>(c)], exported[static_cast<std::size_t>(c - 1)]);
  // A number is in the prediction exactly when at least one exported column holds it; the others
  // must be 0.
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], (used >> n) & 1 ? 1 : 0) << n;
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.columns.RecomputeSourceCount, 6);
  // The board shows the re-elaboration and the system is saved.
  EXPECT_EQ(FrameCaption(), kReelaborationFrameCaption);
  EXPECT_TRUE(RecomputeLabelShown());
  // The saved columns file has one line for each of the six columns.
  EXPECT_EQ(Lines(Read(File("kvt/kvt7.cna"))).size(), 6u);
  EXPECT_TRUE(std::filesystem::exists(File("kvt/kvt7.sse")));
  EXPECT_EQ(w->WidthTwips(), ImportaDaTesto::kNormalTwips);
  EXPECT_FALSE(w->Importing());
}

TEST_F(TextImportWindowTest, CancellingTheSaveQuestionReadsNothing) {
  FillStore(2);
  s_.system.CurrentSystemName = "mio";
  // Five different numbers, so it is the refused save question that stops the import and not the
  // text.
  Write(File("colonne.txt"), "01 02 03 04 05 \r\n");
  saveAnswer = false;
  auto w = Open();
  w->OptAggiungi(1)->setChecked(true);
  w->ImportColumnsText(File("colonne.txt").string());
  EXPECT_EQ(saveQuestions, 1);
  EXPECT_EQ(s_.system.CurrentSystemName, "mio");
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_TRUE(looks.empty());
  // A cancelled dialog does nothing either.
  auto dialog = AnswerDialog("");
  // The count stays at 1, which shows that a cancelled dialog ends the command before the save
  // question is put again.
  w->ComApriTesto()->click();
  EXPECT_EQ(saveQuestions, 1);
}

TEST_F(TextImportWindowTest, ARefusedFileLeavesTheBoardAndThePredictionAsTheyWere) {
  FillStore(2);
  // With an empty prediction, a number marked by an import that stopped halfway would show up.
  for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = 0;
  // The 5 stands twice in the line, which is the reason for refusal told in the message; it is
  // also the number looked up in the prediction below.
  Write(File("colonne.txt"), "5 9 5 20 30\r\n");
  auto w = Open();
  w->ImportColumnsText(File("colonne.txt").string());
  ASSERT_EQ(routing_.messages.size(), 1u);
  EXPECT_EQ(routing_.messages[0].lines[2], "(qualche numero e uguale nel valore)");
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_EQ(s_.system.Prediction[5], 0);
  EXPECT_TRUE(looks.empty());
  EXPECT_NE(s_.system.RecomputeRequest, 1);
}

TEST_F(TextImportWindowTest, TheMenusExportAsksForATextFileNamedAfterTheSystem) {
  FillStore(2);
  s_.system.CurrentSystemName = "mio";
  const std::filesystem::path out = File("uscita.txt");
  {
    auto dialog = AnswerDialog(out.string());
    ExportColumnsTextWithDialog(s_, nullptr);
  }
  ASSERT_EQ(requests.size(), 1u);
  // The same responder serves both directions; open is what tells a save request from an open one.
  EXPECT_FALSE(requests[0].open);
  EXPECT_EQ(requests[0].title, "Salva ");
  EXPECT_EQ(requests[0].initialName, "mio");
  ASSERT_FALSE(requests[0].filters.empty());
  EXPECT_EQ(requests[0].filters[0].patterns, "*.txt");
  EXPECT_EQ(Lines(Read(out)).size(), 2u);
}

// The name proposed by the export, taken as it stands (no extension), is
// written with the extension the import lists, and the import's dialog lists
// it and reads the same columns back.
TEST_F(TextImportWindowTest, TheProposedNameIsWrittenAsATextFileThatTheImportListsAndReads) {
  FillStore(3);
  std::vector<ColumnNumbers> exported;
  for (Long c = 1; c <= 3; ++c) exported.push_back(s_.columns.ColumnsStore.Rows()[static_cast<std::size_t>(c)]);
  s_.system.CurrentSystemName = "kvt0";
  {
    // The answer has no extension, so the export itself must add .txt; the two checks after the
    // block make sure that no bare kvt0 is left beside it.
    auto dialog = AnswerDialog(File("kvt/kvt0").string());
    ExportColumnsTextWithDialog(s_, nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(File("kvt/kvt0")));
  ASSERT_TRUE(std::filesystem::exists(File("kvt/kvt0.txt")));

  // Empties the store by its count, so the three columns found at the end must come from the file.
  s_.columns.StoredColumnCount = 0;
  auto w = Open();
  std::vector<std::string> listed;
  {
    // This responder derives its answer from the request instead of a fixed path: it lists the
    // proposed folder under the first filter and picks the first match. If nothing matches it
    // cancels, and the checks on listed and on the count fail.
    auto dialog = ScopedHook(SetFileDialogResponder, FileDialogResponder([&](const FileDialogRequest& r) {
                               requests.push_back(r);
                               // What the dialog lists of the folder under its filter.
                               QDir folder(QString::fromStdString(r.initialFolder));
                               QStringList patterns;
                               // One filter may hold several patterns parted by semicolons, with
                               // blanks around them.
                               for (const QString& p : QString::fromStdString(r.filters.at(0).patterns).split(';'))
                                 patterns << p.trimmed();
                               for (const QString& f : folder.entryList(patterns, QDir::Files)) listed.push_back(f.toStdString());
                               return listed.empty() ? std::nullopt
                                                     : std::optional<std::string>(folder.filePath(QString::fromStdString(listed[0])).toStdString());
                             }));
    w->ComApriTesto()->click();
  }
  EXPECT_EQ(listed, std::vector<std::string>{"kvt0.txt"});
  ASSERT_EQ(s_.columns.StoredColumnCount, 3);
  for (Long c = 1; c <= 3; ++c)
    EXPECT_EQ(s_.columns.ColumnsStore.Rows()[static_cast<std::size_t>(c)], exported[static_cast<std::size_t>(c - 1)]);
}

}  // namespace
}  // namespace kvt::testing
