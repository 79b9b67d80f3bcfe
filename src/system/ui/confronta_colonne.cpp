#include "system/ui/confronta_colonne.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cctype>
#include <cmath>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"
#include "system/system_merge.h"

namespace kvt {

namespace {

constexpr const char* kCaption = "Confronta Colonne:";
constexpr const char* kListSeparator = "   N° Colonne=";
constexpr int kScrollReach = 32767;
constexpr const char* kRunsInitial = "0123456";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

std::string LowerCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// A box read as a whole number: the leading number of its text, rounded.
Long BoxValue(const QLineEdit* box) {
  const double v = std::nearbyint(Val(S(box->text())));
  if (v > 2e9) return 2000000000;
  if (v < -2e9) return -2000000000;
  return static_cast<Long>(v);
}

std::string NoBlanks(Long value) { return std::to_string(value); }

bool IsDigitKey(const QKeyEvent* key) {
  const QString t = key->text();
  return t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
}

// Keys that move or edit without typing a character pass every filter.
bool IsEditingKey(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F1:
      return true;
    default:
      return key->text().isEmpty();
  }
}

}  // namespace

ConfrontaColonne::ConfrontaColonne(ProgramState& state, std::function<void()> openHelp, QWidget* parent)
    : QDialog(parent), s_(state), openHelp_(std::move(openHelp)) {
  setObjectName("ConfrontaColonne");
  setWindowTitle(kCaption);
  BuildWindow();
  setFixedSize(TwipsSize(kNarrowTwips, 6300));
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  checkPoll_ = new QTimer(this);
  checkPoll_->setInterval(25);
  connect(checkPoll_, &QTimer::timeout, this, &ConfrontaColonne::DropDamagedSystems);
  FillSystemLists();
  comboS1_[3]->setCurrentIndex(-1);
  comboS1_[3]->setCurrentIndex(0);
  for (int r = 0; r <= 55; ++r) msfSegni_->SetRowHeight(r, 300);
  msfSegni_->SetColWidth(0, 350);
  msfSegni_->SetColWidth(1, 1100);
  msfSegni_->SetColAlignment(0, 4);
  msfSegni_->SetColAlignment(1, 4);
}

ConfrontaColonne::~ConfrontaColonne() = default;

QComboBox* ConfrontaColonne::ComboS1(int index) const { return comboS1_.at(static_cast<std::size_t>(index)); }
QPushButton* ConfrontaColonne::CommElimina(int index) const {
  return commElimina_.at(static_cast<std::size_t>(index));
}

QLineEdit* ConfrontaColonne::AddBox(QWidget* parent, const QString& name, int maxLength, const QRect& geometry) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  box->setAlignment(Qt::AlignCenter);
  box->setGeometry(geometry);
  box->installEventFilter(this);
  MarkWholeNumberBox(box);
  return box;
}

void ConfrontaColonne::BuildWindow() {
  auto label = [this](int index, QWidget* parent, const QRect& geometry, const char* text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Labnome%1").arg(index));
    l->setGeometry(geometry);
    labnome_[static_cast<std::size_t>(index)] = l;
    return l;
  };

  frame3_ = new QGroupBox("File da Confrontare:", this);
  frame3_->setObjectName("Frame3");
  frame3_->setGeometry(TwipsRect(120, 60, 7200, 1260));
  label(7, frame3_, TwipsRect(120, 300, 1500, 300), " Sistema N° 1 -->");
  label(8, frame3_, TwipsRect(120, 780, 1500, 300), "Sistema N° 2 -->");
  for (int i : {0, 1}) {
    auto* c = new QComboBox(frame3_);
    c->setObjectName(QStringLiteral("ComboS1_%1").arg(i));
    c->setGeometry(TwipsRect(1680, 240 + i * 480, 5400, 360));
    connect(c, &QComboBox::currentIndexChanged, this, [this, i] { ApplyOperationLayout(i); });
    comboS1_[static_cast<std::size_t>(i)] = c;
  }

  frame2_[0] = new QGroupBox("Operatore:", this);
  frame2_[0]->setObjectName("Frame2_0");
  frame2_[0]->setGeometry(TwipsRect(120, 1380, 3480, 780));
  comboS1_[3] = new QComboBox(frame2_[0]);
  comboS1_[3]->setObjectName("ComboS1_3");
  comboS1_[3]->setGeometry(TwipsRect(120, 300, 3240, 360));
  for (std::string_view name : kSetOperationNames) comboS1_[3]->addItem(Q(std::string(name)));
  connect(comboS1_[3], &QComboBox::currentIndexChanged, this, [this] { ApplyOperationLayout(3); });

  frame2_[1] = new QGroupBox("File Destinazione:", this);
  frame2_[1]->setObjectName("Frame2_1");
  frame2_[1]->setGeometry(TwipsRect(3720, 1380, 3600, 780));
  text2_ = new QLineEdit("terzo", frame2_[1]);
  text2_->setObjectName("Text2");
  // The name becomes the new system's file name and nothing else: it is
  // kept whole, as "Salva col nome:" keeps it.
  text2_->setMaxLength(250);
  text2_->setGeometry(TwipsRect(120, 300, 1500, 360));
  // Blanks are kept, as in the names of "Salva col nome:"; those at either
  // end are dropped when the run takes the name.
  text2_->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_%' \\-]*"), text2_));
  labelCarica_ = new QLabel(frame2_[1]);
  labelCarica_->setObjectName("LabelCarica");
  labelCarica_->setGeometry(TwipsRect(1740, 300, 1740, 360));
  labelCarica_->setFrameShape(QFrame::Box);
  labelCarica_->hide();
  pictCalcolo_ = new QLabel(frame2_[1]);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setStyleSheet("background-color: rgb(0, 0, 192);");
  pictCalcolo_->setGeometry(TwipsRect(1740, 300, 1, 360));
  pictCalcolo_->hide();

  frame2_[2] = new QGroupBox(this);
  frame2_[2]->setObjectName("Frame2_2");
  frame2_[2]->setGeometry(TwipsRect(120, 2220, 7200, 900));
  for (int i : {0, 1}) {
    auto* l = new QLabel(i == 0 ? "Da:" : "A:", frame2_[2]);
    l->setGeometry(TwipsRect(120 + i * 3540, 360, 400, 300));
    textColUsc_[static_cast<std::size_t>(i)] =
        AddBox(frame2_[2], QStringLiteral("TextColUsc%1").arg(i), 5, TwipsRect(540 + i * 3540, 300, 900, 360));
    auto* bar = new QScrollBar(Qt::Horizontal, frame2_[2]);
    bar->setObjectName(QStringLiteral("Scrol1_%1").arg(i));
    bar->setGeometry(TwipsRect(1500 + i * 3540, 330, 1900, 300));
    bar->installEventFilter(this);
    scrol1_[static_cast<std::size_t>(i)] = bar;
  }

  frame1_ = new QGroupBox("Nuovo Sistema Elaborato:", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(120, 3180, 7200, 1200));
  label(2, frame1_, TwipsRect(120, 300, 3000, 300), "");
  label(3, frame1_, TwipsRect(3240, 300, 2400, 300), "");
  label(4, frame1_, TwipsRect(120, 720, 2400, 300), "Colonne Eliminate =");
  label(5, frame1_, TwipsRect(3240, 720, 2400, 300), "");

  struct ButtonSpec {
    int index;
    const char* caption;
  };
  const ButtonSpec buttons[] = {{2, ""}, {6, "Nuovo Calcolo"}, {5, "Annulla"}, {3, "Chiudi"}};
  int top = 240;
  for (const ButtonSpec& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QStringLiteral("CommElimina%1").arg(b.index));
    button->setGeometry(TwipsRect(7560, top, 3240, 600));
    button->setAutoDefault(false);
    commElimina_[static_cast<std::size_t>(b.index)] = button;
    top += 720;
  }
  commElimina_[2]->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  commElimina_[2]->setToolTip("Esegui");
  commElimina_[5]->hide();
  commElimina_[5]->setCursor(Qt::ArrowCursor);
  commElimina_[6]->hide();
  connect(commElimina_[2], &QPushButton::clicked, this, &ConfrontaColonne::StartRun);
  connect(commElimina_[6], &QPushButton::clicked, this, &ConfrontaColonne::NewCalculation);
  connect(commElimina_[5], &QPushButton::clicked, this, &ConfrontaColonne::Cancel);
  connect(commElimina_[3], &QPushButton::clicked, this, [this] {
    if (!running_) done(QDialog::Rejected);
  });

  comAttesa_ = new QPushButton("Attendi:", this);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setGeometry(TwipsRect(7560, top, 3240, 600));
  comAttesa_->setFocusPolicy(Qt::NoFocus);
  comAttesa_->hide();

  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(7560, 5400, 435, 400));
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setAutoRaise(true);
  imageHelp_->setFocusPolicy(Qt::NoFocus);
  connect(imageHelp_, &QToolButton::clicked, this, &ConfrontaColonne::ShowHelp);

  BuildPointsPanel();
  BuildSignPanel();
}

void ConfrontaColonne::BuildPointsPanel() {
  frame6_ = new QGroupBox("Punti da Realizzare:", this);
  frame6_->setObjectName("Frame6");
  frame6_->setGeometry(TwipsRect(kNarrowTwips, 60, 3450, 6100));
  auto* da = new QLabel("Da:", frame6_);
  da->setGeometry(TwipsRect(540, 240, 900, 300));
  auto* a = new QLabel("A:", frame6_);
  a->setGeometry(TwipsRect(1500, 240, 900, 300));
  auto* cons = new QLabel("Consecutivita Differenziata:", frame6_);
  cons->setGeometry(TwipsRect(120, 3120, 3200, 300));
  for (int p = 0; p <= 5; ++p) {
    const std::size_t i = static_cast<std::size_t>(p);
    auto* l = new QLabel(QStringLiteral("%1 :").arg(p), frame6_);
    l->setGeometry(TwipsRect(120, 540 + p * 420, 400, 360));
    texPicche_[i] = AddBox(frame6_, QStringLiteral("TexPicche%1").arg(p), 9, TwipsRect(540, 540 + p * 420, 900, 360));
    texPiccheDue_[i] =
        AddBox(frame6_, QStringLiteral("TexPiccheDue%1").arg(p), 9, TwipsRect(1500, 540 + p * 420, 900, 360));
    auto* lc = new QLabel(QStringLiteral("%1 :").arg(p), frame6_);
    lc->setGeometry(TwipsRect(120, 3420 + p * 420, 400, 360));
    texCons1_[i] = AddBox(frame6_, QStringLiteral("TexCons1%1").arg(p), 7, TwipsRect(540, 3420 + p * 420, 1200, 360));
    texCons1_[i]->setText(QString(kRunsInitial).left(p + 1));
  }
  frame6_->hide();
}

void ConfrontaColonne::BuildSignPanel() {
  frame7_ = new QGroupBox("Sostituzione Segni:", this);
  frame7_->setObjectName("Frame7");
  frame7_->setGeometry(TwipsRect(kNarrowTwips, 60, 3450, 6100));
  auto* head = new QLabel("il numero: con il numero:", frame7_);
  head->setObjectName("Label2_30");
  head->setGeometry(TwipsRect(120, 240, 3200, 300));
  for (int k = 1; k <= 5; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    tex1_[i] = AddBox(frame7_, QStringLiteral("Tex1_%1").arg(k), 2, TwipsRect(120, 540 + (k - 1) * 400, 600, 360));
    tex2_[i] = AddBox(frame7_, QStringLiteral("Tex2_%1").arg(k), 2, TwipsRect(840, 540 + (k - 1) * 400, 600, 360));
  }
  frame2_[3] = new QGroupBox("Sostituisci dalla alla...", frame7_);
  frame2_[3]->setObjectName("Frame2_3");
  frame2_[3]->setGeometry(TwipsRect(60, 2580, 1500, 1800));
  for (int i : {2, 3}) {
    const int row = i - 2;
    auto* l = new QLabel(row == 0 ? "Da:" : "A:", frame2_[3]);
    l->setGeometry(TwipsRect(60, 300 + row * 780, 400, 300));
    textColUsc_[static_cast<std::size_t>(i)] =
        AddBox(frame2_[3], QStringLiteral("TextColUsc%1").arg(i), 5, TwipsRect(480, 270 + row * 780, 900, 360));
    auto* bar = new QScrollBar(Qt::Horizontal, frame2_[3]);
    bar->setObjectName(QStringLiteral("Scrol1_%1").arg(i));
    bar->setGeometry(TwipsRect(60, 660 + row * 780, 1320, 280));
    bar->installEventFilter(this);
    scrol1_[static_cast<std::size_t>(i)] = bar;
  }
  for (int i = 0; i <= 3; ++i) {
    QLineEdit* box = textColUsc_[static_cast<std::size_t>(i)];
    box->setText("0");
    connect(box, &QLineEdit::textChanged, this, [this, i] { OnRangeChanged(i); });
    connect(scrol1_[static_cast<std::size_t>(i)], &QScrollBar::valueChanged, this, [this, i](int value) {
      textColUsc_[static_cast<std::size_t>(i)]->setText(Q(NoBlanks(value)));
    });
  }
  comMostra_ = new QPushButton("Mostra Segni:", frame7_);
  comMostra_->setObjectName("ComMostra0");
  comMostra_->setGeometry(TwipsRect(60, 4500, 1500, 480));
  comMostra_->setAutoDefault(false);
  connect(comMostra_, &QPushButton::clicked, this, &ConfrontaColonne::ShowSignTable);
  msfSegni_ = new FlexGrid(frame7_);
  msfSegni_->setObjectName("MSFSegni");
  msfSegni_->SetRows(56);
  msfSegni_->SetCols(2);
  msfSegni_->setGeometry(TwipsRect(1620, 540, 1740, 5400));
  frame7_->hide();
}

// --- lists and layout ---

void ConfrontaColonne::FillSystemLists() {
  const QString kept0 = comboS1_[0]->currentText();
  const QString kept1 = comboS1_[1]->currentText();
  listsRefilling_ = true;
  comboS1_[0]->clear();
  comboS1_[1]->clear();
  // Nothing read through here: a system not judged yet is listed with the
  // count its system file states, checked on the worker pool, and leaves
  // the lists if its check finds it damaged.
  for (const std::string& name : ListColumnsFileNames(s_)) {
    SavedSystem summary;
    if (!ReadSavedSystemSummary(s_, name, summary, SystemFileLayout::Current, VerdictReading::AsKnown) ||
        summary.total <= 0 || !(IsReadableSavedSystem(summary) || summary.pending))
      continue;
    if (summary.pending) {
      if (!checks_) checks_ = std::make_unique<SavedSystemChecks>(s_);
      checks_->Ask(name);
      checkPoll_->start();
    }
    const QString item = Q(LowerCase(name) + kListSeparator + Str(summary.total));
    // The item carries the exact name: its text is cut for nothing.
    for (int i : {0, 1}) comboS1_[static_cast<std::size_t>(i)]->addItem(item, Q(name));
  }
  if (!kept0.isEmpty()) {
    comboS1_[0]->setCurrentIndex(comboS1_[0]->findText(kept0));
    comboS1_[1]->setCurrentIndex(comboS1_[1]->findText(kept1));
  } else {
    comboS1_[0]->setCurrentIndex(comboS1_[0]->count() - 1);
    comboS1_[1]->setCurrentIndex(comboS1_[1]->count() - 1);
  }
  listsRefilling_ = false;
}

bool ConfrontaColonne::Checking() const { return checks_ && checks_->Waiting(); }

void ConfrontaColonne::DropDamagedSystems() {
  // Not while a run goes on: the lists then stand for what it runs on.
  if (running_) return;
  for (const SavedSystem& sys : checks_->Collect()) {
    if (IsReadableSavedSystem(sys) && sys.total > 0) continue;
    for (int i : {0, 1}) {
      QComboBox* list = comboS1_[static_cast<std::size_t>(i)];
      const int at = list->findData(Q(sys.name));
      if (at >= 0) list->removeItem(at);
    }
  }
  if (!checks_->Waiting()) checkPoll_->stop();
}

void ConfrontaColonne::ReadChosenSystemNames() {
  firstSystemName_ = S(comboS1_[0]->currentData().toString());
  secondSystemName_ = S(comboS1_[1]->currentData().toString());
}

void ConfrontaColonne::ApplyOperationLayout(int listIndex) {
  if (listsRefilling_) return;
  for (int r = 0; r <= 55; ++r) {
    msfSegni_->SetTextMatrix(r, 0, "");
    msfSegni_->SetTextMatrix(r, 1, "");
  }
  singleSystemOperation_ = 0;
  frame7_->hide();
  frame6_->hide();
  int width = kNarrowTwips;
  comboS1_[1]->show();
  labnome_[8]->show();
  frame2_[2]->hide();
  for (QScrollBar* bar : scrol1_) bar->show();

  const std::string op = S(comboS1_[3]->currentText());
  const bool compare = op == "Confronta Colonne";
  const bool split = op == "Spezza Colonne";
  const bool signs = op == "Sostituzione di Segni";
  if (IsSingleSystemOperation(op)) {
    singleSystemOperation_ = 1;
    comboS1_[1]->hide();
    labnome_[8]->hide();
  }
  if (compare) {
    frame6_->show();
    width = kWideTwips;
  } else if (signs) {
    frame7_->show();
    width = kWideTwips;
  }
  setFixedSize(TwipsSize(width, 6300));

  if (compare || split || signs) {
    const QString item = (compare ? comboS1_[1] : comboS1_[0])->currentText();
    const int eq = item.indexOf('=');
    if (eq >= 0) {
      const QString count = item.mid(eq + 1);
      if (compare && (listIndex == 1 || listIndex == 3)) {
        const QString bare = count.trimmed().remove(' ');
        for (int p = 0; p <= 5; ++p) {
          texPicche_[static_cast<std::size_t>(p)]->setText("0");
          texPiccheDue_[static_cast<std::size_t>(p)]->setText(bare);
        }
      }
      rangeLimit_ = static_cast<Long>(Val(S(count)));
      if (compare || split) {
        frame2_[2]->setTitle(compare ? "Secondo Sistema:" : "Spezza Colonne:");
        frame2_[2]->show();
        SetUpRange(0, rangeLimit_);
      } else {
        SetUpRange(2, rangeLimit_);
      }
    }
  }
  ReadChosenSystemNames();
}

void ConfrontaColonne::SetUpRange(int pair, Long limit) {
  QScrollBar* from = scrol1_[static_cast<std::size_t>(pair)];
  QScrollBar* to = scrol1_[static_cast<std::size_t>(pair + 1)];
  QLineEdit* toBox = textColUsc_[static_cast<std::size_t>(pair + 1)];
  if (limit <= kScrollReach) {
    for (QScrollBar* bar : {from, to}) {
      bar->setRange(0, static_cast<int>(limit));
      bar->show();
    }
    to->setValue(static_cast<int>(limit));
    toBox->setText(Q(NoBlanks(limit)));
  } else {
    from->hide();
    to->hide();
    toBox->setText(Q(NoBlanks(limit)));
  }
}

// --- box handlers ---

bool ConfrontaColonne::OnRangeKey(int box, QKeyEvent* key) {
  rangeTyped_ = true;
  if (key->key() == Qt::Key_Space) {
    textColUsc_[static_cast<std::size_t>(box)]->setText("0");
    return true;
  }
  if (IsDigitKey(key) || IsEditingKey(key)) return false;
  rangeTyped_ = false;
  return true;
}

void ConfrontaColonne::OnRangeChanged(int box) {
  if (!rangeTyped_) return;
  QLineEdit* edit = textColUsc_[static_cast<std::size_t>(box)];
  const Long value = BoxValue(edit);
  rangeTyped_ = false;  // the rewrites below are not typing
  if (value > rangeLimit_) edit->setText(Q(NoBlanks(rangeLimit_)));
  else if (value < 1 && edit->text() != "0")
    RefillEmptiedBox(edit, "0");
  rangeTyped_ = true;
  QScrollBar* bar = scrol1_[static_cast<std::size_t>(box)];
  if (!bar->isHidden()) {
    const QSignalBlocker block(bar);
    bar->setValue(static_cast<int>(BoxValue(edit)));
  }
}

void ConfrontaColonne::OnRangeLeft(int box) {
  const int pair = box < 2 ? 0 : 2;
  QLineEdit* from = textColUsc_[static_cast<std::size_t>(pair)];
  QLineEdit* to = textColUsc_[static_cast<std::size_t>(pair + 1)];
  if (!scrol1_[static_cast<std::size_t>(pair)]->isHidden()) {
    if (BoxValue(to) < BoxValue(from)) {
      if (box == pair) to->setText(from->text());
      else from->setText(to->text());
    }
    return;
  }
  // Without scroll bars "A:" decides, for both pairs.
  for (int p : {0, 2}) {
    QLineEdit* f = textColUsc_[static_cast<std::size_t>(p)];
    QLineEdit* t = textColUsc_[static_cast<std::size_t>(p + 1)];
    if (BoxValue(t) < BoxValue(f)) f->setText(t->text());
  }
}

// The boxes below show their text selected as the focus comes to them
// (MoveInColumn, and Tab by itself), so that typing replaces it; a box the
// focus is not in shows no selection: one box at a time looks chosen.
void ConfrontaColonne::OnReplacementLeft(int pair) {
  for (QLineEdit* box : {tex1_[static_cast<std::size_t>(pair)], tex2_[static_cast<std::size_t>(pair)]}) {
    const QString t = box->text();
    if (BoxValue(box) > 55 || t == "0" || t == "00") box->clear();
  }
}

void ConfrontaColonne::OnPointsLeft(int row, bool maximum) {
  QLineEdit* box = (maximum ? texPiccheDue_ : texPicche_)[static_cast<std::size_t>(row)];
  // An empty box reads 0 as it stands: passing it by leaves it empty.
  if (box->text().isEmpty()) return;
  box->setText(QString::number(BoxValue(box)));  // the digits alone, no sign blank
}

void ConfrontaColonne::OnRunsLeft(int row) {
  QLineEdit* box = texCons1_[static_cast<std::size_t>(row)];
  box->setText(Q(TidyAllowedRuns(S(box->text()), std::string(kRunsInitial).substr(0, static_cast<std::size_t>(row) + 1))));
}

bool ConfrontaColonne::MoveInColumn(QObject* box, int key) {
  auto move = [&](auto& column, int first) {
    const int last = static_cast<int>(column.size()) - 1;
    for (int i = first; i <= last; ++i) {
      if (column[static_cast<std::size_t>(i)] != box) continue;
      int next = key == Qt::Key_Up ? i - 1 : i + 1;
      if (next < first) next = last;
      if (next > last) next = first;
      column[static_cast<std::size_t>(next)]->setFocus();
      column[static_cast<std::size_t>(next)]->selectAll();
      return true;
    }
    return false;
  };
  return move(tex1_, 1) || move(tex2_, 1) || move(texPicche_, 0) || move(texPiccheDue_, 0) || move(texCons1_, 0);
}

bool ConfrontaColonne::eventFilter(QObject* watched, QEvent* event) {
  auto indexIn = [watched](const auto& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i] == watched) return static_cast<int>(i);
    return -1;
  };
  const int range = indexIn(textColUsc_);
  const int bar = indexIn(scrol1_);
  const int pair1 = indexIn(tex1_), pair2 = indexIn(tex2_);
  const int pMin = indexIn(texPicche_), pMax = indexIn(texPiccheDue_), runs = indexIn(texCons1_);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && MoveInColumn(watched, key->key())) return true;
    if (range >= 0) return OnRangeKey(range, key);
    if (pair1 > 0 || pair2 > 0 || pMin >= 0 || pMax >= 0 || runs >= 0)
      return !(IsDigitKey(key) || IsEditingKey(key));
  } else if (event->type() == QEvent::FocusOut) {
    if (range >= 0) OnRangeLeft(range);
    else if (bar >= 0) OnRangeLeft(bar);
    else if (pair1 > 0) OnReplacementLeft(pair1);
    else if (pair2 > 0) OnReplacementLeft(pair2);
    else if (pMin >= 0) OnPointsLeft(pMin, false);
    else if (pMax >= 0) OnPointsLeft(pMax, true);
    else if (runs >= 0) OnRunsLeft(runs);
  }
  return QDialog::eventFilter(watched, event);
}

// --- the sign table ---

void ConfrontaColonne::ShowSignTable() {
  ReadChosenSystemNames();
  labelCarica_->show();
  pictCalcolo_->setGeometry(TwipsRect(1740, 300, 1, 360));
  pictCalcolo_->show();
  comAttesa_->show();
  setEnabled(false);
  QApplication::processEvents();

  std::array<Long, 56> counts{};
  bool ok = false;
  Long total = 0;
  if (!firstSystemName_.empty() &&
      ReadSystemColumnCount(s_.Path("kvt\\" + firstSystemName_ + ".sse"), total) == SystemCountRead::Ok) {
    firstSystemColumnCount_ = total;
    ok = ReadColumnNumberCounts(s_.Path("kvt\\" + firstSystemName_ + ".cna"), total, counts,
                                [this](Long done) { ShowRunProgress(done); });
  }
  if (ok) {
    for (int n = 1; n <= 55; ++n) {
      msfSegni_->SetTextMatrix(n, 0, Q(Str(n)));
      msfSegni_->SetTextMatrix(n, 1, Q(NoBlanks(counts[static_cast<std::size_t>(n)])));
    }
  }
  labelCarica_->hide();
  pictCalcolo_->hide();
  setEnabled(true);
  comAttesa_->hide();
}

// --- running ---

void ConfrontaColonne::ShowRunProgress(Long done) {
  const double width = firstSystemColumnCount_ > 0
                           ? 13300.0 * 0.29 * static_cast<double>(done) / static_cast<double>(firstSystemColumnCount_)
                           : 0.0;
  pictCalcolo_->setGeometry(TwipsRect(1740, 300, std::max(1.0, std::min(width, 1740.0)), 360));
}

void ConfrontaColonne::ShowCounters(Long result, Long eliminated) {
  labnome_[3]->setText(Q(Str(result)));
  labnome_[5]->setText(Q(Str(eliminated)));
}

int ConfrontaColonne::ConfirmDestinationOverwrite() {
  std::error_code ec;
  if (!std::filesystem::exists(s_.Path("kvt\\" + destinationName_ + ".cna"), ec)) return 1;
  const std::string file = destinationName_ + ".cna";
  const int answer = s_.Message(100, "Nome sistema = " + file, "", "File gia esistente  = " + file,
                                "Sostituire il file?");
  return IsYes(answer) ? 1 : 2;
}

void ConfrontaColonne::StartRun() {
  if (running_) return;
  ReadChosenSystemNames();
  if (singleSystemOperation_ == 0 && (firstSystemName_.empty() || secondSystemName_.empty())) {
    s_.Message(113, "Unisci sistemi:", "", "", "Apri prima i sistemi da voler confrontare.");
    return;
  }
  const std::string typed = S(text2_->text().trimmed());
  if (typed.empty()) return;
  destinationName_ = typed;
  if (IsReservedSystemName(destinationName_)) {
    s_.Message(113, "Avviso:", "", "Non e possibile salvare un sistema col nome ''archivio''",
               "Cambiare nome a questo sistema.. grazie!!");
    return;
  }
  std::string why;
  if (!IsValidUserFileName(destinationName_, &why)) {
    s_.Message(113, "Avviso:", "", why);
    return;
  }
  const std::string dest = LowerCase(destinationName_);
  if (dest == LowerCase(firstSystemName_) || (!comboS1_[1]->isHidden() && dest == LowerCase(secondSystemName_))) {
    s_.Message(113, "Unisci sistemi:", "Non e possibile cambiare con", "lo stesso nome di uno dei due sistemi,",
               "Immettere un nome diverso dai", "due sistemi da voler confrontare!");
    return;
  }
  if (ConfirmDestinationOverwrite() != 1) return;
  labelCarica_->show();
  pictCalcolo_->setGeometry(TwipsRect(1740, 300, 1, 360));
  pictCalcolo_->show();
  for (QWidget* w : {static_cast<QWidget*>(frame6_), static_cast<QWidget*>(frame7_),
                     static_cast<QWidget*>(frame2_[0]), static_cast<QWidget*>(frame2_[2])})
    w->setEnabled(false);
  CombineSystems();
  for (QWidget* w : {static_cast<QWidget*>(frame6_), static_cast<QWidget*>(frame7_),
                     static_cast<QWidget*>(frame2_[0]), static_cast<QWidget*>(frame2_[2])})
    w->setEnabled(true);
  labelCarica_->hide();
  pictCalcolo_->hide();
  comAttesa_->hide();
}

SetOperationRequest ConfrontaColonne::BuildRequest() const {
  SetOperationRequest r;
  r.SetOperation = S(comboS1_[3]->currentText());
  r.FirstSystemName = firstSystemName_;
  r.SecondSystemName = secondSystemName_;
  r.DestinationName = destinationName_;
  r.SingleSystemOperation = singleSystemOperation_;
  for (std::size_t p = 0; p <= 5; ++p) {
    r.PointsMin[p] = BoxValue(texPicche_[p]);
    r.PointsMax[p] = BoxValue(texPiccheDue_[p]);
    r.AllowedRuns[p] = S(texCons1_[p]->text());
  }
  r.RangeFrom = BoxValue(textColUsc_[0]);
  r.RangeTo = BoxValue(textColUsc_[1]);
  r.ReplaceFrom = BoxValue(textColUsc_[2]);
  r.ReplaceTo = BoxValue(textColUsc_[3]);
  for (std::size_t k = 1; k <= 5; ++k) {
    r.ReplacedNumber[k] = tex1_[k]->text().isEmpty() ? 0 : static_cast<int>(BoxValue(tex1_[k]));
    r.ReplacingNumber[k] = tex2_[k]->text().isEmpty() ? 0 : static_cast<int>(BoxValue(tex2_[k]));
  }
  r.StoreCapacity = s_.columns.StoreCapacity;
  return r;
}

void ConfrontaColonne::CombineSystems() {
  comAttesa_->show();
  commElimina_[2]->setEnabled(false);
  commElimina_[3]->setEnabled(false);
  running_ = true;
  cancel_ = false;
  labnome_[2]->setText(Q(destinationName_ + ".cna"));
  setCursor(Qt::WaitCursor);
  QApplication::processEvents();

  SetOperationRequest request = BuildRequest();
  ProgramRandom& random = s_.random;
  request.random = [&random] { return random.Uniform(); };
  SetOperationRun run(s_.home, request);
  const SetOperationOutcome opened = run.Open();
  firstSystemColumnCount_ = run.FirstSystemColumnCount();
  SetOperationResult result;
  if (opened != SetOperationOutcome::Completed) {
    result = run.LastResult();
  } else {
    commElimina_[5]->show();
    commElimina_[5]->setDefault(false);
    for (int i : {0, 1}) comboS1_[static_cast<std::size_t>(i)]->setEnabled(false);
    text2_->setEnabled(false);
    // The run works in memory of its own: the current system's columns,
    // counters and board stay as they are.

    // What the run wrote is judged where it ran: no list reads it again.
    const std::shared_ptr<const ProgramState> scratch = SavedSystemsScratch(s_);
    RunServingEvents(
        [&] {
          result = run.Run(cancel_, counters_);
          if (result.outcome == SetOperationOutcome::Completed)
            KeepWrittenSystemVerdicts(*scratch, request.DestinationName);
        },
        200, [this] {
          ShowRunProgress(counters_.Done.load());
          ShowCounters(counters_.ResultColumnCount.load(), counters_.EliminatedColumnCount.load());
        });
  }
  lastResult_ = result;
  unsetCursor();
  running_ = false;

  switch (result.outcome) {
    case SetOperationOutcome::Completed:
      if (result.ConflictCount > 0)
        s_.Message(113, "Avviso:", "non e stato possibile Modificare",
                   "il numero in = [" + Str(result.ConflictCount) + "]  Colonne",
                   "Per il semplice motivo che il numero ", "che si vuole inserire e presente nella colonna.");
      commElimina_[6]->show();
      ShowCounters(result.ResultColumnCount, result.EliminatedColumnCount);
      commElimina_[5]->hide();
      commElimina_[3]->setEnabled(true);
      firstSystemName_.clear();
      secondSystemName_.clear();
      destinationName_.clear();
      FillSystemLists();
      return;
    case SetOperationOutcome::Stopped:
      break;
    case SetOperationOutcome::EmptySystemFile:
      s_.Message(113, "Un sistema non e stato elaborato:", "", "Uno dei due sistemi non contiene",
                 "nessuna colonna, operazione annullata.");
      break;
    case SetOperationOutcome::Damaged:
      s_.Message(113, "Sistema non....?", "", "Sistema non elaborato,", "inesistente o manomesso.");
      break;
    case SetOperationOutcome::NotWritten:
      // The sources are whole: the destination could not be written.
      ReportSystemFileNotWritten(s_, result.WriteFailure, result.UnwrittenFile, "non è stato creato");
      break;
    case SetOperationOutcome::TooLarge: {
      const bool coverage = S(comboS1_[3]->currentText()).rfind("Copertura", 0) == 0;
      s_.Message(113, "Colonne N° = " + Str(result.TooLargeCount), "",
                 coverage ? "Il primo sistema nella riduzione" : "Il secondo sistema nel confronta colonne",
                 "non deve superare le" + Str(s_.columns.StoreCapacity));
      break;
    }
    case SetOperationOutcome::MissingSign:
      s_.Message(113, "Segno Mancante o Uguale", "", "Controllare la sostituzione dei segni.",
                 "inserire nella casella accanto il segno", "che si vuole cambiare");
      break;
  }
  ResetAfterFailure();
}

void ConfrontaColonne::ResetAfterFailure() {
  // The run's files were temporaries, already gone: an older destination
  // stays as it was. The window goes back to idle.
  running_ = false;
  commElimina_[5]->hide();
  commElimina_[6]->hide();
  for (int i : {2, 3, 5}) labnome_[static_cast<std::size_t>(i)]->clear();
  commElimina_[2]->setEnabled(true);
  commElimina_[3]->setEnabled(true);
  comboS1_[0]->setEnabled(true);
  comboS1_[1]->setEnabled(true);
  text2_->setEnabled(true);
  firstSystemName_.clear();
  secondSystemName_.clear();
  destinationName_.clear();
  ReadChosenSystemNames();
}

void ConfrontaColonne::NewCalculation() {
  for (int i : {2, 3, 5}) labnome_[static_cast<std::size_t>(i)]->clear();
  commElimina_[2]->setEnabled(true);
  commElimina_[3]->setEnabled(true);
  commElimina_[6]->hide();
  comboS1_[0]->setEnabled(true);
  comboS1_[1]->setEnabled(true);
  text2_->setEnabled(true);
  ReadChosenSystemNames();
  comAttesa_->hide();
}

void ConfrontaColonne::Cancel() {
  // The run ends at its next check and the window then returns to idle.
  if (running_) cancel_ = true;
}

// --- closing ---

void ConfrontaColonne::ShowHelp() {
  if (openHelp_) openHelp_();
  else s_.hooks->ShowHelp();
}

void ConfrontaColonne::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ConfrontaColonne::reject() {
  // Esc: "Annulla" while a run goes on, "Chiudi" otherwise.
  if (running_) {
    Cancel();
    return;
  }
  if (!commElimina_[3]->isEnabled()) return;
  QDialog::reject();
}

void ConfrontaColonne::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ConfrontaColonne::done(int result) {
  if (running_) return;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ShowConfrontaColonne(ProgramState& state, QWidget* parent, std::function<void()> openHelp) {
  ConfrontaColonne window(state, std::move(openHelp), parent);
  window.exec();
}

}  // namespace kvt
