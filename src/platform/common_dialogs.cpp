/*
 * Puts the file dialogs and the print-setup dialog in front of the user, or lets an installed
 * responder answer in their place. A file request gathers its arguments into a FileDialogRequest,
 * goes to the responder or to a Qt dialog, and the path that comes back is cut, measured and left
 * in ChosenFileName; the print-setup dialog returns its answer directly. The two responders are
 * shared by the whole process and are not locked, so they are to be set and used on the GUI
 * thread.
 */
#include "platform/common_dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QTreeView>

#include <algorithm>

#include "core/program_state.h"

namespace kvt {

namespace {

// A static inside a function is built at the first call, so the responder exists whoever asks
// first. The reference lets callers test, call and replace the same object.
FileDialogResponder& FileResponder() {
  static FileDialogResponder responder;
  return responder;
}

PrintSetupResponder& PrintResponder() {
  static PrintSetupResponder responder;
  return responder;
}

// Strips spaces only, at both ends; tabs and line ends stay. A text of nothing but spaces is
// emptied by the first loop.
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
  // Returning without the base call leaves exec() running, so the user can choose again. The
  // length is counted in UTF-8 bytes: a path of 245 characters, five of them "à", measures 250 and
  // is refused.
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
  // "treeView" is the object name inside Qt's own dialog. Should it not be found, the dialog keeps
  // its size and columns.
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!files) return;
  QHeaderView* header = files->header();
  // Left on, this would widen the last column too and take from the name the room meant for it.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // Room for a name beside the other columns.
  dialog.resize(std::max(dialog.width(), 760), std::max(dialog.height(), 440));
}

// Returns nullopt after a cancel and also when the dialog closes with nothing selected, so the
// caller has one case to handle.
std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& req) {
  LimitedFileDialog dialog(owner, QString::fromStdString(req.title));
  if (!req.helpForm.empty()) dialog.setObjectName(QString::fromStdString(req.helpForm));
  // Must stay: ShowFileDetailsWhole looks for a widget that only Qt's own dialog has.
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
  // ".txt" becomes "txt"; a lone "." becomes empty, and then no suffix is set.
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (!ext.empty()) dialog.setDefaultSuffix(QString::fromStdString(ext));
  // After the folder, so that a bare file name refers to that folder.
  if (!req.initialName.empty()) dialog.selectFile(QString::fromStdString(req.initialName));
  ShowFileDetailsWhole(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front().toStdString();
}

}  // namespace

// Splits first, then pairs the parts two by two: "Testo\0*.txt\0\0" gives the parts "Testo",
// "*.txt" and "", hence one pair, and the odd part left over is dropped. The view must span the
// inner NULs; one built from a plain C string would end at the first.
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
  // The last part needs no terminator: "Testo|*.txt" still gives two parts.
  if (!current.empty()) parts.push_back(current);
  std::vector<FileFilterPair> pairs;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilterPair pair{Trimmed(parts[i]), Trimmed(parts[i + 1])};
    if (pair.description.empty() && pair.patterns.empty()) break;  // the closing double NUL
    // A description with an empty pattern accepts every file: "Tutti||" gives the parts "Tutti"
    // and "", and so the pattern "*".
    if (pair.patterns.empty()) pair.patterns.push_back('*');
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

// Qt separates patterns by spaces, not semicolons. With an empty description only the bracketed
// patterns are returned: "*.txt;*.csv" becomes "(*.txt *.csv)".
std::string QtNameFilter(const FileFilterPair& pair) {
  std::string spaced;
  for (char c : pair.patterns) spaced.push_back(c == ';' ? ' ' : c);
  const std::string tail = "(" + spaced + ")";
  const std::string& d = pair.description;
  // The size test comes first because the subtraction is unsigned and would wrap round for a
  // description shorter than the tail.
  if (d.size() >= tail.size() && d.compare(d.size() - tail.size(), tail.size(), tail) == 0) return d;
  return d.empty() ? tail : d + " " + tail;
}

// The previous responder is handed back so that the caller can reinstall it when done.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder) {
  return std::exchange(FileResponder(), std::move(responder));
}

void ShowFileDialog(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                    const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                    const std::string& defaultExtension, std::string_view helpForm) {
  // Emptied before anything is asked, so that a cancel or a refused path cannot leave the previous
  // choice standing.
  state.shell.ChosenFileName.clear();
  FileDialogRequest req;
  req.open = mode == 1;
  req.title = title;
  req.initialName = initialName;
  req.filters = ParseFileFilter(filter);
  req.initialFolder = initialFolder;
  req.defaultExtension = defaultExtension;
  req.helpForm = helpForm;
  // A responder sees the same request the real dialog would, but not `owner`.
  const std::optional<std::string> chosen = FileResponder() ? FileResponder()(req) : RunFileDialog(owner, req);
  if (!chosen) return;
  // Cut at a NUL, as the dialog's buffer was read; a path too long counts as
  // not chosen.
  std::string path = chosen->substr(0, chosen->find('\0'));
  // Repeats the limit of LimitedFileDialog because a responder's answer never passes through its
  // accept().
  if (path.size() > kMaxChosenPath) return;
  state.shell.ChosenFileName = std::move(path);
}

// Passes no help form, so the request carries an empty one.
void ShowFileDialogTwin(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                        const std::string& initialName, std::string_view filter, const std::string& initialFolder,
                        const std::string& defaultExtension) {
  ShowFileDialog(state, owner, mode, title, initialName, filter, initialFolder, defaultExtension);
}

PrintSetupResponder SetPrintSetupResponder(PrintSetupResponder responder) {
  return std::exchange(PrintResponder(), std::move(responder));
}

// A responder gets only `shown`, and its answer is returned unchecked against `printers`.
std::optional<std::string> ShowPrintSetupDialog(QWidget* owner, const std::vector<std::string>& printers,
                                                const std::string& shown) {
  if (PrintResponder()) return PrintResponder()(shown);
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("ImpostaStampaSistema"));  // its help page
  dialog.setWindowTitle(QStringLiteral("Imposta stampa"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("&Stampante:"), &dialog);
  auto* list = new QComboBox(&dialog);
  list->setObjectName("Stampante");
  // Makes the label's mnemonic, Alt+S, move the focus to the list.
  label->setBuddy(list);
  for (const std::string& name : printers) list->addItem(QString::fromStdString(name));
  // findText gives -1 for a printer not in the list, which becomes 0, the first one. With no
  // printers at all the index stays -1, and the test after exec() then turns even "OK" into no
  // choice.
  list->setCurrentIndex(std::max(0, list->findText(QString::fromStdString(shown))));
  auto* note = new QLabel(QStringLiteral("La stampante scelta è quella delle prossime stampe del programma.\n"
                                         "Le schedine si stampano sulla stampante scelta in \"Stampa schedine\"."),
                          &dialog);
  note->setObjectName("Nota");
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(note);
  layout->addWidget(buttons);
  // Last, since the size hint counts only the widgets already in the layout.
  dialog.setFixedSize(dialog.sizeHint());
  if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0) return std::nullopt;
  return list->currentText().toStdString();
}

}  // namespace kvt
