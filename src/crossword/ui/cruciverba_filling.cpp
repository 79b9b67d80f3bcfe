// The editor's number pool (the grid MsCasuale in the frame "Selezione dei
// numeri casuali + Fisse:"), the sliders of the statistical prediction, the
// buttons commComputer that fill and clear the grid, and the random-selection
// file that keeps the pool between openings.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>

#include "archive/archive_files.h"
#include "core/settings_files.h"
#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_fill.h"
#include "crossword/ui/cruciverba.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kLightRed = RgbLong(255, 0, 0);
constexpr std::int32_t kLightYellow = RgbLong(255, 255, 0);
constexpr std::int32_t kBrightWhite = RgbLong(255, 255, 255);

void SetLabelBack(QLabel* l, std::int32_t rgb) {
  l->setProperty("backColour", rgb);
  l->setAutoFillBackground(true);
  l->setStyleSheet(
      QString("background-color: rgb(%1, %2, %3)").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF));
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect place, const char* tip = nullptr) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(place);
  b->setAutoDefault(false);
  if (tip) b->setToolTip(tip);
  return b;
}

}  // namespace

void Cruciverba::BuildStatisticsFrame() {
  framStatistico_ = new QGroupBox(this);
  framStatistico_->setObjectName("FramStatistico");
  framStatistico_->setGeometry(TwipsRect(120, 8480, 11180, 1080));
  commComputer_[1] = MakeButton(framStatistico_, "Pronostico casuale", TwipsRect(100, 300, 1700, 450));
  commComputer_[5] = MakeButton(framStatistico_, "RC", TwipsRect(1850, 300, 500, 450), " Riempi celle vuote ");
  commComputer_[9] = MakeButton(framStatistico_, "SN", TwipsRect(2400, 300, 500, 450), " Seleziona numeri + Fisse ");
  commComputer_[10] = MakeButton(framStatistico_, "CC", TwipsRect(2950, 300, 500, 450), " Cancella Celle ");
  frame6_ = new QGroupBox(framStatistico_);
  frame6_->setObjectName("Frame6");
  frame6_->setGeometry(TwipsRect(3600, 60, 6800, 960));
  const char* tips[4] = {"", "  Numeri Più Frequenti  ", "  Numeri Media Frequenza  ", "  Numeri Meno Frequenti  "};
  for (int i = 1; i <= 3; ++i) {
    auto* slider = new QSlider(Qt::Horizontal, frame6_);
    slider->setGeometry(TwipsRect(100 + (i - 1) * 1750, 300, 1250, 400));
    slider->setRange(0, 55);
    slider->setValue(0);
    slider->setToolTip(QString::fromUtf8(tips[i]));
    auto* label = new QLabel("0", frame6_);
    label->setGeometry(TwipsRect(1400 + (i - 1) * 1750, 330, 400, 340));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QString::fromUtf8(tips[i]));
    SetLabelBack(label, kBrightWhite);
    slider1_[static_cast<std::size_t>(i)] = slider;
    labelPro_[static_cast<std::size_t>(i)] = label;
    // Also when a scheme or the random-selection file sets it.
    connect(slider, &QSlider::valueChanged, this, [this, i](int v) {
      labelPro_[static_cast<std::size_t>(i)]->setText(QString::number(v));
      SliderBudgetCheck();
    });
  }
  commComputer_[0] = MakeButton(frame6_, "<-- Inserisci", TwipsRect(5350, 300, 1350, 450), "  Inserisci Numeri Selezionati  ");
  commComputer_[11] = MakeButton(framStatistico_, "", TwipsRect(10550, 300, 500, 450));
  commComputer_[11]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

SliderCounts Cruciverba::SliderValues() const {
  return {slider1_[1]->value(), slider1_[2]->value(), slider1_[3]->value()};
}

// ------------------------------------------------------------------ pool

void Cruciverba::PaintPoolCell(int row, int col) {
  const Byte state = editor_.PoolCells(row, col);
  msCasuale_->SetCellBackColorAt(row, col, state == 1 ? kLightRed : state == 2 ? kLightYellow : 0);
}

void Cruciverba::SliderBudgetCheck() {
  const bool fits = SliderBudgetFits(SliderValues(), CountFixedInPool(editor_.PoolCells));
  for (int i = 1; i <= 3; ++i) SetLabelBack(labelPro_[static_cast<std::size_t>(i)], fits ? kBrightWhite : kLightRed);
  commComputer_[0]->setEnabled(fits);
}

void Cruciverba::ApplyPoolAction() {
  const int row = msCasuale_->Row();
  const int col = msCasuale_->Col();
  editor_.PoolFixedCount = static_cast<Byte>(kvt::ApplyPoolAction(
      editor_.PoolCells, row, col, static_cast<PoolAction>(editor_.PickAction), editor_.PoolFixedCount));
  if (row >= 0 && row <= 5 && col >= 0 && col <= 9 && PoolNumberAt(row, col) <= 55) PaintPoolCell(row, col);
  SliderBudgetCheck();
}

void Cruciverba::RepaintPool() {
  msCasuale_->setUpdatesEnabled(false);
  for (int r = 0; r <= 5; ++r)
    for (int c = 0; c <= 9; ++c) PaintPoolCell(r, c);
  msCasuale_->setUpdatesEnabled(true);
  editor_.PoolFixedCount = static_cast<Byte>(CountFixedInPool(editor_.PoolCells));
}

void Cruciverba::MsCasuale_KeyPress(QChar key) {
  const int row = msCasuale_->Row();
  const int col = msCasuale_->Col();
  const int n = PoolNumberAt(row, col);
  if (n > 55) return;
  const char ch = key.toLatin1();
  int action = -1;
  if (ch == 8 || ch == '-' || ch == 'C' || ch == 'c') action = static_cast<int>(PoolAction::Clear);
  else if (ch == ' ' || ch == '+' || ch == 'S' || ch == 's') action = static_cast<int>(PoolAction::Choose);
  else if (ch == 'F' || ch == 'f') action = static_cast<int>(PoolAction::Fix);
  if (action >= 0) {
    editor_.PickAction = action;
    ApplyPoolAction();
  }
  // Every key goes on to the next number, after 55 back to 1.
  const int next = n == 55 ? 1 : n + 1;
  msCasuale_->SetRow(PoolRowOf(next));
  msCasuale_->SetCol(PoolColOf(next));
}

void Cruciverba::MsCasuale_MouseUp(int button) { editor_.PickButton = button; }

void Cruciverba::MsCasuale_Click() {
  // The current cell follows the pointer.
  const int row = msCasuale_->Row();
  const int col = msCasuale_->Col();
  if (row < 0 || row > 5 || col < 0 || col > 9 || PoolNumberAt(row, col) > 55 || PoolDragPainted == 1) return;
  editor_.PickAction = editor_.PickButton == 2 || editor_.PickButton == 4 ? 2 : 0;
  ApplyPoolAction();
}

void Cruciverba::MsCasuale_MouseMove(Qt::MouseButtons buttons, int row, int col) {
  if (row < 0 || col < 0) return;
  msCasuale_->SetRow(row);
  msCasuale_->SetCol(col);
  if (PoolNumberAt(row, col) > 55) return;
  PoolDragPainted = 0;
  // A drag with the left button chooses, with the right one clears.
  if (buttons == Qt::LeftButton || buttons == Qt::RightButton) {
    editor_.PoolCells(row, col) = buttons == Qt::LeftButton ? 1 : 0;
    PaintPoolCell(row, col);
    PoolDragPainted = 1;
  }
  if (row != PoolLastMouseRow || col != PoolLastMouseCol) {
    PoolLastMouseRow = static_cast<std::int16_t>(row);
    PoolLastMouseCol = static_cast<std::int16_t>(col);
    editor_.PickAction = static_cast<int>(PoolAction::None);
    ApplyPoolAction();
  }
}

// ---------------------------------------------------- casual.txt

void Cruciverba::ReadRandomFile() {
  const RandomFileRead read = kvt::ReadRandomFile(s_.home);
  if (!read.damage.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::CrosswordNumberPool).refusal, kCrosswordRandomFile,
                    read.damage);
  for (int i = 0; i < 3; ++i)
    if (read.sliderSet[static_cast<std::size_t>(i)])
      slider1_[static_cast<std::size_t>(i + 1)]->setValue(read.sliders[static_cast<std::size_t>(i)]);
  if (read.sharesRead) {
    hscrQuota_->setValue(read.shares);
    // The crossword's shares, also when the bar already showed them.
    s_.system.QuotaCount = read.shares;
  }
  editor_.PoolCells = read.pool;
  if (read.ok) RepaintPool();
  editor_.PoolFixedCount = static_cast<Byte>(CountFixedInPool(editor_.PoolCells));
}

void Cruciverba::WriteRandomFile() {
  RandomFileValues values;
  values.sliders = SliderValues();
  values.quotaCount = s_.system.QuotaCount;
  values.shares = hscrQuota_->value();
  // A file that did not read whole is replaced only on the user's word.
  if (!RandomFileDamage(s_.home).empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::CrosswordNumberPool).refusal, kCrosswordRandomFile))
    return;
  WriteResult why = WriteResult::Ok;
  if (!kvt::WriteRandomFile(s_.home, editor_.PoolCells, values, &why))
    ReportFileNotWritten(s_, why, "Le scelte del cruciverba ( andor\\casual.txt ) non sono state salvate:",
                         "Alla prossima apertura tornano quelle di prima.");
}

// ------------------------------------------------------ the buttons

void Cruciverba::ClearGridNumbers() {
  kvt::ClearGridNumbers(editor_);
  msCruc_->setUpdatesEnabled(false);
  for (int c = 0; c < cw_.CrosswordColumns && c < msCruc_->Cols(); ++c)
    for (int r = 0; r < cw_.CrosswordRows && r < msCruc_->Rows(); ++r)
      if (!IsBlackCell(cw_.CrosswordGrid(r, c))) msCruc_->SetTextMatrix(r, c, QString());
  msCruc_->setUpdatesEnabled(true);
}

void Cruciverba::SelectedModeAgain() {
  for (int k = 1; k <= 3; ++k)
    if (option1_[static_cast<std::size_t>(k)]->isChecked()) cw_.CrosswordMode = static_cast<Integer>(k);
}

void Cruciverba::ShowPoolFrame() {
  commComputer_[3]->setDefault(true);
  frame1_->show();
  frame1_->raise();
  msCasuale_->setFocus();
}

void Cruciverba::FillGridRandomly(bool statisticalMode) {
  const FillResult r = kvt::FillGridRandomly(editor_, s_.random, statisticalMode, msCruc_->Row(), msCruc_->Col(),
                                             msfQua_->Row(), msfQua_->Col());
  msfQua_->SetRow(r.paletteRow);
  msfQua_->SetCol(r.paletteCol);
  msCruc_->SetRow(r.gridRow);
  msCruc_->SetCol(r.gridCol);
  // The cells are written once, at the end.
  RepaintGrid();
  msfQua_->show();
  msCruc_->show();
  if (r.outcome == FillOutcome::Complete) {
    SelectedModeAgain();
    RecountCrosswordColumns();
    CheckGridFull();
    editor_.GridBusy = 0;
    RefreshGridAndCounts();
    return;
  }
  editor_.GridBusy = 0;
  if (cw_.CrosswordNoticeMuted[0] == 0) {
    const int answer = s_.Message(112, "Selezione insufficiente:", "", "La quantità di numeri selezionati è ",
                                  "insufficiente ");
    if (answer > 10) cw_.CrosswordNoticeMuted[0] = 1;
  }
  SelectedModeAgain();
  if (!statisticalMode) {
    ShowPoolFrame();
  } else {
    for (int i = 1; i <= 3; ++i) SetLabelBack(labelPro_[static_cast<std::size_t>(i)], kLightRed);
    slider1_[1]->setFocus();
    RecountCrosswordColumns();
  }
  CheckGridFull();
}

void Cruciverba::commComputer_Click(int index) {
  for (int i = 1; i <= 3; ++i) SetLabelBack(labelPro_[static_cast<std::size_t>(i)], kBrightWhite);
  bool statisticalMode = false;
  switch (index) {
    case 0: {
      frame1_->hide();
      const SliderCounts counts{labelPro_[1]->text().toInt(), labelPro_[2]->text().toInt(),
                                labelPro_[3]->text().toInt()};
      // An archive that cannot be read, or a line that holds no draw, leaves
      // the last statistical pool; the line is named.
      std::string notice, told;
      ComputeStatisticalPool(s_.Path(kWorkingArchive), s_.archive.ArchiveDrawCount, editor_.PoolCells, counts,
                             editor_.StatisticalPool, &notice);
      TellStatisticsArchiveNotice(*s_.hooks, notice, told);
      statisticalMode = true;
      [[fallthrough]];
    }
    case 1:
      cw_.CrosswordMode = 0;
      editor_.GridBusy = 1;
      ClearGridNumbers();
      msfQua_->hide();
      msCruc_->hide();
      FillGridRandomly(statisticalMode);
      break;
    case 3:
      frame1_->hide();
      commComputer_[1]->setFocus();
      QApplication::processEvents();
      break;
    case 5:
      msfQua_->hide();
      msCruc_->hide();
      cw_.CrosswordMode = 0;
      editor_.GridBusy = 1;
      FillGridRandomly(false);
      break;
    case 6:
    case 7:
      msCasuale_->hide();
      ChooseWholePool(editor_.PoolCells, index == 6);
      RepaintPool();
      editor_.PoolFixedCount = 0;
      commComputer_[1]->setFocus();
      msCasuale_->show();
      break;
    case 8:
      frame1_->hide();
      commComputer_[1]->setFocus();
      break;
    case 9:
      if (frame1_->isHidden()) ShowPoolFrame();
      else frame1_->hide();
      break;
    case 10:
      ClearGridNumbers();
      CheckGridFull();
      editor_.GridBusy = 0;
      RefreshGridAndCounts();
      break;
    case 11:
      close();
      break;
    case 12:
      frame5_->hide();
      msCruc_->setFocus();
      break;
    default: break;
  }
}

}  // namespace kvt
