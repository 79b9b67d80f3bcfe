#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTranslator>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>

#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "../scripted_message_box.h"
#include "../support/file_bytes.h"
#include "../support/small_disk.h"
#include "../support/temp_home.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "archive/archive_files.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"

namespace fs = std::filesystem;

namespace {

// One start of the program on `state` as main() makes it, its boxes answered
// and recorded by `hooks` (what an earlier start showed is forgotten first).
void StartOnce(kvt::ProgramState& state, kvt::testing::ScriptedMessageBox<kvt::ShellHooks>& hooks) {
  kvt::ShellServices services = kvt::DefaultShellServices();
  services.EndProcess = [] {};
  hooks.shown.clear();
  state.hooks = nullptr;
  kvt::PrepareProgramState(state);
  state.hooks = &hooks;
  kvt::Serovanta w(state, services);
  EXPECT_TRUE(w.Form_Load());
}

std::map<std::string, fs::file_time_type> Snapshot(const fs::path& root) {
  std::map<std::string, fs::file_time_type> out;
  for (auto& e : fs::recursive_directory_iterator(root))
    out[fs::relative(e.path(), root).string()] = e.last_write_time();
  return out;
}

int StartProgram(const QString& home) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("KVT_HOME", home);
  env.insert("KVT_EXIT_AFTER_START", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(KVT_PROGRAM, {});
  if (!p.waitForFinished(30000)) return -1;
  return p.exitCode();
}

}  // namespace

TEST(Startup, EmptyHomeIsFilledOnceAndNeverRewritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString home = dir.path() + "/home";
  ASSERT_EQ(StartProgram(home), 0);
  fs::path root = home.toStdString();
  for (const char* d : {"kvt", "zemo", "andor", "giocate", "ridotti", "piramide", "picchetto", "immagini"})
    EXPECT_TRUE(fs::is_directory(root / d)) << d;
  EXPECT_GT(fs::file_size(root / "zemo/arch1300.cna"), 28u * 1000);
  EXPECT_GT(fs::file_size(root / "zemo/arch2030.cna"), 28u * 1000);
  EXPECT_FALSE(fs::exists(root / "kvt/.keep"));

  // A user's change survives the next start, and nothing else changes: the
  // next start notes the changed copy in its folder's record (so that later
  // starts need not read it), and the one after changes nothing at all.
  { std::ofstream(root / "zemo/qualearch.txt", std::ios::binary) << " 1 \r\n"; }
  auto before = Snapshot(root);
  ASSERT_EQ(StartProgram(home), 0);
  auto after = Snapshot(root);
  for (const char* noted : {"zemo", "zemo/.installati"}) {
    ASSERT_TRUE(after.count(noted)) << noted;
    before[noted] = after[noted];
  }
  EXPECT_EQ(after, before);
  ASSERT_EQ(StartProgram(home), 0);
  EXPECT_EQ(Snapshot(root), after);
  std::ifstream in(root / "zemo/qualearch.txt", std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(s, " 1 \r\n");
}

// The dialogs Qt builds speak Italian once the program has started.
namespace {

using kvt::testing::SmallDisk;

// Every shipped file (relative to the shipped folder, "/") with its bytes.
std::map<std::string, std::string> ShippedFiles() {
  std::map<std::string, std::string> out;
  const fs::path root = kvt::DefaultsFolder();
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename() != ".keep")
      out[fs::relative(e.path(), root).generic_string()] = kvt::testing::ReadBytes(e.path());
  return out;
}

// How many files a "Disco pieno:" list tells: the first by name, the
// others counted.
std::size_t FilesTold(const std::string& list) {
  const std::size_t named = static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')) + 1;
  const std::size_t at = list.find("e altri ");
  return at == std::string::npos ? named : named - 1 + std::stoul(list.substr(at + 8));
}

}  // namespace

// The first start on a disk too small for the shipped files leaves none of
// them cut, and says the disk is full and which files are missing; the next
// start, with room, installs them, and the copies an older version left
// empty or cut as well.
TEST(Startup, AFirstStartOnAFullDiskCutsNoFileAndTheNextStartInstallsTheRest) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path disk = fs::path(dir.path().toStdString()) / "disco";
  SmallDisk small(disk, 8LL << 20);
  SCOPED_TRACE(small.Mounted() ? "on a tmpfs of 8 MB" : "with the disk-full simulator");
  const std::map<std::string, std::string> shipped = ShippedFiles();
  ASSERT_GT(shipped.size(), 300u);
  kvt::ProgramState state;
  state.home = disk / "home";
  kvt::testing::ScriptedMessageBox<kvt::ShellHooks> hooks;
  const auto start = [&] { StartOnce(state, hooks); };

  start();
  std::size_t missing = 0;
  for (const auto& [rel, bytes] : shipped) {
    const fs::path path = kvt::ResolvePath(state.home, rel);
    if (!fs::exists(path)) ++missing;
    else EXPECT_EQ(fs::file_size(path), bytes.size()) << rel << " is cut";
  }
  EXPECT_GT(missing, 0u);
  const kvt::MessageRequest* full = nullptr;
  for (const auto& m : hooks.shown)
    if (m.caption == "Disco pieno:") full = &m;
  ASSERT_NE(full, nullptr) << "the full disk is told as such";
  // The first files by name, the others counted: every missing one told.
  EXPECT_EQ(FilesTold(full->lines[1]), missing) << full->lines[1];

  // With room; meanwhile the copies an older version left: the working
  // archive empty, the largest table cut to 40,279 of its rows, no record.
  small.Grow();
  for (const char* folder : {"zemo", "ridotti"}) fs::remove(state.home / folder / ".installati");
  kvt::testing::WriteBytes(state.home / "zemo" / "archivio2.cna", "");
  const std::string& table = shipped.at("ridotti/O5N48F0G44V01.cna");
  std::size_t cut = 0;
  for (int row = 0; row < 40279; ++row) cut = table.find("\r\n", cut) + 2;
  kvt::testing::WriteBytes(state.home / "ridotti" / "O5N48F0G44V01.cna", table.substr(0, cut));
  start();
  for (const auto& m : hooks.shown) EXPECT_NE(m.caption, "Disco pieno:");
  for (const auto& [rel, bytes] : shipped) {
    std::string now;
    EXPECT_TRUE(kvt::ReadFileBytes(kvt::ResolvePath(state.home, rel), now)) << rel;
    EXPECT_TRUE(now == bytes) << rel << " is not as shipped";
  }
  EXPECT_GT(state.archive.ArchiveDrawCount, 0);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 52965);
}

// A first start whose flush of the file system fails for want of room (the
// one after the copies, or the last one, after the records) says the disk is
// full and names the copies; the next start, with room, leaves every copy as
// shipped and says nothing more.
TEST(Startup, AFirstStartWhoseFlushFailsSaysTheDiskIsFullAndTheNextStartMendsIt) {
  const std::map<std::string, std::string> shipped = ShippedFiles();
  for (const long long flushesPassing : {0LL, 1LL}) {
    SCOPED_TRACE(flushesPassing == 0 ? "the flush after the copies fails" : "the last flush fails");
    kvt::testing::TempHome temp;
    kvt::ProgramState state;
    state.home = temp.path() / "home";
    kvt::testing::ScriptedMessageBox<kvt::ShellHooks> hooks;
    {
      kvt::ScopedHook failing(kvt::SimulateFailedFlushesAfter, flushesPassing);
      StartOnce(state, hooks);
    }
    const kvt::MessageRequest* full = nullptr;
    for (const auto& m : hooks.shown)
      if (m.caption == "Disco pieno:") full = &m;
    ASSERT_NE(full, nullptr) << "the failed flush is told as a full disk";
    // Every copy of this start was left to the flush.
    EXPECT_EQ(FilesTold(full->lines[1]), shipped.size()) << full->lines[1];

    StartOnce(state, hooks);
    for (const auto& m : hooks.shown) EXPECT_NE(m.caption, "Disco pieno:");
    for (const auto& [rel, bytes] : shipped) {
      std::string now;
      EXPECT_TRUE(kvt::ReadFileBytes(kvt::ResolvePath(state.home, rel), now)) << rel;
      EXPECT_TRUE(now == bytes) << rel << " is not as shipped";
    }
    EXPECT_TRUE(fs::exists(state.home / "zemo" / ".installati"));
  }
}

namespace {

// $KVT_DEFAULTS set for one test, then as it was.
class DefaultsNamed {
 public:
  explicit DefaultsNamed(const fs::path& folder) {
    if (const char* old = std::getenv("KVT_DEFAULTS")) old_ = old;
    ::setenv("KVT_DEFAULTS", folder.c_str(), 1);
  }
  ~DefaultsNamed() { old_ ? ::setenv("KVT_DEFAULTS", old_->c_str(), 1) : ::unsetenv("KVT_DEFAULTS"); }

 private:
  std::optional<std::string> old_;
};

// A copy of the shipped defaults (each file a link to the shipped one) with
// the list an installation writes beside them; with `lacking`, the help
// folder and one reduced table are then deleted from it.
struct CopiedDefaults {
  QTemporaryDir dir;
  fs::path root;
  static constexpr const char* kTable = "ridotti/O4N31F0G33V01.cna";
  explicit CopiedDefaults(bool lacking) : root(dir.path().toStdString() + "/spediti") {
    const fs::path shipped = kvt::DefaultsFolder();
    std::string list;
    for (const auto& e : fs::recursive_directory_iterator(shipped)) {
      const std::string rel = fs::relative(e.path(), shipped).generic_string();
      const bool hidden = e.path().filename().string().front() == '.';
      if (e.is_directory()) {
        fs::create_directories(root / rel);
        list += rel + "/\n";
      } else {
        fs::create_symlink(e.path(), root / rel);
        if (!hidden) list += rel + "\n";
      }
    }
    kvt::testing::WriteBytes(root / kvt::kShippedListFile, list);
    if (lacking) {
      fs::remove_all(root / "help");
      fs::remove(root / kTable);
    }
  }
};

// What the start tells of the copy lacking the help and the table.
void ExpectLackingNamed(const std::string& words, const fs::path& defaults) {
  for (const std::string& part : {defaults.string(), std::string("help (la cartella intera)"),
                                  std::string("ridotti\\O4N31F0G33V01.cna")})
    EXPECT_NE(words.find(part), std::string::npos) << part << " not in:\n" << words;
  EXPECT_EQ(words.find("index.html"), std::string::npos) << "a missing folder's files are not named one by one";
}

}  // namespace

// Defaults that lack part of what their list names fill a new program
// folder with the rest, and the first start says which are missing; the
// next start says nothing more of it.
TEST(Startup, DefaultsLackingPartOfTheirListAreToldOnTheFirstStart) {
  CopiedDefaults lacking(true);
  DefaultsNamed named(lacking.root);
  QTemporaryDir dir;
  kvt::ProgramState state;
  state.home = fs::path(dir.path().toStdString()) / "home";
  kvt::testing::ScriptedMessageBox<kvt::ShellHooks> hooks;
  const auto start = [&] { StartOnce(state, hooks); };
  const auto told = [&] {
    std::vector<std::string> out;
    for (const auto& m : hooks.shown) {
      std::string text;
      for (const auto& l : m.lines) text += l + "\n";
      if (text.find("Mancano alcuni") != std::string::npos) out.push_back(text);
    }
    return out;
  };

  start();
  const std::vector<std::string> first = told();
  ASSERT_EQ(first.size(), 1u);
  ExpectLackingNamed(first[0], lacking.root);
  EXPECT_TRUE(fs::is_regular_file(state.home / "zemo" / "arch1300.cna"));
  EXPECT_FALSE(fs::exists(state.home / CopiedDefaults::kTable));
  std::size_t tables = 0;
  for (const auto& e : fs::directory_iterator(state.home / "ridotti")) tables += e.path().extension() == ".cna";
  EXPECT_EQ(tables, 277u);

  start();
  EXPECT_TRUE(told().empty());
}

// --prepara-cartella from defaults lacking part of their list fills the rest,
// names what is missing on the standard error and ends with status 1, each
// time; from whole defaults it ends with 0 and says nothing.
TEST(Startup, PreparingTheFolderFromDefaultsLackingPartOfTheirListEndsWithStatus1) {
  const auto prepare = [](const fs::path& defaults, const fs::path& home, std::string& err) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("KVT_HOME", QString::fromStdString(home.string()));
    env.insert("KVT_DEFAULTS", QString::fromStdString(defaults.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(KVT_PROGRAM, {"--prepara-cartella"});
    if (!p.waitForFinished(60000)) return -1;
    err = p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };
  QTemporaryDir dir;
  const fs::path home = fs::path(dir.path().toStdString()) / "home";
  CopiedDefaults lacking(true);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    std::string err;
    EXPECT_EQ(prepare(lacking.root, home, err), 1);
    ExpectLackingNamed(err, lacking.root);
    EXPECT_TRUE(fs::is_regular_file(home / "zemo" / "arch1300.cna"));
    EXPECT_TRUE(fs::is_regular_file(home / "ridotti" / "O4N43F0G33V01.cna"));
  }
  CopiedDefaults whole(false);
  std::string err;
  EXPECT_EQ(prepare(whole.root, fs::path(dir.path().toStdString()) / "home2", err), 0);
  EXPECT_EQ(err, "");
}

TEST(Startup, FileDialogsSpeakItalian) {
  const auto translations = kvt::InstallQtItalianTranslations();
  ASSERT_NE(translations, nullptr) << "qtbase_it.qm is missing (package qt6-translations-l10n)";
  QFileDialog dialog(nullptr, "Salva stampa in PDF");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  QApplication::processEvents();
  QStringList captions;
  for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons()) captions << b->text().remove('&');
  EXPECT_TRUE(captions.contains("Salva")) << captions.join(", ").toStdString();
  EXPECT_TRUE(captions.contains("Annulla")) << captions.join(", ").toStdString();
  QStringList labels;
  for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text().remove('&');
  EXPECT_FALSE(labels.contains("Look in:")) << labels.join(", ").toStdString();
  dialog.reject();
}

// Whatever the system's locale, the file dialog writes a file's date and a
// folder's type in Italian once the program has started ("17 Dec" and
// "Folder" before).
TEST(Startup, FileDialogsWriteDatesAndFolderTypesInItalian) {
  const QLocale before;
  const auto translations = kvt::InstallQtItalianTranslations();
  const auto italian = kvt::UseItalianLocale();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sistemi"));
  const QDateTime when(QDate(2026, 12, 17), QTime(23, 24));
  {
    QFile f(dir.path() + "/kvt1.sse");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("1");
    f.flush();  // the write's own time comes first
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
  QFileDialog dialog(nullptr, "Apri");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setDirectory(dir.path());
  dialog.show();
  auto* view = dialog.findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* model = view->model();
  QElapsedTimer t;
  t.start();
  while (model->rowCount(view->rootIndex()) < 2 && t.elapsed() < 5000) QApplication::processEvents();
  std::map<QString, QStringList> rows;  // name: size, type, date
  for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
    const QModelIndex name = model->index(r, 0, view->rootIndex());
    for (int c = 1; c <= 3; ++c) rows[name.data().toString()] << name.siblingAtColumn(c).data().toString();
  }
  dialog.reject();
  QLocale::setDefault(before);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Tipo");
  EXPECT_EQ(rows["sistemi"].value(1), "Cartella");
  EXPECT_EQ(rows["kvt1.sse"].value(2), "17/12/26 23:24");
  EXPECT_FALSE(rows["kvt1.sse"].value(2).contains("Dec"));
}
