#include "core/settings_files.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "core/program_folder.h"
#include "core/number_items.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/user_names.h"

namespace fs = std::filesystem;

namespace kvt {

namespace {

// Files that hold one value per line: a text is the whole line without its
// outer blanks (so a comma inside a name never shifts the values after it);
// a number is the first item of its line.
class ValueLines {
 public:
  explicit ValueLines(std::string bytes) : r_(std::move(bytes)) {}
  bool AtEnd() const { return r_.AtEnd(); }
  std::optional<std::string> Text() {
    std::string line;
    if (!r_.ReadLine(line)) return std::nullopt;
    return Trim(line);
  }
  // nullopt at the end; `bad` set when the line is not a number in range.
  std::optional<long long> Number(long long lo, long long hi, bool& bad) {
    std::string line;
    bad = false;
    std::string_view t;
    do {  // blank lines before a number are skipped, as item reading does
      if (!r_.ReadRawLine(line)) return std::nullopt;
      t = line;
      while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    } while (t.empty());
    std::size_t end = 0;
    while (end < t.size() && !IsBlank(t[end]) && t[end] != ',') ++end;
    auto v = StrictNumber(t.substr(0, end));
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e18) {
      bad = true;
      return std::nullopt;
    }
    long long n = RoundHalfEven(*v);
    if (n < lo || n > hi) {
      bad = true;
      return std::nullopt;
    }
    return n;
  }
  static std::string Trim(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return std::string(t);
  }

 private:
  TextReader r_;
};

// Reads a settings file for a parser and notes it as damaged when the
// parser found it cut short or damaged, or a line was overlong.
template <typename Parse>
void ParseSettingsFile(ProgramState& state, const char* relativePath, Parse parse) {
  auto file = ReadSettingsFile(state, relativePath);
  if (!file) return;
  const bool ok = parse(file->bytes);
  if (file->overlong)
    NoteDamagedFile(state, relativePath, "una riga troppo lunga: letto fin li, il resto predefinito");
  else if (!ok)
    NoteDamagedFile(state, relativePath, "incompleto o danneggiato: letto il possibile, il resto predefinito");
}

// Adds the file to `notSaved` when it cannot be written.
void WriteOrNote(const ProgramState& state, const char* relativePath, const std::string& bytes,
                 std::vector<SettingsFileNotSaved>& notSaved) {
  const WriteResult r = WriteFileReplacing(state.Path(relativePath), bytes);
  if (r != WriteResult::Ok) notSaved.push_back({relativePath, r});
}

}  // namespace

// ----------------------------------------------------- damaged files noted

std::optional<SettingsFileBytes> ReadSettingsFile(ProgramState& state, std::string_view relativePath) {
  SettingsFileBytes f;
  const fs::path path = state.Path(relativePath);
  if (const FileReadStatus r = ReadRegularFile(path, f.bytes); r != FileReadStatus::Ok) {
    if (const std::string what = NotAFileWords(r); !what.empty())
      NoteDamagedFile(state, relativePath, what + " al posto del file: valori predefiniti");
    return std::nullopt;
  }
  const std::size_t at = OverlongLineAt(f.bytes);
  if (at != std::string::npos) {
    f.bytes.resize(at);
    f.bytes.shrink_to_fit();
    f.overlong = true;
  }
  return f;
}

void NoteDamagedFile(ProgramState& state, std::string_view relativePath, std::string_view kept) {
  for (const auto& d : state.shell.DamagedFiles)
    if (d.file == relativePath) return;
  state.shell.DamagedFiles.push_back({std::string(relativePath), std::string(kept)});
}

void ReportDamagedFiles(ProgramState& state) {
  if (auto& missing = state.shell.DefaultsMissing; !missing.empty()) {
    const std::string words = DefaultsIncompleteWords(state.shell.DefaultsMissingFrom, missing, 8);
    missing.clear();
    state.Message(113, "Avviso:", words);
  }
  if (auto& missing = state.shell.NotInstalledForRoom; !missing.empty()) {
    // The first few by name: the rest counted.
    constexpr std::size_t kNamed = 8;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) list += (i ? "\n" : "") + missing[i];
    if (missing.size() > kNamed) list += "\n... e altri " + std::to_string(missing.size() - kNamed) + " file";
    missing.clear();
    state.Message(113, "Disco pieno:", "Spazio sul disco esaurito: questi file del programma non sono stati installati:",
                  list, "Si installano al prossimo avvio, quando sul disco ci sarà spazio.", "");
  }
  auto& found = state.shell.DamagedFiles;
  if (found.empty()) return;
  std::string list;
  for (const auto& d : found) list += (list.empty() ? "" : "\n") + d.file + ": " + d.kept;
  found.clear();
  state.Message(113, "Avviso:", "Alcuni file del programma sono danneggiati:", list,
                "Nessun file e stato modificato.", "");
}

void ReportSettingsNotSaved(ProgramState& state, std::string_view relativePath, std::optional<WriteResult> why) {
  const bool notFull = why && *why != WriteResult::DiskFull;
  const bool full = why && *why == WriteResult::DiskFull;
  state.Message(113, notFull ? "Avviso:" : "Disco pieno:",
                "Le scelte non sono state salvate nel file " + std::string(relativePath) + ":",
                full ? "spazio sul disco esaurito." : notFull ? "il file non si può scrivere."
                                                         : "spazio sul disco esaurito o file non scrivibile.",
                "Restano in uso fino alla chiusura del programma.", "");
}

void ReportFileNotWritten(ProgramState& state, WriteResult why, const std::string& what, const std::string& then) {
  if (why == WriteResult::DiskFull)
    state.Message(113, "Disco pieno:", "Spazio sul disco esaurito elaborazione interrotta", what, then);
  else
    state.Message(113, "Avviso:", what, "il file non si può scrivere.", then);
}

// ---------------------------------------------------------------- positions

bool ParseWindowPositions(const std::string& bytes, PositionsState& s) {
  NumberItems items(bytes);
  for (int i = 1; i <= 120; ++i) {
    long long v = 0;
    auto got = items.Next(kLongMin, kLongMax, v);
    if (got == NumberItems::Got::End) return false;
    if (got == NumberItems::Got::Bad) return false;
    s.FormPositions[i] = static_cast<std::int32_t>(v < 0 ? 0 : v);
  }
  return true;
}

std::string WindowPositionsBytes(const PositionsState& s) {
  TextWriter w;
  for (int i = 1; i <= 120; ++i) w.Number(s.FormPositions[i]).EndLine();
  return w.Bytes();
}

bool PositionFits(double left, double top, double screenWidth, double screenHeight) {
  return screenWidth - 1500 > left && screenHeight - 2000 > top;
}

// ----------------------------------------------------------------- printers

bool ParsePrinterChoice(const std::string& bytes, ProgramState& state) {
  SettingsState& s = state.settings;
  ValueLines in(bytes);
  std::string* names[] = {&s.SlipPrinterName, &state.printing.CurrentPrinterName, &s.ReceiptPrinterName,
                          &s.SlipReceiptPrinterName};
  for (auto* n : names) {
    auto t = in.Text();
    if (!t) return false;
    *n = *t;
  }
  return true;
}

std::string PrinterChoiceBytes(const ProgramState& state) {
  const SettingsState& s = state.settings;
  TextWriter w;
  w.Line(s.SlipPrinterName).Line(state.printing.CurrentPrinterName).Line(s.ReceiptPrinterName).Line(
      s.SlipReceiptPrinterName);
  return w.Bytes();
}

// ------------------------------------------------- recent-draw comparison

bool ParseThreeSettings(const std::string& bytes, SettingsState& s) {
  NumberItems items(bytes);
  std::int32_t* targets[] = {&s.VerticalCompareTo, &s.VerticalCompareFrom, &s.VerticalCompareLast,
                             nullptr, nullptr};
  for (auto* t : targets) {
    long long v = 0;
    if (items.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value) return false;
    if (t) *t = static_cast<std::int32_t>(v);
  }
  return true;
}

std::string ThreeSettingsBytes(const SettingsState& s) {
  TextWriter w;
  w.Number(s.VerticalCompareTo).Number(s.VerticalCompareFrom).Number(s.VerticalCompareLast);
  w.Number(121).Number(121).EndLine();
  return w.Bytes();
}

// ---------------------------------------------------------------- shop data

bool ParseShopData(const std::string& bytes, SettingsState& s) {
  ValueLines in(bytes);
  bool ok = [&] {
    bool bad = false;
    auto name = in.Text();
    if (!name) return false;
    s.ShopName = *name;
    auto kind = in.Number(0, 255, bad);
    if (!kind) return false;
    s.ShopKind = static_cast<std::uint8_t>(*kind);
    for (std::string* t : {&s.ShopStreet, &s.ShopTown, &s.ShopKindLabel, &s.ReservedShopText}) {
      auto v = in.Text();
      if (!v) return false;
      *t = *v;
    }
    auto reserved = in.Number(0, 255, bad);
    if (!reserved) return false;
    s.ReservedShopByte = static_cast<std::uint8_t>(*reserved);
    auto phone = in.Text();
    if (!phone) return false;
    s.ShopPhone = *phone;
    return true;
  }();
  if (s.ShopKind > 5) s.ShopKind = 0;
  return ok;
}

std::string ShopDataBytes(const SettingsState& s) {
  TextWriter w;
  w.Line(s.ShopName).Number(s.ShopKind).EndLine();
  w.Line(s.ShopStreet).Line(s.ShopTown).Line(s.ShopKindLabel).Line(s.ReservedShopText);
  w.Number(s.ReservedShopByte).EndLine();
  w.Line(s.ShopPhone);
  return w.Bytes();
}

// ------------------------------------------------------------ the four files

void ReadSettingsFiles(ProgramState& state) {
  SettingsState& s = state.settings;
  ParseSettingsFile(state, kWindowPositionsFile, [&](const std::string& b) {
    return b.empty() || ParseWindowPositions(b, state.positions);
  });
  s.ReachableOnly = state.positions.FormPositions[22];
  ParseSettingsFile(state, kPrinterChoiceFile, [&](const std::string& b) { return ParsePrinterChoice(b, state); });
  ParseSettingsFile(state, kThreeSettingsFile, [&](const std::string& b) { return ParseThreeSettings(b, s); });
  ParseSettingsFile(state, kShopDataFile, [&](const std::string& b) { return ParseShopData(b, s); });
}

void LoadSettingsFiles(ProgramState& state) {
  SetDefaultOddEvenPatterns(state);
  ReadSettingsFiles(state);
}

std::vector<SettingsFileNotSaved> SaveSettingsFiles(ProgramState& state) {
  SettingsState& s = state.settings;
  state.positions.FormPositions[22] = s.ReachableOnly;
  std::vector<SettingsFileNotSaved> notSaved;
  WriteOrNote(state, kWindowPositionsFile, WindowPositionsBytes(state.positions), notSaved);
  WriteOrNote(state, kPrinterChoiceFile, PrinterChoiceBytes(state), notSaved);
  WriteOrNote(state, kThreeSettingsFile, ThreeSettingsBytes(s), notSaved);
  WriteOrNote(state, kShopDataFile, ShopDataBytes(s), notSaved);
  return notSaved;
}

// --------------------------------------------------------------- varie.csv

std::string PriceText(Currency price) {
  std::string plain = CurrencyPlainText(price);  // "-.5", "1.25", "2"
  std::size_t point = plain.find('.');
  if (point == std::string::npos) return plain;
  std::string intPart = plain.substr(0, point);
  if (intPart.empty() || intPart == "-") intPart += "0";
  return intPart + "," + plain.substr(point + 1);
}

Currency ParsePriceText(std::string_view text) {
  std::string t = ValueLines::Trim(text);
  // One separator before the decimals: the comma as written, or a point.
  std::size_t comma = t.find(',');
  if (comma != std::string::npos) {
    if (t.find('.') != std::string::npos || t.find(',', comma + 1) != std::string::npos) return {};
    t[comma] = '.';
  }
  auto v = StrictNumber(t);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e14) return {};
  return Currency::FromDouble(*v);
}

namespace {

void ApplyMiscResets(SystemState& s) {
  s.ContestNumber = 1;
  s.ColumnPrice = Currency::FromDouble(0.5);
  s.StatisticsSwitch = 0;
  s.SaveColumnsWithSystem = 0;
  s.RecalcMode = 0;
}

}  // namespace

MiscLoadResult ParseMiscSettings(const std::string& bytes, ProgramState& state,
                                 std::vector<std::string>* damaged) {
  SystemState& s = state.system;
  SettingsState& slip = state.settings;
  ValueLines in(bytes);
  if (in.AtEnd()) {
    // An empty file would leave a price of 0: take the defaults instead.
    ApplyMiscResets(s);
    return MiscLoadResult::Failed;
  }
  // What the file does not hold, or holds damaged, takes its default; a
  // value without one keeps what it was. One bad value costs only itself.
  const Currency defaultPrice = Currency::FromDouble(0.5);
  {
    const Currency price = s.ColumnPrice;
    ApplyMiscResets(s);
    s.ColumnPrice = price;
  }

  const std::string priceText = *in.Text();
  s.ColumnPrice = ParsePriceText(priceText);
  if (s.ColumnPrice.tenThousandths <= 0) {
    s.ColumnPrice = defaultPrice;
    if (damaged) damaged->push_back("prezzo della colonna");
  }
  struct Step {
    const char* name;
    long long lo, hi;
    std::function<void(long long)> set;
  };
  const Step steps[] = {
      {"statistiche", kLongMin, kLongMax, [&](long long v) { s.StatisticsSwitch = static_cast<std::int32_t>(v); }},
      {"salva colonne", kLongMin, kLongMax,
       [&](long long v) { s.SaveColumnsWithSystem = static_cast<std::int32_t>(v); }},
      {"avviso a fine lavoro", 0, 255, [&](long long v) { s.NotifyAtEnd = static_cast<std::uint8_t>(v); }},
      {"suono", 0, 255, [&](long long v) { s.NotifySound = static_cast<std::uint8_t>(v); }},
      {"numero del concorso", kLongMin, kLongMax, [&](long long v) { s.ContestNumber = static_cast<std::int32_t>(v); }},
      {"colonne mescolate", 0, 255, [&](long long v) { s.ShuffleColumns = static_cast<std::uint8_t>(v); }},
      {"ricalcolo", 0, 255, [&](long long v) { s.RecalcMode = static_cast<std::uint8_t>(v); }},
      {"conteggio immediato", 0, 255, [&](long long v) { s.ImmediateRecount = static_cast<std::uint8_t>(v); }},
  };
  auto number = [&](const Step& st) {
    bool bad = false;
    auto v = in.Number(st.lo, st.hi, bad);
    if (v) st.set(*v);
    if (bad && damaged) damaged->push_back(st.name);
  };
  // A file that ends before its last value read (line 13) was cut short: the
  // values it lacks take their defaults, and the user hears of it before
  // the shut-down writes them.
  int line = 2;
  auto cut = [&] {
    if (damaged) damaged->push_back("le righe dalla " + std::to_string(line) + " in poi (file troncato)");
    return MiscLoadResult::Loaded;
  };
  for (const Step& st : steps) {
    if (in.AtEnd()) return cut();
    number(st);
    ++line;
  }
  if (in.AtEnd()) return cut();
  in.Text();  // line 10, kept as "0"
  ++line;
  if (in.AtEnd()) return cut();
  slip.UniversalCalibrationName = *in.Text();
  ++line;
  const Step tail[] = {
      {"tipo di schedina", kIntMin, kIntMax, [&](long long v) { slip.SlipType = static_cast<std::int16_t>(v); }},
      {"allineamento di stampa", kIntMin, kIntMax,
       [&](long long v) { slip.PrintAlignment = static_cast<std::int16_t>(v); }},
  };
  for (const Step& st : tail) {
    if (in.AtEnd()) return cut();
    number(st);
    ++line;
  }
  return MiscLoadResult::Loaded;
}

MiscLoadResult LoadMiscSettings(ProgramState& state) {
  auto file = ReadSettingsFile(state, kMiscSettingsFile);
  if (!file) {
    ApplyMiscResets(state.system);
    return MiscLoadResult::Failed;
  }
  std::vector<std::string> damaged;
  const MiscLoadResult r = ParseMiscSettings(file->bytes, state, &damaged);
  if (file->overlong) damaged.push_back("una riga troppo lunga e quelle dopo");
  std::string note;
  if (!damaged.empty()) {
    std::string what;
    for (const auto& d : damaged) what += (what.empty() ? "" : ", ") + d;
    note = "valori predefiniti per: " + what;
  }
  // A calibration name that is no plain file name is never used to open a
  // file (it could reach outside zemo); the user hears why no calibration
  // is read.
  const std::string& calibration = state.settings.UniversalCalibrationName;
  if (!calibration.empty() && !IsValidUserFileName(calibration))
    note += (note.empty() ? "" : "; ") + std::string("nome della taratura non valido (") +
            calibration + "): nessuna taratura letta";
  if (!note.empty()) NoteDamagedFile(state, kMiscSettingsFile, note);
  return r;
}

std::string MiscSettingsBytes(const ProgramState& state, const std::string* contestText) {
  const SystemState& s = state.system;
  const SettingsState& slip = state.settings;
  TextWriter w;
  w.Line(PriceText(s.ColumnPrice));
  w.Number(s.StatisticsSwitch).EndLine();
  w.Number(s.SaveColumnsWithSystem).EndLine();
  w.Number(s.NotifyAtEnd).EndLine();
  w.Number(s.NotifySound).EndLine();
  if (contestText)
    w.Line(*contestText);
  else
    w.Number(s.ContestNumber).EndLine();
  w.Number(s.ShuffleColumns).EndLine();
  w.Number(s.RecalcMode).EndLine();
  w.Number(s.ImmediateRecount).EndLine();
  w.Line("0");
  w.Line(slip.UniversalCalibrationName);
  w.Number(slip.SlipType).EndLine();
  w.Number(slip.PrintAlignment).EndLine();
  for (int i = 14; i <= 18; ++i) w.Line("0");
  return w.Bytes();
}

bool SaveMiscSettings(ProgramState& state, const std::string* contestText, WriteResult* why) {
  const WriteResult r = WriteFileReplacing(state.Path(kMiscSettingsFile), MiscSettingsBytes(state, contestText));
  if (why) *why = r;
  return r == WriteResult::Ok;
}

// ------------------------------------------------- system name and captions

namespace {
// A name is taken by a file that opens, or by a pipe or device standing there.
bool CanOpen(const fs::path& p) {
  const FileReadStatus status = ProbeFileToRead(p);
  return status == FileReadStatus::Ok || status == FileReadStatus::NotAFile;
}
}  // namespace

std::string CeilFileSi(const fs::path& home) {
  for (long long n = 0;; ++n) {
    std::string name = "kvt" + std::to_string(n);
    if (!CanOpen(ResolvePath(home, "kvt\\" + name + ".sse"))) return name;
  }
}

std::string MainWindowCaption(std::string_view systemName) {
  return "Programma del Serovanta   ...Nome sistema = " + std::string(systemName) + ".cna";
}

std::string PredictionBoardCaption(std::string_view systemName) {
  return "Pronostico   ...Nome sistema = " + std::string(systemName) + ".cna";
}

bool SystemFileExists(const fs::path& home, std::string_view systemName) {
  if (!IsValidUserFileName(systemName)) return false;
  return CanOpen(ResolvePath(home, "kvt\\" + std::string(systemName) + ".sse"));
}

void DeleteOverflowFile(const fs::path& home) {
  // Through a folder linked out of the program folder, the file there is
  // someone else's.
  // Only ever a leftover: every run and load writes the file anew before it
  // is read, so one left in place is never read as columns.
  (void)RemoveProgramFile(home, ResolvePath(home, kOverflowFile));
}

// -------------------------------------------------------- store allocation

StoreAllocation ColumnBufferAllocation(const std::function<bool(std::int32_t)>& allocate) {
  StoreAllocation out;
  for (std::int32_t cap = kFirstStoreCapacity; cap >= 0;
       cap -= (cap > 1000000 ? 1000000 : 100000)) {
    if (allocate(cap)) {
      out.capacity = cap;
      out.enough = cap >= kStoreCapacityFloor;
      return out;
    }
  }
  return out;
}

// --------------------------------------------------------- slip calibrations

namespace {

// The calibration's files are named by a setting read from varie.csv: only a
// plain file name is accepted, so the setting cannot reach outside zemo.
std::optional<fs::path> CalibrationPath(const ProgramState& state, const char* extension) {
  const std::string& name = state.settings.UniversalCalibrationName;
  if (!IsValidUserFileName(name)) return std::nullopt;
  return state.Path("zemo\\" + name + extension);
}

bool ReadPanelShapeFrom(const std::string& bytes, SettingsState& s);

}  // namespace

void NameDefaultUniversalCalibration(SettingsState& s) {
  if (s.UniversalCalibrationName.empty()) s.UniversalCalibrationName = kDefaultUniversalCalibration;
}

bool ReadPanelShape(ProgramState& state) {
  NameDefaultUniversalCalibration(state.settings);
  if (!CalibrationPath(state, ".txr")) return false;
  const std::string rel = "zemo\\" + state.settings.UniversalCalibrationName + ".txr";
  const auto file = ReadSettingsFile(state, rel);
  if (!file) return false;
  // A panel that does not read whole is told and nothing of it is taken.
  const std::string damage = file->overlong ? "una riga troppo lunga" : PanelShapeDamage(file->bytes);
  if (!damage.empty()) {
    NoteDamagedFile(state, rel, damage + ": il pannello non è stato letto");
    return false;
  }
  // A shorter file of an older form reads as far as its records go.
  (void)ReadPanelShapeFrom(file->bytes, state.settings);
  return true;
}

namespace {

// The whole numbers of one line, or nullopt when a text of it is none.
std::optional<std::vector<long long>> LineWholeNumbers(std::string_view line) {
  std::vector<long long> out;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == ',') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ',') ++end;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(line.data() + at, line.data() + end, v);
    if (ec != std::errc() || ptr != line.data() + end) return std::nullopt;
    out.push_back(v);
    at = end;
  }
  return out;
}

}  // namespace

std::string PanelShapeDamage(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (std::string nul = NulBytesDamage(bytes); !nul.empty()) return nul;
  if (bytes.back() != '\n') return kLastLineCut;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  constexpr std::size_t kRecords = 256, kLines = kRecords + 2;
  if (lines.size() > kLines) return LineCountDamage(lines.size(), kLines);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::size_t line = k + 1;
    const auto v = LineWholeNumbers(lines[k]);
    const auto in = [&](std::size_t i, long long lo, long long hi) { return (*v)[i] >= lo && (*v)[i] <= hi; };
    if (line == 1) {
      if (!v || v->size() != 2 || !in(0, 0, 16) || !in(1, 0, 16))
        return LineDamage(line, "non dà le colonne e le righe del pannello", lines[k]);
    } else if (line == kLines) {
      if (!v || v->size() != 3 || !in(0, 0, 55) || !in(1, 0, 1) || !in(2, 0, 1))
        return LineDamage(line, "non dà il conto dei numeri e il verso della scrittura", lines[k]);
    } else if (v && v->size() == 3 && line == lines.size()) {
      // The last line of a panel whose records are not all there.
      return LineCountDamage(lines.size(), kLines);
    } else if (!v || v->size() != 2 || !(in(0, 0, 55) || (*v)[0] == 200) || !((*v)[1] == 0 || (*v)[1] == 200)) {
      return LineDamage(line, "non è una casella del pannello", lines[k]);
    }
  }
  // Fewer records, the last line ended: read as far as they go.
  return {};
}

namespace {

bool ReadPanelShapeFrom(const std::string& bytes, SettingsState& s) {
  NumberItems in(bytes);
  long long v = 0;
  // Line 1: the highest column, then the highest row holding a number.
  if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value) return false;
  s.PanelColumns = static_cast<std::int32_t>(v);
  if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value) return false;
  s.PanelRows = static_cast<std::int32_t>(v);
  for (int i = 1; i <= 16; ++i) {
    for (int j = 1; j <= 16; ++j) {
      if (in.AtEnd()) return true;
      if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value) return false;
      s.PanelShape(i, j) = static_cast<std::int32_t>(v);
      long long ignored = 0;
      if (in.Next(kLongMin, kLongMax, ignored) != NumberItems::Got::Value) return false;
    }
  }
  return true;
}

// Reads one file through `parse`: false when it is missing or `parse` fails
// (then the file is noted as damaged).
template <typename Parse>
bool ReadWholeFileWith(ProgramState& state, const std::string& rel, Parse parse) {
  bool read = false;
  ParseSettingsFile(state, rel.c_str(), [&](const std::string& b) { return read = parse(b); });
  return read;
}

bool ReadNext(NumberItems& in, long long lo, long long hi, long long& v) {
  return in.Next(lo, hi, v) == NumberItems::Got::Value;
}

// The head of the universal calibration: the panels down and across.
bool ReadUniversalCalibrationHead(ProgramState& state) {
  SettingsState& s = state.settings;
  if (!CalibrationPath(state, ".txx")) return false;
  return ReadWholeFileWith(state, "zemo\\" + s.UniversalCalibrationName + ".txx", [&](const std::string& bytes) {
    NumberItems in(bytes);
    long long v = 0;
    for (int k = 1; k <= 8; ++k)
      if (!ReadNext(in, kLongMin, kLongMax, v)) return false;
    // Line 2: the gaps across and down, then the panels across and down.
    long long across = 0;
    for (int k = 1; k <= 20; ++k) {
      if (!ReadNext(in, kLongMin, kLongMax, v)) return false;
      if (k == 3) across = v;
      if (k == 4) {
        // Counts no slip can hold (30000 x 30000 would stall every slip
        // drawn) make the file damaged: the program keeps its own.
        if (!PanelCountsAllowed(across, v)) return false;
        s.PanelsAcross = static_cast<std::int32_t>(across);
        s.PanelsDown = static_cast<std::int32_t>(v);
      }
    }
    return true;
  });
}

// One position file: each value goes straight to its place; the first value
// that is missing or no 16-bit number ends the file's reading.
bool ReadPositions(ProgramState& state, const char* relPath, int skipped,
                   const std::vector<std::int16_t*>& places) {
  return ReadWholeFileWith(state, relPath, [&](const std::string& bytes) {
    NumberItems in(bytes);
    long long v = 0;
    for (int k = 0; k < skipped; ++k)
      if (!ReadNext(in, kLongMin, kLongMax, v)) return false;
    for (std::int16_t* place : places) {
      if (!ReadNext(in, kIntMin, kIntMax, v)) return false;
      *place = static_cast<std::int16_t>(v);
    }
    return true;
  });
}

}  // namespace

bool ReadSinglePlayPositions(ProgramState& state) {
  SettingsState& s = state.settings;
  std::vector<std::int16_t*> places;
  for (int c = 1; c <= 60; ++c) places.insert(places.end(), {&s.SlipCellX[c], &s.SlipCellY[c]});
  for (int b = 1; b <= 15; ++b) places.insert(places.end(), {&s.SlipBoxX[b], &s.SlipBoxY[b]});
  return ReadPositions(state, kSingleSlipPositionsFile, 0, places);
}

bool ReadFivePlayPositions(ProgramState& state) {
  SettingsState& s = state.settings;
  std::vector<std::int16_t*> places;
  for (int p = 1; p <= 5; ++p)
    for (int c = 0; c <= 60; ++c) places.insert(places.end(), {&s.Slip5CellX(p, c), &s.Slip5CellY(p, c)});
  for (int b = 1; b <= 15; ++b) places.insert(places.end(), {&s.Slip5BoxX[b], &s.Slip5BoxY[b]});
  // The ten play distances ahead of the cells are the five-play window's.
  return ReadPositions(state, kFiveSlipPositionsFile, 10, places);
}

bool TaratStampa(ProgramState& state) {
  NameDefaultUniversalCalibration(state.settings);
  // Each file on its own: a damaged one keeps what it gave and the next is
  // still read.
  const bool universal = ReadUniversalCalibrationHead(state);
  const bool single = ReadSinglePlayPositions(state);
  const bool five = ReadFivePlayPositions(state);
  return universal && single && five;
}

std::string SlipTextBytes(const SlipTextData& d) {
  long long inPlay = 0, fixed = 0;
  TextWriter w;
  w.Line("***");
  for (int n = 1; n <= 55; ++n) {
    long long v = d.prediction ? (*d.prediction)[n] : 0;
    if (v > 0) ++inPlay;
    if (v == 2) ++fixed;
    w.Number(v);
  }
  w.EndLine();
  w.Line(d.systemTitle).Line(d.costText).Line(d.dateText).Line(d.timeText);
  for (long long v : {inPlay, d.storedColumnCount, fixed, d.hits, 0LL, d.playNumber, d.quotaCount, 0LL, 0LL})
    w.Number(v);
  w.EndLine();
  return w.Bytes();
}

namespace {

// The slip text of before, left in place, would put another system on the
// next receipt: when the new one cannot be written, the old one goes (a
// missing slip text reads as none, as an empty one does).
WriteResult ReplaceSlipText(ProgramState& state, const std::string& bytes, bool* gone) {
  const std::filesystem::path path = state.Path(kSlipTextFile);
  const WriteResult r = WriteFileReplacing(path, bytes);
  if (gone) *gone = r == WriteResult::Ok && bytes.empty();
  if (r != WriteResult::Ok) {
    const ProgramFileStatus removed = RemoveProgramFile(state.home, path);
    if (gone) *gone = removed == ProgramFileStatus::Ok || removed == ProgramFileStatus::NoFile;
  }
  return r;
}

}  // namespace

bool WriteSlipText(ProgramState& state, const SlipTextData& d, WriteResult* why) {
  const WriteResult r = ReplaceSlipText(state, SlipTextBytes(d), nullptr);
  state.system.SystemOriginTag = "Cedolina";
  if (why) *why = r;
  return r == WriteResult::Ok;
}

bool ClearSlipText(ProgramState& state) {
  bool gone = false;
  (void)ReplaceSlipText(state, std::string(), &gone);  // `gone` says what matters: no other slip text is left
  return gone;
}

void ReportSlipTextNotWritten(ProgramState& state, WriteResult why) {
  state.Message(113, why == WriteResult::DiskFull ? "Disco pieno:" : "Stampa schedine:",
                "Il file " + std::string(kSlipTextFile) + " non si può scrivere:",
                "la ricevuta non avrà i dati del sistema.");
}

// -------------------------------------------------------- background picture

std::string ReadBackgroundPath(const fs::path& home) {
  TextReader r;
  if (!r.Open(ResolvePath(home, kBackgroundPictureFile))) return {};
  std::string line;
  if (!r.ReadLine(line)) return {};
  return line;
}

bool WriteBackgroundPath(const fs::path& home, std::string_view path) {
  std::error_code ec;
  fs::path file = ResolvePath(home, kBackgroundPictureFile);
  if (!fs::is_directory(file.parent_path(), ec)) return false;  // zemo is never created
  TextWriter w;
  w.Line(path);
  return WriteFileReplacing(file, w.Bytes()) == WriteResult::Ok;
}

// ----------------------------------------------------------- temporary files

fs::path TemporaryFilesFolder(const fs::path& home) { return home / "temporanei"; }

int DeleteLeftoverFiles(const fs::path& home, std::string* left) {
  const fs::path folder = TemporaryFilesFolder(home);
  std::error_code ec;
  if (fs::symlink_status(folder, ec).type() == fs::file_type::not_found) return 0;
  // The files of a folder linked out are someone else's.
  if (!InsideFolder(folder / "~", home)) {
    if (left) *left = NotRemovedWords(ProgramFileStatus::OutsideFolder) + ": i suoi file \"~\" non sono eliminati";
    return 0;
  }
  int deleted = 0, kept = 0;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  for (const auto& e : it) {
    std::error_code fe;
    if (!e.is_regular_file(fe) || e.is_symlink(fe)) continue;
    std::string name = e.path().filename().string();
    if (name.empty() || name[0] != '~') continue;
    if (RemoveProgramFile(home, e.path()) == ProgramFileStatus::Ok) ++deleted;
    else ++kept;
  }
  if (left && kept > 0) *left = std::to_string(kept) + " file \"~\" non eliminati";
  return deleted;
}

// ----------------------------------------------------------------- about box

std::string AboutVersionText(int major, int minor, int revision) {
  return "Versione " + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(revision);
}

std::string AboutVersionText() {
  return AboutVersionText(KVT_VERSION_MAJOR, KVT_VERSION_MINOR, KVT_VERSION_PATCH);
}

}  // namespace kvt
