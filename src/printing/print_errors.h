// Why a print job stopped, told to the user by the error's number: the
// printer problems in the platform's message box, a missing or damaged file
// and any other error in the program's message box. The slip printing and
// the listing share one report and differ only in a few texts.
#pragma once

#include <array>
#include <string>

#include "printing/print_surface.h"

namespace kvt {

struct ProgramState;

// Error numbers of the print jobs.
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorBadFileName = 62;
inline constexpr int kErrorPrintDiskFull = 61;       // an output file: no room on the disk
inline constexpr int kErrorPrintFileNotWritten = 75;  // an output file that could not be written
inline constexpr int kErrorPrinterUnavailable = 482;
inline constexpr int kErrorPrinterDriver = 483;
inline constexpr int kErrorPrinterProperty = 484;
inline constexpr int kErrorPrinterNoGraphics = 486;

// The texts in which the reports of the print windows differ.
struct PrinterErrorTexts {
  // Lines 1 to 4 of the "File manomesso o inesistente:" box (53 and 62).
  std::array<std::string, 4> fileLines{"", "", "Sistema inesistente o manomesso.", ""};
  // Line 1 of the "Errore:" box, before the number.
  std::string unexpectedLead = "Errore imprevisto  N° = ";
  // Line 2 of the "Errore:" box names the support mail address.
  bool mailLine = true;
};

// One report: the platform's box (information icon, OK) with `text`, or the
// program's box (style 113) with `caption` and `lines`.
struct PrinterErrorReport {
  bool platformBox = false;
  std::string caption;  // the title of either box
  std::string text;     // platform box: lines separated by a line feed
  std::array<std::string, 4> lines;
};

PrinterErrorReport PrinterErrorReportOf(int errorNumber, const PrinterErrorTexts& texts,
                                        const std::string& supportMail);
// Shows the report modally and returns once it is closed.
void ShowPrinterError(ProgramState& state, int errorNumber, const PrinterErrorTexts& texts);
// The slip printing's report.
void ShowSlipPrintError(ProgramState& state, int errorNumber);
// The texts of the listing's report: its file lines, "Errore Imprevisto"
// and no mail line.
PrinterErrorTexts ListingPrinterErrorTexts();

// The number that tells a failure of the printer: a printer that could not
// start a document is 482, a PDF file that could not be written 61 on a full
// disk and 75 otherwise (never 53, which tells a missing or damaged input);
// 0 when the job did not fail.
int PrintFailureNumber(PrintFailure failure);

// The report of a printer's failure: the printer's box for 482; for a PDF
// that could not be written, the cause and the file (`file`, as chosen).
PrinterErrorReport PrintFailureReportOf(PrintFailure failure, const std::string& file);
// Shows the report of the printer's last failure; false, nothing shown, when
// the last job did not fail (a cancelled file dialog is no failure).
bool ShowPrintFailure(ProgramState& state, const PrinterSurface& printer);

}  // namespace kvt
