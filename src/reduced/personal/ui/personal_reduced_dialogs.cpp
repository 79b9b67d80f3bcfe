/*
 * Shows two modal lists of saved files and hands the user's choice back through the shared
 * ReducedKey in the program state. The manager lists personal reduced files and saved systems
 * together and can delete the former, while the open dialog lists reduced files with their head
 * values and can only open. Rows are read from disk once, when the dialog is built. Opening stores
 * a file name with its extension in the key and closes the dialog; nothing here loads the file
 * itself, so whoever showed the dialog reads the key afterwards.
 */
#include "reduced/personal/ui/personal_reduced_dialogs.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "reduced/personal/personal_reduced_file.h"

namespace kvt {

namespace {
constexpr int kRowTwips = 450;
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);

}  // namespace

// ------------------------------------------------------------ the manager

GestioneRidotto::GestioneRidotto(ProgramState& state, QWidget* parent)
    : SavedFilesDialog(state, kLeftSlot, kTopSlot, parent) {
  setObjectName("GestioneRidotto");
  setWindowTitle("Ridotti personali:");
  const SavedFilesFrame list = AddSavedFilesFrame(this, "Apertura, eliminazione, ridotti", "Frame2", 4560);
  grid_ = list.grid;
  text1_ = list.nameBox;
  list_ = SavedFilesList(grid_, text1_);
  list_.LayOut(1200, 1500, 1000);
  const SavedFilesButtons shared =
      AddButtonsFrame("Frame1", 4560, " Elimina sistema evidenziato ", "ComChiudi", "Chiudi");
  commApri_ = shared.open;
  commGestione_ = shared.remove;
  comChiudi_ = shared.close;
  imageHelp_ = shared.help;
  connect(commApri_, &QPushButton::clicked, this, &GestioneRidotto::OpenCurrent);
  connect(commGestione_, &QPushButton::clicked, this, &GestioneRidotto::DeleteCurrent);
  connect(comChiudi_, &QPushButton::clicked, this, [this] { reject(); });
  connect(grid_, &FlexGrid::RowColChange, this, [this] { list_.FollowCurrentCell(); });
  connect(grid_, &FlexGrid::DblClick, this, &GestioneRidotto::OpenCurrent);
  connect(grid_, &FlexGrid::KeyDown, this, &GestioneRidotto::OnListKey);
  setFixedSize(TwipsSize(4875, 5460));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  list_.Fill(ListPersonalReducedSystems(s_), kRowTwips);
}

// Delete acts on the current row like the button does; other keys go through the shared test for
// opening.
void GestioneRidotto::OnListKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Delete) DeleteCurrent();
  else if (ListKeyOpens(key, modifiers)) OpenCurrent();
}

void GestioneRidotto::OpenCurrent() {
  // Column 2 holds the count, so the current cell moves to the name in column 1 before the name is
  // read.
  if (grid_->Col() == 2) grid_->SetCol(1);
  const std::string kind = grid_->TextMatrix(grid_->Row(), 0).toStdString();
  const std::string name = list_.CurrentName();
  std::string extension;
  // The rows carry bare names, so the kind column decides the extension: a "Sistema" row named
  // prova gives prova.cna, a "Ridotto" row prova.rid. A row without a name leaves an empty key,
  // and the dialog still closes as accepted.
  if (kind == "Ridotto") extension = ".rid";
  else if (kind == "Sistema") extension = ".cna";
  s_.reduced.ReducedKey = name.empty() ? std::string() : name + extension;
  accept();
}

void GestioneRidotto::DeleteCurrent() {
  if (grid_->Col() == 2) grid_->SetCol(1);
  const std::string name = list_.CurrentName();
  const bool reduced = grid_->TextMatrix(grid_->Row(), 0) == "Ridotto";
  if (!name.empty()) {
    // Systems are listed here for opening only, so a named row of another kind ends with a notice
    // before any question is asked.
    if (!reduced) {
      s_.Message(113, "Questo e un Sistema!", "", "", "Non e possibile eliminare un sistema da questa finestra!");
      return;
    }
    const std::string file = name + ".rid";
    // Only the last digit of the answer counts: 1 goes on to the deletion, any other digit leaves
    // file and row as they are.
    if (s_.Message(103, "Ridotto personale  = " + file, "", "", "Eliminare il mio ridotto personale = " + file) % 10 != 1)
      return;
  }
  s_.hooks->PlayRecycleSound();
  if (name.empty() || !reduced) return;
  // The file goes first and the row after it, so a failed deletion keeps its row in the list and
  // shows the error text.
  const std::string error = DeletePersonalReduced(s_, name);
  if (!error.empty()) {
    s_.Message(113, "Eliminazione non riuscita:", "", "", name + ".rid: " + error);
    return;
  }
  list_.RemoveCurrentRow();
}

// -------------------------------------------------------- the open dialog

GestRidottiP::GestRidottiP(ProgramState& state, QWidget* parent)
    : SavedFilesDialog(state, kLeftSlot, kTopSlot, parent) {
  setObjectName("GestRidottiP");
  setWindowTitle("Ridotti personali");
  const SavedFilesFrame list = AddSavedFilesFrame(this, "Apertura: ridotti personali", "Frame2", 5760);
  grid_ = list.grid;
  text1_ = list.nameBox;
  const SavedFilesButtons shared = AddButtonsFrame("Frame1", 5760, "", "ComChiudi", "Annulla");
  commApri_ = shared.open;
  comChiudi_ = shared.close;
  imageHelp_ = shared.help;
  // The shared frame comes with a delete button, which this dialog has no action for.
  shared.remove->hide();
  connect(commApri_, &QPushButton::clicked, this, &GestRidottiP::OpenCurrent);
  connect(comChiudi_, &QPushButton::clicked, this, [this] {
    // Cancelling empties the key, so a name left from an earlier choice is not taken for a new
    // one.
    s_.reduced.ReducedKey.clear();
    reject();
  });
  connect(grid_, &FlexGrid::DblClick, this, &GestRidottiP::OpenCurrent);
  connect(grid_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (ListKeyOpens(key, modifiers)) OpenCurrent();
  });
  setFixedSize(TwipsSize(6075, 5460));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  list_ = SavedFilesList(grid_, text1_);
  // The colour function reads listed_ when it is called, so it follows the count that Fill sets
  // later; the heading and the blank rows below the list get 0.
  list_.Configure({4, 0, [this](int row) { return row >= 1 && row <= listed_ ? StripeColour(row) : 0; }});
  Fill();
  // Connected after Fill, so the cell moves made while filling do not reach FollowCurrentCell.
  connect(grid_, &FlexGrid::RowColChange, this, [this] { list_.FollowCurrentCell(); });
}

std::int32_t GestRidottiP::StripeColour(int row) {
  return row % 2 == 1 ? RgbLong(255, 224, 192) : RgbLong(255, 192, 192);
}

void GestRidottiP::Fill() {
  grid_->SetRows(kRows);
  grid_->SetCols(5);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  const int widths[] = {950, 950, 850, 950, 1570};
  const char* heads[] = {"Numeri in gioco", "Garanzia di vincita", "Fisse", "Colonne", "Nome"};
  for (int c = 0; c < 5; ++c) {
    grid_->SetColWidth(c, widths[c]);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  grid_->SetRowHeight(0, 400);
  grid_->SetWordWrap(true);  // the headings take two lines
  const auto rows = ListPersonalReducedHeads(s_);
  listed_ = static_cast<int>(rows.size());
  // kRows is the least height of the grid; a longer list grows it, with one row more for the
  // headings.
  if (listed_ + 1 > kRows) grid_->SetRows(listed_ + 1);
  for (int r = 0; r < listed_; ++r) {
    for (int c = 0; c < 5; ++c)
      grid_->SetTextMatrix(r + 1, c, QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    grid_->SetRowHeight(r + 1, kRowTwips);
    for (int c = 0; c < 5; ++c) grid_->SetCellBackColorAt(r + 1, c, StripeColour(r + 1));
  }
  for (int c = 0; c < 5; ++c) grid_->SetTextMatrix(0, c, heads[c]);
  grid_->SetRow(1);
  grid_->SetCol(0);
  list_.Start();
}

void GestRidottiP::OpenCurrent() {
  if (grid_->Col() < 4) grid_->SetCol(4);
  // This list keeps the full file name, so .rid is already there and nothing is appended, unlike
  // in the manager. A blank row gives an empty key.
  s_.reduced.ReducedKey = Trim(grid_->TextMatrix(grid_->Row(), 4).toStdString());
  accept();
}

// Returns once the dialog is closed and drops its result; the choice is left in ReducedKey.
void ShowGestioneRidotto(ProgramState& state, QWidget* parent) {
  GestioneRidotto w(state, parent);
  w.exec();
}

void ShowGestRidottiP(ProgramState& state, QWidget* parent) {
  GestRidottiP w(state, parent);
  w.exec();
}

}  // namespace kvt
