#include "system/ui/gestione_sistemi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/shell_open.h"
#include "platform/units.h"
#include "system/participant_cards.h"
#include "system/saved_systems.h"
#include "system/system_file.h"
#include "system/ui/pronostico.h"
#include "system/ui/saved_system_counts.h"

namespace kvt {

namespace {

constexpr int kHeightTwips = 6450;
constexpr int kRowTwips = 450;
constexpr long long kProgressStartTwips = 30;

const char* const kOptionTexts[3] = {
    "Rielabora il sistema colonnare senza inserire le condizioni.",
    "Rielabora il sistema colonnare con le proprie condizioni.",
    "Rielabora il sistema colonnare con le condizioni di un altro sistema.",
};

}  // namespace

void SetPredictionBoardLook(Pronostico& board, bool reelaboration) {
  board.SetFrameCaption(reelaboration ? kReelaborationFrameCaption : kNormalFrameCaption);
  if (board.NumberGrid()) board.NumberGrid()->setEnabled(!reelaboration);
  board.SetRecomputeLabelVisible(reelaboration);
  board.SetWholePredictionButtonsEnabled(!reelaboration);
}

GestioneSistemi::GestioneSistemi(ProgramState& state, SystemsManagerLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("GestioneSistemi");
  setWindowTitle("Gestione sistemi:");
  BuildWindow();
  SetWidthTwips(kUntickedTwips);

  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  auto& closeOnOpen = s_.positions.FormPositions[kCloseOnOpenSlot];
  if (closeOnOpen > 1 || closeOnOpen < 0) closeOnOpen = 1;
  checkAprChiudi_->setChecked(closeOnOpen == 1);
  s_.columns.LoadSaveContinue = 0;
  FillList();
}

GestioneSistemi::~GestioneSistemi() = default;

void GestioneSistemi::BuildWindow() {
  listFrame_ = new QGroupBox("Apertura sistemi:", this);
  listFrame_->setObjectName("FrameLista");
  listFrame_->setGeometry(TwipsRect(120, 60, 4560, 4380));

  grid_ = new FlexGrid(listFrame_);
  grid_->setObjectName("MSFGestioneS");
  grid_->setGeometry(TwipsRect(120, 270, 4320, 3550));
  list_ = SavedFilesList(grid_, nullptr);
  list_.LayOut(1700, 1300, 1000);  // room for "Sistema Condizionato"
  grid_->SetRowHeight(0, kRowTwips);
  connect(grid_, &FlexGrid::RowColChange, this, &GestioneSistemi::OnSelection);
  connect(grid_, &FlexGrid::DblClick, this, [this] {
    s_.shell.MsgStyle = 981;  // the board ignores its next number toggle
    Open();
  });
  connect(grid_, &FlexGrid::KeyDown, this, &GestioneSistemi::OnListKey);

  text1_ = new QLineEdit(listFrame_);
  text1_->setObjectName("Text1");
  text1_->setGeometry(TwipsRect(120, 3900, 4320, 360));
  text1_->setReadOnly(true);
  text1_->setAlignment(Qt::AlignCenter);
  list_.SetNameBox(text1_);

  buttonsFrame_ = new QGroupBox(this);
  buttonsFrame_->setObjectName("FrameComandi");
  buttonsFrame_->setGeometry(TwipsRect(120, 4440, 4560, 1860));

  const SavedFilesButtons shared =
      AddSavedFilesButtons(buttonsFrame_, " Elimina sistema evidenziato ", "CommApriEsci", "Chiudi");
  commApri_ = shared.open;
  commGestione_ = shared.remove;
  commApriEsci_ = shared.close;
  imageHelp_ = shared.help;
  commAnnCaric_ = new QPushButton("Annulla", buttonsFrame_);
  commAnnCaric_->setObjectName("CommAnnCaric");
  commAnnCaric_->setGeometry(TwipsRect(120, 180, 1590, 555));
  commAnnCaric_->setAutoDefault(false);
  commAnnCaric_->setCursor(Qt::ArrowCursor);
  commAnnCaric_->hide();
  connect(commApri_, &QPushButton::clicked, this, &GestioneSistemi::Open);
  connect(commGestione_, &QPushButton::clicked, this, &GestioneSistemi::Delete);
  connect(commApriEsci_, &QPushButton::clicked, this, [this] { reject(); });
  connect(commAnnCaric_, &QPushButton::clicked, this, [this] { s_.columns.LoadSaveContinue = 0; });
  connect(imageHelp_, &QToolButton::clicked, this, &GestioneSistemi::ShowHelp);

  checkRical_ = new QCheckBox("Rielabora Sistema:", buttonsFrame_);
  checkRical_->setObjectName("CheckRical");
  checkRical_->setGeometry(TwipsRect(120, 900, 4320, 300));
  checkRical_->setToolTip(" Nella rielaborazione non e possibile modificare il pronostico! ");
  connect(checkRical_, &QCheckBox::toggled, this, &GestioneSistemi::OnCheckRical);

  checkAprChiudi_ = new QCheckBox("Chiudi all'apertura del sistema:", buttonsFrame_);
  checkAprChiudi_->setObjectName("CheckAprChiudi");
  checkAprChiudi_->setGeometry(TwipsRect(120, 1260, 4320, 300));
  connect(checkAprChiudi_, &QCheckBox::toggled, this,
          [this](bool ticked) { s_.positions.FormPositions[kCloseOnOpenSlot] = ticked ? 1 : 0; });

  labelCarica_ = new QLabel(buttonsFrame_);
  labelCarica_->setObjectName("LabelCarica");
  labelCarica_->setGeometry(TwipsRect(120, 1290, 4290, 255));
  labelCarica_->setFrameShape(QFrame::Panel);
  labelCarica_->setFrameShadow(QFrame::Sunken);
  labelCarica_->hide();
  pictCalcolo_ = new QWidget(buttonsFrame_);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setGeometry(TwipsRect(120, 1290, kProgressStartTwips, 255));
  pictCalcolo_->setAutoFillBackground(true);
  QPalette bar = pictCalcolo_->palette();
  bar.setColor(QPalette::Window, QColor(0, 0, 128));
  pictCalcolo_->setPalette(bar);
  pictCalcolo_->hide();

  optionsFrame_ = new QGroupBox(this);
  optionsFrame_->setObjectName("FrameOpzioni");
  optionsFrame_->setGeometry(TwipsRect(4800, 60, 3630, 6240));
  optionsFrame_->hide();
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(optionsFrame_);
    option->setObjectName(QStringLiteral("OptRielaborazione%1").arg(i));
    option->setAccessibleName(kOptionTexts[i]);
    option->setGeometry(TwipsRect(120, 330 + i * 1100, 300, 300));
    auto* text = new QLabel(kOptionTexts[i], optionsFrame_);
    text->setObjectName(QStringLiteral("OptRielaborazioneTesto%1").arg(i));
    text->setGeometry(TwipsRect(450, 240 + i * 1100, 3060, 900));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->installEventFilter(this);
    options_[static_cast<std::size_t>(i)] = option;
    optionTexts_[static_cast<std::size_t>(i)] = text;
    connect(option, &QRadioButton::toggled, this, &GestioneSistemi::OnOption);
  }
  label1_ = new QLabel(" Apri prima il file colonnare!", optionsFrame_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 3600, 3390, 900));
  label1_->setWordWrap(true);
  label1_->hide();
  options_[0]->setChecked(true);
}

void GestioneSistemi::SetWidthTwips(int twips) {
  widthTwips_ = twips;
  setFixedSize(TwipsSize(twips, kHeightTwips));
}

// --- the list ---

SystemFileLayout GestioneSistemi::ListLayout() const {
  return s_.system.OpenPreviousVersion == 5 ? SystemFileLayout::Previous : SystemFileLayout::Current;
}

void GestioneSistemi::FillList() {
  std::vector<std::array<std::string, 3>> rows;
  // A damaged system stays listed, so that it can be deleted, with no
  // total: opening it is refused in words. Nothing is read through here:
  // a system not judged yet is checked on the worker pool and its row
  // filled in when its verdict comes.
  const SystemFileLayout layout = ListLayout();
  counts_ = std::make_unique<SavedSystemCounts>(s_, grid_, 1, 2, [this](const SavedSystem& sys) {
    if (Trim(list_.CurrentName()) == sys.name) OnSelection();
  });
  for (const SavedSystem& sys : ListSavedSystems(s_, layout, VerdictReading::AsKnown))
    rows.push_back({sys.title, sys.name, counts_->CountText(sys, layout)});
  list_.Fill(rows, kRowTwips);
  OnSelection();
}

bool GestioneSistemi::Checking() const { return counts_ && counts_->Checking(); }

Long GestioneSistemi::RowTotal(int row) const {
  const std::string name = grid_->TextMatrix(row, 1).trimmed().toStdString();
  if (counts_)
    if (const std::optional<Long> head = counts_->PendingTotal(name)) return *head;
  return static_cast<Long>(Val(grid_->TextMatrix(row, 2).toStdString()));
}

void GestioneSistemi::OnSelection() {
  if (list_.Painting()) return;
  const int row = grid_->Row();
  if (RowTotal(row) <= 0) {
    checkRical_->setEnabled(false);
    if (!pendingSecondStep_) SetWidthTwips(kNarrowTwips);
  } else {
    checkRical_->setEnabled(true);
    if (checkRical_->isChecked()) SetWidthTwips(kWideTwips);
  }
  list_.FollowCurrentCell();
}

void GestioneSistemi::OnListKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Delete) Delete();
  else if (ListKeyOpens(key, modifiers)) Open();
}

void GestioneSistemi::OnCheckRical(bool ticked) {
  optionsFrame_->setVisible(ticked);
  SetWidthTwips(ticked ? kWideTwips : kUntickedTwips);
}

void GestioneSistemi::OnOption() { label1_->setVisible(options_[2]->isChecked()); }

bool GestioneSistemi::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (std::size_t i = 0; i < optionTexts_.size(); ++i) {
      if (watched == optionTexts_[i] && options_[i]->isEnabled()) {
        options_[i]->setChecked(true);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// --- delete ---

void GestioneSistemi::Delete() {
  if (loading_) return;
  if (grid_->Col() > 1) grid_->SetCol(1);
  const std::string name = grid_->TextMatrix(grid_->Row(), 1).toStdString();
  // An empty row names no system: there is nothing to delete.
  if (name.empty()) return;
  const int answer = s_.Message(104, "Elimina sistema  = " + name, "", "", "Eliminare questo sistema = " + name);
  if (!IsYes(answer)) return;
  s_.hooks->PlayRecycleSound();
  DeleteSavedSystemFiles(s_, name);
  if (ParticipantCardOf(s_, name) == ParticipantCard::Filled) {
    const int card = s_.Message(103, "Scheda Partecipanti:", "Il sistema che si a eliminato a una scheda",
                                "con partecipanti inseriti.", "Si vuole eliminare anche la scheda..?");
    if (IsYes(card)) DeleteParticipantCard(s_, name);
  }
  list_.RemoveCurrentRow();
  OnSelection();
}

// --- open ---

Pronostico* GestioneSistemi::Board() const {
  QWidget* p = parentWidget();
  if (!p) return nullptr;
  if (auto* board = qobject_cast<Pronostico*>(p)) return board;
  return p->window()->findChild<Pronostico*>();
}

void GestioneSistemi::ApplyBoardLook(bool reelaboration) {
  if (links_.setBoardLook) {
    links_.setBoardLook(reelaboration);
  } else if (Pronostico* board = Board()) {
    SetPredictionBoardLook(*board, reelaboration);
  }
}

void GestioneSistemi::CaptionsFollowName() {
  if (links_.afterOpen) links_.afterOpen();
}

void GestioneSistemi::ShowHelp() {
  if (links_.openHelp) links_.openHelp();
  else s_.hooks->ShowHelp();
}

void GestioneSistemi::SetBusy(bool busy) {
  if (busy) {
    focusBeforeLoad_ = focusWidget();
    SetProgressTwips(kProgressStartTwips);
    checkAprChiudi_->hide();
    labelCarica_->show();
    pictCalcolo_->show();
    pictCalcolo_->raise();
    commApri_->hide();
    commAnnCaric_->show();
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
    // "Annulla" stood over them, and over the board once the window closes
    // after the open: a click aimed at it as a short load ends opens,
    // removes, closes or changes nothing. The keys stay the list's: the
    // focus went to "Annulla" only while the list was disabled.
    if (commAnnCaric_->isVisible()) HoldPlaceOf(commAnnCaric_, false);
    commApri_->show();
    commAnnCaric_->hide();
    HoldAfterRun({commApri_, commGestione_, commApriEsci_});
    labelCarica_->hide();
    checkAprChiudi_->show();
    pictCalcolo_->hide();
  }
  listFrame_->setEnabled(!busy);
  commApriEsci_->setEnabled(!busy);
  commGestione_->setEnabled(!busy);
  // The list, disabled while it loads, loses the focus: it gets it back.
  if (!busy && focusBeforeLoad_ && focusBeforeLoad_->isEnabled() && focusBeforeLoad_->isVisible())
    focusBeforeLoad_->setFocus();
}

void GestioneSistemi::SetProgressTwips(long long twips) {
  const long long width = std::clamp<long long>(twips, kProgressStartTwips, kLoadProgressFullTwips);
  pictCalcolo_->resize(std::max(1, TwipsToPixelsX(static_cast<double>(width))), pictCalcolo_->height());
}

void GestioneSistemi::RunRead(const std::function<void(const ColumnsProgressFn&)>& read) {
  loading_ = true;
  QPointer<GestioneSistemi> self(this);
  ColumnsProgressFn progress = [self](const ColumnsProgress& p) {
    if (p.kind != ColumnsProgress::Kind::Step) return;
    const long long width = p.widthTwips;
    QMetaObject::invokeMethod(
        qApp, [self, width] { if (self) self->SetProgressTwips(width); }, Qt::QueuedConnection);
  };
  RunServingEvents([&] { read(progress); }, 200, {});
  loading_ = false;
}

void GestioneSistemi::Open() {
  if (loading_) return;
  if (grid_->Col() == 2) grid_->SetCol(1);
  const int row = grid_->Row();
  const std::string name = grid_->TextMatrix(row, 1).toStdString();
  // The empty row of an empty list names no system.
  if (name.empty()) return;
  if (IsReservedSystemName(name)) {
    const int answer = s_.Message(101, "Avviso:", "La copia dell'archivio può essere caricato",
                                  "solo nella modalità ''Rielabora Sistema''",
                                  "Caricare la copia dell'archivio in modalità ''Rielabora Sistema''?");
    if (!IsYes(answer)) return;
    checkRical_->setChecked(true);
  }

  SystemState& sys = s_.system;
  ColumnsState& c = s_.columns;
  // A refused open leaves the system in memory as it was: its mode too.
  const Byte requestBefore = sys.RecomputeRequest;
  const Byte recalcBefore = sys.RecalcMode;
  const bool hasColumns = RowTotal(row) > 0;
  if ((hasColumns && checkRical_->isChecked()) || pendingSecondStep_) {
    // The second step keeps the first step's columns for re-elaboration,
    // whatever the row picked for its conditions holds.
    sys.RecalcMode = 1;
    sys.RecomputeRequest = 1;
    ApplyBoardLook(true);
  } else {
    sys.RecomputeRequest = 0;
    ApplyBoardLook(false);
  }

  SetBusy(true);
  ProgramState& s = s_;
  bool opened = false;
  auto read = [&s, &opened, &name](SystemFileLayout l) {
    return [&s, &opened, &name, l](const ColumnsProgressFn& p) { opened = OpenSystemFile(s, name, l, p); };
  };
  const auto readCurrent = read(SystemFileLayout::Current);

  if (pendingSecondStep_) {
    sys.RecomputeRequest = 10;
    RunRead(readCurrent);
    sys.RecomputeRequest = 1;
    // Refused, the window still waits for the conditions to lay over the
    // columnar system.
    if (opened) {
      pendingSecondStep_ = false;
      sys.CurrentSystemName = keptName_;
      c.StoredColumnCount = keptStored_;
      c.TotalColumnCount = keptTotal_;
    }
    CaptionsFollowName();
  } else if (sys.RecomputeRequest == 1) {
    if (options_[1]->isChecked()) {
      sys.RecomputeRequest = 0;
      RunRead(readCurrent);
      sys.RecomputeRequest = 1;
      CaptionsFollowName();
    } else if (options_[2]->isChecked()) {
      RunRead(readCurrent);
      CaptionsFollowName();
      if (opened) {
        pendingSecondStep_ = true;
        keptName_ = sys.CurrentSystemName;
        keptStored_ = c.StoredColumnCount;
        keptTotal_ = c.TotalColumnCount;
        label1_->setText("Adesso apri le condizioni che vuoi associare al file colonnare");
        label1_->setAutoFillBackground(true);
        QPalette p = label1_->palette();
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        p.setColor(QPalette::WindowText, QColor(255, 255, 192));
        label1_->setPalette(p);
      }
    } else {
      RunRead(readCurrent);
      CaptionsFollowName();
    }
  } else {
    RunRead(read(sys.OpenPreviousVersion == 5 ? SystemFileLayout::Previous : SystemFileLayout::Current));
    CaptionsFollowName();
  }

  if (!opened) {
    sys.RecomputeRequest = requestBefore;
    sys.RecalcMode = recalcBefore;
    ApplyBoardLook(requestBefore == 1);
    // Its files did not read as the list said: the row shows no count
    // until they are judged again as they are now.
    counts_->CheckAgain(name, ListLayout());
    OnSelection();
  }
  SetBusy(false);
  if (opened) c.RecomputeSourceCount = c.TotalColumnCount;
  c.LoadSaveContinue = 0;
  if (s_.positions.FormPositions[kCloseOnOpenSlot] == 1 && !pendingSecondStep_) accept();
}

void GestioneSistemi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!pointed_) {
    pointed_ = true;
    PointCursorAtButton(commApri_);
  }
}

// --- closing ---

void GestioneSistemi::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GestioneSistemi::closeEvent(QCloseEvent* event) {
  // A load in progress is stopped with "Annulla", not by closing the window.
  if (loading_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void GestioneSistemi::done(int result) {
  if (loading_) return;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  pendingSecondStep_ = false;
  if (links_.pointCursorAtDevelopButton) {
    links_.pointCursorAtDevelopButton();
  } else if (Pronostico* board = Board()) {
    PointCursorAtDevelopButton(board->CommandButton(0));
  }
  QDialog::done(result);
}

void ShowGestioneSistemi(ProgramState& state, QWidget* parent, const SystemsManagerLinks& links) {
  GestioneSistemi manager(state, links, parent);
  manager.exec();
}

}  // namespace kvt
