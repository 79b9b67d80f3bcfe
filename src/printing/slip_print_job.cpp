/*
 * Carries a slip print from counting to printing. CountSlips works out how many columns a slip
 * holds and how many slips result; MakeSlipJob gathers the settings and columns for a range;
 * RecordSlips fills one mark matrix per slip and draws it on the preview device;
 * PrintRecordedPages sends the recorded pages to the printer. Columns are numbered from 1 across
 * the whole system, and a job remembers how many come before its first slip. PrintAborted is the
 * shared flag by which counting and printing report that nothing should follow.
 */
#include "printing/slip_print_job.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/print_errors.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"
#include "printing/universal_slip_marks.h"

namespace kvt {

namespace {

// Error numbers a job reports for what is not a printer error.
constexpr int kErrorOutOfMemory = 7;
constexpr int kErrorSubscript = 9;
constexpr int kErrorUnexpected = 5;

// Rows of the mark matrix: row 0 the extra boxes, rows 1..96 the plays or panels.
constexpr int kMarkRows = 97;

// Division rounded up: 11 columns at 5 a slip give 15 / 5 = 3 slips, the last holding one column.
long long SlipsFor(long long columns, long long perSlip) {
  if (perSlip <= 0) return 0;
  return (columns + perSlip - 1) / perSlip;
}

}  // namespace

SlipCountResult CountSlips(ProgramState& state) {
  SlipCountResult r;
  SettingsState& s = state.settings;
  const long long stored = state.columns.StoredColumnCount;
  if (stored <= 0) {
    state.Message(113, "Colonne inesistenti:", "Il sistema  ''" + state.system.CurrentSystemName + ".cna''",
                  "Non e stato sviluppato!", "bisogna andare allo sviluppo", "prima di potere stampare le schedine:");
    state.printing.PrintAborted = 1;
    r.aborted = true;
    return r;
  }
  // A zero count is corrected in the settings themselves, so later readers of the panel layout see
  // 1 as well.
  if (s.PanelsAcross == 0) s.PanelsAcross = 1;
  if (s.PanelsDown == 0) s.PanelsDown = 1;
  long long perSlip = static_cast<long long>(s.PanelsAcross) * s.PanelsDown;
  // The two fixed slips override the panel product: five columns for type 0, one for type 1.
  if (s.SlipType == 0) perSlip = 5;
  if (s.SlipType == 1) perSlip = 1;
  // A negative panel count is no layout: one column a slip.
  if (perSlip <= 0) perSlip = 1;
  // Limited before the narrowing to int, and the slip count below uses this limited value so that
  // the two agree.
  r.columnsPerSlip = static_cast<int>(std::min<long long>(perSlip, 1 << 20));
  r.slipCount = std::max<long long>(1, SlipsFor(stored, r.columnsPerSlip));
  // The counts stay filled in on this path, so the caller has to look at aborted and not at
  // slipCount alone.
  if (r.slipCount > kMaxSlips) {
    state.Message(113, "Troppe Schedine da stampare:", "", "Troppe schedine da stampare: " + Str(r.slipCount),
                  "massimo schedine che", "si possono stampare: = 32750");
    state.printing.PrintAborted = 1;
    r.aborted = true;
  }
  return r;
}

std::string SlipCostText(Currency columnPrice, bool extra, long long drawsToPlay, long long plays) {
  Currency price = columnPrice;
  if (extra) {
    // If doubling the price overflows, the cost text is empty and the label ends after the euro
    // sign.
    auto doubled = MultiplyCurrency(columnPrice, 2);
    if (!doubled) return "";
    price = *doubled;
  }
  return FormatSystemCostText(price, drawsToPlay, plays);
}

// System abc, slip 3 and cost 5,00 give "abc =3= €5,00".
std::string SlipLabelText(const std::string& systemName, long long slip, const std::string& costText) {
  return systemName + " =" + std::to_string(slip) + "= €" + costText;
}

// Gathers what RecordSlips needs so that drawing reads the job and not the program state. The
// calibration, ink level and box choices are not filled in here.
SlipJob MakeSlipJob(const ProgramState& state, int columnsPerSlip, long long firstSlip, long long lastSlip) {
  SlipJob job;
  const SettingsState& s = state.settings;
  job.slipType = s.SlipType;
  job.columnsPerSlip = std::max(columnsPerSlip, 1);
  job.firstSlip = std::max<long long>(firstSlip, 1);
  job.lastSlip = lastSlip;
  job.storedColumnCount = state.columns.StoredColumnCount;
  job.slipPrintFlag = s.SlipPrintFlag;
  job.layout = s;
  job.systemName = state.system.CurrentSystemName;
  job.columnPrice = state.system.ColumnPrice;
  job.drawsToPlay = state.system.DrawsToPlay;
  // The number of columns before the first slip: with 5 a slip and first slip 3 it is 10, and the
  // loop below collects rows 11 to 15 for that slip.
  job.firstColumn = (job.firstSlip - 1) * job.columnsPerSlip;
  const auto rows = state.columns.ColumnsStore.Rows();
  // Row 0 of the store is not a column, hence the minus 1. An empty store gives -1, and the loop
  // below then collects nothing.
  const long long held = std::min<long long>(job.storedColumnCount, static_cast<long long>(rows.size()) - 1);
  const long long end = std::min<long long>(held, std::max<long long>(job.lastSlip, 0) * job.columnsPerSlip);
  for (long long c = job.firstColumn + 1; c <= end; ++c) job.columns.push_back(rows[static_cast<std::size_t>(c)]);
  return job;
}

// Returns how many plays were filled, which sets the cost of a part-filled slip. ranOut becomes
// true only when a play finds no column, so a last slip that is exactly full leaves it false.
int FillSlipMarks(const SlipJob& job, long long slip, MarkMatrix& marks, bool& ranOut) {
  // The same matrix serves every slip of a job; without clearing, the numbers of the slip before
  // would be printed again.
  marks.Clear();
  if (job.drawsIndex >= 1) marks.Set(0, job.drawsIndex, 1);
  // Choice 3 means both boxes, so 14 and 15 are tested separately.
  if (job.drawChoice == 1 || job.drawChoice == 3) marks.Set(0, 14, 1);
  if (job.drawChoice == 2 || job.drawChoice == 3) marks.Set(0, 15, 1);
  if (job.extraIndex == 1) {
    // The five-play slip has one extra box per play, 9 to 13, and all five are marked even if
    // fewer plays are filled.
    if (job.slipType == 0)
      for (int b = 9; b <= 13; ++b) marks.Set(0, b, 1);
    if (job.slipType == 1) marks.Set(0, 9, 1);
  }
  int plays = job.columnsPerSlip;
  if (job.slipType == 0) plays = 5;
  if (job.slipType == 1) plays = 1;
  ranOut = false;
  int count = 0;
  long long c = (slip - 1) * job.columnsPerSlip;
  for (int p = 1; p <= plays; ++p) {
    ++c;
    // With 12 columns at 5 a slip, slip 3 takes columns 11 and 12, then finds 13 too high: the
    // count is 2 and ranOut is true.
    if (c > job.storedColumnCount) {
      ranOut = true;
      break;
    }
    // Changes a column number into an index in the job's own list; with 10 columns before the job,
    // column 11 is at index 0.
    const long long at = c - job.firstColumn - 1;
    if (at < 0 || at >= static_cast<long long>(job.columns.size())) {
      ranOut = true;
      break;
    }
    for (std::uint8_t n : job.columns[static_cast<std::size_t>(at)]) marks.Set(p, n, 1);
    count = p;
  }
  return count;
}

// Draws each slip on its own page of the device and turns exceptions into an error number. On
// failure the result still holds the slips drawn so far and the label last built.
SlipJobResult RecordSlips(const SlipJob& job, cPrinterPreview& device, SlipJobControl& control) {
  SlipJobResult result;
  try {
    // Nothing past the last column is drawn: the range ends at the last
    // slip that holds a column.
    const long long last = std::min(job.lastSlip, SlipsFor(job.storedColumnCount, job.columnsPerSlip));
    if (job.firstColumn >= job.storedColumnCount) return result;
    MarkMatrix marks(kMarkRows);
    bool stop = false;
    for (long long s = job.firstSlip; s <= last; ++s) {
      bool ranOut = false;
      bool cut = false;
      const int plays = FillSlipMarks(job, s, marks, ranOut);
      // The extra is read back from box 9, which FillSlipMarks marks on both fixed slips; for type
      // 2 the price is not doubled.
      const bool extra = marks.Get(0, 9) == 1 && job.slipType != 2;
      result.costText = SlipCostText(job.columnPrice, extra, job.drawsToPlay, plays);
      result.label = SlipLabelText(job.systemName, s, result.costText);
      // Loaded anew for each slip, so a change made during the job applies from the next slip on.
      const int labelFlag = control.printSlipNumber.load();
      const SlipCalibration& cal = job.calibration;
      SlipMarkRequest request;
      request.commentFlag = labelFlag;
      request.orientation = job.slipPrintFlag;
      request.marks = &marks;
      request.commentLeft = cal.CommentX;
      request.commentTop = cal.CommentY;
      request.markHeight = cal.MarkHeight;
      request.markWidth = cal.MarkWidth;
      request.inkLevel = job.inkLevel;
      request.comment = result.label;
      switch (job.slipType) {
        case 0: DrawFivePlaySlipMarks(device, job.layout, request); break;
        case 1: DrawSinglePlaySlipMarks(device, job.layout, request); break;
        case 2:
          // A stop request also ends a walk over more panels than a slip
          // can hold: the job ends with that slip.
          cut = !DrawUniversalSlipMarks(device, job.layout, cal, labelFlag, marks, job.inkLevel, result.label,
                                        &control.stop);
          break;
        default: break;
      }
      ++result.slipsDrawn;
      const bool ends = stop || ranOut || cut || s == last;
      // A new page is opened only when another slip will fill it, so the job does not end on a
      // blank page. If a stop arrives during slip 4, the page for slip 5 is already open here, so
      // slip 5 is drawn on it.
      if (!ends) device.NewPage();
      // Stored before the callback runs, so the callback already finds this slip counted as drawn.
      control.lastDrawn.store(s);
      if (control.afterSlip) control.afterSlip(s);
      if (ends) break;
      // A request made while this slip was drawn is seen here: the next
      // slip is still drawn, then the job ends.
      if (control.stop.load()) stop = true;
    }
  } catch (const PrintError& e) {
    result.failed = true;
    result.errorNumber = e.number;
  } catch (const std::out_of_range&) {
    result.failed = true;
    result.errorNumber = kErrorSubscript;
  } catch (const std::bad_alloc&) {
    result.failed = true;
    result.errorNumber = kErrorOutOfMemory;
  } catch (const std::exception&) {
    result.failed = true;
    result.errorNumber = kErrorUnexpected;
  }
  return result;
}

// To be asked before recording: SlipMarkPainter::Mark silently skips marks without area, so a job
// would otherwise finish without an error and without marks.
bool SlipMarksHaveArea(ProgramState& state, const SlipCalibration& calibration) {
  if (calibration.MarkWidth > 0 && calibration.MarkHeight > 0) return true;
  const bool universal = state.settings.SlipType == 2;
  state.Message(113, "Taratura mancante:",
                "I segni della schedina sono larghi " + std::to_string(calibration.MarkWidth) + " e alti " +
                    std::to_string(calibration.MarkHeight) + ": le pagine resterebbero bianche.",
                universal ? "Tarare la schedina nella finestra \"Taratura Universale\""
                          : "Tarare la schedina nella finestra \"Taratura Schedine:\"",
                "(pulsante \"Taratura Stampante\") e confermare con OK.", "Nessuna schedina è stata stampata.");
  return false;
}

bool ConfirmPrintPaper(ProgramState& state, const std::string& printerName) {
  const int answer = state.Message(105, "Stampante in corso... " + printerName, "Accettarsi che le schedine siano inserite",
                                   "nella stampante nel verso che si e selezionato.", "(Orizzontale o Verticale).",
                                   "Premere 'Sì' Per Procedere con la Stampa.:");
  // Only answer 1 starts the print; any other answer counts as a refusal.
  return answer == 1;
}

// Returns the number of recorded pages, or 0 when the abort flag is set. The flag is tested before
// and after PrintReport, because an earlier step or the printing itself may set it.
int PrintRecordedPages(ProgramState& state, cPrinterPreview& device) {
  if (state.printing.PrintAborted == 1) return 0;
  // One printer document for the whole job: a document per page would ask
  // the PDF printer for a file at every page and keep only the last one.
  device.PrintReport();
  // Cancelled, or failed and already told by the preview device.
  if (state.printing.PrintAborted == 1) return 0;
  return static_cast<int>(device.RecordedPages().size());
}

}  // namespace kvt
