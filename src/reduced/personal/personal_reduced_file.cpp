#include "reduced/personal/personal_reduced_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "system/columns_file.h"
#include "system/item_reader.h"
#include "system/saved_systems.h"
#include "core/safe_file.h"

namespace kvt {

namespace {

constexpr int kMaxSkippedLines = 5000;

// Splits the bytes into lines (CR LF or LF); `tailAfter[i]` says whether any
// byte follows line i's end.
struct Lines {
  std::vector<std::string_view> lines;
  std::vector<bool> tailAfter;
};
Lines SplitLines(std::string_view bytes) {
  Lines out;
  std::size_t p = 0;
  while (p < bytes.size()) {
    std::size_t e = bytes.find('\n', p);
    std::size_t next = e == std::string_view::npos ? bytes.size() : e + 1;
    std::size_t end = e == std::string_view::npos ? bytes.size() : e;
    if (end > p && bytes[end - 1] == '\r') --end;
    out.lines.push_back(bytes.substr(p, end - p));
    out.tailAfter.push_back(next < bytes.size());
    p = next;
  }
  return out;
}

bool WholeNumber(std::string_view line, long long& out) {
  try {
    ItemReader r(line);
    out = r.Number();
    return true;
  } catch (const DamagedFile&) {
    return false;
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Files of a folder under the program folder with the given lower-case
// extension, in alphabetical order of their lower-case names: (lower-case
// name, real path).
std::vector<std::pair<std::string, std::filesystem::path>> FilesOf(const ProgramState& s, const char* folder,
                                                                   std::string_view extension) {
  std::vector<std::pair<std::string, std::filesystem::path>> out;
  std::error_code ec;
  const std::filesystem::path dir = s.Path(folder);
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string lower = Lower(it->path().filename().string());
    if (lower.size() <= extension.size() || lower.compare(lower.size() - extension.size(), extension.size(),
                                                          extension) != 0)
      continue;
    out.emplace_back(std::move(lower), it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Reads up to `count` column lines from line `first` on; stops at the first
// line that is no column.
void ReadColumnLines(const Lines& l, std::size_t first, long long count, std::vector<ColumnNumbers>& out) {
  out.reserve(static_cast<std::size_t>(std::max<long long>(0, count)));
  for (std::size_t i = first; i < l.lines.size() && static_cast<long long>(out.size()) < count; ++i) {
    ColumnNumbers c{};
    if (!ParseReducedColumnLine(l.lines[i], c)) return;
    out.push_back(c);
  }
}

}  // namespace

bool ParseReducedColumnLine(std::string_view line, ColumnNumbers& out) {
  const char* p = line.data();
  const char* end = p + line.size();
  ColumnNumbers c{};
  for (std::uint8_t& n : c)
    if (!ReadColumnsFileNumber(p, end, n)) return false;
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p != end) return false;
  out = c;
  return true;
}

std::string PersonalReducedFileText(long long inPlay, long long fixed, long long guarantee,
                                    const std::vector<ColumnNumbers>& columns) {
  std::string out;
  out.reserve(32 + columns.size() * 17);
  for (long long v : {static_cast<long long>(columns.size()), inPlay, fixed, guarantee}) {
    AppendNumber(out, v);
    AppendLineEnd(out);
  }
  out += "*";
  AppendLineEnd(out);
  for (const ColumnNumbers& c : columns) AppendColumnsFileLine(out, c);
  return out;
}

WriteResult SavePersonalReduced(const ProgramState& s, const std::string& name, long long inPlay,
                                long long fixed, long long guarantee, const std::vector<ColumnNumbers>& columns) {
  if (name.empty() || !IsValidUserFileName(name)) return WriteResult::Failed;
  const std::filesystem::path path = s.Path("ridotti\\" + name + ".rid");
  std::error_code ec;
  if (!std::filesystem::is_directory(path.parent_path(), ec)) return WriteResult::Failed;
  return WriteFileReplacing(path, PersonalReducedFileText(inPlay, fixed, guarantee, columns));
}

namespace {

// The one rule by which a personal reduced file reads, for the editor and
// for the lists that offer the file: see LoadPersonalReduced.
EditorLoad ReadPersonalReducedBytes(std::string_view bytes) {
  EditorLoad out;
  if (bytes.empty()) return out;
  auto damaged = [&out] {
    out.status = EditorLoad::Status::Damaged;
    return out;
  };
  const Lines l = SplitLines(bytes);
  if (l.lines.empty() || !WholeNumber(l.lines[0], out.count) || out.count < 0) {
    out.count = 0;
    return damaged();
  }
  if (out.count > kMaxEditorColumns) {
    out.status = EditorLoad::Status::TooMany;
    return out;
  }
  if (l.lines.size() < 4) return damaged();
  out.inPlayText = Trim(l.lines[1]);
  out.fixedText = Trim(l.lines[2]);
  long long g = 0;
  if (!WholeNumber(l.lines[3], g) || g < 2 || g > 4) return damaged();
  out.guarantee = g;
  std::size_t i = 4;
  bool star = false;
  for (int read = 0; read < kMaxSkippedLines && i < l.lines.size(); ++read)
    if (Trim(l.lines[i++]) == "*") {
      star = true;
      break;
    }
  if (!star) return damaged();
  ReadColumnLines(l, i, out.count, out.columns);
  if (static_cast<long long>(out.columns.size()) < out.count) return damaged();
  // Lines beyond the stated count would be lost by the next save.
  for (std::size_t k = i + out.columns.size(); k < l.lines.size(); ++k)
    if (!Trim(l.lines[k]).empty()) return damaged();
  return out;
}

}  // namespace

EditorLoad LoadPersonalReduced(const ProgramState& s, const std::string& name) {
  std::string bytes;
  if (!IsValidUserFileName(name) || !ReadWholeFile(s.Path("ridotti\\" + name + ".rid"), bytes)) {
    EditorLoad out;
    out.status = EditorLoad::Status::Missing;
    return out;
  }
  return ReadPersonalReducedBytes(bytes);
}

EditorLoad LoadSystemIntoEditor(const ProgramState& s, const std::string& name) {
  EditorLoad out;
  SavedSystem summary;
  if (!IsValidUserFileName(name) ||
      !ReadSavedSystemSummary(s, name, summary, SystemFileLayout::Current, VerdictReading::AsKnown)) {
    out.status = EditorLoad::Status::Missing;
    return out;
  }
  auto damaged = [&out] {
    out.status = EditorLoad::Status::Damaged;
    out.columns.clear();
    return out;
  };
  // More columns than the editor takes, by its head, and not known to be
  // damaged: never read through for that (a list of the editor's files asks
  // this of every saved system, however large).
  if (SavedSystemHeadReads(summary) && summary.total > kMaxEditorColumns &&
      (summary.pending || IsReadableSavedSystem(summary))) {
    out.count = summary.total;
    out.status = EditorLoad::Status::TooMany;
    return out;
  }
  if (summary.pending) summary.whole = SavedSystemReadsWhole(s, name, summary);
  if (!IsReadableSavedSystem(summary)) return damaged();
  out.count = summary.total;
  if (out.count <= 0) return out;
  out.guarantee = 4;
  // The columns as the systems manager's load takes them: a columns file
  // missing, short, with a line that is no column or with more columns than
  // the system file records is damage.
  std::string bytes;
  if (!ReadWholeFile(s.Path("kvt\\" + name + ".cna"), bytes)) return damaged();
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  out.columns.reserve(static_cast<std::size_t>(out.count));
  for (long long c = 0; c < out.count; ++c) {
    ColumnNumbers column{};
    if (!ReadColumnsFileColumn(p, end, column)) return damaged();
    out.columns.push_back(column);
  }
  if (!OnlyColumnsFileSeparatorsLeft(p, end)) return damaged();
  return out;
}

void ShowPersonalReducedDamagedMessage(ProgramState& s, const std::string& name, const EditorLoad& load) {
  s.Message(113, "Avviso:", "Il ridotto ( " + name + ".rid ) Non esiste o e stato manomesso!",
            "Colonne lette =" + Str(static_cast<long long>(load.columns.size())) +
                (load.count > 0 ? " di" + Str(load.count) : std::string()),
            "Il file non sarà sostituito", "senza chiedervelo prima.");
}

std::string FreeDefaultReducedName(const ProgramState& s) {
  for (long long n = 0;; ++n) {
    const std::string name = "rkvt" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.Path("ridotti\\" + name + ".rid"), ec)) return name;
  }
}

std::string ReducedRowText(const ColumnNumbers& column) {
  ColumnNumbers sorted = column;
  std::sort(sorted.begin(), sorted.end());
  std::string out = "  ";
  for (std::uint8_t n : sorted) {
    out += Str(n);
    out += n < 10 ? "    " : "  ";
  }
  return out;
}

bool ParseReducedRowText(std::string_view text, ColumnNumbers& out) {
  std::size_t pos = 3;  // the first number's two characters start at position 4
  ColumnNumbers c{};
  for (std::uint8_t& n : c) {
    if (pos >= text.size()) return false;
    const std::string field = Trim(text.substr(pos, 2));
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      return false;
    const int v = std::stoi(field);
    if (v < 1 || v > 55) return false;
    n = static_cast<std::uint8_t>(v);
    pos += v < 10 ? 6 : 5;
  }
  out = c;
  return true;
}

std::pair<int, int> RecountReducedNumbers(const std::vector<ColumnNumbers>& columns) {
  std::array<std::size_t, 56> counts{};
  for (const ColumnNumbers& c : columns)
    for (std::uint8_t n : c)
      if (n >= 1 && n <= 55) ++counts[n];
  int inPlay = 0, every = 0;
  for (int n = 1; n <= 55; ++n) {
    if (counts[static_cast<std::size_t>(n)] > 0) ++inPlay;
    if (!columns.empty() && counts[static_cast<std::size_t>(n)] == columns.size()) ++every;
  }
  return {inPlay, every};
}

std::vector<std::array<std::string, 3>> ListPersonalReducedSystems(const ProgramState& s) {
  std::vector<std::array<std::string, 3>> rows;
  for (const auto& [lower, path] : FilesOf(s, "ridotti", ".rid")) {
    std::array<std::string, 3> row{"Ridotto", lower.substr(0, lower.size() - 4), ""};
    // A file that does not read shows no count: the editor tells it on opening.
    std::string bytes;
    if (ReadWholeFile(path, bytes) && !bytes.empty()) {
      const EditorLoad load = ReadPersonalReducedBytes(bytes);
      if (load.status != EditorLoad::Status::Damaged) row[2] = Str(load.count);
    }
    rows.push_back(std::move(row));
  }
  for (const auto& [lower, path] : FilesOf(s, "kvt", ".cna")) {
    const std::string name = lower.substr(0, lower.size() - 4);
    // What the editor can open (at most 10,000 columns, every one there)
    // with its count; a system that does not read whole with none, as the
    // systems manager lists it: the editor tells it on opening.
    const EditorLoad load = LoadSystemIntoEditor(s, name);
    if (load.status == EditorLoad::Status::Ok) rows.push_back({"Sistema", name, Str(load.count)});
    else if (load.status == EditorLoad::Status::Damaged) rows.push_back({"Sistema", name, ""});
  }
  return rows;
}

std::vector<std::array<std::string, 5>> ListPersonalReducedHeads(const ProgramState& s) {
  std::vector<std::array<std::string, 5>> rows;
  for (const auto& [lower, path] : FilesOf(s, "ridotti", ".rid")) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.empty()) continue;
    // Only a file that reads whole, by the editor's rule.
    const EditorLoad load = ReadPersonalReducedBytes(bytes);
    if (load.status == EditorLoad::Status::Damaged) continue;
    const Lines l = SplitLines(bytes);
    if (l.lines.size() < 4 || !l.tailAfter[3]) continue;
    std::array<long long, 4> v{};
    bool ok = true;
    for (std::size_t i = 0; i < 4 && ok; ++i) ok = WholeNumber(l.lines[i], v[i]);
    if (!ok) continue;
    rows.push_back({Str(v[1]), Str(v[3]), Str(v[2]), Str(v[0]), lower});
  }
  return rows;
}

std::string DeletePersonalReduced(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name)) return "Nome non valido: " + name;
  const ProgramFileStatus removed = RemoveProgramFile(s.home, s.Path("ridotti\\" + name + ".rid"));
  if (removed == ProgramFileStatus::NoFile) return "File inesistente";
  if (removed != ProgramFileStatus::Ok) return NotRemovedWords(removed);
  return {};
}

}  // namespace kvt
