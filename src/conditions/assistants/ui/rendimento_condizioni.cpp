/*
 * Runs a modal dialog that ties three things together: a grid of condition groups that can be
 * switched on or off, a worker thread that computes value profiles for the groups left on, and a
 * grid showing those profiles. The flags in groupDisabled_ link them: sheets load and save them,
 * the choice list edits them, and a run takes a copy. Results return to the dialog's thread as a
 * queued call, which fills the profile grid and unlocks the controls. From there a picked column
 * is passed on as pairs of group name and value. While running_ is set, the file commands and new
 * runs return at once, and closing is put off until the worker has returned.
 */
#include "conditions/assistants/ui/rendimento_condizioni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/archive_files.h"
#include "conditions/assistants/condition_sheet.h"
#include "conditions/assistants/ui/gestione_condiz.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "statistics/statistics_draws.h"
#include "system/ui/gestione_salva.h"

namespace kvt {

namespace {

// In the profile grid, cyan marks the cell under the cursor and green a column picked for
// insertion; yellow marks the current cell of the group grid. Green is also tested as a state, so
// it must stay distinct from cyan.
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kLightGreen = RgbLong(192, 255, 192);
constexpr std::int32_t kLightYellow = RgbLong(255, 255, 192);
// Value of highlightLock_ while a column is being painted; OnProfileCellChange then leaves the
// cell colours alone.
constexpr std::uint8_t kPainting = 10;
// The caption and borders that the designed window heights include; the
// menu bar lies inside our client area, above the controls.
constexpr int kFrameTwips = 450;
constexpr int kPlatformYes = 6;
constexpr int kYesNoExclamation = 4 + 48;
constexpr int kExclamationOk = 48;

// The positions matter: BuildWindow connects the commands by index and turns entry 4 into a
// separator, so a new or moved entry needs its connection changed too.
const char* const kFileCommands[6] = {"Nuovo", "Apri", "Salva", "Salva col nome", "-", "Esci"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// BuildWindow has to come first, because the later steps work on the widgets it creates. The grid
// is filled with every group on before the sheet is read, so it is complete even if that sheet is
// refused.
RendimentoCondizioni::RendimentoCondizioni(ProgramState& state, DoItAllLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("RendimentoCondizioni");
  BuildWindow();
  // The designed height includes the frame while Qt sizes the client area, hence 7605 - 450 = 7155
  // twips here. LayOut adds the same 450 back.
  setMinimumSize(TwipsSize(kMinWidthTwips, kMinHeightTwips - kFrameTwips));
  resize(TwipsSize(kMinWidthTwips, kMinHeightTwips - kFrameTwips));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  list3_->clear();
  list3_->addItem("Attiva");
  list3_->addItem("Disattiva");
  if (sheetName_.empty()) sheetName_ = "Scheda";
  SetCaption();
  // Zero means switched on. Groups are numbered from 1 like the grid rows, so index 0 goes unused
  // here.
  groupDisabled_.fill(0);
  FillGroupGrid();
  ReadConditionSheet(sheetName_);
}

// The worker holds pointers to cancelRequested_ and progress_ and posts its result to this object,
// so it must end before the members go. Destroying a std::thread that is still joinable would also
// terminate the program.
RendimentoCondizioni::~RendimentoCondizioni() {
  cancelRequested_ = true;
  if (worker_.joinable()) worker_.join();
}

// Creates the controls and connects them, without placing the two grids, their labels or the
// button frame; LayOut does that. Positions inside the frame are fixed and are set here.
void RendimentoCondizioni::BuildWindow() {
  menuBar_ = new QMenuBar(this);
  files_ = menuBar_->addMenu("File");
  files_->setObjectName("Files");
  for (int i = 0; i < 6; ++i) {
    QAction* a = i == 4 ? files_->addSeparator() : files_->addAction(kFileCommands[i]);
    a->setObjectName(QStringLiteral("Filess%1").arg(i));
    filess_[static_cast<std::size_t>(i)] = a;
  }
  connect(filess_[0], &QAction::triggered, this, &RendimentoCondizioni::Nuovo);
  connect(filess_[1], &QAction::triggered, this, &RendimentoCondizioni::Apri);
  connect(filess_[2], &QAction::triggered, this, &RendimentoCondizioni::Salva);
  connect(filess_[3], &QAction::triggered, this, &RendimentoCondizioni::SalvaColNome);
  connect(filess_[5], &QAction::triggered, this, [this] { reject(); });

  msfFrequenza_ = new FlexGrid(this);
  msfFrequenza_->setObjectName("MSFrequenza");
  msfFrequenza_->SetRows(2);
  msfFrequenza_->SetCols(2);
  msfFrequenza_->SetFixedRows(1);
  msfFrequenza_->SetFixedCols(1);
  msfFrequenza_->TrackMouse(true);
  // An item view gets its keys itself but its mouse events through the viewport, so the filter
  // sits on both.
  msfFrequenza_->installEventFilter(this);
  msfFrequenza_->viewport()->installEventFilter(this);
  connect(msfFrequenza_, &FlexGrid::DblClick, this, &RendimentoCondizioni::InsertConditionsOfColumn);
  connect(msfFrequenza_, &FlexGrid::RowColChange, this, &RendimentoCondizioni::OnProfileCellChange);
  // The current cell follows the mouse. Over the heading row it goes to the first data row:
  // hovering at row 0, column 3 selects row 1, column 3, so a click there still picks that column.
  connect(msfFrequenza_, &FlexGrid::MouseMove, this, [this](Qt::MouseButtons, int row, int col) {
    if (row < 0 || col < 0 || msfFrequenza_->Rows() < 2) return;
    msfFrequenza_->SetCol(col);
    msfFrequenza_->SetRow(row == 0 ? 1 : row);
  });

  label1_ = new QLabel("Attiva Disattiva Condizioni:", this);
  label1_->setObjectName("Label1");
  msfSeleziona_ = new FlexGrid(this);
  msfSeleziona_->setObjectName("MSFSeleziona");
  msfSeleziona_->installEventFilter(this);
  connect(msfSeleziona_, &FlexGrid::RowColChange, this, &RendimentoCondizioni::OnGroupCellChange);
  connect(msfSeleziona_, &FlexGrid::DblClick, this, &RendimentoCondizioni::ShowGroupChoiceList);
  // 13 is Enter and 32 is Space.
  connect(msfSeleziona_, &FlexGrid::KeyPress, this, [this](int ascii) {
    if (ascii == 13 || ascii == 32) ShowGroupChoiceList();
  });
  connect(msfSeleziona_, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    // The cell is blanked; the group keeps its state until a choice is made.
    if (key == Qt::Key_Delete) msfSeleziona_->SetText(QString());
  });
  // The list floats over one cell at a position worked out when it opened; after scrolling it
  // would cover another row.
  connect(msfSeleziona_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { list3_->hide(); });

  list3_ = new QListWidget(this);
  list3_->setObjectName("List3");
  list3_->installEventFilter(this);
  list3_->viewport()->installEventFilter(this);
  list3_->hide();

  label2_ = new QLabel(this);
  label2_->setObjectName("Label2");
  // A single arg() call fills both places marked %1.
  label2_->setText(QStringLiteral("Selezionate più di %1 colonne vincenti: vengono calcolate le ultime %1.")
                       .arg(kDoItAllDrawWindow));
  label2_->hide();

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  cancella_ = new QPushButton("OK", frame1_);
  cancella_->setObjectName("Cancella");
  cancella_->setGeometry(TwipsRect(120, 240, 1140, 500));
  // QDialog lets Enter press an auto-default button. Here Enter belongs to the grids and the list,
  // so the buttons give that up.
  cancella_->setAutoDefault(false);
  comAnnulla_ = new QPushButton("Annulla Calcolo", frame1_);
  comAnnulla_->setObjectName("ComAnnulla");
  // Lies over the place of the OK button; SetLocked shows one of the two at a time.
  comAnnulla_->setGeometry(TwipsRect(30, 240, 1320, 500));
  comAnnulla_->setAutoDefault(false);
  comAnnulla_->hide();
  com_ = new QPushButton(frame1_);
  com_->setObjectName("Com");
  com_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  com_->setIconSize(TwipsSize(480, 480));
  com_->setToolTip(" Impostazione di ricerca e nuovo calcolo ");
  com_->setGeometry(TwipsRect(120, 900, 1140, 660));
  com_->setAutoDefault(false);
  calcSviluppo_ = new QPushButton(frame1_);
  calcSviluppo_->setObjectName("CalcSviluppo");
  calcSviluppo_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  calcSviluppo_->setIconSize(TwipsSize(480, 480));
  calcSviluppo_->setToolTip(" Calcola ");
  calcSviluppo_->setGeometry(TwipsRect(120, 1680, 1140, 660));
  calcSviluppo_->setAutoDefault(false);
  imageHelp_ = new QToolButton(frame1_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setAutoRaise(true);
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setFocusPolicy(Qt::NoFocus);
  imageHelp_->setGeometry(TwipsRect(480, 2460, 435, 435));
  comAttesa_ = new QLabel("Attendi:", frame1_);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setGeometry(TwipsRect(120, 3060, 1140, 300));
  comAttesa_->setAlignment(Qt::AlignCenter);
  comAttesa_->hide();
  progressBar_ = new QProgressBar(frame1_);
  progressBar_->setObjectName("ProgressCalcolo");
  progressBar_->setGeometry(TwipsRect(120, 3400, 1140, 240));
  progressBar_->setRange(0, 1000);
  progressBar_->setTextVisible(false);
  progressBar_->hide();
  // The worker must not touch widgets, so it only updates the atomic progress_, and this timer
  // copies that value to the bar five times a second.
  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(200);
  connect(progressTimer_, &QTimer::timeout, this, &RendimentoCondizioni::ShowProgress);

  connect(cancella_, &QPushButton::clicked, this, [this] { reject(); });
  connect(comAnnulla_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
  // The computation starts however the settings window was left, and also when no link to it was
  // given.
  connect(com_, &QPushButton::clicked, this, [this] {
    if (running_) return;
    if (links_.openSearchSettings) links_.openSearchSettings();
    RunArchiveComputation();
  });
  connect(calcSviluppo_, &QPushButton::clicked, this, &RendimentoCondizioni::RunArchiveComputation);
  connect(imageHelp_, &QToolButton::clicked, this, &RendimentoCondizioni::ShowHelp);
}

// Takes the name from sheetName_ at the moment of the call, so it has to be called again after
// each change of the name that should show.
void RendimentoCondizioni::SetCaption() {
  setWindowTitle(Q("Facciò tutto io...  Nome Scheda =  " + sheetName_ +
                   "     Seleziona gruppi di condizioni da inserire (dall'archivio delle colonne vincenti.)"));
}

void RendimentoCondizioni::ShowHelp() {
  if (links_.showHelp) links_.showHelp();
  else s_.hooks->ShowHelp();
}

// ------------------------------------------------------------ sizing

void RendimentoCondizioni::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

// Places everything from the current window size, in twips. The right edge of the group grid stays
// fixed and extra width is taken from the profile grid. At w = 12825 and a group grid of 2600, the
// profile grid is 8500 wide and the group grid runs from 8645 to 11245; at 3000 they become 8100
// and 8245 to 11245.
void RendimentoCondizioni::LayOut() {
  const int w = PixelsToTwipsX(width());
  const int h = PixelsToTwipsY(height()) + kFrameTwips;
  const int top = PixelsToTwipsY(menuBar_->sizeHint().height()) + 60;
  // What the group grid's names take beyond its width, the profile grid gives.
  const int wider = groupGridTwips_ - 2600;
  menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
  msfFrequenza_->setGeometry(TwipsRect(120, top, w - 4325 - wider, h - 1100));
  // The notice stands under the profile grid, inside the window.
  const int noticeTop = std::min(top + h - 1100 + 20, h - kFrameTwips - 260);
  label2_->setGeometry(TwipsRect(120, noticeTop, w - 4325 - wider, 240));
  label1_->setGeometry(TwipsRect(w - 4100 - wider, top, 2500, 250));
  msfSeleziona_->setGeometry(TwipsRect(w - 4180 - wider, top + 300, groupGridTwips_, h - 1300));
  frame1_->setGeometry(TwipsRect(w - 1500, top, 1380, 3800));
  // The list was placed over a cell whose position has just changed.
  list3_->hide();
}

namespace {

int CellMargin(const FlexGrid& g) { return g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1; }

// The first column as wide as its widest name from `fromRow` on, inside the
// cell's margins and beside its grid line, and never narrower than `twips`;
// its width in twips.
int FitFirstColumn(FlexGrid& g, int twips, int fromRow) {
  const QFontMetricsF fm(g.font());
  qreal widest = 0;
  // The group grid passes row 0 so that its heading counts too. The profile grid passes 1, because
  // its long heading wraps instead of widening the column.
  for (int r = fromRow; r < g.Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(g.TextMatrix(r, 0)));
  // Rounded up so that a fraction of a pixel does not cut the text. A widest name of 110.4 pixels
  // with a margin of 3 needs 111 + 6 + 2 = 119 pixels.
  const int need = static_cast<int>(std::ceil(widest)) + 2 * CellMargin(g) + 2;
  const int width = std::max(twips, PixelsToTwipsX(need));
  g.SetColWidth(0, width);
  return width;
}

}  // namespace

// ------------------------------------------------------------ sheets

bool RendimentoCondizioni::ReadConditionSheet(const std::string& name) {
  // The file is read into a local copy, so a damaged sheet leaves groupDisabled_ and the grid
  // untouched. sheetName_ is not changed here; that is up to the caller.
  GroupFlags read{};
  const std::string damage = ReadConditionSheetFile(s_, name, read);
  if (!damage.empty()) {
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::ConditionSheet).refusal, ConditionSheetPath(name), damage);
    return false;
  }
  groupDisabled_ = read;
  FillGroupGrid();
  return true;
}

// Rebuilds the group grid from groupDisabled_, then lays out the window again because the grid's
// width may have changed.
void RendimentoCondizioni::FillGroupGrid() {
  msfSeleziona_->SetRows(kConditionGroupCount + 1);
  msfSeleziona_->SetCols(2);
  msfSeleziona_->SetFixedRows(1);
  msfSeleziona_->SetFixedCols(1);
  msfSeleziona_->SetColWidth(0, 1500);
  msfSeleziona_->SetColWidth(1, 800);
  msfSeleziona_->SetTextMatrix(0, 0, "Condizioni");
  msfSeleziona_->SetTextMatrix(0, 1, "Att. Dis.");
  // The names are asked for with no group off, so that the list has an entry for every group and
  // names[r - 1] belongs to row r.
  GroupFlags allOn{};
  const std::vector<std::string> names = BuildActiveGroupNames(allOn);
  for (int r = 1; r <= kConditionGroupCount; ++r) {
    msfSeleziona_->SetTextMatrix(r, 0, Q(names[static_cast<std::size_t>(r - 1)]));
    msfSeleziona_->SetTextMatrix(r, 1, groupDisabled_[static_cast<std::size_t>(r)] == 0 ? "Attiva" : "Disattiva");
  }
  // Names wider than the column widen it, and the grid with it: its scroll
  // bar and frame beside the two columns.
  const int nameTwips = FitFirstColumn(*msfSeleziona_, 1500, 0);
  const int chrome = PixelsToTwipsX(msfSeleziona_->verticalScrollBar()->sizeHint().width() + 2 * msfSeleziona_->frameWidth());
  // With names 1800 wide and 300 for scroll bar and frame, 1800 + 800 + 300 = 2900 twips, and
  // LayOut takes the extra 300 from the profile grid.
  groupGridTwips_ = std::max(2600, nameTwips + 800 + chrome);
  LayOut();
}

// Returns true only once the file is written. Callers rely on this to keep the sheet marked as
// modified, or the window open, after a refusal or a failure.
bool RendimentoCondizioni::WriteConditionSheet(bool asked) {
  // A sheet on disk that did not read whole is replaced only on the user's word.
  if (!asked && !ConditionSheetDamage(s_, sheetName_).empty() &&
      !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::ConditionSheet).refusal,
                             ConditionSheetPath(sheetName_)))
    return false;
  const WriteResult r = WriteConditionSheetFile(s_, sheetName_, groupDisabled_);
  if (r == WriteResult::Ok) return true;
  if (r == WriteResult::DiskFull)
    s_.Message(113, "Disco pieno:", "", "Spazio sul disco esaurito elaborazione interrotta");
  else
    s_.Message(113, "Errore:", "", "Impossibile salvare la scheda", ConditionSheetPath(sheetName_));
  return false;
}

// Leaves its answer in replaceConfirmed_; a name with no sheet on disk counts as confirmed. It
// tests sheetName_, so the new name must be set there before the call.
void RendimentoCondizioni::ConfirmReplaceSheet() {
  if (!ConditionSheetExists(s_, sheetName_)) {
    replaceConfirmed_ = 1;
    return;
  }
  const int answer = s_.hooks->ShowPlatformMessage(kYesNoExclamation, "Nome sistema = " + sheetName_,
                                                   "File gia esistente  = " + sheetName_ + "\nSostituire il file?");
  replaceConfirmed_ = answer == kPlatformYes ? 1 : 0;
}

// Sets cancelled to 1 on cancel or a failed save and otherwise leaves it alone, so the caller must
// start it at 0. The last digit of the answer tells the button: 3 is cancel, and any other answer
// that is not yes goes on without saving.
void RendimentoCondizioni::AskSaveSheet(std::int32_t& cancelled) {
  const int answer = s_.Message(120, "Nome sistema = " + sheetName_, "", "", "Salvare il sistema?  " + sheetName_);
  if (IsYes(answer)) {
    // A sheet that could not be written is not left behind unsaved.
    if (!WriteConditionSheet()) cancelled = 1;
  } else if (answer % 10 == 3) {
    cancelled = 1;
  }
}

void RendimentoCondizioni::Nuovo() {
  if (running_) return;
  if (sheetModified_ == 1) {
    std::int32_t cancelled = 0;
    AskSaveSheet(cancelled);
    if (cancelled == 1) return;
  }
  // Cleared before the sheet is read, so that a refused sheet leaves all groups on rather than the
  // flags of the previous one.
  groupDisabled_.fill(0);
  sheetName_ = ChooseNewSheetName(s_);
  SetCaption();
  FillGroupGrid();
  ReadConditionSheet(sheetName_);
}

void RendimentoCondizioni::Apri() {
  if (running_) return;
  // Emptied first, so that an empty name afterwards means nothing was chosen. It is emptied again
  // once taken, so the choice does not linger in the shared state.
  s_.shell.ChosenFileName.clear();
  if (links_.openSheetManager) links_.openSheetManager();
  else ShowGestioneCondiz(s_, this, {links_.showHelp, links_.pointCursorAtDevelopButton});
  if (s_.shell.ChosenFileName.empty()) return;
  std::string name = s_.shell.ChosenFileName;
  s_.shell.ChosenFileName.clear();
  if (!IsValidUserFileName(name)) return;
  // A sheet that does not read whole leaves the open one as it was.
  if (!ReadConditionSheet(name)) return;
  // The name changes only after a successful read; otherwise the old flags would stand under the
  // new name and a save would go to the wrong sheet.
  sheetName_ = std::move(name);
  SetCaption();
  sheetModified_ = 0;
}

void RendimentoCondizioni::Salva() {
  if (running_) return;
  // After a failed write the flag keeps its value, so closing the window still asks about unsaved
  // changes.
  if (WriteConditionSheet()) sheetModified_ = 0;
}

void RendimentoCondizioni::SalvaColNome() {
  if (running_) return;
  const std::string remembered = sheetName_;
  // FormArgument carries the current name into the prompt and the answer back out; an empty answer
  // ends the command.
  s_.shell.FormArgument = sheetName_;
  if (links_.askName) links_.askName();
  else ShowGestioneSalva(s_, this);
  const std::string name = s_.shell.FormArgument;
  if (name.empty()) return;
  // The same name with no change leaves nothing to write.
  if (name == sheetName_ && sheetModified_ != 1) return;
  std::string why;
  if (!IsValidUserFileName(name, &why)) {
    s_.Message(113, "Nome non valido:", "", why);
    return;
  }
  // ConfirmReplaceSheet and WriteConditionSheet both work on sheetName_, so the new name goes in
  // before it is confirmed. If the user declines or the write fails, the remembered name is put
  // back; the caption has not changed by then.
  sheetName_ = name;
  ConfirmReplaceSheet();
  if (replaceConfirmed_ == 1 && WriteConditionSheet(true)) {
    SetCaption();
    sheetModified_ = 0;
  } else {
    sheetName_ = remembered;
  }
}

// ------------------------------------------------------------ the group choice

void RendimentoCondizioni::OnGroupCellChange() {
  // The cell left behind gets its default colour back. The bounds are checked because the
  // remembered position starts at -1, and heading cells are never coloured.
  if (groupRow_ >= 1 && groupRow_ < msfSeleziona_->Rows() && groupCol_ >= 1 &&
      (groupRow_ != msfSeleziona_->Row() || groupCol_ != msfSeleziona_->Col()))
    msfSeleziona_->SetCellBackColorAt(groupRow_, groupCol_, 0);
  groupRow_ = msfSeleziona_->Row();
  groupCol_ = msfSeleziona_->Col();
  if (groupRow_ >= 1 && groupCol_ >= 1) msfSeleziona_->SetCellBackColorAt(groupRow_, groupCol_, kLightYellow);
}

void RendimentoCondizioni::ShowGroupChoiceList() {
  list3_->hide();
  if (msfSeleziona_->Col() != 1 || !msfSeleziona_->isEnabled()) return;
  const int row = msfSeleziona_->Row();
  const QRect cell = msfSeleziona_->visualRect(msfSeleziona_->model()->index(row, 1));
  // The cell's rectangle is in viewport coordinates, while the list is a child of the dialog.
  const QPoint at = msfSeleziona_->viewport()->mapTo(this, cell.topLeft());
  list3_->setGeometry(at.x(), at.y(), cell.width(), TwipsToPixelsY(550));
  const QString text = msfSeleziona_->TextMatrix(row, 1);
  list3_->clearSelection();
  // If the cell was blanked with Delete, no entry matches its text and the list opens with nothing
  // chosen.
  list3_->setCurrentRow(-1);
  for (int i = 0; i < list3_->count(); ++i)
    if (list3_->item(i)->text() == text) list3_->setCurrentRow(i);
  list3_->show();
  list3_->raise();
  list3_->setFocus();
}

// Only a selected "Disattiva" switches the group off; leaving the list with no selection switches
// it on. The sheet counts as modified even if the same state was chosen again.
void RendimentoCondizioni::ApplyGroupChoice() {
  if (msfSeleziona_->Col() != 1) return;
  sheetModified_ = 1;
  const int row = msfSeleziona_->Row();
  const QListWidgetItem* chosen = list3_->currentItem();
  const bool off = chosen && chosen->isSelected() && chosen->text() == "Disattiva";
  msfSeleziona_->SetTextMatrix(row, 1, off ? "Disattiva" : "Attiva");
  if (row >= 1 && row <= kConditionGroupCount) groupDisabled_[static_cast<std::size_t>(row)] = off ? 1 : 0;
}

// ------------------------------------------------------------ the computation

void RendimentoCondizioni::SetLocked(bool locked) {
  files_->setEnabled(!locked);
  menuBar_->setEnabled(!locked);
  msfSeleziona_->setEnabled(!locked);
  // Has to be read before the visibility changes below. isHidden() reports the button's own state,
  // whether or not the window is on screen.
  const bool cancelShown = !comAnnulla_->isHidden();
  cancella_->setVisible(!locked);
  comAnnulla_->setVisible(locked);
  // "OK" comes back where "Annulla Calcolo" stood: a late click on it is none of OK's.
  if (!locked && cancelShown) HoldAfterRun({cancella_});
  msfFrequenza_->setEnabled(!locked);
  calcSviluppo_->setEnabled(!locked);
  com_->setEnabled(!locked);
  comAttesa_->setVisible(locked);
  progressBar_->setVisible(locked);
  if (locked) list3_->hide();
}

void RendimentoCondizioni::RunArchiveComputation() {
  if (running_) return;
  // The previous thread has finished but may still be joinable, and assigning to a joinable
  // std::thread terminates the program.
  if (worker_.joinable()) worker_.join();
  SetLocked(true);
  running_ = true;
  cancelRequested_ = false;
  progress_ = 0;
  progressBar_->setValue(0);
  progressTimer_->start();
  // Shared by the worker and the queued call, so the result outlives the thread's function.
  auto result = std::make_shared<GroupComputation>();
  // The worker gets its own copies of inputs, flags, path and draw count, so it reads neither the
  // program state nor the group flags while the user interface runs on.
  const ConditionInputs inputs = FillConditionInputs(s_);
  const GroupFlags disabled = groupDisabled_;
  const std::filesystem::path archive = s_.Path(kWorkingArchive);
  const std::int64_t drawCount = s_.archive.ArchiveDrawCount;
  worker_ = std::thread([this, result, inputs, disabled, archive, drawCount] {
    *result = ReadArchiveGroupValues(archive, drawCount, inputs, disabled, &cancelRequested_, &progress_);
    // Queued, so that ComputationFinished runs on the dialog's thread, where widgets may be
    // touched.
    QMetaObject::invokeMethod(this, [this, result] { ComputationFinished(std::move(*result)); },
                              Qt::QueuedConnection);
  });
}

void RendimentoCondizioni::ShowProgress() { progressBar_->setValue(progress_.load()); }

void RendimentoCondizioni::ComputationFinished(GroupComputation result) {
  // The worker posts this call as its last step, so the join waits only for the thread to exit.
  if (worker_.joinable()) worker_.join();
  progressTimer_->stop();
  // Must precede the reject() below: with running_ still set, done() would merely put off the
  // closing again.
  running_ = false;
  label2_->setVisible(result.windowed);
  // Without a table, the grid keeps the profiles of the previous run.
  if (result.table) FillProfileGrid(*result.table);
  if (msfFrequenza_->Rows() > 1 && msfFrequenza_->Cols() > 1) {
    msfFrequenza_->SetRow(1);
    msfFrequenza_->SetCol(1);
  }
  cancelRequested_ = false;
  SetLocked(false);
  // No error is shown when the user has already asked to close the window.
  if (!result.error.empty() && !closeWhenIdle_)
    s_.hooks->ShowPlatformMessage(kExclamationOk, kStatArchiveErrorTitle, result.error);
  if (closeWhenIdle_) {
    // Cleared first, because the question about saving can still keep the window open, and a later
    // run must not then close it.
    closeWhenIdle_ = false;
    reject();
  }
}

// Builds one column per profile, headed by its count, and one row per computed group. values[r -
// 1] belongs to groups[r - 1], so both follow the row order.
void RendimentoCondizioni::FillProfileGrid(const GroupProfileTable& table) {
  FlexGrid& g = *msfFrequenza_;
  g.hide();
  // The remembered cell belongs to the old contents; -1 keeps OnProfileCellChange from repainting
  // it in the new grid.
  profileRow_ = profileCol_ = -1;
  activeGroupCount_ = static_cast<std::int32_t>(table.groups.size());
  // With every group off or no draw there is no profile to show or insert.
  const bool none = table.groups.empty() || table.profiles.empty();
  const int profiles = none ? 0 : static_cast<int>(table.profiles.size());
  g.Clear();
  // With no groups just the heading row is left, and with no profiles just the name column.
  // InsertConditionsOfColumn refuses both cases.
  g.SetRows(activeGroupCount_ + 1);
  g.SetCols(profiles + 1);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetColWidth(0, 1600);
  for (int c = 1; c <= profiles; ++c) {
    const GroupProfile& p = table.profiles[static_cast<std::size_t>(c - 1)];
    g.SetColWidth(c, 500);
    g.SetColAlignment(c, FlexGrid::AlignCenterCenter);
    g.SetTextMatrix(0, c, QString::number(p.count));
    for (int r = 1; r <= activeGroupCount_; ++r)
      g.SetTextMatrix(r, c, QString::number(p.values[static_cast<std::size_t>(r - 1)]));
  }
  g.SetRowHeight(0, 500);
  g.SetWordWrap(true);
  g.SetTextMatrix(0, 0, "Colonne dell'archivio con valore uguale ->");
  // The table holds group numbers counted from 1, while ConditionGroups() is indexed from 0. With
  // groups {2, 5}, row 2 takes the name at index 4.
  for (int r = 1; r <= activeGroupCount_; ++r)
    g.SetTextMatrix(r, 0, ConditionGroups()[static_cast<std::size_t>(table.groups[static_cast<std::size_t>(r - 1)] - 1)].name);
  // The heading takes the lines it wraps to, its names the column's width.
  const int first = FitFirstColumn(g, 1600, 1);
  const int room = TwipsToPixelsX(first) - 2 * CellMargin(g);
  // Despite its name, lines is the height of the wrapped heading in pixels, not a number of lines;
  // 100000 merely leaves the height open.
  const int lines = QFontMetrics(g.font()).boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, g.TextMatrix(0, 0)).height();
  g.SetRowHeight(0, std::max(500, PixelsToTwipsY(lines + 2 * CellMargin(g))));
  g.show();
}

bool RendimentoCondizioni::WaitIdle(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (running_ && t.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return !running_;
}

// ------------------------------------------------------------ the profile grid

void RendimentoCondizioni::OnProfileCellChange() {
  FlexGrid& g = *msfFrequenza_;
  if (profileRow_ >= 0 && profileRow_ < g.Rows() && profileCol_ >= 0 && profileCol_ < g.Cols() &&
      (profileRow_ != g.Row() || profileCol_ != g.Col()) && highlightLock_ != kPainting &&
      g.CellBackColorAt(profileRow_, profileCol_) != kLightGreen)
    g.SetCellBackColorAt(profileRow_, profileCol_, 0);
  // Remembered even while painting is locked, so that the next move starts from the right cell.
  profileRow_ = g.Row();
  profileCol_ = g.Col();
  if (highlightLock_ != kPainting && g.CellBackColorAt(profileRow_, profileCol_) != kLightGreen)
    g.SetCellBackColorAt(profileRow_, profileCol_, kLightCyan);
}

void RendimentoCondizioni::InsertConditionsOfColumn() {
  FlexGrid& g = *msfFrequenza_;
  // The window starts with a 2 by 2 grid of empty cells, so an empty cell at (1, 1) means no
  // profile has been filled in yet. Column 0 holds the names.
  if (running_ || g.Rows() < 2 || g.Cols() < 2 || g.TextMatrix(1, 1).isEmpty() || g.Col() == 0) return;
  // Kept in a local, so that painting, question and reading concern the same column even if the
  // cursor moves meanwhile.
  const int c = g.Col();
  const std::uint8_t saved = highlightLock_;
  highlightLock_ = kPainting;
  for (int r = 1; r < g.Rows(); ++r) g.SetCellBackColorAt(r, c, kLightGreen);
  highlightLock_ = saved;
  const int answer = s_.Message(103, "Inserimento Condizioni:", "", "Inserire le condizioni della", "colonna evidenziata.");
  // A last digit of 1 is yes. Any other answer takes the green off again; after a yes the column
  // stays green.
  if (answer % 10 != 1) {
    for (int r = 1; r < g.Rows(); ++r) g.SetCellBackColorAt(r, c, 0);
    return;
  }
  // The pairs are read back from the cell texts, so what is inserted is what the grid shows: the
  // name in column 0 and the number in the picked column.
  std::vector<std::pair<std::string, std::int32_t>> rows;
  for (int r = 1; r <= activeGroupCount_ && r < g.Rows(); ++r)
    rows.emplace_back(g.TextMatrix(r, 0).toStdString(), g.TextMatrix(r, c).toInt());
  InsertGroupValues(s_, rows);
}

// ------------------------------------------------------------ events

bool RendimentoCondizioni::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == msfFrequenza_->viewport() && type == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // The right button inserts the column too, besides a double click and the keys below.
    InsertConditionsOfColumn();
  } else if (watched == msfFrequenza_ && type == QEvent::KeyRelease) {
    const auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && ReleaseActs(msfFrequenza_, *ke))
      InsertConditionsOfColumn();
  } else if (watched == list3_ && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // These keys are consumed with true. Passed on, Escape could reach the dialog and close it
    // instead of just the list.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      ApplyGroupChoice();
      list3_->hide();
      msfSeleziona_->setFocus();
      return true;
    }
    if (key == Qt::Key_Escape) {
      list3_->hide();
      msfSeleziona_->setFocus();
      return true;
    }
  } else if (watched == list3_->viewport() && type == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const bool handled = QDialog::eventFilter(watched, event);
    // The press already made the clicked entry current, so by the release the choice can be read.
    ApplyGroupChoice();
    list3_->hide();
    msfSeleziona_->setFocus();
    return handled;
  } else if (watched == list3_ && type == QEvent::FocusOut) {
    // Leaving the list for another control closes it without applying anything.
    list3_->hide();
  }
  return QDialog::eventFilter(watched, event);
}

void RendimentoCondizioni::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  // The other keys keep QDialog's handling; Escape there calls reject() and so ends up in done().
  QDialog::keyPressEvent(event);
}

void RendimentoCondizioni::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events come again, for instance after the window was minimised; the first computation
  // must start only once.
  if (activated_) return;
  activated_ = true;
  // Only the value 1 means unsaved changes, so 100 counts as unmodified until ApplyGroupChoice
  // sets 1.
  sheetModified_ = 100;
  // Put off to the event loop, so that the window finishes showing before the run locks its
  // controls.
  QTimer::singleShot(0, this, &RendimentoCondizioni::RunArchiveComputation);
}

// reject() and the window's close button both lead here, so waiting for the worker, asking to save
// and storing the position are all handled in one place.
void RendimentoCondizioni::done(int result) {
  if (running_) {
    // The computation is stopped first; the window closes once it returned.
    cancelRequested_ = true;
    closeWhenIdle_ = true;
    return;
  }
  if (sheetModified_ == 1) {
    std::int32_t cancelled = 0;
    AskSaveSheet(cancelled);
    if (cancelled == 1) return;
  }
  // Back to normal size first, so that the stored position is not that of a maximised or minimised
  // window.
  if (isMinimized() || isMaximized()) showNormal();
  if (PixelsToTwipsX(width()) > 2400) StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

// exec() returns once the window is closed, and the window is then destroyed here, so state has to
// outlive only this call.
void ShowRendimentoCondizioni(ProgramState& state, QWidget* parent, const DoItAllLinks& links) {
  RendimentoCondizioni window(state, links, parent);
  window.exec();
}

}  // namespace kvt
