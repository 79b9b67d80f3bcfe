#include "conditions/editors/filtercolumns/filter_matrix_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_names.h"

namespace kvt {

namespace {

constexpr int kRows = static_cast<int>(kMaxFilterColumns);

// A numbers line back into a numbers cell; nothing when the line is not
// what a save writes: each number 1..55 as one or two digits, then blanks
// up to the next (four after one digit, two after two). A number beyond
// 55, a 0, a letter or any other character would be dropped from the
// filter column, or end it early, so the file was tampered with.
std::optional<std::string> NumbersCellOfLine(std::string_view line) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string pieces;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      // Only blanks may follow the last number.
      if (line.find_first_not_of(' ', pos) != std::string_view::npos) return std::nullopt;
      break;
    }
    if (!isDigit(line[pos])) return std::nullopt;
    const bool twoDigits = pos + 1 < line.size() && isDigit(line[pos + 1]);
    const int v = twoDigits ? 10 * (line[pos] - '0') + (line[pos + 1] - '0') : line[pos] - '0';
    if (v < 1 || v > 55) return std::nullopt;
    pieces += twoDigits ? std::string(line.substr(pos, 2)) + "  " : std::string(1, line[pos]) + "    ";
    const std::size_t next = std::min(line.size(), pos + (twoDigits ? 4 : 5));
    for (std::size_t i = pos + (twoDigits ? 2 : 1); i < next; ++i)
      if (line[i] != ' ') return std::nullopt;
    pos = next;
  }
  return pieces.empty() ? pieces : " " + pieces;
}

// A value cell holds the digits 0..5 of the values it names (blanks aside).
bool IsValueCell(std::string_view cell) {
  return std::all_of(cell.begin(), cell.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '5'); });
}

// The six fields of a record line, in the order written. `whole` tells
// whether the line holds every separator a save writes ("Z" after each of
// the first three fields, "ZZ" after the fourth and the fifth): a line cut
// short, or a numbers line where a record belongs, does not.
std::array<std::string, 6> SplitRecord(std::string_view line, bool* whole = nullptr) {
  std::array<std::string, 6> f;
  std::size_t pos = 0;
  if (whole) *whole = true;
  for (int i = 0; i < 6; ++i) {
    const std::size_t z = line.find('Z', pos);
    const std::size_t end = z == std::string_view::npos ? line.size() : z;
    f[static_cast<std::size_t>(i)] = std::string(line.substr(std::min(pos, line.size()), end - std::min(pos, end)));
    const bool doubled = i == 3 || i == 4;
    if (whole && i < 5 && (z == std::string_view::npos || (doubled && (z + 1 >= line.size() || line[z + 1] != 'Z'))))
      *whole = false;
    if (z == std::string_view::npos) {
      pos = line.size();
    } else {
      pos = z + (doubled ? 2 : 1);
    }
  }
  return f;
}

void TellTampered(ProgramState& s, bool andEditor) { TellMatrixTampered(s, andEditor, s.shell.ChosenFileName); }

// A quadro's presence line: blanks skipped, the field ends at a comma.
std::string PresenceField(std::string_view line) {
  std::string f = TrimLeft(line);
  const std::size_t comma = f.find(',');
  if (comma != std::string::npos) f.resize(comma);
  return Trim(f);
}

}  // namespace

std::string FilterMatrixPath(const std::string& fileName) { return "andor\\" + fileName; }

const char* FilterMatrixExtension(const FilterGridShape& shape) { return shape.andEditor ? ".cac" : ".car"; }

std::string FilterMatrixBytes(const FilterColumnList& rows) {
  int n = 0;
  while (n < rows.RowCount() && !rows.Row(n + 1).numbers.empty()) ++n;
  TextWriter w;
  for (int k = 1; k <= n; ++k) w.Line(TrimLeft(rows.Row(k).numbers));
  for (int k = 1; k <= n; ++k) {
    const FilterColumnRowText& r = rows.Row(k);
    if (!rows.Shape().andEditor) {
      w.Line(r.pointsAccepted);
      continue;
    }
    w.Line(Trim(r.pointsAccepted) + "Z" + Trim(r.pointsRecovery) + "Z" + Trim(r.consecutivesAccepted) + "Z" +
           Trim(r.consecutivesRecovery) + "ZZ" + r.pointsLevels + "ZZ" + r.consecutivesLevels);
  }
  return w.Bytes();
}

bool SaveFilterMatrix(ProgramState& s, const FilterColumnList& rows, const std::string& name) {
  const std::string file = name + FilterMatrixExtension(rows.Shape());
  std::string why;
  if (!IsValidUserFileName(file, &why)) {
    s.Message(113, "Nome non valido:", "", why);
    return false;
  }
  const std::string bytes = FilterMatrixBytes(rows);
  if (bytes.empty()) return false;
  const WriteResult r = WriteFileReplacing(s.Path(FilterMatrixPath(file)), bytes);
  if (r == WriteResult::DiskFull) {
    s.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
  } else if (r == WriteResult::Failed) {
    s.Message(113, "Errore:", "", "Impossibile scrivere la matrice", file);
  }
  return r == WriteResult::Ok;
}

void ConfirmMatrixOverwrite(ProgramState& s, const char* extension) {
  const std::string file = s.shell.FormArgument + extension;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(s.Path(FilterMatrixPath(file)), ec)) return;
  const int answer = s.hooks->ShowPlatformMessage(
      4 + 48, "Nome sistema = " + file, "File gia esistente  = " + file + "\nSostituire il file?");
  s.shell.MessageCode = answer;
  if (answer == 7) s.shell.FormArgument.clear();
}

void SaveMatrixAskingName(ProgramState& s, const FilterColumnList& rows, const std::function<void()>& askName) {
  askName();
  if (!s.shell.FormArgument.empty()) {
    ConfirmMatrixOverwrite(s, FilterMatrixExtension(rows.Shape()));
    if (!s.shell.FormArgument.empty()) (void)SaveFilterMatrix(s, rows, s.shell.FormArgument);  // a failure is told inside
  }
  s.shell.FormArgument.clear();
}

void TellMatrixTampered(ProgramState& s, bool andEditor, const std::string& fileName) {
  if (andEditor)
    s.Message(113, "Matrice manomessa:", "", "La matrice in questione deve essere",
              "stata manomessa sara meglio che venga", "Eliminata = " + fileName);
  else
    s.Message(113, "Matrice manomessa:", "", "La matrice in questione deve essere stata",
              "manomessa, sarà meglio che venga", "Eliminata: " + fileName);
}

void TellTooManyFilterColumns(ProgramState& s, bool andEditor, long long count) {
  if (andEditor)
    s.Message(113, "Troppe colonne filtro: Max 20000", "", "Troppe colonne  N°=" + Str(count), "Max 20000 colonne");
  else
    s.Message(113, "Troppe colonne filtro: Max 1000", "", "Troppe colonne  N°=" + Str(count), "Max 1000 colonne.");
}

MatrixLoad LoadFilterMatrix(ProgramState& s, FilterColumnList& rows, FilterColumnEdit& edit) {
  if (s.shell.ChosenFileName.empty()) return MatrixLoad::Nothing;
  const auto path = s.Path(FilterMatrixPath(s.shell.ChosenFileName));
  const long long lines = CountFileLines(path);
  const bool andEditor = rows.Shape().andEditor;
  // A matrix holds two lines a filter column.
  if (lines == 0 || lines > (andEditor ? kRows : 2LL * rows.RowCount())) return MatrixLoad::Nothing;
  // An odd count is a line missing (a matrix cut short) or a line too many:
  // either way the file does not read whole, and no half of it is taken.
  if (lines % 2 != 0) {
    TellTampered(s, andEditor);
    return MatrixLoad::Tampered;
  }
  const int n = static_cast<int>(lines / 2);
  // After the last filled row: a gap never lets a load overwrite a filter column.
  const int e = rows.LastFilledRow();
  if (n + e > rows.RowCount()) {
    TellTooManyFilterColumns(s, andEditor, n + e);
    return MatrixLoad::TooMany;
  }
  TextReader in;
  // A save ends every line: a last line without its end was cut short.
  if (!in.Open(path) || in.Bytes().empty() || in.Bytes().back() != '\n') {
    TellTampered(s, andEditor);
    return MatrixLoad::Tampered;
  }
  // The whole file is read and checked before any row changes: a matrix
  // that does not read whole (a line missing or too many, a numbers line or
  // a value cell that no save writes) leaves the rows as they were.
  std::string line;
  std::vector<std::string> cells;
  for (int k = 1; k <= n && in.ReadRawLine(line); ++k) {
    std::optional<std::string> cell = NumbersCellOfLine(line);
    if (!cell) {
      TellTampered(s, andEditor);
      return MatrixLoad::Tampered;
    }
    cells.push_back(std::move(*cell));
  }
  std::vector<FilterColumnRowText> records;
  for (int k = 1; static_cast<int>(cells.size()) == n && k <= n && in.ReadRawLine(line); ++k) {
    FilterColumnRowText& row = records.emplace_back();
    bool separators = true;
    if (!andEditor) {
      row.pointsAccepted = PresenceField(line);
    } else {
      auto f = SplitRecord(Trim(Cp1252ToUtf8(line)), &separators);
      // A stray "Z" after the last field ends it early: its trailing blanks go
      // as the line's own would, so that the row saves back to what it reads.
      while (!f[5].empty() && f[5].back() == ' ') f[5].pop_back();
      row.pointsAccepted = f[0];
      row.pointsRecovery = f[1];
      row.consecutivesAccepted = f[2];
      row.consecutivesRecovery = f[3];
      row.pointsLevels = f[4];
      row.consecutivesLevels = f[5];
    }
    if (!separators || !IsValueCell(row.pointsAccepted) || !IsValueCell(row.pointsRecovery) ||
        !IsValueCell(row.consecutivesAccepted) || !IsValueCell(row.consecutivesRecovery)) {
      TellTampered(s, andEditor);
      return MatrixLoad::Tampered;
    }
  }
  if (static_cast<int>(records.size()) < n) {
    TellTampered(s, andEditor);
    return MatrixLoad::Tampered;
  }
  for (std::size_t k = 0; k < cells.size(); ++k) rows.Row(e + 1 + static_cast<int>(k)).numbers = cells[k];
  for (std::size_t k = 0; k < records.size(); ++k) {
    FilterColumnRowText& row = rows.Row(e + 1 + static_cast<int>(k));
    row.pointsAccepted = records[k].pointsAccepted;
    if (!andEditor) continue;
    row.pointsRecovery = records[k].pointsRecovery;
    row.consecutivesAccepted = records[k].consecutivesAccepted;
    row.consecutivesRecovery = records[k].consecutivesRecovery;
    row.pointsLevels = records[k].pointsLevels;
    row.consecutivesLevels = records[k].consecutivesLevels;
  }
  edit.CurrentRow = edit.LastUsedRow = n + e;
  return MatrixLoad::Loaded;
}

// ------------------------------------------------------------- backup

std::string FilterBackupBytes(const ProgramState& s) {
  const FiltersState& f = s.filters;
  const int n = std::clamp<int>(f.FilterColumnCount, 0, kRows);
  TextWriter w;
  w.Number(f.FilterColumnCount).NextZone().Number(s.conditions.ConditionActive[0]).EndLine();
  for (int k = 0; k <= n; ++k) {
    for (int m = 1; m <= 55; ++m) w.Number(f.FilterColumnNumbers.At(k, m));
    for (int i = 0; i < 4; ++i) w.Number(56);
    w.EndLine();
    for (int kind = 0; kind <= 1; ++kind) {
      for (int v = 0; v <= 5; ++v) {
        if (v > 0) w.NextZone();
        w.Number(f.FilterColumnLevels(kind, k, v));
      }
      w.EndLine();
    }
  }
  for (int k = 1; k <= n; ++k) {
    for (int v = 0; v <= 5; ++v)
      w.Number(f.FilterColumnPoints.At(k, v)).Number(f.FilterColumnConsecutives.At(k, v)).EndLine();
    w.Number(6).Number(6).EndLine();
  }
  return w.Bytes();
}

bool SaveFilterBackup(const ProgramState& s) {
  return WriteFileReplacing(s.Path(kFilterBackupFile), FilterBackupBytes(s)) == WriteResult::Ok;
}

bool ReadFilterBackup(const std::string& bytes, FilterTablesCopy& out) {
  TextReader in(bytes);
  auto next = [&](long long lo, long long hi, long long& v) { return in.ReadInt(v) && v >= lo && v <= hi; };
  long long count = 0, active = 0, v = 0;
  if (!next(0, kRows, count) || !next(0, 255, active)) return false;
  const int m = count == 0 ? 1 : static_cast<int>(count);
  FilterTablesCopy t;
  t.FilterColumnCount = static_cast<Long>(count);
  t.active = static_cast<Byte>(active);
  t.numbers.Redim(0, m, 0, 55);
  t.points.Redim(0, m, 0, 5);
  t.consecutives.Redim(0, m, 0, 5);
  auto levels = std::make_shared<decltype(FiltersState::FilterColumnLevels)>();
  for (int k = 0; k <= count; ++k) {
    for (int n = 1; n <= 55; ++n) {
      if (!next(0, 1, v)) return false;
      t.numbers(k, n) = static_cast<Byte>(v);
    }
    for (int i = 0; i < 4; ++i)
      if (!in.ReadInt(v)) return false;
    for (int kind = 0; kind <= 1; ++kind)
      for (int x = 0; x <= 5; ++x) {
        if (!next(0, 40, v)) return false;
        (*levels)(kind, k, x) = static_cast<Byte>(v);
      }
  }
  for (int k = 1; k <= count; ++k) {
    for (int x = 0; x <= 5; ++x) {
      if (!next(0, 2, v)) return false;
      t.points(k, x) = static_cast<Byte>(v);
      if (!next(0, 2, v)) return false;
      t.consecutives(k, x) = static_cast<Byte>(v);
    }
    if (!in.ReadInt(v) || !in.ReadInt(v)) return false;
  }
  t.levels = std::move(levels);
  out = std::move(t);
  return true;
}

bool RestoreFilterBackup(ProgramState& s, const FilterTablesCopy& opening) {
  TextReader file;
  FilterTablesCopy read;
  const bool agrees = file.Open(s.Path(kFilterBackupFile)) && ReadFilterBackup(file.Bytes(), read) &&
                      SameFilterTables(read, opening);
  PutBackFilterTables(s, agrees ? read : opening);
  return agrees;
}

}  // namespace kvt
