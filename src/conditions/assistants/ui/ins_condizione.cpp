#include "conditions/assistants/ui/ins_condizione.h"

#include <QApplication>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "core/numeric.h"
#include "core/text_file.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "statistics/statistics_draws.h"

namespace kvt {

namespace {

constexpr int kLeftSlot = 77, kTopSlot = 78;
constexpr int kWidth = 9495, kMinHeight = 6660;
constexpr int kColumns = 10, kOpeningRows = 35;
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);
constexpr int kSortNumericAscending = 3, kSortNumericDescending = 4;

const char* const kHeaders[kColumns] = {"",
                                        "Condizione",
                                        "Valore Condizione",
                                        "Num. Colonne Sistema",
                                        "Usciti Archivio",
                                        "Frequenza Archivio",
                                        "Ritardo Archivio",
                                        "Rit.Max Archivio",
                                        "Ciclo Archivio",
                                        ""};
constexpr int kWidths[kColumns] = {300, 1750, 950, 1150, 800, 900, 800, 800, 800, 1000};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

InsCondizione::InsCondizione(ProgramState& state, InsCondizioneLinks links, QWidget* parent)
    : QDialog(parent), state_(state), links_(std::move(links)), found_(state) {
  setObjectName("InsCondizione");
  // Its own re-development is for the statistics alone: closed, the window
  // leaves the system as it found it unless a value was taken out.
  connect(this, &QDialog::finished, this, [this] { found_.LeaveAsFoundUnlessChanged(state_); });
  setWindowTitle(QString::fromUtf8("Nati stanchi:     (Seleziona le condizioni da togliere)"));
  setModal(true);
  BuildControls();
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  progress_.frame->show();
  progress_.ShowColumns(state_.columns.SystemColumnCount());
}

InsCondizione::~InsCondizione() {
  if (Busy()) QApplication::restoreOverrideCursor();
  stop_.store(true);
  if (worker_.joinable()) worker_.join();
  if (state_.run.Recount != nullptr) state_.run.Recount->Forget(*this);
}

void InsCondizione::BuildControls() {
  setFixedWidth(TwipsToPixelsX(kWidth));
  setMinimumHeight(TwipsToPixelsY(kMinHeight));
  resize(TwipsSize(kWidth, kMinHeight));

  // The sort buttons stand over the columns they sort.
  for (int i = 0; i < 9; ++i) {
    const int col = i == 0 ? 9 : i == 1 ? 0 : i;
    int x = 60;
    for (int c = 0; c < col; ++c) x += kWidths[c];
    QPushButton* b = new QPushButton(i == 0 ? "R" : "<>", this);
    b->setObjectName(QString("AggElim%1").arg(i));
    b->setGeometry(TwipsRect(x + 20, 60, std::min(kWidths[col] - 40, 600), 300));
    connect(b, &QPushButton::clicked, this, [this, i] { OnSort(i); });
    aggElim_[static_cast<std::size_t>(i)] = b;
  }

  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFLStatistiche");
  grid_->SetCols(kColumns);
  grid_->SetRows(kOpeningRows);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->SetRowHeight(0, 450);
  grid_->SetWordWrap(true);  // the two-line headers
  for (int c = 0; c < kColumns; ++c) {
    grid_->SetTextMatrix(0, c, kHeaders[c]);
    grid_->SetColWidth(c, kWidths[c]);
    grid_->SetColAlignment(c, c == 1 ? FlexGrid::AlignGeneral : c == 9 ? FlexGrid::AlignCenterTop
                                                                       : FlexGrid::AlignCenterCenter);
  }
  // The last column takes the room the others leave beside the scroll bar:
  // its 1000 twips would end a few pixels past the grid's edge.
  grid_->SetLastColFillsGrid(true);
  // The header row holds every heading whole, on as many lines as its
  // column breaks it into ("Num. Colonne Sistema" takes three).
  const int designed = grid_->rowHeight(0);
  grid_->resizeRowToContents(0);
  grid_->setRowHeight(0, std::max(designed, grid_->rowHeight(0)));
  // The current cell is the one shown light cyan, not in the selection colour.
  QPalette lit = grid_->palette();
  lit.setColor(QPalette::Highlight, ColorFromLong(kLightCyan));
  lit.setColor(QPalette::HighlightedText, Qt::black);
  grid_->setPalette(lit);
  grid_->TrackMouse(true);
  grid_->SetRow(1);
  grid_->SetCol(1);
  Highlight();
  connect(grid_, &FlexGrid::RowColChange, this, [this] {
    if (quiet_) return;
    Unhighlight();
    Highlight();
  });
  connect(grid_, &FlexGrid::MouseMove, this, [this](Qt::MouseButtons, int row, int col) {
    if (!grid_->isEnabled() || row < 0 || col < 0) return;
    grid_->SetRow(std::max(row, 1) < grid_->Rows() ? std::max(row, 1) : grid_->Row());
    grid_->SetCol(col);
  });
  connect(grid_, &FlexGrid::DblClick, this, [this] { RemoveCurrentValue(); });
  connect(grid_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, int row, int) {
    if (button == Qt::RightButton && row >= 1) RemoveCurrentValue();
  });
  connect(grid_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) RemoveCurrentValue();
  });

  comAttesa_ = new QPushButton("Attendi:", this);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setFocusPolicy(Qt::NoFocus);  // a notice, not a control
  comAttesa_->setEnabled(false);
  comAttesa_->hide();
  comAnnulla_ = new QPushButton("Annulla Sviluppo", this);
  comAnnulla_->setObjectName("ComAnnulla");
  connect(comAnnulla_, &QPushButton::clicked, this, [this] { OnAnnulla(); });

  frame4_ = new QFrame(this);
  frame4_->setObjectName("Frame4");
  progress_ = RecountProgressFrame::Build(frame4_, 60, 60);
  cancella_ = new QToolButton(frame4_);
  cancella_->setObjectName("Cancella");
  cancella_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cancella_->setToolTip(QString::fromUtf8("Impostazione di Ricerca"));
  cancella_->setGeometry(TwipsRect(2800, 150, 500, 500));
  connect(cancella_, &QToolButton::clicked, this, [this] { OnCancella(); });
  commVai_ = new QPushButton("Avvia Calcolo", frame4_);
  commVai_->setObjectName("CommVai");
  commVai_->setGeometry(TwipsRect(3400, 150, 1500, 500));
  connect(commVai_, &QPushButton::clicked, this, [this] { OnCommVai(); });
  command3_ = new QPushButton("Chiudi", frame4_);
  command3_->setObjectName("Command3");
  command3_->setGeometry(TwipsRect(5000, 150, 1200, 500));
  connect(command3_, &QPushButton::clicked, this, [this] { close(); });

  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &f1);
  });

  // Enter and Space on the grid remove a value; no button takes them.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  poll_ = new QTimer(this);
  poll_->setInterval(20);
  connect(poll_, &QTimer::timeout, this, [this] { PollStatistics(); });
  LayOut();
}

void InsCondizione::LayOut() {
  const int h = std::max(PixelsToTwipsY(height()), kMinHeight);
  grid_->setGeometry(TwipsRect(60, 400, kWidth - 120, h - 1840));
  frame4_->setGeometry(TwipsRect(60, h - 1400, 6400, 900));
  comAnnulla_->setGeometry(TwipsRect(6600, h - 1300, 1600, 500));
  comAttesa_->setGeometry(TwipsRect(6600, h - 750, 1600, 300));
  imageHelp_->setGeometry(TwipsRect(8400, h - 1300, 500, 500));
}

void InsCondizione::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void InsCondizione::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

void InsCondizione::FirstActivation() {
  grid_->setEnabled(false);
  // The last development gathered the distribution: nothing to re-develop.
  if (state_.columns.StoredColumnCount != 0 && state_.system.StatisticsSwitch != 0) distributionCurrent_ = true;
  RunComputation([this] {
    grid_->setEnabled(true);
    grid_->setFocus();
    comAnnulla_->hide();
  });
}

// ------------------------------------------------------------- computation

void InsCondizione::RunComputation(std::function<void()> after) {
  if (Busy()) return;
  stop_.store(false);
  afterComputation_ = std::move(after);
  command3_->hide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  comAttesa_->show();
  comAttesa_->repaint();
  grid_->setEnabled(false);
  commVai_->hide();
  cancella_->hide();
  for (QPushButton* b : aggElim_) b->setEnabled(false);
  if (!distributionCurrent_) {
    distributionCurrent_ = true;
    frame4_->setEnabled(false);
    recountPending_ = true;
    if (StartBornTiredRecount()) return;  // the statistics follow the run
  }
  StartStatistics();
}

bool InsCondizione::StartBornTiredRecount() {
  if (!recountPending_ || progress_.frame->isHidden()) return false;
  recountPending_ = false;
  return RunBornTiredRecount();
}

bool InsCondizione::RunBornTiredRecount() {
  RecountController* controller = state_.run.Recount;
  if (controller == nullptr) return false;  // headless: nothing develops
  recountRunning_ = true;
  controller->Develop(*this);
  return true;
}

Byte InsCondizione::RecountOwnerCode() const { return recount_owner::InsCondizione; }

void InsCondizione::PrepareRun() {
  progress_.StartRun();
  // The engines gather the distribution of the columns they keep.
  savedStatisticsSwitch_ = state_.system.StatisticsSwitch;
  state_.system.StatisticsSwitch = 2;
}

void InsCondizione::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(recount_owner::InsCondizione, done, total, columns);
}

void InsCondizione::RunFinished() {
  state_.system.StatisticsSwitch = savedStatisticsSwitch_;
  if (!recountRunning_) return;
  recountRunning_ = false;
  // Also called from inside Develop when nothing could be developed.
  QTimer::singleShot(0, this, [this] { StartStatistics(); });
}

void InsCondizione::StartStatistics() {
  frame4_->setEnabled(true);
  if (stop_.load()) {
    StopRoad();
    return;
  }
  std::optional<BornTiredInput> input = PrepareBornTiredStatistics(state_);
  if (!input) {
    StopRoad();
    return;
  }
  statisticsRunning_ = true;
  statisticsDone_.store(false);
  result_.reset();
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, in = std::move(*input)] {
    auto r = std::make_unique<BornTiredResult>(ComputeBornTiredStatistics(in, &stop_));
    result_ = std::move(r);
    statisticsDone_.store(true);
  });
  poll_->start();
}

void InsCondizione::PollStatistics() {
  if (!statisticsDone_.load()) return;
  poll_->stop();
  worker_.join();
  statisticsRunning_ = false;
  const std::unique_ptr<BornTiredResult> result = std::move(result_);
  if (!result->error.empty()) {
    state_.hooks->ShowPlatformMessage(48, kStatArchiveErrorTitle, result->error);
    StopRoad();
    return;
  }
  if (result->stopped || stop_.load()) {
    StopRoad();
    return;
  }
  ShowListing(*result);
}

void InsCondizione::ShowListing(const BornTiredResult& result) {
  const int rows = static_cast<int>(result.rows.size());
  grid_->setUpdatesEnabled(false);
  Unhighlight();
  quiet_ = true;
  grid_->Clear();
  grid_->SetRows(std::max(rows, 1) + 1);
  for (int r = 0; r < rows; ++r) {
    const BornTiredRow& row = result.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < kColumns; ++c) {
      const std::string& cell = row.cells[static_cast<std::size_t>(c)];
      // The frequency and the cycle with the decimal comma.
      grid_->SetTextMatrix(r + 1, c, Q(c == 5 || c == 8 ? WithDecimalComma(cell) : cell));
    }
    grid_->SetCellForeColorAt(r + 1, 8, row.cycleColour);
    grid_->SetCellFontBoldAt(r + 1, 8, row.cycleBold);
  }
  for (int c = 1; c <= 8; ++c) grid_->SetTextMatrix(0, c, kHeaders[c]);
  grid_->setUpdatesEnabled(true);
  grid_->SetRow(1);
  grid_->SetCol(1);
  quiet_ = false;
  Highlight();
  grid_->setEnabled(true);
  command3_->show();
  comAttesa_->hide();
  for (QPushButton* b : aggElim_) b->setEnabled(true);
  commVai_->show();
  cancella_->show();
  EndComputation();
}

void InsCondizione::StopRoad() {
  grid_->setEnabled(true);
  for (QPushButton* b : aggElim_) b->setEnabled(true);
  commVai_->show();
  cancella_->show();
  comAttesa_->hide();
  Unhighlight();
  grid_->Clear();
  frame4_->setEnabled(true);
  command3_->show();
  stop_.store(false);
  if (state_.run.Recount == nullptr || !state_.run.Recount->Running()) state_.run.StopRequest.store(false);
  EndComputation();
}

void InsCondizione::EndComputation() {
  QApplication::restoreOverrideCursor();
  std::function<void()> after = std::move(afterComputation_);
  afterComputation_ = nullptr;
  if (after) after();
}

// ------------------------------------------------------------- buttons

void InsCondizione::OnCommVai() {
  comAnnulla_->show();
  RunComputation([this] { comAnnulla_->hide(); });
}

void InsCondizione::OnCancella() {
  if (links_.openSearchSettings) links_.openSearchSettings();
  OnCommVai();
}

void InsCondizione::OnAnnulla() {
  stop_.store(true);
  if (recountRunning_) state_.run.StopRequest.store(true);
}

void InsCondizione::RemoveCurrentValue() {
  if (Busy()) return;
  const int remembered = grid_->Row();
  grid_->setEnabled(false);
  comAnnulla_->show();
  const int kind = static_cast<int>(RoundHalfEven(Val(grid_->TextMatrix(remembered, 0).toStdString())));
  const int value = static_cast<int>(RoundHalfEven(Val(grid_->TextMatrix(remembered, 2).toStdString())));
  if (RemoveConditionValue(state_, kind, value)) recountPending_ = true;
  distributionCurrent_ = false;
  RunComputation([this, remembered] {
    grid_->setEnabled(true);
    grid_->setFocus();
    grid_->SetRow(std::max(1, std::min(remembered, grid_->Rows() - 1)));
    comAnnulla_->hide();
  });
}

// ------------------------------------------------------------- sorting

void InsCondizione::OnSort(int index) {
  if (grid_->Rows() < 2) return;
  grid_->SetRow(1);
  const int key = index == 0 ? 9 : index == 1 ? 0 : index;
  int code = kSortNumericAscending;
  if (index >= 2) {
    Byte& toggle = sortToggle_[static_cast<std::size_t>(index)];
    code = toggle == 0 ? kSortNumericDescending : kSortNumericAscending;
    toggle = toggle == 0 ? 1 : 0;
  }
  Unhighlight();  // the rows move with their colours
  quiet_ = true;
  grid_->SetCol(key);
  grid_->SetRowSel(grid_->Rows() - 1);
  grid_->SetColSel(key);
  grid_->Sort(code);
  grid_->SetRow(1);
  grid_->SetCol(index);
  quiet_ = false;
  Highlight();
}

// ------------------------------------------------------------- highlight

void InsCondizione::Highlight() {
  const int r = grid_->Row(), c = grid_->Col();
  if (r < 1 || r >= grid_->Rows() || c < 0 || c >= grid_->Cols()) return;
  litRow_ = r;
  litCol_ = c;
  litColour_ = grid_->CellBackColorAt(r, c);
  grid_->SetCellBackColorAt(r, c, kLightCyan);
}

void InsCondizione::Unhighlight() {
  if (litRow_ >= 1 && litRow_ < grid_->Rows() && litCol_ >= 0 && litCol_ < grid_->Cols())
    grid_->SetCellBackColorAt(litRow_, litCol_, litColour_);
  litRow_ = litCol_ = -1;
}

// ------------------------------------------------------------- closing

bool InsCondizione::MayClose() {
  if (Busy()) return false;  // refused without a message
  if (!placed_) {
    placed_ = true;
    if (PixelsToTwipsX(width()) > 2400) StoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  }
  return true;
}

void InsCondizione::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void InsCondizione::reject() {
  if (!MayClose()) return;
  QDialog::reject();
}

void InsCondizione::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.openHelp)
      links_.openHelp();
    else
      state_.hooks->ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void OpenInsCondizione(ProgramState& state, QWidget* parent, InsCondizioneLinks links) {
  InsCondizione window(state, std::move(links), parent);
  const SystemState& sys = state.system;
  if (sys.RecomputeRequest != 1 &&
      (state.run.StopRequest.load() || sys.OrthogonalChoice > 0 || sys.ColumnDifference > 0)) {
    state.Message(113, "Sistema non Sviluppato", "Sistema non sviluppato.", "Per avere queste statistiche, il sistema",
                  "deve essere un sistema condizionato, e non un sistema", "Ortogonale, o differenza tra colonne");
    return;
  }
  window.exec();
}

}  // namespace kvt
