#include "crossword/ui/cruciverba_apri.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "core/safe_file.h"
#include "system/ui/saved_files_list.h"

namespace kvt {

namespace {

constexpr int kLeftSlot = 103;
constexpr int kTopSlot = 104;
constexpr int kRowHeight = 450;
constexpr int kPreviewHeight = 4700;
constexpr int kPreviewWidth = 6200;
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kOddRow = RgbLong(255, 192, 192);
constexpr std::int32_t kEvenRow = RgbLong(255, 224, 192);
constexpr std::int32_t kLightYellow = RgbLong(255, 255, 0);
constexpr std::int32_t kBlackBack = RgbLong(2, 2, 2);
// Platform message box: Yes/No with the exclamation icon; the Yes answer.
constexpr int kYesNoExclamation = 52;
constexpr int kAnswerYes = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CruciverbaApri::CruciverbaApri(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("CruciverbaApri");
  setWindowTitle("Apri Schema Cruciverba:");
  setFixedSize(TwipsSize(10900, 6500));

  list_ = new FlexGrid(this);
  list_->SetHomeEndToRows(true);  // a list of files: Home and End to the first and last
  list_->setObjectName("MSFGestioneS");
  list_->setGeometry(TwipsRect(120, 120, 3900, 4700));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  text1_->setGeometry(TwipsRect(120, 4900, 3900, 360));
  commApri_ = new QPushButton(this);
  commApri_->setObjectName("CommApri");
  commApri_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  commApri_->setToolTip("Apri");
  commApri_->setGeometry(TwipsRect(120, 5450, 1200, 600));
  commGestione_ = new QPushButton(this);
  commGestione_->setObjectName("CommGestione");
  commGestione_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  commGestione_->setToolTip("Elimina");
  commGestione_->setGeometry(TwipsRect(1420, 5450, 1200, 600));
  comChiudi_ = new QPushButton("Chiudi", this);
  comChiudi_->setObjectName("ComChiudi");
  comChiudi_->setGeometry(TwipsRect(2820, 5450, 1200, 600));
  comChiudi_->setCursor(Qt::ArrowCursor);
  for (QPushButton* b : {commApri_, commGestione_, comChiudi_}) b->setAutoDefault(false);

  preview_ = new FlexGrid(this);
  preview_->setObjectName("MsCruc");
  preview_->SetFixedRows(0);
  preview_->SetFixedCols(0);
  preview_->setGeometry(TwipsRect(4300, 120, kPreviewWidth + 70, kPreviewHeight + 70));
  preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_->setFocusPolicy(Qt::NoFocus);
  label_[0] = new QLabel(this);
  label_[0]->setGeometry(TwipsRect(4300, 4950, 2400, 300));
  label_[1] = new QLabel(this);
  label_[1]->setGeometry(TwipsRect(4300, 5300, 2400, 300));
  check1_[0] = new QCheckBox("Diagonali  Principali", this);
  check1_[0]->setGeometry(TwipsRect(7000, 4950, 2800, 300));
  check1_[1] = new QCheckBox("Diagonali  Secondarie", this);
  check1_[1]->setGeometry(TwipsRect(7000, 5300, 2800, 300));

  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  listBusy_ = true;
  list_->SetCols(3);
  list_->SetFixedRows(0);
  list_->SetFixedCols(1);
  list_->SetRows(1);
  const int widths[3] = {1200, 1500, 1000};
  for (int c = 0; c < 3; ++c) list_->SetColWidth(c, widths[c]);
  list_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  list_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  list_->SetColAlignment(2, FlexGrid::AlignLeftCenter);
  // "Schema Cruciverba" takes the row's two lines in its narrow column.
  list_->SetWordWrap(true);
  connect(list_, &FlexGrid::RowColChange, this, [this] { OnRowColChange(); });
  ListSchemes();
  SetDeleteRowMode();
  listBusy_ = false;

  connect(commApri_, &QPushButton::clicked, this, [this] { OpenCurrent(); });
  connect(commGestione_, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
  connect(comChiudi_, &QPushButton::clicked, this, [this] { reject(); });
  connect(list_, &FlexGrid::DblClick, this, [this] { OpenCurrent(); });
  connect(list_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (ListKeyOpens(key, modifiers)) OpenCurrent();
  });
  for (int i = 0; i < 2; ++i)
    connect(check1_[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this] {
      check1_[0]->setChecked(previewMainDiagonals_ == 1);
      check1_[1]->setChecked(previewSecondaryDiagonals_ == 1);
    });
  QCursor::setPos(commApri_->mapToGlobal(commApri_->rect().center()));
}

CruciverbaApri::~CruciverbaApri() = default;

void CruciverbaApri::ListSchemes() {
  const std::vector<ListedScheme> schemes = kvt::ListSchemes(s_.home);
  files_.clear();
  list_->SetRows(std::max<int>(1, static_cast<int>(schemes.size())));
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    const int row = static_cast<int>(i);
    const ListedScheme& l = schemes[i];
    list_->SetTextMatrix(row, 0, "Schema Cruciverba");
    list_->SetTextMatrix(row, 1, Q(l.name));
    list_->SetTextMatrix(row, 2, Q(l.whole ? Str(l.rows) + "   x  " + Str(l.cols) : kDamagedCrosswordText));
    list_->SetRowHeight(row, kRowHeight);
    files_.push_back(l.fileName);
  }
  for (int row = 0; row < static_cast<int>(schemes.size()); ++row)
    list_->SetCellBackColorAt(row, 0, row % 2 == 0 ? kOddRow : kEvenRow);
  if (files_.empty()) files_.emplace_back();
  list_->SetRow(0);
  list_->SetCol(1);
  HighlightCurrent();
  // The first scheme is previewed, as the change of the current cell does.
  ReadSchemePreview();
  DrawSchemePreview();
}

void CruciverbaApri::SetDeleteRowMode() { lastRowOnly_ = list_->Rows() <= 1; }

void CruciverbaApri::HighlightCurrent() {
  list_->SetCellBackColorAt(list_->Row(), list_->Col(), kLightCyan);
  leftRow_ = list_->Row();
  leftCol_ = list_->Col();
  text1_->setText(list_->TextMatrix(list_->Row(), 1));
}

void CruciverbaApri::OnRowColChange() {
  if (!listBusy_) {
    // The cell being left goes back to the grid's own colour.
    if (leftRow_ >= 0 && leftRow_ < list_->Rows() && leftCol_ >= 1 && leftCol_ < list_->Cols())
      list_->SetCellBackColorAt(leftRow_, leftCol_, 0);
    HighlightCurrent();
  }
  ReadSchemePreview();
  DrawSchemePreview();
}

void CruciverbaApri::ColumnOneCurrent() {
  if (list_->Col() == 2) list_->SetCol(1);
}

std::string CruciverbaApri::CurrentName() const { return list_->TextMatrix(list_->Row(), 1).toStdString(); }

void CruciverbaApri::ReadSchemePreview() {
  if (list_->Col() == 2) {
    const bool busy = listBusy_;
    listBusy_ = true;  // no second preview from this move
    list_->SetCol(1);
    listBusy_ = busy;
  }
  const std::size_t row = static_cast<std::size_t>(std::max(0, list_->Row()));
  if (row >= files_.size() || files_[row].empty()) return;
  const SchemeRead read = ReadSchemeFile(ResolvePath(s_.home, "andor") / files_[row]);
  if (!read.complete()) {
    // Nothing of a damaged scheme is drawn, nor its size.
    previewRows_ = previewColumns_ = 0;
    preview_->Clear();
    label_[0]->setText(Q("  Verticale     ="));
    label_[1]->setText(Q("  Orizzontale ="));
    return;
  }
  const CrosswordScheme& scheme = read.scheme;
  previewRows_ = scheme.rows;
  previewColumns_ = scheme.cols;
  previewCells_.Fill(0);
  for (std::size_t k = 0; k < scheme.cells.size(); ++k) {
    const int col = static_cast<int>(k) / scheme.rows;
    const int r = static_cast<int>(k) % scheme.rows;
    previewCells_(r, col) = scheme.cells[k];
  }
  previewMainDiagonals_ = scheme.mainDiagonals;
  previewSecondaryDiagonals_ = scheme.secondaryDiagonals;
  check1_[0]->setChecked(previewMainDiagonals_ == 1);
  check1_[1]->setChecked(previewSecondaryDiagonals_ == 1);
  label_[0]->setText(Q("  Verticale     =" + Str(previewRows_)));
  label_[1]->setText(Q("  Orizzontale =" + Str(previewColumns_)));
  setWindowTitle(Q("Apri Sistema   = " + CurrentName() + ".sck"));
}

void CruciverbaApri::DrawSchemePreview() {
  if (previewRows_ <= 0 || previewColumns_ <= 0) return;
  preview_->setUpdatesEnabled(false);
  preview_->Clear();
  preview_->SetRows(previewRows_);
  preview_->SetCols(previewColumns_);
  const int rowHeight = static_cast<int>(RoundHalfEven(static_cast<double>(kPreviewHeight) / previewRows_));
  const int colWidth = static_cast<int>(RoundHalfEven(static_cast<double>(kPreviewWidth) / previewColumns_));
  for (int r = 0; r < previewRows_; ++r) preview_->SetRowHeight(r, rowHeight);
  for (int c = 0; c < previewColumns_; ++c) {
    preview_->SetColWidth(c, colWidth);
    preview_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  const QPoint at = preview_->pos();
  // From the cells' own width and height, as the editor sizes its grid.
  preview_->resize(TwipsSize(preview_->ColWidth(0) * previewColumns_ + 70, preview_->RowHeight(0) * previewRows_ + 70));
  preview_->move(at);
  for (int c = 0; c < previewColumns_; ++c)
    for (int r = 0; r < previewRows_; ++r) {
      const int v = previewCells_(r, c);
      if (v >= 1 && v <= 55) {
        preview_->SetTextMatrix(r, c, QString::number(v));
      } else if (v >= 56 && v <= 199) {
        preview_->SetCellBackColorAt(r, c, kLightYellow);
        if (v - 100 > 0) preview_->SetTextMatrix(r, c, QString::number(v - 100));
      } else if (v >= 200) {
        preview_->SetCellBackColorAt(r, c, kBlackBack);
      }
    }
  preview_->setUpdatesEnabled(true);
}

void CruciverbaApri::OpenCurrent() {
  ColumnOneCurrent();
  schemeChosen_ = true;
  const std::string name = CurrentName();
  s_.crossword.CrosswordFileChoice = name.empty() ? std::string() : name + ".sck";
  accept();
}

void CruciverbaApri::DeleteCurrent() {
  ColumnOneCurrent();
  const std::string name = CurrentName();
  if (name.empty()) return;
  if (s_.hooks->ShowPlatformMessage(kYesNoExclamation, "Eliminare il sistema  = " + name,
                                    "Eliminare questo sistema = " + name) != kAnswerYes)
    return;
  s_.hooks->PlayRecycleSound();
  const std::size_t row = static_cast<std::size_t>(list_->Row());
  const std::string file = row < files_.size() ? files_[row] : std::string();
  // Only the file this row listed is deleted.
  const bool deleted =
      !file.empty() && RemoveProgramFile(s_.home, ResolvePath(s_.home, "andor") / file) == ProgramFileStatus::Ok;
  if (!deleted) {
    s_.Message(113, "Sistema non eliminato:", "", "Non e stato possibile eliminare il file", "andor\\" + file);
    return;
  }
  if (!lastRowOnly_) {
    RemoveListedRow();
    ReadSchemePreview();
    DrawSchemePreview();
  } else {
    for (int c = 0; c < 3; ++c) list_->SetTextMatrix(list_->Row(), c, "");
    files_[row].clear();
    text1_->clear();
  }
}

void CruciverbaApri::RemoveListedRow() {
  listBusy_ = true;
  const int row = list_->Row();
  list_->RemoveItem(row);
  files_.erase(files_.begin() + row);
  // The row below moves up into the place; after the last, the one before.
  list_->SetRow(std::min(row, list_->Rows() - 1));
  list_->SetCol(1);
  listBusy_ = false;
  HighlightCurrent();
  SetDeleteRowMode();
}

void CruciverbaApri::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (!schemeChosen_) s_.crossword.CrosswordFileChoice.clear();
  QDialog::done(result);
}

void ShowCruciverbaApri(ProgramState& state, QWidget* parent) {
  CruciverbaApri dialog(state, parent);
  dialog.exec();
}

}  // namespace kvt
