#include "system/system_transfer.h"

#include <gtest/gtest.h>

#include "system_fixture.h"

namespace kvt::testing {
namespace {

class TransferTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    std::filesystem::create_directories(home_ / "andor");
    volume_ = volumeFolder_.path();
  }
  TempHome volumeFolder_;
  std::filesystem::path volume_;
};

TEST_F(TransferTest, ListsSystemsThenSchemesAsLowerCaseNamesOfRegularFiles) {
  Write(File("kvt/beta.sse"), "b");
  Write(File("kvt/Alfa.SSE"), "a");
  Write(File("kvt/alfa.cna"), "c");
  Write(File("kvt/nota.txt"), "x");
  Write(File("andor/schema.sck"), "s");
  std::filesystem::create_symlink(File("kvt/beta.sse"), File("kvt/legame.sse"));
  EXPECT_EQ(ListProgramTransferFiles(home_),
            (std::vector<TransferRow>{{"Sistema", "alfa"}, {"Sistema", "beta"}, {"Cruciverba", "schema"}}));

  Write(volume_ / "ZETA.sse", "z");
  Write(volume_ / "gioco.sck", "g");
  Write(volume_ / "zeta.cna", "c");
  std::filesystem::create_symlink(File("kvt/beta.sse"), volume_ / "link.sse");
  std::filesystem::create_directories(volume_ / "cartella.sse");
  EXPECT_EQ(ListVolumeTransferFiles(volume_),
            (std::vector<TransferRow>{{"Cruciverba", "gioco"}, {"Sistema", "zeta"}}));
  EXPECT_TRUE(ListVolumeTransferFiles(volume_ / "manca").empty());
}

TEST_F(TransferTest, ExportCopiesBothFilesOfASystemAndTheSchemeAlone) {
  Write(File("kvt/alfa.sse"), "system");
  Write(File("kvt/alfa.cna"), "columns");
  Write(File("kvt/solo.sse"), "only");
  Write(File("andor/schema.sck"), "scheme");
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "alfa"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(volume_ / "alfa.sse"), "system");
  EXPECT_EQ(Read(volume_ / "alfa.cna"), "columns");
  // Without a columns file the system file goes alone, as a success.
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "solo"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(volume_ / "solo.sse"), "only");
  EXPECT_FALSE(std::filesystem::exists(volume_ / "solo.cna"));
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Cruciverba", "schema"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(volume_ / "schema.sck"), "scheme");
  // A missing source or a volume that is not there.
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "manca"}), TransferOutcome::CopyFailed);
  EXPECT_EQ(TransferFiles(home_, volume_ / "no", true, {"Sistema", "alfa"}), TransferOutcome::CopyFailed);
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", ""}), TransferOutcome::NothingToCopy);
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "../kvt/alfa"}), TransferOutcome::NothingToCopy);
}

TEST_F(TransferTest, ImportReplacesBothFilesOfAnExistingNameAndTakesUpperCaseSources) {
  Write(File("kvt/alfa.sse"), "old system");
  Write(File("kvt/alfa.cna"), "old columns");
  Write(volume_ / "ALFA.SSE", "new system");
  Write(volume_ / "Alfa.cna", "new columns");
  EXPECT_EQ(TransferFiles(home_, volume_, false, {"Sistema", "alfa"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(File("kvt/alfa.sse")), "new system");
  EXPECT_EQ(Read(File("kvt/alfa.cna")), "new columns");

  Write(volume_ / "NUOVO.sse", "n");
  EXPECT_EQ(TransferFiles(home_, volume_, false, {"Sistema", "nuovo"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(File("kvt/nuovo.sse")), "n");
  // Nothing else appeared in the folder (no temporary stays).
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(File("kvt"))) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alfa.cna", "alfa.sse", "nuovo.sse"}));
}

TEST_F(TransferTest, ALinkIsNeverCopied) {
  Write(File("kvt/segreto.txt"), "secret");
  std::filesystem::create_symlink(File("kvt/segreto.txt"), volume_ / "furbo.sse");
  EXPECT_EQ(TransferFiles(home_, volume_, false, {"Sistema", "furbo"}), TransferOutcome::CopyFailed);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/furbo.sse")));
}

}  // namespace
}  // namespace kvt::testing
