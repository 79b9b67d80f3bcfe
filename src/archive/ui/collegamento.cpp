/*
 * Runs the download dialog as a chain of callbacks: the version file if asked for, then the two
 * draw files, then the merge, then Finish. The constructor must first read the merge key and back
 * up the archives, or the window does not open. busy_ holds the window open from the press of the
 * button until Finish, so each branch of the chain has to end there. archiveStatus_ carries the
 * last run's result to RunClosing, where 1 keeps the archives and any other value puts the backups
 * back.
 */
#include "archive/ui/collegamento.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive/download_merge.h"
#include "archive/internet_settings.h"
#include "archive/ui/http_fetch.h"
#include "archive/ui/ricerca.h"
#include "core/program_state.h"
#include "core/user_files.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"

namespace kvt {

// Builds the widgets, then makes the opening checks. Each refusal tells its message and returns
// with opened_ still false, which OpenCollegamento reads to skip exec().
Collegamento::Collegamento(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("Collegamento");
  setWindowTitle("Download da Internet:");
  fetch_ = new HttpFetch(this);
  auto* top = new QVBoxLayout(this);

  Frams_ = new QGroupBox("Aggiornameto:");
  auto* fl = new QVBoxLayout(Frams_);
  const char* boxes[3] = {"Archivio (Colonne vincenti)", "Controlla aggiornamento programma",
                          "Serovanta Ricevitoria (altro programma)"};
  for (int i = 0; i < 3; ++i) {
    CheckToto_[i] = new QCheckBox(boxes[i]);
    fl->addWidget(CheckToto_[i]);
    // UpdateCommand2 uses Command2_, so no box may be toggled before that button is created below.
    connect(CheckToto_[i], &QCheckBox::toggled, this, [this] { UpdateCommand2(); });
  }
  top->addWidget(Frams_);
  Label2_ = new QLabel;
  Label2_->setWordWrap(true);
  Label2_->hide();
  top->addWidget(Label2_);
  TextInf_ = new QPlainTextEdit;
  TextInf_->setReadOnly(true);
  TextInf_->hide();
  top->addWidget(TextInf_);

  auto* frame1 = new QGroupBox;
  auto* links = new QHBoxLayout(frame1);
  Label3_ = new QLabel("        Home  Page       ");
  Label4_ = new QLabel("           E-Mail         ");
  for (QLabel* l : {Label3_, Label4_}) {
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal; eventFilter catches the mouse release instead.
    l->installEventFilter(this);
    links->addWidget(l);
  }
  ImageHelp_ = new QLabel("?");
  ImageHelp_->setObjectName("ImageHelp");
  ImageHelp_->installEventFilter(this);
  links->addWidget(ImageHelp_);
  top->addWidget(frame1);

  auto* buttons = new QHBoxLayout;
  Command2_ = new QPushButton;
  Command2_->setAutoDefault(false);
  buttons->addWidget(Command2_);
  for (int i = 0; i < 3; ++i) Command1_[i] = new QPushButton(i == 1 ? "Chiudi" : "");
  Command1_[1]->setAutoDefault(false);
  buttons->addWidget(Command1_[1]);
  top->addLayout(buttons);
  connect(Command2_, &QPushButton::clicked, this, [this] { Download(); });
  connect(Command1_[1], &QPushButton::clicked, this, [this] { close(); });

  // Opening.
  Command2_->setText("Scarica:");
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  Frams_->hide();
  // The box goes from off to on here, so toggled fires and UpdateCommand2 enables the button. The
  // frame stays hidden until the checks below are passed.
  CheckToto_[0]->setChecked(true);
  ProgramFileStatus refused = ProgramFileStatus::Ok;
  // Read once, on opening: the same key later serves the test for a newer download and the merge.
  // A refused file and a blank key have separate messages, because the user must act differently.
  mergeKey_ = ReadMergeKey(s_, &refused);
  if (refused != ProgramFileStatus::Ok) {
    s_.Message(113, "Archivio:", "", std::string(kArchive2030) + ":", NotWrittenWords(refused) + ":",
               "aggiornamento non disponibile.");
    return;
  }
  if (TrimBlanks(mergeKey_).empty()) {
    s_.Message(113, "Archivio:", "", "Troppe colonne mancanti in Archivio", "Per scaricare da internet L'archivio",
               "prima reinstallare il Programma.");
    return;
  }
  // The last check, and before any download can touch the archives: without the copies RunClosing
  // would have nothing to put back.
  if (!BackupArchivesBeforeDownload(s_)) {
    s_.Message(113, "Archivio:", "", "Non e stato possibile fare la copia", "di sicurezza degli archivi:",
               "aggiornamento non disponibile.");
    return;
  }
  // From here on closing must either keep the merged archives or restore these copies; after an
  // earlier return it does neither.
  backupsMade_ = true;
  archiveStatus_ = 0;
  Frams_->show();
  opened_ = true;
}

Collegamento::~Collegamento() = default;

void Collegamento::UpdateCommand2() {
  Command2_->setEnabled(CheckToto_[0]->isChecked() || CheckToto_[1]->isChecked() || CheckToto_[2]->isChecked());
}

void Collegamento::Fetch(const char* path, std::function<void(const FetchResult&)> done) {
  fetch_->GetFromServer(s_.internet.DownloadServer, path, s_.internet.TransferTimeoutMs, s_.internet.TransferMaxBytes,
                        std::move(done));
}

void Collegamento::TellFailure(const char* caption, const char* what, int error) {
  const FetchFailureText t = DescribeFetchFailure(error, s_.internet.DownloadServer);
  s_.Message(113, caption, what, t.cause, t.advice, "Errore N°= " + Str(error));
}

void Collegamento::Download() {
  if (busy_) return;
  // Cleared only in Finish. Until then reject() and done() do nothing, so a branch that never
  // called its continuation would leave a window that cannot be closed.
  busy_ = true;
  archiveStatus_ = 0;
  Label2_->show();
  // With the frame disabled the boxes keep their state during the run; Finish reads them again and
  // relies on that.
  Frams_->setEnabled(false);
  Command2_->setEnabled(false);
  unreachable_ = false;
  const bool archives = CheckToto_[0]->isChecked();
  // Kept as a continuation because it must wait for the version file's result: unreachable_ is
  // known only when that step is over.
  auto archivesStep = [this, archives] {
    // A server out of reach for the version file is out of reach for the
    // archives too: one message has told it.
    if (archives && !unreachable_) {
      DownloadArchives(1, [this] { Finish(); });
    } else {
      Finish();
    }
  };
  // The version file belongs to the program check: fetched only when asked.
  if (CheckToto_[1]->isChecked()) {
    DownloadVersionFile(1, archivesStep);
  } else {
    archivesStep();
  }
}

// Calls `next` once, whether the file came or not, since a failed version check does not end the
// run. The retry hands `next` on instead of calling it.
void Collegamento::DownloadVersionFile(int attempt, std::function<void()> next) {
  Label2_->setText("Controllo per nuovo aggiornamento del Programma Serovanta in corso...");
  // `next` is captured by copy, so the callback owns it however late it runs.
  Fetch(kServerVersionPath, [this, attempt, next](const FetchResult& r) {
    int error = r.errorNumber;
    if (r.ok) {
      if (WriteFileReplacing(s_.Path(kVersionFile), std::string_view(r.body.constData(), r.body.size())) ==
          WriteResult::Ok) {
        infoText_ = ReadVersionFile(s_.Path(kVersionFile)).info;
        next();
        return;
      }
      error = 61;  // the disk refused the file
    }
    // A second try, unless no server is set to try.
    if (attempt == 1 && error != kFetchErrorNoServer && error != kFetchErrorBadAddress) {
      // Error 61 comes here too: a write the disk refused repeats the fetch as well as the write.
      DownloadVersionFile(2, next);
      return;
    }
    // Makes archivesStep skip the archives, so the message has to speak for both when the archive
    // box is checked.
    unreachable_ = IsConnectionFailure(error);
    if (unreachable_ && CheckToto_[0]->isChecked())
      TellFailure("Download da Internet fallito", "Non e stato possibile scaricare nulla:", error);
    else
      TellFailure("Aggiornamento fallito", "Non e stato possibile controllare gli aggiornamenti:", error);
    next();
  });
}

// Fetches the two draw files one after the other and counts them as one attempt. If the second
// fails, the retry starts again from the first, so a press makes at most four requests here.
// `next` runs once, after the merge or after the final failure.
void Collegamento::DownloadArchives(int attempt, std::function<void()> next) {
  Label2_->setText("Aggiornamento dell'archivio (Colonne vincenti) in corso... Attendere.!");
  // Every failure of either file passes here, from the server or the disk. It is copied into both
  // callbacks and so keeps its own attempt number and `next`.
  auto failed = [this, attempt, next](int error) {
    if (attempt == 1 && error != kFetchErrorNoServer && error != kFetchErrorBadAddress) {
      DownloadArchives(2, next);
      return;
    }
    TellFailure("Aggiornamento archivio fallito.", "Non e stato possibile aggiornare l'archivio:", error);
    archiveStatus_ = 0;
    next();
  };
  Fetch(kServer2030Path, [this, failed, next](const FetchResult& r2030) {
    if (!r2030.ok) return failed(r2030.errorNumber);
    if (WriteFileReplacing(s_.Path(kDownloaded2030), std::string_view(r2030.body.constData(), r2030.body.size())) !=
        WriteResult::Ok)
      return failed(61);
    Fetch(kServer1300Path, [this, failed, next](const FetchResult& r1300) {
      if (!r1300.ok) return failed(r1300.errorNumber);
      if (WriteFileReplacing(s_.Path(kDownloaded1300), std::string_view(r1300.body.constData(), r1300.body.size())) !=
          WriteResult::Ok)
        return failed(61);
      // Reached only with both files written to disk, so the merge never meets one new file beside
      // one left from an earlier run.
      CheckAndMerge();
      next();
    });
  });
}

void Collegamento::CheckAndMerge() {
  const std::optional<bool> newer = ReadDownloadIsNewer(s_, mergeKey_);
  // archiveStatus_ is still the 0 set by Download, so closing puts the backups back.
  if (!newer) return;
  if (!*newer) {
    s_.Message(113, "Aggiornamento non disponibile.", "", "", "Aggiornamento non disponibile.");
    archiveStatus_ = 0;
    return;
  }
  // Set ahead of the merge: the Merged case leaves it standing and each other outcome must
  // overwrite it, or RunClosing would keep the archives as merged.
  archiveStatus_ = 1;
  switch (MergeDownloadedArchive(s_, mergeKey_)) {
    case DownloadMergeOutcome::Merged:
      Label2_->setText("Aggiornamento effettuato regolarmente dell'archivio (Colonne vincenti).");
      return;
    case DownloadMergeOutcome::NotADrawFile:
      archiveStatus_ = 0;
      s_.Message(113, "Aggiornamento archivio fallito.", "Il file scaricato non e un archivio",
                 "di colonne vincenti completo e valido:", "l'archivio non e stato modificato.");
      return;
    case DownloadMergeOutcome::NoKeyLine:
      archiveStatus_ = 0;
      s_.Message(113, "Aggiornamento archivio fallito.", "Il file scaricato non contiene",
                 "l'ultima colonna vincente dell'archivio:", "l'archivio non e stato modificato.");
      return;
    case DownloadMergeOutcome::LocalTwoByte:
      archiveStatus_ = 0;
      s_.Message(113, "Aggiornamento archivio fallito.", "Un archivio delle colonne vincenti",
                 std::string(kTwoByteText) + ":", "l'archivio non e stato modificato.");
      return;
    case DownloadMergeOutcome::WriteFailed:
      // Finish and RunClosing treat 10 like 0, as not merged, so closing restores the backups over
      // whatever the failed write left. Only ArchiveStatus() shows the difference.
      archiveStatus_ = 10;
      s_.Message(113, "Aggiornamento archivio fallito.", "", "Non e stato possibile scrivere l'archivio:",
                 "l'archivio non e stato modificato.");
      return;
  }
}

void Collegamento::Finish() {
  if (!infoText_.empty()) {
    TextInf_->setPlainText(QString::fromStdString(infoText_));
    TextInf_->show();
  }
  // Cleared before the signal goes out, so a slot of DownloadFinished can close the window.
  busy_ = false;
  std::string summary;
  if (CheckToto_[0]->isChecked())
    summary += archiveStatus_ == 1 ? "Archivio scaricato regolarmente.\n" : "Archivio non scaricato.\n";
  if (CheckToto_[1]->isChecked()) summary += "Controllo aggiornamento programma non disponibile.\n";
  // Replaces the progress or success words set during the run. With the first two boxes checked
  // and archiveStatus_ 0, the label shows two lines.
  Label2_->setText(QString::fromStdString(summary));
  Frams_->setEnabled(true);
  Command2_->setEnabled(true);
  UpdateCommand2();
  emit DownloadFinished();
}

bool Collegamento::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label3_) {
      OpenWebAddress(this, s_.internet.HomePageAddress);
    } else if (watched == Label4_) {
      OpenWebAddress(this, "mailto:" + s_.internet.SupportMailAddress + "?SUBJECT=Informazioni, Consigli, Richieste:");
    } else if (watched == ImageHelp_) {
      s_.hooks->ShowHelp();  // the program's help viewer, at this window's page
    }
  }
  // The release is passed on, not swallowed, so the labels still handle it as usual.
  return QDialog::eventFilter(watched, event);
}

void Collegamento::mousePressEvent(QMouseEvent* event) {
  TextInf_->hide();
  QDialog::mousePressEvent(event);
}

// Esc and close() both come through here: QDialog's close event calls reject(), which goes on to
// done() and so to RunClosing.
void Collegamento::reject() {
  if (busy_) return;  // a download must end before the window closes
  QDialog::reject();
}

void Collegamento::done(int result) {
  // Tested again because done() can also be called without reject(), as accept() does.
  if (busy_) return;
  RunClosing();
  QDialog::done(result);
}

void Collegamento::RunClosing() {
  // The closing work must run once: a second pass could restore the backups after the scratch
  // files are gone, or open the search window twice.
  if (closed_) return;
  closed_ = true;
  StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  if (archiveStatus_ == 1) {
    // The archive is the downloaded one; its columnar system "archivio" in
    // kvt\ stays the one of the draws of before, and the user knows it.
    if (WriteResult why = WriteResult::Ok; !BuildArchiveSystem(s_, &why)) {
      ReportFileNotWritten(s_, why, "Il sistema ( " + std::string(kArchiveSystemFile) + " ) non è stato aggiornato:",
                           "ha le estrazioni dell'archivio di prima.");
    }
  } else if (backupsMade_) {
    // Runs also when nothing was downloaded: the archives go back to their state at opening.
    RestoreArchiveBackups(s_);
  }
  // Comes after the branch above, which may still need the files of the download.
  if (backupsMade_) DeleteDownloadScratch(s_);
  // Last, when the archives are settled. The parent is this window's own parent, since this window
  // is closing.
  if (archiveStatus_ == 1) OpenRicerca(s_, parentWidget());
}

void OpenCollegamento(ProgramState& state, QWidget* parent) {
  // The server and the addresses may have been changed in their file.
  LoadInternetSettings(state);
  Collegamento w(state, parent);
  if (!w.Opened()) {
    // exec() never ran, so done() will not be called. No backups were made on this path, and the
    // call only stores the window's position.
    w.RunClosing();
    return;
  }
  w.exec();
}

}  // namespace kvt
