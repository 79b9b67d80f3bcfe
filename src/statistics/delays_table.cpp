/*
 * Finds the latest exit of each number by reading the draws backwards, then turns the rows into
 * grid texts. The text file and the printed table are both built from those texts and not from the
 * rows, so they show the same cells as the grid.
 */
#include "statistics/delays_table.h"

#include "conditions/editors/statistics_export.h"
#include "core/text_file.h"
#include "printing/easy_print.h"

namespace kvt {

namespace {

// A field of `width` characters (not bytes: "°" is one character in the
// file's code page).
std::string CharField(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < width;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes. "1°" is three bytes but two
    // characters, so a field of 10 gets eight blanks.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    out.append(text, i, len);
    i += len;
    ++chars;
  }
  // The loop stops at width characters, so the difference cannot go below zero; longer text is cut
  // between characters.
  out.append(width - chars, ' ');
  return out;
}

// A missing row or cell reads as empty text, so short grids still give full-width lines.
std::string Cell(const StatGridTexts& grid, std::size_t r, std::size_t c) {
  return r < grid.size() && c < grid[r].size() ? grid[r][c] : std::string();
}

// Grid column 1 is the blank one and is left out of the file and the print.
constexpr std::size_t kTextColumns[] = {0, 2, 3, 4, 5, 6};

}  // namespace

std::vector<DelaysRow> ComputeDelaysTable(const std::vector<StatDraw>& draws) {
  const std::size_t n = draws.size();
  std::vector<DelaysRow> rows(n);
  std::vector<bool> marked(n, false);
  std::array<bool, 56> pending;
  pending.fill(true);
  // From the newest draw back, the first sight of a number is its latest exit; clearing its
  // pending mark makes older exits count for nothing.
  for (std::size_t r = n; r-- > 0;) {
    for (std::size_t p = 0; p < 5; ++p) {
      const int x = draws[r].numbers[p];
      if (x < 1 || x > 55 || !pending[static_cast<std::size_t>(x)]) continue;
      pending[static_cast<std::size_t>(x)] = false;
      rows[r].numbers[p] = x;
      marked[r] = true;
    }
  }
  std::size_t first = 0;
  while (first < n && !marked[first]) ++first;
  // Only the unmarked draws before the oldest marked one are dropped. Unmarked rows in between
  // must stay, because the delay is taken from the row's place: with 40 rows the oldest has 39 and
  // the newest 0.
  std::vector<DelaysRow> out(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
  for (std::size_t k = 0; k < out.size(); ++k) out[k].delay = static_cast<std::int32_t>(out.size() - 1 - k);
  return out;
}

StatGridTexts DelaysGridTexts(const std::vector<DelaysRow>& rows) {
  StatGridTexts grid;
  grid.push_back({"Rit.", "", "1°", "2°", "3°", "4°", "5°"});
  for (const DelaysRow& r : rows) {
    std::vector<std::string> line{Str(r.delay), ""};
    for (int x : r.numbers) line.push_back(x > 0 ? Str(x) : std::string());
    grid.push_back(std::move(line));
  }
  return grid;
}

std::string DelaysText(const StatGridTexts& grid, const std::string& version) {
  std::string out = "KVT-Marvendo   Serovanta   Versione: " + version + "\r\n\r\n";
  out += std::string(47, ' ') + "Statistiche sui Ritardi\r\n\r\n";
  for (std::size_t r = 0; r < grid.size(); ++r) {
    // One blank shifts the headings over the figures, whose texts start with a sign blank.
    if (r == 0) out += " ";
    for (std::size_t i = 0; i < 6; ++i) out += CharField(Cell(grid, r, kTextColumns[i]), i == 0 ? 8 : 10);
    out += "\r\n";
  }
  return out;
}

void RecordDelaysPrint(EasyPrint& doc, const StatGridTexts& grid, const std::string& version) {
  doc.Anteprima(true);
  doc.SetPaperSize(9);
  doc.SetOrientation(1);
  doc.SetColorMode(1);
  doc.SetPrintQuality(-4);
  doc.SetFontName("Courier New");
  doc.SetFontBold(true);
  doc.SetFontSize(16);
  doc.PrintLeft(60, 11, "Statistiche sui Ritardi", 0, 0);
  doc.SetFontSize(9);
  doc.PrintLeft(30, 6, "KVT-Marvendo   Serovanta   Versione: " + version, 0, 0);
  const std::string rule = std::string(3, ' ') + std::string(100, '-');
  doc.PrintLeft(5, 17, rule, 0, 0);
  doc.PrintLeft(10, 20,
                "|  Val              1°                2°                3°                4°                5°     |", 0,
                0);
  // The position moves down before each row is printed, so the first row lands at 23.8, under the
  // headings at 20.
  float y = 21;
  int onPage = 0;
  // Grid row 0 is skipped because the headings were printed above as one fixed line.
  for (std::size_t r = 1; r < grid.size(); ++r) {
    if (++onPage > 90) {
      doc.NewPage();
      // The row that opens the new page is printed without being counted, hence one more row than
      // on the first page.
      onPage = 0;  // later pages hold 91 rows
      y = 11;
    }
    auto f = [&](std::size_t i) { return CharField(Cell(grid, r, kTextColumns[i]), 6); };
    const std::string gap(12, ' ');
    y += 2.8f;
    doc.PrintLeft(5, y, "   | " + f(0) + std::string(11, ' ') + f(1) + gap + f(2) + gap + f(3) + gap + f(4) + gap + f(5) + "  |",
                  0, 0);
  }
  doc.PrintLeft(5, y + 2.8f, rule, 0, 0);
  doc.SetFontBold(false);
}

}  // namespace kvt
