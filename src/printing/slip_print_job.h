// One slip print job of the current system, apart from its window: the slip
// count, the job's inputs taken as a snapshot (so that the recording can run
// on a worker thread), the recording of one page per slip on the metafile
// device, the printer question and the printing of the recorded pages.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "core/state/basic_types.h"
#include "core/state/settings_state.h"
#include "printing/print_settings_files.h"

namespace kvt {

class cPrinterPreview;
class MarkMatrix;
class PrinterSurface;
struct ProgramState;

// At most this many slips make one job.
inline constexpr long long kMaxSlips = 32750;

struct SlipCountResult {
  int columnsPerSlip = 0;
  long long slipCount = 0;
  bool aborted = false;  // nothing to print: the message was shown
};
// Columns per slip by SlipType (5, 1, PanelsAcross × PanelsDown; a panel
// count of 0 becomes 1 in the program's settings) and the number of slips
// of the stored columns, rounded up. No columns ("Colonne inesistenti:") or
// more than 32,750 slips ("Troppe Schedine da stampare:") show their message
// and set PrintAborted to 1.
SlipCountResult CountSlips(ProgramState& state);

// The label's cost of a slip: `plays` columns at the job's price, doubled
// with Extra, for DrawsToPlay draws ("2,00").
std::string SlipCostText(Currency columnPrice, bool extra, long long drawsToPlay, long long plays);
// "<name> =<slip>= €<cost>".
std::string SlipLabelText(const std::string& systemName, long long slip, const std::string& costText);

// What one job prints, taken from the window and the program when it starts.
struct SlipJob {
  int slipType = 0;
  int columnsPerSlip = 5;
  long long firstSlip = 1;
  long long lastSlip = 1;
  long long storedColumnCount = 0;
  // The columns the range needs: columns[i] is column firstColumn + 1 + i.
  std::vector<ColumnNumbers> columns;
  long long firstColumn = 0;
  int drawsIndex = -1;   // "Vuoi giocare per più estrazioni": list index, -1 none
  int drawChoice = 0;    // "Quale estrazione vuoi Giocare:": 0 none, 1, 2, 3 both
  int extraIndex = 0;    // "Extra:": 1 " Si"
  int slipPrintFlag = 0;
  int inkLevel = 0;
  SlipCalibration calibration;
  SettingsState layout;  // cell and box positions, the universal panels
  std::string systemName;
  Currency columnPrice;
  long long drawsToPlay = 1;
};
// The snapshot of the program's columns and settings for slips
// firstSlip..lastSlip.
SlipJob MakeSlipJob(const ProgramState& state, int columnsPerSlip, long long firstSlip, long long lastSlip);

// Shared between the recording and the window that waits for it.
struct SlipJobControl {
  std::atomic<bool> stop{false};            // "Annulla Stampa "
  std::atomic<long long> lastDrawn{0};      // the slip just drawn
  std::atomic<int> printSlipNumber{0};      // "Stampa N° Schedina:", read for every slip
  // Called after each slip with its number (tests stop a job here).
  std::function<void(long long)> afterSlip;
};

struct SlipJobResult {
  bool failed = false;
  int errorNumber = 0;          // the error that stopped the job
  std::string costText;         // the last slip's cost
  std::string label;            // the last slip's label
  long long slipsDrawn = 0;
};

// Row 0 (the extra boxes) and the plays of one slip into `marks`; returns
// the play count; `ranOut` is true when the columns ended inside the slip.
int FillSlipMarks(const SlipJob& job, long long slip, MarkMatrix& marks, bool& ranOut);

// Records slips firstSlip..lastSlip, one page each, on a document the caller
// started: the marks and the label by slip type, and a new page after every
// slip but the last one of the range, the one where the columns ran out and
// the one drawn after a stop request (a request is seen between two slips,
// so the slip after it is still drawn; a universal slip of more panels than
// a slip can hold also looks at it during its walk, and ends the job there).
// Errors end the job (`failed`).
SlipJobResult RecordSlips(const SlipJob& job, cPrinterPreview& device, SlipJobControl& control);

// Whether the marks of the job's calibration have an area. A mark width or
// height of 0 or less would print white pages: the job is refused with a
// message that names the calibration window of the slip type.
bool SlipMarksHaveArea(ProgramState& state, const SlipCalibration& calibration);

// The printer question before a direct print ("Stampante in corso... "
// and the printer's name); true when the user answers "Sì".
bool ConfirmPrintPaper(ProgramState& state, const std::string& printerName);

// Prints the recorded pages, in order, as one printer document; nothing
// when PrintAborted is 1. A printer failure is told (and PrintAborted set).
// Returns the pages printed.
int PrintRecordedPages(ProgramState& state, cPrinterPreview& device);

}  // namespace kvt
