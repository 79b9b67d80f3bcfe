/*
 * Checks once per window whether a newer program version is out and shows the answer with links to
 * the site. The first show event starts the fetch; the file is stored, read back and compared with
 * the program's own number. Success and final failure both end by setting checkDone_ and emitting
 * CheckFinished. updateAvailable_ links the result to the labels, as it decides which page a click
 * on Label3_ opens.
 */
#include "archive/ui/collegamento_agg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/download_merge.h"
#include "archive/internet_settings.h"
#include "archive/ui/http_fetch.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shell_hooks.h"
#include "core/text_file.h"
#include "platform/form_position.h"
#include "platform/platform_message_box.h"
#include "platform/shell_open.h"

namespace kvt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The program's platform box, centred over the main window as every other
// one; without the program's hooks, over `owner`.
void DefaultFailureNotice(ProgramState& s, QWidget* owner, const std::string& title, const std::string& text) {
  constexpr int kOkOnly = 0;
  if (s.hooks) {
    s.hooks->ShowPlatformMessage(kOkOnly, title, text);
    return;
  }
  ShellState shell;
  shell.MsgTitle = title;
  shell.MsgText = text;
  shell.MsgStyle = kOkOnly;
  ShowPlatformMessage(shell, owner);
}

// Empty: the system message box.
CollegamentoAgg::FailureNotice& Notice() {
  // Created on first use and shared by all windows of this class, so a notice that is set stays
  // until it is replaced.
  static CollegamentoAgg::FailureNotice n;
  return n;
}

}  // namespace

// Returns the former notice so that the caller can put it back; setting an empty one brings
// DefaultFailureNotice into use again.
CollegamentoAgg::FailureNotice CollegamentoAgg::SetFailureNotice(FailureNotice notice) {
  FailureNotice old = Notice();
  Notice() = std::move(notice);
  return old;
}

CollegamentoAgg::CollegamentoAgg(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("CollegamentoAgg");
  setWindowTitle("Controlla aggiornamento Programma");
  fetch_ = new HttpFetch(this);
  auto* top = new QVBoxLayout(this);
  Label2_ = new QLabel;
  Label2_->setWordWrap(true);
  top->addWidget(Label2_);
  auto* frame1 = new QGroupBox;
  auto* fl = new QVBoxLayout(frame1);
  Label3_ = new QLabel(Q("Per scaricare l'aggiornamento del programma andare sul sito ufficiale:   " + UpdatePageAddress()));
  Label1_ = new QLabel(Q("Pagina  Aggiornamento " + UpdatePageAddress()));
  for (QLabel* l : {Label3_, Label1_}) {
    l->setWordWrap(true);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    fl->addWidget(l);
  }
  // Shown only when there is no update: Label3_ then leads to the home page, and this label keeps
  // the update page within reach.
  Label1_->hide();
  top->addWidget(frame1);
  Command1_ = new QPushButton("Chiudi");
  Command1_->setAutoDefault(false);
  top->addWidget(Command1_);
  connect(Command1_, &QPushButton::clicked, this, [this] { close(); });
  // Room for the longest result and the update page's address on one line.
  const QFontMetrics fm(font());
  // A label with word wrap would otherwise let the window shrink and break the address. With a
  // link text of 600 pixels and a result of 300, the minimum is max(680, 340) = 680.
  const int linkWidth = fm.horizontalAdvance(Label3_->text()) + 80;
  setMinimumWidth(std::max(linkWidth, fm.horizontalAdvance("Aggiornamenti disponibili per questo programma.") + 40));
  // Seven lines fit the update text: six rows, one of them blank, and the empty row after its last
  // line break. The height so stays the same when the result replaces the progress words.
  Label2_->setMinimumHeight(fm.lineSpacing() * 7);
  RestoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
}

std::string CollegamentoAgg::UpdatePageAddress() const {
  // Works on a copy, as the setting itself is shown elsewhere. All closing slashes go: "site//"
  // gives "site/aggiornamento.html".
  std::string site = s_.internet.HomePageAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/aggiornamento.html";
}

void CollegamentoAgg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event comes again whenever the window is hidden and shown; without this test each one
  // would start another check.
  if (started_) return;
  started_ = true;
  // The check runs once the window is up, as on its first activation.
  QTimer::singleShot(0, this, [this] { FetchUpdateVersionFile(1); });
}

// Makes one attempt and calls itself with 2 for the second. A missing or bad server address is not
// retried, as the same settings would fail again.
void CollegamentoAgg::FetchUpdateVersionFile(int attempt) {
  Label2_->setText("Controllo per nuovo aggiornamento del Programma Serovanta in corso...");
  fetch_->GetFromServer(s_.internet.DownloadServer, kServerUpdateVersionPath, s_.internet.TransferTimeoutMs,
                        s_.internet.TransferMaxBytes, [this, attempt](const FetchResult& r) {
    int error = r.errorNumber;
    if (r.ok) {
      if (WriteFileReplacing(s_.Path(kVersionFile), std::string_view(r.body.constData(), r.body.size())) ==
          WriteResult::Ok) {
        // The version is taken from the stored file, so the write must have succeeded before this
        // line.
        newVersionText_ = ReadVersionFile(s_.Path(kVersionFile)).version;
        CompareProgramVersion();
        return;
      }
      // The number for a file the disk refused; it goes through the same retry and message as a
      // failed fetch.
      error = 61;
    }
    if (attempt == 1 && error != kFetchErrorNoServer && error != kFetchErrorBadAddress) {
      FetchUpdateVersionFile(2);
      return;
    }
    const FetchFailureText why = DescribeFetchFailure(error, s_.internet.DownloadServer);
    const std::string text =
        "Aggiornamento fallito\n\nNon e stato possibile controllare se ci\nsono aggiornamenti disponibili:\n" +
        why.cause + "\n" + why.advice + "\nErrore N°= " + Str(error) + "\n";
    if (Notice()) Notice()(this, "Serovanta", text);
    else DefaultFailureNotice(s_, this, "Serovanta", text);
    // A failed check is no answer: the window says it failed, not that no
    // update exists.
    newVersionText_.clear();
    updateAvailable_ = 0;
    Label2_->setText("Aggiornamento fallito");
    // Set before the signal, so a slot finds the labels and values of the finished check.
    checkDone_ = true;
    emit CheckFinished();
  });
}

// Called only after a version file was fetched and stored. The text of Label3_ and
// updateAvailable_ must change together, because eventFilter picks the page from the value and not
// from the words shown.
void CollegamentoAgg::CompareProgramVersion() {
  const std::string program =
      ProgramVersionNumber(s_.internet.VersionMajor, s_.internet.VersionMinor, s_.internet.VersionRevision);
  const std::string site = s_.internet.HomePageAddress;
  if (IsUpdateAvailable(newVersionText_, program)) {
    updateAvailable_ = 1;
    Label2_->setText(Q("Aggiornamento Programma..  Disponibile..! \n\n"
                      "Nuovo Aggiornamento del programma\n"
                      "Questa Versione N°=  " + program + "\n"
                      "Nuova Versione  N°=   " + newVersionText_ + "\n"
                      "Scaricarla dal sito: " + site + "\n"));
    Label3_->setText(Q("Per scaricare l'aggiornamento del programma andare sul sito:   " + UpdatePageAddress()));
  } else {
    updateAvailable_ = 0;
    Label2_->setText(Q("Aggiornamento Programma.. Non Disponibile..! \n\n"
                      "Per il momento non ci sono\n"
                      "Aggiornamenti disponibili per questo programma.\n"));
    Label3_->setText(Q("Sito ufficiale:   " + site));
    Label1_->show();
  }
  checkDone_ = true;
  emit CheckFinished();
}

bool CollegamentoAgg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // Only 1 leads to the update page; after a failed check or without an update the click opens
    // the home page.
    if (watched == Label3_) OpenWebAddress(this, updateAvailable_ == 1 ? UpdatePageAddress() : s_.internet.HomePageAddress);
    if (watched == Label1_) OpenWebAddress(this, UpdatePageAddress());
  }
  return QDialog::eventFilter(watched, event);
}

// Does not wait for a running fetch: fetch_ is a child of the dialog and is destroyed with it.
// closed_ keeps a second call from storing the position again.
void CollegamentoAgg::done(int result) {
  if (!closed_) {
    closed_ = true;
    StoreFormPosition(this, s_.positions, kLeftSlot, kTopSlot);
  }
  QDialog::done(result);
}

void OpenCollegamentoAgg(ProgramState& state, QWidget* parent) {
  // The server and the addresses may have been changed in their file.
  LoadInternetSettings(state);
  // Must follow the load, since the constructor already writes the update page's address into the
  // labels.
  CollegamentoAgg w(state, parent);
  w.exec();
}

}  // namespace kvt
