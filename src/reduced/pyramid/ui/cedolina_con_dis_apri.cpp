#include "reduced/pyramid/ui/cedolina_con_dis_apri.h"

#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "reduced/pyramid/pyramid_scheme.h"
#include "core/safe_file.h"

namespace kvt {

namespace {
constexpr int kRowTwips = 450;
constexpr int kColumnLefts[9] = {360, 1050, 1750, 2450, 3150, 3840, 4560, 5250, 5950};
constexpr int kRowShiftTwips = 150;
constexpr int kQuestionBox = 48 + 4;  // exclamation, Yes and No
constexpr int kYes = 6;

void SetTextColour(QWidget* w, std::int32_t colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ColorFromLong(colour));
  w->setPalette(p);
}

}  // namespace

CedolinaConDisApri::CedolinaConDisApri(ProgramState& state, QWidget* parent)
    : SavedFilesDialog(state, kLeftSlot, kTopSlot, parent) {
  setObjectName("CedolinaConDisApri");
  setWindowTitle("Apri Sistema");
  const SavedFilesFrame list = AddSavedFilesFrame(this, "Schemi piramidi", "Frame2", 4560);
  grid_ = list.grid;
  text1_ = list.nameBox;
  list_ = SavedFilesList(grid_, text1_);
  list_.LayOut(1200, 1500, 1000);
  const SavedFilesButtons shared =
      AddButtonsFrame("Frame1", 4560, " Elimina schema evidenziato ", "ComChiudi", "Annulla");
  commApri_ = shared.open;
  commGestione_ = shared.remove;
  comChiudi_ = shared.close;
  imageHelp_ = shared.help;
  connect(commApri_, &QPushButton::clicked, this, &CedolinaConDisApri::OpenCurrent);
  connect(commGestione_, &QPushButton::clicked, this, &CedolinaConDisApri::DeleteCurrent);
  connect(comChiudi_, &QPushButton::clicked, this, [this] { reject(); });
  connect(grid_, &FlexGrid::DblClick, this, &CedolinaConDisApri::OpenCurrent);
  connect(grid_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (ListKeyOpens(key, modifiers)) OpenCurrent();
  });

  previewFrame_ = new QGroupBox(this);
  previewFrame_->setObjectName("Frame2_4");
  previewFrame_->setGeometry(TwipsRect(4800, 60, 6700, 5280));
  previewFrame_->setAutoFillBackground(true);
  QPalette back = previewFrame_->palette();
  back.setColor(QPalette::Window, Qt::white);
  previewFrame_->setPalette(back);
  const QFont cellFont = WindowsFont("Arial", 14, true);
  for (int k = 1; k <= kCells; ++k) {
    const int r = (k - 1) / 9, c = (k - 1) % 9;
    auto* l = new QLabel("0", previewFrame_);
    l->setObjectName(QString("LabNumeri%1").arg(k));
    l->setFont(cellFont);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(TwipsRect(kColumnLefts[c], 240 + 480 * r, 540, 555));
    SetTextColour(l, RgbLong(255, 255, 255));
    cells_[static_cast<std::size_t>(k)] = l;
    homeLeft_[static_cast<std::size_t>(k)] = l->x();
  }
  setFixedSize(TwipsSize(11620, 5460));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);

  std::vector<std::array<std::string, 3>> rows;
  for (const PyramidSchemeEntry& e : ListPyramidSchemes(s_))
    rows.push_back({"Schema Piramidi", e.name,
                    e.whole ? "Numeri:" + Str(e.cells) + "   Fisse" + Str(e.fixed) : kDamagedSchemeText});
  list_.Fill(rows, kRowTwips);
  connect(grid_, &FlexGrid::RowColChange, this, [this] {
    list_.FollowCurrentCell();
    if (!list_.Painting() && !list_.Filling()) PreviewPyramidScheme();
  });
  PreviewPyramidScheme();
  QCursor::setPos(commApri_->mapToGlobal(commApri_->rect().center()));
}

void CedolinaConDisApri::PreviewPyramidScheme() {
  if (grid_->Col() != 1) grid_->SetCol(1);
  const std::string name = list_.CurrentName();
  s_.reduced.ReducedKey = name;
  if (name.empty()) return;
  const std::filesystem::path path = s_.Path(PyramidSchemePath(name));
  if (!PyramidSchemeDamage(path).empty()) {
    // Nothing of a damaged scheme is drawn: the cells stand empty.
    for (int k = 1; k <= kCells; ++k) {
      QLabel* l = cells_[static_cast<std::size_t>(k)];
      SetTextColour(l, RgbLong(255, 255, 255));
      l->setText("0");
      l->move(homeLeft_[static_cast<std::size_t>(k)], l->y());
    }
    return;
  }
  const PyramidSchemePreview p = ReadPyramidSchemePreview(path);
  if (!p.opened) return;
  const std::int32_t inPlay = p.inPlayColour ? static_cast<std::int32_t>(std::llround(*p.inPlayColour)) : 0;
  for (int k = 1; k <= kCells; ++k) {
    const auto at = static_cast<std::size_t>(k);
    QLabel* l = cells_[at];
    if (p.states[at]) {
      if (*p.states[at] == 0) SetTextColour(l, RgbLong(255, 255, 255));
      else if (*p.states[at] == 1) SetTextColour(l, inPlay);
      else if (*p.states[at] == 2) SetTextColour(l, kPyramidFixedColour);
    }
    if (p.captions[at]) l->setText(QString::fromStdString(*p.captions[at]));
    l->move(homeLeft_[at], l->y());
  }
  bool whole = true;
  for (int r = 1; r <= 9; ++r) {
    const auto& left = p.rowLefts[static_cast<std::size_t>(r)];
    if (!left) {
      whole = false;
      break;
    }
    if (*left == 180 || *left < 4)
      for (int k = 9 * (r - 1) + 1; k <= 9 * r; ++k)
        cells_[static_cast<std::size_t>(k)]->move(homeLeft_[static_cast<std::size_t>(k)] -
                                                      TwipsToPixelsX(kRowShiftTwips),
                                                  cells_[static_cast<std::size_t>(k)]->y());
  }
  // A file cut short ends the preview where it stops, the caption untouched.
  if (whole) setWindowTitle(QString::fromStdString("Apri Sistema   = " + name + ".psc"));
}

void CedolinaConDisApri::OpenCurrent() {
  if (grid_->Col() == 2) grid_->SetCol(1);
  opened_ = true;
  chosen_ = list_.CurrentName();
  s_.reduced.ReducedKey = chosen_;
  accept();
}

void CedolinaConDisApri::DeleteCurrent() {
  if (grid_->Col() != 1) grid_->SetCol(1);
  const std::string name = list_.CurrentName();
  if (!name.empty() &&
      s_.hooks->ShowPlatformMessage(kQuestionBox, "Eliminare il sistema  = " + name,
                                    "Eliminare questo sistema = " + name) != kYes)
    return;
  s_.hooks->PlayRecycleSound();
  if (name.empty()) return;
  if (const ProgramFileStatus removed = RemoveProgramFile(s_.home, s_.Path(PyramidSchemePath(name)));
      removed != ProgramFileStatus::Ok) {
    // The row stays: the scheme is still there, or was never there.
    s_.Message(113, "Eliminazione non riuscita:", "", "",
               name + ".psc: " + NotRemovedWords(removed));
    return;
  }
  const bool lastRow = grid_->Rows() <= 1;
  const int row = grid_->Row();
  list_.RemoveCurrentRow();
  if (lastRow) return;
  // The row that took the deleted one's place is the current one.
  const int next = std::min(row, grid_->Rows() - 1);
  if (grid_->Row() != next) grid_->SetRow(next);
  PreviewPyramidScheme();
}

void CedolinaConDisApri::done(int result) {
  if (!opened_) {
    s_.reduced.ReducedKey.clear();
    chosen_.clear();
  }
  SavedFilesDialog::done(result);
}

std::string ChoosePyramidScheme(ProgramState& state, QWidget* parent) {
  state.reduced.ReducedKey.clear();
  CedolinaConDisApri dialog(state, parent);
  dialog.exec();
  return dialog.Chosen();
}

}  // namespace kvt
