#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/safe_file.h"
#include "core/user_names.h"
#include "core/scoped_hook.h"
#include "../support/temp_home.h"

namespace fs = std::filesystem;

namespace kvt {
namespace {

struct TempDir {
  testing::TempHome folder;
  fs::path path = folder.path();
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ProgramFolder, ResolvesRelativePathsWithoutRegardToCase) {
  TempDir d;
  fs::create_directories(d.path / "Zemo");
  { std::ofstream(d.path / "Zemo" / "cedolina.txt") << "x"; }
  EXPECT_EQ(ResolvePath(d.path, "zemo\\Cedolina.txt"), d.path / "Zemo" / "cedolina.txt");
  EXPECT_EQ(ResolvePath(d.path, "zemo/new.txt"), d.path / "Zemo" / "new.txt");
  EXPECT_EQ(ResolvePath(d.path, "kvt\\a.sse"), d.path / "kvt" / "a.sse");
}

TEST(ProgramFolder, ShippedPagesFollowTheProgramButThePagesTheUserChangedStay) {
  TempDir d;
  fs::path defaults = d.path / "defaults", home = d.path / "home";
  fs::create_directories(defaults / "help" / "guide");
  auto ship = [&](const char* rel, const char* text) { std::ofstream(defaults / "help" / rel, std::ios::binary) << text; };
  ship("index.html", "sommario 1");
  ship("guide/a.html", "pagina a 1");
  ship("guide/b.html", "pagina b 1");
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  ASSERT_TRUE(RefreshShippedFolder(home, defaults, "help"));
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "a.html"), "pagina a 1");

  // The user edits one page; a new version of the program ships new pages.
  { std::ofstream(home / "help" / "guide" / "a.html", std::ios::binary) << "mia pagina a"; }
  ship("index.html", "sommario 2");
  ship("guide/a.html", "pagina a 2");
  ship("guide/c.html", "pagina c 2");
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  ASSERT_TRUE(RefreshShippedFolder(home, defaults, "help"));
  EXPECT_EQ(ReadAll(home / "help" / "index.html"), "sommario 2");
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "a.html"), "mia pagina a");
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "b.html"), "pagina b 1");
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "c.html"), "pagina c 2");

  // Still the user's on the next version too.
  ship("guide/a.html", "pagina a 3");
  ship("guide/b.html", "pagina b 3");
  ASSERT_TRUE(RefreshShippedFolder(home, defaults, "help"));
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "a.html"), "mia pagina a");
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "b.html"), "pagina b 3");

  // A page changed before any record was kept is the user's as well.
  fs::remove(home / "help" / ".installati");
  { std::ofstream(home / "help" / "guide" / "b.html", std::ios::binary) << "mia pagina b"; }
  ship("guide/b.html", "pagina b 4");
  ASSERT_TRUE(RefreshShippedFolder(home, defaults, "help"));
  EXPECT_EQ(ReadAll(home / "help" / "guide" / "b.html"), "mia pagina b");
}

TEST(ProgramFolder, DefaultsFillOnlyWhatIsMissing) {
  TempDir d;
  fs::path defaults = d.path / "defaults", home = d.path / "home";
  fs::create_directories(defaults / "zemo");
  fs::create_directories(defaults / "kvt");
  { std::ofstream(defaults / "kvt" / ".keep"); }
  { std::ofstream(defaults / "zemo" / "a.txt") << "default"; }
  { std::ofstream(defaults / "zemo" / "b.txt") << "default"; }
  fs::create_directories(home / "ZEMO");
  { std::ofstream(home / "ZEMO" / "A.TXT") << "mine"; }
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_TRUE(fs::is_directory(home / "kvt"));
  EXPECT_FALSE(fs::exists(home / "kvt" / ".keep"));
  EXPECT_EQ(ReadAll(home / "ZEMO" / "A.TXT"), "mine");
  EXPECT_FALSE(fs::exists(home / "ZEMO" / "a.txt"));
  EXPECT_EQ(ReadAll(home / "ZEMO" / "b.txt"), "default");
}

TEST(SafeFile, AFailedWriteKeepsTheOldFile) {
  TempDir d;
  fs::path p = d.path / "s.sse";
  ASSERT_EQ(WriteFileReplacing(p, "old content"), WriteResult::Ok);
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 4LL);
    EXPECT_EQ(WriteFileReplacing(p, "new content that does not fit"), WriteResult::DiskFull);
  }
  EXPECT_EQ(ReadAll(p), "old content");
  int files = 0;
  for (auto& e : fs::directory_iterator(d.path)) (void)e, ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  ASSERT_EQ(WriteFileReplacing(p, "new"), WriteResult::Ok);
  EXPECT_EQ(ReadAll(p), "new");
}

TEST(UserNames, NamesThatWouldLeaveTheirFolderAreRefused) {
  struct Case { const char* name; bool ok; } cases[] = {
      {"sistema1", true}, {"Mio sistema è", true}, {"", false}, {"   ", false}, {"../x", false},
      {"a/b", false}, {"a\\b", false}, {"..", false}, {"a\tb", false}, {"c:x", false}, {"a?", false},
      {".", false}, {". .", false}, {" .", false}, {".a", true}, {"a.b", true}};
  for (auto c : cases) {
    std::string why;
    EXPECT_EQ(IsValidUserFileName(c.name, &why), c.ok) << c.name;
    EXPECT_EQ(why.empty(), c.ok) << c.name;
  }
}

}  // namespace
}  // namespace kvt
