/*
 * Runs the modal window in which the user edits a copy of the prediction, picks a ready table that
 * suits it, and adopts, prints or views that table. An edit changes prediction_, then
 * RefreshCatalogueList recounts it, builds the partial key and refills the list. The selected row
 * in turn sets ReducedKey, the cost and the distribution grid. The commands load the table of that
 * row through LoadChosen; adopting closes the window, while printing and viewing hold a
 * BorrowedColumnSet as they fill the column store and open another window. Grid and box signals
 * can fire in the middle of these steps, so fillingList_ and countGuard_ hold the handlers back.
 */
#include "reduced/ui/gest_ridotti.h"

#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// The prediction copy's cells.
constexpr int kNumberCellTwips = 330, kNumberRowTwips = 240;

// The first two paint the marks 1 and 2 of the prediction. kCurrent serves both the current cell
// of the list and the bands of the distribution grid.
constexpr std::int32_t kInPlay = RgbLong(255, 0, 0);
constexpr std::int32_t kFixed = RgbLong(255, 255, 0);
constexpr std::int32_t kCurrent = RgbLong(0, 255, 255);
constexpr std::int32_t kFiller = RgbLong(0, 255, 0);

// The windows the six view buttons open.
constexpr const char* kViewWindows[] = {"StampaTab", "Comfronto2", "Comfronto", "Confrontiamo", "Tortaa", "spoglio"};
// Entry i of the names, of these tips and of the icons in BuildWindow belongs to button
// ComTabulato_i, so the three lists must keep one order.
constexpr const char* kViewTips[] = {"  Visualizza Ridotto  ", " Distribuzione vincite ", " Grafico vincite ",
                                     " Grafico vincite ",      " Grafico vincite ",       " Grafico vincite "};

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& r) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(r);
  return l;
}

}  // namespace

// The order matters: the window must exist before its grids are filled, and the prediction must be
// copied before the list is filtered by it. Steps 3, 5 and 7 of the numbering are in BuildWindow.
GestRidotti::GestRidotti(ProgramState& state, GestRidottiLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("GestRidotti");
  setWindowTitle("Ridotti Immediati:");
  // 1-2. The catalogue, read once per opening.
  fillingList_ = false;
  matchFound_ = false;
  records_ = BuildCatalogueRecords(ReadReducedCatalogue(s_.home));
  BuildWindow();
  // 4. The saved place.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // 6. The prediction of the current system.
  CopyPredictionToWindow();
  // 8. The list for it.
  RefreshCatalogueList();
  // 9. The play number.
  s_.settings.LastPlayNumber = ReadCounterFile(s_.home, s_.system.ContestNumber);
  // A scroll bar signals only a change of value. It stands at 1 after BuildWindow, so a first play
  // number of 1 would signal nothing; the name is therefore also set by hand below.
  hScrNome_->setValue(FirstPlayNumber(s_.settings.LastPlayNumber));
  playName_ = PlayNameOf(hScrNome_->value());
  labNome_->setText(Q(playName_));
  // 10. At least one data row; row 1 current and selected.
  if (list_->Rows() < 2) list_->SetRows(2);
  selectedRow_ = 1;
  list_->SetRow(1);
  list_->SetCol(0);
  // Called directly, so that the key, the cost and the distribution are set whether or not the
  // moves above signalled a change.
  OnListRowColChange();
  // 11. The cells after 55.
  for (int c = 5; c <= 9; ++c) numbers_->SetCellBackColorAt(5, c, kFiller);
}

GestRidotti::~GestRidotti() = default;

void GestRidotti::BuildWindow() {
  resize(TwipsSize(kWidthTwips, kMinHeightTwips));
  setMinimumSize(TwipsSize(kWidthTwips, kMinHeightTwips));
  setMaximumWidth(TwipsSize(kWidthTwips, kMinHeightTwips).width());

  frame2_ = new QGroupBox("Inserisci  ridotto", this);
  frame2_->setObjectName("Frame2");
  list_ = new FlexGrid(frame2_);
  list_->setObjectName("MSFGestioneS");
  // 3, 5. The list grid.
  list_->SetCols(8);
  list_->SetRows(1);
  list_->SetFixedRows(1);
  list_->SetFixedCols(0);
  // The last three columns have no heading but carry data: the catalogue entry, the column count
  // again and the kind of table. ChosenEntry and ChosenKind read columns 5 and 7 back, so moving a
  // column means changing those readers and WriteListRow too.
  const char* heads[] = {"Numeri In Gioco", "Fisse", "Vincite Garantite", "Punti", "N\u00b0 Colonne", "", "", ""};
  const int widths[] = {900, 600, 800, 1100, 800, 2800, 800, 900};
  for (int c = 0; c < 8; ++c) {
    list_->SetColWidth(c, widths[c]);
    if (c <= 4) list_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    list_->SetTextMatrix(0, c, QString::fromUtf8(heads[c]));
  }
  list_->SetRowHeight(0, 400);
  list_->SetWordWrap(true);  // the headings take two lines
  connect(list_, &FlexGrid::RowColChange, this, &GestRidotti::OnListRowColChange);
  // A click on row 0 is a click on a heading and sorts the list; other rows are handled by
  // RowColChange.
  connect(list_, &FlexGrid::Click, this, [this] {
    if (list_->MouseRow() == 0) HeadingClick(list_->MouseCol());
  });

  frame1_ = new QGroupBox("Pronostico", this);
  frame1_->setObjectName("Frame1");
  numbers_ = new FlexGrid(frame1_);
  numbers_->setObjectName("MSFlexGrid3");
  numbers_->SetRows(6);
  numbers_->SetCols(10);
  numbers_->SetFixedRows(0);
  numbers_->SetFixedCols(0);
  numbers_->horizontalHeader()->hide();
  numbers_->verticalHeader()->hide();
  // Ten columns and six rows shown whole, without scroll bars, and the
  // commands beside them inside the frame.
  numbers_->setFrameShape(QFrame::NoFrame);
  numbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  numbers_->setGeometry(TwipsRect(120, 260, 10 * kNumberCellTwips, 6 * kNumberRowTwips));
  // The filter sees the keys before the grid does, which lets eventFilter turn them into marks.
  numbers_->installEventFilter(this);
  // The last argument tells the buttons apart: 1 left, 2 right, 4 middle. The left click takes the
  // grid's current cell, the other two the cell reported with the press.
  connect(numbers_, &FlexGrid::Click, this, [this] { NumberGridClick(numbers_->Row(), numbers_->Col(), 1); });
  connect(numbers_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, int row, int col) {
    if (b == Qt::RightButton) NumberGridClick(row, col, 2);
    if (b == Qt::MiddleButton) NumberGridClick(row, col, 4);
  });
  commCanc_ = new QPushButton("Cancella:", frame1_);
  commCanc_->setObjectName("CommCanc");
  commCanc_->setGeometry(TwipsRect(3540, 260, 1500, 360));
  connect(commCanc_, &QPushButton::clicked, this, &GestRidotti::CommCanc_Click);
  commComputer_ = new QPushButton("Pronostico casuale", frame1_);
  commComputer_->setObjectName("commComputer");
  commComputer_->setGeometry(TwipsRect(3540, 700, 1500, 360));
  connect(commComputer_, &QPushButton::clicked, this, &GestRidotti::DrawRandomPrediction);
  texNumComp_ = new QLineEdit(frame1_);
  texNumComp_->setObjectName("texNumComp");
  texNumComp_->setGeometry(TwipsRect(3540, 1140, 500, 300));
  texNumComp_->installEventFilter(this);
  MarkWholeNumberBox(texNumComp_);
  // This signal also comes when the program sets the text, which is why OnCountChange tests two
  // flags before it acts.
  connect(texNumComp_, &QLineEdit::textChanged, this, &GestRidotti::OnCountChange);
  AddLabel(frame1_, " Da  1  a  55", TwipsRect(4080, 1160, 1000, 260));

  frame3_ = new QGroupBox("Distribuzione  vincite", this);
  frame3_->setObjectName("Frame3");
  distribution_ = new FlexGrid(frame3_);
  distribution_->setObjectName("MSFlexGrid2");
  // 7. The distribution grid.
  distribution_->SetRows(50);
  distribution_->SetCols(8);
  distribution_->SetFixedRows(1);
  distribution_->SetFixedCols(0);
  distribution_->SetRowHeight(0, 350);
  const char* dheads[] = {"Numeri", "Cinque", "Quattro", "Tre", "Due", "Uno", "Zero", "Per%"};
  const int dwidths[] = {700, 600, 800, 800, 1000, 1000, 1200, 800};
  for (int c = 0; c < 8; ++c) {
    distribution_->SetColWidth(c, dwidths[c]);
    distribution_->SetColAlignment(c, c <= 6 ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter);
    distribution_->SetTextMatrix(0, c, dheads[c]);
  }
  // "Per%" takes the room the others leave beside the scroll bar: its 800
  // twips would end past the grid's edge.
  distribution_->SetLastColFillsGrid(true);

  frame5_ = new QGroupBox(this);
  frame5_->setObjectName("Frame5");
  const char* apri[] = {"&Adatta al pronostico", "", "&Chiudi"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(apri[i]), frame5_);
    b->setObjectName(QStringLiteral("CommApri_%1").arg(i));
    b->setGeometry(TwipsRect(120 + i * 1900, 240, 1800, 480));
    // The index is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    connect(b, &QPushButton::clicked, this, [this, i] { CommApri_Click(i); });
    commApri_[static_cast<std::size_t>(i)] = b;
  }
  commApri_[1]->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  commApri_[1]->setToolTip("  Imposta Per Stampa  ");
  const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
                                          QStyle::SP_FileDialogInfoView,     QStyle::SP_FileDialogListView,
                                          QStyle::SP_DesktopIcon,            QStyle::SP_DialogApplyButton};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(frame5_);
    b->setObjectName(QStringLiteral("ComTabulato_%1").arg(i));
    b->setIcon(style()->standardIcon(icons[i]));
    b->setToolTip(kViewTips[i]);
    b->setGeometry(TwipsRect(120 + i * 560, 840, 480, 480));
    connect(b, &QPushButton::clicked, this, [this, i] { ComTabulato_Click(i); });
    comTabulato_[static_cast<std::size_t>(i)] = b;
  }
  frame4_ = new QGroupBox("Costo del Ridotto:", frame5_);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(5900, 180, 3000, 1200));
  labPrezzo_ = AddLabel(frame4_, "", TwipsRect(120, 300, 1700, 300));
  labPrezzo_->setObjectName("LabPrezzo");
  AddLabel(frame4_, "Lire, Euro", TwipsRect(1900, 300, 1000, 300));
  labNumCol_ = AddLabel(frame4_, "", TwipsRect(120, 720, 1700, 300));
  labNumCol_->setObjectName("LabNumCol");
  AddLabel(frame4_, QString::fromUtf8("Col N\u00b0"), TwipsRect(1900, 720, 1000, 300));

  AddLabel(frame5_, "Quote:", TwipsRect(9100, 240, 700, 300));
  quotes_ = AddLabel(frame5_, "1", TwipsRect(9800, 240, 700, 300));
  quotes_->setObjectName("Quotes");
  hScrQuoteS_ = new QScrollBar(Qt::Horizontal, frame5_);
  hScrQuoteS_->setObjectName("HScrQuoteS");
  hScrQuoteS_->setRange(1, 1000);
  hScrQuoteS_->setValue(1);
  hScrQuoteS_->setGeometry(TwipsRect(9100, 560, 3300, 260));
  // Connected after the start value is set, so opening the window leaves ReceiptQuotaCount alone;
  // it changes only once the bar is moved.
  connect(hScrQuoteS_, &QScrollBar::valueChanged, this, [this](int v) {
    quotes_->setText(QString::number(v));
    s_.settings.ReceiptQuotaCount = v;
  });
  AddLabel(frame5_, "Nome:", TwipsRect(9100, 900, 700, 300));
  labNome_ = AddLabel(frame5_, "1", TwipsRect(9800, 900, 1200, 300));
  labNome_->setObjectName("LabNome");
  hScrNome_ = new QScrollBar(Qt::Horizontal, frame5_);
  hScrNome_->setObjectName("HScrNome");
  hScrNome_->setRange(1, 32760);
  hScrNome_->setValue(1);
  hScrNome_->setGeometry(TwipsRect(9100, 1220, 3300, 260));
  // playName_ follows the bar here, and the print and view commands take the name from it.
  connect(hScrNome_, &QScrollBar::valueChanged, this, [this](int v) {
    playName_ = PlayNameOf(v);
    labNome_->setText(Q(playName_));
  });
  imageHelp_ = new QToolButton(frame5_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setGeometry(TwipsRect(12000, 160, 400, 360));
  connect(imageHelp_, &QToolButton::clicked, this, [this] {
    if (links_.showHelp) links_.showHelp();
  });
  // No button is pressed by an Enter meant for the grids or the count box:
  // behind them "Cancella:" would clear the prediction, "Pronostico casuale"
  // replace it. Enter presses the button that has the focus.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  SetCancelButton(this, commApri_[2]);
  // Gives the frames a first place at the smallest height; resizeEvent repeats it with the real
  // one.
  LayOut(kMinHeightTwips);
}

// -------------------------------------------------------------- layout

void GestRidotti::LayOut(int h) {
  // `h` is in twips. The frames of the commands and of the prediction keep their size and move
  // with the lower edge, while the list and the distribution take the added height: from h 9000 to
  // 10000 the distribution frame grows from 6400 to 7400.
  frame5_->setGeometry(TwipsRect(120, h - 2500, 12500, 1900));
  frame3_->setGeometry(TwipsRect(5400, 120, 7220, h - 2600));
  distribution_->setGeometry(TwipsRect(120, 260, 6980, h - 2600 - 350));
  frame2_->setGeometry(TwipsRect(120, 120, 5160, h - 4360));
  list_->setGeometry(TwipsRect(120, 260, 4920, h - 4360 - 600 + 300));
  frame1_->setGeometry(TwipsRect(120, h - 4270, 5160, 1720));
}

void GestRidotti::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The event gives pixels, the layout works in twips. The lower limit keeps the frames from
  // shrinking below their size in the smallest window.
  LayOut(std::max(PixelsToTwipsY(event->size().height()), kMinHeightTwips));
}

// ------------------------------------------------------ prediction copy

void GestRidotti::CopyPredictionToWindow() {
  // Hidden while its cells are rewritten, so that the grid is not redrawn for each of them.
  numbers_->hide();
  for (int c = 0; c < 10; ++c) {
    numbers_->SetColWidth(c, kNumberCellTwips);
    numbers_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  }
  for (int r = 0; r < 6; ++r) numbers_->SetRowHeight(r, kNumberRowTwips);
  for (int n = 1; n <= 55; ++n) {
    // Ten numbers to a row, counted from 0: 37 goes to row 3, column 6, and 55 to row 5, column 4.
    numbers_->SetTextMatrix((n - 1) / 10, (n - 1) % 10, " " + QString::number(n));
    // Only the marks 1 (in play) and 2 (fixed) are taken over; another value counts as unmarked.
    // Later edits touch this copy, not the current system.
    prediction_[n] = s_.system.Prediction[n] == 1 || s_.system.Prediction[n] == 2 ? s_.system.Prediction[n] : 0;
    PaintNumber(n);
  }
  numbers_->SetRow(0);
  numbers_->SetCol(0);
  numbers_->show();
}

// The colour is set nowhere else from the mark, so a change to prediction_[n] needs this call to
// show.
void GestRidotti::PaintNumber(int n) {
  const Long v = prediction_[n];
  numbers_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, v == 2 ? kFixed : v == 1 ? kInPlay : 0);
}

// ---------------------------------------------------------- the list

void GestRidotti::RefreshCatalogueList() {
  // The inPlay count includes the fixed numbers, which are taken off here: twelve marked numbers
  // with two fixed among them give 10 in play and 2 fixed.
  const PredictionCounts counts = CountPrediction(prediction_);
  const int inPlay = counts.inPlay - counts.fixed;
  s_.reduced.FixedCount = static_cast<std::int16_t>(counts.fixed);
  frame1_->setTitle(Q(PredictionCaption(inPlay, counts.fixed)));
  // A first cost, from the combinations of the numbers in play. UpdateSelectedRow replaces it with
  // the cost of the chosen table.
  s_.system.SystemCostText = FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay,
                                                  s_.tables.CombinationCounts[inPlay]);
  // Must be set before the list is filled: FillCatalogueList filters the records by this tag.
  s_.system.SystemOriginTag = PartialKey(inPlay, counts.fixed);
  matchFound_ = false;
  // Rebuilding the rows can move the current cell. While this flag is set OnListRowColChange
  // returns at once, so no half-filled row is taken as the choice.
  fillingList_ = true;
  FillCatalogueList();
  // Comes after the fill, which sets the matchFound_ that enables the buttons.
  UpdateCommands();
  fillingList_ = false;
}

void GestRidotti::FillCatalogueList() {
  list_->hide();
  // The coloured cell goes with the old rows. Forgetting it keeps a later switch-off from touching
  // a cell of the new list.
  highlightRow_ = highlightCol_ = -1;
  list_->SetRows(1);
  const CatalogueListing listing =
      FilterCatalogue(records_, s_.system.SystemOriginTag, CountPrediction(prediction_).inPlay == 0);
  matchFound_ = listing.matchFound;
  listed_ = listing.records;
  // The heading and at least one row: no records give 2 rows, three records give 4. Row 1 can thus
  // be selected even in an empty list.
  list_->SetRows(std::max<int>(2, static_cast<int>(listed_.size()) + 1));
  for (std::size_t i = 0; i < listed_.size(); ++i)
    WriteListRow(static_cast<int>(i) + 1, records_[static_cast<std::size_t>(listed_[i])]);
  // The spare row is blanked, so that ChosenEntry and ChosenKind give empty strings for it.
  if (listed_.empty()) {
    for (int c = 0; c < 8; ++c) list_->SetTextMatrix(1, c, "");
    list_->SetRowHeight(1, 320);
  }
  list_->show();
}

void GestRidotti::WriteListRow(int row, const CatalogueRecord& r) {
  // The column count is written twice: UpdateSelectedRow works out the cost from column 4 and
  // shows the text of column 6.
  const std::string cells[] = {r.NumbersInPlayText, r.FixedText,       r.WinsText,        r.PointsText,
                               r.ColumnCountText,   r.EntryText,       r.ColumnCountText, r.Kind};
  for (int c = 0; c < 8; ++c) list_->SetTextMatrix(row, c, Q(cells[c]));
  list_->SetRowHeight(row, 320);
}

void GestRidotti::UpdateCommands() {
  // Without a windowAvailable link no window counts as available, and the buttons that depend on
  // one stay disabled.
  auto available = [this](const char* name) { return links_.windowAvailable && links_.windowAvailable(name); };
  commApri_[0]->setEnabled(matchFound_);
  commApri_[1]->setEnabled(matchFound_ && available("ImpostaStampa"));
  for (int i = 0; i < 6; ++i) comTabulato_[static_cast<std::size_t>(i)]->setEnabled(matchFound_ && available(kViewWindows[i]));
}

// Remembers the cell it coloured, because the current cell has often moved by the time the colour
// is removed. The bounds are tested again on removal, since the list may have become shorter.
void GestRidotti::SetListCellHighlighted(bool on) {
  if (on) {
    highlightRow_ = list_->Row();
    highlightCol_ = list_->Col();
    if (highlightRow_ >= 1) list_->SetCellBackColorAt(highlightRow_, highlightCol_, kCurrent);
  } else if (highlightRow_ >= 1 && highlightRow_ < list_->Rows() && highlightCol_ >= 0) {
    list_->SetCellBackColorAt(highlightRow_, highlightCol_, 0);
    highlightRow_ = highlightCol_ = -1;
  }
}

void GestRidotti::OnListRowColChange() {
  if (fillingList_) return;
  // The old cell is cleared before the column test, because a move back to column 4 can run this
  // method again from inside SetCol.
  SetListCellHighlighted(false);
  // Columns after 4 hold data for the commands and are not meant to be current.
  if (list_->Col() > 4) {
    list_->SetCol(4);
    return;  // the move back runs this again
  }
  selectedRow_ = list_->Row();
  SetListCellHighlighted(true);
  UpdateSelectedRow();
}

void GestRidotti::UpdateSelectedRow() {
  const int r = list_->Row();
  if (r < 1 || r >= list_->Rows()) return;
  // The entry text of the row becomes the key of the table, and the distribution read at the end
  // of this method depends on it.
  s_.reduced.ReducedKey = list_->TextMatrix(r, 5).toStdString();
  const double n = LeadingNumber(list_->TextMatrix(r, 4).toStdString());
  labNumCol_->setText(list_->TextMatrix(r, 6));
  // A count of 0, or one that is not a number above it, has no cost to work out.
  if (n > 0) {
    s_.system.SystemCostText =
        FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, static_cast<long long>(n));
    labPrezzo_->setText(Q(s_.system.SystemCostText));
  }
  ShowTableWinDistribution();
}

void GestRidotti::ShowTableWinDistribution() {
  const std::string kind = ChosenKind();
  if (kind != "Ridotto" && kind != "Ortogonale") return;
  const auto d = ReadTableWinDistribution(s_.home, s_.reduced.ReducedKey);
  if (!d) return;
  FlexGrid* g = distribution_;
  // One row more than the distribution has, for the headings in row 0.
  g->SetRows(static_cast<int>(d->rowCount) + 1);
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 0; c < 8; ++c) {
      // Text and colour are both cleared, since cells may still hold those of the table shown
      // before.
      g->SetTextMatrix(r, c, "");
      g->SetCellBackColorAt(r, c, 0);
    }
  for (std::size_t i = 0; i < d->rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const TableDistributionRow& row = d->rows[i];
    // A separator is a coloured band without text between two blocks. Column 0 is left out of the
    // band.
    if (row.separator) {
      g->SetRowHeight(r, 350);
      for (int c = 1; c <= 7; ++c) g->SetCellBackColorAt(r, c, kCurrent);
      continue;
    }
    g->SetRowHeight(r, 250);
    g->SetTextMatrix(r, 0, Q(row.block));
    // Column 0 holds the block name, so the cells are shifted by one: cells[0] goes to column 1.
    for (int c = 1; c <= 7; ++c) g->SetTextMatrix(r, c, Q(row.cells[static_cast<std::size_t>(c - 1)]));
  }
  const int n = static_cast<int>(d->rowCount);
  // The last row closes the grid with the same band.
  g->SetRowHeight(n, 350);
  for (int c = 1; c <= 7; ++c) g->SetCellBackColorAt(n, c, kCurrent);
  // Scrolls to the end, with the last six rows from the top: of 20 rows the first one in view is
  // 15.
  if (n > 6) g->SetTopRow(n - 5);
}

void GestRidotti::HeadingClick(int col) {
  // A click on a heading after the fifth sorts by the column count in column 4.
  const int c = std::clamp(col, 0, 4);
  const int rows = static_cast<int>(listed_.size());
  // Counted from listed_ and not from the grid, which has a blank row when nothing matches. With a
  // single record there is nothing to sort, but the direction still flips below.
  if (rows > 1) {
    // The colour belongs to the cell and would stay behind when the texts move, so it is removed
    // first.
    SetListCellHighlighted(false);
    std::vector<std::array<QString, 8>> data(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < 8; ++k) data[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = list_->TextMatrix(r + 1, k);
    // A stored 0 makes this click sort from the largest down; the flag is flipped after the sort,
    // so the next click on the same column turns the order round.
    const bool descending = sortDescending_[static_cast<std::size_t>(c)] == 0;
    std::stable_sort(data.begin(), data.end(), [&](const auto& a, const auto& b) {
      // Compared as numbers, because as text "10" would come before "9". The sort is stable, so
      // rows with equal values keep the order of an earlier sort by another column.
      const double x = LeadingNumber(a[static_cast<std::size_t>(c)].toStdString());
      const double y = LeadingNumber(b[static_cast<std::size_t>(c)].toStdString());
      return descending ? x > y : x < y;
    });
    // Only the grid texts are reordered. listed_ keeps the catalogue order, so after a sort
    // listed_[i] need not be the record shown in row i + 1.
    fillingList_ = true;
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < 8; ++k) list_->SetTextMatrix(r + 1, k, data[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]);
    fillingList_ = false;
  }
  sortDescending_[static_cast<std::size_t>(c)] = sortDescending_[static_cast<std::size_t>(c)] == 0 ? 1 : 0;
  list_->SetRow(1);
  list_->SetCol(c);
  OnListRowColChange();
}

// Reads the grid and not listed_, so the choice is still the row on screen after a heading sort.
std::string GestRidotti::ChosenEntry() const {
  const int r = list_->Row();
  return r >= 1 && r < list_->Rows() ? list_->TextMatrix(r, 5).toStdString() : std::string();
}

std::string GestRidotti::ChosenKind() const {
  const int r = list_->Row();
  return r >= 1 && r < list_->Rows() ? list_->TextMatrix(r, 7).toStdString() : std::string();
}

// ---------------------------------------------------- prediction entry

void GestRidotti::ApplyCellEdit(int mode) {
  // The reverse of the placing in CopyPredictionToWindow: row 3, column 6 gives 37. Columns 5 to 9
  // of the last row give 56 to 60 and are refused.
  const int n = numbers_->Row() * 10 + numbers_->Col() + 1;
  if (n < 1 || n > 55) return;  // a filler cell
  ApplyCellMode(prediction_, n, mode);
  PaintNumber(n);
  RefreshCatalogueList();
  // The list was rebuilt for the new prediction, so the choice starts again from its first row,
  // and the key and cost are taken from there.
  if (list_->Rows() >= 2) list_->SetRow(1);
  UpdateSelectedRow();
}

void GestRidotti::NumberGridClick(int row, int col, int button) {
  // The list highlight is off and the distribution hidden during the edit, as both change with it;
  // they come back in the reverse order at the end.
  SetListCellHighlighted(false);
  distribution_->hide();
  numbers_->SetRow(row);
  numbers_->SetCol(col);
  // The left button toggles the number, the right and middle ones cycle through its marks.
  ApplyCellEdit(button == 2 || button == 4 ? cell_mode::Cycle : cell_mode::Toggle);
  distribution_->show();
  SetListCellHighlighted(true);
}

void GestRidotti::NumberGridKey(int ascii) {
  SetListCellHighlighted(false);
  distribution_->hide();
  const int mode = CellModeOfKey(ascii);
  // A key that stands for no mode changes no mark, but the cursor still moves on.
  if (mode >= 0) ApplyCellEdit(mode);
  // Steps to the next cell, so that a row can be typed key after key: from row 2, column 9 to row
  // 3, column 0, and from the last cell back to the first.
  int row = numbers_->Row(), col = numbers_->Col() + 1;
  if (col > 9) {
    col = 0;
    row = row >= 5 ? 0 : row + 1;
  }
  numbers_->SetRow(row);
  numbers_->SetCol(col);
  distribution_->show();
  SetListCellHighlighted(true);
}

void GestRidotti::CommCanc_Click() {
  // Removes the fixed numbers as well, whereas DrawRandomPrediction keeps them.
  for (int n = 1; n <= 55; ++n) prediction_[n] = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 10; ++c) numbers_->SetCellBackColorAt(r, c, 0);
  RefreshCatalogueList();
  list_->SetRow(1);
  UpdateSelectedRow();
}

// Runs from the event filter, before the box takes the key, so that OnCountChange can tell a typed
// change from another one.
void GestRidotti::OnCountKey(int ascii) {
  if ((ascii >= '0' && ascii <= '9') || ascii == 8) {
    countKeyTyped_ = true;
  } else if (ascii == ' ') {
    // The flag must be set before clear(), whose change signal then reaches OnCountChange and sets
    // the count to 0.
    countKeyTyped_ = true;
    texNumComp_->clear();
  } else {
    countKeyTyped_ = false;
  }
}

void GestRidotti::OnCountChange() {
  if (!countKeyTyped_ || countGuard_) return;
  // The corrections below change the text and would call this method again from inside itself.
  countGuard_ = true;
  const QString t = texNumComp_->text();
  const int v = t.isEmpty() ? 0 : t.toInt();
  // The box is held to 1 to 55: 56 becomes 55, while 0 empties the box and sets the count to 0,
  // which DrawRandomPrediction treats as nothing to draw.
  if (v > 55) {
    texNumComp_->setText("55");
    randomCount_ = 55;
  } else if (v < 1) {
    texNumComp_->clear();
    randomCount_ = 0;
  } else {
    randomCount_ = v;
  }
  countGuard_ = false;
}

void GestRidotti::OnCountLostFocus() {
  // Catches a count above 55 that OnCountChange passed over because no accepted key came before
  // it. The guard keeps the correction from being handled as an entry.
  if (texNumComp_->text().toInt() > 55) {
    countGuard_ = true;
    texNumComp_->setText("55");
    countGuard_ = false;
    randomCount_ = 55;
  }
}

void GestRidotti::DrawRandomPrediction() {
  const int fixed = CountPrediction(prediction_).fixed;
  // Also keeps the draw below from running for ever: with 5 fixed numbers there are 50 free ones,
  // so a count of 50 uses them all and 51 is refused.
  if (randomCount_ == 0 || randomCount_ + fixed > 55) return;
  std::array<int, 56> marks{};
  for (int n = 1; n <= 55; ++n) {
    // Fixed numbers stay and are barred from the draw; the numbers in play before are dropped.
    if (prediction_[n] == 2)
      marks[static_cast<std::size_t>(n)] = 2;
    else
      prediction_[n] = 0;
  }
  for (int i = 0; i < randomCount_; ++i) {
    int r;
    // Uniform() * 55 + 1, cut to a whole number, gives the candidate: 0.5 gives 28. One out of
    // range or already marked is drawn again, so no number comes twice.
    do r = static_cast<int>(s_.random.Uniform() * 55 + 1);
    while (r < 1 || r > 55 || marks[static_cast<std::size_t>(r)] != 0);
    marks[static_cast<std::size_t>(r)] = 1;
  }
  numbers_->hide();
  for (int n = 1; n <= 55; ++n) {
    // A fixed number keeps its mark and its colour, so it needs no repainting.
    if (prediction_[n] == 2) continue;
    if (marks[static_cast<std::size_t>(n)] == 1) prediction_[n] = 1;
    PaintNumber(n);
  }
  numbers_->SetRow(0);
  numbers_->SetCol(0);
  RefreshCatalogueList();
  list_->SetRow(1);
  list_->SetCol(0);
  OnListRowColChange();
  numbers_->show();
}

bool GestRidotti::eventFilter(QObject* watched, QEvent* event) {
  if (watched == numbers_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    int ascii = 0;
    if (k->key() == Qt::Key_Backspace)
      ascii = 8;
    else if (!k->text().isEmpty() && k->text().front().unicode() >= 32 && k->text().front().unicode() < 127)
      ascii = k->text().front().unicode();
    // Backspace and printable characters are used up here and never reach the grid. Keys without
    // such text, like the arrows, go on to it and move the cell.
    if (ascii) {
      NumberGridKey(ascii);
      return true;
    }
  }
  if (watched == texNumComp_) {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      // Keys that leave the box, close the window or confirm are no
      // characters to refuse.
      const int key = k->key();
      if (IsFocusOrModifierKey(key) || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
      int ascii = 0;
      if (k->key() == Qt::Key_Backspace)
        ascii = 8;
      else if (!k->text().isEmpty())
        ascii = k->text().front().unicode();
      // An accepted digit or Backspace is only noted here; the event goes on and the box itself
      // changes the text.
      if (ascii) {
        OnCountKey(ascii);
        // A blank has emptied the box; other refused keys are dropped.
        if (ascii == ' ' || !countKeyTyped_) return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The event is not used up, so the box still does its own work on losing the focus.
      OnCountLostFocus();
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ commands

bool GestRidotti::LoadChosen(ReadyTable& table, std::string& entry, std::string& kind) {
  // The entry and kind are handed back with the table, because the callers need them for the title
  // and to tell reduced from orthogonal.
  entry = ChosenEntry();
  kind = ChosenKind();
  table = LoadReadyTable(s_, entry, kind, prediction_);
  return table.Loaded();
}

void GestRidotti::CommApri_Click(int index) {
  switch (index) {
    case 0: {
      ReadyTable table;
      std::string entry, kind;
      // A table that does not load leaves the window open and the current system as it was.
      if (!LoadChosen(table, entry, kind)) return;
      const bool orthogonal = kind != "Ridotto" && !kind.empty();
      // Adopting comes before the link and before accept(), so the caller's function finds the new
      // system in place.
      AdoptReadyTable(s_, table, entry, orthogonal, hScrQuoteS_->value(), prediction_);
      if (links_.adoptedOnBoard) links_.adoptedOnBoard(orthogonal);
      accept();
      break;
    }
    case 1: PrintSlips(); break;
    case 2:
      // The tag still holds the partial key used for the list; it is emptied so that it does not
      // outlast the window.
      s_.system.SystemOriginTag.clear();
      reject();
      break;
    default: break;
  }
}

void GestRidotti::PrintSlips() {
  if (!links_.openWindow) return;
  ReadyTable table;
  std::string entry, kind;
  if (!LoadChosen(table, entry, kind)) return;
  const bool orthogonal = kind != "Ridotto";
  // The tag is used below to talk to the print window, so the partial key is kept aside and put
  // back at the end.
  const std::string keptTag = s_.system.SystemOriginTag;
  {
    // `borrowed` lives to the end of this block, which must therefore enclose each step that uses
    // the table's columns in the store, the archive entry included.
    BorrowedColumnSet borrowed(s_);
    LoadTableIntoStore(s_, table.columns, false);
    s_.system.DevelopmentDone = -1;
    s_.columns.UnsavedColumns = -1;
    MarkSystemChanged(s_);
    s_.system.SystemTitle = ReadyTableTitle(entry, table.adoptedHits);
    // The print window is opened by name alone, so what it needs is placed in the program state
    // first: title, prediction, quotas, play name and cost.
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = prediction_[n];
    s_.system.PredictionFixedCount = CountPrediction(prediction_).fixed;
    s_.system.QuotaCount = hScrQuoteS_->value();
    s_.system.CurrentSystemName = playName_;
    s_.system.ReductionFactor = table.hitsIndex;
    // Must follow LoadTableIntoStore, since the cost is worked out from the number of columns now
    // stored.
    s_.system.SystemCostText =
        FormatSystemCostText(s_.system.ColumnPrice, s_.system.DrawsToPlay, s_.columns.StoredColumnCount);
    const QDateTime now = QDateTime::currentDateTime();
    ReadySlip slip;
    // The slip points to the window's prediction and holds no copy, so it must not outlive this
    // window.
    slip.prediction = &prediction_;
    slip.title = s_.system.SystemTitle;
    slip.costText = s_.system.SystemCostText;
    slip.dateText = now.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    slip.timeText = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
    slip.columnCount = s_.columns.StoredColumnCount;
    slip.hits = table.adoptedHits;
    slip.playNumber = hScrNome_->value();
    slip.quotaCount = hScrQuoteS_->value();
    // A slip text that cannot be written is reported, but the print window still opens.
    if (WriteResult why = WriteResult::Ok; !WriteReadySlipText(s_, slip, &why)) ReportSlipTextNotWritten(s_, why);
    // The tag goes out as "Cedolina" and is compared with "Stampato" as soon as openWindow
    // returns, so that call has to last until the print window is done.
    s_.system.SystemOriginTag = "Cedolina";
    links_.openWindow("ImpostaStampa");
    if (s_.system.SystemOriginTag == "Stampato") {
      // The slip carried the hits of the adopted table; the record of the played system takes
      // those of the chosen one.
      slip.hits = table.chosenHits;
      // Entry 0 of the store is skipped: the columns are counted from 1, so with 8 stored columns
      // the rows 1 to 8 are taken.
      const auto rows = s_.columns.ColumnsStore.Rows().subspan(1, static_cast<std::size_t>(s_.columns.StoredColumnCount));
      if (!AppendPlayedSystem(s_.home, s_.system.ContestNumber, PlayedSystemBlock(slip, orthogonal, rows)))
        s_.Message(113, "Stampa schedine:", "Il sistema giocato non e stato registrato:",
                   "il file giocate\\c" + std::to_string(s_.system.ContestNumber) + ".cna non si puo scrivere.");
    }
  }
  // Put back after the block, once `borrowed` is gone, so that the kept value is the last one
  // written.
  s_.system.SystemOriginTag = keptTag;
}

void GestRidotti::ComTabulato_Click(int index) {
  // The index also picks a name from kViewWindows, which has six entries.
  if (index < 0 || index > 5) return;
  ReadyTable table;
  std::string entry, kind;
  if (!LoadChosen(table, entry, kind)) return;
  {
    BorrowedColumnSet borrowed(s_);
    LoadTableIntoStore(s_, table.columns, false);
    // Read after the load, which sets it; the passed and final counts are made equal to it, so the
    // whole table counts as the result.
    const Long count = s_.columns.StoredColumnCount;
    s_.system.CurrentSystemName = playName_;
    s_.columns.PassedColumnCount = count;
    s_.columns.FinalColumnCount = count;
    // RefreshCatalogueList has set this count from the same prediction_, so the two agree.
    s_.system.PredictionFixedCount = s_.reduced.FixedCount;
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = prediction_[n];
    // The first and last buttons have links of their own; the four between them open their window
    // by name. A link that is not set makes the click do nothing.
    if (index == 0) {
      if (links_.openListingColumnsOnly) links_.openListingColumnsOnly();
    } else if (index == 5) {
      if (links_.openReducedScrutiny) links_.openReducedScrutiny();
    } else if (links_.openWindow) {
      links_.openWindow(kViewWindows[index]);
    }
  }
}

// -------------------------------------------------------------- closing

void GestRidotti::done(int result) {
  // An empty slip text means "no slip text"; one left as it was would print
  // this window's last play on the next receipt.
  std::error_code ec;
  // accept() and reject() both end in done(), so this runs however the window is closed. The error
  // code form of is_directory does not throw, and without the folder there is nothing to empty.
  if (std::filesystem::is_directory(ResolvePath(s_.home, "giocate"), ec) && !ClearSlipText(s_))
    s_.Message(113, "Stampa schedine:", "Il file " + std::string(kSlipTextFile) + " non si puo svuotare:",
               "la prossima ricevuta avra i dati di questo sistema.");
  // A window narrower than this does not replace the saved place.
  if (width() > TwipsToPixelsX(2400)) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // With no table matching the prediction, no file name is left behind as chosen.
  if (!matchFound_) s_.shell.ChosenFileName.clear();
  QDialog::done(result);
}

void ShowGestRidotti(ProgramState& state, QWidget* parent, GestRidottiLinks links) {
  // The window lives on the stack and exec() returns only when it is closed, so `state` and
  // whatever the links refer to must last until then.
  GestRidotti w(state, std::move(links), parent);
  w.exec();
}

}  // namespace kvt
