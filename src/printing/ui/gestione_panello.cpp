#include "printing/ui/gestione_panello.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/program_state.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "printing/universal_calibration.h"
#include "system/ui/saved_files_list.h"

namespace kvt {

namespace {

constexpr std::int32_t kHighlight = RgbLong(0, 255, 255);
constexpr std::int32_t kEvenRow = RgbLong(255, 192, 192);
constexpr std::int32_t kOddRow = RgbLong(255, 224, 192);
constexpr int kRowHeight = 350;

}  // namespace

GestionePanello::GestionePanello(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("GestionePanello");
  setWindowTitle("Apri Tararura di stampa:");
  resize(TwipsSize(3750, 4300));
  grid_ = new FlexGrid(this);
  grid_->SetHomeEndToRows(true);  // a list of files: Home and End to the first and last
  grid_->setObjectName("MSFGestioneS");
  grid_->setGeometry(TwipsRect(120, 120, 3500, 2900));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setGeometry(TwipsRect(120, 3100, 3500, 360));
  commApri_ = new QPushButton("Apri", this);
  commApri_->setObjectName("CommApri");
  commApri_->setToolTip("Apri la taratura");
  commApri_->setGeometry(TwipsRect(120, 3560, 1100, 450));
  commGestione_ = new QPushButton("Elimina", this);
  commGestione_->setObjectName("CommGestione");
  commGestione_->setToolTip("Elimina la taratura");
  commGestione_->setGeometry(TwipsRect(1320, 3560, 1100, 450));
  commApriEsci_ = new QPushButton("Annulla", this);
  commApriEsci_->setObjectName("CommApriEsci");
  commApriEsci_->setGeometry(TwipsRect(2520, 3560, 1100, 450));
  // Over the button the pointer is the ordinary one.
  commApriEsci_->setCursor(Qt::ArrowCursor);

  extension_ = s_.shell.ChosenFileName.substr(0, 4);
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  busy_ = true;
  grid_->SetCols(2);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(1);
  grid_->SetColWidth(0, 1000);
  grid_->SetColWidth(1, 1970);
  grid_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  grid_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  s_.shell.ChosenFileName.clear();
  FillList();
  busy_ = false;

  connect(commApri_, &QPushButton::clicked, this, [this] { OpenEntry(); });
  connect(commGestione_, &QPushButton::clicked, this, [this] { DeleteEntry(); });
  connect(commApriEsci_, &QPushButton::clicked, this, [this] { reject(); });
  connect(grid_, &FlexGrid::DblClick, this, [this] { OpenEntry(); });
  connect(grid_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Delete)
      DeleteEntry();
    else if (ListKeyOpens(key, modifiers))
      OpenEntry();
  });
  connect(grid_, &FlexGrid::RowColChange, this, [this] { OnRowColChange(); });
}

GestionePanello::~GestionePanello() = default;

void GestionePanello::FillList() {
  const std::vector<std::string> names = ListUniversalCalibrations(s_);
  // An empty folder keeps the grid's one empty row.
  grid_->SetRows(names.empty() ? 1 : static_cast<int>(names.size()));
  grid_->SetRowHeight(0, kRowHeight);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i);
    grid_->SetTextMatrix(row, 0, "Taratura");
    grid_->SetTextMatrix(row, 1, QString::fromStdString(names[i]));
    grid_->SetRowHeight(row, kRowHeight);
    grid_->SetCellBackColorAt(row, 0, row % 2 == 0 ? kEvenRow : kOddRow);
  }
  grid_->SetRow(0);
  grid_->SetCol(1);
  Highlight();
}

void GestionePanello::Highlight() {
  grid_->SetCellBackColorAt(grid_->Row(), grid_->Col(), kHighlight);
  lastRow_ = grid_->Row();
  lastCol_ = grid_->Col();
  text1_->setText(grid_->TextMatrix(grid_->Row(), 1));
}

void GestionePanello::OnRowColChange() {
  if (busy_) return;
  if (lastRow_ >= 0 && lastRow_ < grid_->Rows() && lastCol_ >= grid_->FixedCols())
    grid_->SetCellBackColorAt(lastRow_, lastCol_, 0);
  Highlight();
}

void GestionePanello::OpenEntry() {
  opened_ = true;
  s_.shell.ChosenFileName = grid_->Text().toStdString() + ".txx";
  accept();
}

void GestionePanello::DeleteEntry() {
  const std::string name = grid_->TextMatrix(grid_->Row(), 1).toStdString();
  // An empty row names no calibration: nothing to ask, nothing to delete.
  if (name.empty()) return;
  const std::string file = name + extension_;
  if (s_.Message(103, "Nome Taratura di Stampa = " + file, "", "", "Eliminare la taratura..?   = " + file) != 1)
    return;
  s_.hooks->PlayRecycleSound();
  DeleteUniversalCalibration(s_, name);
  // A calibration still there was not deleted: told, and its row kept (a
  // missing file, or a second one that would not go, passes unsaid).
  if (UniversalCalibrationListed(s_, name)) {
    std::string why;
    if (IsValidUserFileName(name, &why))
      why = "Il file zemo\\" + file + " non si puo eliminare (protetto o in uso).";
    s_.Message(113, "Nome Taratura di Stampa = " + file, "", "La taratura non e stata eliminata:", why);
    return;
  }
  if (grid_->Rows() > 1) {
    const int row = grid_->Row();
    busy_ = true;
    grid_->RemoveItem(row);
    // The rows below move up; the one now at the same place is current.
    grid_->SetRow(std::min(row, grid_->Rows() - 1));
    busy_ = false;
    grid_->SetCol(1);
    Highlight();
  } else {
    grid_->SetTextMatrix(0, 0, "");
    grid_->SetTextMatrix(0, 1, "");
  }
}

void GestionePanello::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (!opened_) s_.shell.ChosenFileName.clear();
  QDialog::done(result);
}

void ShowGestionePanello(ProgramState& state, QWidget* parent) {
  GestionePanello window(state, parent);
  window.exec();
}

}  // namespace kvt
