/*
 * Draws one receipt page on a cPrinterPreview, upright or turned a quarter, from the current
 * ProgramState. CrosswordStandInReceiptPage hands out a callback that decides when it is called
 * whether the page applies, and DrawCrosswordReceiptPage then draws the cost header, the
 * description, the shop lines, the grid and its frame. The font is state kept by the preview, so
 * the description and the grid set the face, size and weight they need before their texts. Grid
 * positions are worked out in doubles and rounded when they are handed to the preview.
 */
#include "crossword/crossword_receipt_page.h"

#include <algorithm>
#include <array>

#include "conditions/engine/run_utilities.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/crossword_prospectus.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"
#include "printing/receipt_page.h"

namespace kvt {

namespace {

constexpr std::uint32_t kLightYellow = 0x80FFFF;  // RGB FFFF80

constexpr ReceiptHeaderLayout kRotatedHeader{"Times New Roman", "------- =", {940, 7700}, {200, 7300},
                                             {1280, 7300},      {320, 5900}, {620, 5900}, {200, 4800},
                                             {-200, 7550},      {-200, 6800}, {400, 7000}};
constexpr ReceiptHeaderLayout kUprightHeader{"Courier New", "------ =",  {500, 980},   {900, 200},
                                             {900, 1260},   {2500, 300}, {2800, 500},  {3100, 200},
                                             {550, -200},   {1050, -200}, {800, 450}};

int Unit(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Wraps the preview, which must outlive it, and skips empty texts. The overload without a back
// colour leaves that argument to the default of DrawText.
class Writer {
 public:
  explicit Writer(cPrinterPreview& d) : d_(d) {}
  void Font(const char* face, int points, bool bold) {
    d_.SetFontName(face);
    d_.SetFontSize(points);
    d_.SetFontBold(bold);
  }
  void Text(double x, double y, const std::string& text, std::uint32_t back) {
    if (text.empty()) return;
    d_.DrawText(Unit(x), Unit(y), 20000, 28700, text, dt::kNoClip, kBlack, back);
  }
  void Text(double x, double y, const std::string& text) {
    if (text.empty()) return;
    d_.DrawText(Unit(x), Unit(y), 20000, 28700, text, dt::kNoClip, kBlack);
  }

 private:
  cPrinterPreview& d_;
};

void DrawDescription(Writer& w, const ProgramState& s, bool rotated) {
  const CrosswordState& cw = s.crossword;
  // Rotated lines stand at one y and step across; upright ones at one x and step down.
  auto line = [&](int step, const std::string& text, bool extras = false) {
    if (rotated) w.Text(step, extras ? 7280 : 7200, text);
    else w.Text(extras ? 550 : 700, step, text);
  };
  const char* face = "Arial";
  w.Font(face, rotated ? 18 : 22, true);
  line(9550, "Cruciverba  " + std::to_string(cw.CrosswordColumns) + "x" + std::to_string(cw.CrosswordRows));
  const int small = rotated ? 10 : 11;
  w.Font(face, small, true);
  std::string extras = " ";
  std::int32_t chosen = 0;
  ListExtraValues(s.system.EuroNumberChoice, extras, chosen);
  line(10200, extras, true);
  const Long stored = s.columns.StoredColumnCount;
  line(rotated ? 10500 : 10550, "Colonne            = " + (rotated ? Str(stored) : std::to_string(stored)));
  line(rotated ? 10800 : 10900, "Nome Sistema = " + cw.CrosswordName);

  // Slot 0 is a filler, so that the slots can be numbered from 1 to 4.
  static constexpr std::array<int, 5> kRotatedSlots{0, 11100, 11400, 11700, 12000};
  static constexpr std::array<int, 5> kUprightSlots{0, 11250, 11600, 11950, 12300};
  auto slot = [&](int k, const std::string& text) {
    line(rotated ? kRotatedSlots[static_cast<std::size_t>(k)] : kUprightSlots[static_cast<std::size_t>(k)], text);
  };
  const bool square = cw.CrosswordRows == cw.CrosswordColumns;
  std::string text;  // one text for every family, as the caption routine keeps it
  switch (cw.CrosswordMode) {
    case 3:
      slot(1, rotated ? "Sistema Avanzato, Condizioni Miste" : "Sistema Avanzato, Condizioni Miste.");
      break;
    case 1:
      CrosswordGuaranteeText(cw, 5, text);
      slot(1, text);
      break;
    case 2:
      // A code outside 0..6 leaves the text of the family before: with code 2 for the rows and 9
      // for the columns, both lines say "Garanzia 3 su 5 N°".
      CrosswordGuaranteeText(cw, 1, text);
      slot(1, "Orizzontale " + text);
      CrosswordGuaranteeText(cw, 2, text);
      slot(2, "Verticale " + text);
      if (cw.CrosswordMainDiagonals == 1 && square) {
        CrosswordGuaranteeText(cw, 3, text);
        slot(3, "Diagonale Principale " + text);
      }
      if (cw.CrosswordSecondaryDiagonals == 1) {
        CrosswordGuaranteeText(cw, 4, text);
        // On a turned page with a grid that is not square the main diagonal line cannot appear, so
        // this one moves up to slot 3; the upright page keeps slot 4.
        slot(square || !rotated ? 4 : 3, "Diagonale Secondaria " + text);
      }
      break;
    default:
      break;
  }
}

// Where a cell lies on the page, and where its text starts.
struct CellBox {
  double x1, y1, x2, y2, tx, ty;
};

// Rows and cols must be at least 1, since they divide the page. For a 10 x 10 grid upright, cell
// (0, 0) runs from 590, 2975 to 1250, 3625; turned, cell (2, 3) runs from x 4250 to 4900 and from
// y 5430 to 4740, so y2 is less than y1 there.
CellBox BoxOf(int r, int c, int rows, int cols, bool rotated) {
  if (rotated) {
    // Rows run across the sheet and columns up it.
    const double w = 6500.0 / rows, h = 6900.0 / cols;
    CellBox b{2950 + r * w, 7500 - c * h, 2950 + (r + 1) * w, 7500 - (c + 1) * h, 0, 0};
    if (r == 0 && c == 0) {
      b.tx = 2950 + w / 11;
      b.ty = 7500 - h / 7;
    } else if (c == 0) {
      b.tx = 2950 + r * w + w / 7;
      b.ty = 7500 - h / 11;
    } else if (r == 0) {
      b.tx = 2950 + h / 11;
      b.ty = 7500 - c * h;
    } else {
      b.tx = 2950 + r * w + w / 7;
      b.ty = 7500 - c * h;
    }
    return b;
  }
  const double a = 6600.0 / cols, b = 6500.0 / rows;
  return {590 + c * a, 2975 + r * b, 590 + (c + 1) * a, 2975 + (r + 1) * b, 590 + c * a + a / 7, 2975 + r * b + b / 11};
}

void DrawGrid(cPrinterPreview& d, Writer& w, const CrosswordState& cw, bool rotated) {
  const int rows = cw.CrosswordRows, cols = cw.CrosswordColumns;
  // Keeps BoxOf from dividing by zero and the cell indexes within 0..44.
  if (rows < 1 || cols < 1 || rows > 45 || cols > 45) return;
  const bool square = rows == cols;
  const bool mainDiagonals = cw.CrosswordMainDiagonals == 1 && square;
  w.Font("Arial", CrosswordReceiptFontSize(rows, cols), true);
  d.SetLineWidth(2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int v = cw.CrosswordGrid(r, c);
      const std::string text = PrintedCellText(v);
      std::uint32_t fill = v >= 200 ? kBlack : kWhite;
      // This comes after the black fill and replaces it, so a black cell on either main diagonal
      // is yellow too.
      if (mainDiagonals && (r == c || r + c == rows - 1)) fill = kLightYellow;
      const CellBox b = BoxOf(r, c, rows, cols, rotated);
      d.DrawRect(true, Unit(b.x1), Unit(b.y1), Unit(b.x2), Unit(b.y2), kBlack, fill);
      w.Text(b.tx, b.ty, text, fill);
    }
  d.SetLineWidth(1);
  // The strokes wait for a second pass because a neighbouring box painted later could cover their
  // ends.
  if (cw.CrosswordSecondaryDiagonals != 1) return;
  // The corners of a cell as the page is read: on the turned page the
  // sheet's left edge is the top and its bottom edge the left.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const CellBox b = BoxOf(r, c, rows, cols, rotated);
      // Cells on one falling diagonal share c - r and those on one rising diagonal c + r. The
      // limits leave out corner diagonals of fewer than five cells: in an 8 x 8 grid fall runs
      // from -3 to 3 without 0, and rise from 4 to 10 without 7, the main diagonals.
      const int fall = c - r, rise = c + r;
      const bool falling = fall >= -(rows - 5) && fall <= cols - 5 && !(square && fall == 0);
      const bool rising = rise >= 4 && rise <= rows + cols - 6 && !(square && rise == cols - 1);
      if (falling) d.DrawLine(Unit(b.x1), Unit(b.y1), Unit(b.x2), Unit(b.y2), kBlack);
      if (rising) {
        if (rotated) d.DrawLine(Unit(b.x2), Unit(b.y1), Unit(b.x1), Unit(b.y2), kBlack);
        else d.DrawLine(Unit(b.x1), Unit(b.y2), Unit(b.x2), Unit(b.y1), kBlack);
      }
    }
}

}  // namespace

void CrosswordGuaranteeText(const CrosswordState& crossword, int family, std::string& text) {
  static const char* const kTexts[7] = {"Garanzia integrale", "Garanzia. 4 su 5 N°", "Garanzia 3 su 5 N°",
                                        "Garanzia 2 su 5 N°", "Garanzia 4 su 4 N°",  "Garanzia 3 su 3 N°",
                                        "Garanzia 2 su 2 N°"};
  if (family < 0 || family > 6) return;
  const int code = crossword.CrosswordGuarantees[family];
  if (code >= 0 && code <= 6) text = kTexts[code];
}

// The larger side decides: 9 x 12 gives 14 points. Sides below 6 and above 18 both end at 8.
int CrosswordReceiptFontSize(int rows, int columns) {
  const int side = std::max(rows, columns);
  if (side >= 6 && side <= 8) return 22;
  if (side >= 9 && side <= 10) return 18;
  if (side >= 11 && side <= 13) return 14;
  if (side >= 14 && side <= 18) return 10;
  return 8;
}

void DrawCrosswordReceiptPage(cPrinterPreview& d, const ProgramState& s, bool rotated, const std::string& cost,
                              const std::string& share) {
  // Must come before the first text, because the texts that follow are to be drawn at this angle.
  if (rotated) d.SetFontAngle(900);
  DrawReceiptCostHeader(d, rotated ? kRotatedHeader : kUprightHeader, cost, share, s.system.QuotaCount);
  Writer w(d);
  DrawDescription(w, s, rotated);
  DrawReceiptShopLines(d, s.settings,
                       rotated ? std::array<ReceiptPlace, 5>{{{12750, 6400}, {13100, 6400}, {13450, 6400}, {13800, 6400}, {14150, 6400}}}
                               : std::array<ReceiptPlace, 5>{{{1000, 13100}, {1000, 13400}, {1000, 13700}, {1000, 14000}, {1000, 14300}}});
  DrawGrid(d, w, s.crossword, rotated);
  // The frame comes last, so that it lies over the outer cell edges.
  if (rotated) d.DrawRect(false, 2945, 589, 9450, 7500);
  else d.DrawRect(false, 580, 2975, 7190, 9490);
}

ReceiptStandInPage CrosswordStandInReceiptPage(const ProgramState& state) {
  // The state is captured by reference and must outlive the returned function. The flag is read at
  // each call, and false means that nothing was drawn.
  return [&state](cPrinterPreview& d, bool rotated, const std::string& cost, const std::string& share) {
    if (state.crossword.CrosswordGuarantees[6] != 1) return false;
    DrawCrosswordReceiptPage(d, state, rotated, cost, share);
    return true;
  };
}

}  // namespace kvt
