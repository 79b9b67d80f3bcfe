/*
 * Shows the settings by which the current system is developed and takes them over when the user
 * presses OK. Open copies the system's state into working members and widgets, the On... handlers
 * change those members and the main window's buttons, and done, with ApplyMiscSettings, writes the
 * members back and saves them. Three kinds of development exclude one another: a guarantee with a
 * percentage, a difference between columns, and the orthogonal one. The handlers enable and
 * disable the widgets so that only the chosen kind can be edited. BuildWindow has to run before
 * Open, which relies on the widgets and their connections.
 */
#include "platform/focus_keys.h"
#include "system/ui/sviluppatore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"
#include "platform/up_down_bar.h"
#include "system/board_logic.h"
#include "system/columns_file.h"
#include "core/settings_files.h"
#include "system/ui/pronostico.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr int kLeftSlot = 29, kTopSlot = 30;
constexpr std::int64_t kPriceStep = 1000;  // 0.10 in ten-thousandths
// From 0,20 to 59,90 in the same ten-thousandths.
constexpr std::int64_t kPriceMin = 2000, kPriceMax = 599000;
// Two draws a day pass 700 contests in a year: three digits take them all.
constexpr long long kContestMax = 999;
constexpr int kContestDigits = 3;

// The percentage at the start of the text as typed ("50%" is 50), the comma
// or the point as its decimal sign; 0 for a text that starts with no number
// (as the box's own "100" then takes its place).
float TypedPercentOf(const QString& text) {
  // The value comes back in ten-thousandths: "60,25" gives 602500, which is 60.25 per cent.
  const auto v = ParseLeadingTypedDecimal(text.toStdString(), 4);
  return v ? static_cast<float>(static_cast<double>(*v) / 10000.0) : 0.0f;
}
const char* const kOrthogonalTexts[9] = {
    "4 Punti con 4 estratti", "3 Punti con 3 estratti", "2 Punti con 2 estratti",
    "3 Punti con 4 estratti", "2 Punti con 4 estratti", "1 Punti con 4 estratti",
    "2 Punti con 3 estratti", "1 Punti con 3 estratti", "1 Punti con 2 estratti"};

// Slider position of a percentage, kept in the slider's range.
int SliderOfPercent(double percent) {
  // The slider counts tenths of a per cent: 60.25 is 602.5 and rounds to the even 602. Anything
  // under 1.1 per cent stands at 11 and anything over 100 at 1000.
  return static_cast<int>(std::clamp<long long>(RoundHalfEven(percent * 10.0), 11, 1000));
}

}  // namespace

// Without a board the dialog still works: the counters then go through the program's hooks and the
// other board updates are left out.
Sviluppatore::Sviluppatore(ProgramState& state, Pronostico* board, QWidget* parent)
    : QDialog(parent), s_(state), board_(board) {
  setObjectName("Sviluppatore");
  setWindowTitle("Imposta sistema:");
  BuildWindow();
  Open();
}

Sviluppatore::~Sviluppatore() = default;

// Most signals are connected only at the end, after the ranges and first states are set. Setting
// the slider's range, for one, moves its value from 0 to 11, and that must not run a handler.
void Sviluppatore::BuildWindow() {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  top->addLayout(left);
  top->addLayout(right);

  // Options: Fram(0).
  auto* fram0 = new QGroupBox(this);
  auto* f0 = new QVBoxLayout(fram0);
  auto* frame1 = new QGroupBox("Ricalcolo automatico:", fram0);
  auto* fr1 = new QVBoxLayout(frame1);
  check8_ = new QCheckBox("Calcolo Immediato:", frame1);
  check8_->setObjectName("Check8");
  optImmediato_ = new QRadioButton("Calcolo Reale", frame1);
  optImmediato_->setObjectName("OptImmediato");
  // A lone radio button that excludes its neighbours could not be cleared again once checked.
  optImmediato_->setAutoExclusive(false);
  fr1->addWidget(check8_);
  fr1->addWidget(optImmediato_);
  f0->addWidget(frame1);
  auto* contestRow = new QHBoxLayout;
  contestRow->addWidget(new QLabel("Concorso N.", fram0));
  texNumConcorso_ = new QLineEdit(fram0);
  texNumConcorso_->setObjectName("TexNumConcorso");
  texNumConcorso_->setMaxLength(kContestDigits);
  contestRow->addWidget(texNumConcorso_);
  f0->addLayout(contestRow);
  auto* fram4 = new QGroupBox(fram0);
  auto* f4 = new QVBoxLayout(fram4);
  check7_ = new QCheckBox("Mescola le Colonne dello Sviluppo:", fram4);
  check7_->setObjectName("Check7");
  check5_ = new QCheckBox("Avvisa alla fine del calcolo", fram4);
  check5_->setObjectName("Check5");
  auto* sounds = new QHBoxLayout;
  option2_[0] = new QRadioButton("B 1", fram4);
  option2_[0]->setObjectName("Option2_0");
  option2_[1] = new QRadioButton("B 2", fram4);
  option2_[1]->setObjectName("Option2_1");
  sounds->addWidget(option2_[0]);
  sounds->addWidget(option2_[1]);
  check4_ = new QCheckBox("Salva le Colonne insieme al sistema:", fram4);
  check4_->setObjectName("Check4");
  check1_ = new QCheckBox("Visualizza finestra: condizioni sul sistema.", fram4);
  check1_->setObjectName("Check1");
  f4->addWidget(check7_);
  f4->addWidget(check5_);
  f4->addLayout(sounds);
  f4->addWidget(check4_);
  f4->addWidget(check1_);
  f0->addWidget(fram4);
  left->addWidget(fram0);

  auto* fram2 = new QGroupBox("Costo della colonna:", this);
  auto* f2 = new QHBoxLayout(fram2);
  cmdCosto_ = new QPushButton(fram2);
  cmdCosto_->setObjectName("CmdCosto");
  // Keeps OK the button that Enter presses even while this one has the focus.
  cmdCosto_->setAutoDefault(false);
  // The price is stepped, not typed: each click counts, so a double-click
  // is two steps.
  cmdCosto_->setToolTip(
      " Un clic sinistro aumenta il costo di 0,10 Euro, un clic destro lo diminuisce di 0,10 "
      "(anche i tasti + e - del tastierino); un doppio clic conta come due clic. ");
  f2->addWidget(cmdCosto_);
  f2->addWidget(new QLabel(" +  -", fram2));
  f2->addWidget(new QLabel("Euro", fram2));
  left->addWidget(fram2);

  auto* slips = new QGroupBox(this);
  slips->setObjectName("Frame2");
  auto* sl = new QVBoxLayout(slips);
  const char* slipTexts[3] = {"Stampa Schedine Italiane 5 Colonna", "Stampa Schedine Italiane 1 Colonne",
                              "Stampa Schedine Estere"};
  for (int i = 0; i < 3; ++i) {
    optItaEst_[static_cast<std::size_t>(i)] = new QRadioButton(slipTexts[i], slips);
    optItaEst_[static_cast<std::size_t>(i)]->setObjectName(QString("OptItaEst%1").arg(i));
    sl->addWidget(optItaEst_[static_cast<std::size_t>(i)]);
    // clicked comes from the user and not from setChecked, so Open can show the stored slip type
    // without writing slipType_ again.
    connect(optItaEst_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { slipType_ = static_cast<std::int16_t>(i); });
  }
  left->addWidget(slips);

  // Development: Fram(1) "Sviluppo:".
  auto* fram1 = new QGroupBox("Sviluppo:", this);
  auto* f1 = new QGridLayout(fram1);
  const char* optionTexts[5] = {"  Integrale", " Garanzia 4", " Garanzia 3", " Garanzia 2", " Garanzia 1"};
  for (int i = 0; i < 5; ++i) {
    auto* o = new QRadioButton(optionTexts[i], fram1);
    o->setObjectName(QString("Option1_%1").arg(i));
    option1_[static_cast<std::size_t>(i)] = o;
    f1->addWidget(o, i, 0, 1, 2);
    // The factor is taken as the mouse button goes down. setChecked sends no pressed signal, so
    // showing the stored option in ShowReductionOption does not pass through here; keys come in by
    // the event filter.
    connect(o, &QRadioButton::pressed, this, [this, i] { SelectReductionOption(i); });
    o->installEventFilter(this);
  }
  f1->addWidget(new QLabel("Copertura del sistema %", fram1), 5, 0);
  text1_ = new QLineEdit(fram1);
  text1_->setObjectName("Text1");
  f1->addWidget(text1_, 5, 1);
  hScroll1_ = new QScrollBar(Qt::Horizontal, fram1);
  hScroll1_->setObjectName("HScroll1");
  hScroll1_->setRange(11, 1000);
  f1->addWidget(hScroll1_, 6, 0, 1, 2);
  check2_ = new QCheckBox("Differenza  tra Colonne:", fram1);
  check2_->setObjectName("Check2");
  f1->addWidget(check2_, 7, 0);
  texMR_ = new QLineEdit(fram1);
  texMR_->setObjectName("TexMR");
  texMR_->setReadOnly(true);
  f1->addWidget(texMR_, 7, 1);
  vScroll1_ = new QScrollBar(Qt::Vertical, fram1);
  vScroll1_->setObjectName("VScroll1");
  // The bar's 2 to 5 is the range of the column difference; Open clamps the stored value to it
  // before showing it.
  vScroll1_->setRange(2, 5);
  MakeUpDownBar(vScroll1_);  // the upper arrow raises the value
  f1->addWidget(vScroll1_, 7, 2);
  check3_ = new QCheckBox("Sviluppo Ortogonale", fram1);
  check3_->setObjectName("Check3");
  f1->addWidget(check3_, 8, 0);
  combs_ = new QComboBox(fram1);
  combs_->setObjectName("Combs");
  combs_->setPlaceholderText("            Estratti");
  for (const char* t : kOrthogonalTexts) combs_->addItem(t);
  f1->addWidget(combs_, 8, 1);
  right->addWidget(fram1);

  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton("Annulla", this);
  cancel->setObjectName("CalcSviluppo0");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("CalcSviluppo1");
  ok->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  right->addLayout(buttons);
  right->addStretch(1);
  // The flag is set before the dialog closes because done decides by it and not by its result
  // argument. Esc comes through reject as well, with the flag still false from Open.
  connect(cancel, &QPushButton::clicked, this, [this] {
    confirmedWithOk_ = false;
    reject();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    confirmedWithOk_ = true;
    accept();
  });

  text1_->setEnabled(false);
  hScroll1_->setEnabled(false);

  connect(check1_, &QCheckBox::toggled, this, &Sviluppatore::OnCheck1);
  check1_->installEventFilter(this);
  connect(check2_, &QCheckBox::toggled, this, &Sviluppatore::OnCheck2);
  connect(check3_, &QCheckBox::toggled, this, &Sviluppatore::OnCheck3);
  connect(check8_, &QCheckBox::toggled, this, &Sviluppatore::OnCheck8);
  // This handler and the ones like it below only note the choice in a working member; the system
  // gets it in ApplyMiscSettings after OK.
  connect(check4_, &QCheckBox::toggled, this, [this](bool on) { saveColumns_ = on ? 1 : 0; });
  connect(check7_, &QCheckBox::toggled, this, [this](bool on) { shuffle_ = on ? 1 : 0; });
  connect(check5_, &QCheckBox::toggled, this, [this](bool on) {
    notifyAtEnd_ = on ? 1 : 0;
    option2_[0]->setEnabled(on);
    option2_[1]->setEnabled(on);
  });
  connect(option2_[0], &QRadioButton::clicked, this, [this] { notifySound_ = 0; });
  connect(option2_[1], &QRadioButton::clicked, this, [this] { notifySound_ = 1; });
  connect(hScroll1_, &QScrollBar::valueChanged, this, &Sviluppatore::OnHScroll);
  connect(text1_, &QLineEdit::textChanged, this, &Sviluppatore::OnText1);
  connect(vScroll1_, &QScrollBar::valueChanged, this, &Sviluppatore::OnVScroll);
  connect(texNumConcorso_, &QLineEdit::textChanged, this, &Sviluppatore::OnContestChanged);
  texNumConcorso_->installEventFilter(this);
  MarkWholeNumberBox(texNumConcorso_);
  cmdCosto_->installEventFilter(this);
}

// Both ways lead to a counter of the prediction board: directly when the dialog was given one,
// else through the hook.
void Sviluppatore::SetBoardCounter(int index, const std::string& text) {
  if (board_)
    board_->SetCounter(index, QString::fromStdString(text));
  else
    s_.hooks->SetBoardCounter(index, text);
}

// Loads the dialog from the system's state. The order counts: the working members are filled
// first, then the widgets, whose signals may run handlers that read or change those members. The
// orthogonal choice comes after the other kinds of development because it disables their widgets
// whatever they have just set.
void Sviluppatore::Open() {
  SystemState& y = s_.system;
  confirmedWithOk_ = false;
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  slipType_ = s_.settings.SlipType;
  if (slipType_ >= 0 && slipType_ <= 2) optItaEst_[static_cast<std::size_t>(slipType_)]->setChecked(true);
  chosenReductionFactor_ = y.ReductionFactor;
  // StatisticsSwitch packs two flags in one number: 1 is the conditions view, 2 the immediate
  // calculation, 3 both and 0 neither. ApplyMiscSettings packs them again.
  viewFlag_ = (y.StatisticsSwitch == 1 || y.StatisticsSwitch == 3) ? 1 : 0;
  immediateFlag_ = (y.StatisticsSwitch == 2 || y.StatisticsSwitch == 3) ? 1 : 0;
  // The dialog works on a setting of 1; one left by "Annulla" comes back
  // (see done), so that no system outside a re-elaboration keeps its columns
  // beside new numbers on that account.
  recalcModeBefore_ = y.RecalcMode;
  y.RecalcMode = 1;
  shuffle_ = y.ShuffleColumns;
  price_ = y.ColumnPrice;
  saveColumns_ = y.SaveColumnsWithSystem;
  notifyAtEnd_ = y.NotifyAtEnd;
  notifySound_ = y.NotifySound;
  recalcMode_ = y.RecalcMode;
  immediateRecount_ = y.ImmediateRecount;
  // A percentage below 1 counts as not set and becomes full coverage.
  if (y.ReductionPercent < 1) y.ReductionPercent = 100;
  hScroll1_->setValue(SliderOfPercent(y.ReductionPercent));
  OnHScroll(hScroll1_->value());  // the text follows even when the slider stood there already
  check8_->setChecked(y.ImmediateRecount == 1);
  // Called by hand because toggled is sent only when the tick changes; a box that was already
  // unticked would otherwise leave optImmediato_ and the flags as they were.
  OnCheck8(check8_->isChecked());
  {
    // These members already hold the stored values, so the handlers are kept quiet while the ticks
    // are set. The enabling that check5_'s handler would have done follows by hand.
    const QSignalBlocker b4(check4_), b5(check5_), b7(check7_);
    check7_->setChecked(y.ShuffleColumns == 1);
    check4_->setChecked(y.SaveColumnsWithSystem == 1);
    check5_->setChecked(y.NotifyAtEnd == 1);
  }
  option2_[0]->setEnabled(y.NotifyAtEnd == 1);
  option2_[1]->setEnabled(y.NotifyAtEnd == 1);
  option2_[y.NotifySound == 1 ? 1 : 0]->setChecked(true);
  // A guarantee above 20 stands for a column difference added to 20: 23 means a difference of 3.
  // done writes it in the same form.
  if (y.GuaranteeSetting > 20) {
    y.ColumnDifference = y.GuaranteeSetting - 20;
    y.ColumnDifferenceOn = 1;
    texMR_->setEnabled(true);
    vScroll1_->setEnabled(true);
    vScroll1_->setValue(static_cast<int>(std::clamp<Long>(y.GuaranteeSetting - 20, 2, 5)));
  }
  differenceValue_ = y.ColumnDifference;
  if (y.ColumnDifference > 0 && y.ColumnDifferenceOn == 1) {
    if (y.GuaranteeSetting == 0) y.GuaranteeSetting = 20;
    vScroll1_->setValue(static_cast<int>(std::clamp<Long>(y.GuaranteeSetting - 20, 2, 5)));
    // The bar reports only a change of value, so the text and differenceValue_ are set by hand for
    // the case where it stood there already.
    OnVScroll(vScroll1_->value());
    check2_->setChecked(true);
    for (auto* o : option1_) o->setEnabled(false);
    hScroll1_->setEnabled(false);
    text1_->setEnabled(false);
    texMR_->setEnabled(true);
    vScroll1_->setEnabled(true);
  } else {
    texMR_->setEnabled(false);
    vScroll1_->setEnabled(false);
    // With no difference in force the disabled bar rests at 5, which is also what differenceValue_
    // holds if the user then ticks the box without moving the bar.
    vScroll1_->setValue(5);
    OnVScroll(5);
    check2_->setChecked(false);
  }
  ShowReductionOption();
  // The percentage can be edited only for a reduced development; the whole one, option 0, has
  // none. Disabled options mean that a column difference is in force, so the boxes stay closed
  // then.
  if (!option1_[0]->isChecked() && option1_[0]->isEnabled()) {
    hScroll1_->setEnabled(true);
    text1_->setEnabled(true);
  }
  ShowPrice();
  // While a re-elaboration is asked for, the orthogonal development is not offered and a stored
  // choice of it is dropped.
  if (y.RecomputeRequest == 1) {
    check3_->setEnabled(false);
    y.OrthogonalChoice = 0;
  }
  combs_->setCurrentIndex(0);
  if (y.OrthogonalChoice < 1) {
    combs_->setEnabled(false);
  } else {
    // Choices count from 1 and the list from 0: choice 4 selects entry 3, "3 Punti con 4
    // estratti".
    combs_->setCurrentIndex(static_cast<int>(std::clamp<Long>(y.OrthogonalChoice, 1, 9) - 1));
    check3_->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{hScroll1_, text1_, check1_, check2_, texMR_, vScroll1_})
      w->setEnabled(false);
    for (auto* o : option1_) o->setEnabled(false);
  }
  // The digits alone: a double-click selects the whole number, and the
  // box's three places are the number's (999 fits whole).
  contestText_ = std::to_string(y.ContestNumber);
  // Setting the text runs OnContestChanged, so a stored contest number of 0 appears as 1.
  texNumConcorso_->setText(QString::fromStdString(contestText_));
}

void Sviluppatore::SetOptionsEnabled(bool enabled) {
  for (auto* o : option1_) o->setEnabled(enabled);
}

// Factors 1 to 5 belong to options 0 to 4. Any other factor, such as the 0 that done leaves for a
// column difference, falls back to the whole development, in the system's state as well as in the
// dialog.
void Sviluppatore::ShowReductionOption() {
  check1_->setChecked(viewFlag_ == 1);
  if (chosenReductionFactor_ >= 1 && chosenReductionFactor_ <= 5) {
    option1_[static_cast<std::size_t>(chosenReductionFactor_ - 1)]->setChecked(true);
  } else {
    option1_[0]->setChecked(true);
    s_.system.ReductionFactor = 1;
    chosenReductionFactor_ = 1;
  }
}

// Notes the factor of an option without checking its button. Option 1, "Garanzia 4", gives factor
// 2, from which done works out the guarantee as 6 - 2 = 4. An index outside 0 to 4 leaves the
// factor as it is.
void Sviluppatore::SelectReductionOption(int index) {
  if (index == 0) {
    chosenReductionFactor_ = 1;
    hScroll1_->setEnabled(false);
    text1_->setEnabled(false);
    s_.hooks->EnableToolbarButton(20, true);
  } else if (index >= 1 && index <= 4) {
    chosenReductionFactor_ = index + 1;
    hScroll1_->setEnabled(true);
    text1_->setEnabled(true);
    s_.hooks->EnableToolbarButton(20, false);
  }
  // A reduced development with immediate calculation ticked also sets the real calculation; going
  // back to the whole one does not clear it.
  if (chosenReductionFactor_ > 1 && check8_->isChecked()) optImmediato_->setChecked(true);
}

void Sviluppatore::OnCheck1(bool ticked) {
  // Once the dialog has begun to close, a change of the tick must no longer reach the menu and the
  // toolbar or show the message.
  if (closing_) return;
  s_.hooks->EnableSystemConditionsEntry(ticked);
  s_.hooks->EnableToolbarButton(22, ticked);
  viewFlag_ = ticked ? 1 : 0;
  if (ticked)
    s_.Message(113, "Visualizza condizioni", "Selezionando questa casella si ridurra di molto",
               "la velocità dello sviluppo o calcolo del programma,",
               "per il semplice motivo che il programma dovra trovare",
               "in base al pronostico inserito tutti i valori delle condizioni.");
}

// The difference between columns takes the place of the guarantee options and their percentage, so
// ticking it closes those and opens its own bar; clearing it gives the options back.
void Sviluppatore::OnCheck2(bool ticked) {
  if (ticked) {
    SetOptionsEnabled(false);
    hScroll1_->setEnabled(false);
    text1_->setEnabled(false);
    texMR_->setEnabled(true);
    vScroll1_->setEnabled(true);
    s_.hooks->EnableToolbarButton(20, false);
    optImmediato_->setChecked(true);
  } else {
    texMR_->setEnabled(false);
    vScroll1_->setEnabled(false);
    SetOptionsEnabled(true);
    if (!option1_[0]->isChecked()) {
      s_.hooks->EnableToolbarButton(20, true);
      hScroll1_->setEnabled(true);
      text1_->setEnabled(true);
    }
  }
}

// The orthogonal development takes over the whole panel: ticking closes all the other choices and
// opens the list of cases. The ticks and values of the closed widgets stay, so clearing the box
// can reopen the panel according to what check2_ and the options still say.
void Sviluppatore::OnCheck3(bool ticked) {
  if (ticked) {
    for (QWidget* w : std::initializer_list<QWidget*>{hScroll1_, text1_, check1_, texMR_, vScroll1_, check2_})
      w->setEnabled(false);
    SetOptionsEnabled(false);
    combs_->setEnabled(true);
    s_.hooks->EnableToolbarButton(22, false);
    s_.hooks->EnableToolbarButton(20, false);
    s_.hooks->EnableSystemConditionsEntry(false);
    optImmediato_->setChecked(true);
  } else {
    if (s_.system.StatisticsSwitch == 1 || s_.system.StatisticsSwitch == 3) {
      s_.hooks->EnableToolbarButton(22, true);
      s_.hooks->EnableSystemConditionsEntry(true);
    }
    combs_->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{hScroll1_, text1_, check1_, check2_}) w->setEnabled(true);
    if (check2_->isChecked()) {
      texMR_->setEnabled(true);
      vScroll1_->setEnabled(true);
    } else {
      SetOptionsEnabled(true);
      // The percentage was opened with the rest just above; for the whole development it has to be
      // closed again.
      if (option1_[0]->isChecked()) {
        hScroll1_->setEnabled(false);
        text1_->setEnabled(false);
        s_.hooks->EnableToolbarButton(20, true);
      }
    }
  }
}

// Runs on every change of the tick and once from Open. Unticked, it also sets the forecast column
// count to zero at once, without waiting for OK.
void Sviluppatore::OnCheck8(bool ticked) {
  recalcMode_ = 1;
  if (ticked) {
    immediateRecount_ = 1;
    optImmediato_->setEnabled(true);
    immediateFlag_ = 1;
  } else {
    s_.columns.ForecastColumnCount = 0;
    optImmediato_->setEnabled(false);
    immediateRecount_ = 0;
    immediateFlag_ = 0;
  }
}

void Sviluppatore::OnHScroll(int value) {
  // The flag tells OnText1 that this text came from the slider, so it does not set the slider in
  // return. Position 602 is written as "60,2".
  text1FromSlider_ = true;
  text1_->setText(QString::fromStdString(StrReal(value / 10.0)).trimmed().replace('.', ','));
  text1FromSlider_ = false;
}

// typedPercent_ follows whatever the text says, but the slider moves only for a value between 1
// and 101. Its signals are blocked meanwhile, or OnHScroll would rewrite the text under the user's
// hands: "60,25" moves the slider to 602 and must not turn into "60,2". A value such as 100,5 puts
// the slider at its end, 1000.
void Sviluppatore::OnText1(const QString& text) {
  typedPercent_ = TypedPercentOf(text);
  if (text1FromSlider_) return;
  if (typedPercent_ > 1 && typedPercent_ < 101) {
    const QSignalBlocker block(hScroll1_);
    hScroll1_->setValue(SliderOfPercent(typedPercent_));
  }
}

void Sviluppatore::OnVScroll(int value) {
  texMR_->setText(QString::fromStdString(Str(value)));
  differenceValue_ = value;
}

// Corrects the text after each change, so the box does not stay empty or at zero: an empty text,
// one that is no number and one below 1 all become "1".
void Sviluppatore::OnContestChanged() {
  const QString t = texNumConcorso_->text();
  QString fixed = t;
  bool ok = false;
  const long long v = t.trimmed().toLongLong(&ok);
  if (t.trimmed().isEmpty())
    fixed = "1";
  else if (!ok)
    fixed = "1";
  else if (v < 1)
    fixed = "1";
  else if (v > kContestMax)
    fixed = QString::number(kContestMax);
  if (fixed != t) {
    // Without the blocker, putting the corrected text back would run this method again from inside
    // itself.
    const QSignalBlocker block(texNumConcorso_);
    // The "1" put back for no contest is replaced by the number typed next
    // ("730" stays 730, not "1" followed by it); a number past the last is
    // cut to it.
    if (fixed == "1")
      RefillEmptiedBox(texNumConcorso_, fixed);
    else
      texNumConcorso_->setText(fixed);
  }
}

// Each step is held to the limit that lies in its own direction: 59,90 raised gives 60,00 and is
// set back to 59,90, and 0,20 lowered stays 0,20. The other limit is not tested, so a stored price
// outside the range is reached again in steps and not by a jump.
void Sviluppatore::ChangePrice(int direction) {
  std::int64_t v = price_.tenThousandths + direction * kPriceStep;
  if (direction > 0 && v > kPriceMax) v = kPriceMax;
  if (direction < 0 && v < kPriceMin) v = kPriceMin;
  price_.tenThousandths = v;
  ShowPrice();
}

void Sviluppatore::ShowPrice() {
  // The program's Italian form, whatever the machine's locale: "0,50".
  cmdCosto_->setText(QString::fromStdString(FormatFixedComma(price_.ToDouble(), 2)));
}

// Gives four kinds of widget their own mouse and key rules. Returning true keeps the event from
// the widget, returning false lets it through, and whatever no branch settles goes on to QDialog.
bool Sviluppatore::eventFilter(QObject* watched, QEvent* e) {
  if (watched == cmdCosto_) {
    // A double-click sends two releases, which is why it makes two steps. The release itself is
    // not swallowed, so the button still shows that it comes up.
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      // A left release while the right button is still held counts as a step down too.
      if (m->button() == Qt::RightButton || (m->buttons() & Qt::RightButton))
        ChangePrice(-1);
      else if (m->button() == Qt::LeftButton)
        ChangePrice(+1);
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // Only the keypad's plus and minus step the price; the same signs on the main keys are
      // swallowed below.
      if (k->modifiers() & Qt::KeypadModifier) {
        if (k->key() == Qt::Key_Plus) ChangePrice(+1);
        if (k->key() == Qt::Key_Minus) ChangePrice(-1);
      }
      // Tab and Esc keep their meaning; no other key presses it.
      const int key = k->key();
      return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
    }
  } else if (watched == texNumConcorso_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || (t.size() == 1 && t[0].isDigit())) return false;
    // Space works as a second Backspace in this box.
    if (k->key() == Qt::Key_Space) {
      texNumConcorso_->backspace();
      return true;
    }
    if (TypesNoCharacter(*k)) return false;  // moving and closing keys keep their meaning
    // Any other key that types a character is dropped, so letters and signs do not get into the
    // number.
    return true;
  } else if (watched == check1_) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape) return false;
      return true;  // the release decides
    }
    if (e->type() == QEvent::KeyRelease) {
      // Not the key that brought the focus here; the arrows, taken above,
      // do not move from the box.
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape || !ReleaseActs(check1_, *k, MovingKeys::Act)) return false;
      // The new tick is worked out from viewFlag_, which OnCheck1 updates as the tick changes, so
      // each accepted release turns the box over once.
      check1_->setChecked(viewFlag_ != 1);
      return true;
    }
  } else if (e->type() == QEvent::KeyPress) {
    // A key on an option notes that option's factor as a mouse press does, and the key then goes
    // on to the button.
    for (int i = 0; i < 5; ++i)
      if (watched == option1_[static_cast<std::size_t>(i)]) SelectReductionOption(i);
  }
  return QDialog::eventFilter(watched, e);
}

// Copies the working values into the system and saves the settings file at most once, only if
// something differs. `write` starts from settingsChanged_ but does not feed back into it: a new
// price, sound or contest number is saved without the system counting as changed, and so without
// the developed columns being cleared in done.
void Sviluppatore::ApplyMiscSettings() {
  SystemState& y = s_.system;
  bool write = settingsChanged_;
  if (!(price_ == y.ColumnPrice)) {
    y.ColumnPrice = price_;
    write = true;
  }
  // The reverse of the unpacking in Open: view and immediate give 3, the view alone 1, immediate
  // alone 2, neither 0.
  const Long sw = viewFlag_ == 1 ? (immediateFlag_ == 1 ? 3 : 1) : (immediateFlag_ == 1 ? 2 : 0);
  if (sw != y.StatisticsSwitch) {
    y.StatisticsSwitch = sw;
    write = true;
  }
  // Assigns only what differs and remembers that a write is due, so pressing OK without a change
  // leaves the file alone.
  auto take = [&write](auto& target, auto copy) {
    if (target != copy) {
      target = copy;
      write = true;
    }
  };
  take(s_.settings.SlipType, slipType_);
  take(y.ShuffleColumns, shuffle_);
  take(y.SaveColumnsWithSystem, saveColumns_);
  take(y.NotifyAtEnd, notifyAtEnd_);
  take(y.NotifySound, notifySound_);
  take(y.ImmediateRecount, immediateRecount_);
  take(y.RecalcMode, recalcMode_);
  contestText_ = texNumConcorso_->text().toStdString();
  const double typed = Val(contestText_);
  if (typed != static_cast<double>(y.ContestNumber)) {
    y.ContestNumber = static_cast<Long>(RoundHalfEven(typed));
    write = true;
    // The board shows the contest number too, so it is told as soon as the number changes.
    if (board_) board_->SetContestNumberText(QString::number(y.ContestNumber));
  }
  // A failed save is reported, but the values stay in force in memory.
  if (write && !SaveMiscSettings(s_, &contestText_)) ReportSettingsNotSaved(s_, kMiscSettingsFile);
}

// The way out for OK, Annulla and Esc alike. After OK it settles the kind of development first,
// then the remaining settings, and last what follows from a change: the changed mark and the
// cleared columns. Those last steps depend on settingsChanged_, so whatever makes the existing
// columns out of date has to set it before then.
void Sviluppatore::done(int result) {
  // A second call while the first is still at work does nothing, so the settings are not applied
  // twice.
  if (closing_) return;
  closing_ = true;
  SystemState& y = s_.system;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // Takes back the setting of 1 that Open made, unless a re-elaboration is asked for, which keeps
  // it.
  if (!confirmedWithOk_ && y.RecomputeRequest != 1) y.RecalcMode = recalcModeBefore_;
  if (confirmedWithOk_) {
    // Five drawn numbers is the normal case; the orthogonal branch replaces it with the count of
    // its own choice.
    SetBoardCounter(10, "5");
    if (check3_->isChecked()) {
      // An orthogonal development starts from a normal board, so the re-elaboration is called off:
      // its label goes, and the numbers and whole-prediction buttons are enabled again.
      if (board_) {
        board_->SetFrameCaption("Pronostico:");
        board_->SetRecomputeLabelVisible(false);
        board_->SetNumbersEnabled(true);
        board_->SetWholePredictionButtonsEnabled(true);
      }
      y.RecomputeRequest = 0;
      const int entry = combs_->currentIndex();
      // With no entry selected the index is -1, and the choice and the guarantee stay as they
      // were.
      if (entry >= 0 && entry <= 8) {
        const Long choice = entry + 1;
        if (y.OrthogonalChoice != choice) {
          y.OrthogonalChoice = choice;
          settingsChanged_ = true;
          // The first three entries bring their own factor: entry 0, "4 Punti con 4 estratti",
          // gives 3 and entry 2 gives 5. The other entries keep the factor in force, raised to at
          // least 2 below.
          if (entry <= 2) y.ReductionFactor = 3 + entry;
        }
        y.GuaranteeSetting = OrthogonalGuarantee(choice);
      }
      if (y.ReductionFactor < 2) y.ReductionFactor = 2;
      if (y.OrthogonalChoice == 0) y.OrthogonalChoice = 1;
      SetBoardCounter(10, std::to_string(OrthogonalDrawnCount(y.OrthogonalChoice)));
      y.ColumnDifference = 0;
      SetBoardCounter(7, Str(y.GuaranteeSetting));
    } else {
      // Leaving the orthogonal development is a change in itself, even if the other settings are
      // what they were.
      if (y.OrthogonalChoice > 0) {
        y.OrthogonalChoice = 0;
        settingsChanged_ = true;
      }
      if (check2_->isChecked()) {
        y.ColumnDifferenceOn = 1;
        // The difference is stored inside the guarantee, 3 as 23, and Open recognises it by being
        // above 20. The factor becomes 0, since no guarantee option applies.
        y.GuaranteeSetting = 20 + differenceValue_;
        if (y.ColumnDifference != differenceValue_) {
          y.ColumnDifference = differenceValue_;
          settingsChanged_ = true;
        }
        SetBoardCounter(7, "0");
        SetBoardCounter(10, "5");
        y.ReductionFactor = 0;
      } else {
        bool force = false;
        if (y.ColumnDifferenceOn == 1) {
          y.ColumnDifferenceOn = 0;
          y.ColumnDifference = 0;
          settingsChanged_ = true;
          // After a column difference the factor and the percentage are written again whatever
          // they hold, so the comparison below is passed over.
          force = true;
        }
        typedPercent_ = TypedPercentOf(text1_->text());
        // The slider's move rewrites the text only when it moves: a text the
        // slider already stands for ("60.25" at 602) is kept as typed.
        if (typedPercent_ > 1 && typedPercent_ < 101)
          hScroll1_->setValue(SliderOfPercent(typedPercent_));
        else
          text1_->setText("100");
        // Read again, because the slider or the line above may have rewritten the box: a text of
        // "0,5" or an empty one has become "100" by now.
        const float percent = TypedPercentOf(text1_->text());
        if (force || y.ReductionFactor != chosenReductionFactor_ || percent != y.ReductionPercent) {
          y.ReductionFactor = chosenReductionFactor_;
          y.ReductionPercent = percent;
          settingsChanged_ = true;
        }
        // Factor 1 gives guarantee 5, factor 2 gives 4, and factor 5 gives 1. The board's counter
        // does not show more than 5.
        y.GuaranteeSetting = 6 - y.ReductionFactor;
        SetBoardCounter(7, y.GuaranteeSetting > 5 ? "5" : Str(y.GuaranteeSetting));
      }
    }
    // Settled before ApplyMiscSettings, which would copy these two as well but would not set
    // settingsChanged_ for them.
    if (immediateRecount_ != y.ImmediateRecount) {
      y.ImmediateRecount = immediateRecount_;
      settingsChanged_ = true;
    }
    if (recalcMode_ != y.RecalcMode) {
      y.RecalcMode = recalcMode_;
      settingsChanged_ = true;
    }
    ApplyMiscSettings();
    if (settingsChanged_) {
      MarkSystemChanged(s_);
      // Set only when something changed, so an OK without a change leaves FormArgument as it was.
      s_.shell.FormArgument = "Ok";
    }
    // Columns already developed no longer answer to the new settings. This comes after the save
    // and only for a finished development.
    if (y.DevelopmentDone == -1 && settingsChanged_) ClearDevelopedColumns(s_);
  }
  // Left until everything is stored, because this hides the dialog and announces that it has
  // finished. The cursor is pointed at the board's develop button after that, whichever way the
  // dialog was closed.
  QDialog::done(result);
  if (board_ && board_->CommandButton(0)) PointCursorAtDevelopButton(board_->CommandButton(0));
}

}  // namespace kvt
