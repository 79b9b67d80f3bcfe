#include "analysis/ui/comfronto2.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "analysis/win_distribution_export.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);  // colour 11 of the 16-colour palette
constexpr int kColWidths[kWinGridCols] = {1120, 870, 1170, 1170, 1400, 1500, 1400};
constexpr double kTwipsPerMm = 1440.0 / 25.4;

const char* const kBlockLabels[6] = {"1  Su  5", "1  Su  5", "2  Su  5", "3  Su  5", "4  Su  5", "5  Su  5"};

}  // namespace

Comfronto2::Comfronto2(ProgramState& state, QWidget* parent) : AnalysisRunWindow(state, parent) {
  setObjectName("Comfronto2");
  setWindowTitle("Distribuzione vincite:");
  setModal(true);
  BuildWindow();
  // Load: a fresh state, the saved place, the grid, the check box, the
  // saved result.
  rowCursor_ = 0;
  running_ = false;
  useCapogiochi_ = 0;
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  LayOutGrid();
  if (s_.system.PredictionFixedCount > 0) {
    check1_->show();
    check1_->setChecked(true);
  }
  RestoreSavedResult();
}

Comfronto2::~Comfronto2() = default;

void Comfronto2::BuildWindow() {
  setFixedWidth(TwipsToPixelsX(kWidthTwips));
  setMinimumHeight(TwipsToPixelsY(kMinHeightTwips));
  resize(TwipsToPixelsX(kWidthTwips), TwipsToPixelsY(7200));

  frame2_ = new QGroupBox("Distribuzione vincite", this);
  frame2_->setObjectName("Frame2");
  grid_ = new FlexGrid(frame2_);
  grid_->setObjectName("MSFlexGrid2");

  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  frame4_ = new QGroupBox(frame3_);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(60, 60, 3000, 700));

  auto picture = [this](QStyle::StandardPixmap icon, int index, const char* tip, int x) {
    auto* b = new QPushButton(frame4_);
    b->setObjectName(QString("ComandiF%1").arg(index));
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setGeometry(TwipsRect(x, 150, 480, 420));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, index] { ComandiF_Click(index); });
    comandiF_[static_cast<std::size_t>(index)] = b;
  };
  picture(QStyle::SP_DialogSaveButton, 0, "Exporta in Excel", 120);
  picture(QStyle::SP_MediaPlay, 1, "  Avvia Calcolo  ", 690);
  picture(QStyle::SP_FileIcon, 2, " Salva in TXT ", 1260);
  picture(QStyle::SP_FileDialogContentsView, 3, "Anteprima di Stampa", 1830);
  picture(QStyle::SP_DialogCloseButton, 5, " Chiudi ", 2400);

  frame1_ = new QGroupBox(frame3_);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(3200, 60, 2500, 700));
  frame1_->hide();
  pictTrack_ = new QLabel(frame1_);
  pictTrack_->setGeometry(TwipsRect(120, 420, kProgressFullTwips, 180));
  pictTrack_->setStyleSheet("background-color: #FFFFFF; border: 1px solid #808080;");
  pictCalcolo_ = new QLabel(frame1_);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setGeometry(TwipsRect(120, 420, 100, 180));
  pictCalcolo_->setStyleSheet("background-color: #0000C0;");
  label1_ = new QLabel(frame1_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 120, 1100, 260));
  labelCarica_ = new QLabel(frame1_);
  labelCarica_->setObjectName("LabelCarica");
  labelCarica_->setGeometry(TwipsRect(1300, 120, 1100, 260));

  check1_ = new QCheckBox("Confronta il sistema con i capogiochi", frame3_);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(5800, 250, 3400, 300));
  check1_->hide();
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { useCapogiochi_ = on ? 1 : 0; });

  imageHelp_ = new QToolButton(frame3_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(9300, 230, 360, 360));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (s_.hooks) s_.hooks->ShowHelp();
  });
}

void Comfronto2::LayOutGrid() {
  grid_->SetCols(kWinGridCols);
  grid_->SetRows(1);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  const WinGridRow& header = WinDistributionHeader();
  for (int c = 0; c < kWinGridCols; ++c) {
    grid_->SetColWidth(c, kColWidths[c]);
    grid_->SetColAlignment(c, c == 6 ? FlexGrid::AlignLeftCenter : FlexGrid::AlignCenterCenter);
    grid_->SetTextMatrix(0, c, Q(header[static_cast<std::size_t>(c)]));
  }
  grid_->SetRowHeight(0, 400);
  grid_->SetWordWrap(true);  // the headings take two lines
}

void Comfronto2::RestoreSavedResult() {
  const WinGridTexts saved = RestoredWinDistribution(s_.columns);
  if (saved.empty()) return;
  const int rows = static_cast<int>(saved.size());
  grid_->SetRows(rows);
  for (int r = 1; r < rows; ++r) {
    grid_->SetRowHeight(r, 300);
    for (int c = 0; c < kWinGridCols; ++c)
      grid_->SetTextMatrix(r, c, Q(saved[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  }
  for (int r = 1; r < rows; ++r)
    if (IsWinSeparatorRow(saved[static_cast<std::size_t>(r)])) PaintSeparator(r);
  grid_->SetRow(1);
  grid_->SetCol(1);
  rowCursor_ = rows - 1;
  skipAutoCompute_ = 1;
}

void Comfronto2::PaintSeparator(int row) {
  grid_->SetRowHeight(row, WinRowHeightTwips(WinRowKind::Separator));
  for (int c = 1; c < kWinGridCols; ++c) grid_->SetCellBackColorAt(row, c, kLightCyan);
}

// ------------------------------------------------------------- computing

void Comfronto2::ComandiF_Click(int index) {
  switch (index) {
    case 0:
      ExportXlsxWithDialog(s_, this, "Comfronto2.ExportGridToExcel", [this] { return WinDistributionXlsx(GridTexts()); });
      break;
    case 1: Compute(); return;
    case 2:
      ExportTextWithDialog(s_, this, "Comfronto2.ExportGridToText", [this] { return WinDistributionText(GridTexts()); });
      break;
    case 3: {
      const WinGridTexts texts = GridTexts();
      PrintWithPreview(s_, this, [&](EasyPrint& doc) {
        PrintWinDistributionReport(doc, texts, s_.system.CurrentSystemName, TodayItalianLongDate());
      });
      skipAutoCompute_ = 10;
      break;
    }
    case 5:
      if (running_) stop_ = true;
      else close();
      return;
    default: return;
  }
  FillCombinationCountsOfFive(s_.tables);
  frame1_->hide();
}

void Comfronto2::Compute() {
  ColumnsState& c = s_.columns;
  if (running_ || c.StoredColumnCount == 0) return;
  if (c.TotalColumnCount > c.StoreCapacity) {
    // Part of the system lies outside the store: nothing is computed.
    s_.Message(113, "Colonne N°= " + Str(c.TotalColumnCount), "", "Troppe colonne,", "troppo tempo per il calcolo !",
               "Max colonne." + Str(c.StoredColumnCount));
    close();
    return;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetCommandsEnabled(false);
  frame1_->show();
  comandiF_[5]->setDefault(true);
  running_ = true;
  stop_ = false;
  progress_.block = 0;
  progress_.done = 0;
  progress_.total = 0;
  progress_.indexed = 0;
  progress_.toIndex = 0;
  ShowProgress();

  const WinDistributionSetup setup = WinDistributionSetupOf(s_.system.Prediction, useCapogiochi_ == 1);
  // Finished blocks wait here until the window's thread takes them; a call
  // queued by the worker may run after this run has ended, and then finds
  // nothing left.
  struct Pending {
    std::mutex mutex;
    std::vector<std::pair<int, WinDistributionRows>> blocks;
  };
  const auto pending = std::make_shared<Pending>();
  const auto takePending = [this, pending] {
    std::vector<std::pair<int, WinDistributionRows>> blocks;
    {
      std::lock_guard<std::mutex> lock(pending->mutex);
      blocks.swap(pending->blocks);
    }
    for (auto& [k, rows] : blocks) {
      AppendBlock(k, rows);
      if (afterBlock) afterBlock(k);
    }
  };

  WinDistributionEnd end = WinDistributionEnd::Stopped;
  if (atRunStart) atRunStart();
  RunServingEvents(
      [&] {
        end = RunWinDistribution(c.ColumnsStore, c.StoredColumnCount, setup, stop_, &progress_,
                                 [&](int k, WinDistributionRows&& rows) {
                                   {
                                     std::lock_guard<std::mutex> lock(pending->mutex);
                                     pending->blocks.emplace_back(k, std::move(rows));
                                   }
                                   QMetaObject::invokeMethod(this, takePending, Qt::QueuedConnection);
                                   if (workerAfterBlock) workerAfterBlock(k);
                                 },
                                 &c.SubsetCountsKept);
      },
      100, [&] {
        takePending();
        ShowProgress();
      });

  if (end == WinDistributionEnd::Damaged) ShowSystemDamagedMessage(s_);
  if (end == WinDistributionEnd::Finished) SaveWinDistributionCells(s_.columns, GridTexts());
  // The grid followed the rows as they came; the result is read from its
  // first rows, as when it is shown again at the next opening.
  if (grid_->Rows() > 1) grid_->SetRow(1);
  grid_->SetCol(1);
  grid_->SetTopRow(1);
  FillCombinationCountsOfFive(s_.tables);
  SetCommandsEnabled(true);
  QApplication::restoreOverrideCursor();
  frame1_->hide();
  running_ = false;
  stop_ = false;
  if (grid_->isVisible()) grid_->setFocus();
}

void Comfronto2::AppendBlock(int k, const WinDistributionRows& rows) {
  // The first block starts the grid again at row 1.
  if (k == 1) {
    rowCursor_ = 0;
    grid_->SetRows(1);
  }
  for (const WinDistributionRow& row : rows) AppendRow(row);
  grid_->SetRow(rowCursor_);
  grid_->SetCol(1);
}

void Comfronto2::AppendRow(const WinDistributionRow& row) {
  ++rowCursor_;
  grid_->SetRows(rowCursor_ + 1);
  grid_->SetRowHeight(rowCursor_, WinRowHeightTwips(row.kind));
  for (int c = 0; c < kWinGridCols; ++c) {
    const std::string& text = row.cells[static_cast<std::size_t>(c)];
    if (text.empty()) continue;
    // Shares with the comma; a caption ("Di Fare..") as it stands.
    const bool figure = std::isdigit(static_cast<unsigned char>(text.front())) != 0;
    grid_->SetTextMatrix(rowCursor_, c, Q(figure ? WithDecimalComma(text) : text));
  }
  if (row.kind == WinRowKind::Separator) PaintSeparator(rowCursor_);
}

void Comfronto2::ShowProgress() {
  const int block = std::clamp(progress_.block.load(), 0, 5);
  label1_->setText(kBlockLabels[block]);
  // While the columns are counted (block 0) the strip follows them.
  const long long total = block == 0 ? progress_.toIndex.load() : progress_.total.load();
  const long long done = block == 0 ? progress_.indexed.load() : progress_.done.load();
  const double width =
      total <= 0 ? 100.0 : std::max(100.0, kProgressFullTwips * static_cast<double>(done) / static_cast<double>(total));
  pictCalcolo_->setProperty("widthTwips", static_cast<int>(width));
  pictCalcolo_->setGeometry(TwipsRect(120, 420, width, 180));
}

void Comfronto2::SetCommandsEnabled(bool on) {
  for (int i : {0, 1, 2, 3}) comandiF_[static_cast<std::size_t>(i)]->setEnabled(on);
  check1_->setEnabled(on);
}

WinGridTexts Comfronto2::GridTexts() const {
  WinGridTexts texts(static_cast<std::size_t>(std::max(0, grid_->Rows())));
  for (int r = 0; r < grid_->Rows(); ++r)
    for (int c = 0; c < kWinGridCols; ++c)
      texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = grid_->TextMatrix(r, c).toStdString();
  return texts;
}

// ------------------------------------------------------------- closing

bool Comfronto2::RefuseClose() {
  if (running_) {
    stop_ = true;  // the run ends; the window stays open
    return true;
  }
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  if (isVisible()) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  closed_ = true;
  return false;
}

void Comfronto2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int heightTwips = std::max(kMinHeightTwips, PixelsToTwipsY(height()));
  const int frame2Height = static_cast<int>(heightTwips - 18 * kTwipsPerMm);
  const int frame3Top = static_cast<int>(heightTwips - 16 * kTwipsPerMm);
  frame2_->setGeometry(TwipsRect(60, 0, kWidthTwips - 120, frame2Height));
  grid_->setGeometry(TwipsRect(60, 240, kWidthTwips - 240, std::max(600, heightTwips - 2040)));
  frame3_->setGeometry(TwipsRect(60, frame3Top, kWidthTwips - 120, 16 * kTwipsPerMm - 60));
}

void ShowComfronto2(ProgramState& state, QWidget* parent) {
  Comfronto2 window(state, parent);
  window.exec();
}

}  // namespace kvt
