/*
 * Develops a completed crossword into the columns store behind a small modal window, after a SI or
 * NO question or at once when CrosswordGuarantees[6] is not 0. Control passes from ShowCruciverba3
 * through the deferred Form_Activate to CommSI_Click, which runs the development while events are
 * still served, then finishes it or leaves it to be undone. stopRequest_ ties the steps together:
 * 0 while a run is under way, 1 for a refusal or stop, 5 for a whole run. Both ways of closing,
 * closeEvent and done, pass through Form_QueryUnload, which reads that value to refuse, undo or
 * simply let go.
 */
#include "crossword/ui/cruciverba3.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <optional>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "platform/form_position.h"
#include "platform/serve_events.h"
#include "platform/units.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Full width of the progress track. The bar starts at the same left edge, so a barTwips of 2145
// fills half of it.
constexpr int kTrackTwips = 4290;

}  // namespace

Cruciverba3::Cruciverba3(ProgramState& state, Cruciverba3Links links, QWidget* parent)
    : QDialog(parent), s_(state), links_(std::move(links)) {
  setObjectName("Cruciverba3");
  setWindowTitle("Sviluppo Cruciverba:");
  BuildWindow();
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  // An incomplete grid is never developed.
  const CrosswordState& cw = s_.crossword;
  // The break leaves only the row loop; testing loaded_ here ends the column loop too, at the
  // first empty cell.
  for (int c = 0; c < cw.CrosswordColumns && loaded_; ++c)
    for (int r = 0; r < cw.CrosswordRows; ++r)
      if (IsEmptyCell(cw.CrosswordGrid(r, c))) {
        loaded_ = false;
        stopRequest_ = 1;
        break;
      }
  label1_[7]->setText(Q(Str(cw.CrosswordGuarantees[0])));
}

Cruciverba3::~Cruciverba3() = default;

// The question frame and the progress frame cover the same rectangle, so just one of them may be
// visible at a time.
void Cruciverba3::BuildWindow() {
  setFixedSize(TwipsToPixelsX(4900), TwipsToPixelsY(3300));
  frame1_ = new QGroupBox(this);
  frame1_->setGeometry(TwipsRect(120, 60, 4620, 2700));
  for (int i = 0; i < 10; ++i) label1_[static_cast<std::size_t>(i)] = new QLabel(this);
  QLabel* question = label1_[0];
  question->setParent(frame1_);
  question->setWordWrap(true);
  question->setText(
      "Vuoi adattare il cruciverba al pronostico assieme allo sviluppo per fare il Ricalcolo o modificarlo o fare "
      "statistiche   ecc..ecc..");
  question->setGeometry(TwipsRect(120, 240, 4380, 1500));
  commSI_ = new QPushButton("SI", frame1_);
  commSI_->setGeometry(TwipsRect(600, 1920, 1400, 495));
  commNO_ = new QPushButton("NO", frame1_);
  commNO_->setGeometry(TwipsRect(2600, 1920, 1400, 495));

  frame2_ = new QGroupBox("Sviluppo:", this);
  frame2_->setGeometry(TwipsRect(120, 60, 4620, 2700));
  frame2_->hide();
  // A null text leaves the label blank: labels 7, 3 and 4 hold figures that are written elsewhere.
  auto place = [&](int i, const char* text, int left, int top, int width) {
    QLabel* l = label1_[static_cast<std::size_t>(i)];
    l->setParent(frame2_);
    if (text) l->setText(text);
    l->setGeometry(TwipsRect(left, top, width, 255));
  };
  place(1, "Sviluppo del Cruciverba:", 120, 240, 3000);
  place(5, "Sistemi:", 120, 600, 900);
  place(7, nullptr, 1080, 600, 900);
  place(3, nullptr, 2100, 600, 900);
  place(6, "Colonne:", 120, 900, 900);
  place(4, nullptr, 1080, 900, 1800);
  QLabel* track = label1_[2];
  track->setParent(frame2_);
  track->setFrameShape(QFrame::Box);
  track->setGeometry(TwipsRect(120, 1260, kTrackTwips, 255));
  track->hide();
  pictCalcolo_ = new QFrame(frame2_);
  pictCalcolo_->setObjectName("PictCalcolo");
  pictCalcolo_->setAutoFillBackground(true);
  pictCalcolo_->setStyleSheet("background-color: rgb(0, 0, 128);");
  pictCalcolo_->setGeometry(TwipsRect(120, 1260, 30, 255));
  pictCalcolo_->hide();
  frame3_ = new QGroupBox("Colonne Uguali:", frame2_);
  frame3_->setGeometry(TwipsRect(120, 1620, 2600, 600));
  frame3_->hide();
  label1_[9]->setParent(frame3_);
  label1_[9]->setText("Eliminate:");
  label1_[9]->setGeometry(TwipsRect(120, 260, 900, 255));
  label1_[8]->setParent(frame3_);
  label1_[8]->setGeometry(TwipsRect(1080, 260, 1400, 255));
  commAnnulla_ = new QPushButton("Annulla Sviluppo:", frame2_);
  commAnnulla_->setGeometry(TwipsRect(2820, 1700, 1680, 420));
  commChiudi_ = new QPushButton("Chiudi", frame2_);
  commChiudi_->setGeometry(TwipsRect(2820, 2160, 1680, 420));
  commChiudi_->hide();

  connect(commSI_, &QPushButton::clicked, this, [this] { CommSI_Click(); });
  connect(commNO_, &QPushButton::clicked, this, [this] { CommNO_Click(); });
  connect(commAnnulla_, &QPushButton::clicked, this, [this] { CommAnnulla_Click(); });
  connect(commChiudi_, &QPushButton::clicked, this, [this] { close(); });
}

void Cruciverba3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  // Deferred to the event loop because the activation may start the whole run, which would
  // otherwise hold up the show event itself. Two show events may each queue a call, hence the
  // second test of activated_ in Form_Activate.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Cruciverba3::Form_Activate() {
  if (activated_) return;
  activated_ = true;
  s_.columns.StoredColumnCount = 0;
  if (s_.crossword.CrosswordGuarantees[6] != 0) {
    frame1_->hide();
    frame2_->show();
    frame3_->setVisible(s_.crossword.CrosswordRemoveDuplicates == 1);
    // Set before the run, since CommSI_Click reads it at its end to choose between closing and
    // staying open with the Chiudi button.
    keepOpen_ = s_.crossword.CrosswordDevelopOnly;
    CommSI_Click();
  }
}

void Cruciverba3::ShowProgress() {
  label1_[3]->setText(Q(Str(progress_.systems.load())));
  label1_[4]->setText(Q(Str(progress_.stored.load())));
  label1_[8]->setText(Q(Str(progress_.removed.load())));
  // A negative value means there is no bar to show. Small values are widened to 30 twips so that
  // the bar stays visible: 10 is drawn as 30, 2000 as 2000.
  const long bar = progress_.barTwips.load();
  label1_[2]->setVisible(bar >= 0);
  pictCalcolo_->setVisible(bar >= 0);
  if (bar >= 0) pictCalcolo_->setGeometry(TwipsRect(120, 1260, std::max<long>(bar, 30), 255));
}

void Cruciverba3::CommSI_Click() {
  // The run happens once per window. ran_ is set before the checks below, so a failed check does
  // not count as an unanswered question on closing.
  if (running_ || ran_) return;
  ran_ = true;
  CrosswordState& cw = s_.crossword;
  ColumnsState& c = s_.columns;
  // A total equal to the capacity still runs; one column more gives the message and ends as a
  // stop.
  if (cw.CrosswordColumnTotal > c.StoreCapacity) {
    const MessageRequest m = CrosswordMemoryMessage(cw.CrosswordColumnTotal, c.StoreCapacity);
    s_.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
    stopRequest_ = 1;
    close();
    return;
  }
  const std::filesystem::path indexPath = s_.Path(kCrosswordIndexRelPath);
  // The index file is emptied before the run; if that fails, nothing has been developed yet and
  // the window closes as stopped.
  if (WriteFileReplacing(indexPath, std::string_view()) != WriteResult::Ok) {
    stopRequest_ = 1;
    close();
    return;
  }
  setWindowTitle("Sviluppo Cruciverba:");
  CrosswordFinishInput finish;
  // Copied before the clearing and the run, so that the finishing step receives the prediction as
  // it stood beforehand.
  finish.savedPrediction = s_.system.Prediction;
  finish.runAtOnce = cw.CrosswordGuarantees[6] != 0;
  if (s_.system.DevelopmentDone == -1) ClearDevelopedColumns(s_);
  // From here until the end of the finishing step Form_QueryUnload refuses to close, unless a stop
  // sets this to 1.
  stopRequest_ = 0;
  c.UnsavedColumns = -1;
  s_.system.DevelopmentDone = -1;
  s_.run.DevelopmentRunning = 1;
  frame1_->hide();
  frame2_->show();
  frame3_->setVisible(cw.CrosswordRemoveDuplicates == 1);
  setCursor(Qt::WaitCursor);

  running_ = true;
  stop_ = false;
  {
    const CrosswordRunInput input{cw, s_.home, indexPath};
    // Events are served during this call, so CommAnnulla_Click can arrive in the middle of it; it
    // then only sets flags, and the code below acts on them.
    RunServingEvents([&] { result_ = RunCrosswordDevelopment(input, c, s_.reduced, stop_, progress_); }, 200, [this] {
      ShowProgress();
      if (onProgress) onProgress();
    });
  }
  running_ = false;
  // Shows the final figures, which may have changed since the last periodic call. It can also
  // bring the bar back, so the bar is hidden after it.
  ShowProgress();
  unsetCursor();
  label1_[2]->hide();
  pictCalcolo_->hide();

  for (const MessageRequest& m : result_.messages)
    s_.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
  if (!result_.missingTableText.empty()) {
    s_.shell.MsgText = result_.missingTableText;
    s_.shell.MsgStyle = 64;
    s_.shell.MsgTitle = "Ridotti Mancanti:";
    s_.shell.MsgAnswer = s_.hooks->ShowPlatformMessage(64, s_.shell.MsgTitle, s_.shell.MsgText);
  }
  // A factor of 0 or less leaves the system's present one in place.
  if (result_.reductionFactor > 0) s_.system.ReductionFactor = result_.reductionFactor;
  if (result_.Stopped()) {
    stopRequest_ = 1;
    keepOpen_ = false;
  }
  // A stop asked during the run empties the store once the run let it go.
  if (clearAfterRun_) ClearDevelopedColumns(s_);
  // True for a stop reported by the run and equally for one asked with Annulla, even if the run
  // reached its end first.
  finish.stopped = stopRequest_ == 1;
  finish.played = result_.played;
  // A copy, so only the finishing step writes its count into this window; links_.board stays as
  // given for the undo on closing.
  CrosswordBoardEffects fx = links_.board;
  fx.showStoredCount = [this](const std::string& t) { label1_[4]->setText(Q(t)); };
  FinishCrosswordDevelopment(s_, finish, fx);
  // A 1 left by a stop is kept, so only a whole run becomes 5, the value for which ShowCruciverba3
  // lets the lent system go.
  if (stopRequest_ == 0) stopRequest_ = 5;
  cw.CrosswordDuplicatesRemoved = result_.removed;
  if (keepOpen_) {
    label1_[4]->setText(Q(Str(c.StoredColumnCount)));
    label1_[8]->setText(Q(Str(result_.removed)));
    commAnnulla_->setEnabled(false);
    commChiudi_->show();
    return;
  }
  close();
}

void Cruciverba3::CommNO_Click() {
  if (running_) return;
  questionAnswered_ = true;
  // questionAnswered_ is already set, so the close that follows does not clear the columns a
  // second time.
  ClearDevelopedColumns(s_);
  stopRequest_ = 1;
  close();
}

void Cruciverba3::CommAnnulla_Click() {
  s_.shell.ChosenFileName.clear();
  keepOpen_ = false;
  stopRequest_ = 1;
  // The store is still in use by the run, so clearing and closing are left to CommSI_Click once
  // the run has returned.
  if (running_) {
    clearAfterRun_ = true;
    stop_ = true;
    return;
  }
  ClearDevelopedColumns(s_);
  close();
}

bool Cruciverba3::Form_QueryUnload() {
  // QDialog's close handling calls done in turn, which asks here again; the flag keeps the
  // position storing and the undo to a single time.
  if (closed_) return true;
  if (stopRequest_ == 0 || running_) return false;
  // Leaving the question unanswered (Esc, the close box) answers NO: the
  // first activation let the stored columns go, so the counters follow.
  if (activated_ && !ran_ && !questionAnswered_) {
    questionAnswered_ = true;
    ClearDevelopedColumns(s_);
  }
  closed_ = true;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (stopRequest_ == 1) UndoStoppedCrosswordRun(s_, links_.board);
  return true;
}

void Cruciverba3::closeEvent(QCloseEvent* event) {
  if (Form_QueryUnload()) QDialog::closeEvent(event);
  else event->ignore();
}

void Cruciverba3::done(int result) {
  if (Form_QueryUnload()) QDialog::done(result);
}

void Cruciverba3::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (links_.showHelp) links_.showHelp();
    else s_.hooks->ShowHelp();
    return;
  }
  // Esc closes only through the window's own close handling.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowCruciverba3(ProgramState& state, Cruciverba3Links links, QWidget* parent) {
  // Copied before links is moved into the window, because the undo below still needs it.
  const CrosswordBoardEffects board = links.board;
  // Asked whether to adopt the crossword, the development works in the
  // columns store: the current system is lent away, and comes back whole
  // after "NO", Esc or a stop; only "SI" puts the crossword in its place,
  // under a name of its own. A run at once from the editor works in the
  // editor's loan.
  std::optional<BorrowedColumnSet> lent;
  // Declared before the window, so it outlives it: the window's closing steps are over before the
  // lent system comes back.
  if (state.crossword.CrosswordGuarantees[6] == 0) lent.emplace(state);
  Cruciverba3 window(state, std::move(links), parent);
  if (!window.loaded()) {
    // Closed during its load: undone as after a stop.
    UndoStoppedCrosswordRun(state, board);
    return;
  }
  window.exec();
  // A whole run after "SI" adopted the crossword as the current system.
  if (lent && window.StopRequest() == 5) lent->LetGo();
}

}  // namespace kvt
