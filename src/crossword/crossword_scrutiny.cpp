#include "crossword/crossword_scrutiny.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

#include "core/number_items.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

CrosswordIndex ReadCrosswordIndex(const std::filesystem::path& path) {
  CrosswordIndex index;
  TextReader in;
  if (!in.Open(path)) {
    index.whole = false;
    return index;
  }
  index.damage = CrosswordIndexDamage(in.Bytes());
  if (!index.damage.empty()) {
    index.whole = false;
    return index;
  }
  for (;;) {
    long long first = 0;
    long long boundary = 0;
    if (!in.ReadInt(first)) break;
    if (!in.ReadInt(boundary) || static_cast<int>(index.records.size()) >= kCrosswordIndexSlots ||
        first < kLongMin || first > kLongMax || boundary < kLongMin || boundary > kLongMax) {
      index.whole = false;
      break;
    }
    index.records.push_back({static_cast<Long>(first), static_cast<Long>(boundary)});
    if (first < 1000) {
      std::string text;
      if (!in.ReadText(text) || static_cast<int>(index.texts.size()) >= kCrosswordIndexSlots) {
        index.whole = false;
        break;
      }
      index.texts.push_back(std::move(text));
    }
  }
  return index;
}

namespace {

// The whole numbers of a record line, or none when a text of it is not one.
std::vector<long long> RecordNumbers(std::string_view line) {
  std::vector<long long> out;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == ',') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != ',') ++end;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(line.data() + at, line.data() + end, v);
    if (ec != std::errc() || ptr != line.data() + end) return {};
    out.push_back(v);
    at = end;
  }
  return out;
}

}  // namespace

std::string CrosswordIndexDamage(std::string_view bytes) {
  if (std::string nul = NulBytesDamage(bytes); !nul.empty()) return nul;
  if (!bytes.empty() && bytes.back() != '\n') return kLastLineCut;
  std::size_t line = 0;
  bool textDue = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    std::string_view text = bytes.substr(at, end - at);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    at = end + 1;
    ++line;
    if (textDue) {  // a line's systems: any text
      textDue = false;
      continue;
    }
    const std::vector<long long> v = RecordNumbers(text);
    if (v.size() != 2 || v[0] < kLongMin || v[0] > kLongMax || v[1] < kLongMin || v[1] > kLongMax)
      return LineDamage(line, "non è una riga del cruciverba", text);
    textDue = v[0] < 1000;
  }
  if (textDue) return "la riga " + std::to_string(line) + " del cruciverba non ha il testo dei suoi sistemi";
  return {};
}

bool CrosswordIndexFits(const CrosswordIndex& index, Long stored) {
  if (!index.whole) return false;
  Long last = 1;
  bool anyLine = false;
  for (const CrosswordIndexRecord& r : index.records) {
    if (r.first > 500) continue;
    if (r.boundary <= last) return false;
    last = r.boundary;
    anyLine = true;
  }
  return anyLine && last == static_cast<long long>(stored) + 1;
}

bool RunCrosswordScrutiny(const CrosswordIndex& index, const ColumnMatrix& store, Long stored,
                          const Bounded<Long, 0, 55>& marks, const std::atomic<bool>& stop,
                          CrosswordScrutinyProgress& progress) {
  std::array<bool, 256> drawn{};
  for (int n = 1; n <= 55; ++n) drawn[static_cast<std::size_t>(n)] = marks[n] == 1;
  for (auto& t : progress.totals) t.store(0);
  std::array<Long, 6> line{};
  std::size_t p = 0;
  int family = 0;
  int rowCount = 0;
  const auto& records = index.records;
  auto passMarkers = [&] {
    while (p < records.size() && records[p].first > 500) {
      ++p;
      ++family;
    }
  };
  auto closeLine = [&] {
    CrosswordLineHits row;
    row.hits = line;
    row.lineNumber = p < records.size() ? records[p].first : 0;
    row.family = family;
    row.textIndex = ++rowCount;
    {
      std::lock_guard<std::mutex> lock(progress.rowsLock);
      progress.rows.push_back(row);
    }
    ++p;
    line.fill(0);
  };
  const auto rows = store.Rows();
  const Long last = std::min<Long>(stored, store.Capacity());
  for (Long l = 1; l <= last; ++l) {
    const long pause = progress.pauseMicros.load(std::memory_order_relaxed);
    if (pause > 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pause);
      while (std::chrono::steady_clock::now() < until) {
        if (stop.load(std::memory_order_relaxed)) return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            until - std::chrono::steady_clock::now(), std::chrono::milliseconds(5)));
      }
    }
    if (stop.load(std::memory_order_relaxed)) return false;
    passMarkers();
    if (p < records.size() && l >= records[p].boundary) closeLine();
    const ColumnNumbers& col = rows[static_cast<std::size_t>(l)];
    int m = 0;
    for (std::uint8_t x : col) m += drawn[x] ? 1 : 0;
    progress.totals[static_cast<std::size_t>(m)].fetch_add(1, std::memory_order_relaxed);
    ++line[static_cast<std::size_t>(m)];
  }
  if (last < 1) return true;
  passMarkers();
  closeLine();
  return true;
}

void ApplyCrosswordMark(Bounded<Long, 0, 55>& marks, int n, int mode) {
  if (n < 1 || n > 55) return;
  int drawn = 0;
  for (int i = 1; i <= 55; ++i) drawn += marks[i] == 1 ? 1 : 0;
  switch (mode) {
    case 0:
      if (marks[n] == 1 || marks[n] == 2) marks[n] = 0;
      else if (drawn < 5) marks[n] = 1;
      break;
    case 1:
      if (marks[n] == 2) marks[n] = 0;
      if (marks[n] != 1 && drawn < 5) marks[n] = 1;
      break;
    default: marks[n] = 0; break;
  }
}

std::vector<std::array<int, 2>> CrosswordLineCells(int family, Long lineNumber, int rows, int cols) {
  std::vector<std::array<int, 2>> cells;
  const long long L = lineNumber;
  auto inside = [&](long long r, long long c) { return r >= 0 && r < rows && c >= 0 && c < cols; };
  auto walk = [&](long long r0, long long c0, int dr, int dc) {
    for (long long r = r0, c = c0; inside(r, c); r += dr, c += dc)
      cells.push_back({static_cast<int>(r), static_cast<int>(c)});
  };
  switch (family) {
    case 1: walk(0, L - 1, 1, 0); break;
    case 2: walk(L - 1, 0, 0, 1); break;
    case 3: walk(0, 0, 1, 1); break;
    case 4: walk(rows - 1, 0, -1, 1); break;
    case 5: walk(L, 0, 1, 1); break;
    case 6: walk(0, L, 1, 1); break;
    case 7: walk(0, L - 2, 1, -1); break;
    case 8: walk(L + 1, cols - 1, 1, -1); break;
    default: break;
  }
  return cells;
}

}  // namespace kvt
