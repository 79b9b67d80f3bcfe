/*
 * Builds a modal window where the user marks draws of an archive file, by hand or by parity
 * conditions, and saves the marked ones as a new personal archive. A file is read into rows_, and
 * marks_ runs parallel to it; grid row r belongs to index r - 1 in both, because row 0 holds the
 * headings. Clicks, keys and mouse drags change either one row mark or one cell of conditions_,
 * and after a condition change the row marks are worked out again from the whole condition table.
 * Saving passes rows_ and marks_ on together, then lists the files again and shows the new one.
 * Both grids paint a cell by making it the current one for a moment, so painting goes through
 * SetMark and SetConditionCell.
 */
#include "archive/ui/ricerca_personale.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/search_settings.h"
#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/ui/gestione_salva.h"

namespace kvt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::int32_t LightCyan() { return LongFromColor(PaletteColor(11)); }

std::string Lower(std::string s) {
  // The cast matters for accented letters: tolower is not defined for negative values, which a
  // plain char above 127 may become.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Empty: the program's own name prompt.
Ricercapersonale::NamePrompt& Prompt() {
  // One prompt is shared by all windows and outlives them, so a replacement set before a window
  // opens is still in force when its Save runs.
  static Ricercapersonale::NamePrompt p;
  return p;
}

}  // namespace

Ricercapersonale::NamePrompt Ricercapersonale::SetNamePrompt(NamePrompt prompt) {
  NamePrompt old = Prompt();
  Prompt() = std::move(prompt);
  return old;
}

Ricercapersonale::Ricercapersonale(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("Ricercapersonale");
  setWindowTitle("Seleziona Archivio personale sulle Colonne Vincenti:");
  auto* top = new QHBoxLayout(this);
  MSFlColVinc_ = new FlexGrid;
  MSFlColVinc_->setObjectName("MSFlColVinc");
  MSFlColVinc_->SetCols(7);
  MSFlColVinc_->SetRows(2);
  // Without tracking, Qt sends mouse moves only while a button is down, and the current cell would
  // not follow the pointer in eventFilter.
  MSFlColVinc_->setMouseTracking(true);
  // Mouse moves arrive at the viewport and key events at the grid itself, so eventFilter has to
  // watch both objects.
  MSFlColVinc_->viewport()->installEventFilter(this);
  MSFlColVinc_->installEventFilter(this);
  MSFlColVinc_->setMinimumWidth(TwipsToPixelsX(7100));
  top->addWidget(MSFlColVinc_, 1);

  auto* side = new QVBoxLayout;
  Label1_[4] = new QLabel(
      "In questa finestra ti puoi creare selezionando Dall'archivio delle colonne vincenti. o da un archivio "
      "precedentemente creato, un nuovo archivio personale da usare come statistiche nel programma.");
  Label1_[4]->setWordWrap(true);
  side->addWidget(Label1_[4]);
  auto* frame1 = new QGroupBox("Apri Archivio:");
  auto* fl = new QVBoxLayout(frame1);
  DataSchede_ = new QComboBox;
  DataSchede_->setObjectName("DataSchede");
  fl->addWidget(DataSchede_);
  side->addWidget(frame1);

  auto* cond = new QHBoxLayout;
  auto* condLabels = new QVBoxLayout;
  Label1_[0] = new QLabel("Segni Pari");
  Label1_[1] = new QLabel("Segni Dispari");
  Label1_[2] = new QLabel("Interruzioni");
  for (int i = 0; i < 3; ++i) condLabels->addWidget(Label1_[i]);
  cond->addLayout(condLabels);
  MSFlCondizione_ = new FlexGrid;
  MSFlCondizione_->setObjectName("MSFlCondizione");
  MSFlCondizione_->setMouseTracking(true);
  MSFlCondizione_->viewport()->installEventFilter(this);
  cond->addWidget(MSFlCondizione_);
  side->addLayout(cond);
  Label1_[5] = new QLabel("le colonne con pronostico mancante non verranno selezionate:");
  Label1_[5]->setWordWrap(true);
  side->addWidget(Label1_[5]);
  // Slot 3 has no label, so Label1(3) returns null.
  Label1_[3] = nullptr;

  const char* captions[4] = {" Azzera Tutto ", "Salva questo Mio Archivio", "Chiudi", "Elimina Questo Archivio"};
  for (int i = 0; i < 4; ++i) {
    Cancella_[i] = new QPushButton(captions[i]);
    // In a dialog, Enter presses an auto-default button; with this off, Enter in a grid cannot set
    // off Save or Delete.
    Cancella_[i]->setAutoDefault(false);
    side->addWidget(Cancella_[i]);
  }
  side->addStretch();
  top->addLayout(side);

  // activated comes only from a choice by the user, so the setCurrentIndex calls in
  // ListArchiveFiles and Save do not load the file a second time.
  connect(DataSchede_, &QComboBox::activated, this, [this](int) {
    currentName_ = DataSchede_->currentText().toStdString();
    LoadPersonalArchiveGrid(currentName_);
    ClearPersonalArchiveMarks();
  });
  connect(MSFlColVinc_, &FlexGrid::Click, this, [this] { ToggleRowMark(); });
  connect(MSFlCondizione_, &FlexGrid::Click, this, [this] {
    // Mode 10 says that a drag has already set or cleared this cell. The click that ends the drag
    // must not toggle it back, so it only drops the mode and marks the rows again.
    if (ConditionCellMode == 10) {
      ConditionCellMode = 0;
    } else {
      ConditionCellMode = 0;
      ToggleParityConditionCell();
    }
    MarkRowsByParityConditions();
  });
  connect(MSFlCondizione_, &FlexGrid::KeyPress, this, [this](int key) { ConditionKey(key); });
  connect(Cancella_[0], &QPushButton::clicked, this, [this] { ClearPersonalArchiveMarks(); });
  connect(Cancella_[1], &QPushButton::clicked, this, [this] { Save(); });
  connect(Cancella_[2], &QPushButton::clicked, this, [this] { close(); });
  connect(Cancella_[3], &QPushButton::clicked, this, [this] { Delete(); });

  // Loading.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  SetUpParityConditionGrid();
  ListArchiveFiles();
  // With no personal archive to choose, the window falls back on "archivio", which is also what
  // Delete does once the last file is gone.
  if (DataSchede_->count() == 0) currentName_ = "archivio";
  LoadPersonalArchiveGrid(currentName_);
  // Nothing is marked yet, so there is nothing to save; UpdateSaveButton enables the button with
  // the first mark.
  Cancella_[1]->setEnabled(false);
}

// Takes a grid row, not an index: the heading row 0 and rows past the end count as unmarked
// instead of reading outside marks_.
bool Ricercapersonale::IsMarked(int row) const {
  return row >= 1 && row <= static_cast<int>(marks_.size()) && marks_[static_cast<std::size_t>(row - 1)];
}

// Sets currentName_ to the first file listed, or to empty when there is none. A caller that wants
// another archive must set the name after this call, as Save does.
void Ricercapersonale::ListArchiveFiles() {
  DataSchede_->clear();
  currentName_.clear();
  for (const std::string& n : ListPersonalArchives(s_)) DataSchede_->addItem(Q(Lower(n)));
  if (DataSchede_->count() > 0) {
    DataSchede_->setCurrentIndex(0);
    currentName_ = DataSchede_->itemText(0).toStdString();
  }
}

void Ricercapersonale::LoadPersonalArchiveGrid(const std::string& name) {
  std::vector<PersonalArchiveRow> rows;
  std::string notice;
  // A failed load leaves rows_, marks_ and the grid as they were, because the new rows go into a
  // local vector first.
  if (!LoadPersonalArchiveRows(s_, name, rows, &notice)) return;
  rows_ = std::move(rows);
  // The marks belong to the former file's rows, so they start again, one for each new row. SetMark
  // and MarkRowsByParityConditions index marks_ without a check and rely on the equal length.
  marks_.assign(rows_.size(), false);
  FlexGrid* g = MSFlColVinc_;
  g->SetRedraw(false);
  g->clearContents();
  const int n = static_cast<int>(rows_.size());
  // One row more than the draws, for the headings: an archive of 120 draws needs 121 rows, and
  // draw 120 sits in row 120.
  g->SetRows(n + 1);
  if (n > 0) {
    g->SetColAlignment(0, FlexGrid::AlignLeftCenter);
    for (int c = 1; c <= 6; ++c) g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    const int widths[7] = {700, 1450, 2200, 700, 600, 600, 600};
    for (int c = 0; c < 7; ++c) g->SetColWidth(c, widths[c]);
    for (int r = 1; r <= n; ++r) {
      const PersonalArchiveRow& row = rows_[static_cast<std::size_t>(r - 1)];
      g->SetTextMatrix(r, 0, QString::number(r));
      if (!row.draw) {
        // A line that holds no draw is shown as such: no date, no figures.
        g->SetTextMatrix(r, 2, Q(row.colonna));
        continue;
      }
      g->SetTextMatrix(r, 1, Q(row.anno));
      g->SetTextMatrix(r, 2, Q(row.colonna));
      g->SetTextMatrix(r, 3, Q(row.cinque));
      g->SetTextMatrix(r, 4, QString::number(row.pari));
      g->SetTextMatrix(r, 5, QString::number(row.disp));
      g->SetTextMatrix(r, 6, QString::number(row.inte));
    }
    const char* headers[7] = {"", "Anno", "Colonna", "5+", "Pari", "Disp", "Inte."};
    for (int c = 1; c < 7; ++c) g->SetTextMatrix(0, c, headers[c]);
  }
  g->SetRedraw(true);
  // Told at every showing of the file: each one is the user's own choice.
  std::string told;
  TellStatisticsArchiveNotice(*s_.hooks, notice, told);
}

// The three rows stand beside the labels for even signs, odd signs and interruptions, and each
// offers the figures 0 to 5. There are no fixed rows or columns, so a cell's grid position is
// directly its index in conditions_; the digit 3 in the second row is conditions_[1][3].
void Ricercapersonale::SetUpParityConditionGrid() {
  FlexGrid* g = MSFlCondizione_;
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->SetRows(3);
  g->SetCols(6);
  for (int c = 0; c < 6; ++c) {
    g->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    g->SetColWidth(c, 530);
  }
  for (int r = 0; r < 3; ++r) {
    g->SetRowHeight(r, 400);
    for (int c = 0; c < 6; ++c) g->SetTextMatrix(r, c, QString::number(c));
  }
  // The grid is fixed to its cells plus 60 twips each way: 6 × 530 + 60 = 3240 wide and 3 × 400 +
  // 60 = 1260 high.
  g->setFixedSize(TwipsToPixelsX(6 * 530 + 60), TwipsToPixelsY(3 * 400 + 60));
}

// The row must lie between 1 and the number of rows; this is not checked here. The colour goes to
// the current cell, so the current cell moves to column 2 of the row and afterwards back to where
// the user had it.
void Ricercapersonale::SetMark(int row, bool on) {
  marks_[static_cast<std::size_t>(row - 1)] = on;
  FlexGrid* g = MSFlColVinc_;
  const int r0 = g->Row(), c0 = g->Col();
  // The moves are only for painting, so the grid's signals stay blocked until the old cell is
  // current again.
  const QSignalBlocker block(g);
  g->SetRow(row);
  g->SetCol(2);
  g->SetCellBackColor(on ? LightCyan() : 0);
  g->SetRow(r0);
  g->SetCol(c0);
}

// Keeps the condition table and the cell colour in step, so neither should be changed elsewhere.
// It leaves the row marks alone: the caller has to call MarkRowsByParityConditions, or set
// ConditionsChanged so that eventFilter does it.
void Ricercapersonale::SetConditionCell(int row, int col, bool on) {
  conditions_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = on ? 1 : 0;
  FlexGrid* g = MSFlCondizione_;
  const int r0 = g->Row(), c0 = g->Col();
  const QSignalBlocker block(g);
  g->SetRow(row);
  g->SetCol(col);
  g->SetCellBackColor(on ? LightCyan() : 0);
  g->SetRow(r0);
  g->SetCol(c0);
}

void Ricercapersonale::UpdateSaveButton() {
  Cancella_[1]->setEnabled(std::find(marks_.begin(), marks_.end(), true) != marks_.end());
}

void Ricercapersonale::ToggleRowMark() {
  const int row = MSFlColVinc_->Row();
  // Row 0 is the heading, and an empty archive has no other row, so neither gives an index into
  // rows_.
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  if (!rows_[static_cast<std::size_t>(row - 1)].draw) return;  // no draw: nothing to choose
  MSFlColVinc_->SetRedraw(false);
  SetMark(row, !IsMarked(row));
  UpdateSaveButton();
  MSFlColVinc_->SetRedraw(true);
  MSFlColVinc_->setFocus();
}

void Ricercapersonale::ToggleParityConditionCell() {
  const int r = MSFlCondizione_->Row(), c = MSFlCondizione_->Col();
  if (r < 0 || r > 2 || c < 0 || c > 5) return;
  ConditionsChanged = true;
  const bool selected = conditions_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 0;
  // Modes 0 and 1 toggle the cell, while a mode above 2 clears it whatever it was. With mode 3 a
  // selected and an unselected cell both end up off; with mode 1 an unselected cell goes on and a
  // selected one goes off.
  SetConditionCell(r, c, !(selected || ConditionCellMode > 2));
}

// The conditions replace the marks made by hand: a row marked by hand that the conditions do not
// pick loses its mark here.
void Ricercapersonale::MarkRowsByParityConditions() {
  MSFlColVinc_->SetRedraw(false);
  ConditionsChanged = false;
  // The kvt:: is needed, since inside the class the plain name means this method, which takes no
  // arguments.
  const std::vector<bool> marks = kvt::MarkRowsByParityConditions(rows_, conditions_);
  // Rows unmarked both before and after are skipped, which spares the painting in a long archive.
  // The remaining rows take the new state, on or off.
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r)
    if (marks_[static_cast<std::size_t>(r - 1)] || marks[static_cast<std::size_t>(r - 1)])
      SetMark(r, marks[static_cast<std::size_t>(r - 1)]);
  UpdateSaveButton();
  MSFlColVinc_->SetRedraw(true);
}

void Ricercapersonale::ClearPersonalArchiveMarks() {
  MSFlColVinc_->SetRedraw(false);
  for (int r = 1; r <= static_cast<int>(rows_.size()); ++r)
    if (marks_[static_cast<std::size_t>(r - 1)]) SetMark(r, false);
  MSFlColVinc_->SetRedraw(true);
  // The conditions are cleared too; otherwise the next change to a single cell would bring back
  // the rows picked by the old ones.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) SetConditionCell(r, c, false);
  Cancella_[1]->setEnabled(false);
}

// Backspace, minus and C clear the current cell; space, plus and S toggle it; other keys leave it
// as it is. The current cell then moves one to the right, stopping at column 5, so a row can be
// filled by typing.
void Ricercapersonale::ConditionKey(int key) {
  if (key == 8 || key == '-' || key == 'C' || key == 'c') {
    ConditionCellMode = 3;
  } else if (key == ' ' || key == '+' || key == 'S' || key == 's') {
    ConditionCellMode = 1;
  } else {
    ConditionCellMode = -1;
  }
  if (ConditionCellMode > 0) ToggleParityConditionCell();
  // Only the -1 of an unrelated key is reset here. Modes 1 and 3 stay until a click, another key
  // or a mouse move without buttons changes them.
  ConditionCellMode = ConditionCellMode < 0 ? 0 : ConditionCellMode;
  if (MSFlCondizione_->Col() < 5) MSFlCondizione_->SetCol(MSFlCondizione_->Col() + 1);
  MarkRowsByParityConditions();
}

bool Ricercapersonale::eventFilter(QObject* watched, QEvent* event) {
  // The archive grid gets its filter before the condition grid is created, so events can arrive
  // during construction while MSFlCondizione_ is still null.
  if (!MSFlColVinc_ || !MSFlCondizione_) return QDialog::eventFilter(watched, event);
  if (watched == MSFlColVinc_ && event->type() == QEvent::KeyRelease) {
    if (ReleaseActs(MSFlColVinc_, *static_cast<QKeyEvent*>(event))) ToggleRowMark();
  } else if (watched == MSFlColVinc_->viewport() && event->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->buttons() == Qt::NoButton) {
      const QModelIndex idx = MSFlColVinc_->indexAt(me->position().toPoint());
      // The current cell follows the pointer, so a click or key acts on the row under it. The
      // heading row is left out, and moves with a button down do not shift the cell.
      if (idx.isValid() && idx.row() >= 1) {
        MSFlColVinc_->SetRow(idx.row());
        MSFlColVinc_->SetCol(idx.column());
      }
    }
  } else if (watched == MSFlCondizione_->viewport() && event->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(event);
    const QModelIndex idx = MSFlCondizione_->indexAt(me->position().toPoint());
    if (idx.isValid()) {
      MSFlCondizione_->SetRow(idx.row());
      MSFlCondizione_->SetCol(idx.column());
      const std::size_t r = static_cast<std::size_t>(idx.row()), c = static_cast<std::size_t>(idx.column());
      // Dragging with the left button switches on the cells it crosses, and with the right button
      // switches them off. A cell already in the wanted state is passed over and does not set mode
      // 10.
      if ((me->buttons() & Qt::LeftButton) && !conditions_[r][c]) {
        SetConditionCell(idx.row(), idx.column(), true);
        ConditionCellMode = 10;
        ConditionsChanged = true;
      } else if ((me->buttons() & Qt::RightButton) && conditions_[r][c]) {
        SetConditionCell(idx.row(), idx.column(), false);
        ConditionCellMode = 10;
        ConditionsChanged = true;
      } else if (me->buttons() == Qt::NoButton) {
        // A drag only notes that conditions changed; the rows are marked at its closing click or,
        // failing that, at the first move without a button. The whole archive is thus not gone
        // through for each cell crossed.
        if (ConditionsChanged) MarkRowsByParityConditions();
        ConditionCellMode = 0;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Ricercapersonale::Save() {
  const std::string lowerCurrent = Lower(currentName_);
  // A protected name could not be saved under anyway, so the user starts from an empty proposal
  // instead.
  const std::string proposed = IsProtectedArchiveName(lowerCurrent) ? std::string() : currentName_;
  std::string name;
  if (Prompt()) {
    name = Prompt()(this, proposed);
  } else {
    // FormArgument carries the proposal into the form and the chosen name back out, so it must be
    // set before the form is shown and read straight after.
    s_.shell.FormArgument = proposed;
    ShowGestioneSalva(s_, this);
    name = s_.shell.FormArgument;
  }
  if (IsProtectedArchiveName(name)) {
    s_.Message(113, "Avviso:", "", "Non e possibile salvare un sistema col nome ''" + name + "''",
               "Cambiare nome a questo sistema.. grazie!!");
    return;
  }
  if (name.empty()) return;
  std::string why;
  if (!IsValidUserFileName(name, &why)) {
    s_.Message(113, "Avviso:", "", "Nome non valido: " + name, why);
    return;
  }
  if (PersonalArchiveExists(s_, name)) {
    const int answer = s_.Message(101, "Nome sistema = " + name + ".cna", "", "File già esistente = " + name + ".cna",
                                  "Sostituire il file?");
    if (!IsYes(answer)) return;
  }
  if (!SavePersonalArchive(s_, name, rows_, marks_)) {
    s_.Message(113, "Avviso:", "", "Salvataggio non effettuato:", "impossibile scrivere il file " + name + ".cna");
    return;
  }
  // Must follow the save, which reads marks_; from here on the marks are gone.
  ClearPersonalArchiveMarks();
  ListArchiveFiles();
  currentName_ = name;
  LoadPersonalArchiveGrid(currentName_);
  // The list shows names in lower case while the name typed may have capitals. MatchFixedString
  // ignores case, so "Prova" finds "prova".
  const int idx = DataSchede_->findText(Q(name), Qt::MatchFixedString);
  if (idx >= 0) DataSchede_->setCurrentIndex(idx);
}

void Ricercapersonale::Delete() {
  if (IsProtectedArchiveName(currentName_)) {
    s_.Message(113, "Avviso:", "", "Non e possibile eliminare l'archivio delle colonne vincenti.");
    return;
  }
  const int answer = s_.Message(101, "Conferma eliminazione. Nome Archivio = " + currentName_ + ".cna", "",
                                "Eliminare L'archivio col nome.. = " + currentName_ + ".cna");
  if (!IsYes(answer)) return;
  DeletePersonalArchive(s_, currentName_);
  // The deleted name is still in currentName_; listing again moves it to the first remaining file
  // before the grid is loaded.
  ListArchiveFiles();
  if (DataSchede_->count() == 0) currentName_ = "archivio";
  LoadPersonalArchiveGrid(currentName_);
}

void OpenRicercapersonale(ProgramState& state, QWidget* parent) {
  Ricercapersonale w(state, parent);
  w.exec();
  // exec returns once the window is closed, but the object still exists, so its last position can
  // be read here.
  StoreFormPosition(&w, state.positions, Ricercapersonale::kLeftSlot, Ricercapersonale::kTopSlot);
}

}  // namespace kvt
