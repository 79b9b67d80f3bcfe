/*
 * Checks the listing, copying, place selection and overwrite check used to move files between the
 * program's folder and another volume, on real files in two temporary folders. The tests on files
 * write them to one or both sides, call a function with a {list label, name} row, and compare the
 * result with what the folders then hold. The bool argument sets the direction: true copies from
 * home_ to volume_, false from volume_ to home_. A "Sistema" row stands for name.sse plus an
 * optional name.cna under kvt, a "Cruciverba" row for name.sck under andor.
 */
#include "system/system_transfer.h"

#include <gtest/gtest.h>

#include "system_fixture.h"

namespace kvt::testing {
namespace {

class TransferTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // create_directories accepts a folder that already exists, so this holds whether or not the
    // base set-up made it.
    std::filesystem::create_directories(home_ / "andor");
    volume_ = volumeFolder_.path();
  }
  // Separate from home_, so both sides of a copy can hold the same name with different contents.
  TempHome volumeFolder_;
  std::filesystem::path volume_;
};

TEST_F(TransferTest, ListsSystemsThenSchemesAsLowerCaseNamesOfRegularFiles) {
  Write(File("kvt/beta.sse"), "b");
  Write(File("kvt/Alfa.SSE"), "a");
  // A columns file adds no row of its own: alfa appears once in the expected list.
  Write(File("kvt/alfa.cna"), "c");
  Write(File("kvt/nota.txt"), "x");
  Write(File("andor/schema.sck"), "s");
  // The target is a regular .sse that is itself listed, so only being a link can keep "legame"
  // out.
  std::filesystem::create_symlink(File("kvt/beta.sse"), File("kvt/legame.sse"));
  EXPECT_EQ(ListProgramTransferFiles(home_),
            (std::vector<TransferRow>{{"Sistema", "alfa"}, {"Sistema", "beta"}, {"Cruciverba", "schema"}}));

  Write(volume_ / "ZETA.sse", "z");
  Write(volume_ / "gioco.sck", "g");
  Write(volume_ / "zeta.cna", "c");
  std::filesystem::create_symlink(File("kvt/beta.sse"), volume_ / "link.sse");
  // A folder with a matching extension must not pass for a system.
  std::filesystem::create_directories(volume_ / "cartella.sse");
  // Here the scheme row comes before the system row, the reverse of the program's list above.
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
  // The missing columns file must not leave an empty one at the destination.
  EXPECT_FALSE(std::filesystem::exists(volume_ / "solo.cna"));
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Cruciverba", "schema"}), TransferOutcome::Copied);
  EXPECT_EQ(Read(volume_ / "schema.sck"), "scheme");
  // A missing source or a volume that is not there.
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "manca"}), TransferOutcome::CopyFailed);
  EXPECT_EQ(TransferFiles(home_, volume_ / "no", true, {"Sistema", "alfa"}), TransferOutcome::CopyFailed);
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", ""}), TransferOutcome::NothingToCopy);
  // This path would resolve to the existing kvt/alfa.sse, so the refusal comes from the name
  // itself and not from a missing source. A plain name without a file gives CopyFailed instead.
  EXPECT_EQ(TransferFiles(home_, volume_, true, {"Sistema", "../kvt/alfa"}), TransferOutcome::NothingToCopy);
}

TEST_F(TransferTest, ImportReplacesBothFilesOfAnExistingNameAndTakesUpperCaseSources) {
  Write(File("kvt/alfa.sse"), "old system");
  Write(File("kvt/alfa.cna"), "old columns");
  Write(volume_ / "ALFA.SSE", "new system");
  // The two sources differ in case from each other and from the row, so each must be matched
  // without regard to case; the copies take the row's lower-case name.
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
  // directory_iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"alfa.cna", "alfa.sse", "nuovo.sse"}));
}

TEST_F(TransferTest, ALinkIsNeverCopied) {
  Write(File("kvt/segreto.txt"), "secret");
  // The target exists and holds text, so a copy that followed the link would succeed and bring
  // "secret" in.
  std::filesystem::create_symlink(File("kvt/segreto.txt"), volume_ / "furbo.sse");
  EXPECT_EQ(TransferFiles(home_, volume_, false, {"Sistema", "furbo"}), TransferOutcome::CopyFailed);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/furbo.sse")));
}

// The places: the user's own folder, then media mount points, each once;
// never the root folder nor a folder of the system.
TEST_F(TransferTest, PlacesAreTheUsersFolderThenMountedMediaNeverTheRoot) {
  const std::filesystem::path user = volume_;
  // Each entry is a mount path and its volume name. Near misses are mixed in: /mediateca only
  // shares leading letters with /media, relativa/media is not absolute, /run/media/anna stops at
  // the user's level, and /media/anna/CHIAVETTA/dentro lies below a medium already listed.
  const std::vector<TransferMount> mounts = {
      {"/", "root"}, {"/boot", ""}, {"/home", ""}, {"/media", ""}, {"/media/anna/CHIAVETTA", "CHIAVETTA"},
      {"/run/media/anna/SD/", ""}, {"/mnt/disco", "/mnt/disco"}, {"/mnt", ""}, {"/media/anna/CHIAVETTA", ""},
      {"/run/user/1000", ""}, {"/mediateca", ""}, {"relativa/media", ""}, {"/mnt/sistema/strumenti/v1", ""},
      {"/run/media/anna", ""}, {"/media/anna/CHIAVETTA/dentro", ""}, {"/media/DISCO", ""}};
  const std::vector<TransferPlace> places = TransferPlacesAmong(user, mounts);
  std::vector<std::pair<std::string, std::string>> got;
  for (const TransferPlace& p : places) got.emplace_back(p.label, p.root.string());
  // Places keep the order of the mounts. The bracketed name is left out when it is empty or equals
  // the path, as for /mnt/disco; the trailing slash of SD/ is dropped; the second CHIAVETTA entry,
  // without a name, does not displace the first.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"Cartella personale  " + user.lexically_normal().string(), user.lexically_normal().string()},
                     {"/media/anna/CHIAVETTA  [CHIAVETTA]", "/media/anna/CHIAVETTA"},
                     {"/run/media/anna/SD", "/run/media/anna/SD"},
                     {"/mnt/disco", "/mnt/disco"},
                     {"/media/DISCO", "/media/DISCO"}}));
  // A user whose folder is the root, or none, or missing: media alone.
  for (const std::filesystem::path& folder : {std::filesystem::path("/"), std::filesystem::path(),
                                              std::filesystem::path("//"), volume_ / "manca"}) {
    SCOPED_TRACE(folder.string());
    const std::vector<TransferPlace> only = TransferPlacesAmong(folder, {{"/", ""}, {"/mnt/disco", ""}});
    // ASSERT ends the test here on a wrong size, so only[0] is never read from an empty vector.
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].root, "/mnt/disco");
  }
}

// Whether a copy replaces a file there: the main file or, for a system, its
// columns alone; a scheme's name beside a system's does not count.
TEST_F(TransferTest, ACopyReplacesAFileWhenTheMainFileOrTheColumnsStandThere) {
  Write(File("kvt/alfa.sse"), "s");
  Write(File("andor/gioco.sck"), "g");
  EXPECT_FALSE(TransferReplacesFile(home_, volume_, true, {"Sistema", "alfa"}));
  // Columns alone are enough for a yes, in any case of letters, even though the volume has no
  // alfa.sse and the source has no columns to send.
  Write(volume_ / "ALFA.CNA", "c");
  EXPECT_TRUE(TransferReplacesFile(home_, volume_, true, {"Sistema", "alfa"}));
  EXPECT_FALSE(TransferReplacesFile(home_, volume_, true, {"Cruciverba", "gioco"}));
  Write(volume_ / "gioco.cna", "c");
  EXPECT_FALSE(TransferReplacesFile(home_, volume_, true, {"Cruciverba", "gioco"}));
  Write(volume_ / "Gioco.sck", "g");
  EXPECT_TRUE(TransferReplacesFile(home_, volume_, true, {"Cruciverba", "gioco"}));
  // Into the program: kvt\alfa.sse stands there.
  EXPECT_TRUE(TransferReplacesFile(home_, volume_, false, {"Sistema", "alfa"}));
  EXPECT_FALSE(TransferReplacesFile(home_, volume_, false, {"Sistema", "nuovo"}));
  // kvt/alfa.sse exists, yet a name with path parts answers false, in line with TransferFiles,
  // which copies nothing for it.
  EXPECT_FALSE(TransferReplacesFile(home_, volume_, false, {"Sistema", "../kvt/alfa"}));
}

}  // namespace
}  // namespace kvt::testing
