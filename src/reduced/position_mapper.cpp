#include "reduced/position_mapper.h"

#include <algorithm>
#include <bit>
#include <string>

namespace kvt {

NumberMarks MarksOfPrediction(const Bounded<Long, 0, 55>& prediction) {
  NumberMarks marks{};
  for (int n = 1; n <= 55; ++n) {
    const Long v = prediction[n];
    marks[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(v == 1 || v == 2 ? v : 0);
  }
  return marks;
}

namespace {

PositionMapOutcome MapSingleRow(ColumnNumbers& row, const NumberMarks& marks) {
  ColumnNumbers column{};
  std::size_t s = 0;
  for (int n = 1; n <= 55 && s < 5; ++n)
    if (marks[static_cast<std::size_t>(n)] == 2) column[s++] = static_cast<std::uint8_t>(n);
  for (int n = 1; n <= 55 && s < 5; ++n)
    if (marks[static_cast<std::size_t>(n)] == 1) column[s++] = static_cast<std::uint8_t>(n);
  if (s < 5) return PositionMapOutcome::Unplaced;
  std::sort(column.begin(), column.end());
  row = column;
  return PositionMapOutcome::Ok;
}

}  // namespace

PositionMapOutcome MapPositionsToNumbers(std::span<ColumnNumbers> rows, const NumberMarks& marks,
                                         const PositionMapOptions& options) {
  if (rows.empty()) return PositionMapOutcome::Ok;
  if (options.singleRowTakesSmallest && rows.size() == 1) return MapSingleRow(rows[0], marks);

  std::array<bool, 56> free{};
  std::array<int, 6> fixedList{};  // 1..fixedCount
  int fixedCount = 0;
  for (int n = 1; n <= 55; ++n) {
    const std::uint8_t m = marks[static_cast<std::size_t>(n)];
    if (m == 1 || m == 2) free[static_cast<std::size_t>(n)] = true;
    if (m == 2) {
      if (fixedCount == 5) return PositionMapOutcome::Unplaced;
      fixedList[static_cast<std::size_t>(++fixedCount)] = n;
    }
  }

  // What each value 1..55 becomes; -1 while unmapped, 0 for a fixed value
  // without a fixed number.
  std::array<int, 56> to;
  to.fill(-1);
  std::array<bool, 56> present{};
  std::vector<std::uint8_t> firstSeen;  // values in order of first appearance
  firstSeen.reserve(55);
  for (const ColumnNumbers& row : rows)
    for (const std::uint8_t v : row)
      if (v >= 1 && v <= 55 && !present[v]) {
        present[v] = true;
        firstSeen.push_back(v);
      }

  if (options.fixedValues == FixedValueRule::LeadingPositions) {
    for (int i = 1; i <= fixedCount; ++i) {
      if (!present[static_cast<std::size_t>(i)]) continue;  // the fixed number stays free
      const int f = fixedList[static_cast<std::size_t>(i)];
      to[static_cast<std::size_t>(i)] = f;
      free[static_cast<std::size_t>(f)] = false;
    }
  } else {
    int found = 0;
    for (int v = 1; v <= 55; ++v) {
      const bool everyFifth =
          std::all_of(rows.begin(), rows.end(), [v](const ColumnNumbers& r) { return r[4] == v; });
      if (!everyFifth || to[static_cast<std::size_t>(v)] != -1) continue;
      if (++found > 5) return PositionMapOutcome::Unplaced;
      const int f = fixedList[static_cast<std::size_t>(found)];
      to[static_cast<std::size_t>(v)] = f;
      free[static_cast<std::size_t>(f)] = false;
    }
  }

  // A value equal to a free number in play keeps it.
  for (int n = 1; n <= 55; ++n)
    if (free[static_cast<std::size_t>(n)] && present[static_cast<std::size_t>(n)] &&
        to[static_cast<std::size_t>(n)] == -1) {
      to[static_cast<std::size_t>(n)] = n;
      free[static_cast<std::size_t>(n)] = false;
    }
  // The others take the free numbers left, smallest first, in the order the
  // values first appear.
  std::size_t next = 0;
  for (int n = 1; n <= 55; ++n) {
    if (!free[static_cast<std::size_t>(n)]) continue;
    while (next < firstSeen.size() && to[firstSeen[next]] != -1) ++next;
    if (next == firstSeen.size()) break;
    to[firstSeen[next]] = n;
  }

  for (ColumnNumbers& row : rows) {
    for (std::uint8_t& v : row) {
      const int number = v >= 1 && v <= 55 ? to[v] : -1;
      if (number < 0) return PositionMapOutcome::Unplaced;
      if (number < 1 || number > 55) return PositionMapOutcome::OutOfRange;
      v = static_cast<std::uint8_t>(number);
    }
  }
  for (ColumnNumbers& row : rows) {
    std::sort(row.begin(), row.end());
    if (std::adjacent_find(row.begin(), row.end()) != row.end()) return PositionMapOutcome::OutOfRange;
  }
  return PositionMapOutcome::Ok;
}

std::vector<ColumnNumbers> CompactRowMarks(std::span<const RowMarks> marks) {
  std::vector<ColumnNumbers> rows(marks.size(), ColumnNumbers{});
  for (std::size_t r = 0; r < marks.size(); ++r) {
    RowMarks m = marks[r];
    for (std::size_t s = 0; s < 5 && m != 0; ++s) {
      rows[r][s] = static_cast<std::uint8_t>(std::countr_zero(m));
      m &= m - 1;
    }
  }
  return rows;
}

MessageRequest TamperedTableMessage(std::string_view reducedKey) {
  MessageRequest m;
  m.style = 114;
  m.caption = "Ridotto manomesso:";
  m.lines = {"Ridotto manomesso, o valore cambiato con un numero non valido,",
             "Comunicare alla KVT-Marvendo il nome del ridotto,", "Ho provare a reinstallare il programma.",
             "Nome ridotto = " + std::string(reducedKey)};
  return m;
}

}  // namespace kvt
