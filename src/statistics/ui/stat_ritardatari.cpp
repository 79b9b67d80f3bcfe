/*
 * Lists the numbers longest absent from the draws and counts how often playing them would have
 * hit. Two paths share draws_, the chosen draw and the number of delayed numbers.
 * ComputeDelayLists fills the grids for the chosen draw directly, while EvaluateDelayPlay counts
 * the hits over a range of draws through RunEngine and writes them when it ends. Draw numbers on
 * the bars and in the labels start at 1, so draw n is draws_[n - 1]. The constructor holds both
 * paths back with loading_ until the archive is read and the lists can be computed once.
 */
#include "statistics/ui/stat_ritardatari.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "archive/archive_files.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/units.h"
#include "statistics/prediction_export.h"

namespace kvt {

namespace {

constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kWhite = RgbLong(255, 255, 255);
constexpr int kOkCancelExclamation = 1 + 48;
constexpr int kOk = 1;

// Makes a grid without header rows or scroll bars. Cells beyond its edge can't be reached, so each
// grid must be sized to hold all of its cells.
FlexGrid* MakeGrid(QWidget* parent, const char* name, int rows, int cols) {
  auto* g = new FlexGrid(parent);
  g->setObjectName(name);
  g->SetRows(rows);
  g->SetCols(cols);
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return g;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect rect) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(rect);
  return l;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

struct DelayRead {
  std::string error;
  std::vector<StatDraw> draws;
};

}  // namespace

StatRitardatari::StatRitardatari(ProgramState& state, StatisticsLinks links)
    : StatisticsWindow(state, std::move(links), 81, 82) {
  setWindowTitle(QStringLiteral("Giochiamo sui ritardi:"));

  frameConcorso_ = new QGroupBox(QStringLiteral("Concorso del Serovanta:"), this);
  frameConcorso_->setGeometry(TwipsRect(120, 120, 5400, 1500));
  MakeLabel(frameConcorso_, "LabelN", QStringLiteral("N°"), TwipsRect(120, 300, 500, 250));
  MakeLabel(frameConcorso_, "LabelData", QStringLiteral("Data:"), TwipsRect(1400, 300, 900, 250));
  label2_ = MakeLabel(frameConcorso_, "Label2", QString(), TwipsRect(500, 300, 850, 250));
  label1_ = MakeLabel(frameConcorso_, "Label1", QString(), TwipsRect(2200, 300, 1500, 250));
  concorsi_ = MakeGrid(frameConcorso_, "MSFConcorsi", 1, 6);
  concorsi_->setGeometry(TwipsRect(120, 650, 3900, 420));
  // The date and five numbers take 1150 + 5 x 530 = 3800 twips, within the grid's 3900.
  concorsi_->SetColWidth(0, 1150);
  for (int c = 1; c <= 5; ++c) concorsi_->SetColWidth(c, 530);
  for (int c = 0; c < 6; ++c) concorsi_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  vScroll1_ = new QScrollBar(Qt::Vertical, frameConcorso_);
  vScroll1_->setObjectName("VScroll1");
  vScroll1_->setGeometry(TwipsRect(4300, 250, 300, 1100));

  frameBefore_ = new QGroupBox(QStringLiteral("I Numeri più Ritardatari concorso precedente"), this);
  frameBefore_->setGeometry(TwipsRect(120, 1700, 13100, 1500));
  MakeLabel(frameBefore_, "LabelRitardo1", QStringLiteral("Ritardo:"), TwipsRect(120, 300, 900, 300));
  MakeLabel(frameBefore_, "LabelUsciti", QStringLiteral("Usciti:"), TwipsRect(120, 650, 900, 300));
  ruota1_ = MakeGrid(frameBefore_, "MSFlRuota1", 2, 30);
  // Only a first width, 11160 twips; LayoutDelayGrids sets the final one from the cells.
  ruota1_->setGeometry(TwipsRect(1000, 250, 30 * 370 + 60, 800));
  grid5_ = MakeGrid(frameBefore_, "MSFlexGrid5", 1, 1);
  grid5_->setGeometry(TwipsRect(1000, 1080, 2560, 320));
  grid5_->SetColWidth(0, 2500);

  framePlay_ = new QGroupBox(QStringLiteral("I Numeri più Ritardatari da Giocare"), this);
  framePlay_->setGeometry(TwipsRect(120, 3300, 13100, 2000));
  MakeLabel(framePlay_, "LabelRitardo", QStringLiteral("Ritardo:"), TwipsRect(120, 300, 900, 300));
  MakeLabel(framePlay_, "LabelGiocare", QStringLiteral("Da giocare:"), TwipsRect(120, 650, 900, 300));
  ruota_ = MakeGrid(framePlay_, "MSFlRuota", 2, 30);
  ruota_->setGeometry(TwipsRect(1000, 250, 30 * 370 + 60, 800));
  grid6_ = MakeGrid(framePlay_, "MSFlexGrid6", 1, 1);
  grid6_->setGeometry(TwipsRect(1000, 1080, 2560, 320));
  grid6_->SetColWidth(0, 2500);
  MakeLabel(framePlay_, "LabelRitardatari", QStringLiteral("Ritardatari usciti: "), TwipsRect(3800, 1100, 1600, 300));
  label4_ = MakeLabel(framePlay_, "Label4", QString(), TwipsRect(5400, 1100, 500, 300));
  static const char* const kCopy[] = {"Adatta al pronostico", "Adatta a colonne filtro"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kCopy[i]), framePlay_);
    b->setObjectName(QStringLiteral("Command2_%1").arg(i));
    b->setGeometry(TwipsRect(6200 + 2300 * i, 1450, 2200, 420));
    connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    command2_[static_cast<std::size_t>(i)] = b;
  }

  frameCount_ = new QGroupBox(this);
  frameCount_->setGeometry(TwipsRect(120, 5400, 5400, 3000));
  MakeLabel(frameCount_, "LabelQuanti", QStringLiteral("Quanti Ritardatari:"), TwipsRect(120, 250, 1600, 300));
  combo1_ = new QComboBox(frameCount_);
  combo1_->setObjectName("Combo1");
  combo1_->setGeometry(TwipsRect(1800, 220, 900, 315));
  // The item index is the count minus kDelayCountMin, which the opening choice further down relies
  // on.
  for (int n = kDelayCountMin; n <= kDelayCountMax; ++n) combo1_->addItem(Q(Str(n)));
  grid3_ = MakeGrid(frameCount_, "MSFlexGrid3", 6, 2);
  grid3_->setGeometry(TwipsRect(120, 650, 2560, 6 * 300 + 60));
  grid4_ = MakeGrid(frameCount_, "MSFlexGrid4", 2, 1);
  grid4_->setGeometry(TwipsRect(2800, 650, 2560, 700));
  grid4_->SetColWidth(0, 2500);

  frameRange_ = new QGroupBox(QStringLiteral("Imposta concorsi:"), this);
  frameRange_->setGeometry(TwipsRect(5700, 5400, 7500, 3000));
  grid1_ = MakeGrid(frameRange_, "MSFlexGrid1", 7, 2);
  grid1_->setGeometry(TwipsRect(120, 300, 2560, 7 * 300 + 60));
  static const char* const kBounds[] = {"Da:", "A:"};
  for (int i = 0; i < 2; ++i) {
    const int y = 400 + 700 * i;
    MakeLabel(frameRange_, i == 0 ? "LabelDa" : "LabelA", QString::fromUtf8(kBounds[i]), TwipsRect(2900, y, 400, 300));
    auto* bar = new QScrollBar(Qt::Horizontal, frameRange_);
    bar->setObjectName(QStringLiteral("Scrol1_%1").arg(i));
    bar->setGeometry(TwipsRect(3300, y, 2600, 280));
    auto* box = new QLineEdit(frameRange_);
    box->setObjectName(QStringLiteral("TextColUsc%1").arg(i));
    box->setGeometry(TwipsRect(6000, y, 1000, 300));
    scrol1_[static_cast<std::size_t>(i)] = bar;
    textColUsc_[static_cast<std::size_t>(i)] = box;
    MarkWholeNumberBox(box);
  }
  MakeLabel(frameRange_, "LabelDaEsaminare", QStringLiteral("Colonne da Esaminate"), TwipsRect(2900, 1900, 2000, 300));
  label33_ = MakeLabel(frameRange_, "Label33", QString(), TwipsRect(5000, 1900, 1000, 300));
  MakeLabel(frameRange_, "LabelEsaminate", QStringLiteral("Colonne Esaminate"), TwipsRect(2900, 2300, 2000, 300));
  label3_ = MakeLabel(frameRange_, "Label3", QString(), TwipsRect(5000, 2300, 1000, 300));
  cancella_ = new QPushButton(QStringLiteral(" OK"), this);
  cancella_->setObjectName("Cancella3");
  cancella_->setGeometry(TwipsRect(11800, 8500, 1200, 420));

  // Its controls end with "OK" at 8920 twips: the window ends just below
  // it (not 800 twips lower), so that it lies whole in the main window on a
  // 1366 x 768 screen.
  setMinimumSize(TwipsSize(13500, 8970));
  resize(TwipsSize(13500, 8970));

  // --- events ---
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int) {
    // Both lists are hidden while they are cleared and refilled, so that no half-filled state is
    // seen.
    ruota_->hide();
    ruota1_->hide();
    // The items carry the leading blank that Str puts before a number, so it is trimmed before the
    // conversion.
    delayCount_ = combo1_->currentText().trimmed().toInt();
    LayoutDelayGrids();
    if (!loading_) {
      ComputeDelayLists();
      EvaluateDelayPlay();
    }
    ruota_->show();
    ruota1_->show();
  });
  connect(vScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
    // The bar's value is the draw number itself, starting at 1.
    chosenDraw_ = v;
    ShowChosenDraw();
  });
  for (int i = 0; i < 2; ++i) {
    connect(scrol1_[static_cast<std::size_t>(i)], &QScrollBar::valueChanged, this, [this, i] { OnRangeBarChanged(i); });
    // textEdited is sent for the user's typing only. The text that OnRangeBarChanged writes into
    // the box therefore does not return here as typed input.
    connect(textColUsc_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i] { OnRangeTyped(i); });
    connect(textColUsc_[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { FixCrossedBars(i); });
    connect(scrol1_[static_cast<std::size_t>(i)], &QScrollBar::sliderReleased, this, [this, i] { FixCrossedBars(i); });
  }
  connect(cancella_, &QPushButton::clicked, this, [this] { FormWindow()->close(); });
  SetCancelButton(this, cancella_);

  // --- opening ---
  loading_ = true;
  combo1_->setCurrentIndex(5 - kDelayCountMin);  // " 5"
  LayoutDelayGrids();
  LoadDelayArchive();
  // The window opens on the newest draw; with no draws this is 0, which ShowChosenDraw shows as
  // empty labels.
  chosenDraw_ = LoadedDrawCount();
  ShowChosenDraw();
  loading_ = false;
  ComputeDelayLists();
  for (QScrollBar* bar : scrol1_) {
    // Blocked, because each change of range or value would otherwise start an evaluation with the
    // bars half set.
    const QSignalBlocker block(bar);
    bar->setRange(1, std::max(1, chosenDraw_));
    bar->setValue(1);
    bar->setEnabled(chosenDraw_ > 0);
  }
  // Written by hand, since the blocked signal of the first bar did not fill its box.
  textColUsc_[0]->setText("1");
  // "A:" at the last draw starts the first count of the whole range.
  scrol1_[1]->setValue(std::max(1, chosenDraw_));
  // With 0 or 1 draws the bar is already at 1, so setValue sends no signal and the first count has
  // to be started directly. With 800 draws it moves from 1 to 800 and the signal does it.
  if (chosenDraw_ <= 1) OnRangeBarChanged(1);
}

// Only the numbers listed here have a label; any other gives null, which the caller must check.
QLabel* StatRitardatari::Label(int i) const {
  switch (i) {
    case 1: return label1_;
    case 2: return label2_;
    case 3: return label3_;
    case 4: return label4_;
    case 33: return label33_;
    default: return nullptr;
  }
}

void StatRitardatari::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  FinishLayout(5820, 8550, 5000);
}

// Keeps at most the last kDelayDrawLimit draws, oldest first, so draw numbers count from the
// oldest one kept. Were 1000 kept out of 1200, number 1 would be the archive's 201st draw. After a
// failed read the user is told and the window goes on with no draws.
void StatRitardatari::LoadDelayArchive() {
  StatDrawReadOptions o;
  o.keepLast = kDelayDrawLimit;
  StatDrawRead read = ReadStatisticsDraws(s_.Path(kArchiveInUse), kArchiveInUse, o);
  if (!read.Ok()) {
    draws_.clear();
    TellReadFailure(read.error);
  } else {
    draws_ = std::move(read.draws);
  }
  // Blocked, so that the bar does not set chosenDraw_ by itself; the constructor does that once
  // loading is over.
  const QSignalBlocker block(vScroll1_);
  vScroll1_->setRange(1, std::max(1, LoadedDrawCount()));
  vScroll1_->setValue(std::max(1, LoadedDrawCount()));
  vScroll1_->setEnabled(!draws_.empty());
}

// Fills the labels and then always goes on to the lists, also when the number is out of range, so
// that the grids never keep an earlier draw's contents.
void StatRitardatari::ShowChosenDraw() {
  if (chosenDraw_ >= 1 && chosenDraw_ <= LoadedDrawCount()) {
    label1_->setText(Q(draws_[static_cast<std::size_t>(chosenDraw_ - 1)].date));
    label2_->setText(Q(Str(chosenDraw_)));
  } else {
    label1_->clear();
    label2_->clear();
  }
  ComputeDelayLists();
}

// Clears and formats both lists. ComputeDelayLists calls it before each refill, because a shorter
// list would otherwise leave old numbers in the last columns.
void StatRitardatari::LayoutDelayGrids() {
  for (FlexGrid* g : {ruota_, ruota1_}) {
    g->Clear();
    g->SetRowHeight(0, 350);
    g->SetRowHeight(1, 400);
    for (int c = 0; c < 30; ++c) {
      g->SetColWidth(c, 370);
      g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    }
    // Thirty cells of 370 twips, each rounded to whole pixels, are a few
    // pixels longer than 30 x 370 twips: the grid holds them all.
    g->resize(g->CellsSize().width(), g->height());
  }
  for (int c = 0; c < 30; ++c) {
    ruota1_->SetCellBackColorAt(1, c, FlexGrid::kBlack);
    ruota1_->SetCellForeColorAt(1, c, kWhite);
  }
  // grid3_ has no row for zero hits, so h hits belong in row h; grid1_ begins with "Zero", so they
  // belong in row h + 1. Three hits are row 3 in the first and row 4 in the second.
  static const char* const kHits5[] = {"Uno", "due", "Tre", "Quattro", "Cinque"};
  static const char* const kHits6[] = {"Zero", "Uno", "due", "Tre", "Quattro", "Cinque"};
  grid3_->SetTextMatrix(0, 1, QStringLiteral("Vincite"));
  for (int r = 1; r <= 5; ++r) grid3_->SetTextMatrix(r, 0, QString::fromUtf8(kHits5[r - 1]));
  grid1_->SetTextMatrix(0, 1, QStringLiteral("Vincite"));
  for (int r = 1; r <= 6; ++r) grid1_->SetTextMatrix(r, 0, QString::fromUtf8(kHits6[r - 1]));
  for (FlexGrid* g : {grid3_, grid1_}) {
    g->SetColWidth(0, 1100);
    g->SetColWidth(1, 1400);
  }
}

// Shows the delayed numbers as they stood before the chosen draw, the ones that draw hit, and the
// list to play. The layout has to come before the writing, since it clears both lists.
void StatRitardatari::ComputeDelayLists() {
  if (loading_) return;
  const bool any = !draws_.empty();
  // The qualified name reaches the free function, which this method hides. Without draws the lists
  // are left empty.
  lists_ = any ? kvt::ComputeDelayLists(draws_, chosenDraw_, delayCount_) : DelayLists{};
  LayoutDelayGrids();
  auto write = [](FlexGrid* g, const std::vector<DelayPick>& list) {
    for (std::size_t j = 0; j < list.size() && j < 30; ++j) {
      // Number 0 marks an unused place; its column stays blank and the later ones keep their
      // position.
      if (list[j].number == 0) continue;
      g->SetTextMatrix(0, static_cast<int>(j), QString::number(list[j].delay));
      g->SetTextMatrix(1, static_cast<int>(j), QString::number(list[j].number));
    }
  };
  write(ruota1_, lists_.previous);
  write(ruota_, lists_.play);
  // LayoutDelayGrids does not clear this column, so the mark of the draw shown before is removed
  // here.
  for (int r = 1; r <= 5; ++r) grid3_->SetTextMatrix(r, 1, QString());
  // A single 1 marks the row of the hits reached. Zero hits mark no row, since the grid has none
  // for them.
  if (lists_.hits >= 1 && lists_.hits <= 5) grid3_->SetTextMatrix(lists_.hits, 1, QStringLiteral("1"));
  label4_->setText(any ? QString::number(lists_.hits) : QString());

  // The draw before the chosen one: for draw 10 it is number 9, at index 8. Draw 1 has none, and
  // its date and numbers stay empty.
  const StatDraw* before = chosenDraw_ >= 2 && chosenDraw_ - 1 <= LoadedDrawCount()
                               ? &draws_[static_cast<std::size_t>(chosenDraw_ - 2)]
                               : nullptr;
  const StatDraw* chosen = any && chosenDraw_ >= 1 ? &draws_[static_cast<std::size_t>(chosenDraw_ - 1)] : nullptr;
  const QString beforeDate = before ? QStringLiteral("Data: ") + Q(before->date) : QString();
  grid4_->SetTextMatrix(0, 0, beforeDate);
  grid5_->SetTextMatrix(0, 0, beforeDate);
  grid6_->SetTextMatrix(0, 0, chosen ? QStringLiteral("Data: ") + Q(chosen->date) : QString());
  std::string beforeNumbers;
  if (before)
    for (int x : before->numbers) beforeNumbers += Str(x);
  grid4_->SetTextMatrix(1, 0, Q(beforeNumbers));

  // Back to black first, because the loop below only ever turns cells cyan.
  for (int k = 1; k <= 5; ++k) {
    concorsi_->SetCellBackColorAt(0, k, FlexGrid::kBlack);
    concorsi_->SetCellForeColorAt(0, k, kWhite);
  }
  for (std::size_t j = 0; j < lists_.previous.size() && j < 30; ++j) {
    ruota1_->SetCellBackColorAt(1, static_cast<int>(j), FlexGrid::kBlack);
    if (!chosen) continue;
    // Column 0 of concorsi_ holds the date, so number k of the draw is in column k and at index k
    // - 1. If the draw's third number is 30 and the list has 30 in column 4, that column and cell
    // 3 both turn cyan.
    for (int k = 1; k <= 5; ++k)
      if (lists_.previous[j].number != 0 && lists_.previous[j].number == chosen->numbers[static_cast<std::size_t>(k - 1)]) {
        ruota1_->SetCellBackColorAt(1, static_cast<int>(j), kCyan);
        concorsi_->SetCellBackColorAt(0, k, kCyan);
      }
  }
  concorsi_->SetTextMatrix(0, 0, chosen ? Q(chosen->date) : QString());
  for (int k = 1; k <= 5; ++k)
    concorsi_->SetTextMatrix(0, k, chosen ? QString::number(chosen->numbers[static_cast<std::size_t>(k - 1)]) : QString());
  // Copying is allowed on the newest draw only: after an earlier one, the draw that its list would
  // be played on has already been made.
  const bool atLast = any && chosenDraw_ >= LoadedDrawCount();
  command2_[0]->setEnabled(atLast);
  command2_[1]->setEnabled(atLast);
}

// Runs for each change of a bar, by hand or by code, and is the one place that brings box, labels
// and evaluation in line with the bars.
void StatRitardatari::OnRangeBarChanged(int index) {
  QScrollBar* bar = scrol1_[static_cast<std::size_t>(index)];
  textColUsc_[static_cast<std::size_t>(index)]->setText(QString::number(bar->value()));
  // If "Da:" goes to 50 while "A:" is at 40, "A:" is set to 50. That sends its own signal, and the
  // nested call, no longer crossed, evaluates the single draw 50. Without the return the same
  // range would be evaluated twice.
  if (scrol1_[1]->value() < scrol1_[0]->value()) {
    // The other bar follows; its own change finishes the work.
    scrol1_[static_cast<std::size_t>(1 - index)]->setValue(bar->value());
    return;
  }
  // Both ends count: 101 to 200 gives 100 draws.
  label33_->setText(QString::number(scrol1_[1]->value() - scrol1_[0]->value() + 1));
  label3_->setText(QStringLiteral("1"));
  EvaluateDelayPlay();
}

void StatRitardatari::OnRangeTyped(int index) {
  QLineEdit* box = textColUsc_[static_cast<std::size_t>(index)];
  QString digits;
  for (QChar c : box->text())
    if (c.isDigit()) digits += c;
  // A bound past the chosen draw is the chosen draw; one below 1 is 1.
  const long long typed = digits.isEmpty() ? 0 : digits.left(9).toLongLong();
  // The upper bound is held at 1 or more even without draws, because std::clamp needs its low
  // bound not to exceed the high one.
  const long long v = std::clamp<long long>(typed, 1, std::max(1, chosenDraw_));
  // The box is corrected here because the bar sends no signal if its value stays the same: "012"
  // typed over 12 becomes "12" though the bar does not move. An empty box or a 0 gives 1.
  if (typed < 1)
    RefillEmptiedBox(box, QString::number(v));
  else if (box->text() != QString::number(v))
    box->setText(QString::number(v));
  scrol1_[static_cast<std::size_t>(index)]->setValue(static_cast<int>(v));
}

// The bar just handled keeps its value and the other is brought to it. OnRangeBarChanged normally
// uncrosses them already, so this acts only if they are still crossed when the input ends.
void StatRitardatari::FixCrossedBars(int index) {
  if (scrol1_[1]->value() < scrol1_[0]->value())
    scrol1_[static_cast<std::size_t>(1 - index)]->setValue(scrol1_[static_cast<std::size_t>(index)]->value());
}

// Counts, for each draw of the range, how many of the delayed numbers came out. The old counts are
// zeroed at once, so that they are not taken for those of the new range while it is being worked
// out.
void StatRitardatari::EvaluateDelayPlay() {
  if (loading_) return;
  for (int r = 1; r <= 6; ++r) grid1_->SetTextMatrix(r, 1, QStringLiteral("0"));
  if (draws_.empty()) return;
  const DelayRange range{scrol1_[0]->value(), scrol1_[1]->value()};
  const int n = delayCount_;
  // The work gets its own copy of the draws, and range and count by value, so that changes in the
  // window can't alter a count under way.
  auto draws = std::make_shared<const std::vector<StatDraw>>(draws_);
  // The work begins before the range, by the warm-up that the delays need, and the span includes
  // these draws so that the progress covers them too.
  const int start = range.first - DelayWarmUp(range.first);
  const int span = std::max(1, range.last - start + 1);
  RunEngine<DelayPlayCounts>(
      [draws, range, n, start, span](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        return kvt::EvaluateDelayPlay(*draws, range, n, &stop, [&](int i) {
          // Thousandths of the span, with i = 1 at the first draw of the range. For draws 101 to
          // 200 and a warm-up of 100, start is 1 and span 200, so i = 100 gives 200 x 1000 / 200 =
          // 1000. The product is taken in long long to avoid overflow.
          progress = static_cast<int>(static_cast<long long>(i + range.first - 1 - start + 1) * 1000 / span);
        });
      },
      [this, range](DelayPlayCounts& r) {
        // A stopped run has only partial counts, so the zeros written at the start are left
        // standing.
        if (r.stopped) return;
        for (int h = 0; h <= 5; ++h)
          grid1_->SetTextMatrix(h + 1, 1, QString::number(r.counts[static_cast<std::size_t>(h)]));
        label3_->setText(QString::number(range.last - range.first + 1));
      });
}

// Takes the numbers from the cells of the play list, in column order. Blank cells fail the
// conversion and are skipped, so fewer than delayCount_ numbers may come back, or none.
std::vector<int> StatRitardatari::NumbersToPlay() const {
  std::vector<int> numbers;
  for (int c = 0; c < delayCount_ && c < 30; ++c) {
    bool ok = false;
    const int n = ruota_->TextMatrix(1, c).trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= 55) numbers.push_back(n);
  }
  return numbers;
}

void StatRitardatari::Command2_Click(int index) {
  // Both copies change data that a development may be using, so nothing is asked or copied while
  // one runs.
  if (s_.run.DevelopmentRunning == 1) return;
  const bool toBoard = index == 0;
  const std::string title =
      toBoard ? "Copia Ritardatari sulla finestra del Pronostico:" : "Copia Ritardatari sulla finestra Colonne filtro:";
  const std::string text = toBoard ? "Vuoi inserire i ritardatari\nsulla finestra del Pronostico? :"
                                   : "Vuoi inserire i ritardatari\nsulla finestra delle colonne filtro? :";
  if (s_.hooks->ShowPlatformMessage(kOkCancelExclamation, title, text) != kOk) return;
  if (toBoard) {
    // The numbers go into the prediction first; the board is then brought up to date from it.
    PutOnlyInPlay(s_, NumbersToPlay());
    PassPredictionToBoard(s_, links_.boardSteps);
    return;
  }
  AddToLastFilterColumn(s_, NumbersToPlay());
  // The numbers are already stored in the filter column by now, so a missing link only means that
  // no window opens.
  if (links_.openFilterColumns) links_.openFilterColumns();
}

void OpenStatRitardatari(ProgramState& state, QMdiArea* area, const StatisticsLinks& links) {
  // The maker captures its arguments by reference, so it has to be called before this function
  // returns.
  ShowStatisticsWindow(area, QStringLiteral("StatRitardatari"), [&] { return new StatRitardatari(state, links); });
}

}  // namespace kvt
