#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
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
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // the shipped files here bear any name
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

// A first start copies hundreds of shipped files: they are made durable
// together (the files, one flush of the file system, then the records that
// name them, flushed in turn), not with a flush each. A start cut short
// before the records, leaving a copy empty, is mended by the next one.
TEST(ProgramFolder, AFirstStartFlushesTheCopiedFolderOnceNotEachFile) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // the shipped files here bear any name
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home";
  for (const char* folder : {"zemo", "help", "ridotti"}) {
    fs::create_directories(defaults / folder / "sotto");
    for (int i = 0; i < 60; ++i)
      std::ofstream(defaults / folder / (i % 2 ? "sotto" : ".") / ("f" + std::to_string(i) + ".txt"))
          << "shipped " << folder << " " << i;
  }
  const long long before = FileSystemFlushes();
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_LE(FileSystemFlushes() - before, 2);
  EXPECT_EQ(ReadAll(home / "help" / "sotto" / "f7.txt"), "shipped help 7");
  EXPECT_TRUE(fs::exists(home / "zemo" / ".installati"));

  // Nothing to install: no flush at all.
  const long long again = FileSystemFlushes();
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(FileSystemFlushes(), again);

  // Cut short before the records were on disk: no record, one copy empty.
  fs::remove(home / "ridotti" / ".installati");
  { std::ofstream(home / "ridotti" / "f4.txt", std::ios::trunc); }
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(ReadAll(home / "ridotti" / "f4.txt"), "shipped ridotti 4");
  EXPECT_TRUE(fs::exists(home / "ridotti" / ".installati"));

  // A new version of copies a record vouches for: each is on disk before it
  // replaces the old one (a copy cut short there would pass for the user's).
  for (int i : {2, 4, 6}) std::ofstream(defaults / "zemo" / ("f" + std::to_string(i) + ".txt")) << "new " << i;
  const long long upgrade = FileSystemFlushes();
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_GE(FileSystemFlushes() - upgrade, 3 + 2);
  EXPECT_EQ(ReadAll(home / "zemo" / "f4.txt"), "new 4");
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

// The bytes of every shipped folder's record (what a start must read).
std::uintmax_t RecordBytes(const fs::path& home) {
  std::uintmax_t n = 0;
  for (const auto& e : fs::directory_iterator(home))
    if (fs::exists(e.path() / ".installati")) n += fs::file_size(e.path() / ".installati");
  return n;
}

// A start after the install settles every shipped file from the records:
// it reads the records and nothing else.
TEST(ProgramFolder, AStartOfAnInstalledFolderReadsOnlyTheRecords) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // the shipped files here bear any name
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home";
  std::uintmax_t shippedBytes = 0;
  for (const auto& [rel, bytes] : std::map<std::string, std::string>{
           {"zemo/archivio2.cna", std::string(30000, 'a')}, {"zemo/vuoto.txt", ""},
           {"ridotti/O5N48F0G44V01.cna", std::string(50000, 'r')}, {"help/index.html", std::string(1000, 'h')},
           {"help/finestre/a.html", std::string(2000, 'p')}}) {
    fs::create_directories((defaults / rel).parent_path());
    std::ofstream(defaults / rel, std::ios::binary) << bytes;
    shippedBytes += bytes.size();
  }
  ShippedFilesReport first;
  ASSERT_TRUE(EnsureProgramFolder(home, defaults, &first));
  EXPECT_GE(first.bytesRead, shippedBytes);
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    const std::uintmax_t records = RecordBytes(home);
    ShippedFilesReport r;
    ASSERT_TRUE(EnsureProgramFolder(home, defaults, &r));
    EXPECT_EQ(r.bytesRead, records);
  }
}

// After the install the user changes a copy, and a new version of the
// program ships a new content of the same size under the same write time.
// Whatever the user did, a copy the user changed stays and a copy still as
// installed follows the program; a start reads a copy or a shipped file only
// when the record and the sizes cannot tell, and knows it afterwards.
TEST(ProgramFolder, ChangedCopiesAreToldFromTheRecordTheSizesAndOnlyThenTheBytes) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // the shipped files here bear any name
  const std::string installed(1000, 'i'), sameSize(1000, 'u'), next(1000, 'n');
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    bool kept;          // the user's copy stays
    bool settledBySize;  // the start with the new version reads nothing of it
  };
  auto writeKeepingTime = [](const fs::path& p, const std::string& bytes) {
    const auto time = fs::last_write_time(p);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(p, time);
  };
  const Case cases[] = {
      {"left as installed", [](const fs::path&) {}, false, false},
      {"the same size, other bytes", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << sameSize; },
       true, false},
      {"the same size and write time, other bytes", [&](const fs::path& p) { writeKeepingTime(p, sameSize); },
       true, false},
      {"rewritten with the bytes installed", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << installed; },
       false, false},
      {"a new file of the bytes installed and the same write time",
       [&](const fs::path& p) {
         const auto time = fs::last_write_time(p);
         std::ofstream(p.string() + ".new", std::ios::binary) << installed;
         fs::rename(p.string() + ".new", p);
         fs::last_write_time(p, time);
       },
       false, false},
      {"longer", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(1500, 'u'); }, true, true},
      {"cut short", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << installed.substr(0, 600); }, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    const fs::path defaults = d.path / "defaults", home = d.path / "home";
    const fs::path shipped = defaults / "zemo" / "quadri.csv", copy = home / "zemo" / "quadri.csv";
    fs::create_directories(defaults / "zemo");
    std::ofstream(shipped, std::ios::binary) << installed;
    std::ofstream(defaults / "zemo" / "altro.txt", std::ios::binary) << "altro";
    ASSERT_TRUE(EnsureProgramFolder(home, defaults));
    ASSERT_TRUE(EnsureProgramFolder(home, defaults));
    c.change(copy);
    const std::string mine = ReadAll(copy);
    writeKeepingTime(shipped, next);

    std::uintmax_t records = RecordBytes(home);
    ShippedFilesReport r;
    ASSERT_TRUE(EnsureProgramFolder(home, defaults, &r));
    EXPECT_EQ(ReadAll(copy), c.kept ? mine : next);
    if (c.settledBySize) {
      EXPECT_EQ(r.bytesRead, records);
    } else {
      EXPECT_GT(r.bytesRead, records);
    }
    // Known from then on: the next start reads the records only.
    records = RecordBytes(home);
    ShippedFilesReport again;
    ASSERT_TRUE(EnsureProgramFolder(home, defaults, &again));
    EXPECT_EQ(again.bytesRead, records);
  }
}

// A record an older version wrote (no line of what is known) is read as it
// stands: a copy the user changed stays, one still as installed follows the
// program; the record is then completed, in lines an older version passes
// over (no blank in them), and the next start reads only the records.
// A record holding lines the program passes over (a name twice, a line of
// no form) that still says what the start would record is written again in
// the program's own form: it names each file once.
TEST(ProgramFolder, ARecordNotInTheProgramsFormIsWrittenAgain) {
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home";
  fs::create_directories(defaults / "help");
  std::ofstream(defaults / "help" / "index.html", std::ios::binary) << "sommario";
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  const fs::path record = home / "help" / ".installati";
  const std::string own = ReadAll(record);
  const std::string first = own.substr(0, own.find("\r\n") + 2);
  ASSERT_EQ(first.substr(17), "index.html\r\n");
  // The same name told first with another fingerprint, then a stray line.
  std::ofstream(record, std::ios::binary | std::ios::trunc)
      << "0123456789abcdef index.html\r\nriga qualunque\r\n" << own;
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(ReadAll(record), own);
}

TEST(ProgramFolder, ARecordAnOlderVersionWroteStillDecidesAndIsCompleted) {
  TempDir d;
  const fs::path defaults = d.path / "defaults", home = d.path / "home";
  auto ship = [&](const char* rel, const std::string& text) {
    fs::create_directories((defaults / rel).parent_path());
    std::ofstream(defaults / rel, std::ios::binary) << text;
  };
  ship("help/index.html", "sommario 1");
  ship("help/a.html", "pagina a 1");
  ship("help/b.html", "pagina b 1");
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  const fs::path record = home / "help" / ".installati";
  std::string older;
  {
    std::istringstream lines(ReadAll(record));
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 17 && line[16] == ' ') older += line + "\n";
  }
  ASSERT_NE(older, ReadAll(record)) << "the record holds more than an older version wrote";
  std::ofstream(record, std::ios::binary | std::ios::trunc) << older;

  std::ofstream(home / "help" / "a.html", std::ios::binary) << "mia pagina a";
  ship("help/a.html", "pagina a 2");
  ship("help/b.html", "pagina b 2");
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(ReadAll(home / "help" / "a.html"), "mia pagina a");
  EXPECT_EQ(ReadAll(home / "help" / "b.html"), "pagina b 2");
  EXPECT_EQ(ReadAll(home / "help" / "index.html"), "sommario 1");

  std::istringstream lines(ReadAll(record));
  int named = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    if (line.size() > 17 && line[16] == ' ') ++named;
    else EXPECT_EQ(line.find(' '), std::string::npos);
  }
  EXPECT_EQ(named, 3);
  const std::uintmax_t records = RecordBytes(home);
  ShippedFilesReport r;
  ASSERT_TRUE(EnsureProgramFolder(home, defaults, &r));
  EXPECT_EQ(r.bytesRead, records);
  ship("help/a.html", "pagina a 3");
  ASSERT_TRUE(EnsureProgramFolder(home, defaults));
  EXPECT_EQ(ReadAll(home / "help" / "a.html"), "mia pagina a");
}

// A link inside the program folder that leads out of it: the start-up
// neither writes the shipped files there nor reads what it finds there.
// $KVT_DEFAULTS set (or unset) for one test, then as it was.
class DefaultsVariable {
 public:
  explicit DefaultsVariable(const char* value) {
    if (const char* old = std::getenv("KVT_DEFAULTS")) old_ = old;
    value ? ::setenv("KVT_DEFAULTS", value, 1) : ::unsetenv("KVT_DEFAULTS");
  }
  ~DefaultsVariable() { old_ ? ::setenv("KVT_DEFAULTS", old_->c_str(), 1) : ::unsetenv("KVT_DEFAULTS"); }

 private:
  std::optional<std::string> old_;
};

// An installed program finds its defaults beside itself and never in the
// sources it was built from; one run where it was built reads the sources';
// $KVT_DEFAULTS is the only place looked at when set.
TEST(ProgramFolder, DefaultsAreFoundBesideTheProgramInItsBuildOrWhereTheVariableSays) {
  TempDir d;
  const fs::path installed = d.path / "usr", moved = d.path / "altrove";
  const fs::path shipped = installed / "share" / "kvt-serovanta";
  fs::create_directories(shipped / "kvt");
  fs::create_directories(shipped / "zemo");
  fs::create_directories(moved / "bin");
  {
    DefaultsVariable unset(nullptr);
    DefaultsLookup found = FindDefaultsFolder(installed / "bin" / "kvt-serovanta");
    EXPECT_EQ(found.found, shipped);
    EXPECT_EQ(found.lookedIn, std::vector<fs::path>{shipped});

    // Moved away from its defaults: nothing found, and only beside it looked
    // at, though the sources are there.
    DefaultsLookup none = FindDefaultsFolder(moved / "bin" / "kvt-serovanta");
    EXPECT_TRUE(none.found.empty());
    EXPECT_EQ(none.lookedIn, std::vector<fs::path>{moved / "share" / "kvt-serovanta"});
    const std::string words = DefaultsMissingWords(none, d.path / "casa");
    EXPECT_NE(words.find((moved / "share" / "kvt-serovanta").string()), std::string::npos) << words;
    EXPECT_NE(words.find("KVT_DEFAULTS"), std::string::npos) << words;

    // Half a tree is no defaults.
    fs::create_directories(moved / "share" / "kvt-serovanta" / "kvt");
    EXPECT_TRUE(FindDefaultsFolder(moved / "bin" / "kvt-serovanta").found.empty());

    // This test runs from the build folder, and the program lies at the top
    // of it: both read the sources' data/.
    EXPECT_EQ(FindDefaultsFolder().found, fs::path(KVT_DEFAULTS_DIR));
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(FindDefaultsFolder(self.parent_path().parent_path() / "kvt-serovanta").found, fs::path(KVT_DEFAULTS_DIR));
    EXPECT_EQ(DefaultsFolder(), fs::path(KVT_DEFAULTS_DIR));
  }
  {
    DefaultsVariable named(shipped.c_str());
    EXPECT_EQ(FindDefaultsFolder(moved / "bin" / "kvt-serovanta").found, shipped);
    EXPECT_EQ(DefaultsFolder(), shipped);
  }
  {
    DefaultsVariable mistyped((d.path / "nessuna").c_str());
    DefaultsLookup none = FindDefaultsFolder(installed / "bin" / "kvt-serovanta");
    EXPECT_TRUE(none.found.empty());
    EXPECT_EQ(none.lookedIn, std::vector<fs::path>{d.path / "nessuna"});
    // Never the current folder.
    EXPECT_EQ(DefaultsFolder(), d.path / "nessuna");
  }
  EXPECT_TRUE(IsNewProgramFolder(d.path / "casa"));
  EXPECT_FALSE(IsNewProgramFolder(installed / "share" / "kvt-serovanta"));
}

// A program in a build folder (one holding CMakeCache.txt, at any depth
// below it) reads the defaults the build's file names; the same file beside
// an installed program, with no build folder around it, is never read.
TEST(ProgramFolder, OnlyAProgramInItsBuildFolderReadsTheFileThatNamesTheSources) {
  TempDir d;
  DefaultsVariable unset(nullptr);
  const fs::path data = d.path / "sorgenti" / "data", build = d.path / "costruzione";
  fs::create_directories(data / "kvt");
  fs::create_directories(data / "zemo");
  fs::create_directories(build / "tests");
  std::ofstream(build / kBuildDefaultsFile, std::ios::binary) << data.string() << "\n";
  for (const fs::path& program : {build / "kvt-serovanta", build / "tests" / "kvt_core_tests"}) {
    SCOPED_TRACE(program.string());
    // No CMakeCache.txt yet: no build folder, the file is not read.
    EXPECT_EQ(FindDefaultsFolder(program).lookedIn,
              std::vector<fs::path>{program.parent_path().parent_path() / "share" / "kvt-serovanta"});
  }
  std::ofstream(build / "CMakeCache.txt", std::ios::binary) << "# cache\n";
  for (const fs::path& program : {build / "kvt-serovanta", build / "tests" / "kvt_core_tests"}) {
    SCOPED_TRACE(program.string());
    const DefaultsLookup found = FindDefaultsFolder(program);
    EXPECT_EQ(found.found, data);
    EXPECT_EQ(found.lookedIn.back(), data);
  }
  // The file beside an installed program: only the prefix is looked in.
  const fs::path prefix = d.path / "usr";
  fs::create_directories(prefix / "bin");
  fs::copy_file(build / kBuildDefaultsFile, prefix / "bin" / kBuildDefaultsFile);
  fs::copy_file(build / kBuildDefaultsFile, prefix / kBuildDefaultsFile);
  const DefaultsLookup installed = FindDefaultsFolder(prefix / "bin" / "kvt-serovanta");
  EXPECT_TRUE(installed.found.empty());
  EXPECT_EQ(installed.lookedIn, std::vector<fs::path>{prefix / "share" / "kvt-serovanta"});
  // A file that names no absolute folder is no lead.
  std::ofstream(build / kBuildDefaultsFile, std::ios::binary | std::ios::trunc) << "data\n";
  EXPECT_TRUE(FindDefaultsFolder(build / "kvt-serovanta").found.empty());
}

// Shipped files that are links to files elsewhere (a package that links
// its duplicates, a copy of the defaults made of links) are installed as
// the files they lead to, under their own names.
TEST(ProgramFolder, ShippedFilesThatAreLinksAreInstalledAsTheFilesTheyLeadTo) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // the shipped files here bear any name
  TempDir d;
  const fs::path elsewhere = d.path / "altrove", defaults = d.path / "spediti", home = d.path / "casa";
  fs::create_directories(elsewhere);
  fs::create_directories(defaults / "zemo" / "sotto");
  std::ofstream(elsewhere / "a.txt", std::ios::binary) << "contenuto a";
  fs::create_symlink(elsewhere / "a.txt", defaults / "zemo" / "quadri.csv");
  fs::create_symlink(elsewhere / "a.txt", defaults / "zemo" / "sotto" / "b.txt");
  ShippedFilesReport r;
  EXPECT_TRUE(EnsureProgramFolder(home, defaults, &r));
  EXPECT_TRUE(r.throughLinks.empty());
  for (const char* rel : {"zemo/quadri.csv", "zemo/sotto/b.txt"}) {
    EXPECT_FALSE(fs::is_symlink(home / rel)) << rel;
    EXPECT_EQ(ReadAll(home / rel), "contenuto a") << rel;
  }
}

// The installation's list of the shipped defaults tells what a copy of them
// lacks: a missing folder once for all it holds, a missing file by its name;
// a list line that could lead out of the folder is no entry.
TEST(ProgramFolder, DefaultsLackingPartOfTheirListAreNamed) {
  TempDir d;
  const fs::path defaults = d.path / "spediti";
  for (const char* rel : {"zemo/quadri.csv", "ridotti/O4N31F0G22V01.cna", "ridotti/O4N43F0G22V01.cna",
                          "help/index.html", "help/finestre/a.html", "immagini/Natale/natale1.gif"}) {
    fs::create_directories((defaults / rel).parent_path());
    std::ofstream(defaults / rel, std::ios::binary) << rel;
  }
  // No list: nothing to tell (the sources' data/, a copy made by hand).
  EXPECT_TRUE(MissingDefaults(defaults).empty());
  std::string list;
  for (const char* entry : {"help/", "help/finestre/", "help/finestre/a.html", "help/index.html", "immagini/",
                            "immagini/Natale/", "immagini/Natale/natale1.gif", "ridotti/",
                            "ridotti/O4N31F0G22V01.cna", "ridotti/O4N43F0G22V01.cna", "zemo/", "zemo/quadri.csv"})
    list += std::string(entry) + "\r\n";
  std::ofstream(defaults / kShippedListFile, std::ios::binary) << list;
  EXPECT_TRUE(MissingDefaults(defaults).empty());

  fs::remove_all(defaults / "help");
  fs::remove(defaults / "ridotti" / "O4N43F0G22V01.cna");
  fs::remove(defaults / "immagini" / "Natale" / "natale1.gif");
  fs::create_directory(defaults / "immagini" / "Natale" / "natale1.gif");  // a folder is no file
  const std::vector<std::string> missing = MissingDefaults(defaults);
  EXPECT_EQ(missing, (std::vector<std::string>{"help (la cartella intera)", "immagini\\Natale\\natale1.gif",
                                               "ridotti\\O4N43F0G22V01.cna"}));

  const std::string words = DefaultsIncompleteWords(defaults, missing, 2);
  for (const std::string& part : {defaults.string(), std::string("help (la cartella intera)"),
                                  std::string("immagini\\Natale\\natale1.gif"), std::string("... e altri 1")})
    EXPECT_NE(words.find(part), std::string::npos) << part << "\n" << words;
  EXPECT_EQ(words.find("O4N43F0G22V01"), std::string::npos) << words;

  const struct {
    const char* line;
    bool entry;
  } lines[] = {
      {"zemo/quadri.csv", true}, {"help/", true},  {"/etc/passwd", false}, {"../fuori/x", false},
      {"help/../../x", false},   {"./zemo", false}, {"help//a", false},     {"zemo\\x", false},
      {"", false},               {"zemo/a\tb", false},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.line);
    const std::vector<std::string> entries = ParseShippedList(std::string(l.line) + "\n");
    EXPECT_EQ(entries.size(), l.entry ? 1u : 0u);
  }
}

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
