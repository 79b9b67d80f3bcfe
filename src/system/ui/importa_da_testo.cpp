/*
 * Moves columns between the current system and plain text files. Both directions share
 * ExchangeColumnsTextFile, which asks for a path and then exports or hands the path to the import.
 * The import window optionally starts a new system, reads the file on a worker while events are
 * still served, and lets FinishTextImport adopt the result. During that time importing_ blocks a
 * second import and every closing of the window. The window also switches SaveColumnsWithSystem on
 * for its lifetime, and done puts the earlier value back.
 */
#include "system/ui/importa_da_testo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <filesystem>

#include "core/program_state.h"
#include "core/settings_files.h"
#include "platform/common_dialogs.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/columns_text.h"
#include "system/current_system.h"
#include "system/new_system.h"
#include "system/system_file.h"

namespace kvt {

namespace {

// Pairs of description and pattern, each ended by a bar.
constexpr const char* kTextFilter = "File testo (*.txt)|*.txt|";

const char* const kAppendText =
    "Le colonne verranno aggiunte al sistema in corso.. il pronostico del sistema non potrà essere "
    "modificato perché il sistema sarà convertito alla rielaborazione.\n"
    "Il sistema e le colonne verranno salvate automaticamente";
const char* const kNewText =
    "Le colonne caricate Verranno salvate con un nuovo nome. Verrà inserito un nome di default dal "
    "programma per le colonne caricate.\n"
    "Le colonne verranno salvate automaticamente.";

std::string KvtFolder(const ProgramState& s) { return s.Path("kvt").string(); }

}  // namespace

// The dialog leaves its answer in s.shell.ChosenFileName, and an empty name means cancelled. In
// mode 1 a missing `import` function makes the call end after the dialog.
void ExchangeColumnsTextFile(ProgramState& s, QWidget* owner, int mode, const std::string& title,
                             const std::string& initialName, std::string_view filter,
                             const std::string& initialFolder, const std::string& defaultExtension,
                             const std::function<void(const std::string&)>& import) {
  // The save has a page of its own; the open is the import window's.
  ShowFileDialog(s, owner, mode, title, initialName, filter, initialFolder, defaultExtension,
                 mode == 0 ? "ExchangeColumnsTextFile" : "");
  // Copied, because the extension may be added below and the shell's own value should stay as the
  // dialog left it.
  std::string path = s.shell.ChosenFileName;
  if (path.empty()) return;
  if (mode == 0) {
    // A name given without an extension gets the one the import lists.
    std::string extension = defaultExtension;
    // Accepts the extension with or without its dot: "txt" becomes ".txt", so "colonne" is saved
    // as "colonne.txt", while "colonne.dat" keeps the extension the user typed.
    if (!extension.empty() && extension.front() != '.') extension.insert(0, 1, '.');
    if (!extension.empty() && std::filesystem::path(path).extension().empty()) path += extension;
    // Millions of lines: the windows keep serving their events meanwhile.
    s.hooks->RunLongJob([&] { ExportColumnsText(s, path); });
  } else if (import) {
    import(path);
  }
}

// The name of the current system is offered as the file name, in the program's kvt folder.
void ExportColumnsTextWithDialog(ProgramState& s, QWidget* owner) {
  ExchangeColumnsTextFile(s, owner, 0, "Salva ", s.system.CurrentSystemName, kTextFilter, KvtFolder(s), "txt");
}

// BuildWindow has to come first, since the width, the options and the explanatory label all work
// on widgets it creates.
ImportaDaTesto::ImportaDaTesto(ProgramState& state, TextImportLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("ImportaDaTesto");
  setWindowTitle("Importa da testo..");
  BuildWindow();
  SetWidthTwips(kNormalTwips);
  // The automatic save at the end of an import writes the columns too.
  savedSetting_ = s_.system.SaveColumnsWithSystem;
  s_.system.SaveColumnsWithSystem = 1;
  optAggiungi_[0]->setChecked(true);
  OnOption();
}

ImportaDaTesto::~ImportaDaTesto() = default;

void ImportaDaTesto::BuildWindow() {
  const char* options[2] = {"Aggiungi al Sistema:", "Nuovo Sistema:"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(options[i], this);
    o->setObjectName(QStringLiteral("OptAggiungi%1").arg(i));
    o->setGeometry(TwipsRect(240, 180 + i * 360, 4500, 300));
    // The toggled signal comes from both buttons at each change; reacting only to the one switched
    // on updates the text once.
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) OnOption();
    });
    optAggiungi_[static_cast<std::size_t>(i)] = o;
  }
  checkRical_ = new QCheckBox("Rielaborazione Sistema:", this);
  checkRical_->setObjectName("CheckRical");
  checkRical_->setGeometry(TwipsRect(240, 900, 4500, 300));
  checkRical_->setChecked(true);
  // An import always makes a re-elaboration: the box stays ticked.
  connect(checkRical_, &QCheckBox::toggled, this, [this](bool on) {
    // Ticking the box again emits toggled a second time with `on` true, which does nothing, so the
    // handler does not loop.
    if (!on) checkRical_->setChecked(true);
  });

  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(120, 1320, 4740, 1980));
  label1_ = new QLabel(frame2_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 180, 4500, 1680));
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  comApriTesto_ = new QPushButton("Apri sistema Testo  (.txt)", this);
  comApriTesto_->setObjectName("ComApriTesto");
  comApriTesto_->setGeometry(TwipsRect(240, 3420, 2700, 495));
  comApriTesto_->setAutoDefault(false);
  connect(comApriTesto_, &QPushButton::clicked, this, &ImportaDaTesto::OpenTextFile);
  command1_ = new QPushButton("Chiudi", this);
  command1_->setObjectName("Command1");
  command1_->setGeometry(TwipsRect(3060, 3420, 1680, 495));
  command1_->setAutoDefault(false);
  connect(command1_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

  // The wait sign lies beyond the normal width: it shows only while the
  // window is widened for an import.
  comAttesa_ = new QPushButton("Attendi:", this);
  comAttesa_->setObjectName("ComAttesa");
  // The sign begins at 5280 twips, past the normal width of 5055, and ends at 8160, inside the
  // wide 8500.
  comAttesa_->setGeometry(TwipsRect(5280, 900, 2880, 2400));
  comAttesa_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  comAttesa_->setFocusPolicy(Qt::NoFocus);
  comAttesa_->setAutoDefault(false);
  comAttesa_->setVisible(false);
}

// The size is fixed, so the user cannot stretch the window to uncover the sign; the sign is also
// hidden at any width other than kWideTwips.
void ImportaDaTesto::SetWidthTwips(int twips) {
  widthTwips_ = twips;
  setFixedSize(TwipsSize(twips, 4500));
  if (comAttesa_) comAttesa_->setVisible(twips == kWideTwips);
}

void ImportaDaTesto::OnOption() {
  label1_->setText(optAggiungi_[1]->isChecked() ? kNewText : kAppendText);
}

// The button can still be clicked while an import serves events, hence the test before a dialog is
// opened.
void ImportaDaTesto::OpenTextFile() {
  if (importing_) return;
  ExchangeColumnsTextFile(s_, this, 1, "Apri ", "", kTextFilter, KvtFolder(s_), "",
                          [this](const std::string& path) { ImportColumnsText(path); });
}

// Returns false only when the user cancels the question about the current system; nothing of that
// system has been reset at that point. Each link that was not supplied is either replaced by the
// program's own call or skipped.
bool ImportaDaTesto::StartNewSystem() {
  if (links_.saveCurrentSystem) {
    if (!links_.saveCurrentSystem()) return false;
  } else {
    Long cancelled = 0;
    // Reports a cancel through its second argument, which is 1 in that case.
    AskSaveModifiedSystem(s_, cancelled);
    if (cancelled == 1) return false;
  }
  SystemState& sys = s_.system;
  if (links_.newSystemName) links_.newSystemName();
  else sys.CurrentSystemName = CeilFileSi(s_.home);
  ResetSystemSettings(s_);
  s_.hooks->RefreshConditionBoard();
  if (links_.captionsFollowName) links_.captionsFollowName();
  // The new system is no re-elaboration until its columns are read.
  s_.hooks->SetBoardCounter(7, "5");
  sys.RecomputeRequest = 0;
  if (links_.setBoardLook) links_.setBoardLook(false);
  return true;
}

// The new system is started before importing_ is set, so a cancel there leaves no width, cursor or
// flag to undo.
void ImportaDaTesto::ImportColumnsText(const std::string& path) {
  if (importing_) return;
  if (optAggiungi_[1]->isChecked() && !StartNewSystem()) return;

  // From here until the end of the method OpenTextFile, closeEvent and done refuse to act. The
  // worker writes to locals of this call, and the automatic save still needs the setting that done
  // would restore.
  importing_ = true;
  SetWidthTwips(kWideTwips);
  setCursor(Qt::WaitCursor);
  ColumnsState& c = s_.columns;
  c.ProgressFormBusy = -1;
  // A store given to another use holds no columns of the system now.
  if (c.StoredColumnCount == 0 && c.ColumnsStore.Capacity() < c.StoreCapacity)
    c.ColumnsStore.Allocate(c.StoreCapacity);
  // The file is read on a worker; the store rows after the system's own
  // columns are written there and adopted only when the whole file passed.
  TextImportRead read;
  // Fixed before the worker starts, so that events served meanwhile cannot move the row where it
  // begins to write. With 1000 columns stored, the new ones go in after those 1000.
  const Long stored = c.StoredColumnCount;
  const Long capacity = c.StoreCapacity;
  RunServingEvents([&] { read = ReadTextColumns(path, c.ColumnsStore, stored, capacity); }, 200, {});

  // The recompute's look only when the save let the recompute stand.
  if (FinishTextImport(s_, read) && links_.setBoardLook) links_.setBoardLook(s_.system.RecomputeRequest == 1);
  unsetCursor();
  SetWidthTwips(kNormalTwips);
  // Cleared last, once the result is dealt with and the window has its normal look again; only now
  // can it be closed.
  importing_ = false;
}

void ImportaDaTesto::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.openHelp) links_.openHelp();
    else s_.hooks->ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The title bar's close button is refused during an import. Escape does not come this way, but
// reaches done, which has the same test.
void ImportaDaTesto::closeEvent(QCloseEvent* event) {
  if (importing_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Returning without calling QDialog::done keeps the window open while an import runs.
void ImportaDaTesto::done(int result) {
  if (importing_) return;
  // savedSetting_ is a long, so the value is cast back to the setting's own type.
  s_.system.SaveColumnsWithSystem = static_cast<decltype(s_.system.SaveColumnsWithSystem)>(savedSetting_);
  QDialog::done(result);
}

void ShowImportaDaTesto(ProgramState& state, QWidget* parent, TextImportLinks links) {
  ImportaDaTesto window(state, std::move(links), parent);
  window.exec();
}

}  // namespace kvt
