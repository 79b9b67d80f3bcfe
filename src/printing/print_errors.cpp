/*
 * Builds a PrinterErrorReport from an error number or a PrintFailure, then shows it in the
 * platform's box or the program's box. Numbers enter through ShowPrinterError, and a surface's
 * last failure enters through ShowPrintFailure, which shows nothing when PrintFailureNumber gives
 * 0. A failure that does not concern an output file goes back through the report by number, so 482
 * reads the same by either path. Building a report needs only its arguments; ShowReport then
 * chooses the box by platformBox.
 */
#include "printing/print_errors.h"

#include <filesystem>

#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/print_types.h"

namespace kvt {

namespace {

constexpr const char* kPrinterTitle = " Errore dalla stampante:";

// The leading blanks and the empty entries are part of the message: JoinLines keeps them, so they
// indent and space the text in the box.
const char* const kPrinterProblemLines[] = {
    "     Esiste qualche problema che impedisce di eseguire la stampa.",
    "     Causa e soluzione dell'errore:",
    "",
    "°  Non e stata istallata nessuna stampante nel pannello di controllo di Windows.",
    "            Aprire il pannello di controllo, fare doppio clic sull'icona stampanti",
    "            e scegliere il pulsante aggiungi per installare una stampante.",
    "",
    "°  La stampante non e in linea.",
    "            Accendere la stampante.",
    "",
    "°  La stampante è inceppata oppure la carta e esaurita.",
    "            Sbloccare la stampante o aggiungere la carta.",
};

// The line feed goes before every line but the first, so none trails the text. An empty entry
// still gives a blank line: "a", "", "b" becomes a, two line feeds, b. An empty range gives an
// empty string.
std::string JoinLines(const char* const* first, const char* const* last) {
  std::string out;
  for (auto* p = first; p != last; ++p) {
    if (p != first) out += '\n';
    out += *p;
  }
  return out;
}

}  // namespace

// A case that sets platformBox fills `text`, and the others fill `lines`. ShowReport reads just
// one of the two, so a new case must fill the one that matches its box.
PrinterErrorReport PrinterErrorReportOf(int errorNumber, const PrinterErrorTexts& texts,
                                        const std::string& supportMail) {
  PrinterErrorReport r;
  switch (errorNumber) {
    case kErrorPrinterNoGraphics: {
      static const char* const lines[] = {"Impossibile stampare le schedine su questo tipo di stampante,",
                                          "Per stampare le schedine è necessario che la stampante",
                                          "in uso sia in grado di stampare elementi di grafica."};
      r.platformBox = true;
      r.caption = kPrinterTitle;
      r.text = JoinLines(std::begin(lines), std::end(lines));
      return r;
    }
    case kErrorPrinterUnavailable:
    case kErrorPrinterProperty:
      r.platformBox = true;
      r.caption = kPrinterTitle;
      r.text = JoinLines(std::begin(kPrinterProblemLines), std::end(kPrinterProblemLines));
      return r;
    case kErrorPrinterDriver:
      r.caption = "Errore dalla stampante:";
      r.lines = {"", "Il driver della stampante in uso non supportato dal programma.",
                 "Stampante dos non supportata.", "Usare una stampante che usa la memoria di Windows"};
      return r;
    case kErrorFileNotFound:
    case kErrorBadFileName:
      r.caption = "File manomesso o inesistente:";
      r.lines = texts.fileLines;
      return r;
    // The output file numbers 61 and 75 also end here when they come in as plain numbers; their
    // own wording exists only in PrintFailureReportOf.
    default:
      r.caption = "Errore:";
      // Without the mail line the second entry stays as an empty string, so the two lines after it
      // keep their places in the box.
      r.lines = {texts.unexpectedLead + Str(errorNumber),
                 texts.mailLine ? "Mandare un E-Mail a " + supportMail : std::string(),
                 "con il numero dell'errore e il nome", "della finestra dove si e verificato grazie."};
      return r;
  }
}

namespace {

void ShowReport(ProgramState& state, const PrinterErrorReport& r) {
  if (r.platformBox) {
    ShellState& sh = state.shell;
    // The message goes through the shell's Msg fields, which are filled before the call because
    // its arguments are read from them. The answer is stored there too, replacing that of an
    // earlier message.
    sh.MsgText = r.text;
    sh.MsgStyle = msg::kInformation;
    sh.MsgTitle = r.caption;
    sh.MsgAnswer = state.hooks->ShowPlatformMessage(sh.MsgStyle, sh.MsgTitle, sh.MsgText);
    return;
  }
  state.Message(113, r.caption, r.lines[0], r.lines[1], r.lines[2], r.lines[3]);
}

}  // namespace

void ShowPrinterError(ProgramState& state, int errorNumber, const PrinterErrorTexts& texts) {
  ShowReport(state, PrinterErrorReportOf(errorNumber, texts, state.internet.SupportMailAddress));
}

void ShowSlipPrintError(ProgramState& state, int errorNumber) {
  ShowPrinterError(state, errorNumber, PrinterErrorTexts{});
}

// Replaces all three default texts. With mailLine off, the support address given to
// PrinterErrorReportOf is not used.
PrinterErrorTexts ListingPrinterErrorTexts() {
  PrinterErrorTexts t;
  t.fileLines = {"", "Sistema non elaborato", "inesistente o manomesso.", ""};
  t.unexpectedLead = "Errore Imprevisto  N° = ";
  t.mailLine = false;
  return t;
}

// None and Cancelled leave the switch and reach the final 0, which ShowPrintFailure takes as
// nothing to tell.
int PrintFailureNumber(PrintFailure failure) {
  switch (failure) {
    case PrintFailure::CannotStart: return kErrorPrinterUnavailable;
    case PrintFailure::FileNotWritable: return kErrorPrintFileNotWritten;
    case PrintFailure::DiskFull: return kErrorPrintDiskFull;
    case PrintFailure::None:
    case PrintFailure::Cancelled: break;  // the user's choice, not an error
  }
  return 0;
}

PrinterErrorReport PrintFailureReportOf(PrintFailure failure, const std::string& file) {
  // CannotStart becomes 482, whose report uses neither the texts nor the mail address, so defaults
  // and an empty string are enough. None and Cancelled would give the "Errore:" box with number 0,
  // so a caller tests PrintFailureNumber first.
  if (failure != PrintFailure::FileNotWritable && failure != PrintFailure::DiskFull)
    return PrinterErrorReportOf(PrintFailureNumber(failure), PrinterErrorTexts{}, std::string());
  const std::filesystem::path path(file);
  std::string folder = path.parent_path().string();
  // A bare name such as "prova.pdf" has no parent path; the current folder is then named as "." so
  // that the sentence is not left without a folder.
  if (folder.empty()) folder = ".";
  PrinterErrorReport r;
  const bool full = failure == PrintFailure::DiskFull;
  r.caption = full ? "Disco pieno:" : "Stampa non salvata:";
  r.lines = {full ? "Spazio sul disco esaurito, la stampa non è stata salvata:"
                  : "La stampa non è stata salvata:",
             "Impossibile scrivere il file " + path.filename().string(), "nella cartella " + folder + ".",
             full ? "" : "La cartella non esiste o non vi si può scrivere."};
  return r;
}

bool ShowPrintFailure(ProgramState& state, const PrinterSurface& printer) {
  const PrintFailure failure = printer.LastFailure();
  if (PrintFailureNumber(failure) == 0) return false;
  ShowReport(state, PrintFailureReportOf(failure, printer.FailedFile()));
  return true;
}

}  // namespace kvt
