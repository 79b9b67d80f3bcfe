/*
 * Exercises the window that copies saved systems between the program's folder and a volume, in
 * both directions. The volume is a second temporary folder, offered beside a path that does not
 * exist, so success and failure both run without real media. The copy tests write files, choose
 * volume and direction, and start the copy by button or key. They then read the files back and
 * check two separate records: the questions, answered from a prepared list, and the plain boxes
 * that tell the outcome.
 */
#include "system/ui/importa.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "system/saved_systems.h"
#include "../system_fixture.h"
#include "platform/flex_grid.h"

namespace kvt::testing {
namespace {

// Keeps the plain boxes apart from the questions that the base class records in shown, so a test
// can tell an outcome from a request for consent. Returning at once with 1 keeps a box from
// blocking the test.
class PlatformHooks : public RecordingHooks {
 public:
  std::vector<std::pair<std::string, std::string>> boxes;  // title, text
  int ShowPlatformMessage(int, const std::string& title, const std::string& text) override {
    boxes.emplace_back(title, text);
    return 1;
  }
};

class TransferWindowTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // Done after the base SetUp so that this assignment has the last word on which hooks receive
    // the messages.
    s_.hooks = &platform_;
    std::filesystem::create_directories(home_ / "andor");
    volume_ = volumeFolder_.path();
  }
  // Place 0 is a folder that is never created and place 1 is the real one. A test must therefore
  // set Drive1 to index 1 before a copy can succeed, and leaves or sets 0 to provoke a failure.
  std::unique_ptr<Importa> Open() {
    TransferLinks links;
    links.volumes = [this] {
      return std::vector<TransferPlace>{{"vuoto", volume_ / "manca"}, {"chiavetta", volume_}};
    };
    auto w = std::make_unique<Importa>(s_, links);
    w->show();
    return w;
  }
  // Turns the list into pairs of kind and name. An empty list still has one blank row, so it reads
  // as a single pair of empty strings and not as an empty vector.
  static std::vector<std::pair<std::string, std::string>> Rows(Importa& w) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < w.List()->Rows(); ++r)
      rows.emplace_back(w.List()->TextMatrix(r, 0).toStdString(), w.List()->TextMatrix(r, 1).toStdString());
    return rows;
  }

  PlatformHooks platform_;
  // Owns the folder for as long as the fixture lives; volume_ is only its path.
  TempHome volumeFolder_;
  std::filesystem::path volume_;
};

TEST_F(TransferWindowTest, ExportCopiesTheCurrentRowsSystemToTheChosenVolume) {
  // Four files give three rows: alfa.sse and alfa.cna are one system, solo has no columns file,
  // and the scheme in andor is listed as a crossword.
  Write(File("kvt/alfa.sse"), "system");
  Write(File("kvt/alfa.cna"), "columns");
  Write(File("kvt/solo.sse"), "only");
  Write(File("andor/schema.sck"), "scheme");
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Esporta,   Importa:");
  EXPECT_TRUE(w->Option1(0)->isChecked());
  EXPECT_EQ(w->CommApri()->text(), "Esporta");
  EXPECT_TRUE(w->Label1()->text().startsWith("Se non avete la stampante"));
  EXPECT_EQ(Rows(*w), (std::vector<std::pair<std::string, std::string>>{
                          {"Sistema", "alfa"}, {"Sistema", "solo"}, {"Cruciverba", "schema"}}));
  EXPECT_EQ(w->Text1()->text(), "alfa");

  w->Drive1()->setCurrentIndex(1);
  w->CommApri()->click();
  EXPECT_EQ(Read(volume_ / "alfa.sse"), "system");
  EXPECT_EQ(Read(volume_ / "alfa.cna"), "columns");
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].first, " Sistema trasferito:");
  EXPECT_EQ(platform_.boxes[0].second, "Sistema trasferito\nsull'unità con successo.");
  EXPECT_TRUE(w->CommVisInv()->isHidden());

  // A system without columns file goes as its system file alone; a key on
  // the list copies as the button does.
  w->List()->SetRow(1);
  EXPECT_EQ(w->Text1()->text(), "solo");
  QTest::keyClick(w->List(), Qt::Key_A);
  EXPECT_EQ(Read(volume_ / "solo.sse"), "only");
  EXPECT_FALSE(std::filesystem::exists(volume_ / "solo.cna"));
  EXPECT_EQ(platform_.boxes.size(), 2u);
  // F1 copies nothing.
  QTest::keyClick(w->List(), Qt::Key_F1);
  EXPECT_EQ(platform_.boxes.size(), 2u);
}

TEST_F(TransferWindowTest, ImportListsTheVolumesRootAndReplacesBothFiles) {
  Write(File("kvt/alfa.sse"), "old system");
  Write(File("kvt/alfa.cna"), "old columns");
  // The system file has its name in capitals and the columns file does not. The list must show one
  // alfa, and the import must find both files and write them under the small-letter names in kvt.
  Write(volume_ / "ALFA.sse", "new system");
  Write(volume_ / "alfa.cna", "new columns");
  Write(File("kvt/segreto.sse"), "secret");
  // A link on the volume that leads to a system elsewhere; the list expected below holds alfa
  // alone, so links are passed over.
  std::filesystem::create_symlink(File("kvt/segreto.sse"), volume_ / "legame.sse");
  auto w = Open();
  w->Option1(1)->setChecked(true);
  EXPECT_EQ(w->CommApri()->text(), "Importa");
  EXPECT_EQ(w->Label1()->text(), "Importa Sistema da dischetto.");
  // The first volume cannot be read: an empty list, the import kept.
  EXPECT_EQ(Rows(*w), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  w->CommApri()->click();
  EXPECT_TRUE(platform_.boxes.empty());

  w->Drive1()->setCurrentIndex(1);
  EXPECT_TRUE(w->Option1(1)->isChecked());
  EXPECT_EQ(Rows(*w), (std::vector<std::pair<std::string, std::string>>{{"Sistema", "alfa"}}));
  platform_.answers = {1};  // "Sostituire il file?": Sì
  w->CommApri()->click();
  ASSERT_EQ(platform_.shown.size(), 1u);
  EXPECT_EQ(platform_.shown[0].lines[2], "Sostituire il file?");
  EXPECT_EQ(Read(File("kvt/alfa.sse")), "new system");
  EXPECT_EQ(Read(File("kvt/alfa.cna")), "new columns");
  // What the copy wrote is judged where it ran: no list reads it again.
  SavedSystem copied;
  // AsKnown takes the verdict already on record, so pending being false shows that the copy left
  // one behind. The verdict itself is not whole, since the text "new system" is no real system
  // file.
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "alfa", copied, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(copied.pending);
  EXPECT_FALSE(copied.whole);
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].second, "Sistema trasferito\nNella Cartella del programma con successo.");
}

TEST_F(TransferWindowTest, AFailedCopyIsTold) {
  Write(File("kvt/alfa.sse"), "system");
  auto w = Open();
  // The source exists and only the destination is missing, so the error box comes from the copy
  // itself.
  w->Drive1()->setCurrentIndex(0);  // a volume that is not there
  w->CommApri()->click();
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].first, " Errore Scrittura, lettura:");
  EXPECT_EQ(platform_.boxes[0].second,
            "Controllare il dischetto\nPuo darsi che sia protetto da Scrittura.\nho che non sia inserito regolarmente");
  EXPECT_TRUE(w->CommVisInv()->isHidden());
}

// An arrow, PageDown, End or Home on the way to a row copies nothing, in
// either direction: no file appears where the copy would go, no box.
TEST_F(TransferWindowTest, KeysThatOnlyMoveCopyNothingEitherWay) {
  Write(File("kvt/alfa.sse"), "system");
  Write(File("kvt/alfa.cna"), "columns");
  Write(File("kvt/beta.sse"), "beta");
  Write(volume_ / "gamma.sse", "gamma");
  Write(volume_ / "gamma.cna", "gamma columns");
  // The names are sorted because a directory is walked in no fixed order. Names are enough here:
  // the two folders have no system in common, so any copy would add a name to one of them.
  auto folderNames = [](const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> volumeBefore = folderNames(volume_), kvtBefore = folderNames(File("kvt"));
  auto w = Open();
  w->Drive1()->setCurrentIndex(1);
  // Export has alfa and beta to move through, import only gamma, so the keys are also tried where
  // there is no other row to go to.
  for (const bool import : {false, true}) {
    SCOPED_TRACE(import ? "Importa" : "Esporta");
    w->Option1(import ? 1 : 0)->setChecked(true);
    w->List()->setFocus();
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp};
    for (const Qt::Key key : keys) QTest::keyClick(w->List(), key);
    // Shift with an arrow, a Ctrl command and Delete are no typed characters either, so they must
    // not start a copy.
    QTest::keyClick(w->List(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w->List(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w->List(), Qt::Key_Delete);
    EXPECT_EQ(folderNames(volume_), volumeBefore);
    EXPECT_EQ(folderNames(File("kvt")), kvtBefore);
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_TRUE(platform_.shown.empty());
  }
  // The keys moved: Down made the second row current.
  w->Option1(0)->setChecked(true);
  // Proves that the silence above was not due to keys that never reached the list: from alfa, Down
  // makes beta current.
  QTest::keyClick(w->List(), Qt::Key_Down);
  EXPECT_EQ(w->Text1()->text(), "beta");
  // Enter copies it.
  QTest::keyClick(w->List(), Qt::Key_Return);
  EXPECT_EQ(Read(volume_ / "beta.sse"), "beta");
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].second, "Sistema trasferito\nsull'unità con successo.");
}

// A copy over a file of the same name asks first, in both directions: No
// leaves both files byte for byte, Sì replaces them.
TEST_F(TransferWindowTest, AFileOfTheSameNameIsReplacedOnlyOnceTheUserAgrees) {
  for (const bool import : {true, false}) {
    SCOPED_TRACE(import ? "Importa" : "Esporta");
    // mine is the folder the copy writes to and theirs the one it reads from; they swap with the
    // direction, so one body checks both.
    const std::filesystem::path mine = import ? File("kvt") : volume_;
    const std::filesystem::path theirs = import ? volume_ : File("kvt");
    Write(mine / "alfa.sse", "old system\r\n");
    Write(mine / "alfa.cna", "old columns\r\n");
    Write(theirs / "alfa.sse", "new system\r\n");
    Write(theirs / "alfa.cna", "new columns\r\n");
    auto w = Open();
    w->Drive1()->setCurrentIndex(1);
    w->Option1(import ? 1 : 0)->setChecked(true);
    // The questions below name alfa.sse, so the test stops here if another row is current.
    ASSERT_EQ(w->Text1()->text(), "alfa");
    // The hooks live through both passes; without clearing, the counts of the second would include
    // the first.
    platform_.shown.clear();
    platform_.boxes.clear();
    platform_.answers = {2};  // No
    w->CommApri()->click();
    ASSERT_EQ(platform_.shown.size(), 1u);
    EXPECT_EQ(platform_.shown[0].caption, "Nome sistema = alfa.sse");
    EXPECT_EQ(platform_.shown[0].lines[1], "File gia esistente  = alfa.sse");
    EXPECT_EQ(platform_.shown[0].lines[2], "Sostituire il file?");
    EXPECT_EQ(Read(mine / "alfa.sse"), "old system\r\n");
    EXPECT_EQ(Read(mine / "alfa.cna"), "old columns\r\n");
    EXPECT_TRUE(platform_.boxes.empty());  // no "Sistema trasferito"

    platform_.answers = {1};  // Sì
    w->CommApri()->click();
    // shown was not cleared after the No, so 2 means one question per click, although two files
    // stand in the way each time.
    EXPECT_EQ(platform_.shown.size(), 2u);
    EXPECT_EQ(Read(mine / "alfa.sse"), "new system\r\n");
    EXPECT_EQ(Read(mine / "alfa.cna"), "new columns\r\n");
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].first, " Sistema trasferito:");
    // Empties both folders of alfa, so that the next pass starts from its own files and the beta
    // case after the loop has beta as the current row.
    for (const auto& dir : {mine, theirs})
      for (const char* ext : {".sse", ".cna"}) std::filesystem::remove(dir / (std::string("alfa") + ext));
  }
  // The columns alone of the same name are asked for too.
  Write(File("kvt/beta.sse"), "beta");
  // Only the columns file is in the way; the volume has no beta.sse.
  Write(volume_ / "beta.cna", "their columns");
  auto w = Open();
  w->Drive1()->setCurrentIndex(1);
  platform_.shown.clear();
  platform_.answers = {2};
  w->CommApri()->click();
  ASSERT_EQ(platform_.shown.size(), 1u);
  EXPECT_EQ(Read(volume_ / "beta.cna"), "their columns");
  // The refusal covers the whole system: the system file is not copied either, though nothing of
  // that name was there.
  EXPECT_FALSE(std::filesystem::exists(volume_ / "beta.sse"));
}

// The window as it opens on this machine: the user's own folder first, then
// removable media; never the root folder of the machine.
TEST_F(TransferWindowTest, ThePlacesOfferedAreTheUsersFolderAndMediaNeverTheRoot) {
  // Opened without links, so the places are those of the machine running the test. The checks are
  // therefore rules that each place must keep, not a fixed list.
  Importa w(s_);
  w.show();
  ASSERT_EQ(w.Drive1()->count(), static_cast<int>(w.Places().size()));
  for (int i = 0; i < w.Drive1()->count(); ++i) {
    const std::filesystem::path place = w.Places()[static_cast<std::size_t>(i)].root;
    SCOPED_TRACE(w.Drive1()->itemText(i).toStdString());
    // Normalised first, so that a root spelled "/." is caught as well.
    EXPECT_NE(place.lexically_normal(), std::filesystem::path("/"));
    EXPECT_NE(w.Drive1()->itemText(i).trimmed(), "/");
    // The media folders, one or two levels down: never a system's mount
    // deep under /mnt.
    const std::string parent = place.parent_path().string();
    // Index 0 is exempt because the user's folder may be anywhere. For the others, /mnt/disk
    // passes by its parent and /media/user/disk by the folder above that, while /mnt/a/b fails.
    EXPECT_TRUE(i == 0 || parent == "/mnt" || parent == "/media" || place.parent_path().parent_path() == "/media" ||
                place.parent_path().parent_path() == "/run/media");
  }
  const std::filesystem::path home = QDir::homePath().toStdString();
  // A home that is "/" has no relative part, and some machines give a home that does not exist;
  // the checks on the first place apply only when neither is the case.
  if (home.has_relative_path() && std::filesystem::is_directory(home)) {
    ASSERT_GE(w.Drive1()->count(), 1);
    EXPECT_EQ(w.Places()[0].root, home.lexically_normal());
    EXPECT_EQ(w.Drive1()->itemText(0).toStdString(), "Cartella personale  " + home.lexically_normal().string());
    EXPECT_EQ(w.Drive1()->currentIndex(), 0);
  }
}

}  // namespace
}  // namespace kvt::testing
