#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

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

// Shipped files go in whole or not at all; a copy an older version left
// cut short or empty (no install recorded) is installed again, a file the
// user changed never is.
TEST(ProgramFolder, ShippedFilesGoInWholeOrNotAtAllAndCutCopiesAreInstalledAgain) {
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home";
  const std::map<std::string, std::string> shipped = {
      {"zemo/archivio2.cna", std::string(3000, 'a')}, {"zemo/quadri.csv", std::string(2000, 'q')},
      {"ridotti/O5N48F0G44V01.cna", std::string(5000, 'r')}, {"help/index.html", std::string(1000, 'h')}};
  for (const auto& [rel, bytes] : shipped) {
    fs::create_directories((defaults / rel).parent_path());
    std::ofstream(defaults / rel, std::ios::binary) << bytes;
  }
  auto programPath = [](std::string rel) {
    for (char& c : rel)
      if (c == '/') c = '\\';
    return rel;
  };

  // The first start, on a disk with room for about half of them.
  ShippedFilesReport first;
  {
    ScopedHook full(SimulateDiskFullAfter, 5500LL);
    EXPECT_FALSE(EnsureProgramFolder(home, defaults, &first));
  }
  EXPECT_TRUE(first.diskFull);
  EXPECT_FALSE(first.notInstalled.empty());
  for (const auto& [rel, bytes] : shipped) {
    SCOPED_TRACE(rel);
    const bool told = std::count(first.notInstalled.begin(), first.notInstalled.end(), programPath(rel)) == 1;
    EXPECT_EQ(fs::exists(home / rel), !told);
    if (!told) {
      EXPECT_EQ(ReadAll(home / rel), bytes);
    }
  }

  // As an older version left the folder: no record, an empty copy, a cut
  // one, and the user's own.
  for (const char* folder : {"zemo", "ridotti", "help"}) fs::remove(home / folder / ".installati");
  std::ofstream(home / "zemo/archivio2.cna", std::ios::binary | std::ios::trunc);
  std::ofstream(home / "ridotti/O5N48F0G44V01.cna", std::ios::binary | std::ios::trunc) << std::string(4096, 'r');
  std::ofstream(home / "zemo/quadri.csv", std::ios::binary | std::ios::trunc) << "mie scelte";
  ShippedFilesReport next;
  EXPECT_TRUE(EnsureProgramFolder(home, defaults, &next));
  EXPECT_FALSE(next.diskFull);
  EXPECT_TRUE(next.notInstalled.empty());
  EXPECT_EQ(ReadAll(home / "zemo/archivio2.cna").size(), 3000u);
  EXPECT_EQ(ReadAll(home / "ridotti/O5N48F0G44V01.cna").size(), 5000u);
  EXPECT_EQ(ReadAll(home / "help/index.html"), shipped.at("help/index.html"));
  EXPECT_EQ(ReadAll(home / "zemo/quadri.csv"), "mie scelte");

  // Once its install is recorded, a file the user empties is the user's.
  std::ofstream(home / "zemo/archivio2.cna", std::ios::binary | std::ios::trunc);
  EXPECT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(ReadAll(home / "zemo/archivio2.cna"), "");
}

// A link inside the program folder that leads out of it: the start-up
// neither writes the shipped files there nor reads what it finds there.
TEST(ProgramFolder, NothingIsReadOrWrittenThroughALinkThatLeavesTheProgramFolder) {
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home", outside = d.path / "fuori";
  for (const char* rel : {"help/index.html", "help/finestre/a.html", "help/finestre/b.html", "zemo/x.txt"}) {
    fs::create_directories((defaults / rel).parent_path());
    std::ofstream(defaults / rel, std::ios::binary) << "spedito " << rel;
  }
  fs::create_directories(outside);
  std::ofstream(outside / "altrui.txt", std::ios::binary) << "altrui";
  fs::create_directories(home / "help");
  fs::create_directories(home / "zemo");
  fs::create_directory_symlink(outside, home / "help" / "finestre");
  fs::create_symlink(outside / "altrui.txt", home / "zemo" / "x.txt");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ShippedFilesReport r;
    EXPECT_FALSE(EnsureProgramFolder(home, defaults, &r));
    std::sort(r.throughLinks.begin(), r.throughLinks.end());
    EXPECT_EQ(r.throughLinks, (std::vector<std::string>{"help\\finestre", "zemo\\x.txt"}));
    EXPECT_TRUE(r.notInstalled.empty());
    int outsideFiles = 0;
    for (const auto& e : fs::directory_iterator(outside)) (void)e, ++outsideFiles;
    EXPECT_EQ(outsideFiles, 1) << "only the outside folder's own file";
    EXPECT_EQ(ReadAll(outside / "altrui.txt"), "altrui");
    EXPECT_TRUE(fs::is_symlink(home / "zemo" / "x.txt"));
    EXPECT_EQ(ReadAll(home / "help" / "index.html"), "spedito help/index.html");
  }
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
