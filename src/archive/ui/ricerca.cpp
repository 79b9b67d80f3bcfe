/*
 * Lets the user choose which archive of draws is in use and which of its draws make up the working
 * archive that statistics read. Choosing an archive copies its file over the archive in use at
 * once, while the filters only change a preview count until Ok saves them and builds the working
 * archive. Annulla copies the opening archive back. Range boxes and scroll bars drive each other
 * through signals, held in check by SearchLoading, SearchReady and RangeTyped. Ok, reject and
 * OpenPersonalArchive close through done, which runs RunClosing once.
 */
#include "archive/ui/ricerca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "archive/archive_files.h"
#include "core/settings_files.h"
#include "archive/personal_archives.h"
#include "archive/search_settings.h"
#include "archive/statistics_archive.h"
#include "archive/startup_statistics.h"
#include "archive/ui/ricerca_personale.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"

namespace kvt {

namespace {

// Upper limit passed to ReadArchiveYears for the table of years.
constexpr int kMaxYears = 20000;
// Value of shell.MessageCode that makes RunClosing rebuild the working archive from the whole
// archive in use.
constexpr int kEditorMode = 12345;

// Entry 0 is empty because days and months count from 1, as do the check box arrays and the flags
// in SearchSettings.
const char* kWeekdays[8] = {"", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"};
const char* kMonths[13] = {"",      "gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                           "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Ricerca::Ricerca(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("Ricerca");
  setWindowTitle("Impostazione di Ricerca   -  Sull'archivio delle colonne vincenti:");
  auto* top = new QVBoxLayout(this);

  auto* row1 = new QHBoxLayout;
  auto* frArch = new QGroupBox("Quale Archivio Impostare?");
  auto* la = new QVBoxLayout(frArch);
  OptArchdausare_[1] = new QRadioButton("Archivio 13,00");
  OptArchdausare_[2] = new QRadioButton("Archivio 20,30");
  la->addWidget(OptArchdausare_[1]);
  la->addWidget(OptArchdausare_[2]);
  row1->addWidget(frArch);

  auto* frEsam = new QGroupBox("Concorsi da Esaminare:");
  auto* le = new QVBoxLayout(frEsam);
  OptEsaminare_[1] = new QRadioButton("Tutti i concorsi in Archivio");
  OptEsaminare_[2] = new QRadioButton("Selezione dei concorsi");
  le->addWidget(OptEsaminare_[1]);
  le->addWidget(OptEsaminare_[2]);
  row1->addWidget(frEsam);

  auto* frRange = new QGroupBox("Confronta colonne vincenti N°:");
  auto* lr = new QGridLayout(frRange);
  for (int k = 0; k < 2; ++k) {
    TextColUsc_[k] = new QLineEdit;
    TextColUsc_[k]->setObjectName(QString("TextColUsc%1").arg(k));
    Scrol1_[k] = new QScrollBar(Qt::Horizontal);
    Scrol1_[k]->setObjectName(QString("Scrol1%1").arg(k));
    lr->addWidget(new QLabel(k == 0 ? "Da:" : "A:"), k, 0);
    lr->addWidget(TextColUsc_[k], k, 1);
    lr->addWidget(Scrol1_[k], k, 2);
    // The filter sees keys before the box does and notices when focus leaves a box or a bar, which
    // is when the order of the range is put right.
    TextColUsc_[k]->installEventFilter(this);
    MarkWholeNumberBox(TextColUsc_[k]);
    Scrol1_[k]->installEventFilter(this);
  }
  row1->addWidget(frRange);
  top->addLayout(row1);

  auto* labels = new QGridLayout;
  const char* captions[3] = {"Estrazione iniziale Anno:", "Estrazione finale   Anno:", "Estrazioni  Nell'intervallo:"};
  // The first three stand beside the captions below; the fourth holds the count of selected draws
  // written by Preview.
  for (int i = 0; i < 4; ++i) LabelEstrazioni_[i] = new QLabel;
  for (int i = 0; i < 3; ++i) {
    labels->addWidget(new QLabel(captions[i]), i, 0);
    labels->addWidget(LabelEstrazioni_[i], i, 1);
  }
  Label1_[0] = new QLabel;
  Label1_[1] = new QLabel;
  labels->addWidget(Label1_[0], 0, 2);
  labels->addWidget(Label1_[1], 1, 2);
  labels->addWidget(LabelEstrazioni_[3], 2, 2);
  top->addLayout(labels);

  // The range belongs to the filter frames too, so "Tutti i concorsi in Archivio" greys it out
  // together with the days, weekdays and months.
  filterFrames_[0] = frRange;
  auto* frDays = new QGroupBox("Concorso Giornaliero:");
  auto* ld = new QGridLayout(frDays);
  for (int d = 1; d <= 31; ++d) {
    CheSettimane_[d] = new QCheckBox(QString("Giorno %1").arg(d));
    // Eight boxes to a row: day 9 gives row 8 / 8 = 1 and column 8 % 8 = 0.
    ld->addWidget(CheSettimane_[d], (d - 1) / 8, (d - 1) % 8);
  }
  top->addWidget(frDays);
  filterFrames_[1] = frDays;

  auto* row2 = new QHBoxLayout;
  auto* frWeek = new QGroupBox("Giorni della settimana");
  auto* lw = new QGridLayout(frWeek);
  for (int w = 1; w <= 7; ++w) {
    CheGiorno_[w] = new QCheckBox(kWeekdays[w]);
    lw->addWidget(CheGiorno_[w], (w - 1) / 4, (w - 1) % 4);
  }
  row2->addWidget(frWeek);
  filterFrames_[2] = frWeek;
  auto* frMonth = new QGroupBox("Estrazioni del mese:");
  auto* lm = new QGridLayout(frMonth);
  for (int m = 1; m <= 12; ++m) {
    CheMese_[m] = new QCheckBox(kMonths[m]);
    lm->addWidget(CheMese_[m], (m - 1) / 6, (m - 1) % 6);
  }
  row2->addWidget(frMonth);
  filterFrames_[3] = frMonth;
  top->addLayout(row2);

  auto* row3 = new QHBoxLayout;
  CommApri_[0] = new QPushButton("Seleziona Tutto");
  CommApri_[1] = new QPushButton("Deseleziona Tutto");
  row3->addWidget(CommApri_[0]);
  row3->addWidget(CommApri_[1]);
  auto* frPers = new QGroupBox("Archivi Personali::");
  auto* lp = new QHBoxLayout(frPers);
  lp->addWidget(new QLabel("Seleziona Archivio:"));
  DataSchede_ = new QComboBox;
  DataSchede_->setObjectName("DataSchede");
  DataSchede_->setMinimumContentsLength(12);
  lp->addWidget(DataSchede_);
  Cancella_[2] = new QPushButton("Aprimi questo Archivio");
  Cancella_[3] = new QPushButton("Crea Archivio Personale");
  lp->addWidget(Cancella_[2]);
  lp->addWidget(Cancella_[3]);
  row3->addWidget(frPers);
  Cancella_[0] = new QPushButton("OK");
  Cancella_[1] = new QPushButton("Annulla");
  Cancella_[1]->setAutoDefault(false);
  row3->addWidget(Cancella_[0]);
  row3->addWidget(Cancella_[1]);
  top->addLayout(row3);
  // Buttons in a QDialog are auto-default unless told otherwise, and Return typed in a range box
  // would then press one of them.
  for (QPushButton* b : Cancella_) b->setAutoDefault(false);
  for (QPushButton* b : CommApri_) b->setAutoDefault(false);

  // Events.
  for (int k = 1; k <= 2; ++k)
    connect(OptArchdausare_[k], &QRadioButton::toggled, this, [this, k](bool on) {
      // toggled also fires for the button that goes off; only the one switched on counts, or a
      // single click would be handled twice.
      if (on) ArchiveOptionClicked(k);
    });
  connect(OptEsaminare_[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetFilterFramesEnabled(false);
  });
  connect(OptEsaminare_[2], &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetFilterFramesEnabled(true);
  });
  auto preview = [this](bool) { Preview(); };
  for (int d = 1; d <= 31; ++d) connect(CheSettimane_[d], &QCheckBox::toggled, this, preview);
  for (int w = 1; w <= 7; ++w) connect(CheGiorno_[w], &QCheckBox::toggled, this, preview);
  for (int m = 1; m <= 12; ++m) connect(CheMese_[m], &QCheckBox::toggled, this, preview);
  connect(CommApri_[0], &QPushButton::clicked, this, [this] { SetAllFilters(true); });
  connect(CommApri_[1], &QPushButton::clicked, this, [this] { SetAllFilters(false); });
  for (int k = 0; k < 2; ++k) {
    // The bar writes its value into the box, whose textChanged may come back here through
    // RangeTextChanged. The circle ends there, since setValue with the value already held emits
    // nothing.
    connect(Scrol1_[k], &QScrollBar::valueChanged, this, [this, k](int v) {
      TextColUsc_[k]->setText(QString::number(v));
      ShowRangeLabels();
      Preview();
    });
    connect(TextColUsc_[k], &QLineEdit::textChanged, this, [this, k] { RangeTextChanged(k); });
  }
  connect(Cancella_[0], &QPushButton::clicked, this, [this] { Ok(); });
  connect(Cancella_[1], &QPushButton::clicked, this, [this] { reject(); });
  connect(Cancella_[2], &QPushButton::clicked, this, [this] { OpenPersonalArchive(); });
  connect(Cancella_[3], &QPushButton::clicked, this, [this] { CreatePersonalArchive(); });

  // Opening.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // Kept for reject, which puts it back. The signals are connected by now, so from here on setting
  // a control runs its handler.
  OpeningDrawCount = s_.archive.ArchiveDrawCount;
  // Holds Preview back while the controls are filled; otherwise each box that changes would count
  // the draws again. One Preview follows when all is in place.
  SearchLoading = true;
  LoadArchiveYears();
  // Without a settings file every filter box is ticked and the range runs
  // over the whole archive.
  SearchSettings st;
  // The defaults come from the boxes as LoadArchiveYears has just left them, so it has to run
  // first.
  st.FirstDraw = RangeValue(0);
  st.LastDraw = RangeValue(1);
  // Settings that do not read whole are told, and the window opens as with no file.
  const std::string damage = LoadSearchSettings(s_, st);
  if (!damage.empty())
    TellFileDamaged(s_, UserFileRuleOf(UserFileKind::SearchSettings).refusal, kSearchSettingsFile, damage);
  ApplySettings(st);
  SearchLoading = false;
  Preview();
  // Settings may name neither option. Ticking the first one also disables the filter frames
  // through its toggled handler.
  if (!OptEsaminare_[1]->isChecked() && !OptEsaminare_[2]->isChecked()) OptEsaminare_[1]->setChecked(true);
  FillPersonalArchives();
  ShowArchiveChoice();
  // Set only after ShowArchiveChoice: ticking the option to show the present choice must not copy
  // an archive over the one in use.
  SearchReady = true;
  OpeningArchiveChoice = s_.archive.ArchiveChoice;
  // Called for its message alone: the user learns on opening, not only at OK, that the archive in
  // use cannot be read.
  ArchiveInUseReads();
}

// Reads every box, also those in disabled frames, so the ticks of a selection are still saved when
// all draws are chosen. Preview and Ok both take their settings from here.
SearchSettings Ricerca::SettingsFromControls() const {
  SearchSettings st;
  for (int m = 1; m <= 12; ++m) st.MonthOn[m] = CheMese_[m]->isChecked();
  for (int d = 1; d <= 31; ++d) st.DayOn[d] = CheSettimane_[d]->isChecked();
  for (int w = 1; w <= 7; ++w) st.WeekdayOn[w] = CheGiorno_[w]->isChecked();
  st.AllDrawsChosen = OptEsaminare_[1]->isChecked();
  st.SelectionChosen = OptEsaminare_[2]->isChecked();
  st.FirstDraw = RangeValue(0);
  st.LastDraw = RangeValue(1);
  return st;
}

int Ricerca::RangeValue(int k) const {
  const double v = Val(TextColUsc_[k]->text().toStdString());
  // Tested before the cast, because converting a double that does not fit in an int is undefined.
  // A number such as 99999999999 counts as 0.
  if (v > 2147483647.0 || v < -2147483648.0) return 0;
  return static_cast<int>(RoundHalfEven(v));
}

void Ricerca::ApplySettings(const SearchSettings& st) {
  for (int m = 1; m <= 12; ++m) CheMese_[m]->setChecked(st.MonthOn[m]);
  for (int d = 1; d <= 31; ++d) CheSettimane_[d]->setChecked(st.DayOn[d]);
  for (int w = 1; w <= 7; ++w) CheGiorno_[w]->setChecked(st.WeekdayOn[w]);
  // Only ticking is needed: the other button of the same group box goes off by itself.
  if (st.AllDrawsChosen) OptEsaminare_[1]->setChecked(true);
  if (st.SelectionChosen) OptEsaminare_[2]->setChecked(true);
  // The digits alone, as the scroll bars write them: a double-click
  // selects the whole number.
  TextColUsc_[0]->setText(QString::number(st.FirstDraw));
  TextColUsc_[1]->setText(QString::number(st.LastDraw));
  // The boxes are written first because a bar that already stands at the value emits nothing and
  // would leave its box as it was. A bar also clamps to the archive: with 3000 draws, a saved
  // start of 5000 moves the first bar to 3000, and its signal rewrites the box.
  Scrol1_[0]->setValue(st.FirstDraw);
  Scrol1_[1]->setValue(st.LastDraw);
}

void Ricerca::LoadArchiveYears() {
  ArchiveYears read = ReadArchiveYears(s_.Path(kArchiveInUse), kMaxYears);
  // The line count and the table of years are replaced before the bars are touched, since moving a
  // bar runs ShowRangeLabels, which reads both.
  ArchiveLineCount = read.lines;
  DrawYears = std::move(read.years);
  Label1_[1]->setText(Q("Anno " + read.lastDate));
  // Starts at 0 rather than 1, as 0 is what an empty box or one without a number gives.
  for (int k = 0; k < 2; ++k) Scrol1_[k]->setRange(0, ArchiveLineCount);
  Scrol1_[1]->setValue(ArchiveLineCount);
  // The value may already stand there: the labels still follow it.
  TextColUsc_[1]->setText(QString::number(Scrol1_[1]->value()));
  ShowRangeLabels();
}

void Ricerca::ShowRangeLabels() {
  // Entry 0 of the table is not a draw; draw n stands at index n, so the last usable index is the
  // size less one.
  const int years = static_cast<int>(DrawYears.size()) - 1;
  auto label = [&](int draw) {
    if (draw > years) return QString();  // beyond the table: not updated
    int ordinal = 0;
    std::string previous = years >= 1 ? DrawYears[1] : std::string();
    // Finds the number of a draw within its year by counting from the first draw and starting
    // again at 1 when the year changes. With the years 1998, 1998, 1999, draw 2 is "1998 Concorso
    // 2" and draw 3 is "1999 Concorso 1". Draw 0 skips the loop and shows no year.
    for (int i = 1; i <= draw; ++i) {
      if (DrawYears[static_cast<std::size_t>(i)] != previous) {
        ordinal = 1;
        previous = DrawYears[static_cast<std::size_t>(i)];
      } else {
        ++ordinal;
      }
    }
    const std::string year = draw >= 1 ? DrawYears[static_cast<std::size_t>(draw)] : std::string();
    return Q(year + "  Concorso  " + Str(ordinal));
  };
  const int first = RangeValue(0), last = RangeValue(1);
  // A draw beyond the table leaves its label with the text it had.
  if (first <= years) LabelEstrazioni_[0]->setText(label(first));
  if (last <= years) LabelEstrazioni_[1]->setText(label(last));
  // The draws of the archive in the range: draw 0 (a range "Da: 0") and
  // draws past the archive's end are none.
  const long long from = std::max(first, 1), to = std::min(last, ArchiveLineCount);
  // In an archive of 3000 draws, 0 to 50 gives 50 and 2990 to 5000 gives 11. While the end is
  // still below the start the difference turns negative and 0 is shown. The sum is done in 64
  // bits, so extreme typed values do not overflow.
  LabelEstrazioni_[2]->setText(Q(Str(std::max(0LL, to - from + 1))));
}

void Ricerca::Preview() {
  // The handlers call this for each control they change; while the window is loading, the settings
  // read here would be half old and half new.
  if (SearchLoading) return;
  const SearchSettings st = SettingsFromControls();
  const SelectionPreview p = CountSelectedDraws(s_, st);
  // The draw at LastDraw adds one when the archive has it inside the range.
  const bool lastInRange = p.lastDrawRead && st.LastDraw >= std::max(st.FirstDraw, 1);
  // The range 0 to 0 adds nothing: the start is raised to 1 and 0 falls short of it.
  LabelEstrazioni_[3]->setText(Q("Concorsi in Gioco = " + Str(p.count + (lastInRange ? 1 : 0))));
  Label1_[0]->setText(Q("Anno " + p.firstDate));
  Label1_[1]->setText(Q("Anno " + p.lastDateText));
}

void Ricerca::ShowArchiveChoice() {
  const int c = s_.archive.ArchiveChoice;
  // Any other value leaves both options as they are, and keeps the index inside the two buttons
  // that exist.
  if (c == 1 || c == 2) OptArchdausare_[c]->setChecked(true);
}

// Replaces the archive in use with the chosen file straight away, without waiting for OK.
// ArchiveChoice changes only once the write has succeeded, so the paths that refuse the file can
// still read from it which option to tick again.
void Ricerca::ArchiveOptionClicked(int k) {
  if (!SearchReady) return;
  // Only the first switch saves. After going from one archive to the other and back, the file has
  // already been overwritten and no longer shows what stood there at opening.
  if (!archiveSaved_) {
    // What Annulla puts back: the archive in use exactly as it was.
    TextReader now;
    if (now.Open(s_.Path(kArchiveInUse))) openingArchiveBytes_ = now.Bytes();
    archiveSaved_ = true;
  }
  TextReader src;
  if (!src.Open(s_.Path(k == 1 ? kArchive1300 : kArchive2030))) return;
  if (IsTwoByteText(src.Bytes())) {
    // No draw of it would read: the archive in use stays, and so does the option.
    TellFileDamaged(s_, "Impostazioni di Ricerca:", k == 1 ? kArchive1300 : kArchive2030,
                    std::string(kTwoByteText) + "; resta in uso l'archivio di prima");
    const int inUse = s_.archive.ArchiveChoice;
    if (inUse == 1 || inUse == 2) {
      // Without the blocker, ticking the option again would call this method once more and copy
      // that archive over the one in use. The button going off still signals, but its handler
      // ignores that.
      const QSignalBlocker quiet(OptArchdausare_[inUse]);
      OptArchdausare_[inUse]->setChecked(true);
    }
    return;
  }
  if (const WriteResult r = WriteFileReplacing(s_.Path(kArchiveInUse), src.Bytes()); r != WriteResult::Ok) {
    // The option goes back to the archive still in use.
    const int inUse = s_.archive.ArchiveChoice;
    if (inUse == 1 || inUse == 2) {
      const QSignalBlocker quiet(OptArchdausare_[inUse]);
      OptArchdausare_[inUse]->setChecked(true);
    }
    ReportArchiveInUseNotReplaced(r == WriteResult::DiskFull, "non è stato cambiato");
    return;
  }
  s_.archive.ArchiveChoice = static_cast<std::int16_t>(k);
  // The new archive may have a different length, so the bars get a new range and the end moves to
  // its last draw. Preview waits until that is done.
  SearchLoading = true;
  LoadArchiveYears();
  SearchLoading = false;
  Preview();
}

void Ricerca::SetFilterFramesEnabled(bool on) {
  // Disabling does not untick: the selection is there again when the user returns to "Selezione
  // dei concorsi".
  for (QGroupBox* f : filterFrames_) f->setEnabled(on);
  CommApri_[0]->setEnabled(on);
  CommApri_[1]->setEnabled(on);
}

void Ricerca::SetAllFilters(bool on) {
  for (int m = 1; m <= 12; ++m) CheMese_[m]->setChecked(on);
  for (int d = 1; d <= 31; ++d) CheSettimane_[d]->setChecked(on);
  for (int w = 1; w <= 7; ++w) CheGiorno_[w]->setChecked(on);
}

void Ricerca::RangeTextChanged(int k) {
  // Text written by the program before any key is typed is not treated as input; eventFilter sets
  // the flag when a key reaches a range box.
  if (!RangeTyped) return;
  int v = RangeValue(k);
  // With 3000 draws, typing 9999 turns the box into 3000. That setText calls this method again,
  // and the inner call has already moved the bar when the outer one goes on.
  if (v > ArchiveLineCount) {
    v = ArchiveLineCount;
    TextColUsc_[k]->setText(QString::number(v));
  } else if (v < 1) {
    v = 0;
    RefillEmptiedBox(TextColUsc_[k], "0");
  }
  // Moving the bar refreshes the labels and the count through valueChanged. If it already stands
  // at the value no signal comes, so the else branch does the same work directly.
  if (Scrol1_[k]->value() != v) {
    Scrol1_[k]->setValue(v);
  } else {
    ShowRangeLabels();
    Preview();
  }
}

// Keeps the start from passing the end, with the control just left winning. Leaving "Da:" at 800
// with "A:" at 500 raises "A:" to 800; leaving "A:" instead lowers "Da:" to 500. It waits for
// focus to leave because a number being typed passes through smaller ones: 1200 starts as 1.
void Ricerca::RangeLeft(int k) {
  if (RangeValue(1) >= RangeValue(0)) return;
  if (k == 0) {
    Scrol1_[1]->setValue(RangeValue(0));
    TextColUsc_[1]->setText(TextColUsc_[0]->text().trimmed());
  } else {
    Scrol1_[0]->setValue(RangeValue(1));
    TextColUsc_[0]->setText(TextColUsc_[1]->text().trimmed());
  }
  ShowRangeLabels();
  Preview();
}

bool Ricerca::eventFilter(QObject* watched, QEvent* event) {
  for (int k = 0; k < 2; ++k) {
    if (watched == TextColUsc_[k] && event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      const QString t = ke->text();
      RangeTyped = true;
      // Backspace is tested by key because its text is a control character. The limit of 128 keeps
      // out digits of other scripts, which isDigit also accepts.
      if (ke->key() == Qt::Key_Backspace || (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128))
        return false;
      // A blank stands for 0 and is not typed into the box. RangeTyped is already true, so the
      // change is handled as input.
      if (t == " ") {
        TextColUsc_[k]->setText("0");
        return true;
      }
      // Keys that move within the box or between controls stay usable.
      if (t.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Escape) {
        // Leaving by Tab ends the typing, so later changes of the text by the program are not
        // taken for input.
        RangeTyped = ke->key() != Qt::Key_Tab && RangeTyped;
        return false;
      }
      // Letters, signs and other characters are swallowed here: returning true keeps the key from
      // the box.
      RangeTyped = false;
      return true;
    }
    // The event is only observed and goes on to the base class, so the control still handles its
    // loss of focus.
    if ((watched == TextColUsc_[k] || watched == Scrol1_[k]) && event->type() == QEvent::FocusOut) RangeLeft(k);
  }
  return QDialog::eventFilter(watched, event);
}

void Ricerca::FillPersonalArchives() {
  DataSchede_->clear();
  for (const std::string& n : ListPersonalArchives(s_)) DataSchede_->addItem(Q(n));
  // After a refill the first archive is selected, whatever was selected before.
  if (DataSchede_->count() > 0) DataSchede_->setCurrentIndex(0);
}

// Saves the choice and the settings, builds the working archive, and only then reports what
// failed, so that one failure does not stop the other steps. The window closes in either case.
void Ricerca::Ok() {
  okPressed_ = true;
  const bool choiceSaved = SaveArchiveChoice(s_);
  // RunClosing would take a leftover kEditorMode as an order to rebuild from the whole archive,
  // undoing the selection built below.
  s_.shell.MessageCode = 0;
  const SearchSettings st = SettingsFromControls();
  const bool inUseReads = ArchiveInUseReads();
  // An archive in use that cannot be read counts as built: ArchiveInUseReads has told the user
  // already, and a message about a full disk would be wrong.
  bool archiveBuilt = !inUseReads || BuildWorkingArchive(s_, st);
  // Settings on disk that do not read whole are replaced only on the user's word.
  const bool keepDamaged = !SearchSettingsDamage(s_).empty() &&
                           !MayReplaceDamagedFile(s_, UserFileRuleOf(UserFileKind::SearchSettings).refusal,
                                                  kSearchSettingsFile);
  // Keeping the damaged file is the user's own decision, so it counts as saved and no failure is
  // reported.
  const bool settingsSaved = keepDamaged || SaveSearchSettings(s_, st);
  // With all draws chosen the working archive is written again without the filters, and this
  // second result is the one reported.
  if (inUseReads && OptEsaminare_[1]->isChecked()) archiveBuilt = BuildWorkingArchiveAll(s_);
  // Each writer says whether the user's choice is on disk.
  if (!choiceSaved) ReportSettingsNotSaved(s_, kArchiveChoiceFile);
  if (!settingsSaved) ReportSettingsNotSaved(s_, kSearchSettingsFile);
  if (!archiveBuilt) ReportWorkingArchiveNotWritten();
  done(QDialog::Accepted);
}

bool Ricerca::ArchiveInUseReads() {
  // Saved in two bytes a character, the archive in use holds no line that
  // reads as a draw: the working archive is not made again from it.
  if (!FileIsTwoByteText(s_.Path(kArchiveInUse))) return true;
  // Asked on opening, at OK and on closing, but the message appears once per window.
  if (!twoByteTold_)
    TellFileDamaged(s_, "Impostazioni di Ricerca:", kArchiveInUse,
                    std::string(kTwoByteText) + "; l'archivio di lavoro resta quello di prima");
  twoByteTold_ = true;
  return false;
}

void Ricerca::ReportWorkingArchiveNotWritten() {
  s_.Message(113, "Disco pieno:", "L'archivio di lavoro ( " + std::string(kWorkingArchive) + " ) non è stato scritto:",
             "si usa quello di prima.", "");
}

// Undoes what ArchiveOptionClicked did to the file and the state. Escape and the window's close
// button come here too, since QDialog sends both to reject.
void Ricerca::reject() {
  // The archive of this choice is the one the archive in use now holds.
  const std::int16_t inUse = s_.archive.ArchiveChoice;
  s_.archive.ArchiveDrawCount = OpeningDrawCount;
  s_.archive.ArchiveChoice = OpeningArchiveChoice;
  // If the option never changed, the archive in use was not touched and nothing is written back.
  if (archiveSaved_) {
    WriteResult back = WriteFileReplacing(s_.Path(kArchiveInUse), openingArchiveBytes_);
    if (back != WriteResult::Ok) {
      // Fall back to the archive file of the opening choice.
      const int c = OpeningArchiveChoice;
      TextReader src;
      if ((c == 1 || c == 2) && src.Open(s_.Path(c == 1 ? kArchive1300 : kArchive2030)))
        back = WriteFileReplacing(s_.Path(kArchiveInUse), src.Bytes());
    }
    // Opened on 1, switched to 2 and the write back fails: the file still holds archive 2, so the
    // choice returns to 2. If the user had already switched back to the opening archive, the file
    // and the choice agree and nothing is reported.
    if (back != WriteResult::Ok && inUse != OpeningArchiveChoice) {
      // The archive in use stays the other one: the choice follows it, so
      // that an update or an edit of the archive replaces that archive and
      // not the one of the opening choice.
      s_.archive.ArchiveChoice = inUse;
      ReportArchiveInUseNotReplaced(back == WriteResult::DiskFull, "non è stato ripristinato");
      // Saved as well, so that the choice on disk names the same archive as the one in memory.
      if (!SaveArchiveChoice(s_)) ReportSettingsNotSaved(s_, kArchiveChoiceFile);
    }
  }
  done(QDialog::Rejected);
}

// Names the archive that stays from ArchiveChoice at the time of the call, so a caller has to set
// the choice right first, as reject does.
void Ricerca::ReportArchiveInUseNotReplaced(bool diskFull, const std::string& notDone) {
  const int c = s_.archive.ArchiveChoice;
  const std::string still =
      c == 1 || c == 2 ? "resta in uso l'" + OptArchdausare_[c]->text().toStdString() + "." : "";
  ReportFileNotWritten(s_, diskFull ? WriteResult::DiskFull : WriteResult::Failed,
                       "L'archivio in uso ( " + std::string(kArchiveInUse) + " ) " + notDone + ":", still);
}

void Ricerca::OpenPersonalArchive() {
  const std::string name = DataSchede_->currentText().toStdString();
  // With no personal archive in the list the name is empty and the window just closes, leaving the
  // working archive to RunClosing.
  if (!name.empty()) {
    // Told before it is used: a damaged archive becomes the working archive
    // only on the user's "Sì", one of two bytes a character never.
    bool twoByte = false;
    if (const std::string damage = PersonalArchiveDamage(s_, name, &twoByte); !damage.empty()) {
      if (twoByte) {
        s_.Message(113, "Archivio personale:", damage, "", "L'archivio di lavoro resta quello di prima.");
        return;
      }
      // Any answer but yes returns without closing, so another archive can be picked.
      if (!IsYes(s_.Message(103, "Archivio personale:", damage, "",
                            "Usarlo lo stesso come archivio di lavoro ( " + std::string(kWorkingArchive) + " )?")))
        return;
    }
    std::string notice;
    if (!UsePersonalArchive(s_, name, &notice)) {
      // The working archive of before stays, whole, and so do its figures;
      // the window stays open for another choice.
      ReportWorkingArchiveNotWritten();
      return;
    }
    // Tells OpenRicerca to compute the start-up figures again although OK was not pressed.
    // Clearing MessageCode next keeps RunClosing from taking a leftover kEditorMode as a reason to
    // build over the archive just chosen.
    personalOpened_ = true;
    s_.shell.MessageCode = 0;
    s_.Message(113, "Archivio Cambiato:", "", "Archivio cambiato.", "da questo momento il programma usera ",
               "questo archivio per fare Statistiche =  " + name);
    std::string told;
    TellStatisticsArchiveNotice(*s_.hooks, notice, told);
  }
  done(QDialog::Accepted);
}

void Ricerca::CreatePersonalArchive() {
  OpenRicercapersonale(s_, this);
  // Read again because the window just opened may have added an archive to the list.
  FillPersonalArchives();
}

void Ricerca::done(int result) {
  // The closing work must run once even if done is called again, as it can write the working
  // archive.
  if (!closed_) {
    closed_ = true;
    RunClosing();
  }
  QDialog::done(result);
}

void Ricerca::RunClosing() {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The tests run left to right: the rebuild is tried only when it is wanted and the archive in
  // use reads, and the message follows only a failed write.
  if ((s_.archive.ArchiveDrawCount == 0 || s_.shell.MessageCode == kEditorMode) && ArchiveInUseReads() &&
      !BuildWorkingArchiveAll(s_))
    ReportWorkingArchiveNotWritten();
  // Runs on every closing, Annulla included, after any rebuild so that it follows the working
  // archive as it now stands.
  ComputeCurrentDelays(s_);
}

bool OpenRicerca(ProgramState& state, QWidget* parent) {
  Ricerca w(state, parent);
  w.exec();
  // OK, or a personal archive made the working archive: every start-up
  // figure follows the new working archive.
  if (w.OkPressed() || w.PersonalArchiveOpened()) ComputeStartupStatistics(state);
  // True only for OK. Opening a personal archive returns false, although the figures were computed
  // again for it.
  return w.OkPressed();
}

}  // namespace kvt
