#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kPink = RgbLong(255, 192, 192);
constexpr std::int32_t kPeach = RgbLong(255, 224, 192);

constexpr int kAndRowLimitWinning = 10000;
constexpr int kAndRowLimit = 20000;
constexpr int kQuadroRowLimit = 1000;

void InformationBox(ProgramState& s, const std::string& title, const std::string& text) {
  s.shell.MsgTitle = title;
  s.shell.MsgText = text;
  s.shell.MsgAnswer = s.hooks->ShowPlatformMessage(kInformationOkStyle, title, text);
}

}  // namespace

// ------------------------------------------------------------- preset frame

FilterPresetFrame::FilterPresetFrame(bool andEditor, QWidget* parent)
    : QGroupBox(andEditor ? QString() : QString("Presenze"), parent), andEditor_(andEditor) {
  setObjectName(andEditor ? "FramCondiz0" : "Fram0");
  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFColFilRis");
  FlexGrid& g = *grid_;
  if (andEditor) {
    g.SetRows(2);
    g.SetCols(7);
    g.SetFixedRows(0);
    g.SetFixedCols(1);
    g.SetColWidth(0, 1200);
    g.SetTextMatrix(0, 0, "Punti");
    g.SetTextMatrix(1, 0, "Consecutivi");
    g.SetCellBackColorAt(0, 0, kPink);
    g.SetCellBackColorAt(1, 0, kPeach);
    for (int c = 1; c <= 6; ++c) {
      g.SetColWidth(c, 700);
      for (int r = 0; r < 2; ++r) g.SetTextMatrix(r, c, QString(" %1").arg(c - 1));
    }
    for (int r = 0; r < 2; ++r) g.SetRowHeight(r, 420);
    for (int c = 0; c <= 6; ++c) g.SetColAlignment(c, FlexGrid::AlignCenterCenter);
    const QStringList entries = LevelComboEntries();
    for (int kind = 0; kind < 2; ++kind)
      for (int v = 0; v <= 5; ++v) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString(kind == 0 ? "CombRec%1" : "CombRec2%1").arg(v));
        box->addItems(entries);
        box->setStyleSheet(QString("QComboBox { background: #%1; }").arg(kind == 0 ? "ffc0c0" : "ffe0c0"));
        box->setGeometry(TwipsRect(120 + 1200 + 700 * v, kind == 0 ? 240 : 240 + 420 + 2 * 420 + 60, 700, 330));
        combos_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = box;
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, kind, v](int entry) { OnLevelChosen(kind, v, entry); });
        // Choosing the entry already shown counts as well ("----" on an
        // accepted value excludes it).
        connect(box, &QComboBox::activated, this, [this, kind, v](int entry) { OnLevelChosen(kind, v, entry); });
      }
    g.setGeometry(TwipsRect(120, 600, 1200 + 6 * 700 + 60, 2 * 420 + 60));
    resize(TwipsSize(1200 + 6 * 700 + 300, 1900));
    g.SetRow(0);
    g.SetCol(1);
  } else {
    g.SetRows(1);
    g.SetCols(6);
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    for (int c = 0; c <= 5; ++c) {
      g.SetColWidth(c, 430);
      g.SetColAlignment(c, FlexGrid::AlignCenterCenter);
      g.SetTextMatrix(0, c, QString(" %1").arg(c));
    }
    g.SetRowHeight(0, 370);
    g.setGeometry(TwipsRect(120, 260, 6 * 430 + 60, 370 + 60));
    resize(TwipsSize(6 * 430 + 300, 800));
    g.SetRow(0);
    g.SetCol(0);
  }
  g.TrackMouse(true);
  connect(grid_, &FlexGrid::KeyPress, this, [this](int ascii) { OnKey(ascii); });
  connect(grid_, &FlexGrid::MouseMove, this,
          [this](Qt::MouseButtons buttons, int row, int col) { OnMove(buttons, row, col); });
  connect(grid_, &FlexGrid::Click, this, [this] { OnClick(); });
}

void FilterPresetFrame::SetState(int kind, int v, Byte state) {
  preset_.states[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = state;
  const std::int32_t colour = state == 1 ? kCyan : state == 2 ? kRed : 0;
  grid_->SetCellBackColorAt(andEditor_ ? kind : 0, ColOfValue(v), colour);
}

void FilterPresetFrame::ClearPresetLevel() {
  const int kind = KindOfRow(grid_->Row()), v = ValueOfCol(grid_->Col());
  if (v < 0 || preset_.states[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] != 2) return;
  preset_.levels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = 0;
  // The combo's "----" makes the value excluded.
  if (andEditor_) combos_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)]->setCurrentIndex(0);
  SetState(kind, v, 0);
}

void FilterPresetFrame::TogglePresetCell() {
  const int kind = KindOfRow(grid_->Row()), v = ValueOfCol(grid_->Col());
  if (v < 0) return;
  ClearPresetLevel();
  const Byte st = preset_.states[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)];
  SetState(kind, v, st == 1 ? 0 : 1);
}

void FilterPresetFrame::OnKey(int ascii) {
  const int lastCol = andEditor_ ? 6 : 5;
  if (andEditor_) {
    const int kind = KindOfRow(grid_->Row()), v = ValueOfCol(grid_->Col());
    const char c = static_cast<char>(ascii);
    const bool accept = c == ' ' || c == '+' || c == 'S' || c == 's';
    const bool exclude = ascii == 8 || c == '-' || c == 'C' || c == 'c';
    const bool toggle = c == 'R' || c == 'r';
    if (v >= 0 && (accept || exclude)) {
      ClearPresetLevel();
      SetState(kind, v, accept ? 1 : 0);
    } else if (toggle) {
      TogglePresetCell();
    }
    if (grid_->Col() < lastCol) grid_->SetCol(grid_->Col() + 1);
  } else {
    TogglePresetCell();
    grid_->SetCol(grid_->Col() < lastCol ? grid_->Col() + 1 : 0);
  }
}

void FilterPresetFrame::OnMove(Qt::MouseButtons buttons, int row, int col) {
  grid_->SetRow(row);
  grid_->SetCol(col);
  const int v = ValueOfCol(col);
  if (v < 0) return;
  const bool sameCell = row == lastRow_ && col == lastCol_;
  if (sameCell) return;
  if (!(buttons & (Qt::LeftButton | Qt::RightButton))) {
    dragMark_ = false;
    return;
  }
  const int kind = KindOfRow(row);
  const Byte before = preset_.states[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)];
  ClearPresetLevel();
  const Byte wanted = (buttons & Qt::LeftButton) ? 1 : 0;
  SetState(kind, v, wanted);
  if (before != wanted) dragMark_ = true;
  lastRow_ = row;
  lastCol_ = col;
}

void FilterPresetFrame::OnClick() {
  if (dragMark_) {
    dragMark_ = false;
    return;
  }
  TogglePresetCell();
}

void FilterPresetFrame::OnLevelChosen(int kind, int v, int entry) {
  if (entry < 0) return;
  preset_.levels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = entry;
  grid_->SetRow(kind);
  grid_->SetCol(ColOfValue(v));
  SetState(kind, v, entry == 0 ? 0 : 2);
}

// ------------------------------------------------------------- the window

FilterImportDialog::FilterImportDialog(ProgramState& state, FilterColumnList& rows, FilterImportMode mode, int count,
                                       const std::filesystem::path& systemFile, QWidget* parent)
    : FilterRangeDialog(state, rows, count, "", "", " Annulla", parent),
      mode_(mode),
      andEditor_(rows.Shape().andEditor),
      systemFile_(systemFile) {
  const bool winning = mode == FilterImportMode::WinningColumns || mode == FilterImportMode::ChangePoints;
  setObjectName(winning ? (andEditor_ ? "ColFilUscite" : "ColAndOrUscite")
                        : (andEditor_ ? "ColFilUsciteSistem" : "ColAndOrUsciteSist"));
  switch (mode) {
    case FilterImportMode::WinningColumns:
      setWindowTitle("Importazione colonne vincenti:");
      RangeFrame()->setTitle("Importa colonne vincenti");
      break;
    case FilterImportMode::ChangePoints:
      setWindowTitle("Modifica Punteggi");
      RangeFrame()->setTitle("Modifica dalla colonna alla ..");
      break;
    case FilterImportMode::SystemColumns:
      setWindowTitle(andEditor_ ? "Importa Sistemi:" : "Importa sistemi:");
      RangeFrame()->setTitle("Importa colonne sistemi:");
      break;
    case FilterImportMode::TextPoints:
      setWindowTitle("Inserire i punti per le colonne di Testo:");
      break;
  }

  auto* limits = new QGroupBox("Valori  inseribili", this);
  limits->setObjectName("FramCondizione");
  limits->setGeometry(TwipsRect(4440, 60, 1800, 1300));
  auto* minCaption = new QLabel("Min.", limits);
  minCaption->setGeometry(TwipsRect(120, 360, 700, 300));
  auto* minValue = new QLabel("0", limits);
  minValue->setGeometry(TwipsRect(840, 360, 800, 300));
  auto* maxCaption = new QLabel("Max.", limits);
  maxCaption->setGeometry(TwipsRect(120, 780, 700, 300));
  maxLabel_ = new QLabel(limits);
  maxLabel_->setObjectName("Label13");
  maxLabel_->setGeometry(TwipsRect(840, 780, 900, 300));

  preset_ = new FilterPresetFrame(andEditor_, this);
  preset_->move(TwipsToPixelsX(120), TwipsToPixelsY(1440));
  const int presetBottom = PixelsToTwipsY(preset_->geometry().bottom()) + 120;
  const int width = std::max(6360, PixelsToTwipsX(preset_->width()) + 240);

  search_ = new QPushButton("?", this);
  search_->setObjectName("Command13");
  search_->setToolTip("  Impostazione di ricerca dell'archivio  ");
  search_->setAutoDefault(false);
  search_->setGeometry(TwipsRect(120 + 2 * 2160, presetBottom, 600, 400));
  search_->setVisible(mode == FilterImportMode::WinningColumns);
  connect(search_, &QPushButton::clicked, this, [this] {
    if (openSearchSettings) openSearchSettings();
    PrepareRange();
  });
  PlaceButtons(presetBottom, width, presetBottom + 520);

  if (mode == FilterImportMode::TextPoints) {
    RangeFrame()->hide();
    limits->hide();
  }
  PrepareRange();
}

namespace {

// The lines of a file that may run to millions (a system's columns, the
// archive), counted while the windows keep serving their events.
long long CountLinesServingEvents(ProgramState& s, const std::filesystem::path& path) {
  long long lines = 0;
  s.hooks->RunLongJob([&] { lines = CountFileLines(path); });
  return lines;
}

}  // namespace

void FilterImportDialog::PrepareRange() {
  int maximum = 0;
  switch (mode_) {
    case FilterImportMode::WinningColumns:
      dialogCount_ = 0;
      maximum = static_cast<int>(std::min<long long>(CountLinesServingEvents(state_, state_.Path("zemo\\archivio2.cna")), kAndRowLimit * 100));
      break;
    case FilterImportMode::ChangePoints:
      maximum = count_;
      break;
    case FilterImportMode::SystemColumns: {
      const long long lines = CountLinesServingEvents(state_, systemFile_);
      const int limit = andEditor_ ? kAndRowLimit : kQuadroRowLimit;
      maximum = static_cast<int>(std::min<long long>(lines, limit));
      if (lines > limit) {
        if (andEditor_)
          state_.Message(113, "Troppe Colonne :", "", "Sistema con troppe colonne" + Str(lines),
                         "Verranno Caricate le prime = 20000 Colonne");
        else
          InformationBox(state_, "Troppe Colonne :",
                         "Sistema con troppe colonne" + Str(lines) + "\nVerranno Caricate le prime = 1000 Colonne");
      }
      break;
    }
    case FilterImportMode::TextPoints:
      break;
  }
  SetRangeMaximum(maximum);
  const bool blank = mode_ == FilterImportMode::SystemColumns || !andEditor_;
  maxLabel_->setText(QString::fromStdString(blank ? Str(maximum) : std::to_string(maximum)));
}

bool FilterImportDialog::Ready() const {
  if (preset_->Preset().AnyPresence(!andEditor_)) return true;
  ProgramState& s = state_;
  if (andEditor_)
    InformationBox(s, "Colonne filtro And:", "Inserisci le presenze da voler conseguire  grazie..!");
  else if (mode_ == FilterImportMode::WinningColumns || mode_ == FilterImportMode::ChangePoints)
    s.Message(113, "Colonne filtro:", "", "Inserisci le Colonne filtro da voler", "conseguire  grazie..!");
  else
    InformationBox(s, "Colonne filtro:", "Inserisci le Colonne filtro da voler conseguire  grazie..!");
  return false;
}

bool FilterImportDialog::NeedsRange() const { return mode_ != FilterImportMode::TextPoints; }

void FilterImportDialog::TooMany(int total) {
  ProgramState& s = state_;
  const std::string line = "Troppe colonne  N°=" + Str(total);
  if (mode_ == FilterImportMode::WinningColumns) {
    if (andEditor_)
      s.Message(113, "Colonne filtro And:", "", line, "Max 10000 colonne");
    else
      s.Message(113, "Colonne filtro:", "", line, "Max 1000 colonne");
  } else if (andEditor_) {
    s.Message(113, "Colonne filtro And:", "", line, "Max 20000 colonne");
  } else {
    InformationBox(s, "Colonne filtro:", line + "\nMax 1000 colonne");
    stayOpen_ = true;  // the range can be narrowed
  }
}

void FilterImportDialog::Perform(int first, int last) {
  stayOpen_ = false;
  const LevelLabelTable& labels = state_.tables.LevelLabels;
  switch (mode_) {
    case FilterImportMode::ChangePoints:
      ApplyPresetToRows(rows_, first, std::min(last, count_), preset_->Preset(), labels);
      return;
    case FilterImportMode::TextPoints:
      ApplyPresetToRows(rows_, count_ + 1, rows_.LastFilledRow(), preset_->Preset(), labels);
      return;
    case FilterImportMode::WinningColumns:
    case FilterImportMode::SystemColumns:
      break;
  }
  const bool winning = mode_ == FilterImportMode::WinningColumns;
  const int limit = !andEditor_ ? kQuadroRowLimit : winning ? kAndRowLimitWinning : kAndRowLimit;
  const std::filesystem::path path = winning ? state_.Path("zemo\\archivio2.cna") : systemFile_;
  const ColumnImport r =
      ImportFileColumns(rows_, path, winning ? ColumnSource::WinningColumns : ColumnSource::SystemColumns, first,
                        last, limit, preset_->Preset(), labels,
                        [this](const std::function<void()>& read) { state_.hooks->RunLongJob(read); });
  // Lines that hold no column made no filter column: the user is told which.
  if (const std::vector<std::string> leftOut = LeftOutLinesText(r.leftOut); !leftOut.empty()) {
    const std::string file = winning ? std::string("zemo\\archivio2.cna") : "kvt\\" + path.filename().string();
    state_.Message(113, andEditor_ ? "Colonne filtro And:" : "Colonne filtro:", "", leftOut[0], leftOut[1],
                   "File: " + file);
  }
  switch (r.outcome) {
    case ColumnImport::Nothing: break;
    case ColumnImport::TooMany: TooMany(r.total); break;
    case ColumnImport::Done: dialogCount_ = r.lastRow; break;
    case ColumnImport::EndedEarly:
      // The rows written so far stay and are handed back.
      dialogCount_ = r.lastRow;
      TellMatrixTampered(state_, andEditor_, path.filename().string());
      break;
  }
}

int RunFilterImportDialog(ProgramState& state, FilterColumnList& rows, FilterImportMode mode, int count,
                          const std::filesystem::path& systemFile, const std::function<void()>& searchSettings,
                          QWidget* parent) {
  FilterImportDialog dialog(state, rows, mode, count, systemFile, parent);
  dialog.openSearchSettings = searchSettings;
  dialog.exec();
  return dialog.DialogFilterColumnCount();
}

}  // namespace kvt
