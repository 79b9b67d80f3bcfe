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
#include <QVBoxLayout>

#include "archive/archive_files.h"
#include "archive/line_source.h"
#include "archive/search_settings.h"
#include "archive/startup_statistics.h"
#include "archive/ui/ricerca_personale.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "platform/form_position.h"

namespace kvt {

namespace {

constexpr int kMaxYears = 20000;
constexpr int kEditorMode = 12345;

const char* kWeekdays[8] = {"", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"};
const char* kMonths[13] = {"",      "gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                           "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Sub(std::string_view s, std::size_t start, std::size_t len) {
  return start >= s.size() ? std::string() : std::string(s.substr(start, len));
}

}  // namespace

Ricerca::Ricerca(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("Ricerca");
  setWindowTitle("Impostazione di Ricerca   -  Sull'archivio delle colonne vincenti:");
  auto* top = new QVBoxLayout(this);

  auto* row1 = new QHBoxLayout;
  auto* frArch = new QGroupBox("Quale Archivio Impostare?");
  auto* la = new QVBoxLayout(frArch);
  OptArchdausare[1] = new QRadioButton("Archivio 13,00");
  OptArchdausare[2] = new QRadioButton("Archivio 20,30");
  la->addWidget(OptArchdausare[1]);
  la->addWidget(OptArchdausare[2]);
  row1->addWidget(frArch);

  auto* frEsam = new QGroupBox("Concorsi da Esaminare:");
  auto* le = new QVBoxLayout(frEsam);
  OptEsaminare[1] = new QRadioButton("Tutti i concorsi in Archivio");
  OptEsaminare[2] = new QRadioButton("Selezione dei concorsi");
  le->addWidget(OptEsaminare[1]);
  le->addWidget(OptEsaminare[2]);
  row1->addWidget(frEsam);

  auto* frRange = new QGroupBox("Confronta colonne vincenti N°:");
  auto* lr = new QGridLayout(frRange);
  for (int k = 0; k < 2; ++k) {
    TextColUsc[k] = new QLineEdit;
    TextColUsc[k]->setObjectName(QString("TextColUsc%1").arg(k));
    Scrol1[k] = new QScrollBar(Qt::Horizontal);
    Scrol1[k]->setObjectName(QString("Scrol1%1").arg(k));
    lr->addWidget(new QLabel(k == 0 ? "Da:" : "A:"), k, 0);
    lr->addWidget(TextColUsc[k], k, 1);
    lr->addWidget(Scrol1[k], k, 2);
    TextColUsc[k]->installEventFilter(this);
    Scrol1[k]->installEventFilter(this);
  }
  row1->addWidget(frRange);
  top->addLayout(row1);

  auto* labels = new QGridLayout;
  const char* captions[3] = {"Estrazione iniziale Anno:", "Estrazione finale   Anno:", "Estrazioni  Nell'intervallo:"};
  for (int i = 0; i < 4; ++i) LabelEstrazioni[i] = new QLabel;
  for (int i = 0; i < 3; ++i) {
    labels->addWidget(new QLabel(captions[i]), i, 0);
    labels->addWidget(LabelEstrazioni[i], i, 1);
  }
  Label1[0] = new QLabel;
  Label1[1] = new QLabel;
  labels->addWidget(Label1[0], 0, 2);
  labels->addWidget(Label1[1], 1, 2);
  labels->addWidget(LabelEstrazioni[3], 2, 2);
  top->addLayout(labels);

  filterFrames_[0] = frRange;
  auto* frDays = new QGroupBox("Concorso Giornaliero:");
  auto* ld = new QGridLayout(frDays);
  for (int d = 1; d <= 31; ++d) {
    CheSettimane[d] = new QCheckBox(QString("Giorno %1").arg(d));
    ld->addWidget(CheSettimane[d], (d - 1) / 8, (d - 1) % 8);
  }
  top->addWidget(frDays);
  filterFrames_[1] = frDays;

  auto* row2 = new QHBoxLayout;
  auto* frWeek = new QGroupBox("Giorni della settimana");
  auto* lw = new QGridLayout(frWeek);
  for (int w = 1; w <= 7; ++w) {
    CheGiorno[w] = new QCheckBox(kWeekdays[w]);
    lw->addWidget(CheGiorno[w], (w - 1) / 4, (w - 1) % 4);
  }
  row2->addWidget(frWeek);
  filterFrames_[2] = frWeek;
  auto* frMonth = new QGroupBox("Estrazioni del mese:");
  auto* lm = new QGridLayout(frMonth);
  for (int m = 1; m <= 12; ++m) {
    CheMese[m] = new QCheckBox(kMonths[m]);
    lm->addWidget(CheMese[m], (m - 1) / 6, (m - 1) % 6);
  }
  row2->addWidget(frMonth);
  filterFrames_[3] = frMonth;
  top->addLayout(row2);

  auto* row3 = new QHBoxLayout;
  CommApri[0] = new QPushButton("Seleziona Tutto");
  CommApri[1] = new QPushButton("Deseleziona Tutto");
  row3->addWidget(CommApri[0]);
  row3->addWidget(CommApri[1]);
  auto* frPers = new QGroupBox("Archivi Personali::");
  auto* lp = new QHBoxLayout(frPers);
  lp->addWidget(new QLabel("Seleziona Archivio:"));
  DataSchede = new QComboBox;
  DataSchede->setObjectName("DataSchede");
  DataSchede->setMinimumContentsLength(12);
  lp->addWidget(DataSchede);
  Cancella[2] = new QPushButton("Aprimi questo Archivio");
  Cancella[3] = new QPushButton("Crea Archivio Personale");
  lp->addWidget(Cancella[2]);
  lp->addWidget(Cancella[3]);
  row3->addWidget(frPers);
  Cancella[0] = new QPushButton("OK");
  Cancella[1] = new QPushButton("Annulla");
  Cancella[1]->setAutoDefault(false);
  row3->addWidget(Cancella[0]);
  row3->addWidget(Cancella[1]);
  top->addLayout(row3);
  for (QPushButton* b : Cancella) b->setAutoDefault(false);
  for (QPushButton* b : CommApri) b->setAutoDefault(false);

  // Events.
  for (int k = 1; k <= 2; ++k)
    connect(OptArchdausare[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) ArchiveOptionClicked(k);
    });
  connect(OptEsaminare[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetFilterFramesEnabled(false);
  });
  connect(OptEsaminare[2], &QRadioButton::toggled, this, [this](bool on) {
    if (on) SetFilterFramesEnabled(true);
  });
  auto preview = [this](bool) { Preview(); };
  for (int d = 1; d <= 31; ++d) connect(CheSettimane[d], &QCheckBox::toggled, this, preview);
  for (int w = 1; w <= 7; ++w) connect(CheGiorno[w], &QCheckBox::toggled, this, preview);
  for (int m = 1; m <= 12; ++m) connect(CheMese[m], &QCheckBox::toggled, this, preview);
  connect(CommApri[0], &QPushButton::clicked, this, [this] { SetAllFilters(true); });
  connect(CommApri[1], &QPushButton::clicked, this, [this] { SetAllFilters(false); });
  for (int k = 0; k < 2; ++k) {
    connect(Scrol1[k], &QScrollBar::valueChanged, this, [this, k](int v) {
      TextColUsc[k]->setText(QString::number(v));
      ShowRangeLabels();
      Preview();
    });
    connect(TextColUsc[k], &QLineEdit::textChanged, this, [this, k] { RangeTextChanged(k); });
  }
  connect(Cancella[0], &QPushButton::clicked, this, [this] { Ok(); });
  connect(Cancella[1], &QPushButton::clicked, this, [this] { reject(); });
  connect(Cancella[2], &QPushButton::clicked, this, [this] { OpenPersonalArchive(); });
  connect(Cancella[3], &QPushButton::clicked, this, [this] { CreatePersonalArchive(); });

  // Opening.
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  OpeningDrawCount = s_.archive.ArchiveDrawCount;
  SearchLoading = true;
  LoadArchiveYears();
  // Without a settings file every filter box is ticked and the range runs
  // over the whole archive.
  SearchSettings st;
  st.FirstDraw = RangeValue(0);
  st.LastDraw = RangeValue(1);
  LoadSearchSettings(s_, st);
  ApplySettings(st);
  SearchLoading = false;
  Preview();
  if (!OptEsaminare[1]->isChecked() && !OptEsaminare[2]->isChecked()) OptEsaminare[1]->setChecked(true);
  FillPersonalArchives();
  ShowArchiveChoice();
  SearchReady = true;
  OpeningArchiveChoice = s_.archive.ArchiveChoice;
}

SearchSettings Ricerca::SettingsFromControls() const {
  SearchSettings st;
  for (int m = 1; m <= 12; ++m) st.MonthOn[m] = CheMese[m]->isChecked();
  for (int d = 1; d <= 31; ++d) st.DayOn[d] = CheSettimane[d]->isChecked();
  for (int w = 1; w <= 7; ++w) st.WeekdayOn[w] = CheGiorno[w]->isChecked();
  st.AllDrawsChosen = OptEsaminare[1]->isChecked();
  st.SelectionChosen = OptEsaminare[2]->isChecked();
  st.FirstDraw = RangeValue(0);
  st.LastDraw = RangeValue(1);
  return st;
}

int Ricerca::RangeValue(int k) const {
  const double v = Val(TextColUsc[k]->text().toStdString());
  if (v > 2147483647.0 || v < -2147483648.0) return 0;
  return static_cast<int>(RoundHalfEven(v));
}

void Ricerca::ApplySettings(const SearchSettings& st) {
  for (int m = 1; m <= 12; ++m) CheMese[m]->setChecked(st.MonthOn[m]);
  for (int d = 1; d <= 31; ++d) CheSettimane[d]->setChecked(st.DayOn[d]);
  for (int w = 1; w <= 7; ++w) CheGiorno[w]->setChecked(st.WeekdayOn[w]);
  if (st.AllDrawsChosen) OptEsaminare[1]->setChecked(true);
  if (st.SelectionChosen) OptEsaminare[2]->setChecked(true);
  TextColUsc[0]->setText(QString::fromStdString(Str(st.FirstDraw)));
  TextColUsc[1]->setText(QString::fromStdString(Str(st.LastDraw)));
  Scrol1[0]->setValue(st.FirstDraw);
  Scrol1[1]->setValue(st.LastDraw);
}

void Ricerca::LoadArchiveYears() {
  ArchiveLineCount = 0;
  DrawYears.assign(1, std::string());
  LineSource in(s_.Path(kArchiveInUse));
  std::string_view line;
  std::string lastDate;
  while (in.Next(line)) {
    ++ArchiveLineCount;
    if (ArchiveLineCount > kMaxYears) break;
    DrawYears.push_back(Sub(line, 24, 4));
    lastDate = Sub(line, 18, 10);
  }
  Label1[1]->setText(Q("Anno " + lastDate));
  for (int k = 0; k < 2; ++k) Scrol1[k]->setRange(0, ArchiveLineCount);
  Scrol1[1]->setValue(ArchiveLineCount);
  // The value may already stand there: the labels still follow it.
  TextColUsc[1]->setText(QString::number(Scrol1[1]->value()));
  ShowRangeLabels();
}

void Ricerca::ShowRangeLabels() {
  const int years = static_cast<int>(DrawYears.size()) - 1;
  auto label = [&](int draw) {
    if (draw > years) return QString();  // beyond the table: not updated
    int ordinal = 0;
    std::string previous = years >= 1 ? DrawYears[1] : std::string();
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
  if (first <= years) LabelEstrazioni[0]->setText(label(first));
  if (last <= years) LabelEstrazioni[1]->setText(label(last));
  LabelEstrazioni[2]->setText(Q(Str(static_cast<long long>(last) - first + 1)));
}

void Ricerca::Preview() {
  if (SearchLoading) return;
  const SelectionPreview p = CountSelectedDraws(s_, SettingsFromControls());
  LabelEstrazioni[3]->setText(Q("Concorsi in Gioco = " + Str(p.count + 1)));
  Label1[0]->setText(Q("Anno " + p.firstDate));
  Label1[1]->setText(Q("Anno " + p.lastDateText));
}

void Ricerca::ShowArchiveChoice() {
  const int c = s_.archive.ArchiveChoice;
  if (c == 1 || c == 2) OptArchdausare[c]->setChecked(true);
}

void Ricerca::ArchiveOptionClicked(int k) {
  if (!SearchReady) return;
  if (!archiveSaved_) {
    // What Annulla puts back: the archive in use exactly as it was.
    TextReader now;
    if (now.Open(s_.Path(kArchiveInUse))) openingArchiveBytes_ = now.Bytes();
    archiveSaved_ = true;
  }
  TextReader src;
  if (!src.Open(s_.Path(k == 1 ? kArchive1300 : kArchive2030))) return;
  if (WriteFileReplacing(s_.Path(kArchiveInUse), src.Bytes()) != WriteResult::Ok) return;
  s_.archive.ArchiveChoice = static_cast<std::int16_t>(k);
  SearchLoading = true;
  LoadArchiveYears();
  SearchLoading = false;
  Preview();
}

void Ricerca::SetFilterFramesEnabled(bool on) {
  for (QGroupBox* f : filterFrames_) f->setEnabled(on);
  CommApri[0]->setEnabled(on);
  CommApri[1]->setEnabled(on);
}

void Ricerca::SetAllFilters(bool on) {
  for (int m = 1; m <= 12; ++m) CheMese[m]->setChecked(on);
  for (int d = 1; d <= 31; ++d) CheSettimane[d]->setChecked(on);
  for (int w = 1; w <= 7; ++w) CheGiorno[w]->setChecked(on);
}

void Ricerca::RangeTextChanged(int k) {
  if (!RangeTyped) return;
  int v = RangeValue(k);
  if (v > ArchiveLineCount) {
    v = ArchiveLineCount;
    TextColUsc[k]->setText(QString::number(v));
  } else if (v < 1) {
    v = 0;
    if (TextColUsc[k]->text() != "0") TextColUsc[k]->setText("0");
  }
  if (Scrol1[k]->value() != v) {
    Scrol1[k]->setValue(v);
  } else {
    ShowRangeLabels();
    Preview();
  }
}

void Ricerca::RangeLeft(int k) {
  if (RangeValue(1) >= RangeValue(0)) return;
  if (k == 0) {
    Scrol1[1]->setValue(RangeValue(0));
    TextColUsc[1]->setText(TextColUsc[0]->text().trimmed());
  } else {
    Scrol1[0]->setValue(RangeValue(1));
    TextColUsc[0]->setText(TextColUsc[1]->text().trimmed());
  }
  ShowRangeLabels();
  Preview();
}

bool Ricerca::eventFilter(QObject* watched, QEvent* event) {
  for (int k = 0; k < 2; ++k) {
    if (watched == TextColUsc[k] && event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      const QString t = ke->text();
      RangeTyped = true;
      if (ke->key() == Qt::Key_Backspace || (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128))
        return false;
      if (t == " ") {
        TextColUsc[k]->setText("0");
        return true;
      }
      // Keys that move within the box or between controls stay usable.
      if (t.isEmpty() || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Escape) {
        RangeTyped = ke->key() != Qt::Key_Tab && RangeTyped;
        return false;
      }
      RangeTyped = false;
      return true;
    }
    if ((watched == TextColUsc[k] || watched == Scrol1[k]) && event->type() == QEvent::FocusOut) RangeLeft(k);
  }
  return QDialog::eventFilter(watched, event);
}

void Ricerca::FillPersonalArchives() {
  DataSchede->clear();
  for (const std::string& n : ListPersonalArchives(s_)) DataSchede->addItem(Q(n));
  if (DataSchede->count() > 0) DataSchede->setCurrentIndex(0);
}

void Ricerca::Ok() {
  okPressed_ = true;
  SaveArchiveChoice(s_);
  s_.shell.MessageCode = 0;
  const SearchSettings st = SettingsFromControls();
  BuildWorkingArchive(s_, st);
  SaveSearchSettings(s_, st);
  if (OptEsaminare[1]->isChecked()) BuildWorkingArchiveAll(s_);
  done(QDialog::Accepted);
}

void Ricerca::reject() {
  s_.archive.ArchiveDrawCount = OpeningDrawCount;
  s_.archive.ArchiveChoice = OpeningArchiveChoice;
  if (archiveSaved_) {
    if (WriteFileReplacing(s_.Path(kArchiveInUse), openingArchiveBytes_) != WriteResult::Ok) {
      // Fall back to the archive file of the opening choice.
      const int c = OpeningArchiveChoice;
      TextReader src;
      if ((c == 1 || c == 2) && src.Open(s_.Path(c == 1 ? kArchive1300 : kArchive2030)))
        WriteFileReplacing(s_.Path(kArchiveInUse), src.Bytes());
    }
  }
  done(QDialog::Rejected);
}

void Ricerca::OpenPersonalArchive() {
  const std::string name = DataSchede->currentText().toStdString();
  if (!name.empty()) {
    UsePersonalArchive(s_, name);
    personalOpened_ = true;
    s_.shell.MessageCode = 0;
    s_.Message(113, "Archivio Cambiato:", "", "Archivio cambiato.", "da questo momento il programma usera ",
               "questo archivio per fare Statistiche =  " + name);
  }
  done(QDialog::Accepted);
}

void Ricerca::CreatePersonalArchive() {
  OpenRicercapersonale(s_, this);
  FillPersonalArchives();
}

void Ricerca::done(int result) {
  if (!closed_) {
    closed_ = true;
    RunClosing();
  }
  QDialog::done(result);
}

void Ricerca::RunClosing() {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (s_.archive.ArchiveDrawCount == 0 || s_.shell.MessageCode == kEditorMode) BuildWorkingArchiveAll(s_);
  ComputeCurrentDelays(s_);
}

bool OpenRicerca(ProgramState& state, QWidget* parent) {
  Ricerca w(state, parent);
  w.exec();
  // OK, or a personal archive made the working archive: every start-up
  // figure follows the new working archive.
  if (w.OkPressed() || w.PersonalArchiveOpened()) ComputeStartupStatistics(state);
  return w.OkPressed();
}

}  // namespace kvt
