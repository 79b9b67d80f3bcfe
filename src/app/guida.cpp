/*
 * Builds the help window and decides which pages it may show. ShowPage() and FollowLink() pass a
 * target through CheckHelpFile() before handing it to the browser, and what the browser then
 * loads, back and forward included, goes through HelpBrowser::loadResource(). Search() ranks the
 * pages with an index it keeps and puts each page's path in its list row; choosing a row leads
 * back to ShowPage(). ShowOver() moves the window from one parent to another, and eventFilter()
 * brings it home when a borrowed parent is hidden.
 */
#include "app/guida.h"

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "app/help_search.h"
#include "app/help_topics.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "platform/common_dialogs.h"
#include "platform/shell_open.h"
#include "printing/print_errors.h"
#include "printing/ui/qt_printer.h"

namespace kvt {

namespace {

// Gives an empty string for a page that is not a local file or lies outside the folder: under
// /kvt/help, the file /kvt/help/finestre/Links.html gives "finestre/Links.html", while
// /kvt/altro.html gives "../altro.html" and so nothing.
QString RelativeTo(const std::filesystem::path& folder, const QUrl& url) {
  if (!url.isLocalFile()) return {};
  const QString rel = QDir(QString::fromStdString(folder.string())).relativeFilePath(url.toLocalFile());
  if (rel.startsWith(QStringLiteral(".."))) return {};
  return rel;
}

// The viewer's browser: every page, picture and style sheet it loads goes
// through the help's own check (ReadHelpFile). Anything else loads as empty, never as nothing:
// given nothing, the document would read the file itself.
class HelpBrowser : public QTextBrowser {
 public:
  // The folder comes as a function, asked again at each load, so the browser follows a change of
  // the program folder without being told.
  HelpBrowser(std::function<std::filesystem::path()> folder, QWidget* parent)
      : QTextBrowser(parent), folder_(std::move(folder)) {}

  QVariant loadResource(int type, const QUrl& name) override {
    // A page names its pictures and style sheets relative to itself, so they are resolved against
    // the page shown, not against the help folder.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Stays empty for an address that is not a local file and for any other kind of resource. Only
    // HTML must also have a page's suffix; pictures and style sheets are checked for folder,
    // regular file and size.
    std::optional<QByteArray> bytes;
    if (url.isLocalFile() && (type == QTextDocument::HtmlResource || type == QTextDocument::ImageResource ||
                              type == QTextDocument::StyleSheetResource))
      bytes = ReadHelpFile(folder_(), url.toLocalFile(), type == QTextDocument::HtmlResource);
    if (type == QTextDocument::StyleSheetResource) return bytes ? QString::fromUtf8(*bytes) : QString(QLatin1String(""));
    // A page's bytes are decoded by the browser, as for its own reads.
    return bytes ? *bytes : QByteArray("");
  }

 private:
  std::function<std::filesystem::path()> folder_;
};

}  // namespace

// Reads and indexes the whole folder at each call and keeps nothing; Guida::Search() holds on to
// its index instead.
std::vector<std::string> FindHelpPages(const std::filesystem::path& folder, const std::string& words) {
  return RankHelpPages(ReadHelpPages(folder), QString::fromStdString(words));
}

Guida::Guida(ProgramState& state, QWidget* parent) : QWidget(parent, Qt::Window), s_(state) {
  setObjectName(QStringLiteral("Guida"));
  setWindowTitle(QStringLiteral("Guida di KVT-Serovanta"));
  // Closing only hides the viewer, so the page, the history and the search index are still there
  // when it is shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);

  contents_ = new QPushButton(QStringLiteral("Sommario"), this);
  contents_->setObjectName(QStringLiteral("ComSommario"));
  back_ = new QPushButton(QStringLiteral("Indietro"), this);
  back_->setObjectName(QStringLiteral("ComIndietro"));
  forward_ = new QPushButton(QStringLiteral("Avanti"), this);
  forward_->setObjectName(QStringLiteral("ComAvanti"));
  print_ = new QPushButton(QStringLiteral("Stampa"), this);
  print_->setObjectName(QStringLiteral("ComStampa"));
  auto* top = new QHBoxLayout;
  for (QPushButton* b : {contents_, back_, forward_, print_}) {
    b->setAutoDefault(false);
    top->addWidget(b);
  }
  top->addStretch(1);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* wordsLabel = new QLabel(QStringLiteral("Parole da cercare:"), side);
  words_ = new QLineEdit(side);
  words_->setObjectName(QStringLiteral("TexCerca"));
  find_ = new QPushButton(QStringLiteral("Cerca"), side);
  find_->setObjectName(QStringLiteral("ComCerca"));
  find_->setAutoDefault(false);
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(words_, 1);
  findRow->addWidget(find_);
  message_ = new QLabel(side);
  message_->setObjectName(QStringLiteral("LabRisultato"));
  message_->setWordWrap(true);
  // Room for two lines from the start, so the list below does not jump when a message wraps: with
  // a line spacing of 15 pixels the label is at least 32 high.
  message_->setMinimumHeight(2 * message_->fontMetrics().lineSpacing() + 2);
  results_ = new QListWidget(side);
  results_->setObjectName(QStringLiteral("ListRisultati"));
  results_->setWordWrap(true);
  results_->setTextElideMode(Qt::ElideNone);
  results_->setResizeMode(QListView::Adjust);
  sideLayout->addWidget(wordsLabel);
  sideLayout->addLayout(findRow);
  sideLayout->addWidget(message_);
  sideLayout->addWidget(results_, 1);

  browser_ = new HelpBrowser([this] { return Folder(); }, this);
  browser_->setObjectName(QStringLiteral("Pagina"));
  // The browser only reports a clicked link through anchorClicked, and FollowLink() decides. Left
  // to open links itself, it would go to the target before any check or message.
  browser_->setOpenLinks(false);
  auto* split = new QSplitter(this);
  split->addWidget(side);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({220, 520});

  // From the contents the Tab goes to the words to search, then through the
  // list to the page, and last to the buttons that move and print: a word
  // typed after Tab lands in the search, and its Enter searches.
  setTabOrder(contents_, words_);
  setTabOrder(words_, find_);
  setTabOrder(find_, results_);
  setTabOrder(results_, browser_);
  setTabOrder(browser_, back_);
  setTabOrder(back_, forward_);
  setTabOrder(forward_, print_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  resize(760, 540);

  connect(contents_, &QPushButton::clicked, this, [this] { ShowPage(kHelpContentsPage); });
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // The two signals above come only when the history changes, so before the first page the buttons
  // must be switched off here.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(print_, &QPushButton::clicked, this, &Guida::PrintPage);
  connect(find_, &QPushButton::clicked, this, [this] { Search(words_->text()); });
  connect(words_, &QLineEdit::returnPressed, this, [this] { Search(words_->text()); });
  // Moving through the list with the arrow keys opens pages as a click does. With no current row
  // the number is -1, item() gives null and the page stays.
  connect(results_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (QListWidgetItem* item = results_->item(row)) ShowPage(item->data(Qt::UserRole).toString().toStdString());
  });
  connect(browser_, &QTextBrowser::anchorClicked, this, &Guida::FollowLink);
  auto* backKey = new QShortcut(QKeySequence::Back, this);
  connect(backKey, &QShortcut::activated, browser_, &QTextBrowser::backward);
  auto* forwardKey = new QShortcut(QKeySequence::Forward, this);
  connect(forwardKey, &QShortcut::activated, browser_, &QTextBrowser::forward);
  // Esc closes the viewer, as it closes every window of the program.
  auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

// Worked out from the program state at each call and not kept, so every check uses the folder of
// that moment.
std::filesystem::path Guida::Folder() const { return ResolvePath(s_.home, kHelpFolder); }

void Guida::ShowPage(const std::string& page) {
  const QString folder = QString::fromStdString(Folder().string());
  QString rel = QString::fromStdString(page.empty() ? std::string(kHelpContentsPage) : page);
  // The anchor is split off first because the check needs a bare file name:
  // "finestre/Links.html#uso" becomes the page "finestre/Links.html" and the fragment "uso". An
  // empty page name stands for the contents.
  const QString fragment = rel.section(QLatin1Char('#'), 1);
  rel = rel.section(QLatin1Char('#'), 0, 0);
  if (CheckHelpFile(Folder(), folder + QLatin1Char('/') + rel, true) != HelpFileCheck::Ok) {
    rel = QString::fromLatin1(kHelpContentsPage);
    if (CheckHelpFile(Folder(), folder + QLatin1Char('/') + rel, true) != HelpFileCheck::Ok) {
      // No help at all (the start-up told why): say so instead of a blank page.
      browser_->setHtml(QStringLiteral("<h1>Guida non disponibile</h1><p>Le pagine della guida mancano "
                                       "nella cartella help del programma.</p>"));
      return;
    }
  }
  QUrl url = QUrl::fromLocalFile(folder + QLatin1Char('/') + rel);
  // Put back as a fragment of the URL: fromLocalFile() would take a "#" in the path for a part of
  // the file's name.
  if (!fragment.isEmpty()) url.setFragment(fragment);
  browser_->setSource(url);
}

void Guida::FollowLink(const QUrl& link) {
  const QString folder = QString::fromStdString(Folder().string());
  QUrl base = browser_->source();
  // With no page loaded, links start from the help folder. The closing slash matters: "a.html"
  // resolves to help/a.html with it, but would replace "help" itself without it.
  if (!base.isLocalFile()) base = QUrl::fromLocalFile(folder + QLatin1Char('/'));
  const QUrl url = base.resolved(link);
  const QString written = link.toString();
  auto refuse = [&](const char* why) {
    // Quotes the link as the page wrote it, not as resolved, and cuts it at 120 characters to keep
    // the message short.
    s_.Message(113, "Guida:", "Il collegamento non si apre:", written.left(120).toStdString(), why);
  };
  if (!url.isLocalFile()) {
    // A web address goes to the desktop; other kinds (javascript:, smb:, ...)
    // are refused there too.
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("mailto");
    if (!web) refuse("la guida segue solo le sue pagine e gli indirizzi web.");
    else if (!OpenWithShell(this, url.toString().toStdString())) refuse("nessun programma apre questo indirizzo.");
    return;
  }
  // toLocalFile() leaves the fragment out, so the file alone is checked, while setSource() gets
  // the whole URL and still jumps to the anchor. A link to an anchor of the same page takes this
  // way too.
  switch (CheckHelpFile(Folder(), url.toLocalFile(), true)) {
    case HelpFileCheck::Ok: browser_->setSource(url); break;
    case HelpFileCheck::TooLarge: refuse("la pagina e troppo grande per la guida."); break;
    default: refuse("la guida segue solo i collegamenti alle sue pagine (.html)."); break;
  }
}

void Guida::ShowTopic(int topic, const std::string& page) {
  // Only this method sets the topic number; following links or search results afterwards leaves it
  // as it was.
  topic_ = topic;
  ShowPage(page);
}

// Empty while no help page is loaded; an anchor in the address is left out.
std::string Guida::CurrentPage() const { return RelativeTo(Folder(), browser_->source()).toStdString(); }

void Guida::Search(const QString& words) {
  // The words may come from code rather than from the box, so the box is brought into line; equal
  // text is not set again, which leaves the cursor in its place.
  if (words_->text() != words) words_->setText(words);
  // Holds back currentRowChanged until the method returns, so emptying and refilling the list
  // opens no page: the one being read stays until the user picks a row.
  const QSignalBlocker block(results_);
  results_->clear();
  if (words.trimmed().isEmpty()) {
    message_->setText(QStringLiteral("Scrivete le parole da cercare."));
    return;
  }
  const std::filesystem::path folder = Folder();
  // The first search reads every page; later ones reuse the index until the folder's path changes.
  // A page changed on disk meanwhile is therefore searched with its old text.
  if (!index_ || indexed_ != folder) {
    index_.emplace(ReadHelpPages(folder));
    indexed_ = folder;
  }
  // Rank() gives page names only, so the titles for the list are looked up here.
  std::map<std::string, QString> titles;
  for (const HelpPageText& p : index_->Pages()) titles[p.page] = p.title;
  std::vector<std::string> pages = index_->Rank(words);
  // A word one letter off that finds nothing: the pages of the word near it.
  QString near;
  if (pages.empty()) {
    // Tried only when the typed words find nothing. If the help holds "ritardo" but not "ritatdo",
    // typing the second gives near = "ritardo" and its pages are listed.
    near = index_->NearWords(words);
    if (!near.isEmpty()) pages = index_->Rank(near);
    // From here on, a filled `near` means that there are pages to list; the choice of message
    // below counts on it.
    if (pages.empty()) near.clear();
  }
  for (const std::string& page : pages) {
    // The list names each page by its whole title, wrapped; the tip shows it too.
    const QString title = titles[page];
    auto* item = new QListWidgetItem(title, results_);
    item->setToolTip(title);
    // The row carries the page's path beside the title it shows; the row handler and Results()
    // read it from here.
    item->setData(Qt::UserRole, QString::fromStdString(page));
  }
  if (!near.isEmpty())
    message_->setText(QStringLiteral("Nessuna pagina contiene le parole cercate. Forse cercavi: %1 (%2)")
                          .arg(near, pages.size() == 1 ? QStringLiteral("una pagina")
                                                       : QStringLiteral("%1 pagine").arg(pages.size())));
  else if (pages.empty())
    message_->setText(QStringLiteral("Nessuna pagina contiene le parole cercate."));
  else if (pages.size() == 1)
    message_->setText(QStringLiteral("Una pagina contiene le parole cercate."));
  else
    message_->setText(QStringLiteral("%1 pagine contengono le parole cercate.").arg(pages.size()));
}

// The paths come in the order of the rows, which is the order of the ranking.
std::vector<std::string> Guida::Results() const {
  std::vector<std::string> pages;
  for (int i = 0; i < results_->count(); ++i)
    pages.push_back(results_->item(i)->data(Qt::UserRole).toString().toStdString());
  return pages;
}

QString Guida::SearchMessage() const { return message_->text(); }

// Prints the whole document of the page, not just the part in view. The printer's name is read at
// each call, so a change of printer counts at once.
void Guida::PrintPage() {
  QtPrinter printer(s_.printing.CurrentPrinterName);
  if (printer.DeviceName() == kPdfPrinterName) {
    ShowFileDialog(s_, this, 2, "Salva stampa in PDF", "guida.pdf", "Documento PDF (*.pdf)|*.pdf", "", "pdf");
    // The dialog leaves its answer in the shared state. The file name has to reach the printer
    // before PrintDocument() starts.
    const std::string path = s_.shell.ChosenFileName;
    if (path.empty()) return;  // the user cancelled
    printer.SetPdfOutputFile(path);
  }
  // A PDF that cannot be written (a full disk, a folder that refuses it) is
  // told with its cause and file, and an older file of that name stays.
  if (!printer.PrintDocument([this](QPrinter& p) { browser_->document()->print(&p); }))
    ShowPrintFailure(s_, printer);
}

// Can be called again at any time: it changes the parent only when the owner is another one,
// centres the window only while it has no place of its own, and then shows it in front. A null
// owner means `home`.
void Guida::ShowOver(QWidget* owner, QWidget* home) {
  home_ = home;
  if (!owner) owner = home;
  if (parentWidget() != owner) {
    // setParent() hides a window and resets its position, so the place it had is noted before and
    // put back after.
    const QRect place = geometry();
    const bool placed = testAttribute(Qt::WA_Moved);
    if (owner_) owner_->removeEventFilter(this);
    setParent(owner, Qt::Window);
    if (placed) setGeometry(place);
    owner_ = owner;
    // Only a borrowed owner is watched, for the moment it hides; `home` needs no watching, as the
    // viewer stays with it.
    if (owner != home) owner->installEventFilter(this);
  }
  if (!testAttribute(Qt::WA_Moved)) {
    // First opening: centred over the window it helps with, whole on its screen.
    const QRect over = owner->window()->frameGeometry();
    QRect room = over;
    if (QScreen* screen = owner->screen()) room = screen->availableGeometry();
    // 16 by 40 pixels are kept for the frame: on a free area of 1024 by 768 the window may be at
    // most 1008 by 728. The frame thus never exceeds the area, which std::clamp below needs, as
    // its lower bound must not pass the upper.
    const QSize size = this->size().boundedTo(room.size() - QSize(16, 40));
    resize(size);
    QRect frame(QPoint(0, 0), size + QSize(16, 40));  // the window manager's frame, at most
    frame.moveCenter(over.center());
    // QRect::right() is the last pixel inside, hence the + 1: with an area from 0 to 1023 and a
    // frame 776 wide, left is at most 1023 - 776 + 1 = 248, and the frame ends exactly at 1023.
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() - frame.height() + 1));
    // The move gives the window a place of its own (WA_Moved), so later calls skip this block and
    // leave it where the user put it.
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

// As a child of the borrowed window the viewer would be destroyed with it, so it changes parent as
// soon as that window hides. The event itself is only watched and goes on to its window.
bool Guida::eventFilter(QObject* watched, QEvent* event) {
  // The modal window it rode on goes: the viewer stays, over the main window.
  if (watched == owner_ && owner_ != home_ && event->type() == QEvent::Hide) {
    owner_->removeEventFilter(this);
    owner_ = nullptr;
    // Noted before setParent(), which hides the viewer: one that was open is shown again, one the
    // user had closed stays closed.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(home_, Qt::Window);
    setGeometry(place);
    owner_ = home_;
    if (shown) show();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kvt
