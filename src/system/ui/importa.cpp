/*
 * Runs a modal window that copies one saved item at a time between the program's folders and a
 * place outside them. Two values steer it: the direction (importing_) and the chosen place
 * (chosen_). Changing either one refills the list through FillList, and Copy works from the same
 * two values plus the grid's current row. The copy runs as a long job behind a notice, and its
 * outcome picks the message shown afterwards. Closing passes through done, which stores the
 * window's position.
 */
#include "system/ui/importa.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QStorageInfo>

#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "system/saved_systems.h"

namespace kvt {

namespace {

constexpr int kRowTwips = 450;
const char* const kExportText =
    "Se non avete la stampante,in questa finestra potete copiare il sistema in un dischetto, in modo da "
    "poterlo portare nella propria ricevitoria, per farlo stampare e giocarlo.";
const char* const kImportText = "Importa Sistema da dischetto.";
constexpr int kInformationOk = 64;

}  // namespace

// Collects the volumes that can be read now; TransferPlacesAmong then makes the places of the
// drive list out of them and the home folder.
std::vector<TransferPlace> TransferPlaces() {
  std::vector<TransferMount> mounts;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    // A drive with no medium in it can be mounted yet not ready, and would give a place that
    // cannot be listed.
    if (!v.isValid() || !v.isReady()) continue;
    mounts.push_back({v.rootPath().toStdString(), v.displayName().toStdString()});
  }
  return TransferPlacesAmong(QDir::homePath().toStdString(), mounts);
}

Importa::Importa(ProgramState& state, TransferLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("Importa");
  setWindowTitle("Esporta,   Importa:");
  setFixedSize(TwipsSize(7350, 5775));
  BuildWindow();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);

  // Checking the button fires its toggled handler at once, so SetDirection(false) fills the list
  // here, before volumes_ is read. That works because an export lists the program's own files and
  // needs no chosen place.
  option1_[0]->setChecked(true);
  volumes_ = links_.volumes ? links_.volumes() : TransferPlaces();
  for (const TransferPlace& v : volumes_) drive1_->addItem(QString::fromStdString(v.label));
  label1_->setText(kExportText);
  // The drive list's handler, once: it takes the current drive and lists.
  ChooseVolume(drive1_->currentIndex());
  // Connected only after the entries are in: adding the first one moves the combo's index from -1
  // to 0, which would otherwise run the handler in the middle of filling.
  connect(drive1_, &QComboBox::currentIndexChanged, this, &Importa::ChooseVolume);
}

Importa::~Importa() = default;

// The order matters in places: list_ is built on grid_, and text1_ must exist before it is given
// to list_ as the name box.
void Importa::BuildWindow() {
  frame1_ = new QGroupBox(this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(4800, 60, 2430, 1020));
  const char* captions[2] = {"Esporta", "Importa"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(captions[i], frame1_);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i));
    o->setGeometry(TwipsRect(120, 240 + i * 360, 2190, 300));
    // Both radio buttons emit toggled when the choice changes; only the one being switched on sets
    // the direction, so the list is filled once for each change.
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetDirection(i == 1);
    });
    option1_[static_cast<std::size_t>(i)] = o;
  }

  frame2_ = new QGroupBox("Apertura sistemi:", this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(120, 60, 4560, 5580));
  grid_ = new FlexGrid(frame2_);
  grid_->setObjectName("MSFGestioneS");
  grid_->setGeometry(TwipsRect(120, 270, 4320, 3550));
  list_ = SavedFilesList(grid_, nullptr);
  list_.LayOut(1000, 3000, 0);
  grid_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  // Changes of the current cell that come while the list is being filled are not choices of the
  // user and are passed over.
  connect(grid_, &FlexGrid::RowColChange, this, [this] {
    if (!list_.Filling()) list_.FollowCurrentCell();
  });
  connect(grid_, &FlexGrid::DblClick, this, &Importa::Copy);
  connect(grid_, &FlexGrid::KeyDown, this, &Importa::OnListKey);
  text1_ = new QLineEdit(frame2_);
  text1_->setObjectName("Text1");
  text1_->setGeometry(TwipsRect(120, 3900, 4320, 360));
  text1_->setReadOnly(true);
  text1_->setAlignment(Qt::AlignCenter);
  list_.SetNameBox(text1_);
  drive1_ = new QComboBox(frame2_);
  drive1_->setObjectName("Drive1");
  drive1_->setGeometry(TwipsRect(120, 4380, 4320, 360));
  commApri_ = new QPushButton("Esporta", frame2_);
  commApri_->setObjectName("CommApri");
  commApri_->setGeometry(TwipsRect(120, 4860, 2000, 495));
  // Buttons in a dialog are auto default unless told otherwise, and Enter would then click one of
  // them. Switched off, Enter on the list is left to OnListKey.
  commApri_->setAutoDefault(false);
  connect(commApri_, &QPushButton::clicked, this, &Importa::Copy);

  // A button used as a notice: it has no click handler, takes no focus and stays hidden until Copy
  // shows it over the window.
  commVisInv_ = new QPushButton("Attendere Qualche secondo, Grazie .....!!", this);
  commVisInv_->setObjectName("CommVisInv");
  commVisInv_->setGeometry(TwipsRect(60, 2400, 7200, 600));
  commVisInv_->setFocusPolicy(Qt::NoFocus);
  commVisInv_->hide();

  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(4800, 1200, 2430, 3000));
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  comChiudi_ = new QPushButton("Annulla", this);
  comChiudi_->setObjectName("ComChiudi");
  comChiudi_->setGeometry(TwipsRect(4800, 4380, 2430, 495));
  comChiudi_->setAutoDefault(false);
  comChiudi_->setCursor(Qt::ArrowCursor);
  connect(comChiudi_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  commChiudi_ = new QPushButton("OK", this);
  commChiudi_->setObjectName("CommChiudi");
  commChiudi_->setGeometry(TwipsRect(4800, 4980, 2430, 495));
  commChiudi_->setAutoDefault(false);
  connect(commChiudi_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// Gives an empty path when no place is chosen, which FillList and Copy both test for. With two
// places, indexes 0 and 1 give a root, while -1 (an empty combo) and 2 give none.
std::filesystem::path Importa::ChosenRoot() const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(volumes_.size())) return {};
  return volumes_[static_cast<std::size_t>(chosen_)].root;
}

// importing_ must be set before FillList, which reads it to decide which side to list.
void Importa::SetDirection(bool import) {
  importing_ = import;
  label1_->setText(import ? kImportText : kExportText);
  commApri_->setText(import ? "Importa" : "Esporta");
  FillList();
}

void Importa::ChooseVolume(int index) {
  chosen_ = index;
  FillList();
}

void Importa::FillList() {
  std::vector<TransferRow> rows;
  if (!importing_) {
    rows = ListProgramTransferFiles(s_.home);
  } else if (!ChosenRoot().empty()) {
    rows = ListVolumeTransferFiles(ChosenRoot());
  }
  // The list takes three cells a row. A transfer has only a kind and a name, so the third stays
  // blank; Copy reads columns 0 and 1 back.
  std::vector<std::array<std::string, 3>> cells;
  cells.reserve(rows.size());
  for (const TransferRow& r : rows) cells.push_back({r.kind, r.name, ""});
  // An empty list is one blank row, whatever the list held before.
  if (cells.empty()) cells.push_back({"", "", ""});
  list_.Fill(cells, kRowTwips);
}

void Importa::OnListKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!ListKeyOpens(key, modifiers)) return;
  Copy();
}

void Importa::Copy() {
  const int row = grid_->Row();
  // The pick comes from the grid's text, so the blank row that stands for an empty list yields
  // empty strings and the copy ends here without a message.
  const TransferRow pick{grid_->TextMatrix(row, 0).toStdString(), grid_->TextMatrix(row, 1).toStdString()};
  if (pick.name.empty() || pick.kind.empty()) return;
  const std::filesystem::path root = ChosenRoot();
  if (root.empty()) return;
  // A file of the same name there may be the only copy of another system:
  // it goes only once the user agrees, either way.
  if (TransferReplacesFile(s_.home, root, !importing_, pick)) {
    // Builds the name shown in the question only: a system called "Prova " appears as "Prova.sse",
    // any other kind as "Prova.sck".
    const std::string file = TrimBlanks(pick.name) + (pick.kind == kTransferSystemKind ? ".sse" : ".sck");
    if (!IsYes(s_.Message(100, "Nome sistema = " + file, "", "File gia esistente  = " + file, "Sostituire il file?")))
      return;
  }
  commVisInv_->move(TwipsToPixelsX(60), commVisInv_->y());
  commVisInv_->show();
  commVisInv_->raise();
  // A system's columns file may be tens of megabytes: copied while the
  // windows keep serving their events (and show the notice).
  TransferOutcome outcome = TransferOutcome::CopyFailed;
  // A system copied in is judged where it was copied: no list reads it again.
  const std::shared_ptr<const ProgramState> scratch = SavedSystemsScratch(s_);
  // Verdicts are kept only for a system coming in, and only once its copy has succeeded.
  const bool systemIn = importing_ && pick.kind == kTransferSystemKind;
  // The job captures locals by reference and outcome is read right after, so RunLongJob has to
  // return only when the job has ended.
  s_.hooks->RunLongJob([&] {
    outcome = TransferFiles(scratch->home, root, !importing_, pick);
    if (outcome == TransferOutcome::Copied && systemIn) KeepWrittenSystemVerdicts(*scratch, TrimBlanks(pick.name));
  });
  commVisInv_->hide();
  // NothingToCopy closes the notice without a word; the other two outcomes each tell the user.
  switch (outcome) {
    case TransferOutcome::Copied:
      s_.hooks->ShowPlatformMessage(kInformationOk, " Sistema trasferito:",
                                    importing_ ? "Sistema trasferito\nNella Cartella del programma con successo."
                                               : "Sistema trasferito\nsull'unità con successo.");
      break;
    case TransferOutcome::CopyFailed:
      s_.hooks->ShowPlatformMessage(kInformationOk, " Errore Scrittura, lettura:",
                                    "Controllare il dischetto\nPuo darsi che sia protetto da Scrittura.\n"
                                    "ho che non sia inserito regolarmente");
      break;
    case TransferOutcome::NothingToCopy: break;
  }
}

// Keys other than F1 go on to QDialog, where Escape rejects the dialog and so reaches done.
void Importa::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    s_.hooks->ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The position is stored before QDialog::done hides the window, whether the result is accepted or
// rejected.
void Importa::done(int result) {
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ShowImporta(ProgramState& state, QWidget* parent, TransferLinks links) {
  Importa window(state, std::move(links), parent);
  window.exec();
}

}  // namespace kvt
