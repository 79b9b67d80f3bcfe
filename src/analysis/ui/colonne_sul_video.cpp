#include "analysis/ui/colonne_sul_video.h"

#include "analysis/ui/viewer_charts.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/saved_systems.h"
#include "system/ui/gestione_salva.h"
#include "system/ui/gestione_unione.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr int kPlatformYesNoWarning = 4 + 48;
constexpr int kPlatformYes = 6;
constexpr int kDefaultHeightTwips = 7200;

std::int32_t QB(int n) { return LongFromColor(PaletteColor(n)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
bool IsAnalysis(int index) { return index == 3 || index == 4 || index == 9 || index == 10; }

struct CommandDef {
  const char* caption;
  const char* tip;
  QStyle::StandardPixmap icon;
};
const CommandDef kCommands[ColonneSulVideo::kCommandCount] = {
    {"", " Modifica la colonnina evidenziata ", QStyle::SP_FileDialogDetailedView},
    {"", " Elimina la colonnina evidenziata ", QStyle::SP_TrashIcon},
    {"", " Inserisci una nuova colonnina ", QStyle::SP_FileDialogNewFolder},
    {"", " Grafico vincite ", QStyle::SP_FileDialogInfoView},
    {"", " Distribuzione dei segni ", QStyle::SP_FileDialogListView},
    {"S. In Corso", " Visualizza  sistema in corso ", QStyle::SP_CustomBase},
    {"", " Apri  ", QStyle::SP_DialogOpenButton},
    {"", " Salva ", QStyle::SP_DialogSaveButton},
    {"", " Salva col nome ", QStyle::SP_DriveFDIcon},
    {"", " Spoglio ", QStyle::SP_FileDialogContentsView},
    {"", " Distribuzione vincite ", QStyle::SP_FileDialogToParent},
    {"Chiudi", "", QStyle::SP_CustomBase},
    {"", "  Prova a mettere in serie  ", QStyle::SP_ArrowDown},
};

}  // namespace

// The list: one row per column (one empty row for an empty list), the row
// number and the column text; the header row holds the count.
class ViewerListModel : public QAbstractTableModel {
 public:
  explicit ViewerListModel(const ViewerColumns& columns, QObject* parent) : QAbstractTableModel(parent), c_(columns) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(c_.Count()));
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const Long row = index.row() + 1;
    if (role == Qt::DisplayRole) {
      if (row > c_.Count()) return QString();
      if (index.column() == 0) return Q(Str(row));
      return Q(ViewerColumnText(c_.At(row)));
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section > 1) return {};
    if (role == Qt::DisplayRole) return header_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }
  void SetHeader(const QString& count, const QString& caption) {
    header_ = {count, caption};
    emit headerDataChanged(Qt::Horizontal, 0, 1);
  }
  void Refresh() {
    beginResetModel();
    endResetModel();
  }
  void RowsChanged(int first, int last) { emit dataChanged(index(first - 1, 0), index(last - 1, 1)); }

 private:
  const ViewerColumns& c_;
  std::array<QString, 2> header_{QStringLiteral("0"), QStringLiteral("Numero colonne = 0")};
};

ColonneSulVideo::ColonneSulVideo(ProgramState& state, ViewerLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("ColonneSulVideo");
  setWindowTitle("Colonne sul video:");
  BuildWindow();
  analyses_ = std::make_unique<ViewerAnalyses>(*this);
  setFixedWidth(TwipsToPixelsX(kWidthTwips));
  setMinimumHeight(TwipsToPixelsY(kMinHeightTwips));
  resize(TwipsToPixelsX(kWidthTwips), TwipsToPixelsY(kDefaultHeightTwips));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (s_.columns.StoredColumnCount == 0) commands_[5]->hide();
  check1_->setChecked(true);
  EnableCommands(true);
}

ColonneSulVideo::~ColonneSulVideo() = default;

// ------------------------------------------------------------- building

void ColonneSulVideo::BuildWindow() {
  model_ = new ViewerListModel(columns_, this);
  list_ = new QTableView(this);
  list_->setObjectName("MSFlexGrid1");
  list_->setModel(model_);
  list_->setTabKeyNavigation(false);  // Tab goes on to the next control, as in every grid
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(240));
  list_->horizontalHeader()->setStretchLastSection(false);
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->setColumnWidth(0, TwipsToPixelsX(900));
  list_->setColumnWidth(1, TwipsToPixelsX(2300));
  list_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectItems);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The current cell light cyan, the selection with it.
  QPalette p = list_->palette();
  p.setColor(QPalette::Highlight, PaletteColor(11));
  p.setColor(QPalette::HighlightedText, Qt::black);
  list_->setPalette(p);
  list_->setGeometry(TwipsRect(120, 120, 3660, 6000));

  auto* commandsFrame = new QWidget(this);
  commandsFrame->setObjectName("FrameComandi");
  commandsFrame->setGeometry(TwipsRect(3900, 60, 7260, 1380));
  for (int i = 0; i < kCommandCount; ++i) {
    const CommandDef& d = kCommands[i];
    auto* b = new QPushButton(QString::fromUtf8(d.caption), commandsFrame);
    b->setObjectName(QStringLiteral("TastiColViveo%1").arg(i));
    b->setAutoDefault(false);
    if (*d.tip) b->setToolTip(QString::fromUtf8(d.tip));
    if (d.icon != QStyle::SP_CustomBase) {
      b->setIcon(style()->standardIcon(d.icon));
      b->setIconSize(TwipsSize(360, 360));
      b->setAccessibleName(QString::fromUtf8(d.tip).trimmed());
    }
    // Two rows: the list's commands, then the files and the analyses.
    static constexpr int kPlace[kCommandCount][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {5, 0},
                                                     {3, 0}, {4, 0}, {4, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 0}};
    const int col = kPlace[i][0], row = kPlace[i][1];
    const int width = col == 5 ? 1500 : 690;
    const int left = col <= 4 ? col * 750 : (col == 5 ? 3750 : 5310);
    b->setGeometry(TwipsRect(left, 60 + row * 660, width, 600));
    if (i == 11 || i == 5) b->setCursor(Qt::ArrowCursor);
    commands_[static_cast<std::size_t>(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { TastiColViveo_Click(i); });
  }

  imageHelp_ = new QToolButton(commandsFrame);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(6090, 120, 480, 480));
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setAutoRaise(true);
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setFocusPolicy(Qt::NoFocus);
  connect(imageHelp_, &QToolButton::clicked, this, &ColonneSulVideo::OpenHelp);

  BuildNumberGrid();

  frame1_ = new QGroupBox("Carica sistema", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(3900, 1560, 4800, 1200));
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(frame1_);
    l->setObjectName(QStringLiteral("Label1_%1").arg(i));
    l->setGeometry(TwipsRect(120, i == 0 ? 240 : 840, 4560, i == 0 ? 560 : 300));
    l->setAlignment(Qt::AlignCenter);
    loadLabels_[static_cast<std::size_t>(i)] = l;
  }
  frame1_->hide();

  frame3_ = new QGroupBox("Capogiochi:", this);
  frame3_->setObjectName("Frame3");
  frame3_->setGeometry(TwipsRect(3900, 5040, 4800, 720));
  check1_ = new QCheckBox("Confronta il sistema con i capogiochi", frame3_);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(120, 300, 4560, 300));
  connect(check1_, &QCheckBox::toggled, this, [this](bool ticked) {
    compareWithCapogiochi_ = ticked;
    resultMarks_.Clear();
  });
  frame3_->hide();

  frame4_ = new QGroupBox("Evidenzia Colonne:", this);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(8820, 1560, 2340, 1800));
  const char* rangeLabels[2] = {"Dalla:", "Alla:"};
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(rangeLabels[i], frame4_);
    l->setObjectName(i == 0 ? "Label1_3" : "Label1_2");
    l->setGeometry(TwipsRect(120, 300 + i * 480, 780, 300));
    auto* e = new QLineEdit("0", frame4_);
    e->setObjectName(QStringLiteral("TextColUsc%1").arg(i));
    e->setGeometry(TwipsRect(900, 270 + i * 480, 1320, 360));
    e->installEventFilter(this);
    MarkWholeNumberBox(e);
    connect(e, &QLineEdit::textEdited, this, [this, i] { OnRangeEdited(i); });
    range_[static_cast<std::size_t>(i)] = e;
  }
  pronEvidenzia_ = new QPushButton("Evidenzia", frame4_);
  pronEvidenzia_->setObjectName("Pron6");
  pronEvidenzia_->setAutoDefault(false);
  pronEvidenzia_->setGeometry(TwipsRect(120, 1260, 2100, 420));
  connect(pronEvidenzia_, &QPushButton::clicked, this, [this] { Pron_Click(6); });

  BuildWinTable();

}

void ColonneSulVideo::BuildNumberGrid() {
  framCV_ = new QGroupBox("Inserisci nuova colonna", this);
  framCV_->setObjectName("FramCV");
  framCV_->setGeometry(TwipsRect(3900, 1560, 4800, 3420));
  msfcv_ = new FlexGrid(framCV_);
  msfcv_->setObjectName("MSFCV");
  msfcv_->SetRows(6);
  msfcv_->SetCols(10);
  msfcv_->SetFixedRows(0);
  msfcv_->SetFixedCols(0);
  for (int c = 0; c < 10; ++c) {
    msfcv_->SetColWidth(c, 440);
    msfcv_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) msfcv_->SetRowHeight(r, 450);
  for (int n = 1; n <= 55; ++n) msfcv_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, Q(Str(n)));
  for (int c = 5; c < 10; ++c) {
    msfcv_->SetRow(5);
    msfcv_->SetCol(c);
    msfcv_->SetCellBackColor(QB(11));
  }
  msfcv_->SetRow(0);
  msfcv_->SetCol(0);
  msfcv_->setGeometry(TwipsRect(120, 270, 4500, 2760));
  msfcv_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msfcv_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(msfcv_, &FlexGrid::KeyPress, this, &ColonneSulVideo::OnNumberKey);
  connect(msfcv_, &FlexGrid::Click, this, &ColonneSulVideo::OnNumberClick);

  pronInserisci_ = new QPushButton("Inserisci", this);
  pronInserisci_->setObjectName("Pron1");
  pronInserisci_->setGeometry(TwipsRect(3900, 5040, 1500, 480));
  pronAnnulla_ = new QPushButton("Annulla", this);
  pronAnnulla_->setObjectName("Pron2");
  pronAnnulla_->setGeometry(TwipsRect(5520, 5040, 1500, 480));
  connect(pronInserisci_, &QPushButton::clicked, this, [this] { Pron_Click(1); });
  connect(pronAnnulla_, &QPushButton::clicked, this, [this] { Pron_Click(2); });
  framCV_->hide();
  pronInserisci_->hide();
  pronAnnulla_->hide();
}

void ColonneSulVideo::BuildWinTable() {
  frame2_ = new QGroupBox("Distribuzione  vincite", this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(3900, 3480, 7260, 3000));
  msflexGrid2_ = new FlexGrid(frame2_);
  msflexGrid2_->setObjectName("MSFlexGrid2");
  msflexGrid2_->SetCols(7);
  msflexGrid2_->SetRows(1);
  msflexGrid2_->SetFixedRows(1);
  msflexGrid2_->SetFixedCols(0);
  const int widths[7] = {650, 1, 700, 1050, 1050, 1050, 750};
  const char* heads[7] = {"Numeri", "", "Cinque", "Quattro", "Tre", "Due", "Per%"};
  for (int c = 0; c < 7; ++c) {
    msflexGrid2_->SetColWidth(c, widths[c]);
    msflexGrid2_->SetColAlignment(c, c == 6 ? FlexGrid::AlignLeftCenter : FlexGrid::AlignCenterCenter);
    msflexGrid2_->SetTextMatrix(0, c, heads[c]);
  }
  msflexGrid2_->SetRowHeight(0, 300);
  msflexGrid2_->setGeometry(TwipsRect(120, 240, 7020, 2620));
  // Shown by the win tables.
  frame2_->hide();
}

// ------------------------------------------------------------- the list

QString ColonneSulVideo::CellText(int row, int col) const {
  if (row == 0) return model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  return model_->data(model_->index(row - 1, col), Qt::DisplayRole).toString();
}

int ColonneSulVideo::ListRows() const { return model_->rowCount(); }

int ColonneSulVideo::Row() const {
  const QModelIndex i = list_->currentIndex();
  return i.isValid() ? i.row() + 1 : 1;
}

int ColonneSulVideo::RowSel() const {
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return Row();
  int lo = selected.front().row(), hi = lo;
  for (const QModelIndex& i : selected) {
    lo = std::min(lo, i.row());
    hi = std::max(hi, i.row());
  }
  // The end of the selection away from the current row.
  return (Row() - 1 == lo ? hi : lo) + 1;
}

void ColonneSulVideo::SetRow(int row) { SetSelection(row, row); }

void ColonneSulVideo::SetSelection(int row, int rowSel) {
  const int rows = model_->rowCount();
  row = std::clamp(row, 1, rows);
  rowSel = std::clamp(rowSel, 1, rows);
  QItemSelectionModel* sm = list_->selectionModel();
  const QModelIndex current = model_->index(row - 1, 1);
  sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  sm->select(QItemSelection(model_->index(std::min(row, rowSel) - 1, 1), model_->index(std::max(row, rowSel) - 1, 1)),
             QItemSelectionModel::ClearAndSelect);
}

int ColonneSulVideo::TopRow() const {
  const int r = list_->rowAt(0);
  return r < 0 ? 1 : r + 1;
}

void ColonneSulVideo::ScrollCurrentRowIntoView() {
  const int t = TopRow(), r = Row();
  if (t - r > 20 || r - t > 23 || r < t) {
    const int top = r <= 15 ? r : r - 15;
    list_->scrollTo(model_->index(top - 1, 1), QAbstractItemView::PositionAtTop);
  }
}

void ColonneSulVideo::WriteHeader(bool withBlank) {
  const Long count = columns_.Count();
  model_->SetHeader(Q(withBlank ? Str(count) : std::to_string(count)), Q("Numero colonne =" + Str(count)));
}

bool ColonneSulVideo::ShowsSystemInUse() const { return viewerSystemName_ == s_.system.CurrentSystemName; }

void ColonneSulVideo::EnableCommands(bool enabled) {
  for (int i = 0; i <= 10; ++i) {
    bool on = enabled;
    if ((i == 7 || i == 8) && ShowsSystemInUse()) on = false;
    commands_[static_cast<std::size_t>(i)]->setEnabled(on);
  }
}

bool ColonneSulVideo::CopySelectedColumns() {
  return kvt::CopySelectedColumns(s_, columns_, viewerSystemName_, Row(), RowSel(), resultMarks_, selection_);
}

// ------------------------------------------------------------- commands

void ColonneSulVideo::TastiColViveo_Click(int index) {
  if (IsAnalysis(index) && columns_.Count() < 1) return;
  switch (index) {
    case 0: OpenEntry(true); break;
    case 1: DeleteSelectedRows(); break;
    case 2: OpenEntry(false); break;
    case 3: case 4: case 9: case 10:
      busy_ = true;
      if (links_.runAnalysis) links_.runAnalysis(*this, index);
      else analyses_->Run(index);
      if (pendingDone_ >= 0) {
        // Esc, "Chiudi" or the close box came while it counted.
        const int result = pendingDone_;
        pendingDone_ = -1;
        busy_ = false;
        done(result);
        return;
      }
      break;
    case 5: LoadCommand(true); return;
    case 6: LoadCommand(false); return;
    case 7: AskSaveViewerChanges(); break;
    case 8: SaveAs(); break;
    case 11: CloseCommand(); return;
    case 12: SortSelectedRows(); break;
    default: break;
  }
  RefreshHighlightRange();
  busy_ = false;
}

void ColonneSulVideo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  // The system in use, once the window is up.
  QTimer::singleShot(0, this, [this] { TastiColViveo_Click(5); });
}

// ------------------------------------------------------------- loading

void ColonneSulVideo::LoadCommand(bool systemInUse) {
  AskSaveViewerChanges();
  if (cancelPrompt_) {
    cancelPrompt_ = false;
    return;
  }
  std::string key;
  if (systemInUse) {
    key = s_.system.CurrentSystemName + ".cna";
  } else {
    std::optional<std::string> chosen =
        links_.pickSystem ? links_.pickSystem() : PickColumnarFile(s_, PickerMode::Systems, this, links_.openHelp);
    if (!chosen || chosen->size() <= 4) return;
    key = *chosen;
  }
  EnableCommands(false);
  resultMarks_.Clear();
  list_->hide();
  setCursor(Qt::WaitCursor);
  busy_ = true;
  LoadSystemIntoViewer(key);
  ShowCapogiochiFrame();
  list_->show();
  list_->setEnabled(true);
  if (abortLoad_) {
    abortLoad_ = false;
    loading_ = false;
    done(QDialog::Rejected);
    return;
  }
  unsetCursor();
  busy_ = false;
  EnableCommands(true);
  RefreshHighlightRange();
}

void ColonneSulVideo::LoadSystemIntoViewer(const std::string& key) {
  // What was shown, shown again when the new system is refused: the viewer
  // never keeps the name of a file it could not read, so nothing it saves
  // can replace that file.
  const std::string shownName = viewerSystemName_, shownTitle = viewerSystemTitle_;
  const ViewerPredictionValues shownPrediction = viewerPrediction_;
  std::vector<ColumnNumbers> shownColumns = columns_.All();
  const bool shownChanged = columnsChanged_;
  const QString shownCaption = windowTitle();
  loading_ = true;
  columnsChanged_ = false;
  abortLoad_ = false;
  columns_.Assign({});
  model_->Refresh();
  WriteHeader(false);
  viewerSystemName_ = key.substr(0, key.size() - 4);
  const bool inUse = ShowsSystemInUse();

  // The count the progress shows; the system file's header is small.
  Long announced = s_.columns.TotalColumnCount;
  if (!inUse) {
    ColumnarHeader header;
    // A count below 0 is refused by the load; the progress shows none.
    announced = ReadColumnarHeader(s_, viewerSystemName_, header) ? static_cast<Long>(std::max(header.first[9], 0LL)) : 0;
  }
  if (announced <= kViewerMaxColumns) {
    setWindowTitle(Q("Colonne sul video   ...Nome sistema = " + key));
    loadLabels_[0]->setText(Q(key + "\n" + Str(announced)));
    loadLabels_[1]->setText(Q(Str(0)));
    framCV_->hide();
    frame1_->show();
  }

  ViewerLoadProgress progress;
  ViewerLoad load;
  runningLoad_ = &progress;
  {
    ProgramState& s = s_;
    const std::string name = viewerSystemName_;
    RunServingEvents(
        [&] { load = inUse ? LoadViewerFromStore(s, &progress) : LoadViewerFromFiles(s, name, &progress); }, 100,
        [this, &progress] { loadLabels_[1]->setText(Q(Str(progress.rows.load()))); });
  }
  runningLoad_ = nullptr;

  switch (load.outcome) {
    case ViewerLoad::Outcome::Loaded:
      columns_.Assign(std::move(load.columns));
      viewerPrediction_ = load.prediction;
      viewerSystemTitle_ = inUse ? std::string() : load.title;
      break;
    case ViewerLoad::Outcome::TooMany:
      s_.Message(113, "Colonne N°= " + Str(load.headerCount), "", "Troppe colonne", "Max 100.000 colonne.");
      abortLoad_ = true;
      break;
    case ViewerLoad::Outcome::Stopped:
      abortLoad_ = true;
      break;
    case ViewerLoad::Outcome::Failed:
      s_.Message(113, "Carica sistema:", "", "Il sistema non si può caricare:", load.failure);
      viewerSystemName_ = shownName;
      viewerSystemTitle_ = shownTitle;
      viewerPrediction_ = shownPrediction;
      columns_.Assign(std::move(shownColumns));
      columnsChanged_ = shownChanged;
      setWindowTitle(shownCaption);
      break;
  }
  model_->Refresh();
  WriteHeader(true);
  if (load.outcome == ViewerLoad::Outcome::Loaded || load.outcome == ViewerLoad::Outcome::Failed) {
    RecountCapogiochi();
    ShowCapogiochi();
  }
  loading_ = false;
  SetRow(1);
  frame1_->hide();
}

// ------------------------------------------------------------- editing

void ColonneSulVideo::OpenEntry(bool modify) {
  analyses_->CloseViewerChart();
  if (!modify && columns_.Count() >= kViewerMaxColumns) {
    s_.Message(113, "Massimo 100.000 colonne:", "", "Non si possono più", "inserire colonne Max 100.000");
    return;
  }
  entryReturnButton_ = modify ? 1 : 2;
  HideCapogiochiFrame();
  entryMode_ = modify ? 1 : 2;
  entryMarks_.fill(false);
  if (modify && Row() <= columns_.Count())
    for (std::uint8_t n : columns_.At(Row()))
      if (n >= 1 && n <= 55) entryMarks_[n] = true;
  RepaintNumberGrid();
  frame1_->hide();
  framCV_->setTitle(modify ? "Modifica  colonna" : "Inserisci nuova colonna");
  framCV_->show();
  pronInserisci_->show();
  pronAnnulla_->show();
  pronInserisci_->setDefault(true);
  pronAnnulla_->setFocus();
  EnableCommands(false);
  list_->setEnabled(false);
  if (modify) ScrollCurrentRowIntoView();
}

void ColonneSulVideo::PaintNumber(int n) {
  const int r = (n - 1) / 10, c = (n - 1) % 10;
  const int keepRow = msfcv_->Row(), keepCol = msfcv_->Col();
  msfcv_->SetRow(r);
  msfcv_->SetCol(c);
  std::int32_t colour = 0;
  const Long mark = s_.system.WinningMarks[n];
  if (analyses_->NumberGridMode() == 1 && (mark == 1 || mark == 2)) colour = QB(mark == 1 ? 12 : 14);
  else if (analyses_->NumberGridMode() == 0 && entryMarks_[static_cast<std::size_t>(n)]) colour = QB(12);
  else if (viewerPrediction_[static_cast<std::size_t>(n)] == 1 || viewerPrediction_[static_cast<std::size_t>(n)] == 2)
    colour = kGrey;
  msfcv_->SetCellBackColor(colour);
  msfcv_->SetRow(keepRow);
  msfcv_->SetCol(keepCol);
}

void ColonneSulVideo::RepaintNumberGrid() {
  for (int n = 1; n <= 55; ++n) PaintNumber(n);
}

void ColonneSulVideo::ApplyNumberGridAction(int action) {
  const int n = 10 * msfcv_->Row() + msfcv_->Col() + 1;
  if (n < 1 || n > 55) return;
  if (analyses_->NumberGridMode() == 1) {
    analyses_->ApplyScrutinyMark(n, action);
    return;
  }
  if (action == 2) return;  // unmarking by key does nothing in an entry
  auto& mark = entryMarks_[static_cast<std::size_t>(n)];
  if (mark) {
    mark = false;
  } else {
    if (std::count(entryMarks_.begin(), entryMarks_.end(), true) >= 5) return;
    mark = true;
  }
  PaintNumber(n);
}

void ColonneSulVideo::OnNumberKey(int keyAscii) {
  if (msfcv_->Text().isEmpty()) return;
  switch (keyAscii) {
    case 8: case '-': case 'C': case 'c': ApplyNumberGridAction(2); break;
    case ' ': case '+': case 'S': case 's': ApplyNumberGridAction(1); break;
    default: break;
  }
  int n = 10 * msfcv_->Row() + msfcv_->Col() + 1;
  n = n >= 55 ? 1 : n + 1;
  msfcv_->SetRow((n - 1) / 10);
  msfcv_->SetCol((n - 1) % 10);
}

void ColonneSulVideo::OnNumberClick() {
  const int r = msfcv_->MouseRow() >= 0 ? msfcv_->MouseRow() : msfcv_->Row();
  const int c = msfcv_->MouseCol() >= 0 ? msfcv_->MouseCol() : msfcv_->Col();
  msfcv_->SetRow(r);
  msfcv_->SetCol(c);
  if (!msfcv_->Text().isEmpty()) ApplyNumberGridAction(5);
}

void ColonneSulVideo::ConfirmColumnEntry(int button) {
  if (button == 1) {
    ColumnNumbers column{};
    int count = 0;
    for (int n = 1; n <= 55; ++n)
      if (entryMarks_[static_cast<std::size_t>(n)] && count < 5) column[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(n);
    if (count != 5) {
      s_.Message(113, "Avviso", "", "Ai evidenziato = " + Str(count) + "  Caselle", "Ne devi evidenziare = 5");
      msfcv_->setFocus();
      return;
    }
    columnsChanged_ = true;
    if (ShowsSystemInUse()) MarkSystemChanged(s_);
    resultMarks_.Clear();
    if (entryMode_ == 1 && Row() <= columns_.Count()) {
      columns_.Modify(Row(), column);
      model_->RowsChanged(Row(), Row());
    } else {
      columns_.Append(column);
      model_->Refresh();
      const int n = static_cast<int>(columns_.Count());
      SetRow(n);
      list_->scrollTo(model_->index(n <= 16 ? 0 : n - 17, 1), QAbstractItemView::PositionAtTop);
    }
    WriteHeader(true);
    RecountCapogiochi();
    ShowCapogiochi();
    entryMode_ = 0;
  }
  // Closing steps, both buttons.
  entryMode_ = 0;
  EnableCommands(true);
  list_->setEnabled(true);
  entryMarks_.fill(false);
  RepaintNumberGrid();
  framCV_->hide();
  pronInserisci_->hide();
  pronAnnulla_->hide();
  commands_[entryReturnButton_ == 1 ? 0 : 2]->setFocus();
  ShowCapogiochiFrame();
  RefreshHighlightRange();
}

void ColonneSulVideo::DeleteSelectedRows() {
  ShowCapogiochiFrame();
  resultMarks_.Clear();
  columnsChanged_ = true;
  const int first = std::min(Row(), RowSel()), last = std::max(Row(), RowSel());
  columns_.DeleteRows(first, last);
  model_->Refresh();
  WriteHeader(false);
  SetRow(std::min<int>(first, std::max<int>(1, static_cast<int>(columns_.Count()))));
  RecountCapogiochi();
  ShowCapogiochi();
  ScrollCurrentRowIntoView();
}

void ColonneSulVideo::SortSelectedRows() {
  int first = std::min(Row(), RowSel()), last = std::max(Row(), RowSel());
  if (first == last) {
    first = 1;
    last = static_cast<int>(columns_.Count());
  }
  columns_.SortRows(first, last);
  model_->RowsChanged(1, std::max<int>(1, static_cast<int>(columns_.Count())));
}

// ------------------------------------------------------------- saving

void ColonneSulVideo::AskSaveViewerChanges() {
  cancelPrompt_ = false;
  if (!columnsChanged_) return;
  const std::string file = viewerSystemName_ + ".cna";
  std::string line1, line2, line3;
  if (!ShowsSystemInUse()) {
    line1 = "Salvare le modifiche al sistema = " + file;
    if (viewerSystemTitle_ != kColumnarSystemTitle) {
      line2 = "se si opta per SI il sistema verrà";
      line3 = "salvato come file colonnare";
    }
  } else {
    line2 = "Il sistema in uso e stato modificato,";
    line3 = "confermare le modifiche";
  }
  const int answer = s_.Message(120, "Nome sistema = " + file, line1, line2, line3) % 10;
  if (answer == 3) {
    cancelPrompt_ = true;
    return;
  }
  if (answer == 1 && !SaveViewerColumns()) cancelPrompt_ = true;  // nothing unsaved is lost
}

bool ColonneSulVideo::SaveViewerColumns() {
  if (!columnsChanged_) return true;
  if (viewerSystemName_.empty()) {
    s_.Message(113, "Senza nome:", "", "Sistema senza nome,", "inserisci prima un nome al sistema!");
    return false;
  }
  if (ShowsSystemInUse()) {
    if (!TakeColumnsIntoStore(s_, columns_.All())) {
      s_.Message(113, "Avviso:", "", "Le colonne non entrano nella memoria:", "il sistema in uso non e cambiato.");
      return false;
    }
  } else {
    bool diskFull = false, cancelled = false, saved = false;
    // Up to millions of columns: written while the windows keep serving
    // their events.
    s_.hooks->RunLongJob([&] {
      saved = SaveColumnarSystem(s_, viewerSystemName_, columns_.All(), viewerPrediction_, true, &diskFull,
                                 &cancelled);
    });
    if (!saved) {
      if (cancelled) return false;  // told by the save
      if (diskFull) s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
      else s_.Message(113, "Avviso:", "", "Il sistema " + viewerSystemName_ + ".cna non è stato salvato.");
      return false;
    }
    viewerSystemTitle_ = std::string(kColumnarSystemTitle);
  }
  columnsChanged_ = false;
  return true;
}

void ColonneSulVideo::SaveAs() {
  ShellState& sh = s_.shell;
  sh.FormArgument = viewerSystemName_;
  if (links_.askName) links_.askName();
  else ShowGestioneSalva(s_, this);
  const std::string name = sh.FormArgument;
  if (name.empty()) return;
  std::string why;
  if (IsReservedSystemName(name)) {
    s_.Message(113, "Avviso:", "", "Non e possibile salvare un sistema col nome ''archivio''",
               "Cambiare nome a questo sistema.. grazie!!");
    return;
  }
  if (!IsValidUserFileName(name, &why)) {
    s_.Message(113, "Avviso:", "", why);
    return;
  }
  if (name == viewerSystemName_ && !columnsChanged_) return;
  if (std::filesystem::exists(s_.Path("kvt\\" + name + ".sse"))) {
    const int answer = s_.hooks->ShowPlatformMessage(kPlatformYesNoWarning, "Nome sistema = " + name + ".cna",
                                                     "File gia esistente  = " + name + ".cna\nSostituire il file?");
    if (answer != kPlatformYes) return;
  }
  bool diskFull = false, cancelled = false, saved = false;
  // Up to millions of columns, as "Salva".
  s_.hooks->RunLongJob([&] {
    saved = SaveColumnarSystem(s_, name, columns_.All(), viewerPrediction_, false, &diskFull, &cancelled);
  });
  if (!saved) {
    if (cancelled) return;  // told by the save
    if (diskFull) s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
    else s_.Message(113, "Avviso:", "", "Il sistema " + name + ".cna non è stato salvato.");
    return;
  }
  // Saved over the files of the system in use: the system in memory is no
  // longer the one on disk.
  if (name == s_.system.CurrentSystemName) MarkSystemChanged(s_);
  columnsChanged_ = false;
  viewerSystemName_ = name;
  viewerSystemTitle_ = std::string(kColumnarSystemTitle);
  setWindowTitle(Q("Colonne sul video   ...Sistema colonnare = " + name + ".cna"));
  EnableCommands(true);
}

// ------------------------------------------------------------- closing

void ColonneSulVideo::StopLoad() {
  abortLoad_ = true;
  if (runningLoad_) runningLoad_->stop.store(true);
}

void ColonneSulVideo::CloseCommand() {
  closing_ = true;
  if (loading_) {
    StopLoad();
    return;
  }
  // A running count stops before the prompt, whatever the answer.
  if (analyses_->Running()) analyses_->StopForClose();
  AskSaveViewerChanges();
  if (cancelPrompt_) {
    cancelPrompt_ = false;
    closing_ = false;
    return;
  }
  done(QDialog::Accepted);
}

void ColonneSulVideo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closing_ = true;
    if (loading_) StopLoad();
    else done(QDialog::Rejected);
    return;
  }
  if (event->key() == Qt::Key_F1) {
    OpenHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ColonneSulVideo::closeEvent(QCloseEvent* event) {
  if (loading_) {
    event->ignore();
    return;
  }
  if (analyses_->Running()) {
    event->ignore();
    done(QDialog::Rejected);
    return;
  }
  QDialog::closeEvent(event);
}

void ColonneSulVideo::done(int result) {
  // A load in progress finishes first; Esc and "Chiudi" stop it.
  if (loading_) return;
  closing_ = true;
  if (analyses_->Running()) {
    // The count stops at its next check; the command then closes.
    analyses_->StopForClose();
    pendingDone_ = result;
    return;
  }
  if (isVisible() && width() > TwipsToPixelsX(2400)) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ColonneSulVideo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int h = PixelsToTwipsY(height());
  if (analyses_) {
    analyses_->Chart()->setGeometry(0, 0, width(), height());
    if (analyses_->SignBarsShown() && event->oldSize().height() != event->size().height() &&
        event->oldSize().isValid()) {
      analyses_->CloseViewerChart();
      analyses_->ForgetSignBars();
    }
  }
  list_->setGeometry(TwipsRect(120, 120, 3660, std::max(600, h - 240)));
  frame2_->resize(frame2_->width(), TwipsToPixelsY(std::max(600, h - 3650)));
  msflexGrid2_->resize(msflexGrid2_->width(), std::max(10, frame2_->height() - TwipsToPixelsY(280)));
}

void ColonneSulVideo::OpenHelp() {
  if (links_.openHelp) links_.openHelp();
  else s_.hooks->ShowHelp();
}

// ------------------------------------------------------------- capogiochi

void ColonneSulVideo::RecountCapogiochi() {
  capogiochiCount_ = static_cast<int>(columns_.Capogiochi().size());
}

void ColonneSulVideo::SetCapogiochiVisible(bool visible) {
  capogiochiVisible_ = visible;
  frame3_->setVisible(visible && !framCV_->isVisible());
}

void ColonneSulVideo::ShowCapogiochi() {
  if (columns_.Count() == 0) {
    capogiochiCount_ = 0;
    return;
  }
  if (capogiochiCount_ < 1) {
    SetCapogiochiVisible(false);
    return;
  }
  SetCapogiochiVisible(true);
  const std::vector<int> numbers = columns_.Capogiochi();
  if (numbers.size() >= 1 && numbers.size() <= 5) {
    std::string caption = "Capogiochi: ";
    for (std::size_t i = 0; i < numbers.size(); ++i) caption += (i ? "-" : "") + std::to_string(numbers[i]);
    frame3_->setTitle(Q(caption));
  }
}

void ColonneSulVideo::HideCapogiochiFrame() {
  if (capogiochiCount_ > 0 && frame3_->isVisible()) frame3_->hide();
}

void ColonneSulVideo::ShowCapogiochiFrame() {
  if (capogiochiCount_ > 0 && !frame3_->isVisible()) SetCapogiochiVisible(true);
}

// ------------------------------------------------------------- range

void ColonneSulVideo::RefreshHighlightRange() {
  range_[1]->setText(QString::number(columns_.Count()));
  if (range_[0]->text().toLongLong() > columns_.Count()) range_[0]->setText("0");
}

void ColonneSulVideo::Highlight() {
  const long long from = range_[0]->text().toLongLong(), to = range_[1]->text().toLongLong();
  const int row = from == 0 ? 1 : static_cast<int>(from);
  const int rowSel = to < row ? row : static_cast<int>(to);
  SetSelection(row, rowSel);
  list_->scrollTo(model_->index(row - 1, 1));
}

void ColonneSulVideo::OnRangeEdited(int box) {
  if (!rangeTyping_) return;
  QLineEdit* e = range_[static_cast<std::size_t>(box)];
  const long long v = e->text().toLongLong();
  if (v > columns_.Count()) e->setText(QString::number(columns_.Count()));
  if (e->text().toLongLong() < 1) RefillEmptiedBox(e, "0");
}

void ColonneSulVideo::Pron_Click(int index) {
  if (index == 1 || index == 2) ConfirmColumnEntry(index);
  else if (index == 6) Highlight();
  else analyses_->Pron_Click(index);
}

bool ColonneSulVideo::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (analyses_->ShowSignTip(help->pos(), help->globalPos())) return true;
  }
  return QDialog::event(event);
}

bool ColonneSulVideo::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 2; ++i) {
    QLineEdit* e = range_[static_cast<std::size_t>(i)];
    if (watched != e) continue;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      rangeTyping_ = true;
      if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
          key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
          key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Escape ||
          key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return false;
      if (text == " ") {
        e->setText("0");
        return true;
      }
      if (text.size() == 1 && text[0].isDigit()) return false;
      if (text.isEmpty()) return false;  // modifiers and function keys
      rangeTyping_ = false;
      return true;
    }
    if (event->type() == QEvent::FocusOut) {
      QLineEdit* other = range_[static_cast<std::size_t>(1 - i)];
      const long long mine = e->text().toLongLong(), theirs = other->text().toLongLong();
      if (i == 0 ? mine > theirs : mine < theirs) other->setText(e->text());
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowColonneSulVideo(ProgramState& state, QWidget* parent, const ViewerLinks& links) {
  ColonneSulVideo viewer(state, links, parent);
  viewer.exec();
}

}  // namespace kvt
