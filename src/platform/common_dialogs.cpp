#include "platform/common_dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTreeView>

#include <algorithm>

#include "core/program_state.h"

namespace kvt {

namespace {

FileDialogResponder& FileResponder() {
  static FileDialogResponder responder;
  return responder;
}

PrintSetupResponder& PrintResponder() {
  static PrintSetupResponder responder;
  return responder;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  s.erase(0, lead);
  return s;
}

// The file dialog that refuses a path too long to hand back, and stays open.
class LimitedFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && static_cast<std::size_t>(files.front().toStdString().size()) > kMaxChosenPath) {
      QMessageBox::warning(this, QStringLiteral("Percorso troppo lungo:"),
                           QStringLiteral("Il percorso scelto supera i %1 caratteri.\nSceglierne uno più corto.")
                               .arg(kMaxChosenPath));
      return;
    }
    QFileDialog::accept();
  }
};

// The list of files in detail: the name takes the room the other columns
// leave, and those ("Dimensione", "Tipo", "Data ultima modifica") are as wide
// as their heading and their widest entry, so that none is cut or elided.
void ShowFileDetailsWhole(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!files) return;
  QHeaderView* header = files->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // Room for a name beside the other columns.
  dialog.resize(std::max(dialog.width(), 760), std::max(dialog.height(), 440));
}

std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& req) {
  LimitedFileDialog dialog(owner, QString::fromStdString(req.title));
  if (!req.helpForm.empty()) dialog.setObjectName(QString::fromStdString(req.helpForm));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (req.open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  QStringList filters;
  for (const FileFilterPair& pair : req.filters) filters << QString::fromStdString(QtNameFilter(pair));
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
  }
  if (!req.initialFolder.empty()) dialog.setDirectory(QString::fromStdString(req.initialFolder));
  std::string ext = req.defaultExtension;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (!ext.empty()) dialog.setDefaultSuffix(QString::fromStdString(ext));
  if (!req.initialName.empty()) dialog.selectFile(QString::fromStdString(req.initialName));
  ShowFileDetailsWhole(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front().toStdString();
}

}  // namespace

std::vector<FileFilterPair> ParseFileFilter(std::string_view filter) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : filter) {
    if (c == '\0' || c == '|') {
      parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  std::vector<FileFilterPair> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilterPair pair{Trimmed(parts[i]), Trimmed(parts[i + 1])};
    if (pair.description.empty() && pair.patterns.empty()) break;  // the closing double NUL
    if (pair.patterns.empty()) pair.patterns.push_back('*');
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::string QtNameFilter(const FileFilterPair& pair) {
  std::string spaced;
  for (char c : pair.patterns) spaced.push_back(c == ';' ? ' ' : c);
  const std::string tail = "(" + spaced + ")";
  const std::string& d = pair.description;
  if (d.size() >= tail.size() && d.compare(d.size() - tail.size(), tail.size(), tail) == 0) return d;
  return d.empty() ? tail : d + " " + tail;
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder) {
  return std::exchange(FileResponder(), std::move(responder));
}

void ShowFileDialog(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                    const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                    const std::string& defaultExtension, std::string_view helpForm) {
  state.shell.ChosenFileName.clear();
  FileDialogRequest req;
  req.open = mode == 1;
  req.title = title;
  req.initialName = initialName;
  req.filters = ParseFileFilter(filter);
  req.initialFolder = initialFolder;
  req.defaultExtension = defaultExtension;
  req.helpForm = helpForm;
  const std::optional<std::string> chosen = FileResponder() ? FileResponder()(req) : RunFileDialog(owner, req);
  if (!chosen) return;
  // Cut at a NUL, as the dialog's buffer was read; a path too long counts as
  // not chosen.
  std::string path = chosen->substr(0, chosen->find('\0'));
  if (path.size() > kMaxChosenPath) return;
  state.shell.ChosenFileName = std::move(path);
}

void ShowFileDialogTwin(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                        const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                        const std::string& defaultExtension) {
  ShowFileDialog(state, owner, mode, title, initialName, filter, initialFolder, defaultExtension);
}

PrintSetupResponder SetPrintSetupResponder(PrintSetupResponder responder) {
  return std::exchange(PrintResponder(), std::move(responder));
}

std::string ShowPrintSetupDialog(QWidget* owner) {
  const std::string defaultPrinter = QPrinterInfo::defaultPrinterName().toStdString();
  if (PrintResponder()) return PrintResponder()(defaultPrinter).value_or(std::string());
  QPrinter printer;
  if (!defaultPrinter.empty()) printer.setPrinterName(QString::fromStdString(defaultPrinter));
  QPrintDialog dialog(&printer, owner);
  dialog.setWindowTitle(QStringLiteral("Imposta stampa"));
  dialog.setObjectName(QStringLiteral("ImpostaStampaSistema"));  // its help page
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintPageRange & ~QAbstractPrintDialog::PrintSelection);
  if (dialog.exec() != QDialog::Accepted) return {};
  return printer.printerName().toStdString();
}

}  // namespace kvt
