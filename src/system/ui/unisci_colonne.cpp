/*
 * Lets the user pick two saved systems and joins them into a new one on disk. The two picks fill
 * the source names in request_, SaveAs adds a checked target name, and RunMerge hands a copy of
 * request_ to MergeSystems while the window goes on serving events. During that run, running_
 * blocks choosing, saving, resetting and closing, and the window and the work share stop_ and
 * counters_. Column counts not known at pick time arrive later, when a timer fills the labels
 * still waiting for them. The first pick locks the combination mode and Reset unlocks it.
 */
#include "system/ui/unisci_colonne.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cctype>
#include <system_error>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"
#include "system/current_system.h"
#include "system/ui/gestione_salva.h"
#include "system/ui/gestione_unione.h"
#include "system/ui/saved_system_counts.h"

namespace kvt {

namespace {

constexpr const char* kCaption = "Unisci sistemi:";
// The order matters: the button at index i sets MergeOption to i + 1, so "Garanzia 5" gives 1 and
// "Ridotto con garanzia 2" gives 4.
constexpr const char* kOptionCaptions[4] = {"Garanzia 5", "Ridotto con garanzia 4", "Ridotto con garanzia 3",
                                            "Ridotto con garanzia 2"};

std::string LowerCase(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which accented letters can give where char is signed.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Both names must have the same form, either both with the extension or both without it:
// "Rossi.cna" matches "rossi.cna" but not "rossi".
bool SameFileName(const std::string& a, const std::string& b) { return LowerCase(a) == LowerCase(b); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UnisciColonne::UnisciColonne(ProgramState& state, MergeWindowLinks links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("UnisciColonne");
  setWindowTitle(kCaption);
  setFixedSize(TwipsSize(6930, 5370));
  BuildWindow();
  // The timer is only prepared here. Describe starts it when a count is pending and
  // DescribeChecked stops it when nothing is left to wait for.
  checkPoll_ = new QTimer(this);
  checkPoll_->setInterval(25);
  connect(checkPoll_, &QTimer::timeout, this, &UnisciColonne::DescribeChecked);
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // The window opens on the removal of equal columns.
  check1_->setChecked(true);
  // BuildWindow has already connected the buttons, so this check also sets request_.MergeOption to
  // 1 through the toggled signal.
  optElimina_[0]->setChecked(true);
  FollowCheck1();
}

UnisciColonne::~UnisciColonne() = default;

// checks_ stays null until a first system needs checking, so the pointer is tested before it is
// asked.
bool UnisciColonne::Checking() const { return checks_ && checks_->Waiting(); }

void UnisciColonne::BuildWindow() {
  // A raised panel behind the other controls; it does nothing.
  auto* panel = new QPushButton(this);
  panel->setObjectName("Command1_0");
  panel->setGeometry(TwipsRect(60, 60, 6810, 5250));
  panel->setFocusPolicy(Qt::NoFocus);
  panel->setAutoDefault(false);
  // Created first, the panel lies below its later siblings; ignoring the mouse also keeps it from
  // reacting as a button where nothing covers it.
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);

  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(180, 120, 4230, 1500));
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(frame2_);
    l->setObjectName(QStringLiteral("Labnome%1").arg(i));
    l->setGeometry(TwipsRect(120, 180 + i * 660, 3990, 600));
    l->setWordWrap(true);
    labnome_[static_cast<std::size_t>(i)] = l;
  }

  framElimina_ = new QGroupBox("Unisci sistema", this);
  framElimina_->setObjectName("FramElimina");
  framElimina_->setGeometry(TwipsRect(180, 1680, 4230, 1890));
  check1_ = new QCheckBox("    Elimina le colonne                       uguali!", framElimina_);
  check1_->setObjectName("Check1");
  check1_->setGeometry(TwipsRect(120, 240, 3990, 300));
  connect(check1_, &QCheckBox::toggled, this, &UnisciColonne::OnCheck1);
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(kOptionCaptions[i], framElimina_);
    o->setObjectName(QStringLiteral("OptElimina%1").arg(i));
    o->setGeometry(TwipsRect(360, 600 + i * 300, 3750, 285));
    // The signal fires for the button that loses the mark as well as for the one that gains it;
    // only the latter may write the option.
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) request_.MergeOption = i + 1;
    });
    optElimina_[static_cast<std::size_t>(i)] = o;
  }

  frame1_ = new QGroupBox("Sistema unito :", this);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(180, 3630, 4230, 1080));
  auto addLabel = [this](int index, QWidget* parent, QRect geometry, const char* text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Labnome%1").arg(index));
    l->setGeometry(geometry);
    labnome_[static_cast<std::size_t>(index)] = l;
  };
  addLabel(2, frame1_, TwipsRect(120, 240, 2400, 285), "");
  addLabel(3, frame1_, TwipsRect(2640, 240, 1470, 285), "");
  addLabel(4, frame1_, TwipsRect(120, 660, 1200, 285), "Eliminate =");
  addLabel(5, frame1_, TwipsRect(1380, 660, 1470, 285), "");

  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  frame3_->setGeometry(TwipsRect(180, 4740, 6570, 510));
  // This label serves two messages: Stop writes "Calcolo annullato " and the progress callback
  // writes "Attendere grazie". RunMerge later compares its text to know which one is shown.
  addLabel(6, frame3_, TwipsRect(120, 150, 4200, 285), "Calcolo annullato ");
  labnome_[6]->hide();
  imageHelp_ = new QToolButton(frame3_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setGeometry(TwipsRect(6000, 60, 435, 400));
  imageHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  imageHelp_->setAutoRaise(true);
  imageHelp_->setFocusPolicy(Qt::NoFocus);
  connect(imageHelp_, &QToolButton::clicked, this, &UnisciColonne::ShowHelp);

  // The rest of the class addresses these buttons by position: 0 and 1 choose, 2 saves, 3 closes,
  // 4 resets, 5 stops. A change of order must be carried through all those uses.
  const char* captions[6] = {"Sistema 1", "Sistema 2", "Salva col nome", "Chiudi", "Azzera", "Annulla"};
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(captions[i], this);
    b->setObjectName(QStringLiteral("CommElimina%1").arg(i));
    b->setGeometry(TwipsRect(4560, 180 + i * 720, 2190, 555));
    b->setAutoDefault(false);
    commElimina_[static_cast<std::size_t>(i)] = b;
  }
  commElimina_[5]->hide();
  // RunMerge puts a wait cursor on the whole window; a cursor of its own keeps the stop button
  // looking clickable during the run.
  commElimina_[5]->setCursor(Qt::ArrowCursor);
  connect(commElimina_[0], &QPushButton::clicked, this, [this] { ChooseSystem(0); });
  connect(commElimina_[1], &QPushButton::clicked, this, [this] { ChooseSystem(1); });
  connect(commElimina_[2], &QPushButton::clicked, this, &UnisciColonne::SaveAs);
  connect(commElimina_[3], &QPushButton::clicked, this, [this] {
    if (!running_) done(QDialog::Rejected);
  });
  connect(commElimina_[4], &QPushButton::clicked, this, &UnisciColonne::Reset);
  connect(commElimina_[5], &QPushButton::clicked, this, &UnisciColonne::Stop);
}

void UnisciColonne::OnCheck1(bool) { FollowCheck1(); }

// Brings the request and the four option buttons in line with the tick. MergeOption keeps its last
// value when the tick is removed, so ticking again restores the same choice.
void UnisciColonne::FollowCheck1() {
  const bool ticked = check1_->isChecked();
  request_.EliminateEqual = ticked ? 1 : 0;
  for (QRadioButton* o : optElimina_) o->setEnabled(ticked);
}

std::optional<std::string> UnisciColonne::Pick() {
  if (links_.pickSystem) return links_.pickSystem();
  return PickColumnarFile(s_, PickerMode::Systems, this, [this] { ShowHelp(); });
}

std::string UnisciColonne::AskName() {
  if (links_.askName) return links_.askName();
  // The dialog hands the name back through this shared field. Clearing it first keeps a leftover
  // value from passing for an answer, and SaveAs takes an empty name as giving up.
  s_.shell.FormArgument.clear();
  ShowGestioneSalva(s_, this);
  return s_.shell.FormArgument;
}

void UnisciColonne::ShowHelp() {
  if (links_.openHelp) links_.openHelp();
  else s_.hooks->ShowHelp();
}

// --- choosing the two systems ---

void UnisciColonne::ChooseSystem(int which) {
  if (running_) return;
  const std::optional<std::string> chosen = Pick();
  // Nothing chosen leaves the window untouched, with the combination mode still open to change.
  if (!chosen || chosen->empty()) return;
  // The combination mode is fixed from the first chosen system on.
  check1_->setEnabled(false);
  for (QRadioButton* o : optElimina_) o->setEnabled(false);

  SystemState& sys = s_.system;
  ColumnsState& c = s_.columns;
  // MergeSystems gets only the home folder and the names, so changes held in memory would not
  // reach it. The question is asked when the chosen file belongs to the current system and either
  // the system was modified, or its columns are unsaved and the setting keeps them out of a normal
  // save.
  if (SameFileName(*chosen, sys.CurrentSystemName + ".cna") &&
      (sys.SystemModified == 1 || (sys.SaveColumnsWithSystem == 0 && c.UnsavedColumns == -1))) {
    const int answer = s_.Message(102, kCaption, "Il sistema in corso e stato modificato,",
                                  "per poter procedere all'unione di questo sistema",
                                  "bisogna salvare prima le combinazioni,", "procedere al salvataggio?");
    if (IsYes(answer)) {
      // The columns go with this save whatever the setting says.
      const Long setting = sys.SaveColumnsWithSystem;
      // The setting is forced just for this one call and put back before the result is looked at,
      // so a failed save does not leave it changed.
      sys.SaveColumnsWithSystem = 1;
      const bool saved = SaveCurrentSystem(s_);
      sys.SaveColumnsWithSystem = setting;
      // Saved columns kept, or a failed save: the saved files are not this
      // system, and no system is chosen.
      if (!saved) return;
      c.UnsavedColumns = 0;
    } else if (answer == 2 || answer == 12) {
      if (which == 0) return;
      Reset();
    }
  }
  // Cuts the last four characters, the length of ".cna": "rossi.cna" has nine, so the first five,
  // "rossi", remain. The names in request_ carry no extension, and later code appends it again.
  const std::string name = chosen->size() >= 4 ? chosen->substr(0, chosen->size() - 4) : *chosen;
  (which == 0 ? request_.FirstSystemName : request_.SecondSystemName) = name;
  // A filled slot cannot be chosen again until Reset enables its button.
  commElimina_[static_cast<std::size_t>(which)]->setEnabled(false);
  Describe(which);
}

namespace {

// Describe writes the label with this text and DescribeChecked rebuilds it to recognise a label
// still waiting, so both must go through here. For slot 0, name "rossi" and count "120" it gives
// "1° Sistema = rossi.cna" and, on a second line, "   colonne = 120".
std::string ChosenSystemText(int which, const std::string& name, const std::string& count) {
  return std::string(which == 0 ? "1° Sistema = " : "2° Sistema = ") + name + ".cna\n" + "   colonne = " + count;
}

}  // namespace

void UnisciColonne::Describe(int which) {
  const std::string& name = which == 0 ? request_.FirstSystemName : request_.SecondSystemName;
  // Nothing read through here: a system not judged yet is checked on the
  // worker pool.
  SavedSystem summary;
  ReadSavedSystemSummary(s_, name, summary, SystemFileLayout::Current, VerdictReading::AsKnown);
  std::string count = SavedSystemTotalText(summary);
  if (summary.pending) {
    // Created on first need and then kept, so later requests join the same queue of checks. It
    // must exist before the timer starts, because DescribeChecked uses it without a test.
    if (!checks_) checks_ = std::make_unique<SavedSystemChecks>(s_);
    checks_->Ask(name);
    checkPoll_->start();
    count = kSystemBeingChecked;
  }
  labnome_[static_cast<std::size_t>(which)]->setText(Q(ChosenSystemText(which, name, count)));
}

void UnisciColonne::DescribeChecked() {
  for (const SavedSystem& sys : checks_->Collect()) {
    // Both slots are looked at for each result, since the same system may have been chosen twice.
    for (int which : {0, 1}) {
      const std::string& name = which == 0 ? request_.FirstSystemName : request_.SecondSystemName;
      QLabel* label = labnome_[static_cast<std::size_t>(which)];
      // Only a label still waiting for it: a reset or another choice since
      // leaves it as it is.
      if (name == sys.name && label->text() == Q(ChosenSystemText(which, name, kSystemBeingChecked)))
        label->setText(Q(ChosenSystemText(which, name, SavedSystemTotalText(sys))));
    }
  }
  if (!checks_->Waiting()) checkPoll_->stop();
}

// --- naming and running ---

void UnisciColonne::SaveAs() {
  if (running_) return;
  const std::string& first = request_.FirstSystemName;
  const std::string& second = request_.SecondSystemName;
  // Two empty names also count as equal. With "rossi" and an empty second name the first choice is
  // kept after the message; with "rossi" in both slots everything is reset.
  if (first == second || first.empty() || second.empty()) {
    s_.Message(113, kCaption, "", "Apri prima i sistemi da voler unire", "non aprire due volte lo stesso sistema!");
    if (first == second) Reset();
    return;
  }
  // Each pass asks for a name. An invalid name, the name of a source, or answer 2 from
  // OverwriteCheck asks again; an empty or reserved name, or answer 3, leaves with the two chosen
  // systems kept.
  for (;;) {
    const std::string name = TrimBlanks(AskName());
    if (name.empty()) return;
    request_.MergedSystemName = name;
    if (IsReservedSystemName(name)) {
      s_.Message(113, "Avviso:", "", "Non e possibile salvare un sistema col nome ''archivio''",
                 "Cambiare nome a questo sistema.. grazie!!");
      return;
    }
    std::string why;
    if (!IsValidUserFileName(name, &why)) {
      s_.Message(113, "Avviso:", "", why);
      continue;
    }
    // The merged system is written under this name in the same folder as the sources, so an equal
    // name would replace one of them.
    if (SameFileName(name, first) || SameFileName(name, second)) {
      s_.Message(113, kCaption, "Non e possibile cambiare con lo stesso", "nome di uno dei due sistemi,",
                 "immettere un nome diverso dai due", "sistemi da voler unire!");
      continue;
    }
    const int answer = OverwriteCheck();
    if (answer == 1) {
      RunMerge();
      return;
    }
    if (answer != 2) return;
  }
}

// Returns 1 to go ahead with the merge, 2 to ask for another name and 3 to give up. SaveAs depends
// on these values.
int UnisciColonne::OverwriteCheck() {
  // Only the columns file decides; a lone .sse of that name is replaced.
  std::error_code ec;
  const auto cna = s_.Path("kvt\\" + request_.MergedSystemName + ".cna");
  if (!std::filesystem::exists(cna, ec)) return 1;
  const std::string file = request_.MergedSystemName + ".cna";
  const int answer =
      s_.Message(120, "Nome sistema = " + file, "", "File gia esistente  = " + file, "sostituire il file?");
  if (IsYes(answer)) return 1;
  if (answer == 2 || answer == 12) return 2;
  return 3;
}

void UnisciColonne::ShowCounters(Long written, Long eliminated) {
  labnome_[3]->setText(Q(Str(written)));
  labnome_[5]->setText(Q(Str(eliminated)));
}

void UnisciColonne::RunMerge() {
  // The buttons and flags are set before the work starts, because clicks are still delivered
  // during it. stop_ in particular must be cleared first, or a stop left from an earlier run would
  // still be set.
  commElimina_[2]->setEnabled(false);
  commElimina_[3]->setEnabled(false);
  running_ = true;
  started_ = true;
  stop_ = false;
  labnome_[2]->setText(Q(request_.MergedSystemName + ".cna"));
  commElimina_[4]->setEnabled(false);
  commElimina_[5]->show();
  setCursor(Qt::WaitCursor);

  // The work reads these copies, so nothing the window does to its own members while events are
  // served can change the names or options halfway.
  const std::filesystem::path home = s_.home;
  const MergeRequest request = request_;
  SystemMergeResult result;
  // The new system is judged where it was written: no list reads it again.
  const std::shared_ptr<const ProgramState> scratch = SavedSystemsScratch(s_);
  RunServingEvents(
      [&] {
        result = MergeSystems(home, request, stop_, counters_);
        if (result.outcome == MergeOutcome::MergeCompleted)
          KeepWrittenSystemVerdicts(*scratch, request.MergedSystemName);
      },
      200, [this] {
        // The counters are read with load() because the work may be updating them at that moment;
        // the exact final figures come from the result.
        ShowCounters(counters_.ColumnsWritten.load(), counters_.ColumnsEliminated.load());
        if (counters_.Finishing.load()) {
          labnome_[6]->setText("Attendere grazie");
          labnome_[6]->show();
        }
      });
  result_ = result;
  unsetCursor();
  // The text is compared so that a "Calcolo annullato " written by Stop remains visible.
  if (result.ColumnsWritten > kMergeLongFinish && labnome_[6]->text() == "Attendere grazie") labnome_[6]->hide();

  switch (result.outcome) {
    case MergeOutcome::MergeCompleted:
      // Every branch clears running_ before anything else, since Reset and done return at once
      // while it is set.
      running_ = false;
      ShowCounters(result.ColumnsWritten, result.ColumnsEliminated);
      commElimina_[5]->hide();
      // Only "Chiudi" comes back after a completed merge. The final counts stay on view, and
      // another merge needs a new opening of the window.
      commElimina_[3]->setEnabled(true);
      request_.FirstSystemName.clear();
      request_.SecondSystemName.clear();
      request_.MergedSystemName.clear();
      return;
    case MergeOutcome::MergeFirstTooLarge:
      running_ = false;
      s_.Message(113, "Colonne N° = " + Str(result.FirstColumnCount), "", "Il primo sistema non deve",
                 "superare le 20.000 colonne.");
      Reset();
      return;
    case MergeOutcome::MergeEmptySystemFile:
      running_ = false;
      s_.Message(113, "Un sistema non e stato elaborato:", "", "Uno dei due sistemi non contiene nessuna",
                 "colonna, operazione annullata.");
      // Closes the window directly; going through reject would have no effect, as "Chiudi" is
      // still disabled here.
      done(QDialog::Rejected);
      return;
    case MergeOutcome::MergeFileError:
      running_ = false;
      s_.Message(113, "Sistema non elaborato:", "", "Sistema non elaborato,", "inesistente o manomesso");
      Reset();
      return;
    case MergeOutcome::MergeNotWritten:
      // The sources are whole: the new system could not be written.
      running_ = false;
      ReportSystemFileNotWritten(s_, result.WriteFailure, result.UnwrittenFile, "non è stato creato");
      Reset();
      return;
  }
}

void UnisciColonne::Stop() {
  if (!running_) return;
  labnome_[6]->setText("Calcolo annullato ");
  labnome_[6]->show();
  // This only raises the flag. running_ stays set until MergeSystems returns, so the window cannot
  // be reset or closed before the work has ended.
  stop_ = true;
}

void UnisciColonne::Reset() {
  if (running_) return;
  // A failed run left no file behind: its temporaries are gone and older
  // files of the name stay as they were.
  started_ = false;
  check1_->setEnabled(true);
  commElimina_[4]->setEnabled(true);
  commElimina_[5]->hide();
  // Label 4 is left out because it holds the fixed caption "Eliminate =". Clearing 0 and 1 also
  // makes DescribeChecked drop counts that arrive late.
  for (int i : {0, 1, 2, 3, 5}) labnome_[static_cast<std::size_t>(i)]->clear();
  for (int i : {0, 1, 2, 3}) commElimina_[static_cast<std::size_t>(i)]->setEnabled(true);
  // Must follow the choice of mode being unlocked: the option buttons are enabled again only if
  // the tick is on. The tick and the selected option survive a reset.
  FollowCheck1();
  request_.FirstSystemName.clear();
  request_.SecondSystemName.clear();
  request_.MergedSystemName.clear();
}

// --- closing ---

void UnisciColonne::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void UnisciColonne::reject() {
  // Esc: "Annulla" while a merge runs, "Chiudi" otherwise.
  if (running_) {
    Stop();
    return;
  }
  // The failure branches of RunMerge clear running_ while "Chiudi" is still disabled, and Esc must
  // not close the window in that interval.
  if (!commElimina_[3]->isEnabled()) return;
  QDialog::reject();
}

void UnisciColonne::closeEvent(QCloseEvent* event) {
  if (running_) {
    // QDialog would turn a close into reject, which stops a running merge. Ignoring the event
    // means that closing from the title bar, unlike Esc, leaves the merge running.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void UnisciColonne::done(int result) {
  // Last barrier for every way of closing: the work uses stop_ and counters_ of this object, which
  // must outlive it.
  if (running_) return;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  QDialog::done(result);
}

void ShowUnisciColonne(ProgramState& state, QWidget* parent, MergeWindowLinks links) {
  // The window lives on the stack and exec blocks until it is closed, so the links need to stay
  // valid only for this call.
  UnisciColonne window(state, std::move(links), parent);
  window.exec();
}

}  // namespace kvt
