#include "system/ui/importa.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../system_fixture.h"
#include "platform/flex_grid.h"

namespace kvt::testing {
namespace {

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
    s_.hooks = &platform_;
    std::filesystem::create_directories(home_ / "andor");
    volume_ = volumeFolder_.path();
  }
  std::unique_ptr<Importa> Open() {
    TransferLinks links;
    links.volumes = [this] {
      return std::vector<TransferVolume>{{"vuoto", volume_ / "manca"}, {"chiavetta", volume_}};
    };
    auto w = std::make_unique<Importa>(s_, links);
    w->show();
    return w;
  }
  static std::vector<std::pair<std::string, std::string>> Rows(Importa& w) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < w.List()->Rows(); ++r)
      rows.emplace_back(w.List()->TextMatrix(r, 0).toStdString(), w.List()->TextMatrix(r, 1).toStdString());
    return rows;
  }

  PlatformHooks platform_;
  TempHome volumeFolder_;
  std::filesystem::path volume_;
};

TEST_F(TransferWindowTest, ExportCopiesTheCurrentRowsSystemToTheChosenVolume) {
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
  Write(volume_ / "ALFA.sse", "new system");
  Write(volume_ / "alfa.cna", "new columns");
  Write(File("kvt/segreto.sse"), "secret");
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
  w->CommApri()->click();
  EXPECT_EQ(Read(File("kvt/alfa.sse")), "new system");
  EXPECT_EQ(Read(File("kvt/alfa.cna")), "new columns");
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].second, "Sistema trasferito\nNella Cartella del programma con successo.");
}

TEST_F(TransferWindowTest, AFailedCopyIsTold) {
  Write(File("kvt/alfa.sse"), "system");
  auto w = Open();
  w->Drive1()->setCurrentIndex(0);  // a volume that is not there
  w->CommApri()->click();
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].first, " Errore Scrittura, lettura:");
  EXPECT_EQ(platform_.boxes[0].second,
            "Controllare il dischetto\nPuo darsi che sia protetto da Scrittura.\nho che non sia inserito regolarmente");
  EXPECT_TRUE(w->CommVisInv()->isHidden());
}

}  // namespace
}  // namespace kvt::testing
