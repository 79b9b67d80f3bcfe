#include "statistics/ui/stat_computer.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "statistics/statistical_prediction.h"

namespace kvt {

namespace {

void Colour(QLabel* label, std::int32_t rgb) {
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, ColorFromLong(rgb));
  label->setPalette(p);
}

}  // namespace

StatComputer::StatComputer(ProgramState& state, StatisticsLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("StatComputer");
  setWindowTitle(QStringLiteral("Pronostico statistico:"));
  setModal(true);

  framStatistico_ = new QGroupBox(QStringLiteral("Pronostico Casuale:"), this);
  framStatistico_->setObjectName("FramStatistico");
  framStatistico_->setGeometry(TwipsRect(120, 120, 3200, 2300));
  static const char* const kCaptions[] = {"Pronostico casuale", "Aggiungi casualmente", "Togli casualmente", "Chiudi",
                                          ""};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kCaptions[i]), framStatistico_);
    b->setGeometry(TwipsRect(150, 300 + 500 * i, 1900, 420));
    commComputer_[static_cast<std::size_t>(i)] = b;
  }
  texNumComp_ = new QLineEdit(framStatistico_);
  texNumComp_->setObjectName("texNumComp");
  texNumComp_->setGeometry(TwipsRect(2200, 300, 800, 420));
  texNumComp_->installEventFilter(this);
  MarkWholeNumberBox(texNumComp_);
  auto* label1 = new QLabel(QStringLiteral(" Da  1  a  55"), framStatistico_);
  label1->setObjectName("Label1");
  label1->setGeometry(TwipsRect(2100, 800, 1050, 300));
  commComputer_[3] = new QPushButton(QString::fromUtf8(kCaptions[3]), this);
  commComputer_[3]->setGeometry(TwipsRect(120, 5000, 1500, 450));
  commComputer_[4] = StatisticsButton(this, 4, "  Impostazione di ricerca dell'archivio  ", 1800, 5000);
  for (int i = 0; i < 5; ++i) {
    commComputer_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("commComputer%1").arg(i));
    connect(commComputer_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { CommComputer_Click(i); });
  }

  frame2_ = new QGroupBox(QStringLiteral("Frequenza Usciti:"), this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(3450, 120, 4300, 2300));
  static const char* const kBands[] = {"  Numeri Più Frequenti  ", "  Numeri Media Frequenza  ",
                                       "  Numeri Meno Frequenti  "};
  for (int i = 0; i < 3; ++i) {
    auto* caption = new QLabel(QString::fromUtf8(kBands[i]), frame2_);
    caption->setGeometry(TwipsRect(120, 280 + 520 * i, 2300, 250));
    auto* s = new QSlider(Qt::Horizontal, frame2_);
    s->setObjectName(QStringLiteral("Slider1_%1").arg(i + 1));
    s->setRange(0, 55);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setGeometry(TwipsRect(120, 520 + 520 * i, 3300, 260));
    auto* l = new QLabel(QStringLiteral("0"), frame2_);
    l->setObjectName(QStringLiteral("LabelPro%1").arg(i + 1));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(TwipsRect(3500, 500 + 520 * i, 600, 280));
    Colour(l, RgbLong(255, 255, 255));
    connect(s, &QSlider::valueChanged, this, [this] { SliderChanged(); });
    slider_[static_cast<std::size_t>(i)] = s;
    labelPro_[static_cast<std::size_t>(i)] = l;
  }
  commPron_ = new QPushButton(QStringLiteral("Inserisci"), this);
  commPron_->setObjectName("CommPron");
  commPron_->setToolTip(QStringLiteral("  Inserisci Numeri Selezionati  "));
  commPron_->setGeometry(TwipsRect(3450, 2550, 1800, 450));
  connect(commPron_, &QPushButton::clicked, this, [this] { CommPron_Click(); });

  progress_ = RecountProgressFrame::Build(this, 120, 2600);
  StatisticsHelpImage(this, 7300, 5050, [this] { if (links_.showHelp) links_.showHelp(); else s_.hooks->ShowHelp(); });
  connect(texNumComp_, &QLineEdit::textEdited, this, [this] { NumberTyped(); });
  connect(texNumComp_, &QLineEdit::editingFinished, this, [this] { NumberLeft(); });

  setFixedSize(TwipsSize(7900, 5700));
  RestoreFormPosition(this, s_.positions, 31, 32);
  if (s_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    progress_.ShowColumns(s_.columns.SystemColumnCount());
  } else {
    progress_.frame->hide();
  }
  texNumComp_->setFocus();
}

StatComputer::~StatComputer() {
  if (s_.run.Recount != nullptr) s_.run.Recount->Forget(*this);
}

QWidget* StatComputer::FramSviluppo() const { return progress_.frame; }

Byte StatComputer::RecountOwnerCode() const { return recount_owner::StatComputer; }
void StatComputer::PrepareRun() { progress_.StartRun(); }
void StatComputer::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(RecountOwnerCode(), done, total, columns);
}
void StatComputer::RunFinished() { progress_.ShowColumns(s_.columns.SystemColumnCount()); }

bool StatComputer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == texNumComp_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
        (k->text().size() == 1 && k->text()[0].isDigit())) {
      typing_ = true;
      return false;
    }
    if (k->key() == Qt::Key_Space) {
      texNumComp_->clear();
      typing_ = true;
      NumberTyped();
      return true;
    }
    // Navigation and the window's own keys pass; any other character is dropped.
    return !TypesNoCharacter(*k);
  }
  return QDialog::eventFilter(watched, event);
}

void StatComputer::NumberTyped() {
  if (!typing_) return;
  const QString t = texNumComp_->text().trimmed();
  if (!t.isEmpty()) {
    const int v = t.toInt();
    if (v > 55) texNumComp_->setText(QStringLiteral("55"));
    else if (v < 1) texNumComp_->clear();
  }
  requested_ = texNumComp_->text().trimmed().toInt();
}

void StatComputer::NumberLeft() {
  if (texNumComp_->text().trimmed().toInt() > 55) {
    texNumComp_->setText(QStringLiteral("55"));
    requested_ = 55;
  }
}

void StatComputer::SliderChanged() {
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    labelPro_[static_cast<std::size_t>(i)]->setText(QString::number(slider_[static_cast<std::size_t>(i)]->value()));
    sum += slider_[static_cast<std::size_t>(i)]->value();
  }
  const bool fits = sum + s_.system.PredictionFixedCount <= 55;
  commPron_->setEnabled(fits);
  for (QLabel* l : labelPro_) Colour(l, fits ? RgbLong(255, 255, 255) : RgbLong(255, 0, 0));
}

void StatComputer::CommPron_Click() {
  int sizes[3];
  for (int i = 0; i < 3; ++i) sizes[i] = labelPro_[static_cast<std::size_t>(i)]->text().toInt();
  if (sizes[0] + sizes[1] + sizes[2] + s_.system.PredictionFixedCount > 55) return;
  StatDrawReadOptions o;
  o.maxLines = s_.archive.ArchiveDrawCount;
  // The bands count the draws that are there: a line holding none is left
  // out and told.
  o.leaveOutDamaged = true;
  std::vector<StatDraw> draws;
  // A missing archive leaves every count at 0; an unreadable one is told.
  if (std::filesystem::exists(s_.Path(kWorkingArchive))) {
    StatDrawRead read = ReadStatisticsDraws(s_.Path(kWorkingArchive), kWorkingArchive, o);
    if (!read.Ok()) {
      s_.hooks->ShowPlatformMessage(48, kStatArchiveErrorTitle, read.error);
      return;
    }
    std::string told;
    TellStatisticsArchiveNotice(*s_.hooks, read.notice, told);
    draws = std::move(read.draws);
  }
  // Middle, most and least frequent, in that order.
  ApplyChoice(FrequencyBandChoice(s_, draws, sizes[1], sizes[0], sizes[2]));
}

void StatComputer::CommComputer_Click(int index) {
  switch (index) {
    case 0: {
      if (requested_ < 1 || requested_ + s_.system.PredictionFixedCount > 55) return;
      s_.random.SeedFromClock();
      std::array<std::int32_t, 56> p{};
      for (int n = 1; n <= 55; ++n) p[static_cast<std::size_t>(n)] = s_.system.Prediction[n] == 2 ? 2 : 0;
      if (!RandomPrediction(p, requested_, [this] { return s_.random.Uniform(); })) return;
      NumberChoice choice{};
      for (int n = 1; n <= 55; ++n) choice[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(p[static_cast<std::size_t>(n)]);
      ApplyChoice(choice);
      break;
    }
    case 1:
    case 2: {
      s_.random.SeedFromClock();
      std::array<std::int32_t, 56> p{};
      for (int n = 1; n <= 55; ++n) p[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(s_.system.Prediction[n]);
      auto uniform = [this] { return s_.random.Uniform(); };
      if (!(index == 1 ? AddRandomNumber(p, uniform) : RemoveRandomNumber(p, uniform))) return;
      NumberChoice choice{};
      for (int n = 1; n <= 55; ++n) choice[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(p[static_cast<std::size_t>(n)]);
      ApplyChoice(choice);
      break;
    }
    case 3: reject(); break;
    case 4:
      if (links_.openSearchSettings) links_.openSearchSettings();
      break;
    default: break;
  }
}

void StatComputer::ApplyChoice(const std::array<std::uint8_t, 56>& choice) {
  if (!ApplyToPredictionBoard(s_, choice, links_.boardSteps)) return;
  inPlay_ = CountInPlay(s_);
  predictionChanged_ = true;
  RecountIfImmediate();
}

void StatComputer::RecountIfImmediate() {
  if (!predictionChanged_ || !liveRecount_) return;
  predictionChanged_ = false;
  RecountAfterChange(s_, *this);
}

bool StatComputer::MayClose() {
  if (RefuseCloseDuringRun(s_)) return false;
  if (!placed_) {
    placed_ = true;
    StoreFormPosition(this, s_.positions, 31, 32);
  }
  return true;
}

void StatComputer::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void StatComputer::reject() {
  if (!MayClose()) return;
  QDialog::reject();
  if (links_.pointAtDevelopButton) links_.pointAtDevelopButton();
}

void StatComputer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The pointer on the number box, ready for the count.
  QCursor::setPos(texNumComp_->mapToGlobal(texNumComp_->rect().center()));
}

void StatComputer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.showHelp) links_.showHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowStatComputer(ProgramState& state, StatisticsLinks links, QWidget* parent) {
  StatComputer w(state, std::move(links), parent);
  w.exec();
}

}  // namespace kvt
