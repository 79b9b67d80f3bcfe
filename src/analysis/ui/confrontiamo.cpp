#include "analysis/ui/confrontiamo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <string>

#include "archive/archive_files.h"
#include "archive/ui/ricerca.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

constexpr int kFrame3Top = 4150;

// The widest figures the window makes room for. The system of every column
// (3,478,761 columns) over an archive of 100,000 draws, more than a century
// of two draws a day, gives counts of twelve digits and at most 100,000
// draws per hit; a money amount reaches what the money type holds.
constexpr const char* kWidestCount = " 347.876.100.000";
constexpr const char* kWidestDraws = " 100.000";
constexpr const char* kWidestFrequency = "100000,00";
constexpr const char* kWidestCycle = "99,9";
constexpr const char* kWidestAmount = "922.337.203.685.477,58";

// The widest rows of the lists: the counts of the system of every column
// (3,478,761 columns) per draw, and over a year of two draws a day, and the
// run of draws without a hit over 100,000 draws.
constexpr long long kMostPerDraw[6] = {0, 1'151'500, 196'000, 12'250, 250, 1};
constexpr long long kMostDrawsInAYear = 732;
constexpr long long kMostDraws = 100'000;

// Twips that `text` takes in `font` with a few pixels beside it, whole
// twips of a pixel over.
int TextTwips(const QFont& font, const QString& text) {
  return PixelsToTwipsX(QFontMetrics(font).horizontalAdvance(text) + 8) + 15;
}

QFont GridFont() { return WindowsFont("Courier New", 9); }

void SetUpListGrid(FlexGrid* grid, int widthTwips, const char* header) {
  grid->Clear();
  grid->SetRows(1);
  grid->SetCols(1);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetRowHeight(0, 350);
  grid->SetColAlignment(0, FlexGrid::AlignLeftCenter);
  grid->SetColWidth(0, widthTwips);
  grid->SetTextMatrix(0, 0, header);
}

// The header and rows of a list, its fields as wide as its counts need.
void ShowList(FlexGrid* grid, const ComparisonListTexts& texts) {
  grid->SetTextMatrix(0, 0, QString::fromStdString(texts.header));
  const std::vector<std::string>& rows = texts.rows;
  if (rows.empty()) return;
  grid->SetRedraw(false);
  const int first = grid->Rows();
  grid->SetRows(first + static_cast<int>(rows.size()));
  // The lines are fixed-width text: the column widens to the longest, as
  // this font draws it, so that no line loses its end.
  int widest = grid->columnWidth(0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString line = QString::fromStdString(Cp1252ToUtf8(rows[i]));
    grid->SetTextMatrix(first + static_cast<int>(i), 0, line);
    widest = std::max(widest, grid->fontMetrics().horizontalAdvance(line) + 4);
  }
  if (widest > grid->columnWidth(0)) grid->setColumnWidth(0, widest);
  grid->SetRedraw(true);
}

}  // namespace

Confrontiamo::Confrontiamo(ProgramState& state, QWidget* parent) : AnalysisRunWindow(state, parent) {
  setObjectName("Confrontiamo");
  setWindowTitle("Confronta Sistema Archivio:");
  setModal(true);
  openSearch = [this] { OpenRicerca(s_, this); };
  BuildWindow();
  SetUpStatisticsGrid();
  FitFramesToTheWidestFigures();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
}

Confrontiamo::~Confrontiamo() = default;

void Confrontiamo::BuildWindow() {
  setMinimumSize(TwipsSize(kWidthTwips, kMinHeightTwips));
  setMaximumWidth(TwipsSize(kWidthTwips, kMinHeightTwips).width());
  resize(TwipsSize(kWidthTwips, kMinHeightTwips));

  frameConfronto_ = new QGroupBox("Confronto con le colonne vincenti", this);
  frameConfronto_->setObjectName("FrameConfronto");
  frameConfronto_->setGeometry(TwipsRect(120, 60, 2900, 3300));
  auto* title = new QLabel("Vincite", frameConfronto_);
  title->setObjectName("LabConfronto16");
  title->setGeometry(TwipsRect(300, 320, 1500, 300));
  for (int k = 0; k <= 5; ++k) {
    auto* caption = new QLabel(QString("%1 =").arg(k), frameConfronto_);
    caption->setGeometry(TwipsRect(300, 720 + k * 420, 500, 300));
    QLabel* counter = new QLabel("0", frameConfronto_);
    counter->setObjectName(QString("LabConfronto%1").arg(k));
    counter->setGeometry(TwipsRect(850, 720 + k * 420, 1900, 300));
    counter->setFrameShape(QFrame::Panel);
    counter->setFrameShadow(QFrame::Sunken);
    labConfronto_[static_cast<std::size_t>(k)] = counter;
  }
  imageHelp_ = new QToolButton(frameConfronto_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(2300, 280, 420, 420));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (s_.hooks) s_.hooks->ShowHelp();
  });

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(3150, 60, 4150, 3300));
  statistics_ = new FlexGrid(frame1_);
  statistics_->setObjectName("MSFLStatistiche");
  statistics_->setGeometry(TwipsRect(90, 150, 3970, 3100));

  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(7420, 60, 5010, 3300));
  const char* const captions[5] = {"vincite 2", "vincite 3", "vincite 4", "vincite 5", "vincite Tot"};
  for (int i = 0; i < 5; ++i) {
    auto* caption = new QLabel(captions[i], frame2_);
    caption->setGeometry(TwipsRect(150, 300 + i * 450, 1100, 300));
    QLabel* amount = new QLabel(frame2_);
    amount->setObjectName(QString("LabConfr%1").arg(i));
    amount->setGeometry(TwipsRect(1300, 300 + i * 450, 3500, 300));
    amount->setFrameShape(QFrame::Panel);
    amount->setFrameShadow(QFrame::Sunken);
    labConfr_[static_cast<std::size_t>(i)] = amount;
  }
  labelCarica_ = new QLabel(frame2_);
  labelCarica_->setObjectName("LabelCarica");
  labelCarica_->setGeometry(TwipsRect(120, 2700, kProgressFullTwips, 240));
  labelCarica_->setStyleSheet("background-color: #FFFFFF; border: 1px solid #808080;");
  labelCarica_->hide();
  pictCalcolo_ = new QLabel(frame2_);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setGeometry(TwipsRect(120, 2700, 30, 240));
  pictCalcolo_->setStyleSheet("background-color: #0000C0;");
  pictCalcolo_->hide();

  auto button = [this](QStyle::StandardPixmap icon, const QString& text, const char* tip, int left, int width) {
    auto* b = new QPushButton(this);
    if (text.isEmpty()) b->setIcon(style()->standardIcon(icon));
    else b->setText(text);
    if (*tip) b->setToolTip(tip);
    b->setGeometry(TwipsRect(left, 3500, width, 500));
    b->setAutoDefault(false);
    return b;
  };
  esci_[1] = button(QStyle::SP_MediaPlay, "", " Avvia  elaborazione ", 120, 900);
  esci_[1]->setObjectName("Esci1");
  esci_[2] = button(QStyle::SP_FileDialogDetailedView, "", "  Impostazione di ricerca dell'archivio  ", 1100, 900);
  esci_[2]->setObjectName("Esci2");
  esci_[0] = button(QStyle::SP_DialogCloseButton, "Chiudi", "", 10430, 2000);
  esci_[0]->setObjectName("Esci0");
  for (int i = 0; i < 3; ++i)
    connect(esci_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Esci_Click(i); });

  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  msFlexGrid6_ = new FlexGrid(frame3_);
  msFlexGrid6_->setObjectName("MSFlexGrid6");
  msFlexGrid6_->setFont(GridFont());
  msFlexGrid1_ = new FlexGrid(frame3_);
  msFlexGrid1_->setObjectName("MSFlexGrid1");
  msFlexGrid1_->setFont(GridFont());
}

namespace {

// Twips a list needs to show `texts` whole beside its vertical scroll bar.
int ListTwips(const FlexGrid* grid, const ComparisonListTexts& texts) {
  int widest = grid->fontMetrics().horizontalAdvance(QString::fromStdString(texts.header));
  for (const std::string& row : texts.rows)
    widest = std::max(widest, grid->fontMetrics().horizontalAdvance(QString::fromStdString(row)));
  const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  return PixelsToTwipsX(widest + 4 + scrollBar + 2 * grid->frameWidth() + 2) + 15;
}

}  // namespace

void Confrontiamo::FitFramesToTheWidestFigures() {
  // Each frame as wide as its widest figure needs, side by side; the window
  // as wide as the frames, never narrower than its own width.
  const int counterWidth = std::max(1900, TextTwips(labConfronto_[0]->font(), kWidestCount));
  const int confrontoWidth = std::max(2900, 850 + counterWidth + 150);
  frameConfronto_->setGeometry(TwipsRect(120, 60, confrontoWidth, 3300));
  for (QLabel* counter : labConfronto_) {
    const QRect r = counter->geometry();
    counter->setGeometry(r.x(), r.y(), TwipsToPixelsX(counterWidth), r.height());
  }
  imageHelp_->move(TwipsToPixelsX(confrontoWidth - 600), imageHelp_->y());

  int gridWidth = PixelsToTwipsX(2 * statistics_->frameWidth()) + 30;
  for (int col = 0; col < statistics_->Cols(); ++col) gridWidth += statistics_->ColWidth(col);
  const int frame1Left = 120 + confrontoWidth + 130;
  const int frame1Width = std::max(4150, gridWidth + 180);
  frame1_->setGeometry(TwipsRect(frame1Left, 60, frame1Width, 3300));
  statistics_->setGeometry(TwipsRect(90, 150, frame1Width - 180, 3100));

  const int amountWidth = std::max(2600, TextTwips(labConfr_[0]->font(), kWidestAmount));
  const int frame2Left = frame1Left + frame1Width + 120;
  const int frame2Width = 1300 + amountWidth + 150;
  frame2_->setGeometry(TwipsRect(frame2Left, 60, frame2Width, 3300));
  for (QLabel* amount : labConfr_) {
    const QRect r = amount->geometry();
    amount->setGeometry(r.x(), r.y(), TwipsToPixelsX(amountWidth), r.height());
  }

  ComparisonDrawRow draw{kMostDraws, {}, "01-02-03-04-05    10-01-2014"};
  ComparisonYearRow year{"2020", {}};
  for (int k = 1; k <= 5; ++k) {
    draw.hits[static_cast<std::size_t>(k)] = kMostPerDraw[k];
    year.hits[static_cast<std::size_t>(k)] = kMostPerDraw[k] * kMostDrawsInAYear;
  }
  drawListTwips_ = std::max(8100, ListTwips(msFlexGrid6_, DrawListTexts({draw})));
  yearTableTwips_ = std::max(3940, ListTwips(msFlexGrid1_, YearTableTexts({year})));
  const int listsWidth = 90 + drawListTwips_ + 90 + yearTableTwips_ + 90;

  widthTwips_ = std::max({kWidthTwips, frame2Left + frame2Width + 125, 120 + listsWidth + 125});
  const QSize size = TwipsSize(widthTwips_, kMinHeightTwips);
  setMinimumSize(size);
  setMaximumWidth(size.width());
  resize(size);
  esci_[0]->move(TwipsToPixelsX(widthTwips_ - 2125), esci_[0]->y());
}

void Confrontiamo::resizeEvent(QResizeEvent* event) {
  AnalysisRunWindow::resizeEvent(event);
  const int h = PixelsToTwipsY(height());
  frame3_->setGeometry(TwipsRect(120, kFrame3Top, widthTwips_ - 245, std::max(600, h - 4900)));
  // Each list as wide as its widest line beside its scroll bar; the year
  // table takes what room is left.
  msFlexGrid6_->setGeometry(TwipsRect(90, 120, drawListTwips_, std::max(400, h - 5050)));
  const int yearLeft = 90 + drawListTwips_ + 90;
  msFlexGrid1_->setGeometry(TwipsRect(yearLeft, 120, widthTwips_ - 245 - yearLeft - 90, std::max(400, h - 5050)));
}

void Confrontiamo::SetUpStatisticsGrid() {
  FlexGrid* g = statistics_;
  g->SetRows(7);
  g->SetCols(6);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  const char* const headers[6] = {"Valore", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};
  for (int col = 0; col < 6; ++col) g->SetTextMatrix(0, col, headers[col]);
  for (int k = 0; k <= 5; ++k) g->SetTextMatrix(k + 1, 0, QString("%1 =").arg(k));
  for (int col = 0; col <= 4; ++col) g->SetColAlignment(col, FlexGrid::AlignCenterCenter);
  g->SetRowHeight(0, 370);
  for (int row = 1; row <= 6; ++row) g->SetRowHeight(row, 450);
  // Each column at least as wide as the widest figure it may show.
  const int widths[6] = {550, 750, 850, 650, 650, 450};
  const char* const widest[6] = {"", kWidestCount, kWidestFrequency, kWidestDraws, kWidestDraws, kWidestCycle};
  for (int col = 0; col < 6; ++col)
    g->SetColWidth(col, std::max({widths[col], TextTwips(g->font(), widest[col]), TextTwips(g->font(), headers[col])}));
}

void Confrontiamo::Esci_Click(int index) {
  if (index == 0) {
    if (running_) stop_ = true;
    else close();
    return;
  }
  if (running_) return;
  if (index == 2 && openSearch) openSearch();
  Compute();
}

void Confrontiamo::ShowCounters(const std::array<long long, 6>& tally) {
  for (int k = 0; k <= 5; ++k)
    labConfronto_[static_cast<std::size_t>(k)]->setText(
        QString::fromStdString(GroupThousands(tally[static_cast<std::size_t>(k)])));
}

void Confrontiamo::ShowProgress(long long draws, long long total) {
  const double width = total > 0 ? static_cast<double>(draws) * kProgressFullTwips / static_cast<double>(total) : 0;
  pictCalcolo_->setGeometry(TwipsRect(120, 2700, std::max(1.0, width), 240));
}

void Confrontiamo::Compute() {
  if (running_ || closed_) return;
  esci_[2]->setEnabled(false);
  ShowCounters({});
  esci_[0]->setText("Annulla calcolo");
  esci_[1]->setEnabled(false);
  frame2_->setEnabled(false);
  PointsTally tally{};
  const ArchiveCheck check =
      CheckWorkingArchive(s_.Path(kWorkingArchive), s_.archive.ArchiveDrawCount, tally);
  if (check == ArchiveCheck::Unreadable)
    s_.Message(113, "Archivio colonne vincenti mancante:", "L'archivio delle colonne vincenti non",
               "esiste o e stato manomesso reinstallare il", "programma, o scaricare da",
               "internet l'archivio delle colonne vincenti.");
  esci_[0]->setFocus();
  if (check == ArchiveCheck::Ready) Run();
  esci_[1]->setEnabled(true);
  frame2_->setEnabled(true);
  esci_[0]->setText("Chiudi");
  HoldAfterRun({esci_[0]});  // a stop aimed at "Annulla calcolo" closes nothing
  esci_[2]->setEnabled(true);
}

void Confrontiamo::Run() {
  labelCarica_->show();
  pictCalcolo_->show();
  ShowProgress(0, 1);
  SetUpListGrid(msFlexGrid1_, 3470, kYearTableHeader);
  SetUpListGrid(msFlexGrid6_, 7700, kDrawListHeader);
  progress_.draws = 0;
  progress_.indexed = 0;
  progress_.toIndex = 0;
  for (auto& t : progress_.tally) t = 0;
  const ComparisonInput input = ComparisonInputOf(s_);
  ComparisonResult result;
  RunOnWorker([&] { result = CompareSystemWithArchive(input, stop_, &progress_); },
              [&] {
                std::array<long long, 6> tally{};
                for (int k = 0; k <= 5; ++k)
                  tally[static_cast<std::size_t>(k)] = progress_.tally[static_cast<std::size_t>(k)];
                ShowCounters(tally);
                // The columns counted first, then the draws.
                if (progress_.draws == 0 && progress_.indexed < progress_.toIndex)
                  ShowProgress(progress_.indexed, progress_.toIndex);
                else
                  ShowProgress(progress_.draws, input.drawCount);
              });

  labelCarica_->hide();
  pictCalcolo_->hide();
  ShowList(msFlexGrid6_, DrawListTexts(result.drawRows));
  ShowList(msFlexGrid1_, YearTableTexts(result.yearRows));
  ShowCounters(result.tally);
  switch (result.end) {
    case ComparisonEnd::Finished: {
      for (int k = 0; k <= 5; ++k) {
        const ComparisonPointsStatistics& st = result.statistics[static_cast<std::size_t>(k)];
        // Frequency and cycle with the comma, as every statistics grid; the
        // counts keep the dots between their thousands.
        const std::string cells[5] = {st.usciti, WithDecimalComma(st.frequenza), st.ritardo, st.ritMax,
                                      WithDecimalComma(st.ciclo)};
        for (int col = 1; col <= 5; ++col)
          statistics_->SetTextMatrix(k + 1, col, QString::fromStdString(cells[col - 1]));
      }
      const auto amounts = ComparisonWinAmounts(result.tally, s_.system.ColumnPrice, s_.system.DrawsToPlay);
      for (int i = 0; i < 5; ++i)
        labConfr_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(amounts[static_cast<std::size_t>(i)]));
      break;
    }
    case ComparisonEnd::BadColumns:
      ShowSystemDamagedMessage(s_);
      break;
    case ComparisonEnd::BadArchiveLine:
      ShowBadArchiveLine(result);
      break;
    case ComparisonEnd::Stopped:
      break;
  }
}

void Confrontiamo::ShowBadArchiveLine(const ComparisonResult& result) {
  const std::string line = std::to_string(result.badLine);
  if (result.lineMissing) {
    s_.Message(113, "Archivio colonne vincenti danneggiato:", "L'archivio delle colonne vincenti ha",
               "meno righe del previsto: manca la riga " + line + ".", "Confronto interrotto: reimpostare",
               "l'archivio dalla ricerca.");
    return;
  }
  s_.Message(113, "Archivio colonne vincenti danneggiato:", "La riga " + line + " dell'archivio non e",
             "una estrazione valida: \"" + Cp1252ToUtf8(result.badLineText.substr(0, 40)) + "\"",
             "Confronto interrotto: reimpostare", "l'archivio dalla ricerca.");
}

bool Confrontiamo::RefuseClose() {
  if (running_) {
    stop_ = true;  // the run ends after its draw; the window stays open
    return true;
  }
  if (isVisible()) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  closed_ = true;
  return false;
}

void ShowConfrontiamo(ProgramState& state, QWidget* parent) {
  Confrontiamo window(state, parent);
  window.exec();
}

}  // namespace kvt
