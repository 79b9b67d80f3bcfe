#include "conditions/yield/ui/rendimento_condizione.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

#include "conditions/editors/rule_editor_services.h"
#include "conditions/yield/condition_yield.h"
#include "conditions/yield/yield_result_rows.h"
#include "conditions/yield/yield_row_editors.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kFormWidth = 9735;
constexpr int kFormMinHeight = 7110;
constexpr int kLeftSlot = 81, kTopSlot = 82;
// JobRunning while the grid's own click moves the cursor.
constexpr Byte kGridClickRunning = 100;

std::int32_t LightCyan() { return LongFromColor(PaletteColor(11)); }

StatisticsLinks LinksOf(RuleEditorServices& services) {
  StatisticsLinks links;
  links.openSearchSettings = [&services] { services.OpenSearchSettings(); };
  links.showHelp = [&services] { services.ShowHelp(0); };
  return links;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

RendimentoCondizione::RendimentoCondizione(ProgramState& state, RuleEditorServices& services)
    : StatisticsWindow(state, LinksOf(services), kLeftSlot, kTopSlot), services_(services) {
  setWindowTitle(QStringLiteral(
      "Rendimento delle condizioni e del Pronostico inserito Sull'Archivio delle colonne vincenti:"));
  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  label7_ = new QLabel(QStringLiteral("Analisi Condizioni indovinate e sbagliate tramite l'archivio"), frame2_);
  label7_->setObjectName("Label7");
  label7_->setWordWrap(true);
  label8_ = new QLabel(QStringLiteral("Vincite che avremmo realizzate con il Pronostico inserito:"), frame2_);
  label8_->setObjectName("Label8");
  label8_->setWordWrap(true);
  label9_ = new QLabel(frame2_);
  label9_->setObjectName("Label9");
  label9_->setWordWrap(true);
  label9_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  msflStatistiche1_ = new FlexGrid(frame2_);
  msflStatistiche1_->setObjectName("MSFLStatistiche1");
  msflStatistiche_ = new FlexGrid(frame2_);
  msflStatistiche_->setObjectName("MSFLStatistiche");
  com_ = new QPushButton(QStringLiteral("Ricerca"), frame2_);
  com_->setObjectName("Com");
  com_->setToolTip(QStringLiteral("  Impostazione di ricerca dell'archivio  "));
  cancella_ = new QPushButton(QStringLiteral(" OK "), frame2_);
  cancella_->setObjectName("Cancella");
  imageHelp_ = StatisticsHelpImage(frame2_, 0, 0, [this] {
    if (links_.showHelp) links_.showHelp();
  });

  connect(com_, &QPushButton::clicked, this, [this] {
    if (Running()) return;
    if (links_.openSearchSettings) links_.openSearchSettings();
    ComputeConditionYield();
  });
  connect(cancella_, &QPushButton::clicked, this, [this] { FormWindow()->close(); });
  SetCancelButton(this, cancella_);
  connect(msflStatistiche1_, &FlexGrid::Click, this,
          [this] { MSFLStatistiche1_Click(msflStatistiche1_->MouseRow(), msflStatistiche1_->MouseCol()); });
  connect(msflStatistiche1_, &FlexGrid::RowColChange, this, [this] { RowColChange(); });
  msflStatistiche1_->installEventFilter(this);
  // A right button let go on any row, the header included, opens its editor.
  connect(msflStatistiche1_, &FlexGrid::MouseUp, this,
          [this](Qt::MouseButton button, int row, int) { MSFLStatistiche1_MouseUp(button, row); });

  setFixedWidth(TwipsToPixelsX(kFormWidth));
  setMinimumHeight(TwipsToPixelsY(kFormMinHeight));
  resize(TwipsSize(kFormWidth, 7800));
  SetUpYieldGrids();
  ComputeConditionYield();
}

RendimentoCondizione::~RendimentoCondizione() {
  // A run dropped with the window leaves no job behind.
  if (Running()) s_.run.JobRunning = 0;
}

void RendimentoCondizione::resizeEvent(QResizeEvent* event) {
  StatisticsWindow::resizeEvent(event);
  const int h = std::max(PixelsToTwipsY(height()), kFormMinHeight);
  const int frameHeight = h - 700;
  frame2_->setGeometry(TwipsRect(60, 0, kFormWidth - 120, frameHeight));
  label7_->setGeometry(TwipsRect(120, 150, 4900, 420));
  msflStatistiche1_->setGeometry(TwipsRect(120, 600, 4900, h - 2200));
  label8_->setGeometry(TwipsRect(5200, 200, 4300, 450));
  msflStatistiche_->setGeometry(TwipsRect(5200, 700, 4300, 7 * 450 + 80));
  label9_->setGeometry(TwipsRect(5200, 4050, 4300, 900));
  com_->setGeometry(TwipsRect(5200, frameHeight - 600, 1800, 450));
  cancella_->setGeometry(TwipsRect(7150, frameHeight - 600, 1800, 450));
  imageHelp_->setGeometry(TwipsRect(9100, frameHeight - 540, 315, 315));
  FinishLayout(5260, 5100, 4200);
}

void RendimentoCondizione::closeEvent(QCloseEvent* event) {
  // The run cannot be stopped: the window stays until it has returned.
  if (Running()) {
    event->ignore();
    return;
  }
  // The place stored is the normal window's.
  if (FormWindow()->isMinimized() || FormWindow()->isMaximized()) FormWindow()->showNormal();
  StatisticsWindow::closeEvent(event);
}

void RendimentoCondizione::SetUpYieldGrids() {
  FlexGrid* p = msflStatistiche_;
  p->SetRows(7);
  p->SetCols(6);
  p->SetFixedRows(1);
  p->SetFixedCols(1);
  static const char* const kPredictionHeaders[] = {"Valore", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};
  static const int kPredictionWidths[] = {550, 750, 850, 700, 700, 620};
  for (int c = 0; c < 6; ++c) {
    p->SetTextMatrix(0, c, QString::fromUtf8(kPredictionHeaders[c]));
    p->SetColWidth(c, kPredictionWidths[c]);
    p->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 7; ++r) p->SetRowHeight(r, 450);
  for (int k = 0; k <= 5; ++k) p->SetTextMatrix(k + 1, 0, QString::number(k) + QStringLiteral(" ="));

  FlexGrid* g = msflStatistiche1_;
  g->SetRows(1);
  g->SetCols(4);
  g->SetFixedRows(1);
  g->SetFixedCols(0);
  static const char* const kResultHeaders[] = {"Condizione", "Sbagliata", "Indovinata", ""};
  static const int kResultWidths[] = {2000, 950, 900, 1800};
  for (int c = 0; c < 4; ++c) {
    g->SetTextMatrix(0, c, QString::fromUtf8(kResultHeaders[c]));
    g->SetColWidth(c, kResultWidths[c]);
    if (c >= 1) g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  // The row code, the last column, takes the room the others leave: its
  // 1800 twips would end past the grid's edge.
  g->SetLastColFillsGrid(true);
  g->SetRowHeight(0, 350);
}

void RendimentoCondizione::ComputeConditionYield() {
  // The run reads its own copy: edits made meanwhile do not reach it.
  auto input = std::make_shared<ConditionYieldInput>(TakeConditionYieldInput(s_));
  s_.run.JobRunning = 1;
  RunEngine<ConditionYieldCounts>(
      [input](const std::atomic<bool>& stop, std::atomic<int>& progress) {
        return kvt::ComputeConditionYield(*input, stop, [&progress](Long read, Long total) {
          progress = total > 0 ? static_cast<int>(std::int64_t{read} * 1000 / total) : 0;
        });
      },
      [this](ConditionYieldCounts& counts) {
        s_.run.JobRunning = 0;
        if (!counts.Completed()) {
          restore_.reset();
          ClearYieldGrids();
          TellReadFailure(counts.message);
          return;
        }
        ShowYield(counts);
      });
}

void RendimentoCondizione::ShowYield(const ConditionYieldCounts& counts) {
  FlexGrid* g = msflStatistiche1_;
  const std::vector<YieldResultRow> rows = BuildYieldResultRows(counts, s_.tables.LevelLabels);
  ClearHighlight();
  g->SetRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    for (int c = 0; c < 4; ++c) g->SetCellBackColorAt(r, c, 0);
    g->SetTextMatrix(r, 0, Q(rows[i].name));
    g->SetTextMatrix(r, 1, QString::number(rows[i].wrong));
    g->SetTextMatrix(r, 2, QString::number(rows[i].right));
    // The code column keeps the number's sign blank; the counts are plain digits.
    g->SetTextMatrix(r, 3, Q(Str(rows[i].code)));
  }
  label9_->setText(Q(YieldPassedText(counts)));

  FlexGrid* p = msflStatistiche_;
  const std::array<YieldPredictionRow, 6> prediction = BuildYieldPredictionRows(counts);
  for (int k = 0; k <= 5; ++k) {
    const YieldPredictionRow& row = prediction[static_cast<std::size_t>(k)];
    const int r = k + 1;
    p->SetTextMatrix(r, 1, Q(row.hits));
    p->SetTextMatrix(r, 2, Q(WithDecimalComma(row.frequency)));
    p->SetTextMatrix(r, 3, Q(row.delay));
    p->SetTextMatrix(r, 4, Q(row.maxDelay));
    p->SetTextMatrix(r, 5, Q(WithDecimalComma(row.cycle)));
    p->SetCellForeColorAt(r, 5, row.cycleColour);
    p->SetCellFontBoldAt(r, 5, row.cycleBold);
  }

  if (restore_) {
    if (g->Rows() > restore_->row) {
      g->SetRow(restore_->row);
      g->SetTopRow(restore_->top);
    }
    restore_.reset();
  }
}

void RendimentoCondizione::ClearYieldGrids() {
  ClearHighlight();
  msflStatistiche1_->SetRows(1);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 5; ++c) {
      msflStatistiche_->SetTextMatrix(r, c, QString());
      msflStatistiche_->SetCellForeColorAt(r, c, 0);
      msflStatistiche_->SetCellFontBoldAt(r, c, false);
    }
  label9_->clear();
}

// ------------------------------------------------------------ the grid

void RendimentoCondizione::Highlight() {
  ClearHighlight();
  FlexGrid* g = msflStatistiche1_;
  if (g->Row() < 0 || g->Row() >= g->Rows() || g->Col() < 0 || g->Col() >= g->Cols()) return;
  litRow_ = g->Row();
  litCol_ = g->Col();
  g->SetCellBackColorAt(litRow_, litCol_, LightCyan());
}

void RendimentoCondizione::ClearHighlight() {
  FlexGrid* g = msflStatistiche1_;
  if (litRow_ >= 0 && litRow_ < g->Rows() && litCol_ >= 0 && litCol_ < g->Cols())
    g->SetCellBackColorAt(litRow_, litCol_, 0);
  litRow_ = litCol_ = -1;
}

void RendimentoCondizione::RowColChange() {
  // The code column is no place for the cursor, except where the grid's own
  // sort click puts it.
  if (s_.run.JobRunning < kGridClickRunning && msflStatistiche1_->Col() > 2) {
    ClearHighlight();
    msflStatistiche1_->SetCol(2);
    return;
  }
  Highlight();
}

void RendimentoCondizione::SortRows(int col, int code) {
  FlexGrid* g = msflStatistiche1_;
  ClearHighlight();
  if (g->Rows() < 3) return;
  g->SetRow(1);
  g->SetCol(col);
  g->SetRowSel(g->Rows() - 1);
  g->SetColSel(col);
  ClearHighlight();
  g->Sort(code);
  g->SetRowSel(g->Row());
}

void RendimentoCondizione::MSFLStatistiche1_Click(int row, int col) {
  FlexGrid* g = msflStatistiche1_;
  if (Running() || row < 0 || col < 0 || row >= g->Rows() || col >= g->Cols()) return;
  s_.run.JobRunning = kGridClickRunning;
  g->SetRow(row);
  g->SetCol(col);
  if (row == 0) {
    constexpr int kNumericAscending = 3, kNumericDescending = 4;
    if (col == 0) {
      // The order the rows were written in: by their code.
      g->SetCol(3);
      SortRows(3, kNumericAscending);
    } else if (col == 1 || col == 2) {
      SortRows(col, sortToggle_ == 0 ? kNumericDescending : kNumericAscending);
      sortToggle_ = sortToggle_ == 0 ? 1 : 0;
    }
    if (g->Rows() > 1) g->SetRow(1);
    Highlight();
  }
  s_.run.JobRunning = 0;
}

void RendimentoCondizione::MSFLStatistiche1_MouseUp(Qt::MouseButton button, int row) {
  FlexGrid* g = msflStatistiche1_;
  if (button != Qt::RightButton || Running() || row < 0 || row >= g->Rows()) return;
  g->SetRow(row);
  const int code = static_cast<int>(RoundHalfEven(Val(g->TextMatrix(row, 3).toStdString())));
  OpenConditionEditorOfRow(code);
}

void RendimentoCondizione::OpenConditionEditorOfRow(int code) {
  if (Running()) return;
  FlexGrid* g = msflStatistiche1_;
  restore_ = Place{g->Row(), g->TopRow()};
  if (const std::optional<YieldRowEditor> editor = YieldRowEditorOf(code); editor && !services_.JobRunning()) {
    services_.ClearCloseRequest();
    if (!services_.OpenConditionEditor(editor->window, editor->currentConditionId))
      s_.Message(113, "Rendimento Condizioni:", "La finestra " + std::string(editor->window),
                 "non e disponibile.");
  }
  // Always computed again: the counts follow the conditions as the editor
  // left them.
  ComputeConditionYield();
}

bool RendimentoCondizione::eventFilter(QObject* watched, QEvent* event) {
  if (watched == msflStatistiche1_ && event->type() == QEvent::FocusOut) ClearHighlight();
  return StatisticsWindow::eventFilter(watched, event);
}

void OpenRendimentoCondizione(ProgramState& state, RuleEditorServices& services, QMdiArea* area) {
  ShowStatisticsWindow(area, QStringLiteral("RendimentoCondizione"),
                       [&] { return new RendimentoCondizione(state, services); });
}

}  // namespace kvt
