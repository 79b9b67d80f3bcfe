#include "statistics/ui/stat_analisi2.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTimer>

#include "archive/archive_files.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kWidth = 11730;
constexpr int kHeight = 7215;
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kGreen = RgbLong(0, 255, 0);
constexpr std::int32_t kButtonFace = RgbLong(240, 240, 240);
// The widest progress the listings report (26.3 twips × 56).
constexpr double kFullProgressTwips = 26.3 * 56;
constexpr std::array<int, 6> kColumnWidths{1300, 950, 1300, 950, 1100, 900};

QString Q(const std::string& s) { return QString::fromStdString(s); }

int ProgressPermille(double widthTwips) {
  return static_cast<int>(std::min(1000.0, widthTwips * 1000.0 / kFullProgressTwips));
}

struct ViewResult {
  std::vector<CapogiocoRow> rows;
  std::string error;
};

struct SaveResult {
  CombinationStatsRun run;
  std::string readError;
};

}  // namespace

StatAnalisi2::StatAnalisi2(ProgramState& state, StatisticsLinks links) : StatisticsWindow(state, std::move(links), 81, 82) {
  setWindowTitle(QStringLiteral("Analisi sulle Combinazioni  2:"));
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabStrip1");
  for (const char* t : {"Ambata", "Ambo", "Terno", "Quaterna", "Cinquina"}) tabs_->addTab(QString::fromUtf8(t));
  table_ = new FlexGrid(this);
  table_->setObjectName("MSFLStatistiche");
  static const char* const kHeaders[] = {"Combinazioni <>", "Uscite <>", "Frequenza <>", "Ritardo <>", "Rit. Max <>",
                                         "Ciclo <>"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kHeaders[i]), this);
    b->setObjectName(QStringLiteral("AggElim%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { AggElim_Click(i); });
    aggElim_[static_cast<std::size_t>(i)] = b;
  }
  comAttesa_ = new QPushButton(QStringLiteral("Attendi:"), this);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setFocusPolicy(Qt::NoFocus);  // a notice, not a control
  comAttesa_->hide();

  frame1_ = new QGroupBox(QStringLiteral("Inserisci Capogioco:"), this);
  frame1_->setObjectName("Frame1");
  quadrante_ = new FlexGrid(frame1_);
  quadrante_->setObjectName("MSFQuadrante");
  quadrante_->SetRows(6);
  quadrante_->SetCols(10);
  quadrante_->SetFixedRows(0);
  quadrante_->SetFixedCols(0);
  quadrante_->SetCellsFillGrid(true);

  label1_ = new QLabel(QStringLiteral("0000"), this);
  label1_->setObjectName("Label1");
  com_ = StatisticsButton(this, 4, "  Impostazione di ricerca dell'archivio  ", 0, 0);
  calcSviluppo_ = new QPushButton(QStringLiteral("Stop"), this);
  calcSviluppo_->setObjectName("CalcSviluppo");
  calcSviluppo_->hide();
  close_ = new QPushButton(QStringLiteral("Chiudi"), this);
  close_->setObjectName("commComputer");
  help_ = StatisticsHelpImage(this, 0, 0, [this] { if (links_.showHelp) links_.showHelp(); else s_.hooks->ShowHelp(); });

  frame2_ = new QGroupBox(QStringLiteral("Salva in formato Testo:"), this);
  frame2_->setObjectName("Frame2");
  static const char* const kSizes[] = {"Tutti Gli Ambi", "Tutti i terni", "Tutti le quaterne", "Tutti le cinquine"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kSizes[i]), frame2_);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i + 1));
    o->setGeometry(TwipsRect(120, 260 + 280 * i, 1800, 260));
    option1_[static_cast<std::size_t>(i)] = o;
  }
  option1_[0]->setChecked(true);
  auto* frame3 = new QGroupBox(frame2_);
  frame3->setObjectName("Frame3");
  frame3->setGeometry(TwipsRect(1950, 200, 2650, 700));
  static const char* const kChoices[] = {"Salva tutte le combinazioni", "Salva solo combinazioni uscite"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kChoices[i]), frame3);
    o->setObjectName(QStringLiteral("Option2_%1").arg(i));
    o->setGeometry(TwipsRect(60, 100 + 280 * i, 2550, 260));
    connect(o, &QRadioButton::clicked, this, [this, i] { saveChoice_ = i; });
    option2_[static_cast<std::size_t>(i)] = o;
  }
  option2_[0]->setChecked(true);
  salva_ = new QPushButton(QStringLiteral("Avvia e Salva in TXT"), frame2_);
  salva_->setObjectName("CommSalvaTXT");
  salva_->setGeometry(TwipsRect(1950, 950, 2000, 350));
  // The save's progress over the first numbers, "2/55" to "55/55": the
  // count in Label3, the end it runs to in Label2. Nothing stands there
  // before the first save.
  label3_ = new QLabel(QStringLiteral(" 0"), frame2_);
  label3_->setObjectName("Label3");
  label3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label3_->setGeometry(TwipsRect(3980, 1000, 330, 260));
  label2_ = new QLabel(QStringLiteral("/55"), frame2_);
  label2_->setObjectName("Label2");
  label2_->setGeometry(TwipsRect(4310, 1000, 330, 260));
  label3_->hide();
  label2_->hide();

  labelsTimer_ = new QTimer(this);
  labelsTimer_->setInterval(150);
  connect(labelsTimer_, &QTimer::timeout, this, [this] { ShowLabelsWhileRunning(); });

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!settingTab_) TabStrip1_Click(index + 1);
  });
  connect(quadrante_, &FlexGrid::Click, this, [this] { QuadrantClick(quadrante_->Row(), quadrante_->Col()); });
  connect(quadrante_, &FlexGrid::KeyPress, this, [this](int) { QuadrantClick(quadrante_->Row(), quadrante_->Col()); });
  connect(com_, &QPushButton::clicked, this, [this] {
    if (links_.openSearchSettings) links_.openSearchSettings();
    if (viewMode_ == 1)
      ShowAmbataTable();
    else
      RunCombinationView();
  });
  connect(calcSviluppo_, &QPushButton::clicked, this, [this] { CalcSviluppo_Click(); });
  connect(close_, &QPushButton::clicked, this, [this] { FormWindow()->close(); });
  SetCancelButton(this, close_);
  connect(salva_, &QPushButton::clicked, this, [this] { CommSalvaTXT_Click(); });

  // The quadrant: 1 to 55, the five cells after 55 empty and green.
  for (int c = 0; c < 10; ++c) quadrante_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  for (int n = 1; n <= 55; ++n) {
    quadrante_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, QString::number(n));
    quadrante_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, kButtonFace);
  }
  table_->SetCols(6);
  table_->SetRows(2);
  table_->SetFixedRows(1);
  table_->SetFixedCols(0);
  SetupResultGrid();
  resize(TwipsSize(kWidth, kHeight));
  setMinimumSize(TwipsSize(kWidth, kHeight));
  setMaximumWidth(TwipsSize(kWidth, kHeight).width());
  TabStrip1_Click(1);
  for (int c = 5; c < 10; ++c) quadrante_->SetCellBackColorAt(5, c, kGreen);
  quadrante_->SetRow(5);
  quadrante_->SetCol(9);
}

void StatAnalisi2::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = std::max(PixelsToTwipsY(height()), kHeight);
  tabs_->setGeometry(TwipsRect(120, 60, 6600, 380));
  // As wide as its six columns beside its scroll bar, a few pixels more
  // than its 6600 twips.
  QRect table = TwipsRect(120, 450, 6600, h - 1050);
  table.setWidth(std::max(table.width(), table_->CellsSize(true).width()));
  table_->setGeometry(table);
  comAttesa_->setGeometry(TwipsRect(2400, 2500, 2000, 600));
  int x = 120 + 30;
  for (int i = 0; i < 6; ++i) {
    aggElim_[static_cast<std::size_t>(i)]->setGeometry(TwipsRect(x, 480, kColumnWidths[static_cast<std::size_t>(i)], 350));
    x += kColumnWidths[static_cast<std::size_t>(i)];
  }
  frame1_->setGeometry(TwipsRect(6900, 60, 5300 - 600, 2200));
  quadrante_->setGeometry(TwipsRect(100, 300, 4500, 1820));
  frame2_->setGeometry(TwipsRect(6900, 2400, 4700, 1500));
  label1_->setGeometry(TwipsRect(6900, 4100, 1200, 300));
  com_->move(TwipsRect(8200, 4000, 0, 0).topLeft());
  calcSviluppo_->setGeometry(TwipsRect(8900, 4000, 900, 450));
  close_->setGeometry(TwipsRect(10000, 4000, 1300, 450));
  help_->move(TwipsRect(11400, 4060, 0, 0).topLeft());
  FinishLayout(6900, 4700, 4500);
}

void StatAnalisi2::SetupResultGrid() {
  table_->SetRowHeight(0, 350);
  for (int c = 0; c < 6; ++c) {
    table_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    table_->SetColWidth(c, kColumnWidths[static_cast<std::size_t>(c)]);
  }
}

void StatAnalisi2::WriteRow(int row, const CapogiocoRow& r) {
  table_->SetTextMatrix(row, 0, Q(r.combination));
  table_->SetTextMatrix(row, 1, Q(r.hitsText));
  table_->SetTextMatrix(row, 2, Q(r.frequencyText));
  table_->SetTextMatrix(row, 3, Q(r.delayText));
  table_->SetTextMatrix(row, 4, Q(r.maxDelayText));
  table_->SetTextMatrix(row, 5, Q(r.cycleText));
  table_->SetCellForeColorAt(row, 5, r.cycleColour == 0 ? FlexGrid::kBlack : r.cycleColour);
  table_->SetCellFontBoldAt(row, 5, r.cycleBold);
}

void StatAnalisi2::SelectCapogioco(int row, int col) {
  quadrante_->setVisible(false);
  for (int n = 1; n <= 55; ++n) quadrante_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, kButtonFace);
  quadrante_->setVisible(true);
  capogioco_ = row * 10 + col + 1;
  quadrante_->SetCellBackColorAt(row, col, kRed);
  quadrante_->setFocus();
}

void StatAnalisi2::QuadrantClick(int row, int col) {
  if (row < 0 || col < 0 || row * 10 + col + 1 > 55 || saving_) return;
  SelectCapogioco(row, col);
  // A run going on starts again for the new number.
  if (viewMode_ == 1)
    ShowAmbataTable();
  else
    RunCombinationView();
}

void StatAnalisi2::TabStrip1_Click(int viewMode) {
  if (viewMode >= 1 && viewMode <= 5) viewMode_ = viewMode;
  if (tabs_->currentIndex() != viewMode_ - 1) {
    settingTab_ = true;
    tabs_->setCurrentIndex(viewMode_ - 1);
    settingTab_ = false;
  }
  if (viewMode_ == 1)
    ShowAmbataTable();
  else
    RunCombinationView();
}

void StatAnalisi2::SetRunning(bool running, bool saving) {
  for (QPushButton* b : aggElim_) b->setEnabled(!running);
  frame2_->setEnabled(!running);
  salva_->setEnabled(!running);
  tabs_->setEnabled(!running);
  comAttesa_->setVisible(running);
  calcSviluppo_->setVisible(running);
  com_->setVisible(!running);
  table_->setVisible(!running || saving);
  table_->setEnabled(!saving);
  frame1_->setEnabled(!saving);
  QPalette p = label1_->palette();
  p.setColor(QPalette::WindowText, running ? QColor(255, 0, 0) : QColor(0, 0, 0));
  label1_->setPalette(p);
  if (running)
    labelsTimer_->start();
  else
    labelsTimer_->stop();
}

void StatAnalisi2::ShowLabelsWhileRunning() {
  label1_->setText(QString::number(count_->load()));
  if (saving_) label3_->setText(Q(Str(firstCounter_->load())));
}

void StatAnalisi2::RunCombinationView() {
  if (saving_) return;
  table_->SetRows(1);
  if (capogioco_ == 0) {
    s_.hooks->ShowPlatformMessage(0, "KVT-Serovanta", "Inserire un CapoGioco..\nSelezionare un numero nel quadrante accanto");
    return;
  }
  stopRequested_ = false;
  SetRunning(true, false);
  count_->store(0);
  const std::filesystem::path path = s_.Path(kWorkingArchive);
  const std::int32_t n = s_.archive.ArchiveDrawCount;
  const int size = viewMode_, capogioco = capogioco_;
  auto count = count_;
  RunEngine<ViewResult>(
      [path, n, size, capogioco, count](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        ViewResult r;
        StatDrawReadOptions o;
        o.maxLines = n;
        StatDrawRead read = ReadStatisticsDraws(path, kWorkingArchive, o);
        if (!read.Ok()) {
          r.error = read.error;
          return r;
        }
        const DrawTable table = CollectCapogiocoDraws(read.draws, capogioco);
        // The row counter counts the header row too, except for the quintuples.
        const long long header = size == 5 ? 0 : 1;
        r.rows = ListCapogiocoCombinations(size, n, capogioco, table, &stop, [&](double width, std::int64_t rows) {
          progress = ProgressPermille(width);
          count->store(rows + header);
        });
        return r;
      },
      [this](ViewResult& r) {
        table_->setVisible(false);
        table_->SetRows(static_cast<int>(r.rows.size()) + 1);
        for (std::size_t i = 0; i < r.rows.size(); ++i) WriteRow(static_cast<int>(i) + 1, r.rows[i]);
        const bool complete = r.error.empty() && !stopRequested_;
        if (complete) {
          // The same direction as the last sort.
          std::uint8_t& t = sortToggles_[static_cast<std::size_t>(sortColumn_)];
          t = t == 0 ? 1 : 0;
          SortTable(sortColumn_);
        }
        stopRequested_ = false;
        label1_->setText(QString::number(viewMode_ == 5 ? table_->Rows() - 1 : table_->Rows()));
        SetRunning(false, false);
        if (!r.error.empty()) TellReadFailure(r.error);
      });
}

void StatAnalisi2::ShowAmbataTable() {
  if (saving_) return;
  sortToggles_[0] = 1;
  SortTable(0);
  table_->setVisible(false);
  table_->SetRows(56);
  table_->SetCols(6);
  for (int x = 1; x <= 55; ++x) table_->SetTextMatrix(x, 0, Q(Str(x)));
  StatDrawReadOptions o;
  o.maxLines = s_.archive.ArchiveDrawCount;
  StatDrawRead read = ReadStatisticsDraws(s_.Path(kWorkingArchive), kWorkingArchive, o);
  if (read.Ok()) {
    const auto rows = ComputeAmbataTable(read.draws, s_.archive.ArchiveDrawCount);
    for (std::size_t i = 0; i < rows.size(); ++i) WriteRow(static_cast<int>(i) + 1, rows[i]);
  }
  table_->setVisible(true);
  label1_->setText(QStringLiteral("55"));
  if (!read.Ok()) TellReadFailure(read.error);
}

void StatAnalisi2::SortTable(int k) {
  if (k == 0 && table_->Rows() < 2) return;
  std::uint8_t& t = sortToggles_[static_cast<std::size_t>(k)];
  const bool descending = t == 0;
  int code;
  if (k == 0 && viewMode_ != 1)
    code = descending ? 6 : 5;  // the texts, without regard to case
  else
    code = descending ? 4 : 3;
  if (table_->Rows() >= 3) SortStatisticsGrid(*table_, k, code);
  t = descending ? 1 : 0;
  sortColumn_ = k;
}

void StatAnalisi2::AggElim_Click(int column) {
  if (column < 0 || column > 5 || Running()) return;
  SortTable(column);
}

void StatAnalisi2::CalcSviluppo_Click() {
  stopRequested_ = true;
  RequestStop();
}

void StatAnalisi2::CommSalvaTXT_Click() {
  if (Running()) return;
  using namespace std::string_view_literals;
  ShowFileDialog(s_, this, 0, "Salva ", s_.system.CurrentSystemName, "File testo (*.txt)\0*.txt\0"sv, s_.home.string(),
                 "");
  if (s_.shell.ChosenFileName.empty()) return;
  std::filesystem::path target(s_.shell.ChosenFileName);
  if (target.is_relative()) target = s_.home / target;
  int size = 2;
  for (int i = 0; i < 4; ++i)
    if (option1_[static_cast<std::size_t>(i)]->isChecked()) size = i + 2;
  const bool onlyDrawn = saveChoice_ == 1;
  const std::filesystem::path archive = s_.Path(kWorkingArchive);
  const std::int32_t n = s_.archive.ArchiveDrawCount;

  saving_ = true;
  stopRequested_ = false;
  table_->SetRows(1);
  count_->store(0);
  firstCounter_->store(1);
  label3_->setText(Q(Str(1)));
  label3_->show();
  label2_->show();
  SetRunning(true, true);
  auto count = count_;
  auto first = firstCounter_;
  const std::string shown = target.string();
  RunEngine<SaveResult>(
      [archive, target, size, onlyDrawn, n, count, first](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        SaveResult r;
        StatDrawReadOptions o;
        o.maxLines = n;
        StatDrawRead read = ReadStatisticsDraws(archive, kWorkingArchive, o);
        if (!read.Ok()) {
          r.readError = read.error;
          return r;
        }
        // Pairs run to their end: only the larger sizes can be stopped.
        std::atomic<bool> never{false};
        r.run = WriteAllCombinationStats(target, size, onlyDrawn, read.draws, n, size == 2 ? &never : &stop,
                                         [&](int firstCounter, std::int64_t lines, double width) {
                                           first->store(firstCounter);
                                           count->store(lines);
                                           progress = ProgressPermille(width);
                                         });
        count->store(r.run.linesWritten);
        return r;
      },
      [this, shown](SaveResult& r) {
        saving_ = false;
        stopRequested_ = false;
        ShowLabelsWhileRunning();
        label3_->setText(Q(Str(firstCounter_->load())));
        label1_->setText(QString::number(count_->load()));
        SetRunning(false, false);
        if (!r.readError.empty()) {
          TellReadFailure(r.readError);
        } else if (r.run.written) {
          s_.Message(113, "File salvato:", "", "File salvato nella cartella?", shown);
        } else {
          s_.Message(113, "File non salvato:", "", r.run.error, shown);
        }
      });
}

void OpenStatAnalisi2(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  QWidget* w = ShowStatisticsWindow(area, QStringLiteral("StatAnalisi2"), [&] { return new StatAnalisi2(state, links); });
  if (w) w->setFocus();
}

}  // namespace kvt
