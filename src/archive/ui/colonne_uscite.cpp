/*
 * Lets the user edit draws in memory and write them back on closing with OK or through the
 * download export. The constructor loads archive_, and the grid model reads those same rows, so a
 * row added or removed has to be announced through the model. Moving to another column, releasing
 * a key or mouse button and changing the rows all lead to ShowColumnStatistics, which fills the
 * side table and the bar chart from the selected rows. The buttons set ClosingWithOk before
 * close(), which runs through reject() and ConfirmClose() to done(); together with drawsChanged_
 * it decides whether saving is offered.
 */
#include "archive/ui/colonne_uscite.h"

#include <QDate>
#include <QFontMetrics>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "archive/internet_settings.h"
#include "archive/ui/ricerca.h"
#include "archive/value_statistics.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/numeric.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"
#include "platform/units.h"

namespace kvt {

namespace {

// The width a text needs broken at one blank into two lines (its own width
// when it has no blank): the wider line of the most even break.
int TwoLineWidth(const QFontMetrics& m, const QString& text) {
  // The unbroken width is the starting value, so a text without a blank keeps it. For three words
  // whose first break gives lines of 40 and 60 and whose second gives 70 and 30, the candidates
  // are 60 and 70, and the result is 60.
  int best = m.horizontalAdvance(text);
  for (qsizetype i = text.indexOf(' '); i >= 0; i = text.indexOf(' ', i + 1))
    best = std::min(best, std::max(m.horizontalAdvance(text.left(i)), m.horizontalAdvance(text.mid(i + 1))));
  return best;
}

// Stands in shell.MessageCode for the OpenRicerca call that follows a save; the code goes back to
// 0 afterwards.
constexpr int kEditorMode = 12345;
constexpr int kChartBase = 1545;  // twips: the bars stand on this line
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The columns whose values are small counts get the chart.
bool IsChartColumn(int c) {
  // The ranges are grid column indexes and have to follow any change in the column order. Column
  // 26, for instance, lies between two ranges and gets no chart.
  return (c >= 5 && c <= 12) || (c >= 17 && c <= 25) || (c >= 27 && c <= 30) || (c >= 41 && c <= 47) || c == 55 ||
         c == 56 || (c >= 58 && c <= 61);
}

}  // namespace

// ---------------------------------------------------------------------------

DrawGridModel::DrawGridModel(EditorArchive& archive, QObject* parent) : QAbstractTableModel(parent), a_(archive) {}

// A table has no child rows, so a valid parent must give 0, here and in columnCount.
int DrawGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(a_.rows.size());
}

int DrawGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kDrawGridColumns; }

// Grid rows count from 1 because row 0 is the heading, so grid row 1 reads a_.rows[0]. A position
// outside the table gives an empty text instead of reading past the vector. Columns 0 and 1 are
// texts of the row itself; the others are formatted from values, which is indexed by the grid
// column without an offset.
std::string DrawGridModel::CellText(int gridRow, int col) const {
  if (gridRow < 1 || gridRow > static_cast<int>(a_.rows.size()) || col < 0 || col >= kDrawGridColumns) return "";
  const EditorRow& r = a_.rows[static_cast<std::size_t>(gridRow - 1)];
  if (col == 0) return r.date;
  if (col == 1) return r.numbers;
  return DrawValueText(r.values[static_cast<std::size_t>(col)]);
}

// Model rows count from 0 and CellText from 1, hence the + 1. Other roles get an empty variant,
// which leaves the view to its defaults.
QVariant DrawGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Q(CellText(index.row() + 1, index.column()));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

// Vertical headings show the grid row number, so model row 0 is headed 1.
QVariant DrawGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return QString::fromUtf8(DrawValueHeader(section));
  return section + 1;
}

// The archive is filled outside the model, so the view has to be told to forget the rows it knew
// and read them again.
void DrawGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Expects the new draw to be the last element of the archive already: with 31 rows after the
// addition, it reports model row 30 as inserted.
void DrawGridModel::Appended() {
  const int r = static_cast<int>(a_.rows.size()) - 1;
  beginInsertRows(QModelIndex(), r, r);
  endInsertRows();
}

// Unlike Appended, this takes the row out of the archive itself, between the begin and end calls
// that the view relies on. The archive must hold at least one row; RemoveLatestDraw checks that
// first.
void DrawGridModel::RemovedLast() {
  // Called before the row leaves the archive.
  const int r = static_cast<int>(a_.rows.size()) - 1;
  beginRemoveRows(QModelIndex(), r, r);
  a_.rows.pop_back();
  endRemoveRows();
}

// ---------------------------------------------------------------------------

ColonneUscite::ColonneUscite(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("ColonneUscite");
  setWindowTitle("Aggiornamento archivio:");
  setMinimumSize(TwipsSize(13900, 8000));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);

  Model = new DrawGridModel(archive_, this);
  MSFlexGrid6_ = new QTableView;
  MSFlexGrid6_->setObjectName("MSFlexGrid6");
  MSFlexGrid6_->setModel(Model);
  // One unbroken block at a time, which lets SelectionEndRow look at the first range of the
  // selection alone.
  MSFlexGrid6_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  MSFlexGrid6_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid6_->setTabKeyNavigation(false);  // Tab goes on to the next control, as in every grid
  MSFlexGrid6_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  MSFlexGrid6_->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(255));
  MSFlexGrid6_->horizontalHeader()->setFixedHeight(TwipsToPixelsY(450));
  // The value headings take two lines in their columns.
  MSFlexGrid6_->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  // Key events arrive at the table and mouse events at its viewport, so the filter has to watch
  // both.
  MSFlexGrid6_->installEventFilter(this);
  MSFlexGrid6_->viewport()->installEventFilter(this);
  {
    // The current cell on light cyan, as the grid has always shown it.
    QPalette pal = MSFlexGrid6_->palette();
    pal.setColor(QPalette::Highlight, PaletteColor(11));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    MSFlexGrid6_->setPalette(pal);
  }
  left->addWidget(MSFlexGrid6_, 1);

  FramGrande_ = new QGroupBox;
  auto* fg = new QHBoxLayout(FramGrande_);
  auto* entry = new QGridLayout;
  entry->addWidget(new QLabel("Data:"), 0, 0);
  const char* dateLabels[3] = {"G.", "M:", "A:"};
  // One validator serves the date boxes and the number boxes. It keeps out anything but digits but
  // accepts an empty box, so judging the content is left to CheckNewDraw.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  for (int i = 0; i < 3; ++i) {
    TextNumUsc_[i] = new QLineEdit;
    TextNumUsc_[i]->setObjectName(QString("TextNumUsc%1").arg(i));
    TextNumUsc_[i]->setValidator(digits);
    MarkWholeNumberBox(TextNumUsc_[i]);
    TextNumUsc_[i]->setMaximumWidth(TwipsToPixelsX(i == 2 ? 700 : 450));
    // Captions and boxes alternate: the captions take layout columns 1, 3 and 5, the boxes 2, 4
    // and 6.
    entry->addWidget(new QLabel(dateLabels[i]), 0, 1 + 2 * i);
    entry->addWidget(TextNumUsc_[i], 0, 2 + 2 * i);
  }
  entry->addWidget(new QLabel("C. V."), 1, 0);
  // Slot 0 of TextNumCol_ stays null, so loops over these boxes must run from 1 to 5.
  for (int i = 1; i <= 5; ++i) {
    TextNumCol_[i] = new QLineEdit;
    TextNumCol_[i]->setObjectName(QString("TextNumCol%1").arg(i));
    TextNumCol_[i]->setValidator(digits);
    MarkWholeNumberBox(TextNumCol_[i]);
    TextNumCol_[i]->setMaximumWidth(TwipsToPixelsX(450));
    entry->addWidget(TextNumCol_[i], 1, i);
  }
  const char* buttons[4] = {"Elimina", "Aggiungi", "Annulla", "OK"};
  auto* bl = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    AggElim_[i] = new QPushButton(buttons[i]);
    // Otherwise Enter in one of the text boxes could press a button of the dialog.
    AggElim_[i]->setAutoDefault(false);
    bl->addWidget(AggElim_[i]);
  }
  entry->addLayout(bl, 2, 0, 1, 7);
  Label1_ = new QLabel;
  entry->addWidget(Label1_, 3, 0, 1, 5);
  ImageHelp_ = new QLabel("?");
  ImageHelp_->setObjectName("ImageHelp");
  ImageHelp_->installEventFilter(this);
  entry->addWidget(ImageHelp_, 3, 6);
  fg->addLayout(entry);

  // The chart: six bars on one base line, their counts under them, the
  // axis and the fixed scale.
  chart_ = new QFrame;
  chart_->setFrameShape(QFrame::Box);
  chart_->setFixedSize(TwipsSize(3000, 2100));
  const char* scale[5] = {"100", "80", "60", "40", "20"};
  for (int i = 0; i < 5; ++i) {
    // LabelTot_ keeps the six counts in 0 to 5, the axis text in 7 and this scale in 8 to 12; slot
    // 6 stays null. The steps are 220 twips apart, so "100" stands at 350 and "20" at 350 + 4 *
    // 220 = 1230.
    LabelTot_[8 + i] = new QLabel(scale[i], chart_);
    LabelTot_[8 + i]->setGeometry(TwipsRect(30, 350 + i * 220, 400, 200));
  }
  for (int v = 0; v < 6; ++v) {
    PictNome_[v] = new QFrame(chart_);
    // A frame does not fill its own background, so without this the Window colour set below would
    // not show as a solid bar.
    PictNome_[v]->setAutoFillBackground(true);
    QPalette pal = PictNome_[v]->palette();
    pal.setColor(QPalette::Window, PaletteColor(12));
    PictNome_[v]->setPalette(pal);
    PictNome_[v]->hide();
    LabelTot_[v] = new QLabel("0", chart_);
    LabelTot_[v]->setAlignment(Qt::AlignCenter);
    LabelTot_[v]->setGeometry(TwipsRect(480 + v * 400, 1800, 380, 220));
  }
  LabelTot_[7] = new QLabel("0     1     2     3     4     5", chart_);
  LabelTot_[7]->setGeometry(TwipsRect(540, 1580, 2400, 220));
  auto* baseLine = new QFrame(chart_);
  baseLine->setFrameShape(QFrame::HLine);
  baseLine->setGeometry(TwipsRect(450, kChartBase, 2450, 30));
  fg->addWidget(chart_);
  left->addWidget(FramGrande_);

  Frame1_ = new QGroupBox;
  auto* f1 = new QVBoxLayout(Frame1_);
  MSFlexGrid1_ = new FlexGrid;
  MSFlexGrid1_->setObjectName("MSFlexGrid1");
  f1->addWidget(MSFlexGrid1_);
  Frame1_->setFixedWidth(TwipsToPixelsX(4200));
  top->addWidget(Frame1_);

  connect(AggElim_[0], &QPushButton::clicked, this, [this] { RemoveLatestDraw(); });
  connect(AggElim_[1], &QPushButton::clicked, this, [this] { AddDraw(); });
  connect(AggElim_[2], &QPushButton::clicked, this, [this] {
    // With 0, ConfirmClose lets the window go without a question and the edits in memory are
    // dropped.
    ClosingWithOk = 0;
    close();
  });
  connect(AggElim_[3], &QPushButton::clicked, this, [this] {
    // Set before close(), because ConfirmClose reads it on the way and offers to save changed
    // draws just for this value.
    ClosingWithOk = -1;
    close();
  });
  connect(MSFlexGrid1_, &FlexGrid::Click, this, [this] {
    if (MSFlexGrid1_->MouseRow() == 0) SortStatistics();
  });
  auto* exportKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), this);
  connect(exportKey, &QShortcut::activated, this, [this] { ExportDownloadFiles(); });

  // Opening.
  MSFlexGrid1_->SetRows(269);
  MSFlexGrid1_->SetCols(6);
  const int widths[6] = {400, 560, 840, 610, 620, 510};
  const char* headers[6] = {"Val.", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};
  for (int c = 0; c < 6; ++c) {
    MSFlexGrid1_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    MSFlexGrid1_->SetColWidth(c, widths[c]);
    MSFlexGrid1_->SetTextMatrix(0, c, headers[c]);
  }
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The rows have to be loaded before Reset announces them and before their number goes to
  // SetDrawValueHeaders for the layout.
  LoadArchiveEditorGrid(s_, archive_);
  Model->Reset();
  const DrawGridLayout layout = SetDrawValueHeaders(EditorRowCount());
  // Each heading whole on at most two lines: a column as wide as its
  // heading's wider line needs, the heading row as tall as two lines.
  const QHeaderView* heading = MSFlexGrid6_->horizontalHeader();
  const QFontMetrics hm(heading->font());
  constexpr int kHeadingMargin = 10;  // the section's padding and its lines
  for (int c = 0; c < kDrawGridColumns; ++c) {
    // The designed width is a minimum. With 40 pixels designed and a wider heading line of 52, the
    // column gets 52 + 10 = 62.
    const int designed = TwipsToPixelsX(layout.columnWidthTwips[static_cast<std::size_t>(c)]);
    MSFlexGrid6_->setColumnWidth(c, std::max(designed, TwoLineWidth(hm, QString::fromUtf8(DrawValueHeader(c))) +
                                                           kHeadingMargin));
  }
  MSFlexGrid6_->horizontalHeader()->setFixedHeight(
      std::max(TwipsToPixelsY(layout.headerRowHeightTwips),
               hm.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, "Ag\nAg").height() + kHeadingMargin));
  // setModel gave the view its selection model, so this connection has to come after it. It also
  // has to come before SetCurrentCell below: StatsColumn is still -1, so selecting the latest draw
  // counts as a change of column and fills the statistics for the first time.
  connect(MSFlexGrid6_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { CurrentChanged(); });
  if (EditorRowCount() > 0) SetCurrentCell(EditorRowCount(), 1);
  ShowArchiveCaption();
}

// Choices other than 1 and 2 keep the title set in the constructor and leave Label1_ empty.
void ColonneUscite::ShowArchiveCaption() {
  if (s_.archive.ArchiveChoice == 1) {
    setWindowTitle("Aggiornamento Archivio ore 13,00");
    Label1_->setText("Archivio delle ore 13,00");
  } else if (s_.archive.ArchiveChoice == 2) {
    setWindowTitle("Aggiornamento Archivio ore 20,30");
    Label1_->setText("Archivio delle ore 20,30");
  }
}

// 0 means that there is no current cell; it cannot be mistaken for a draw, since draws start at
// grid row 1.
int ColonneUscite::CurrentGridRow() const {
  const QModelIndex i = MSFlexGrid6_->currentIndex();
  return i.isValid() ? i.row() + 1 : 0;
}

// Without a current cell the column of the drawn numbers stands in.
int ColonneUscite::CurrentCol() const {
  const QModelIndex i = MSFlexGrid6_->currentIndex();
  return i.isValid() ? i.column() : 1;
}

// Model->index returns an invalid index for a position outside the table, so such a call leaves
// the current cell as it was.
void ColonneUscite::SetCurrentCell(int gridRow, int col) {
  const QModelIndex i = Model->index(gridRow - 1, col);
  if (!i.isValid()) return;
  MSFlexGrid6_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  MSFlexGrid6_->scrollTo(i);
}

// SetCurrentCell shrinks the selection to one cell, so the range has to be selected after it. The
// statistics are refreshed outright because CurrentChanged answers to a new column, not to a new
// range of rows.
void ColonneUscite::SelectRows(int fromGridRow, int toGridRow, int col) {
  SetCurrentCell(fromGridRow, col);
  const QModelIndex a = Model->index(fromGridRow - 1, col), b = Model->index(toGridRow - 1, col);
  MSFlexGrid6_->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  ShowColumnStatistics();
}

// Gives the end of the selection that lies opposite the current cell. With rows 4 to 9 selected,
// the result is 9 when the cell is on row 4 and 4 when it is on row 9. A single selected row gives
// itself, and an empty selection gives the current row.
int ColonneUscite::SelectionEndRow() const {
  const int current = CurrentGridRow();
  const QItemSelection sel = MSFlexGrid6_->selectionModel()->selection();
  if (sel.isEmpty()) return current;
  const QItemSelectionRange& r = sel.first();
  const int topRow = r.top() + 1, bottom = r.bottom() + 1;
  return topRow == current ? bottom : topRow;
}

// Moving up or down within a column recomputes nothing here; eventFilter does that once the key or
// mouse button is released.
void ColonneUscite::CurrentChanged() {
  const int c = CurrentCol();
  if (c != StatsColumn) {
    StatsColumn = c;
    ShowColumnStatistics();
  }
}

// Works on StatsColumn and not on the grid's current column, so a caller that wants the current
// one has to store it there first. The texts of the selected cells go to the routine for the
// column's kind, its rows go into the side table, and the same texts are then counted for the
// chart.
void ColonneUscite::ShowColumnStatistics() {
  const int c = StatsColumn;
  const StatColumnKind kind = StatisticsKindOfColumn(c);
  if (kind == StatColumnKind::None) {
    Frame1_->hide();
    return;
  }
  Frame1_->show();
  // The total passed on includes the heading row, hence the + 1.
  const SelectedDraws sel = GetSelectedDraws(CurrentGridRow(), SelectionEndRow(), EditorRowCount() + 1);
  std::vector<std::string> cells;
  // Number statistics read the texts of column 1 whichever column was chosen; the other kinds read
  // their own column.
  const int dataCol = kind == StatColumnKind::Numbers ? 1 : c;
  // The bounds are clipped to existing draws, so the heading row is not taken for data: with 30
  // draws and bounds of 0 and 31, rows 1 to 30 are read.
  for (int r = sel.SelectedFirstRow; r <= sel.SelectedLastRow && r <= EditorRowCount(); ++r)
    if (r >= 1) cells.push_back(Model->CellText(r, dataCol));
  const std::string header = DrawValueHeader(dataCol);
  StatTable t = kind == StatColumnKind::Numbers ? ShowNumberStatistics(cells, header)
                : kind == StatColumnKind::Sums  ? ShowSumStatistics(cells, header)
                                                : ShowValueStatistics(cells, header);
  FlexGrid* g = MSFlexGrid1_;
  g->SetRedraw(false);
  // Remembered because the colouring in the loop moves the current cell from row to row.
  const int r0 = g->Row(), c0 = g->Col();
  g->SetRows(t.gridRows);
  // Grid row r shows t.rows[r - 1], so t.gridRows may be at most one more than the number of rows
  // in t.
  for (int r = 1; r < t.gridRows; ++r) {
    const StatRow& row = t.rows[static_cast<std::size_t>(r - 1)];
    g->SetTextMatrix(r, 0, QString::number(row.value));
    g->SetTextMatrix(r, 1, QString::number(row.count));
    g->SetTextMatrix(r, 2, Q(WithDecimalComma(row.frequency)));
    g->SetTextMatrix(r, 3, QString::number(row.delay));
    g->SetTextMatrix(r, 4, QString::number(row.longest));
    g->SetTextMatrix(r, 5, Q(WithDecimalComma(row.cycle)));
    // The colour and the bold type go to the current cell, so it has to stand on this row's last
    // column first.
    g->SetRow(r);
    g->SetCol(5);
    g->SetCellForeColor(row.cycleColour);
    g->SetCellFontBold(row.cycleBold);
  }
  // The new table can be shorter than the one before. If the old row is gone, the last row written
  // stays current.
  if (r0 < t.gridRows) g->SetRow(r0);
  g->SetCol(c0);
  g->SetRedraw(true);
  Frame1_->setTitle(Q(t.caption));
  // The rows have just been written afresh, so the next click on a heading starts again with order
  // 4.
  StatsSortOrder = 0;

  const bool chart = IsChartColumn(c);
  valueCounts_ = {};
  if (chart) {
    for (const std::string& cell : cells) {
      const long long v = RoundHalfEven(Val(cell));
      // Values outside 0 to 5 have no bar and are left out, so the six counts can add up to less
      // than the number of selected draws.
      if (v >= 0 && v <= 5) ++valueCounts_[static_cast<std::size_t>(v)];
    }
  }
  DrawValueChart(chart);
}

// With shown false the heights and the displayed counts are zero, which hides the bars and sets
// the labels to 0.
void ColonneUscite::DrawValueChart(bool shown) {
  chartHeights_ = shown ? ChartBarHeights(valueCounts_) : std::array<int, 6>{};
  for (int v = 0; v < 6; ++v) {
    const int h = chartHeights_[static_cast<std::size_t>(v)];
    PictNome_[v]->setVisible(h > 0);
    // A bar grows upwards by moving its top edge: a height of 600 puts the top at 1545 - 600 = 945
    // and leaves the foot on the base line. Bar and count share their centre; for value 2 that is
    // 1320 + 150 = 1280 + 190 = 1470.
    PictNome_[v]->setGeometry(TwipsRect(520 + v * 400, kChartBase - h, 300, h));
    LabelTot_[v]->setText(QString::number(shown ? valueCounts_[static_cast<std::size_t>(v)] : 0));
  }
}

void ColonneUscite::SortStatistics() {
  FlexGrid* g = MSFlexGrid1_;
  const int col = g->MouseCol();
  // Fewer than three rows means a heading with at most one line of values, which leaves nothing to
  // sort.
  if (col < 0 || g->Rows() < 3) return;
  // The order flips at each sort whichever column is clicked, so going to another heading also
  // changes it.
  StatsSortOrder = StatsSortOrder == 4 ? 3 : 4;
  // The selection covers the clicked column from row 1 down, which leaves the heading row out of
  // it.
  g->SetRow(1);
  g->SetRowSel(g->Rows() - 1);
  g->SetCol(col);
  g->SetColSel(col);
  g->Sort(StatsSortOrder);
}

void ColonneUscite::AddDraw() {
  NewDrawFields f;
  for (int i = 0; i < 3; ++i) f.date[static_cast<std::size_t>(i)] = TextNumUsc_[i]->text().toStdString();
  // The boxes count from 1 and the fields from 0, hence the - 1.
  for (int i = 1; i <= 5; ++i) f.numbers[static_cast<std::size_t>(i - 1)] = TextNumCol_[i]->text().toStdString();
  EditorRow row;
  std::array<int, 5> numbers{};
  // On a refusal the boxes keep what was typed, so that it can be corrected and tried again.
  if (!CheckNewDraw(f, row, numbers)) {
    s_.Message(113, "Informazione:", "Inserire nel campo data la data = Es. 16  6  2016",
               "Inserire la colonna vincente progressivamente.",
               "Puo darsi che il 5+ sia uguale alla colonna vincente inserita.",
               "Puo darsi che la data non sia inserita giusta.");
    return;
  }
  // The qualified name picks the free function; the plain one would find this class's own method.
  // The row has to be in the archive before Appended announces it, and announced before the
  // current cell can move to it.
  kvt::AddDraw(archive_, std::move(row), numbers);
  Model->Appended();
  SetCurrentCell(EditorRowCount(), 1);
  drawsChanged_ = 1;
  for (QLineEdit* e : TextNumUsc_) e->clear();
  for (int i = 1; i <= 5; ++i) TextNumCol_[i]->clear();
  // The statistics count the new draw too, whichever column they show.
  StatsColumn = CurrentCol();
  // Called outright, because SetCurrentCell refreshes nothing when column 1 was the current one
  // already.
  ShowColumnStatistics();
}

// Takes the draw out of memory; the archive on disk keeps it until a save.
void ColonneUscite::RemoveLatestDraw() {
  if (EditorRowCount() < 1) return;
  // Brings the draw in question into view before the box asks about it.
  SetCurrentCell(EditorRowCount(), 0);
  const std::string date = Model->CellText(EditorRowCount(), 0);
  // Only an explicit "Sì" removes the draw; closing the box keeps it.
  if (s_.Message(103, "Eliminazione:", "", "", "Eliminare la colonna con Data = " + date) != 1) return;
  Model->RemovedLast();
  if (EditorRowCount() > 0) SetCurrentCell(EditorRowCount(), 1);
  drawsChanged_ = 1;
  ShowColumnStatistics();
}

// Returns whether the window may close. Without changes, or when OK was not the button pressed, it
// agrees at once. Otherwise answer 1 saves first, answer 3 keeps the window open, and another
// answer closes without saving.
bool ColonneUscite::ConfirmClose() {
  if (drawsChanged_ == 1 && ClosingWithOk == -1) {
    const int answer = s_.Message(120, "Colonne vincenti:", "", "Salvare le modifiche", "alle colonne vincenti?");
    if (answer == 3) return false;
    if (answer == 1) {
      if (!MayReplaceDamagedArchives()) {
        // Back to 0, so that Esc can leave without the question coming up again. The edits stay in
        // memory, and pressing OK starts a new attempt; the two failures below do the same.
        ClosingWithOk = 0;
        return false;
      }
      const SaveArchiveResult r = SaveArchive(s_, archive_);
      if (r == SaveArchiveResult::ArchiveChanged) {
        s_.Message(113, "Salvataggio non effettuato:", "", "L'archivio e stato modificato nel frattempo:",
                   "le colonne aggiunte non sono state salvate.", "Chiudere e riaprire l'archivio.");
        ClosingWithOk = 0;
        return false;
      }
      if (r == SaveArchiveResult::WriteFailed) {
        s_.Message(113, "Salvataggio non effettuato:", "", "Non e stato possibile scrivere l'archivio:",
                   "le colonne aggiunte non sono state salvate.");
        ClosingWithOk = 0;
        return false;
      }
      // Recounted after the save has succeeded and before the search window opens.
      CountWorkingDraws(s_);
      s_.shell.MessageCode = kEditorMode;
      OpenRicerca(s_, this);
      s_.shell.MessageCode = 0;
    }
  }
  return true;
}

// Asks file by file and stops at the first refusal, which leaves the whole list in place, so the
// next save asks from the beginning. Once every file has been agreed to, the list is emptied and
// later saves in this window do not ask again.
bool ColonneUscite::MayReplaceDamagedArchives() {
  for (const EditorArchiveDamage& d : damaged_)
    if (!MayReplaceDamagedFile(s_, "Aggiornamento archivio:", d.file,
                               "sarà riscritto con le estrazioni che la finestra mostra."))
      return false;
  damaged_.clear();
  return true;
}

// close() ends up here too, since QDialog turns the closing of a visible dialog into reject().
// Returning without done() keeps the window open.
void ColonneUscite::reject() {
  // Esc and the close box save nothing unless "OK" was pressed last.
  if (!ConfirmClose()) return;
  done(QDialog::Rejected);
}

// The flag makes sure that the position is stored once even if done() runs again, and it is stored
// before the base class hides the window.
void ColonneUscite::done(int result) {
  if (!closing_) {
    closing_ = true;
    StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  }
  QDialog::done(result);
}

// The checks run from the question to the version file to the damaged archives, and nothing is
// written until all have passed. A failure at any step leaves the window open.
void ColonneUscite::ExportDownloadFiles() {
  if (s_.Message(103, "Salvataggiò colonne vincenti per Internet:", "", "Salvare le colonne vincenti",
                 "per poterle inserire in internet.") != 1)
    return;
  const std::filesystem::path folder = DownloadExportFolderOf(s_);
  std::error_code ec;
  const std::filesystem::path version = folder / "versione.txt";
  if (!std::filesystem::exists(version, ec)) {
    s_.Message(113, "Salvataggiò colonne vincenti per Internet:", "", "Esportazione non effettuata:",
               "manca il file " + version.string());
    return;
  }
  const std::string info = ReadVersionFile(version).info;
  if (!MayReplaceDamagedArchives()) return;
  // Saves whether or not draws were changed, and goes on just after a successful save, so the
  // export does not run ahead of the archive on disk.
  if (SaveArchive(s_, archive_) != SaveArchiveResult::Saved) {
    s_.Message(113, "Salvataggiò colonne vincenti per Internet:", "", "Esportazione non effettuata:",
               "l'archivio non e stato salvato.");
    return;
  }
  CountWorkingDraws(s_);
  std::string why;
  if (!kvt::ExportDownloadFiles(s_, folder, info, QDate::currentDate().toString("dd/MM/yyyy").toStdString(), &why)) {
    s_.Message(113, "Salvataggiò colonne vincenti per Internet:", "", "Esportazione non effettuata:", why);
    return;
  }
  // The draws are on disk by now, so both flags are cleared and close() passes ConfirmClose
  // without asking.
  ClosingWithOk = 0;
  drawsChanged_ = 0;
  close();
}

// The program's help viewer, at this window's page.
void ColonneUscite::ShowHelp() { s_.hooks->ShowHelp(); }

// Shift is part of the tested mask, so Ctrl+Alt+Shift+C does not export, while modifiers outside
// the mask, such as the keypad's, make no difference. Other keys go on to QDialog, Esc among them.
void ColonneUscite::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  // The export's keys reach here when the shortcut is not active.
  if (event->key() == Qt::Key_C && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                                       (Qt::ControlModifier | Qt::AltModifier)) {
    ExportDownloadFiles();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Dragging, or Shift with the arrow keys, changes the selected rows without leaving the column,
// which CurrentChanged ignores; hence the refresh on release. The event still goes on to the base
// class.
bool ColonneUscite::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSFlexGrid6_ && event->type() == QEvent::KeyRelease &&
      ReleaseActs(MSFlexGrid6_, *static_cast<QKeyEvent*>(event), MovingKeys::Act)) {
    StatsColumn = CurrentCol();
    ShowColumnStatistics();
  } else if (watched == MSFlexGrid6_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    StatsColumn = CurrentCol();
    ShowColumnStatistics();
  } else if (watched == ImageHelp_ && event->type() == QEvent::MouseButtonRelease) {
    ShowHelp();
  }
  return QDialog::eventFilter(watched, event);
}

void OpenColonneUscite(ProgramState& state, QWidget* parent) {
  // The server and the addresses may have been changed in their file.
  LoadInternetSettings(state);
  // Told before anything of them shows: an archive saved in two bytes a
  // character holds no line the grid could show, so the editor does not
  // open on it; lines that are no draw are shown, and a save asks first.
  std::vector<EditorArchiveDamage> damaged = ArchiveEditorDamage(state);
  // Each damaged file is reported before the decision below, so the user learns the reason even
  // when the editor then does not open.
  for (const EditorArchiveDamage& d : damaged) TellFileDamaged(state, "Aggiornamento archivio:", d.file, d.damage);
  if (std::any_of(damaged.begin(), damaged.end(), [](const EditorArchiveDamage& d) { return d.twoByte; })) return;
  ColonneUscite w(state, parent);
  // Handed over before exec(), so that a save made in the window finds the list. Moving it empties
  // the local one, so this comes after both passes over it.
  w.SetDamagedArchives(std::move(damaged));
  w.exec();
}

}  // namespace kvt
