// The common open, save and print-setup dialogs on behalf of every window.
// The file dialog leaves its answer in ChosenFileName (empty after a
// cancel). Tests answer the dialogs through the responders below instead of
// showing them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace kvt {

struct ProgramState;

struct FileFilterPair {
  std::string description;  // "File testo (*.txt)"
  std::string patterns;     // "*.txt" or "*.txt;*.csv"
  friend bool operator==(const FileFilterPair&, const FileFilterPair&) = default;
};

// Description and pattern parts, each ended by a NUL character (a "|" also
// separates them, for callers that cannot write NULs).
std::vector<FileFilterPair> ParseFileFilter(std::string_view filter);
// The Qt form of one pair: "File testo (*.txt)" + "*.txt;*.csv" becomes
// "File testo (*.txt) (*.txt *.csv)", or stays as it is when the
// description already ends with its patterns.
std::string QtNameFilter(const FileFilterPair& pair);

// The longest path the dialog hands back.
constexpr std::size_t kMaxChosenPath = 249;

struct FileDialogRequest {
  bool open = true;  // mode 1; every other mode saves
  std::string title;
  std::string initialName;
  std::vector<FileFilterPair> filters;  // the first is selected
  std::string initialFolder;
  std::string defaultExtension;
  // The form name whose help page F1 shows in the dialog; empty: the page of
  // the window it is opened over.
  std::string helpForm;
};

// Answers a file dialog in place of the user: a path, or nullopt to cancel.
using FileDialogResponder = std::function<std::optional<std::string>(const FileDialogRequest&)>;
// Installs a responder (empty: show the real dialog); returns the previous.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);

// Mode 1 opens an existing file; any other mode saves (asking before an
// existing file is replaced). ChosenFileName gets the path, or empty.
void ShowFileDialog(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                    const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                    const std::string& defaultExtension, std::string_view helpForm = {});
void ShowFileDialogTwin(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                        const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                        const std::string& defaultExtension);

// Answers the print-setup dialog: the chosen printer's name, or nullopt.
using PrintSetupResponder = std::function<std::optional<std::string>(const std::string& shownPrinter)>;
PrintSetupResponder SetPrintSetupResponder(PrintSetupResponder responder);

// The print-setup dialog "Imposta stampa": the choice of a printer among
// `printers`, `shown` chosen as it opens, and nothing else (copies, sides,
// colour and margins are the business of each print). Returns the printer
// chosen with "OK", nothing after "Annulla" or Esc.
std::optional<std::string> ShowPrintSetupDialog(QWidget* owner, const std::vector<std::string>& printers,
                                                const std::string& shown);

}  // namespace kvt
