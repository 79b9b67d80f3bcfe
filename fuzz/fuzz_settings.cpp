// Every settings file: what is read, written and read again gives the same
// bytes, and the start-up's reading changes no file. The record of the
// shipped help pages (help\.installati) decides only which shipped page
// replaces a user's page: whatever it says, every page ends as shipped or as
// the user left it, nothing outside the folder changes, and a second
// refresh changes nothing. The start-up's readings of the universal
// calibration (its panel shape and its head) agree with what the program
// writes; the shipped defaults' list names as missing only what it lists
// and is not there. A killed process's record of temporaries made outside
// the folder removes only that process's own temporaries there.
#include <cstdlib>

#include "archive/archive_files.h"
#include "archive/internet_settings.h"
#include "archive/search_settings.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "printing/print_settings_files.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

// parse(bytes, state) then write(state): the second round gives the first
// round's bytes.
template <typename Parse, typename Write>
void RoundTrip(const std::string& bytes, Parse parse, Write write) {
  ProgramState a;
  parse(bytes, a);
  const std::string once = write(a);
  ProgramState b;
  parse(once, b);
  FUZZ_CHECK(write(b) == once);
}

// A file loaded from the folder and saved, twice: the two saves agree.
template <typename Load, typename Save>
void FileRoundTrip(const char* rel, const std::string& bytes, Load load, Save save) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  Put(s.Path(rel), bytes);
  load(s);
  FUZZ_CHECK(Get(s.Path(rel)) == bytes);  // reading changed nothing
  FUZZ_CHECK(save(s));
  const std::string once = Get(s.Path(rel));
  ProgramState t;
  t.home = Home();
  load(t);
  FUZZ_CHECK(save(t));
  FUZZ_CHECK(Get(t.Path(rel)) == once);
}

void HelpRecord(const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path defaults = Home() / "spedito", home = Home() / "casa";
  std::error_code ec;
  fs::remove_all(defaults, ec);
  fs::remove_all(home, ec);
  const std::pair<const char*, const char*> shipped[] = {
      {"index.html", "<html>Sommario</html>"}, {"sub/b.htm", "<p>B</p>"}, {"Capitolo.html", ""}};
  for (const auto& [rel, text] : shipped) {
    fs::create_directories((defaults / "help" / rel).parent_path());
    Put(defaults / "help" / rel, text);
  }
  const auto parts = Split(bytes, 3);
  fs::create_directories(home / "help/sub");
  fs::create_directories(home / "zemo");
  Put(home / "zemo/fuori.txt", "fuori");
  Put(home / "help/.installati", parts[0]);
  // The user's own versions of two pages; the third is missing.
  const std::string* user[] = {&parts[1], &parts[2], nullptr};
  for (std::size_t k = 0; k < 3; ++k)
    if (user[k] != nullptr && !user[k]->empty()) Put(home / "help" / shipped[k].first, *user[k]);
  FUZZ_CHECK(RefreshShippedFolder(home, defaults, "help"));
  FUZZ_CHECK(Get(home / "zemo/fuori.txt") == "fuori");
  // The record names only shipped pages, each once, and every page that is
  // as shipped; a page of the user's it did not know stays unnamed.
  const std::string record = Get(home / "help/.installati");
  std::vector<std::string> named;
  TextReader lines(record);
  for (std::string line; lines.ReadRawLine(line);) {
    if (!line.empty() && line[0] == '+') continue;  // what is known of a page's copy, no page of its own
    FUZZ_CHECK(line.size() > 17 && line[16] == ' ');
    named.push_back(line.substr(17));
  }
  FUZZ_CHECK(std::adjacent_find(named.begin(), named.end()) == named.end());
  for (const std::string& rel : named)
    FUZZ_CHECK(rel == "index.html" || rel == "sub/b.htm" || rel == "Capitolo.html");
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string now = Get(home / "help" / shipped[k].first);
    const bool userPage = user[k] != nullptr && !user[k]->empty();
    FUZZ_CHECK(now == shipped[k].second || (userPage && now == *user[k]));
    if (now == shipped[k].second)
      FUZZ_CHECK(std::find(named.begin(), named.end(), shipped[k].first) != named.end());
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.is_regular_file()) files.emplace_back(e.path().string(), Get(e.path()));
  FUZZ_CHECK(RefreshShippedFolder(home, defaults, "help"));
  std::vector<std::pair<std::string, std::string>> again;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.is_regular_file()) again.emplace_back(e.path().string(), Get(e.path()));
  std::sort(files.begin(), files.end());
  std::sort(again.begin(), again.end());
  FUZZ_CHECK(again == files);
  fs::remove_all(defaults, ec);
  fs::remove_all(home, ec);
}

// zemo\<the default universal calibration><extension>.
std::string CalibrationFile(const char* extension) {
  return std::string("zemo\\") + kDefaultUniversalCalibration + extension;
}

// Every file the start-up noted as damaged is `rel`.
bool OnlyNoted(const ProgramState& s, const std::string& rel) {
  return std::all_of(s.shell.DamagedFiles.begin(), s.shell.DamagedFiles.end(),
                     [&](const DamagedFileNote& d) { return d.file == rel; });
}

// The panel shape as the start-up reads it (zemo\Prova.txr): the reading
// changes no file and notes a file it could not read whole; the shape it
// read, written in the file's form, reads back whole and the same.
void StartupPanelShape(const std::string& bytes) {
  ClearHome();
  const std::string rel = CalibrationFile(".txr");
  ProgramState s;
  s.home = Home();
  Put(s.Path(rel), bytes);
  const auto before = Snapshot();
  const bool whole = ReadPanelShape(s);
  FUZZ_CHECK(Snapshot() == before);
  FUZZ_CHECK(OnlyNoted(s, rel));
  if (!whole) FUZZ_CHECK(!s.shell.DamagedFiles.empty());
  const PanelShapeFile shape = PanelShapeOf(s.settings);
  ClearHome();
  Put(s.Path(rel), PanelShapeBytes(shape));
  ProgramState t;
  t.home = Home();
  FUZZ_CHECK(ReadPanelShape(t));
  FUZZ_CHECK(t.shell.DamagedFiles.empty());
  const PanelShapeFile again = PanelShapeOf(t.settings);
  FUZZ_CHECK(again.PanelColumns == shape.PanelColumns && again.PanelRows == shape.PanelRows &&
             again.numbers == shape.numbers);
}

// The universal calibration's head as the start-up reads it (zemo\Prova.txx,
// through TaratStampa): the reading changes no file, keeps only panel counts
// a slip can hold, and notes no other file. What the calibration panel reads
// of the same file, saved in the panel's form, the start-up reads whole,
// with the same panels.
void StartupCalibrationHead(const std::string& bytes) {
  ClearHome();
  const std::string rel = CalibrationFile(".txx");
  ProgramState s;
  s.home = Home();
  Put(s.Path(rel), bytes);
  const auto before = Snapshot();
  TaratStampa(s);
  FUZZ_CHECK(Snapshot() == before);
  FUZZ_CHECK(PanelCountsAllowed(s.settings.PanelsAcross, s.settings.PanelsDown));
  FUZZ_CHECK(OnlyNoted(s, rel));

  ProgramState panel;
  panel.home = Home();
  NameDefaultUniversalCalibration(panel.settings);
  SlipCalibration c;
  if (!ReadUniversalCalibration(panel, c)) return;
  const SettingsState& p = panel.settings;
  ClearHome();
  Put(panel.Path(rel), UniversalCalibrationBytes(c, {p.PanelGapX, p.PanelGapY, p.PanelsAcross, p.PanelsDown}));
  ProgramState t;
  t.home = Home();
  TaratStampa(t);
  FUZZ_CHECK(t.shell.DamagedFiles.empty());
  FUZZ_CHECK(t.settings.PanelsAcross == p.PanelsAcross && t.settings.PanelsDown == p.PanelsDown);
}

// The shipped defaults' list (.elenco) over a small defaults folder: it
// never leads out of the folder, and what the start is told is missing is
// listed and not there; what is listed and there is never told. Then the
// file of a build folder that names the sources' data/ (the second part): a
// program in that build folder finds only the folder its first line names,
// and only when that holds defaults.
void ShippedList(const std::string& input) {
  namespace fs = std::filesystem;
  const auto parts = Split(input, 2);
  const std::string& bytes = parts[0];
  const fs::path defaults = Home() / "spedito";
  std::error_code ec;
  fs::remove_all(defaults, ec);
  fs::create_directories(defaults / "help" / "finestre");
  fs::create_directories(defaults / "zemo");
  Put(defaults / "help" / "index.html", "<p>Sommario</p>");
  Put(defaults / "zemo" / "quadri.csv", "1\r\n");
  Put(defaults / kShippedListFile, bytes);
  const auto before = Snapshot();
  const std::vector<std::string> entries = ParseShippedList(bytes);
  for (const std::string& e : entries) {
    FUZZ_CHECK(!e.empty() && e.front() != '/' && e.find('\\') == std::string::npos);
    for (const fs::path& part : fs::path(e)) FUZZ_CHECK(part != ".." && part != ".");
  }
  const std::vector<std::string> missing = MissingDefaults(defaults);
  const std::string folderWords = " (la cartella intera)";
  std::vector<std::string> told;
  for (std::string m : missing) {
    std::string asFile = m;
    std::replace(asFile.begin(), asFile.end(), '\\', '/');
    // A listed file whose own name ends in the folder's words is a file.
    const bool folder = m.size() > folderWords.size() && m.ends_with(folderWords) &&
                        std::find(entries.begin(), entries.end(), asFile) == entries.end();
    if (folder) m.resize(m.size() - folderWords.size());
    std::replace(m.begin(), m.end(), '\\', '/');
    if (folder) m += '/';
    FUZZ_CHECK(std::find(entries.begin(), entries.end(), m) != entries.end());
    const fs::file_status st = fs::status(defaults / m, ec);
    FUZZ_CHECK(!(folder ? fs::is_directory(st) : fs::is_regular_file(st)));
    told.push_back(m);
  }
  for (const std::string& e : entries) {
    const fs::file_status st = fs::status(defaults / e, ec);
    if (e.back() == '/' ? fs::is_directory(st) : fs::is_regular_file(st))
      FUZZ_CHECK(std::find(told.begin(), told.end(), e) == told.end());
  }
  FUZZ_CHECK(Snapshot() == before);

  const fs::path build = Home() / "costruzione";
  fs::create_directories(build / "tests");
  Put(build / "CMakeCache.txt", "# cache\n");
  Put(build / kBuildDefaultsFile, parts[1]);
  ::unsetenv("KVT_DEFAULTS");
  const DefaultsLookup found = FindDefaultsFolder(build / "tests" / "kvt_core_tests");
  const std::string line = parts[1].substr(0, parts[1].find_first_of("\r\n"));
  FUZZ_CHECK(found.lookedIn.size() <= 2 && found.lookedIn.front() == build / "share" / "kvt-serovanta");
  if (found.lookedIn.size() == 2) FUZZ_CHECK(found.lookedIn.back() == fs::path(line));
  FUZZ_CHECK(found.found.empty() || (found.found == fs::path(line) && HoldsDefaults(found.found)));
  fs::remove_all(defaults, ec);
  fs::remove_all(build, ec);
}

}  // namespace

// The record of temporaries made outside the program folder, as a killed
// process left it ("@" stands for a folder outside): the next start removes
// only that process's own temporaries there, never the user's file, another
// process's temporary or anything in the folder beyond them, and the record
// goes.
void OutsideRecord(const std::string& input) {
  namespace fs = std::filesystem;
  const fs::path home = Home() / "programma", outside = Home() / "fuori";
  std::error_code ec;
  fs::remove_all(home, ec);
  fs::remove_all(outside, ec);
  fs::create_directories(home);
  fs::create_directories(outside);
  const std::string dead = "2147483000";  // beyond any pid the system gives
  const std::string own1 = ".stampa.pdf.kvt-tmp-" + dead + "-1", own2 = ".stampa.pdf.kvt-tmp-" + dead + "-2";
  const std::pair<std::string, std::string> files[] = {
      {"stampa.pdf", "mio"}, {own1, "t1"}, {own2, "t2"}, {".stampa.pdf.kvt-tmp-2147483001-1", "altro"}};
  for (const auto& [name, text] : files) Put(outside / name, text);
  std::string record;
  for (char c : input) {
    if (c == '@') record += outside.string();
    else record += c;
  }
  const fs::path recordPath = home / (".kvt-out-" + dead + "-7");
  Put(recordPath, record);
  (void)CleanUpInterruptedSaves(home);
  FUZZ_CHECK(!fs::exists(recordPath));
  for (const auto& [name, text] : files) {
    const bool own = name == own1 || name == own2;
    FUZZ_CHECK(fs::exists(outside / name) ? Get(outside / name) == text : own);
  }
  std::size_t left = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(outside)) ++left;
  FUZZ_CHECK(left <= 4 && left >= 2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 13) {
    case 0:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseWindowPositions(b, s.positions); },
                [](const ProgramState& s) { return WindowPositionsBytes(s.positions); });
      break;
    case 1:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParsePrinterChoice(b, s); },
                [](const ProgramState& s) { return PrinterChoiceBytes(s); });
      break;
    case 2:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseThreeSettings(b, s.settings); },
                [](const ProgramState& s) { return ThreeSettingsBytes(s.settings); });
      break;
    case 3:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseShopData(b, s.settings); },
                [](const ProgramState& s) { return ShopDataBytes(s.settings); });
      break;
    case 4:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseMiscSettings(b, s); },
                [](const ProgramState& s) { return MiscSettingsBytes(s); });
      break;
    case 5:
      FileRoundTrip(
          kSearchSettingsFile, bytes,
          [](ProgramState& s) {
            // The window's check of the file on disk and the load agree.
            const std::string damage = SearchSettingsDamage(s);
            FUZZ_CHECK(LoadSearchSettings(s, s.archive.Search) == damage);
          },
          [](ProgramState& s) { return SaveSearchSettings(s, s.archive.Search); });
      break;
    case 6:
      FileRoundTrip(kInternetSettingsFile, bytes, [](ProgramState& s) { LoadInternetSettings(s); },
                    [](ProgramState& s) { return SaveInternetSettings(s); });
      break;
    case 8: HelpRecord(bytes); break;
    case 9: StartupPanelShape(bytes); break;
    case 10: StartupCalibrationHead(bytes); break;
    case 11: ShippedList(bytes); break;
    case 12: OutsideRecord(bytes); break;
    default: {
      // The start-up's readers over several files at once change none.
      ClearHome();
      const auto parts = Split(bytes, 9);
      const char* files[] = {kWindowPositionsFile, kPrinterChoiceFile, kThreeSettingsFile, kShopDataFile,
                             kMiscSettingsFile,    kArchiveChoiceFile, kSingleSlipPositionsFile,
                             kFiveSlipPositionsFile, kBackgroundPictureFile};
      ProgramState s;
      s.home = Home();
      for (int k = 0; k < 9; ++k)
        if (!parts[k].empty()) Put(s.Path(files[k]), parts[k]);
      const auto before = Snapshot();
      ReadArchiveChoice(s);
      LoadSettingsFiles(s);
      LoadMiscSettings(s);
      ReadPanelShape(s);
      TaratStampa(s);
      const std::string picture = ReadBackgroundPath(Home());
      FUZZ_CHECK(Snapshot() == before);
      ReportDamagedFiles(s);
      FUZZ_CHECK(s.shell.DamagedFiles.empty());
      // The background picture's path: one line, written and read back.
      FUZZ_CHECK(picture.find_first_of("\r\n") == std::string::npos);
      FUZZ_CHECK(WriteBackgroundPath(Home(), picture));
      FUZZ_CHECK(ReadBackgroundPath(Home()) == picture);
      break;
    }
  }
  return 0;
}
