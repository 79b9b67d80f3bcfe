/*
 * Turns the program state into one recorded listing in two steps. PrepareListing fills a
 * ListingPlan and, unless only columns are asked, also writes the cost text and the guarantee
 * setting back into the state, so it has to run first. RecordListing then reads the state and the
 * plan, calls the section printers in a fixed order and turns the exceptions it catches into an
 * error number. The sections defined here share the printer's cursor, font, line style and line
 * height, so one that changes them sets them back for the next.
 */
#include "printing/listing_sections.h"

#include <algorithm>
#include <new>

#include "conditions/editors/statistics_export.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/listing_texts.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"
#include "printing/shares.h"

namespace kvt {

namespace {

// Colours are packed with red in the low byte, green times 256 and blue times 65536, so 255 alone
// is pure red.
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kDarkBlue = 192u * 65536u;                   // RGB(0, 0, 192)
constexpr std::uint32_t kLightCyan = 128u + 255u * 256u + 255u * 65536u;  // RGB(128, 255, 255)

// With a start position of 0, rfind can match only at the very beginning, so this is a prefix test
// that does not scan the whole title.
bool IsOrthogonal(const std::string& title) { return title.rfind("Ortogonale", 0) == 0; }

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The euro line of the cost block: further right at the largest font.
std::string EuroLine(const ListingPrinter& out, const std::string& amount) {
  return Blanks(out.ListingFontSize < 14 ? 21 : 24) + "€ " + amount;
}

}  // namespace

// A ReductionFactor of 1 or less gives guarantee 5 and the passed columns; a factor of 2 gives 4
// and the final ones. A positive ColumnDifference selects the final count in either case, and a
// count of zero falls back to it. The result is never negative.
Long ListingColumnsWanted(const ProgramState& s) {
  const ColumnsState& c = s.columns;
  const Long guarantee = std::min<Long>(6 - s.system.ReductionFactor, 5);
  Long n = guarantee == 5 ? c.PassedColumnCount : c.FinalColumnCount;
  if (s.system.ColumnDifference > 0) n = c.FinalColumnCount;
  if (n == 0) n = c.FinalColumnCount;
  return std::max<Long>(n, 0);
}

// A request for columns alone skips the counts, tables, cost and guarantee, so those plan fields
// keep their defaults and only the job name and the column count are set.
ListingPlan PrepareListing(ProgramState& s, const ListingRequest& request) {
  ListingPlan plan;
  SystemState& sys = s.system;
  const ColumnsState& cols = s.columns;
  const bool columns = request.columnsOnly || request.sections[kSectionColumns] == 1;
  if (!request.columnsOnly) {
    for (int n = 1; n <= 55; ++n)
      if (sys.Prediction[n] > 0) ++plan.numbersInPlay;
    plan.integralColumns = s.tables.CombinationCounts[static_cast<int>(plan.numbersInPlay)];
    plan.guaranteeShown = std::min<Long>(6 - sys.ReductionFactor, 5);
    if (sys.SystemTitle == "Sistema Cruciverba") plan.guaranteeShown = 0;
    // This return comes before the job name, the cost text and the guarantee setting are written,
    // so an aborted print leaves those state fields as they were.
    if (s.printing.PrintAborted == 1) {
      plan.printNothing = true;
      return plan;
    }
  }
  sys.PrintJobName = sys.CurrentSystemName;
  if (!request.columnsOnly) {
    plan.conditionNames = BuildListingConditionNames(s.conditions);
    // The span starts at entry 0 and holds 56 entries, so an index into it is the number itself.
    plan.numberCells = BuildListingNumberCells(std::span<const Long>(&sys.Prediction[0], 56));
    // The cost is based on the final columns when there is at least one, otherwise on the passed
    // ones. PrintListingCostBlock makes the same choice, so the total and the share agree on the
    // count. The board counter below shows the text formed here, hence the order.
    FormatSystemCost(sys, cols.FinalColumnCount >= 1 ? cols.FinalColumnCount : cols.PassedColumnCount);
    s.hooks->SetBoardCounter(2, sys.SystemCostText);
    // An unset guarantee becomes 5 first; the title test then puts it back to 0 for "Sistema
    // Colonnare". In the other order that title would end with 5, and the summary would print its
    // coverage line.
    if (sys.GuaranteeSetting == 0) sys.GuaranteeSetting = 5;
    if (sys.SystemTitle == "Sistema Colonnare") sys.GuaranteeSetting = 0;
  }
  if (columns) {
    Long n = ListingColumnsWanted(s);
    // With 500 columns wanted, a StoreCapacity of 300 and a store that holds 250, the user is told
    // of 300 and the plan gets 250.
    if (n > cols.StoreCapacity) {
      s.Message(113, "Troppe Colonne...!", "", "Verranno visualizzate solamente",
                "N° Colonne" + SignLed(cols.StoreCapacity));
      n = cols.StoreCapacity;
    }
    // Only what the store holds can be read.
    plan.columnCount = std::min<Long>(n, std::max<Long>(cols.ColumnsStore.Capacity(), 0));
  }
  return plan;
}

// The result of PrintListingColumns is false when it was stopped, so it is negated into `stopped`.
// Whatever was recorded before a failure stays on the device; only the remaining sections are
// skipped.
ListingOutcome RecordListing(const ProgramState& s, ListingPrinter& out, const ListingPlan& plan,
                             const ListingRequest& request, const std::atomic<bool>& stop) {
  ListingContext ctx{s, out, plan, request, stop};
  ListingOutcome outcome;
  try {
    if (request.columnsOnly) {
      outcome.stopped = !PrintListingColumns(ctx);
      return outcome;
    }
    out.ListingTrimFlag = 0;
    if (plan.printNothing) return outcome;
    PrintListingCostBlock(ctx);
    PrintListingHead(ctx);
    PrintListingSummary(ctx);
    if (request.sections[kSectionNumbers] == 1) PrintListingNumbers(ctx);
    // For an orthogonal system the conditions, links, filter columns, quadri and levels are left
    // out even when their boxes are chosen; the columns section below still prints.
    if (!IsOrthogonal(s.system.SystemTitle)) {
      const auto chosen = [&](ListingSection section) { return request.sections[section] == 1; };
      if (chosen(kSectionConditions)) {
        PrintListingConditionTable(ctx);
        PrintListingDelayTables(ctx);
        PrintListingDigitsAndSums(ctx);
        PrintListingPicchetto(ctx);
        PrintListingValueTables(ctx);
      }
      if (chosen(kSectionLinks)) PrintListingLinksAndPoints(ctx);
      // The box alone is not enough here: condition 0 has to be active too.
      if (chosen(kSectionFilterColumns) && s.conditions.ConditionActive[0] == 1) PrintListingFilterColumns(ctx);
      if (chosen(kSectionQuadri)) PrintListingQuadri(ctx);
      // The levels have no box of their own. They are printed once, after the last of the three
      // sections that can lead to them.
      if (chosen(kSectionConditions) || chosen(kSectionFilterColumns) || chosen(kSectionQuadri))
        PrintListingLevels(ctx);
    }
    if (request.sections[kSectionColumns] == 1) outcome.stopped = !PrintListingColumns(ctx);
  } catch (const ListingFailure& f) {
    // ListingFailure derives from std::runtime_error, so this handler has to stand before the one
    // for std::exception, or its number would be lost and 5 reported. The same holds for
    // std::bad_alloc.
    outcome.failure = f.number;
  } catch (const PrintError& e) {
    outcome.failure = e.number;
  } catch (const std::bad_alloc&) {
    outcome.failure = 7;  // out of memory
  } catch (const std::exception&) {
    outcome.failure = 5;  // an invalid call
  }
  return outcome;
}

// With one quota or none the full cost is a single large line. With more, the cost, a fraction of
// 1 over the quota count and the resulting share are stacked. When the product is missing or not
// positive nothing is written, but the listing font is still set at the end.
void PrintListingCostBlock(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  cPrinterPreview& dev = out.Device();
  const SystemState& sys = ctx.state.system;
  const ColumnsState& cols = ctx.state.columns;
  if (sys.QuotaCount <= 1) {
    out.ListingY = 44;
    dev.SetFontSize(32);
    out.Line(EuroLine(out, sys.SystemCostText), kStyleBoldRed);
  } else {
    const Long count = cols.FinalColumnCount > 0 ? cols.FinalColumnCount : cols.PassedColumnCount;
    const auto cost = MultiplyCurrency(sys.ColumnPrice, count);
    if (cost && cost->tenThousandths > 0) {
      const std::string share = ListingShareText(*cost, sys.QuotaCount);
      out.ListingY = 18;
      dev.SetFontSize(14);
      out.ListingLineStyle = kStyleBold;
      // Each line prints in the ListingLineStyle in force at that moment, which is why the style
      // is set before the share and put back to regular after it.
      auto line = [&](std::string text) {
        out.ListingLine = std::move(text);
        out.PrintListingLine();
      };
      line("");
      line("");
      line(Blanks(58) + "€ " + sys.SystemCostText);
      if (out.ListingFontSize == 9) out.ListingY += 1;
      dev.SetFontSize(24);
      line(Blanks(38) + "1");
      line("");
      line(Blanks(34) + std::string(9, '-'));
      line("");
      // The sign blank of the number takes one column, so 37 blanks put its first digit in column
      // 39, below the "1" and the middle of the nine hyphens.
      line(Blanks(37) + SignLed(sys.QuotaCount));
      line("");
      line("");
      dev.SetFontSize(32);
      out.ListingLineStyle = kStyleBoldRed;
      line(EuroLine(out, share));
      out.ListingLineStyle = kStyleRegular;
      line("");
    }
  }
  dev.SetFontSize(out.ListingFontSize);
}

// The cursor is set outright, so the head does not depend on where the cost block ended. The
// second rectangle lies one unit inside the first on each side, which leaves a thin dark blue
// frame.
void PrintListingHead(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  cPrinterPreview& dev = out.Device();
  dev.DrawRect(true, 139, 3, 203, 27, kDarkBlue, kLightCyan);
  dev.DrawRect(true, 140, 4, 202, 26, kDarkBlue, kWhite);
  // The line height is lowered for the single version line and restored before the text starts at
  // 24; left at 3, it would apply to the sections that follow.
  const int lineHeight = out.ListingLineHeight;
  out.ListingLineHeight = 3;
  dev.SetFontName("Times New Roman");
  dev.SetFontSize(14);
  dev.SetFontBold(true);
  dev.DrawText(76, 6, 210, 297, "Prospetto:", dt::kNoClip, kRed);
  dev.SetFontSize(28);
  dev.DrawText(76, 11, 210, 297, "Serovanta", dt::kNoClip, kDarkBlue);
  dev.SetFontName("Arial");
  dev.SetFontSize(14);
  out.ListingY = 2;
  out.Line("  Serovanta. " + ProgramVersionText(), kStyleRightBox);
  out.ListingLineHeight = lineHeight;
  out.ListingY = 24;
  // The sections lay out their text in character columns, so the fixed-pitch font has to be back
  // before the summary is printed.
  dev.SetFontName("Courier New");
  dev.SetFontSize(out.ListingFontSize);
  dev.SetBackColor(kWhite);
}

void PrintListingSummary(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const SystemState& sys = ctx.state.system;
  const ColumnsState& cols = ctx.state.columns;
  // Labels for sign-led numbers are 26 characters long and labels for texts 27, ending in a blank.
  // The sign blank fills that place, so both kinds of value start in column 28.
  const ListingPlan& plan = ctx.plan;
  // A value longer than the box runs on in the next lines, inside the box.
  auto entry = [&](std::string_view label, std::string_view value) {
    for (const std::string& line : SummaryBoxLines(label, value)) out.Line(line);
  };
  out.Line(SummaryBoxRule());
  entry(" | Concorso N.------------", SignLed(sys.ContestNumber));
  const std::string typeLabel = " | Tipo di sistema:------- ";
  // "Ortogonale" is ten characters long, so a title "Ortogonale X" is shown as "Ridotto X".
  if (IsOrthogonal(sys.SystemTitle)) entry(typeLabel, "Ridotto" + DropChars(sys.SystemTitle, 10));
  else entry(typeLabel, sys.SystemTitle);
  entry(" | Nome sistema:---------- ", sys.CurrentSystemName);
  entry(" | Numeri in gioco:-------", SignLed(plan.numbersInPlay));
  entry(" | Fisse in gioco:--------", SignLed(sys.PredictionFixedCount));
  entry(" | Colonne integrali:-----", SignLed(plan.integralColumns));
  entry(" | Colonne condizionate:--", SignLed(cols.PassedColumnCount));
  entry(" | Colonne ridotte:-------", SignLed(cols.FinalColumnCount));
  entry(" | Garanzia di vincite:---", SignLed(plan.guaranteeShown));
  entry(" | Costo sistema:--------- ", "Euro   " + sys.SystemCostText);
  // RatioText divides by the final count, so a zero must not reach it.
  if (cols.RepresentedColumnCount > 0 && cols.FinalColumnCount > 0) {
    entry(" | Colonne Rappresentate:-",
          SignLed(cols.RepresentedColumnCount) + "  Su " + SignLed(cols.PassedColumnCount));
    entry(" | Fattore di riduzione:-- ", RatioText(cols.RepresentedColumnCount, cols.FinalColumnCount));
  }
  if (sys.GuaranteeSetting >= 1 && sys.GuaranteeSetting <= 5)
    entry(" | Copertura Sistema:-----", SignLedSingle(sys.ReductionPercent) + "%");
  out.Line(SummaryBoxRule());
}

void PrintListingNumbers(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const SystemState& sys = ctx.state.system;
  out.PrintListingRule();
  out.Line("      <<--  Numeri in gioco  -->>", kStyleBold);
  std::string line = "    ";
  for (int n = 1; n <= 55; ++n) {
    line += ctx.plan.numberCells[static_cast<std::size_t>(n)];
    // Ten cells make a row, and 55 closes the last one with five; without the second test the
    // numbers 51 to 55 would not be printed.
    if (n % 10 == 0 || n == 55) {
      out.Line(line);
      line = "    ";
    }
  }
  if (sys.PredictionFixedCount > 0) {
    out.Line("");
    out.Line("     <<--  Fisse  -->>", kStyleBold);
    std::string fixed = "    Fisse: ";
    // A prediction of 2 marks a fixed number. The cells above treat it like any other positive
    // value, so only this line tells the fixed ones apart.
    for (int n = 1; n <= 55; ++n)
      if (sys.Prediction[n] == 2) fixed += SignLed(n);
    out.Line(fixed);
  }
}

}  // namespace kvt
