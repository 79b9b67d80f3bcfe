#include "conditions/assistants/ui/gestione_condiz.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "conditions/assistants/condition_sheet.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"
#include "platform/units.h"

namespace kvt {

namespace {
constexpr int kFrameWidthTwips = 4000;
constexpr int kRowTwips = 450;
constexpr const char* kRowMark = "-\\-\\-\\-\\-\\-";
}  // namespace

GestioneCondiz::GestioneCondiz(ProgramState& state, SheetManagerLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("GestioneCondiz");
  setWindowTitle("Gestione Schede:");
  const SavedFilesFrame f = AddSavedFilesFrame(this, "Apertura Schede:", "Frame2", kFrameWidthTwips);
  frame2_ = f.frame;
  grid_ = f.grid;
  text1_ = f.nameBox;
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(120, 4440, kFrameWidthTwips, 900));
  buttons_ = AddSavedFilesButtons(frame1_, " Elimina scheda evidenziata ", "CommApriEsci", "Chiudi");
  buttons_.close->setGeometry(TwipsRect(kFrameWidthTwips - 1335, 180, 1215, 555));
  setFixedSize(TwipsSize(kFrameWidthTwips + 240, 5460));

  list_ = SavedFilesList(grid_, text1_);
  list_.LayOut(1200, 1500, 1000);
  connect(grid_, &FlexGrid::RowColChange, this, [this] { list_.FollowCurrentCell(); });
  connect(grid_, &FlexGrid::DblClick, this, [this] {
    s_.shell.MsgStyle = 981;  // the board ignores its next number toggle
    OpenChosenSheet();
  });
  connect(grid_, &FlexGrid::KeyDown, this, &GestioneCondiz::OnListKey);
  connect(buttons_.open, &QPushButton::clicked, this, &GestioneCondiz::OpenChosenSheet);
  connect(buttons_.remove, &QPushButton::clicked, this, &GestioneCondiz::DeleteConditionSheet);
  connect(buttons_.close, &QPushButton::clicked, this, [this] { reject(); });
  connect(buttons_.help, &QToolButton::clicked, this, &GestioneCondiz::ShowHelp);

  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  ListConditionSheets();
}

GestioneCondiz::~GestioneCondiz() = default;

void GestioneCondiz::ListConditionSheets() {
  std::vector<std::array<std::string, 3>> rows;
  for (const std::string& name : kvt::ListConditionSheets(s_)) rows.push_back({kRowMark, name, kRowMark});
  list_.Fill(rows, kRowTwips);
}

void GestioneCondiz::OnListKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Delete) DeleteConditionSheet();
  else if (ListKeyOpens(key, modifiers)) OpenChosenSheet();
}

void GestioneCondiz::OpenChosenSheet() {
  if (grid_->Col() == 2) grid_->SetCol(1);
  s_.shell.ChosenFileName = list_.CurrentName();
  accept();
}

void GestioneCondiz::DeleteConditionSheet() {
  if (grid_->Col() == 2) grid_->SetCol(1);
  const std::string name = list_.CurrentName();
  // A blank row names no sheet: nothing to delete.
  if (name.empty()) return;
  if (!IsYes(s_.Message(104, "Elimina sistema  = " + name, "", "", "Eliminare questo sistema = " + name))) return;
  s_.hooks->PlayRecycleSound();
  DeleteConditionSheetFile(s_, name);
  list_.RemoveCurrentRow();
}

void GestioneCondiz::ShowHelp() {
  if (links_.showHelp) links_.showHelp();
  else s_.hooks->ShowHelp();
}

void GestioneCondiz::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!pointed_) {
    pointed_ = true;
    PointCursorAtButton(buttons_.open);
  }
}

void GestioneCondiz::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GestioneCondiz::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (links_.pointCursorAtDevelopButton) links_.pointCursorAtDevelopButton();
  QDialog::done(result);
}

void ShowGestioneCondiz(ProgramState& state, QWidget* parent, const SheetManagerLinks& links) {
  GestioneCondiz manager(state, links, parent);
  manager.exec();
}

}  // namespace kvt
