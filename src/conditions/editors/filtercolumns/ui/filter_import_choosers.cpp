#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "conditions/editors/filtercolumns/filter_text_import.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"
#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "system/ui/saved_files_list.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/saved_systems.h"
#include "core/safe_file.h"

namespace kvt {

namespace {

constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kPink = RgbLong(255, 192, 192);
constexpr std::int32_t kPeach = RgbLong(255, 224, 192);

const char* const kSourceWords[] = {"Matrici", "Vincenti", "Sistemi", "File di Testo"};

}  // namespace

// ------------------------------------------------------------- source chooser

ColonneFiltroMatr::ColonneFiltroMatr(QWidget* parent) : QDialog(parent) {
  setObjectName("ColonneFiltroMatr");
  setWindowTitle("Inserisci Matrici Sistemi e Col. Vincenti:");
  setModal(true);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  frame->setGeometry(TwipsRect(120, 60, 3600, 1800));
  const char* captions[] = {"Matrici", "Colonne Vincenti", "Sistemi", "File Testo (solo colonne filtro)"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(captions[i], frame);
    o->setObjectName(QString("OptSistem%1").arg(i));
    o->setGeometry(TwipsRect(180, 180 + 390 * i, 3300, 330));
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) sourceChoice_ = i;
    });
    options_[static_cast<std::size_t>(i)] = o;
  }
  options_[0]->setChecked(true);
  const char* buttons[] = {"OK", "Annulla"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(buttons[i], this);
    b->setObjectName(QString("Command1%1").arg(i));
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(120 + 1860 * i, 1980, 1740, 400));
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    word_ = kSourceWords[sourceChoice_];
    accept();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
  setFixedSize(TwipsSize(3840, 2500));
}

std::string ChooseImportSource(QWidget* parent) {
  ColonneFiltroMatr chooser(parent);
  chooser.exec();
  return chooser.Word();  // empty unless "OK"
}

// ------------------------------------------------------------- matrix manager

GestioneColFiltro::GestioneColFiltro(ProgramState& state, const std::string& extension, QWidget* parent)
    : QDialog(parent), state_(state), extension_(extension.substr(0, 4)) {
  setObjectName("GestioneColFiltro");
  setWindowTitle("Gestione matrici   ...Colonne filtro:");
  setModal(true);
  systems_ = extension_ != ".cac" && extension_ != ".car";
  if (systems_) extension_ = ".cna";
  helpTopic_ = extension_ == ".cac" ? 2031 : 2063;

  auto* frame = new QGroupBox("Inserisci  matrici + sistemi:", this);
  frame->setObjectName("Frame2");
  frame->setGeometry(TwipsRect(120, 60, 3900, 3300));
  list_ = new FlexGrid(frame);
  list_->SetHomeEndToRows(true);  // a list of files: Home and End to the first and last
  list_->setObjectName("MSFGestioneS");
  list_->setGeometry(TwipsRect(120, 260, 3660, 2960));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  text1_->setGeometry(TwipsRect(120, 3440, 3900, 330));
  open_ = new QPushButton("Apri", this);
  open_->setObjectName("CommApri");
  delete_ = new QPushButton("Elimina", this);
  delete_->setObjectName("CommGestione");
  cancel_ = new QPushButton("Annulla", this);
  cancel_->setObjectName("CommApriEsci");
  // The three commands and the help in a row that ends inside the window.
  int x = 120;
  for (QPushButton* b : {open_, delete_, cancel_}) {
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(x, 3860, 1140, 400));
    x += 1200;
  }
  auto* help = new QToolButton(this);
  help->setObjectName("ImageHelp");
  help->setText("?");
  help->setToolTip(" Help ");
  help->setGeometry(TwipsRect(x, 3860, 400, 400));
  connect(help, &QToolButton::clicked, this, [this] {
    if (showHelp) showHelp(helpTopic_);
  });
  // Systems are not this window's to delete.
  delete_->setVisible(!systems_);
  connect(open_, &QPushButton::clicked, this, [this] { OpenEntry(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteEntry(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(list_, &FlexGrid::DblClick, this, [this] { OpenEntry(); });
  connect(list_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Delete) {
      if (!systems_) DeleteEntry();
      return;
    }
    if (ListKeyOpens(key, modifiers)) OpenEntry();
  });
  connect(list_, &FlexGrid::RowColChange, this, [this] { ShowCurrent(); });
  setFixedSize(TwipsSize(4140, 4400));
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  Fill();
}

void GestioneColFiltro::Fill() {
  busy_ = true;
  const std::vector<std::string> names =
      systems_ ? ListColumnsFileNames(state_) : ListFileNamesEndingIn(state_.Path("andor"), extension_);
  FlexGrid& g = *list_;
  g.SetCols(2);
  g.SetFixedRows(0);
  g.SetRows(std::max<int>(1, static_cast<int>(names.size())));
  g.SetFixedCols(1);
  g.SetColWidth(0, 1200);
  g.SetColWidth(1, 2170);
  g.SetColAlignment(0, FlexGrid::AlignCenterCenter);
  g.SetColAlignment(1, FlexGrid::AlignCenterCenter);
  const QString label = systems_ ? "Sistemi" : "Matrice";
  for (int r = 0; r < static_cast<int>(names.size()); ++r) {
    g.SetTextMatrix(r, 0, label);
    g.SetTextMatrix(r, 1, QString::fromStdString(names[static_cast<std::size_t>(r)]));
  }
  for (int r = 0; r < g.Rows(); ++r) {
    g.SetRowHeight(r, 450);
    g.SetCellBackColorAt(r, 0, r % 2 == 0 ? kPink : kPeach);
  }
  lastEntry_ = false;
  g.SetRow(0);
  g.SetCol(1);
  busy_ = false;
  ShowCurrent();
}

void GestioneColFiltro::ShowCurrent() {
  if (busy_) return;
  FlexGrid& g = *list_;
  if (shownRow_ >= 0 && shownRow_ < g.Rows() && shownCol_ >= 1) g.SetCellBackColorAt(shownRow_, shownCol_, 0);
  shownRow_ = g.Row();
  shownCol_ = g.Col();
  if (shownCol_ >= 1) g.SetCellBackColorAt(shownRow_, shownCol_, kCyan);
  text1_->setText(g.TextMatrix(g.Row(), 1));
}

void GestioneColFiltro::OpenEntry() {
  chosen_ = list_->TextMatrix(list_->Row(), 1).toStdString() + extension_;
  accept();
}

void GestioneColFiltro::DeleteEntry() {
  if (systems_) return;
  FlexGrid& g = *list_;
  const std::string name = g.TextMatrix(g.Row(), 1).toStdString();
  if (!name.empty()) {
    const int answer = state_.Message(103, "Nome colonne filtro = " + name + extension_, "", "",
                                      "Eliminare le colonne filtro   = " + name + extension_);
    if (answer != 1) return;
  }
  state_.hooks->PlayRecycleSound();
  if (!name.empty()) {
    // A missing file changes only the list; one left in place loses nothing.
    (void)RemoveProgramFile(state_.home, state_.Path("andor\\" + name + extension_));
  }
  if (lastEntry_) {
    g.SetTextMatrix(g.Row(), 0, QString());
    g.SetTextMatrix(g.Row(), 1, QString());
    text1_->clear();
    return;
  }
  if (g.Rows() > 1) {
    busy_ = true;
    const int row = g.Row();
    g.RemoveItem(row);
    for (int r = 0; r < g.Rows(); ++r) g.SetCellBackColorAt(r, 0, r % 2 == 0 ? kPink : kPeach);
    g.SetRow(std::min(row, g.Rows() - 1));
    g.SetCol(1);
    shownRow_ = -1;
    busy_ = false;
  }
  lastEntry_ = g.Rows() == 1;
  ShowCurrent();
}

void GestioneColFiltro::done(int result) {
  StoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  if (result != QDialog::Accepted) chosen_.clear();
  QDialog::done(result);
}

std::string ChooseFilterMatrix(ProgramState& state, const std::string& extension, QWidget* parent,
                               std::function<void(int)> showHelp) {
  GestioneColFiltro manager(state, extension, parent);
  manager.showHelp = std::move(showHelp);
  manager.exec();
  return manager.Chosen();
}

void ImportFilterColumns(ProgramState& state, FilterColumnKit& kit, RuleEditorServices& services,
                         QPushButton* button, const FilterImportSteps& steps, QWidget* window) {
  ProgramState& s = state;
  const std::string word = ChooseImportSource(window);
  button->setEnabled(false);
  FilterColumnList& rows = kit.Rows();
  const auto search = [&services] { services.OpenSearchSettings(); };
  if (word == "Vincenti") {
    steps.takeCount(RunFilterImportDialog(s, rows, FilterImportMode::WinningColumns, 0, {}, search, window));
  } else if (word == "Matrici" || word == "Sistemi") {
    const std::string name = ChooseFilterMatrix(s, word == "Matrici" ? steps.matrixExtension : ".cna", window,
                                                 [&services](int topic) { services.ShowHelp(topic); });
    if (name.ends_with("cna")) {
      steps.takeCount(RunFilterImportDialog(s, rows, FilterImportMode::SystemColumns, 0, s.Path("kvt\\" + name),
                                            search, window));
    } else {
      steps.loadMatrix(name);
    }
  } else if (word == "File di Testo") {
    s.shell.MsgTitle = "File di Testo";
    ShowFileDialogTwin(s, window, 1, "Apri ", "", std::string_view("File testo (*.txt)\0*.txt\0", 25),
                       s.home.string() + "/kvt", "");
    const std::string path = s.shell.ChosenFileName;
    s.shell.ChosenFileName.clear();
    if (!path.empty()) {
      if (const std::optional<int> before = ImportTextColumns(s, rows, kit.Edit(), path)) {
        RunFilterImportDialog(s, rows, FilterImportMode::TextPoints, *before, {}, search, window);
        // The next edit's refresh re-develops with the new rows.
        kit.ShowImportedRows(std::max(1, kit.Edit().CurrentRow));
        if (steps.afterTextImport) steps.afterTextImport();
      }
    }
    s.shell.MsgTitle.clear();
  }
  button->setEnabled(true);
}

}  // namespace kvt
