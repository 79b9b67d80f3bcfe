// The program's help: F1 in every window opens the one viewer at the window's
// own page, which names the window and its commands and quotes no control the
// window lacks; every link and picture of the pages finds its target; no page
// shows a menu's accelerator mark; the search lists the pages holding every
// typed word, the task first; the page shown prints.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <tuple>
#include <bit>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/guida.h"
#include "app/help_search.h"
#include "app/help_topics.h"
#include "app/program_hooks.h"
#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "archive/ui/ricerca_personale.h"
#include "conditions/editors/ambata_delay_sum.h"
#include "conditions/editors/tens_units_sums.h"
#include "crossword/ui/prospetto_cruciverba.h"
#include "printing/ui/f_anteprima.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/stampa_tab.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/personal/ui/ridotti.h"
#include "system/columns_file.h"
#include "system/current_system.h"
#include "system/ui/confronta_colonne.h"
#include "system/ui/saved_files_list.h"
#include "archive/archive_system.h"
#include "system/ui/gestione_salva.h"
#include "core/program_folder.h"
#include "core/user_files.h"
#include "core/scoped_hook.h"
#include "core/safe_file.h"
#include "../support/file_bytes.h"
#include "../support/spoiled_systems.h"
#include "../support/wait_for.h"
#include "platform/shell_open.h"
#include "fresh_program.h"
#include "platform/avviso.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"

using namespace kvt;
using kvt::testing::FreshProgram;
using kvt::testing::ReadBytes;

namespace {

// Spaces run together, accelerator marks and a closing colon dropped, small
// letters: how a caption is looked for in a page's text.
QString Normal(QString text) {
  text.remove(QRegularExpression("&(?!&)"));
  text = text.simplified().toLower();
  while (text.endsWith(':') || text.endsWith('.')) text.chop(1);
  return text.trimmed();
}

bool HasLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The fixed part of a window's caption: what comes before the name of the
// file or sheet shown ("Colonne sul video   ...Nome sistema = kvt1").
QString FixedCaption(const QString& caption) {
  return caption.split(QRegularExpression("\\s{2,}|\\s=\\s")).value(0);
}

// The captions a window's page must name: its own, its command buttons' and
// its menu entries'.
std::vector<QString> CaptionsOf(QWidget* window) {
  std::vector<QString> captions = {FixedCaption(window->windowTitle())};
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && b->isVisibleTo(window) && HasLetter(b->text())) captions.push_back(b->text());
  std::function<void(QMenu*)> entries = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->menu()) entries(a->menu());
      if (HasLetter(a->text())) captions.push_back(a->text());
    }
  };
  for (QMenuBar* bar : window->findChildren<QMenuBar*>())
    for (QAction* a : bar->actions())
      if (a->isVisible()) {
        if (HasLetter(a->text())) captions.push_back(a->text());
        if (a->menu()) entries(a->menu());
      }
  return captions;
}

// Windows whose page names every control, not only the commands: the
// captions of its labels, boxes, options, tool buttons and frames too.
const std::set<std::string>& PagesNamingEveryControl() {
  static const std::set<std::string> forms = {"SequeleDue",        "LinksPunti",       "InposCedolina",
                                              "CruciverbaInformazioni", "CruciverbaSpoglio", "PannelloCreazone"};
  return forms;
}

// The fixed part of a control's text: up to its first digit, or through its
// first ':' or '=' ("Livello --> 0 1 2" -> "Livello -->", "Colonne = 0" ->
// "Colonne =", "Nome Sistema: kvt0" -> "Nome Sistema:").
QString FixedText(const QString& text) {
  const QString plain = text.simplified();
  int end = plain.size();
  for (int i = 0; i < plain.size(); ++i) {
    if (plain[i].isDigit()) {
      end = i;
      break;
    }
    if (plain[i] == ':' || plain[i] == '=') {
      end = i + 1;
      break;
    }
  }
  return plain.left(end).trimmed();
}

// Every caption of the window: its commands, and, shown or still hidden, the
// fixed part of its labels, boxes, options, tool buttons, frames and of the
// grid cells that name something rather than show a figure.
std::vector<QString> EveryCaptionOf(QWidget* window) {
  std::vector<QString> captions = CaptionsOf(window);
  auto add = [&](QWidget* w, const QString& text) {
    const QString fixed = FixedText(text);
    if (w->window() == window && std::count_if(fixed.begin(), fixed.end(), [](QChar c) { return c.isLetter(); }) >= 2)
      captions.push_back(fixed);
  };
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (!qobject_cast<QPushButton*>(b)) add(b, b->text());
  for (QLabel* l : window->findChildren<QLabel*>()) {
    QTextDocument doc;
    doc.setHtml(l->text());
    add(l, doc.toPlainText());
  }
  for (QGroupBox* g : window->findChildren<QGroupBox*>()) add(g, g->title());
  for (FlexGrid* g : window->findChildren<FlexGrid*>())
    for (int r = 0; r < std::min(g->Rows(), 3); ++r)
      for (int c = 0; c < g->Cols(); ++c)
        if (g->TextMatrix(r, c).contains(QRegularExpression("^[^0-9]*$"))) add(g, g->TextMatrix(r, c));
  return captions;
}

QString ReadPage(const std::filesystem::path& path) {
  QFile f(QString::fromStdString(path.string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Every text the window shows or can show: its caption, its controls'
// captions and tips, labels, frames, list and table entries, menu entries.
QStringList TextsOf(QWidget* window) {
  QStringList texts = {window->windowTitle()};
  auto actions = [&](const QList<QAction*>& list) {
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& as) {
      for (QAction* a : as) {
        texts << a->text() << a->toolTip() << a->iconText();
        if (a->menu()) {
          texts << a->menu()->title();
          walk(a->menu()->actions());
        }
      }
    };
    walk(list);
  };
  actions(window->actions());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    texts << w->toolTip() << w->windowTitle();
    actions(w->actions());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      QTextDocument doc;
      doc.setHtml(l->text());
      texts << l->text() << doc.toPlainText();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) texts << t->tabText(i) << t->tabToolTip(i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->text() << e->placeholderText();
    if (auto* e = qobject_cast<QTextEdit*>(w)) texts << e->toPlainText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) texts << e->toPlainText();
    if (auto* l = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < l->count(); ++i) texts << l->item(i)->text();
    if (auto* t = qobject_cast<QTableWidget*>(w)) {
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (QTableWidgetItem* item = t->item(r, c)) texts << item->text();
      for (int c = 0; c < t->columnCount(); ++c)
        if (QTableWidgetItem* item = t->horizontalHeaderItem(c)) texts << item->text();
    }
  }
  QStringList all;
  for (const QString& t : texts)
    if (!Normal(t).isEmpty()) all << Normal(t);
  return all;
}

// A quote names one of the texts: the whole text, or part of a longer one
// (a caption followed by a file name, a label with its count). A short quote
// ("5+", "OK") must be a whole text, or it would be found inside anything.
bool Quotes(const QStringList& texts, const QString& quote) {
  const QString q = Normal(quote);
  return std::any_of(texts.begin(), texts.end(),
                     [&](const QString& t) { return t == q || (q.size() >= 4 && t.contains(q)); });
}

// Plain text of a fragment of a page.
QString PlainOf(const QString& fragment) {
  QTextDocument doc;
  doc.setHtml(fragment);
  return doc.toPlainText();
}

// A page's own parts: the text above its first heading and every section
// but its messages and its "Vedete anche".
QStringList OwnParts(const QString& html) {
  static const QRegularExpression section("<h2[^>]*>", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression heading("^(.*?)</h2>", QRegularExpression::CaseInsensitiveOption |
                                                            QRegularExpression::DotMatchesEverythingOption);
  QStringList own;
  const QStringList parts = html.split(section);
  for (int i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      const QString name = PlainOf(heading.match(parts[i]).captured(1)).trimmed().toLower();
      if (name.contains("messaggi") || name.startsWith("vedete anche")) continue;
      own << parts[i];
    } else {
      own << parts[i].section(QRegularExpression("<body[^>]*>", QRegularExpression::CaseInsensitiveOption), 1);
    }
  }
  return own;
}

// What a window's page quotes as that window's own: outside its messages
// and its "Vedete anche", every term in bold of a list of commands
// (<dt><b>Chiudi</b></dt>) and every text in double quotes. A term that
// describes without quoting stands without bold (<dt>La griglia</dt>); a
// message the window gives is written among the messages.
std::vector<QString> QuotedCaptions(const QString& html) {
  static const QRegularExpression term("<dt[^>]*>\\s*<b>(.*?)</b>\\s*</dt>", QRegularExpression::CaseInsensitiveOption |
                                                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression quoted("\"([^\"\\n]+)\"");
  std::vector<QString> quotes;
  for (const QString& part : OwnParts(html)) {
    for (auto m = term.globalMatch(part); m.hasNext();) {
      const QString t = PlainOf(m.next().captured(1)).trimmed();
      if (!t.startsWith('"')) quotes.push_back(t);
    }
    const QString text = PlainOf(part);
    for (auto m = quoted.globalMatch(text); m.hasNext();) quotes.push_back(m.next().captured(1));
  }
  return quotes;
}

// The window a function key brings up, by its form name and caption; empty
// when the key opens none.
struct OpenedWindow {
  std::string form;
  QString caption;
};

std::set<QWidget*> OpenWindows(Serovanta& main) {
  std::set<QWidget*> open;
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) open.insert(sub->widget());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) open.insert(w);
  return open;
}

// Presses the key where the user's typing goes in `window` (one of the main
// window's, made the active one) and closes what it opened.
OpenedWindow PressFunctionKey(Serovanta& main, QWidget* window, int key) {
  const std::set<QWidget*> before = OpenWindows(main);
  OpenedWindow opened;
  auto note = [&](QWidget* w) {
    if (opened.form.empty()) opened = {w->objectName().toStdString(), FixedCaption(w->windowTitle())};
  };
  main.activateWindow();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) main.mdiArea()->setActiveSubWindow(sub);
  // Where a click leaves it: the control that had it last, or the window's grid.
  QWidget* focus = window->focusWidget() && window->isAncestorOf(window->focusWidget()) ? window->focusWidget() : nullptr;
  for (FlexGrid* grid : window->findChildren<FlexGrid*>())
    if (!focus && grid->isVisible()) focus = grid;
  if (!focus) focus = window;
  focus->setFocus();
  QApplication::processEvents();
  kvt::testing::ForEachModalWindow(
      [&] {
        QTest::keyClick(focus, static_cast<Qt::Key>(key));
        QApplication::processEvents();
      },
      note);
  for (QWidget* w : OpenWindows(main)) {
    if (before.count(w) || w == main.helpViewer()) continue;
    note(w);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
  QApplication::processEvents();
  return opened;
}

// The function keys a text names ("tasto F11", "F6, F7 e F8").
std::set<int> FunctionKeysIn(const QString& text) {
  static const QRegularExpression key("\\bF(1[0-2]|[2-9])\\b");
  std::set<int> keys;
  for (auto m = key.globalMatch(text); m.hasNext();) keys.insert(Qt::Key_F1 + m.next().captured(1).toInt() - 1);
  return keys;
}

// F1 in each window that comes up; what is wrong with its help, by window.
class HelpWalker {
 public:
  HelpWalker(Serovanta& main, const std::vector<MessageRequest>& messages) : main_(main), messages_(messages) {}
  std::map<std::string, std::string> faults;
  std::map<std::string, int> topics;  // the topic each window opened
  // What each function key opens, pressed on each board: a page naming a
  // key names every window the key opens besides the page's own.
  std::map<int, std::vector<std::pair<QString, OpenedWindow>>> keyOpens;

  void Run(const std::function<void()>& open) {
    kvt::testing::ForEachModalWindow(open, [this](QWidget* w) { Check(w); });
  }
  void Check(QWidget* window) {
    // Qt's own dialogs (the file dialog) have no page of ours.
    if (QString(window->metaObject()->className()).startsWith('Q')) return;
    const std::string form = window->objectName().toStdString();
    if (form.empty()) {
      faults[window->metaObject()->className()] = "the window has no form name";
      return;
    }
    if (checked_.count(form)) return;
    checked_.insert(form);
    // The key goes where the user's typing goes: the window's focus.
    QWidget* focus = window->focusWidget();
    const std::size_t messagesBefore = messages_.size();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_F1);
    QApplication::processEvents();
    Guida* viewer = main_.helpViewer();
    if (!viewer || !viewer->isVisible()) {
      faults[form] = "F1 opens no help";
      return;
    }
    topics[form] = viewer->Topic();
    const std::string shown = viewer->CurrentPage();
    std::string fault;
    // The page comes straight up: no message box on the way.
    for (std::size_t m = messagesBefore; m < messages_.size(); ++m)
      fault += "F1 first shows \"" + messages_[m].caption + "\" " +
               (messages_[m].lines.empty() ? std::string() : messages_[m].lines.back()) + "; ";
    // A help picture drawn as a label answers its click the same way.
    for (QLabel* picture : window->findChildren<QLabel*>("ImageHelp")) {
      if (picture->window() != window || !picture->isVisibleTo(window)) continue;
      viewer->ShowTopic(0, kHelpContentsPage);
      const std::size_t before = messages_.size();
      QTest::mouseClick(picture, Qt::LeftButton);
      QApplication::processEvents();
      if (messages_.size() != before) fault += "its help picture shows \"" + messages_[before].caption + "\"; ";
      else if (viewer->Topic() != topics[form])
        fault += "its help picture opens topic " + std::to_string(viewer->Topic()) + ", F1 topic " +
                 std::to_string(topics[form]) + "; ";
      viewer->ShowTopic(topics[form], shown);
      break;
    }
    // The window's help picture opens the same topic.
    for (QAbstractButton* picture : window->findChildren<QAbstractButton*>("ImageHelp")) {
      if (picture->window() != window || !picture->isVisibleTo(window)) continue;
      viewer->ShowTopic(0, kHelpContentsPage);
      if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
      picture->click();
      QApplication::processEvents();
      if (viewer->Topic() != topics[form])
        fault += "its help picture opens topic " + std::to_string(viewer->Topic()) + ", F1 topic " +
                 std::to_string(topics[form]) + "; ";
      viewer->ShowTopic(topics[form], shown);
      break;
    }
    const std::string expected = "finestre/" + form + ".html";
    if (shown != expected) {
      const bool there = std::filesystem::exists(viewer->Folder() / expected);
      fault += there ? "F1 opens " + shown : "no page " + expected;
    } else {
      const QString text = Normal(viewer->browser()->toPlainText());
      std::string missing;
      for (const QString& caption : PagesNamingEveryControl().count(form) ? EveryCaptionOf(window) : CaptionsOf(window))
        if (!Normal(caption).isEmpty() && !text.contains(Normal(caption)))
          missing += " \"" + caption.simplified().toStdString() + "\"";
      if (!missing.empty()) fault += "the page does not name" + missing;
      // Each control the page quotes is one of the window's.
      const QStringList texts = TextsOf(window);
      std::string unknown;
      for (const QString& quote : QuotedCaptions(ReadPage(viewer->Folder() / expected)))
        if (!Normal(quote).isEmpty() && !Quotes(texts, quote))
          unknown += " \"" + quote.simplified().toStdString() + "\"";
      if (!unknown.empty()) fault += (missing.empty() ? "" : "; ") + std::string("the window shows no") + unknown;
      // A key the page names opens the page's window, or the page names (or
      // links) the other window the key opens.
      std::string elsewhere;
      const QString own = OwnParts(ReadPage(viewer->Folder() / expected)).join("\n");
      for (int key : FunctionKeysIn(PlainOf(own)))
        for (const auto& [board, opened] : keyOpens[key])
          if (!opened.form.empty() && opened.form != form && !text.contains(Normal(opened.caption)) &&
              !own.contains("\"" + QString::fromStdString(opened.form) + ".html"))
            elsewhere += " F" + std::to_string(key - Qt::Key_F1 + 1) + " on \"" + board.toStdString() + "\" opens \"" +
                         opened.caption.toStdString() + "\";";
      if (!elsewhere.empty()) fault += (fault.empty() ? "" : "; ") + std::string("the page names keys that open other windows:") + elsewhere;
    }
    if (!fault.empty()) faults[form] = fault;
  }

 private:
  Serovanta& main_;
  const std::vector<MessageRequest>& messages_;
  std::set<std::string> checked_;
};

std::filesystem::path ShippedHelp() { return DefaultsFolder() / kHelpFolder; }

std::vector<std::string> PagesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> pages;
  const QDir root(QString::fromStdString(folder.string()));
  QDirIterator it(root.path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pages.push_back(root.relativeFilePath(it.next()).toStdString());
  std::sort(pages.begin(), pages.end());
  return pages;
}

// A word typed and the one-word pages it must find, nothing more.
struct WordCase {
  const char* typed;
  std::vector<const char*> found;
};

// One page "finestre/<word>.html" holding only its word, for each word.
std::vector<HelpPageText> OnePagePerWord(const std::vector<const char*>& words) {
  std::vector<HelpPageText> pages;
  for (const char* w : words)
    pages.push_back({std::string("finestre/") + w + ".html", "Pagina", "", QString::fromUtf8(w)});
  return pages;
}

void ExpectEachWordFindsItsPages(const std::vector<HelpPageText>& pages, const std::vector<WordCase>& cases) {
  for (const WordCase& c : cases) {
    std::vector<std::string> expected;
    for (const char* w : c.found) expected.push_back(std::string("finestre/") + w + ".html");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found = RankHelpPages(pages, QString::fromUtf8(c.typed));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << c.typed;
  }
}

// The viewer's search over the shipped help: the pages a search lists, in
// their order or sorted.
struct ShippedHelpSearch {
  Guida& viewer;
  std::vector<std::string> Found(const char* words) const {
    viewer.Search(QString::fromUtf8(words));
    return viewer.Results();
  }
  std::vector<std::string> Sorted(const char* words) const {
    std::vector<std::string> pages = Found(words);
    std::sort(pages.begin(), pages.end());
    return pages;
  }
};

}  // namespace


TEST(Help, F1InEveryWindowOpensItsOwnPageNamingTheWindowAndItsCommands) {
  // F2 closes the program and F5 develops: the other keys open windows.
  std::map<int, std::vector<std::pair<QString, OpenedWindow>>> keyOpens;
  {
    FreshProgram k(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(k, 10, 252));
    for (QMdiSubWindow* sub : k.main->mdiArea()->subWindowList())
      for (int key = Qt::Key_F3; key <= Qt::Key_F12; ++key)
        if (key != Qt::Key_F5)
          keyOpens[key].push_back({FixedCaption(sub->widget()->windowTitle()), PressFunctionKey(*k.main, sub->widget(), key)});
  }
  FreshProgram p;
  Serovanta& main = *p.main;
  HelpWalker walker(main, p.hooks.shown);
  walker.keyOpens = keyOpens;
  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  for (const std::string& name : main.AvailableWindows()) {
    SCOPED_TRACE(name);
    walker.Run([&] { main.OpenWindow(name); });
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) walker.Check(sub->widget());
  }
  // One viewer served them all, never modal, and it stays once the window
  // it was opened over is gone.
  Guida* viewer = main.helpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(main.findChildren<Guida*>().size(), 1u);
  EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
  EXPECT_TRUE(viewer->isVisible());

  // The windows whose pages name every control were all reached (the
  // others are opened by PagesOfTheirOwnRoutesNameEveryControl).
  for (const std::string& form : PagesNamingEveryControl()) EXPECT_TRUE(walker.topics.count(form)) << form;

  // The rule editors keep the numbers users know.
  EXPECT_EQ(walker.topics["livellazione"], 2034);
  EXPECT_EQ(walker.topics["Links"], 2078);
  EXPECT_EQ(walker.topics["LinksPunti"], 2079);

  std::string all;
  for (const auto& [form, fault] : walker.faults) all += form + ": " + fault + "\n";
  EXPECT_TRUE(all.empty()) << walker.faults.size() << " windows whose help is missing, incomplete or quotes what the window lacks:\n" << all;
}

TEST(Help, EveryLinkAndPictureOfEveryPageFindsItsTarget) {
  const std::filesystem::path folder = ShippedHelp();
  const std::vector<std::string> pages = PagesUnder(folder);
  ASSERT_TRUE(std::count(pages.begin(), pages.end(), kHelpContentsPage));
  const QRegularExpression reference("(href|src)\\s*=\\s*\"([^\"]*)\"", QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression anchor("(id|name)\\s*=\\s*\"([^\"]*)\"", QRegularExpression::CaseInsensitiveOption);
  std::string faults;
  std::set<std::string> linkedFromContents;
  for (const std::string& page : pages) {
    QFile f(QString::fromStdString((folder / page).string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString html = utf8(bytes);
    if (utf8.hasError()) faults += page + ": not UTF-8\n";
    if (!html.contains("<h1", Qt::CaseInsensitive)) faults += page + ": no title line <h1>\n";
    if (html.contains("<script", Qt::CaseInsensitive)) faults += page + ": holds a script\n";
    for (auto m = reference.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch r = m.next();
      const QString target = r.captured(2);
      if (target.contains(':')) continue;  // an address outside the help
      const QString file = target.section('#', 0, 0);
      const QString fragment = target.section('#', 1);
      const std::filesystem::path resolved =
          file.isEmpty() ? folder / page
                         : (folder / page).parent_path() / std::filesystem::path(file.toStdString());
      const std::filesystem::path normal = resolved.lexically_normal();
      if (!std::filesystem::is_regular_file(normal)) {
        faults += page + ": " + r.captured(1).toStdString() + " " + target.toStdString() + " finds nothing\n";
        continue;
      }
      if (!fragment.isEmpty()) {
        bool found = false;
        for (auto a = anchor.globalMatch(ReadPage(normal)); a.hasNext();) found |= a.next().captured(2) == fragment;
        if (!found) faults += page + ": no anchor " + target.toStdString() + "\n";
      }
      if (page == kHelpContentsPage)
        linkedFromContents.insert(normal.lexically_relative(folder).generic_string());
    }
  }
  // The contents reach every window page and every task page.
  for (const std::string& page : pages)
    if (page != kHelpContentsPage && !linkedFromContents.count(page))
      faults += std::string(kHelpContentsPage) + ": no link to " + page + "\n";
  EXPECT_TRUE(faults.empty()) << faults;
}

// F1 in the dialogs Qt draws for the program (the file dialog of "Salva
// colonne su file di testo", "Imposta stampa") and the "?" of the matrix
// manager opened by "Importa colonne" show their own pages, in view.
TEST(Help, QtDialogsAndTheMatrixManagerOpenTheirOwnPages) {
  FreshProgram p;
  Serovanta& main = *p.main;
  // The page the help shows after F1 in the modal window that `open` brings up.
  auto shownAfterF1 = [&](const std::function<void()>& open) {
    std::string shown = "no help";
    kvt::testing::ForEachModalWindow(open, [&](QWidget* w) {
      QWidget* focus = w->focusWidget() && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w;
      QTest::keyClick(focus, Qt::Key_F1);
      QApplication::processEvents();
      Guida* viewer = main.helpViewer();
      if (viewer && viewer->isVisible()) shown = viewer->CurrentPage();
      if (viewer) viewer->hide();
    });
    return shown;
  };
  EXPECT_EQ(shownAfterF1([&] { main.OpenWindow("ExchangeColumnsTextFile"); }), "finestre/ExchangeColumnsTextFile.html");
  EXPECT_EQ(shownAfterF1([&] { main.MenuEntry("MenuStampa", 4)->trigger(); }), "finestre/ImpostaStampaSistema.html");

  // "Colonne filtro AND", "Importa colonne", "Matrici", then the "?".
  std::string shown = "no manager";
  std::set<QWidget*> handled;
  QTimer answer;
  answer.setInterval(15);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    const bool first = handled.insert(w).second;
    auto later = [](QAbstractButton* b) { QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection); };
    if (w->objectName() == "ColonneFiltro" && first) {
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().trimmed() == "Importa colonne") later(b);
    } else if (w->objectName() == "ColonneFiltroMatr" && first) {
      w->findChild<QRadioButton*>("OptSistem0")->setChecked(true);
      later(w->findChild<QPushButton*>("Command10"));
    } else if (w->objectName() == "GestioneColFiltro") {
      w->findChild<QAbstractButton*>("ImageHelp")->click();
      QApplication::processEvents();
      Guida* viewer = main.helpViewer();
      shown = viewer && viewer->isVisible() ? viewer->CurrentPage() : "no help";
      static_cast<QDialog*>(w)->reject();
    } else if (auto* d = qobject_cast<QDialog*>(w); d && (first || w->objectName() == "ColonneFiltro")) {
      if (w->objectName() != "ColonneFiltro") shown = "unexpected " + w->objectName().toStdString();
      d->reject();
    }
  });
  answer.start();
  main.OpenWindow("ColonneFiltro");
  answer.stop();
  EXPECT_EQ(shown, "finestre/GestioneColFiltro.html");

  // The file dialog of "Importa colonne da file di testo" has no page of its
  // own: F1 there shows the page of the import window it was opened over.
  shown = "no file dialog";
  handled.clear();
  QTimer importAnswer;
  importAnswer.setInterval(15);
  QObject::connect(&importAnswer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    const bool first = handled.insert(w).second;
    if (w->objectName() == "ImportaDaTesto" && first) {
      QMetaObject::invokeMethod(w->findChild<QPushButton*>("ComApriTesto"), "click", Qt::QueuedConnection);
    } else if (qobject_cast<QFileDialog*>(w) && first) {
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
      QApplication::processEvents();
      Guida* viewer = main.helpViewer();
      shown = viewer && viewer->isVisible() ? viewer->CurrentPage() : "no help";
      static_cast<QDialog*>(w)->reject();
    } else if (auto* d = qobject_cast<QDialog*>(w); d && !first) {
      d->reject();
    }
  });
  importAnswer.start();
  main.OpenWindow("ImportaDaTesto");
  importAnswer.stop();
  EXPECT_EQ(shown, "finestre/ImportaDaTesto.html");
}

// Pages the walk over the windows does not reach name every control too:
// the personal archive (opened from "Impostazione di Ricerca"), the two
// calibrations of the Italian slips (on "Taratura stampante"'s own page) and
// the preview of the crossword's prospectus.
TEST(Help, PagesOfTheirOwnRoutesNameEveryControl) {
  FreshProgram p;
  Serovanta& main = *p.main;
  std::string faults;
  auto check = [&](QWidget* window, const char* page) {
    const QString text = Normal(PlainOf(ReadPage(ShippedHelp() / page)));
    ASSERT_FALSE(text.isEmpty()) << page;
    for (const QString& caption : EveryCaptionOf(window))
      if (!Normal(caption).isEmpty() && !text.contains(Normal(caption)))
        faults += std::string(page) + " (" + window->objectName().toStdString() + ") does not name \"" +
                  caption.simplified().toStdString() + "\"\n";
  };
  int seen = 0;
  kvt::testing::ForEachModalWindow([&] { OpenRicercapersonale(p.state, &main); }, [&](QWidget* w) {
    ++seen;
    check(w, "finestre/Ricercapersonale.html");
  });
  for (const char* form : {"ImpostaStampante", "ImpostaStampante5"})
    kvt::testing::ForEachModalWindow([&] { main.OpenWindow(form); }, [&](QWidget* w) {
      if (w->objectName() != form) return;
      ++seen;
      check(w, "finestre/TaraturaStampante.html");
    });
  std::string shownByF1 = "no preview";
  const ScopedHook prospectus(CrosswordProspectusTestHook(), CrosswordProspectusHook([&](frm_PrinterPreview& preview) {
    ++seen;
    check(&preview, "finestre/DrawCrosswordProspectus.html");
    // F1 there opens the prospectus's page, not the common preview's.
    preview.show();
    QTest::keyClick(&preview, Qt::Key_F1);
    Guida* viewer = main.helpViewer();
    shownByF1 = viewer && viewer->isVisible() ? viewer->CurrentPage() : "no help";
    if (viewer) viewer->hide();
    preview.hide();
  }));
  main.OpenWindow("DrawCrosswordProspectus");
  EXPECT_EQ(shownByF1, "finestre/DrawCrosswordProspectus.html");
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(faults.empty()) << faults;
}

namespace {

// A command's key in the words of the help ("Ctrl+Maiusc+P", "Pagina su").
QString KeyWords(const QKeySequence& keys) {
  const QKeyCombination k = keys[0];
  QString words;
  if (k.keyboardModifiers() & Qt::ControlModifier) words += "Ctrl+";
  if (k.keyboardModifiers() & Qt::AltModifier) words += "Alt+";
  if (k.keyboardModifiers() & Qt::ShiftModifier) words += "Maiusc+";
  switch (k.key()) {
    case Qt::Key_Home: return words + "Inizio";
    case Qt::Key_End: return words + "Fine";
    case Qt::Key_PageUp: return words + "Pagina su";
    case Qt::Key_PageDown: return words + QString::fromUtf8("Pagina gi\u00f9");
    case Qt::Key_Escape: return words + "Esc";
    default: return words + QKeySequence(k.key()).toString(QKeySequence::PortableText);
  }
}

}  // namespace

// The previews' pages name, at each command of the toolbar, the key that the
// window gives it; and the listing's preview, which no walk reaches, has a
// page naming each of its controls.
TEST(Help, PreviewPagesNameTheKeyOfEveryCommandAndEveryControl) {
  FreshProgram p;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  frm_PrinterPreview general(printer, ui, p.state);
  Frm_P2 listing(printer, ui, p.state);
  F_Anteprima pages(ui);
  // The crossword's prospectus is shown in the general preview.
  const std::vector<std::pair<QWidget*, const char*>> windows = {{&general, "finestre/frm_PrinterPreview.html"},
                                                                 {&general, "finestre/DrawCrosswordProspectus.html"},
                                                                 {&listing, "finestre/Frm_P2.html"},
                                                                 {&pages, "finestre/F_Anteprima.html"}};
  const QRegularExpression entry("<dt[^>]*>(.*?)</dt>\\s*<dd[^>]*>(.*?)</dd>",
                                 QRegularExpression::DotMatchesEverythingOption);
  std::string faults;
  for (const auto& [window, page] : windows) {
    const QString html = ReadPage(ShippedHelp() / page);
    std::map<QString, QString> said;  // by command: what the page says of it
    for (auto m = entry.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch e = m.next();
      said[Normal(PlainOf(e.captured(1)))] = PlainOf(e.captured(2)).simplified();
    }
    int keyed = 0;
    for (QAction* a : window->findChildren<QAction*>()) {
      if (a->shortcut().isEmpty()) continue;
      ++keyed;
      const QString keys = KeyWords(a->shortcut());
      const auto it = said.find(Normal(a->text()));
      if (it == said.end())
        faults += std::string(page) + ": no entry for " + a->text().toStdString() + "\n";
      else if (!it->second.contains(keys))
        faults += std::string(page) + ": " + a->text().toStdString() + " does not name " + keys.toStdString() + "\n";
    }
    if (keyed < 7) faults += std::string(page) + ": only " + std::to_string(keyed) + " commands with keys\n";
  }
  const QString text = Normal(PlainOf(ReadPage(ShippedHelp() / "finestre/Frm_P2.html")));
  for (const QString& caption : EveryCaptionOf(&listing))
    if (!Normal(caption).isEmpty() && !text.contains(Normal(caption)))
      faults += "finestre/Frm_P2.html does not name \"" + caption.simplified().toStdString() + "\"\n";
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(Help, EachTopicNumberShowsOneWindow) {
  std::map<int, std::string> windowOf;
  std::string faults;
  for (const HelpTopicEntry& e : HelpTopics()) {
    auto [it, fresh] = windowOf.emplace(e.topic, e.form);
    if (!fresh) faults += std::to_string(e.topic) + " names " + it->second + " and " + e.form + "\n";
  }
  EXPECT_TRUE(faults.empty()) << faults;
  EXPECT_EQ(HelpPageOfTopic(2034), "finestre/livellazione.html");
  EXPECT_EQ(HelpPageOfTopic(2078), "finestre/Links.html");
  EXPECT_EQ(HelpPageOfTopic(2079), "finestre/LinksPunti.html");
  // A condition editor asks for the condition's own topic: its window's page.
  EXPECT_EQ(HelpPageFor(2068, "CondizioneDue"), HelpPageOfTopic(HelpTopicOfForm("CondizioneDue")));
  EXPECT_EQ(HelpPageFor(0, "nessuna"), kHelpContentsPage);
}

TEST(Help, SearchListsThePagesHoldingEveryWordAndSaysWhenThereIsNone) {
  FreshProgram p;
  p.main->ShowHelp();
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);

  viewer->searchBox()->setText("sviluppo");
  viewer->searchButton()->click();
  const std::vector<std::string> one = viewer->Results();
  EXPECT_TRUE(std::count(one.begin(), one.end(), "guide/sviluppo.html"));
  // Listed are exactly the pages whose text holds the word, in the singular
  // or the plural, or a form of its verb ("sviluppa", "sviluppato").
  const QRegularExpression word(
      "\\bsvilupp(o|i|a|are|arlo|arla|arli|arle|arne|arsi|iamo|ate|ano|ando|ato|ata|ati)\\b",
      QRegularExpression::CaseInsensitiveOption);
  for (const std::string& page : PagesUnder(viewer->Folder())) {
    QTextDocument doc;
    doc.setHtml(ReadPage(viewer->Folder() / page));
    EXPECT_EQ(doc.toPlainText().contains(word), std::count(one.begin(), one.end(), page) == 1) << page;
  }
  EXPECT_TRUE(viewer->SearchMessage().startsWith(QString::number(one.size()))) << viewer->SearchMessage().toStdString();

  // Two words: only the pages holding both.
  viewer->Search("Sviluppo cruciverba");
  const std::vector<std::string> two = viewer->Results();
  EXPECT_FALSE(two.empty());
  EXPECT_LT(two.size(), one.size());
  for (const std::string& page : two) EXPECT_TRUE(std::count(one.begin(), one.end(), page)) << page;

  // A result opens its page.
  viewer->resultList()->setCurrentRow(0);
  EXPECT_EQ(viewer->CurrentPage(), two[0]);

  // Typed with or without its accent, a word finds the same pages.
  viewer->Search("Già");
  const std::vector<std::string> accented = viewer->Results();
  EXPECT_TRUE(std::count(accented.begin(), accented.end(), "guide/sviluppo.html"));
  viewer->Search("gia");
  EXPECT_EQ(viewer->Results(), accented);

  viewer->Search("zqxwvj");
  EXPECT_TRUE(viewer->Results().empty());
  EXPECT_EQ(viewer->resultList()->count(), 0);
  EXPECT_EQ(viewer->SearchMessage(), "Nessuna pagina contiene le parole cercate.");

  // A word one letter off lists the pages of the word near it, and says so.
  viewer->Search("sistema");
  const std::vector<std::string> sistema = viewer->Results();
  ASSERT_FALSE(sistema.empty());
  viewer->Search("sistrma");
  EXPECT_EQ(viewer->Results(), sistema);
  EXPECT_EQ(viewer->SearchMessage().toStdString(),
            "Nessuna pagina contiene le parole cercate. Forse cercavi: sistema (" + std::to_string(sistema.size()) +
                " pagine)");
  viewer->Search("colona");
  EXPECT_FALSE(viewer->Results().empty());
  EXPECT_TRUE(viewer->SearchMessage().contains("Forse cercavi: colonna")) << viewer->SearchMessage().toStdString();
}

TEST(Help, ViewerGoesBackAndForwardFollowsLinksAndPrintsThePageShown) {
  FreshProgram p;
  p.main->ShowHelpAt(2034);
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Topic(), 2034);
  // It opens whole on its screen, also over a main window larger than it.
  const QRect screen = viewer->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(viewer->geometry())) << viewer->geometry().x() << "," << viewer->geometry().y();
  viewer->contentsButton()->click();
  EXPECT_EQ(viewer->CurrentPage(), kHelpContentsPage);
  // A link of the contents page opens its page here.
  emit viewer->browser()->anchorClicked(QUrl("guide/cruciverba.html"));
  EXPECT_EQ(viewer->CurrentPage(), "guide/cruciverba.html");
  viewer->backButton()->click();
  EXPECT_EQ(viewer->CurrentPage(), kHelpContentsPage);
  ASSERT_TRUE(viewer->forwardButton()->isEnabled());
  viewer->forwardButton()->click();
  EXPECT_EQ(viewer->CurrentPage(), "guide/cruciverba.html");

  // Esc closes the viewer, whatever control of it has the focus.
  viewer->activateWindow();
  viewer->backButton()->setFocus();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return viewer->backButton()->hasFocus(); }, 5000));
  QTest::keyClick(viewer->backButton(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
  p.main->ShowHelpAt(2034);
  ASSERT_EQ(p.main->helpViewer(), viewer);
  ASSERT_TRUE(viewer->isVisible());

  // A page the help lacks shows the contents.
  viewer->ShowPage("finestre/NessunaFinestra.html");
  EXPECT_EQ(viewer->CurrentPage(), kHelpContentsPage);

  // Printed on the "PDF" printer into the file the user names.
  viewer->ShowPage("guide/cruciverba.html");
  p.state.printing.CurrentPrinterName = "PDF";
  const std::string pdf = (p.dir.path() + "/guida.pdf").toStdString();
  {
    ScopedHook answer(SetFileDialogResponder,
                      [&](const FileDialogRequest&) -> std::optional<std::string> { return pdf; });
    viewer->printButton()->click();
  }
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_TRUE(p.hooks.shown.empty());

  // On a full disk the page is told unprinted, with its cause and file, and
  // the PDF printed before stays whole.
  const std::string before = ReadBytes(pdf);
  {
    ScopedHook answer(SetFileDialogResponder,
                      [&](const FileDialogRequest&) -> std::optional<std::string> { return pdf; });
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    viewer->printButton()->click();
  }
  ASSERT_EQ(p.hooks.shown.size(), 1u);
  EXPECT_EQ(p.hooks.shown[0].caption, "Disco pieno:");
  EXPECT_NE(std::find(p.hooks.shown[0].lines.begin(), p.hooks.shown[0].lines.end(),
                      "Impossibile scrivere il file guida.pdf"),
            p.hooks.shown[0].lines.end());
  EXPECT_EQ(ReadBytes(pdf), before);
}

// The pages are files the user may change: their links and pictures may
// name any file of the machine. Only the help's own pages are followed.
TEST(Help, ALinkIsFollowedOnlyToAPageOfTheHelpAndPicturesOnlyFromIt) {
  namespace fs = std::filesystem;
  FreshProgram p;
  p.main->ShowHelp();
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  const fs::path help = viewer->Folder();
  const fs::path outside = p.dir.path().toStdString();  // the program folder's parent
  auto put = [](const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  put(outside / "x.txt", "segreto");
  put(outside / "fuori.html", "<html><body><h1>Fuori</h1></body></html>");
  fs::create_symlink(outside / "fuori.html", help / "guide" / "collegata.html");
  put(help / "guide" / "grande.html", "<h1>Grande</h1>" + std::string(kMaxHelpFileBytes, 'a'));
  // The page with the links, as a user could have changed it.
  put(help / "guide" / "collegamenti.html",
      "<html><body><h1>Collegamenti</h1><p><a href=\"file:///dev/zero\">zero</a> "
      "<a href=\"../../../x.txt\">x</a> <a href=\"cruciverba.html\">buona</a></p></body></html>");

  std::vector<QUrl> desktop;
  ScopedHook answer(SetShellOpenResponder, [&](const QUrl& u) { desktop.push_back(u); });
  struct Case {
    QString link;
    std::string opens;  // the page shown after it; empty: refused with a message
  };
  const Case cases[] = {
      {"../../../x.txt", ""},
      {"file:///dev/zero", ""},
      {QUrl::fromLocalFile(QString::fromStdString((outside / "x.txt").string())).toString(), ""},
      {"collegata.html", ""},  // a link to a page outside the folder
      {"../.installati", ""},  // a file of the folder, but no page
      {"grande.html", ""},     // a page too large
      {"javascript:alert(1)", ""},
      {"smb://server/cartella/pagina.html", ""},
      {"cruciverba.html", "guide/cruciverba.html"},
      {"#fine", "guide/collegamenti.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    viewer->ShowPage("guide/collegamenti.html");
    ASSERT_EQ(viewer->CurrentPage(), "guide/collegamenti.html");
    p.hooks.shown.clear();
    emit viewer->browser()->anchorClicked(QUrl(c.link));
    if (c.opens.empty()) {
      EXPECT_EQ(viewer->CurrentPage(), "guide/collegamenti.html");
      ASSERT_EQ(p.hooks.shown.size(), 1u);
      EXPECT_EQ(p.hooks.shown[0].lines[0], "Il collegamento non si apre:");
      EXPECT_EQ(p.hooks.shown[0].lines[1], c.link.toStdString());
    } else {
      EXPECT_EQ(viewer->CurrentPage(), c.opens);
      EXPECT_TRUE(p.hooks.shown.empty());
    }
    EXPECT_FALSE(viewer->browser()->toPlainText().contains("segreto"));
    EXPECT_FALSE(viewer->browser()->toPlainText().contains("Fuori"));
  }
  EXPECT_TRUE(desktop.empty());
  // A web address goes to the desktop, as before.
  emit viewer->browser()->anchorClicked(QUrl("https://www.example.com/pagina"));
  ASSERT_EQ(desktop.size(), 1u);
  EXPECT_EQ(desktop[0].toString(), "https://www.example.com/pagina");

  // The device page of the report shows, and its link is refused at once.
  put(help / "guide" / "dispositivo.html", "<html><body><p><a href=\"file:///dev/zero\">zero</a></p></body></html>");
  viewer->ShowPage("guide/dispositivo.html");
  p.hooks.shown.clear();
  emit viewer->browser()->anchorClicked(QUrl("file:///dev/zero"));
  EXPECT_EQ(viewer->CurrentPage(), "guide/dispositivo.html");
  EXPECT_EQ(p.hooks.shown.size(), 1u);

  // Pictures and style sheets: only regular files inside the folder.
  QImage dot(4, 4, QImage::Format_RGB32);
  dot.fill(Qt::red);
  ASSERT_TRUE(dot.save(QString::fromStdString((help / "guide" / "punto.png").string())));
  fs::copy_file(help / "guide" / "punto.png", outside / "punto.png");
  viewer->ShowPage("guide/collegamenti.html");
  QTextBrowser* b = viewer->browser();
  EXPECT_FALSE(b->loadResource(QTextDocument::ImageResource, QUrl("punto.png")).toByteArray().isEmpty());
  for (const QString& name : {QString("../../../punto.png"), QString("../../../x.txt"), QString("/etc/passwd"),
                              QString("collegata.html"), QString("file:///dev/zero")}) {
    SCOPED_TRACE(name.toStdString());
    // Empty, not nothing: given nothing the document would read the file.
    const QVariant picture = b->loadResource(QTextDocument::ImageResource, QUrl(name));
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.toByteArray().isEmpty());
    const QVariant sheet = b->loadResource(QTextDocument::StyleSheetResource, QUrl(name));
    EXPECT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet.toString().isEmpty());
  }
  // A page showing such pictures opens without reading them.
  put(help / "guide" / "figure.html",
      "<html><body><h1>Figure</h1><img src=\"file:///dev/zero\"><img src=\"../../../punto.png\">"
      "<img src=\"punto.png\"></body></html>");
  viewer->ShowPage("guide/figure.html");
  EXPECT_EQ(viewer->CurrentPage(), "guide/figure.html");
}

TEST(Help, ViewerOpenedOverAModalWindowTakesClicksAndStaysWhenItCloses) {
  FreshProgram p;
  bool clicked = false;
  kvt::testing::ForEachModalWindow([&] { p.main->OpenWindow("Links"); },
                                   [&](QWidget* modal) {
                                     QTest::keyClick(modal, Qt::Key_F1);
                                     Guida* viewer = p.main->helpViewer();
                                     ASSERT_NE(viewer, nullptr);
                                     EXPECT_EQ(viewer->Topic(), 2078);
                                     // A click through the window system, which drops it on a
                                     // window that a modal one blocks.
                                     QPushButton* button = viewer->contentsButton();
                                     const QPoint at = button->mapTo(viewer, button->rect().center());
                                     ASSERT_NE(viewer->windowHandle(), nullptr);
                                     QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, at);
                                     clicked = viewer->CurrentPage() == kHelpContentsPage;
                                   });
  EXPECT_TRUE(clicked);
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->parentWidget(), p.main.get());
}

TEST(Help, NoPageShowsAMenuAcceleratorMark) {
  // "&Elaborazione" is how the menu is written, "Elaborazione" how it reads.
  // Entities (&nbsp;, &lt;) are no text of the page: the text is the parsed one.
  const std::filesystem::path folder = ShippedHelp();
  const QRegularExpression mark("&\\p{L}");
  std::string faults;
  for (const std::string& page : PagesUnder(folder)) {
    QTextDocument doc;
    doc.setHtml(ReadPage(folder / page));
    const QString text = doc.metaInformation(QTextDocument::DocumentTitle) + "\n" + doc.toPlainText();
    for (auto m = mark.globalMatch(text); m.hasNext();) {
      const QRegularExpressionMatch hit = m.next();
      faults += page + ": \"" + text.mid(std::max<qsizetype>(0, hit.capturedStart() - 10), 30).simplified().toStdString() +
                "\"\n";
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(Help, RankingPutsTitleBeforeHeadingsBeforeTextAndTasksBeforeWindows) {
  const std::vector<HelpPageText> pages = {
      {"finestre/A.html", "Quadro", "Quadro\nComandi", "Quadro. Comandi. Il sviluppo delle colonne."},
      {"guide/b.html", "Preparare il gioco", "Preparare il gioco\nLo sviluppo", "Lo sviluppo. Testo."},
      {"finestre/C.html", "Sviluppo Cruciverba:", "Sviluppo Cruciverba:", "Sviluppo Cruciverba: colonne."},
      {"guide/d.html", "Ultima cosa", "Ultima cosa", "Un sviluppo nel testo."},
      {"finestre/E.html", "Avvio", "Avvio\nSviluppo", "Avvio. Sviluppo. Colonne."},
      {"finestre/F.html", "Nulla", "Nulla", "Niente da vedere."},
  };
  struct Case {
    const char* words;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Title, then headings (the task first), then text (the task first).
      {"sviluppo", {"finestre/C.html", "guide/b.html", "finestre/E.html", "guide/d.html", "finestre/A.html"}},
      // Letter case and accents do not count; every word must be there.
      {"SVILUPPO colonne", {"finestre/C.html", "finestre/E.html", "finestre/A.html"}},
      {"sviluppo niente", {}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RankHelpPages(pages, c.words), c.expected) << c.words;
}

TEST(Help, SearchForSviluppoListsTheTaskPageAheadOfTheQuadriWindowWithWholeTitles) {
  FreshProgram p;
  p.main->ShowHelp();
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->Search("sviluppo");
  const std::vector<std::string> found = viewer->Results();
  const auto at = [&](const std::string& page) { return std::find(found.begin(), found.end(), page) - found.begin(); };
  ASSERT_LT(at("guide/sviluppo.html"), static_cast<std::ptrdiff_t>(found.size()));
  ASSERT_LT(at("finestre/ColAndOr.html"), static_cast<std::ptrdiff_t>(found.size()));
  EXPECT_LT(at("guide/sviluppo.html"), at("finestre/ColAndOr.html"));
  // Among the first five, as the words stand in its headings.
  EXPECT_LT(at("guide/sviluppo.html"), 5);
  // The list shows titles whole: wrapped, and in the tip.
  QListWidget* list = viewer->resultList();
  EXPECT_TRUE(list->wordWrap());
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->toolTip(), list->item(i)->text());
  const auto titled = list->findItems("Sviluppare e ridurre un sistema", Qt::MatchExactly);
  EXPECT_EQ(titled.size(), 1);
}

// A word finds its singular and its plural alike ("ritardo", "ritardi";
// "schedina", "schedine"; "banco", "banchi"; "luogo", "luoghi"), and the
// pages whose title holds it come first, the title most made of it first.
TEST(Help, SearchFindsSingularAndPluralAndPutsThePagesTitledByTheWordFirst) {
  const std::vector<HelpPageText> pages = {
      {"finestre/A.html", "Ritardo della somma dell'ambo", "", "Ritardo della somma dell'ambo."},
      {"finestre/B.html", "Ritardi", "", "Ritardi. I banchi del lotto."},
      {"finestre/C.html", "Giochiamo sui ritardi", "", "Giochiamo sui ritardi. Un banco."},
      {"guide/d.html", "Altro", "", "Il ritardo di un numero, in un luogo."},
      {"finestre/E.html", "Ritardatari", "", "Nessuno. Luoghi diversi."},
  };
  struct Case {
    const char* words;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"ritardo", {"finestre/B.html", "finestre/C.html", "finestre/A.html", "guide/d.html"}},
      {"RITARDI", {"finestre/B.html", "finestre/C.html", "finestre/A.html", "guide/d.html"}},
      {"banco", {"finestre/C.html", "finestre/B.html"}},
      {"banchi", {"finestre/C.html", "finestre/B.html"}},
      {"luogo", {"guide/d.html", "finestre/E.html"}},
      {"luoghi", {"guide/d.html", "finestre/E.html"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RankHelpPages(pages, c.words), c.expected) << c.words;

  // The shipped help: "ritardo" opens with the delays window and the delay
  // game, "schedina" with the printing of the slips.
  FreshProgram p;
  p.main->ShowHelp();
  Guida* viewer = p.main->helpViewer();
  ASSERT_NE(viewer, nullptr);
  auto top = [&](const char* words, std::size_t n) {
    viewer->Search(words);
    std::vector<std::string> found = viewer->Results();
    found.resize(std::min(found.size(), n));
    std::sort(found.begin(), found.end());
    return found;
  };
  viewer->Search("ritardo");
  ASSERT_FALSE(viewer->Results().empty());
  EXPECT_EQ(viewer->Results().front(), "finestre/StatisticheS.html");
  const std::vector<std::string> delays = top("ritardo", 3);
  EXPECT_TRUE(std::count(delays.begin(), delays.end(), "finestre/StatRitardatari.html"));
  EXPECT_EQ(top("ritardi", 40), top("ritardo", 40));
  EXPECT_EQ(top("schedina", 2), (std::vector<std::string>{"finestre/ImpostaStampa.html", "guide/stampa.html"}));
  EXPECT_EQ(top("schedine", 40), top("schedina", 40));
}

// Each ending joins a word's singular and plural, and nothing more: the
// feminine of a word in -o ("resta" for "resto"), another word ("fino" for
// "fine"), a plural of another word ("date" for "dati" where the help has
// "dato") or a word without its accent ("unite" for "unità", typed "unita"
// as well) stay apart; a verb meets its noun where the help names a thing by
// both.
TEST(Help, SearchJoinsEachEndingsSingularAndPluralAndNothingElse) {
  const std::vector<const char*> words = {
      "archivio", "archivi",  "premio",  "premi",      "banco",      "banchi",      "luogo",    "luoghi",
      "banca",    "banche",   "riga",    "righe",      "parte",      "parti",       "fine",     "fini",
      "fino",     "schedina", "schedine", "ritardo",   "ritardi",    "sistema",     "sistemi",  "resta",
      "resto",    "resti",    "unità",   "unite",      "dato",       "dati",        "data",     "date",
      "salvare",  "salvataggio", "stampare", "stampa", "stampe",     "statistico",  "statistici", "occhio",
      "occhi"};
  const std::vector<HelpPageText> pages = OnePagePerWord(words);
  const std::vector<WordCase> cases = {
      {"archivio", {"archivio", "archivi"}},  {"archivi", {"archivio", "archivi"}},
      {"premio", {"premio", "premi"}},        {"premi", {"premio", "premi"}},
      {"banco", {"banco", "banchi"}},         {"banchi", {"banco", "banchi"}},
      {"luogo", {"luogo", "luoghi"}},         {"luoghi", {"luogo", "luoghi"}},
      {"banca", {"banca", "banche"}},         {"banche", {"banca", "banche"}},
      {"riga", {"riga", "righe"}},            {"righe", {"riga", "righe"}},
      {"parte", {"parte", "parti"}},          {"parti", {"parte", "parti"}},
      // "fini" is the plural of "fino" as well, which the help holds.
      {"fine", {"fine"}},                     {"schedina", {"schedina", "schedine"}},
      {"schedine", {"schedina", "schedine"}}, {"ritardo", {"ritardo", "ritardi"}},
      {"ritardi", {"ritardo", "ritardi"}},    {"sistema", {"sistema", "sistemi"}},
      {"sistemi", {"sistema", "sistemi"}},    {"statistico", {"statistico", "statistici"}},
      {"statistici", {"statistico", "statistici"}}, {"occhio", {"occhio", "occhi"}},
      {"occhi", {"occhio", "occhi"}},
      {"resti", {"resto", "resti"}},          {"resto", {"resto", "resti"}},
      {"resta", {"resta"}},                   {"unità", {"unità"}},
      {"unita", {"unità"}},                   {"unite", {"unite"}},
      {"dati", {"dato", "dati"}},             {"date", {"data", "date"}},
      {"salvare", {"salvare", "salvataggio"}}, {"salvataggio", {"salvare", "salvataggio"}},
      {"stampare", {"stampare", "stampa", "stampe"}}, {"stampa", {"stampare", "stampa", "stampe"}},
  };
  ExpectEachWordFindsItsPages(pages, cases);
  // A word typed in two of its forms counts once: the order is that of one.
  EXPECT_EQ(RankHelpPages(pages, "archivio archivi"), RankHelpPages(pages, "archivio"));
}

// The shipped help, through the viewer: singular and plural find the same
// pages, no page comes up through a word that only looks alike, and a verb
// finds the window named by its noun.
TEST(Help, SearchOverTheShippedHelpFindsBothNumbersAndNoLookAlike) {
  FreshProgram p;
  p.main->ShowHelp();
  ASSERT_NE(p.main->helpViewer(), nullptr);
  const ShippedHelpSearch search{*p.main->helpViewer()};
  auto found = [&](const char* words) { return search.Found(words); };
  auto sorted = [&](const char* words) { return search.Sorted(words); };
  for (const auto& [singular, plural] : std::vector<std::pair<const char*, const char*>>{
           {"archivio", "archivi"}, {"premio", "premi"}, {"spoglio", "spogli"}, {"ritardatario", "ritardatari"},
           {"stampa", "stampare"}}) {
    const std::vector<std::string> a = sorted(singular);
    EXPECT_FALSE(a.empty()) << singular;
    EXPECT_EQ(a, sorted(plural)) << singular << " / " << plural;
  }
  // "archivi" reaches the archive update window, as "archivio" does.
  const std::vector<std::string> archives = found("archivi");
  EXPECT_TRUE(std::count(archives.begin(), archives.end(), "finestre/ColonneUscite.html"));

  // Every page "resti" and "fine" list holds one of their own forms, not
  // only "resta" or "fino".
  std::map<std::string, std::set<QString>> wordsOf;
  std::map<QString, std::string> pageTitled;
  for (const HelpPageText& page : ReadHelpPages(ShippedHelp())) {
    const QStringList w = HelpWords(page.text);
    wordsOf[page.page] = {w.begin(), w.end()};
    pageTitled[page.title] = page.page;
  }
  for (const auto& [typed, own] : std::vector<std::pair<const char*, std::vector<QString>>>{
           {"resti", {"resti", "resto"}}, {"resto", {"resti", "resto"}}, {"fine", {"fine", "fini"}}}) {
    const std::vector<std::string> pages = found(typed);
    EXPECT_FALSE(pages.empty()) << typed;
    for (const std::string& page : pages)
      EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const QString& w) { return wordsOf[page].count(w) > 0; }))
          << typed << " lists " << page;
  }
  ASSERT_TRUE(pageTitled.count("Salvataggio con un nome (\"Salva col nome:\")"));
  std::vector<std::string> saving = found("salvare");
  saving.resize(std::min<std::size_t>(saving.size(), 3));
  EXPECT_TRUE(std::count(saving.begin(), saving.end(), pageTitled["Salvataggio con un nome (\"Salva col nome:\")"]));
}

// A verb's infinitive, present, gerund and participle find one another,
// spelled as Italian spells them ("cambi" "cambiamo", "modifichiamo",
// "inserisce"); a verb is one the help uses, by a form no noun shares; a noun
// the help uses apart stays apart from the verb it looks like, and so does a
// word of two letters' stem ("dato" is no form of a verb here) and one whose
// verb the help shows by no other two forms ("lettere", "solito").
TEST(Help, SearchJoinsTheFormsOfAVerbAndKeepsTheNounsApart) {
  const std::vector<const char*> words = {
      "cambiare", "cambio",   "cambi",     "cambiamo",   "cambiato", "modificare", "modifica", "modifiche",
      "modifichiamo", "modificato", "inserire", "inserisce", "inserito", "fine",   "fino",     "finisce",
      "finito",   "finiscono", "resto",   "resti",      "resta",    "restano",    "restare",  "restato",
      "premio",   "premi",    "premete",   "premere",    "premuto",  "lettere",    "letto",    "solo",
      "solito",   "dato",      "dati",       "data",     "date",       "sviluppo", "sviluppa",
      "sviluppare", "sviluppato", "sviluppando", "svilupparlo"};
  const std::vector<HelpPageText> pages = OnePagePerWord(words);
  const std::vector<const char*> cambiare = {"cambiare", "cambio", "cambi", "cambiamo", "cambiato"};
  const std::vector<const char*> modificare = {"modificare", "modifica", "modifiche", "modifichiamo", "modificato"};
  const std::vector<const char*> sviluppare = {"sviluppo",    "sviluppa",   "sviluppare",
                                               "sviluppato",  "sviluppando", "svilupparlo"};
  const std::vector<WordCase> cases = {
      {"cambi", cambiare},          {"cambiamo", cambiare},          {"cambio", cambiare},
      {"modificare", modificare},   {"modifica", modificare},        {"modifiche", modificare},
      {"modifichiamo", modificare}, {"sviluppo", sviluppare},        {"sviluppa", sviluppare},
      {"sviluppato", sviluppare},   {"svilupparlo", sviluppare},     {"inserisce", {"inserire", "inserisce", "inserito"}},
      {"inserire", {"inserire", "inserisce", "inserito"}},
      // "finire" says "finisce": "fine" and "fino" are none of its forms.
      {"fine", {"fine"}},           {"finisce", {"finisce", "finiscono", "finito"}},
      {"resto", {"resto", "resti"}}, {"resti", {"resto", "resti"}},
      {"resta", {"resta", "restano", "restare", "restato"}}, {"restare", {"resta", "restano", "restare", "restato"}},
      {"premi", {"premio", "premi"}}, {"premete", {"premete", "premere", "premuto"}},
      // A noun that only looks like a verb's form is no verb of the help.
      {"lettere", {"lettere"}},     {"solo", {"solo"}},
      {"dati", {"dato", "dati"}},   {"data", {"data", "date"}},
  };
  ExpectEachWordFindsItsPages(pages, cases);

  // Key words are found, and weigh as headings: above a page holding the
  // word in its text only.
  const std::vector<HelpPageText> keyed = {
      {"finestre/A.html", "Altro", "Altro", "Un premio nel testo."},
      {"finestre/B.html", "Manifesto", "Manifesto", "Il manifesto delle vincite.", "premio, costo"},
      {"finestre/C.html", "Nulla", "Nulla", "Niente."},
  };
  EXPECT_EQ(RankHelpPages(keyed, "premi"), (std::vector<std::string>{"finestre/B.html", "finestre/A.html"}));
  EXPECT_EQ(RankHelpPages(keyed, "costi"), (std::vector<std::string>{"finestre/B.html"}));
}

// The shipped help: each form of a verb a user types finds the same pages
// (before, "sviluppa" found 40, "sviluppato" 16, "sviluppare" and
// "sviluppo" 52; "annullare" none and "annulla" 76; "modificare" 8 and
// "modifica" 44; "salva" 53 and "salvare" 58); the key words find the prize
// poster and the settings; "resto" and "resta" stay apart; what the search
// page says of "fini" and "fine" holds.
TEST(Help, SearchOverTheShippedHelpFindsEveryFormOfAVerbAndThePagesKeyWords) {
  FreshProgram p;
  p.main->ShowHelp();
  ASSERT_NE(p.main->helpViewer(), nullptr);
  const ShippedHelpSearch search{*p.main->helpViewer()};
  auto found = [&](const char* words) { return search.Found(words); };
  auto sorted = [&](const char* words) { return search.Sorted(words); };
  struct Group {
    std::vector<const char*> forms;
    std::size_t atLeast;  // the most pages one of them found before
  };
  for (const Group& g : std::vector<Group>{{{"sviluppa", "sviluppato", "sviluppare", "sviluppo"}, 52},
                                           {{"annullare", "annulla"}, 76},
                                           {{"modificare", "modifica"}, 44},
                                           {{"salva", "salvare"}, 58}}) {
    const std::vector<std::string> first = sorted(g.forms.front());
    EXPECT_GE(first.size(), g.atLeast) << g.forms.front();
    for (const char* form : g.forms) EXPECT_EQ(sorted(form), first) << g.forms.front() << " / " << form;
  }

  std::map<std::string, std::set<QString>> wordsOf;
  std::map<QString, std::string> pageTitled;
  for (const HelpPageText& page : ReadHelpPages(ShippedHelp())) {
    const QStringList w = HelpWords(page.text);
    wordsOf[page.page] = {w.begin(), w.end()};
    pageTitled[page.title] = page.page;
  }
  const auto holdsAny = [&](const std::string& page, const std::vector<QString>& words) {
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return wordsOf[page].count(w) > 0; });
  };

  // "premio" finds the prize poster, which says "montepremi" only, and the
  // spread of the wins; "costo" the settings and the shares, among the first.
  for (const auto& [typed, titles] : std::vector<std::pair<const char*, std::vector<QString>>>{
           {"premio", {"Prospetto del montepremi (\"Prospetto Montepremio:\")",
                       "Distribuzione delle vincite (\"Distribuzione vincite:\")"}},
           {"costo", {"Impostazione del sistema (\"Imposta sistema:\")", "Divisione in quote (\"Quote:\")"}}}) {
    const std::vector<std::string> pages = found(typed);
    for (const QString& title : titles) {
      ASSERT_TRUE(pageTitled.count(title)) << title.toStdString();
      const auto at = std::find(pages.begin(), pages.end(), pageTitled[title]) - pages.begin();
      EXPECT_LT(at, 8) << typed << " / " << title.toStdString();
    }
  }
  EXPECT_FALSE(holdsAny("finestre/Montepremi.html", {"premio", "premi"}));

  // "resto" lists the remainders, "resta" what stays: apart.
  const std::vector<QString> remainder = {"resto", "resti"};
  const std::vector<QString> stays = {"resta", "restano", "restare", "restato", "restata", "restati", "restate",
                                      "restando"};
  const std::vector<std::string> resto = sorted("resto");
  const std::vector<std::string> resta = sorted("resta");
  ASSERT_FALSE(resto.empty());
  ASSERT_FALSE(resta.empty());
  for (const std::string& page : resto) EXPECT_TRUE(holdsAny(page, remainder)) << "resto lists " << page;
  for (const std::string& page : resta) EXPECT_TRUE(holdsAny(page, stays)) << "resta lists " << page;
  EXPECT_NE(resto, resta);

  // "fini" finds every page holding "fino"; "fine" none holding only "fino".
  const std::vector<std::string> fini = sorted("fini");
  const std::vector<std::string> fine = sorted("fine");
  for (const auto& [page, words] : wordsOf) {
    if (words.count("fino")) {
      EXPECT_TRUE(std::binary_search(fini.begin(), fini.end(), page)) << page;
    }
    if (std::binary_search(fine.begin(), fine.end(), page)) {
      EXPECT_TRUE(holdsAny(page, {"fine", "fini"})) << page;
    }
  }
}

// The shipped help: a verb the help holds in one irregular form, or in one
// form only (a button), finds the same pages by each of its forms (before,
// "chiuso" found none against 106 for "chiudere", "aperto" 18 against 117,
// "scelto" 53 against 84, "messo" 6 against 35, "riduce" 4 against 22,
// "estrae" 3 against 39; "cancellare" and "ripristinare" none); "ambo" finds
// only pages holding it, never one holding "ambata" alone.
TEST(Help, SearchOverTheShippedHelpJoinsIrregularVerbsAndKeepsAmboFromAmbata) {
  FreshProgram p;
  p.main->ShowHelp();
  ASSERT_NE(p.main->helpViewer(), nullptr);
  const ShippedHelpSearch search{*p.main->helpViewer()};
  struct Pair {
    const char* typed;
    const char* other;
    std::size_t atLeast;  // the pages the better of the two found before
  };
  for (const Pair& pair : std::vector<Pair>{{"chiuso", "chiudere", 106},
                                            {"aperto", "aprire", 117},
                                            {"scelto", "scegliere", 84},
                                            // Less the three pages that only quote the caption "Metta".
                                            {"messo", "mettere", 34},
                                            {"riduce", "ridurre", 22},
                                            {"estrae", "estrarre", 39},
                                            {"cancellare", "cancella", 1},
                                            {"ripristinare", "ripristina", 1}}) {
    const std::vector<std::string> typed = search.Sorted(pair.typed);
    EXPECT_GE(typed.size(), pair.atLeast) << pair.typed;
    EXPECT_EQ(typed, search.Sorted(pair.other)) << pair.typed << " / " << pair.other;
  }

  // "ambata" and "ambate" are no verb "ambare" of which "ambo" is a form.
  ExpectEachWordFindsItsPages(OnePagePerWord({"ambo", "ambi", "ambata", "ambate"}),
                              {{"ambo", {"ambo", "ambi"}}, {"ambi", {"ambo", "ambi"}},
                               {"ambata", {"ambata", "ambate"}}});

  std::map<std::string, std::set<QString>> wordsOf;
  for (const HelpPageText& page : ReadHelpPages(ShippedHelp())) {
    const QStringList w = HelpWords(page.text + '\n' + page.keywords);
    wordsOf[page.page] = {w.begin(), w.end()};
  }
  const std::vector<std::string> ambo = search.Sorted("ambo");
  EXPECT_FALSE(ambo.empty());
  for (const std::string& page : ambo)
    EXPECT_TRUE(wordsOf[page].count("ambo") || wordsOf[page].count("ambi")) << "ambo lists " << page;
  for (const auto& [page, words] : wordsOf)
    if (words.count("ambo") || words.count("ambi")) {
      EXPECT_TRUE(std::binary_search(ambo.begin(), ambo.end(), page)) << "ambo misses " << page;
    }
}

namespace {

// What F1 on a message box opened.
struct BoxHelp {
  std::string page = "no box";
  int topic = -1;
};

// Runs `act` with the program's own boxes (the main window's hooks). F1 goes
// to the first box that comes up, which is then closed with Esc; another
// window that comes up meanwhile is handed once to `answer` (to act in it as
// a user), and closed with Esc when `answer` leaves it, or after the box.
BoxHelp F1OnTheFirstBox(FreshProgram& p, const std::function<void()>& act,
                        const std::function<bool(QWidget*)>& answer = {}) {
  Serovanta& main = *p.main;
  ProgramHooks real;
  real.SetOwner(&main);
  real.SetMainWindow(&main);
  BoxHelp shown;
  bool boxSeen = false;
  std::set<QWidget*> handed;
  QTimer poll;
  poll.setInterval(15);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    const bool box = qobject_cast<Avviso*>(modal) || qobject_cast<QMessageBox*>(modal);
    if (box && !boxSeen) {
      boxSeen = true;
      QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
      if (Guida* viewer = main.helpViewer(); viewer && viewer->isVisible()) {
        shown = {viewer->CurrentPage(), viewer->Topic()};
        viewer->ShowTopic(0, kHelpContentsPage);
        viewer->hide();
      }
    } else if (!box && answer && handed.insert(modal).second && answer(modal)) {
      return;
    }
    modal->reject();
  });
  poll.start();
  ProgramState& s = p.state;
  ShellHooks* scripted = s.hooks;
  s.hooks = &real;
  act();
  s.hooks = scripted;
  return shown;
}

}  // namespace

// F1 on a message box of the program (the shared question box, and the
// platform's box) opens the page of the window that asked: a statistics
// window among the boards, a modal window, the prediction board.
TEST(Help, F1OnAMessageBoxOpensThePageOfTheWindowThatAsked) {
  FreshProgram p;
  Serovanta& main = *p.main;
  auto question = [&] { p.state.Message(120, "Domanda:", "", "Salvare?"); };
  auto notice = [&] { p.state.hooks->ShowPlatformMessage(48, "Avviso:", "Una riga non valida."); };

  // A statistics window, among the boards.
  ASSERT_TRUE(main.OpenWindow("StatisticheS"));
  QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->widget()->objectName(), "StatisticheS");
  for (const auto& [kind, ask] : std::vector<std::pair<const char*, std::function<void()>>>{{"question", question},
                                                                                          {"notice", notice}}) {
    SCOPED_TRACE(kind);
    const BoxHelp shown = F1OnTheFirstBox(p, ask);
    EXPECT_EQ(shown.page, "finestre/StatisticheS.html");
    EXPECT_EQ(shown.topic, HelpTopicOfForm("StatisticheS"));
  }
  // The prediction board, active.
  sub->close();
  QApplication::processEvents();
  for (QMdiSubWindow* board : main.mdiArea()->subWindowList())
    if (board->widget() == main.predictionBoard()) main.mdiArea()->setActiveSubWindow(board);
  EXPECT_EQ(F1OnTheFirstBox(p, question).page, "finestre/Pronostico.html");

  // A modal window asking: its own page, not the board's.
  BoxHelp fromModal;
  bool asked = false;
  QTimer poll;
  poll.setInterval(15);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (asked || !modal || modal->objectName() != "ColonneUscite") return;
    asked = true;
    fromModal = F1OnTheFirstBox(p, question);
    modal->reject();
  });
  poll.start();
  main.OpenWindow("ColonneUscite");
  poll.stop();
  EXPECT_TRUE(asked);
  EXPECT_EQ(fromModal.page, "finestre/ColonneUscite.html");
  EXPECT_EQ(fromModal.topic, HelpTopicOfForm("ColonneUscite"));
}

// F1 on the boxes that came up with another window's page, and in the
// windows that showed another's: each opens the page of the window or the
// command that asked. The personal reduced editor tells a damaged file after
// the manager it opened has closed; the crossword asks "Numeri casuali:" as it
// loads, F12 pressed on the conditions board; F5 there runs the menu's
// development, which asks "Sviluppo:" with fewer than five numbers; F1 in the
// main window with no child active; the listing's preview over its window.
TEST(Help, F1OnEveryBoxOpensThePageOfTheWindowOrTheCommandThatAsked) {
  // A personal reduced file cut after 6 of its 10 columns.
  std::string damaged = " 10 \r\n 50 \r\n 0 \r\n 3 \r\n*\r\n";
  for (std::uint8_t n = 1; n <= 6; ++n)
    AppendColumnsFileLine(damaged, ColumnNumbers{n, static_cast<std::uint8_t>(n + 10), static_cast<std::uint8_t>(n + 20),
                                                 static_cast<std::uint8_t>(n + 30), static_cast<std::uint8_t>(n + 40)});
  // The conditions board active, its focus where a click leaves it.
  const auto onTheConditionsBoard = [](FreshProgram& p) {
    Serovanta& main = *p.main;
    main.activateWindow();
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
      if (sub->widget() == main.conditionsBoard()) main.mdiArea()->setActiveSubWindow(sub);
    QWidget* board = main.conditionsBoard();
    QWidget* focus = board->findChild<FlexGrid*>();
    if (!focus) focus = board;
    focus->setFocus();
    EXPECT_TRUE(kvt::testing::WaitFor([&] { return focus->hasFocus(); }, 5000));
    return focus;
  };
  struct Case {
    const char* what;
    std::function<BoxHelp(FreshProgram&)> f1;
    const char* form;  // the page's window
  };
  const std::vector<Case> cases = {
      {"the damaged .rid told by Ridotti personali",
       [&](FreshProgram& p) {
         EXPECT_TRUE(WriteFileReplacing(p.state.Path("ridotti\\danno.rid"), damaged) == WriteResult::Ok);
         p.main->OpenWindow("Ridotti");
         Ridotti* editor = nullptr;
         EXPECT_TRUE(kvt::testing::WaitFor([&] {
           for (QWidget* w : QApplication::topLevelWidgets())
             if (auto* r = qobject_cast<Ridotti*>(w); r && r->isActiveWindow()) editor = r;
           return editor != nullptr;
         }, 5000));
         if (!editor) return BoxHelp{"no editor"};
         // "Apri", then in the manager Enter on the damaged file.
         return F1OnTheFirstBox(
             p, [&] { QTest::mouseClick(editor->TastiColViveo(0), Qt::LeftButton); },
             [](QWidget* w) {
               auto* list = w->findChild<FlexGrid*>();
               if (w->objectName() != "GestioneRidotto" || !list) return false;
               for (int r = 1; r < list->Rows(); ++r)
                 if (list->TextMatrix(r, 1) == "danno") list->SetRow(r);
               QTest::keyClick(list, Qt::Key_Return);
               return true;
             });
       },
       "Ridotti"},
      {"\"Numeri casuali:\" of the crossword, F12 on the conditions board",
       [&](FreshProgram& p) {
         QWidget* focus = onTheConditionsBoard(p);
         return F1OnTheFirstBox(p, [&] { QTest::keyClick(focus, Qt::Key_F12); });
       },
       "Cruciverba"},
      {"\"Sviluppo:\" of the menu's development, F5 on the conditions board",
       [&](FreshProgram& p) {
         QWidget* focus = onTheConditionsBoard(p);
         return F1OnTheFirstBox(p, [&] { QTest::keyClick(focus, Qt::Key_F5); });
       },
       "Serovanta"},
      {"F1 in the main window, no child active",
       [](FreshProgram& p) {
         Serovanta& main = *p.main;
         main.mdiArea()->setActiveSubWindow(nullptr);
         main.activateWindow();
         QTest::keyClick(main.mdiArea(), Qt::Key_F1);
         Guida* viewer = main.helpViewer();
         return viewer && viewer->isVisible() ? BoxHelp{viewer->CurrentPage(), viewer->Topic()} : BoxHelp{"no help"};
       },
       "Serovanta"},
      {"F1 in \"Anteprima Tabulato:\" over Stampa tabulato",
       [](FreshProgram& p) {
         for (int c = 1; c <= 6; ++c)
           p.state.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + c));
         p.state.columns.StoredColumnCount = p.state.columns.TotalColumnCount = 6;
         p.state.columns.PassedColumnCount = p.state.columns.FinalColumnCount = 6;
         BoxHelp shown{"no preview"};
         const ScopedHook preview(StampaTab::PreviewHook(), [&](Frm_P2& w) {
           w.show();
           QTest::keyClick(&w, Qt::Key_F1);
           Guida* viewer = p.main->helpViewer();
           if (viewer && viewer->isVisible()) shown = {viewer->CurrentPage(), viewer->Topic()};
           w.hide();
         });
         kvt::testing::ForEachModalWindow([&] { p.main->OpenWindow("StampaTab"); }, [](QWidget* w) {
           if (auto* preview = w->findChild<QPushButton*>("AnteprimaStampa"))
             QTest::mouseClick(preview, Qt::LeftButton);
         });
         return shown;
       },
       "Frm_P2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProgram p;
    const BoxHelp shown = c.f1(p);
    EXPECT_EQ(shown.page, "finestre/" + std::string(c.form) + ".html");
    EXPECT_EQ(shown.topic, HelpTopicOfForm(c.form));
    EXPECT_NE(HelpTopicOfForm(c.form), 0);
  }
}

// F1 in Qt's own dialogs opens the page of the window or the command that
// opened them: the file dialog of "Inserisci sfondo" (a command of the main
// window, whose page tells it) and the page setup of "Stampa tabulato"'s
// "Propietà." (made with no window under it).
TEST(Help, F1InQtsOwnDialogsOpensThePageOfTheirOpener) {
  struct Case {
    const char* what;
    std::function<void(FreshProgram&)> open;
    const char* opener;  // the window a step clicks in before the dialog comes up
    const char* button;
    const char* page;
  };
  const std::vector<Case> cases = {
      {"Utilità, Inserisci sfondo", [](FreshProgram& p) { p.main->MenuEntry("MenuColVincenti", 4)->trigger(); }, "",
       "", "finestre/Serovanta.html"},
      {"Stampa tabulato, Propietà.",
       [](FreshProgram& p) {
         p.state.printing.CurrentPrinterName = kPdfPrinterName;
         p.main->OpenWindow("StampaTab");
       },
       "StampaTab", "ComPropieta", "finestre/StampaTab.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProgram p;
    std::string shown = "no Qt dialog";
    std::set<QWidget*> handled;
    QTimer answer;
    answer.setInterval(15);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!w) return;
      const bool first = handled.insert(w).second;
      if (w->objectName() == c.opener && first) {
        QMetaObject::invokeMethod(w->findChild<QPushButton*>(c.button), "click", Qt::QueuedConnection);
        return;
      }
      if (first && (qobject_cast<QFileDialog*>(w) || w->inherits("QPageSetupDialog"))) {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        Guida* viewer = p.main->helpViewer();
        shown = viewer && viewer->isVisible() ? viewer->CurrentPage() : "no help";
        if (viewer) viewer->hide();
      }
      w->reject();
    });
    answer.start();
    c.open(p);
    answer.stop();
    EXPECT_EQ(shown, c.page);
  }
}

// F1 on the boxes that "Salva" and "Salva col nome" ask once the name prompt
// has closed opens the page of that command, and the page tells the box:
// the reserved name "archivio", a saved system whose files do not read
// whole, a saved system replaced.
TEST(Help, F1OnTheBoxesOfTheSavingCommandsOpensAPageTellingThem) {
  struct Case {
    const char* what;
    int entry;           // of the menu "Sistemi"
    const char* typed;   // in "Salva col nome:"
    const char* page;
    const char* told;    // the page's words for the box
  };
  const std::vector<Case> cases = {
      {"\"archivio\" typed in Salva col nome", 5, "Archivio", "finestre/GestioneSalva.html",
       "\"Non e possibile salvare un sistema col nome ''archivio''\""},
      {"Salva over a damaged saved system", 4, "", "finestre/Serovanta.html",
       "\"Il sistema salvato ''nome'' non si è potuto leggere per intero:"},
      {"Salva col nome on a saved system's name", 5, "s_x", "finestre/GestioneSalva.html",
       "\"File gia esistente = ....cna\" \"Sostituire il file?\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProgram p;
    ProgramState& s = p.state;
    for (int col = 1; col <= 30; ++col)
      s.columns.ColumnsStore.SetColumn(col, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + col));
    s.columns.StoredColumnCount = s.columns.TotalColumnCount = 30;
    s.columns.PassedColumnCount = s.columns.FinalColumnCount = 30;
    s.columns.ColumnsToSave = -1;
    s.system.SaveColumnsWithSystem = 1;
    s.system.CurrentSystemName = "s";
    ASSERT_TRUE(p.services.SaveCurrentSystem(s));
    kvt::testing::CopySpoiledSystem(s.home / "kvt", "s", "s_x", kvt::testing::SystemSpoils().front());
    s.system.CurrentSystemName = c.entry == 4 ? "s_x" : "s";
    MarkSystemChanged(s);
    const BoxHelp shown = F1OnTheFirstBox(
        p, [&] { p.main->MenuEntry("MenuFile", c.entry)->trigger(); },
        [&](QWidget* w) {
          auto* prompt = qobject_cast<GestioneSalva*>(w);
          if (!prompt) return false;
          prompt->TextNome()->setText(c.typed);
          QMetaObject::invokeMethod(prompt->CommChiudi(0), "click", Qt::QueuedConnection);
          return true;
        });
    EXPECT_EQ(shown.page, c.page);
    const QString told = PlainOf(ReadPage(ShippedHelp() / c.page)).simplified();
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << c.page << " does not tell " << c.told;
  }
}

// The pages of the windows that changed last tell what they do now: the
// personal reduced editor's notice of a damaged file (in the words the editor
// gives it), its question before the file goes and its saves of two columns
// at least; Esc, Tab and Enter in "Ridotti Immediati:"; a file name asked for
// each copy of the listing printed to PDF.
TEST(Help, PagesTellTheDamagedReducedFileTheReadyReducedKeysAndThePdfCopies) {
  FreshProgram p;
  EditorLoad cut;
  cut.status = EditorLoad::Status::Damaged;
  cut.count = 10;
  cut.columns.resize(6);
  p.hooks.shown.clear();
  ShowPersonalReducedDamagedMessage(p.state, "...", cut);
  ASSERT_EQ(p.hooks.shown.size(), 1u);
  std::vector<std::string> notice(p.hooks.shown[0].lines.begin(), p.hooks.shown[0].lines.end());
  struct Case {
    const char* page;
    std::vector<std::string> required;
  };
  const std::vector<Case> cases = {
      {"finestre/Ridotti.html",
       {notice[0], notice[1], notice[2], notice[3], "non si è potuto leggere per intero:",
        "le colonne non lette andranno perse.", "Sostituire il file?",
        "Salva soltanto un ridotto di almeno due colonne: con una colonna o nessuna non fa nulla",
        "Anche qui servono almeno due colonne"}},
      {"finestre/GestRidotti.html",
       {"Esc chiude la finestra come Chiudi", "il tasto Tab passa per tutte le parti della finestra, fra cui l'elenco "
                                              "dei ridotti",
        "Invio aziona soltanto il pulsante che ha il cursore"}},
      {"finestre/StampaTab.html",
       {"con la stampante PDF non lo chiede, ma per ogni copia apre la finestra Salva stampa in PDF, che chiede il "
        "nome del file"}},
  };
  std::string faults;
  for (const Case& c : cases) {
    const QString text = PlainOf(ReadPage(ShippedHelp() / c.page)).simplified();
    for (const std::string& words : c.required)
      if (!text.contains(QString::fromStdString(words).simplified()))
        faults += std::string(c.page) + ": no \"" + words + "\"\n";
  }
  EXPECT_EQ(notice[1], "Colonne lette = 6 di 10");
  EXPECT_TRUE(faults.empty()) << faults;
}

// Every question box a page names is told with all its answers, as the
// window's code asks it (the style gives the buttons and the tick box).
TEST(Help, PagesNameEveryAnswerOfTheirQuestionBoxes) {
  struct Box {
    const char* page;
    const char* quote;  // what the page's message list shows of the box
    std::vector<int> styles;
  };
  const std::vector<Box> boxes = {
      {"finestre/Ricercapersonale.html", "Sostituire il file?", {101}},
      {"finestre/Ricercapersonale.html", "Eliminare L'archivio col nome..", {101}},
      {"finestre/GestioneSistemi.html", "La copia dell'archivio può essere caricato", {101}},
      {"finestre/ColonneUscite.html", "Salvare le modifiche alle colonne vincenti?", {120}},
      {"finestre/PannelloCreazone.html", "Salvare la Taratura?", {120}},
      // The personal archive's questions, as the search settings tell them.
      {"finestre/Ricerca.html", "Sostituire il file?", {101}},
      {"finestre/Ricerca.html", "Eliminare L'archivio col nome..", {101}},
      // On closing three answers, on choosing another card two.
      {"finestre/DatiClienti.html", "\"Scheda Modificata:\"", {120, 103}},
      {"finestre/DatiClienti.html", "\"Database Modificatato:\"", {120}},
  };
  const QRegularExpression entry("<dt[^>]*>(.*?)</dt>\\s*<dd>(.*?)</dd>", QRegularExpression::DotMatchesEverythingOption);
  std::string faults;
  for (const Box& box : boxes) {
    const QString html = ReadPage(ShippedHelp() / box.page);
    QString said;
    for (auto m = entry.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch e = m.next();
      if (PlainOf(e.captured(1)).contains(QString::fromUtf8(box.quote))) said = PlainOf(e.captured(2)).simplified();
    }
    if (said.isEmpty()) {
      faults += std::string(box.page) + ": no entry for " + box.quote + "\n";
      continue;
    }
    for (int style : box.styles) {
      const AvvisoLayout layout = LayOutAvviso(style, {});
      std::vector<QString> named;
      for (std::size_t b = 0; b < 3; ++b)
        if (layout.buttonShown[b]) named.push_back(QString::fromStdString(layout.buttonCaption[b]));
      if (layout.checkBox) named.push_back("Non visualizzare questo messaggio");
      for (const QString& n : named)
        if (!said.contains(QRegularExpression("\\b" + QRegularExpression::escape(n) + "\\b",
                                              QRegularExpression::UseUnicodePropertiesOption)))
          faults += std::string(box.page) + ": " + box.quote + " does not name " + n.toStdString() + "\n";
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

// A condition editor asking for its own topic opens a page whose title
// names it: "Consecutivita Tot" is one of the pairs' window.
TEST(Help, TheConsecutivenessPairOpensAPageTitledByIt) {
  const std::string page = HelpPageFor(2089, "ConBuconero");
  const std::optional<HelpPageText> text = ReadHelpPage(ShippedHelp(), page);
  ASSERT_TRUE(text.has_value()) << page;
  EXPECT_TRUE(HelpWords(text->title).contains("consecutivita'")) << text->title.toStdString();
}

// The question before a save without columns goes over a saved system's
// columns ("Salvare comunque?") offers Sì and Annulla, and so does the
// personal archive's: no page tells to answer No to them.
TEST(Help, NoPageAnswersNoToAQuestionWithoutNo) {
  for (int style : {101, 104}) {
    const AvvisoLayout box = LayOutAvviso(style, {});
    EXPECT_EQ(box.buttonShown, (std::array<bool, 3>{true, true, false})) << style;
    EXPECT_EQ(box.buttonCaption[0], "Sì") << style;
    EXPECT_EQ(box.buttonCaption[1], "Annulla") << style;
  }
  const QRegularExpression no("\\bNo\\b");
  std::string faults;
  int naming = 0;
  for (const std::string& page : PagesUnder(ShippedHelp())) {
    const QString text = PlainOf(ReadPage(ShippedHelp() / page)).simplified();
    for (const QString& sentence : text.split(". ")) {
      if (!sentence.contains("salvare comunque")) continue;
      if (sentence.contains(no)) faults += page + ": \"" + sentence.toStdString() + "\"\n";
      if (sentence.contains("Annulla")) ++naming;
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
  // Serovanta (Esci), the guide to the development, the union of systems.
  EXPECT_GE(naming, 3);
}

// The pages of the saved systems' boxes and lists tell them as the windows
// show them: the question over a damaged saved system with its Sì and
// Annulla (the page said No), the personal reduced editor's refusal of a
// damaged system (its page did not have it), which systems the editor's
// list leaves out and the keys that open a row, and when "archivio" is
// among the systems to compare.
TEST(Help, PagesTellTheSavedSystemsBoxesAndListsAsTheWindowsShowThem) {
  FreshProgram p;
  p.state.system.CurrentSystemName = "nome";
  p.hooks.shown.clear();
  ConfirmReplaceDamagedSystem(p.state);
  ShowSystemDamagedMessage(p.state, "nome");
  ASSERT_EQ(p.hooks.shown.size(), 2u);
  struct Box {
    const char* page;
    MessageRequest box;
  };
  const Box boxes[] = {{"finestre/GestioneSistemi.html", p.hooks.shown[0]},
                       {"finestre/Ridotti.html", p.hooks.shown[1]}};
  const QRegularExpression entry("<dt[^>]*>(.*?)</dt>\\s*<dd>(.*?)</dd>", QRegularExpression::DotMatchesEverythingOption);
  const auto names = [](const QString& text, const std::string& caption) {
    return text.contains(QRegularExpression("\\b" + QRegularExpression::escape(QString::fromStdString(caption)) + "\\b",
                                            QRegularExpression::UseUnicodePropertiesOption));
  };
  std::string faults;
  for (const Box& b : boxes) {
    const QString first = QString::fromStdString(b.box.lines[0]);
    QString told, answers;
    for (auto m = entry.globalMatch(ReadPage(ShippedHelp() / b.page)); m.hasNext();) {
      const QRegularExpressionMatch e = m.next();
      if (!PlainOf(e.captured(1)).simplified().contains(first)) continue;
      answers = PlainOf(e.captured(2)).simplified();
      told = PlainOf(e.captured(1)).simplified() + ' ' + answers;
    }
    if (told.isEmpty()) {
      faults += std::string(b.page) + ": no entry for \"" + b.box.lines[0] + "\"\n";
      continue;
    }
    for (const std::string& line : b.box.lines)
      if (!told.contains(QString::fromStdString(line).simplified()))
        faults += std::string(b.page) + ": does not quote \"" + line + "\"\n";
    const AvvisoLayout layout = LayOutAvviso(b.box.style, {});
    std::set<std::string> shown;
    for (std::size_t k = 0; k < 3; ++k)
      if (layout.buttonShown[k]) shown.insert(layout.buttonCaption[k]);
    for (const std::string caption : {"Sì", "No", "Annulla", "OK"})
      if (names(answers, caption) != (shown.count(caption) > 0))
        faults += std::string(b.page) + ": " + b.box.lines[0] + (shown.count(caption) ? " does not name " : " names ") +
                  caption + "\n";
  }
  // The question has no No.
  EXPECT_EQ(p.hooks.shown[0].style, 104);

  // The personal reduced editor's list: a system saved without its columns
  // is not there; Enter and a typed key open a row, a moving key does not.
  p.state.system.CurrentSystemName = "senzacolonne";
  ASSERT_TRUE(SaveCurrentSystem(p.state));
  EXPECT_TRUE(std::filesystem::exists(p.state.Path("kvt\\senzacolonne.sse")));
  for (const auto& row : ListPersonalReducedSystems(p.state)) EXPECT_NE(row[1], "senzacolonne");
  EXPECT_TRUE(ListKeyOpens(Qt::Key_Return, Qt::NoModifier));
  EXPECT_TRUE(ListKeyOpens(Qt::Key_A, Qt::NoModifier));
  EXPECT_FALSE(ListKeyOpens(Qt::Key_End, Qt::NoModifier));

  // "archivio" is among the systems to compare once the archive has been
  // updated, with as many columns as the archive in use holds draws.
  const auto archiveItems = [&] {
    ConfrontaColonne w(p.state);
    QStringList items;
    for (int i = 0; i < w.ComboS1(0)->count(); ++i)
      if (w.ComboS1(0)->itemText(i).startsWith("archivio")) items << w.ComboS1(0)->itemText(i);
    return items;
  };
  EXPECT_TRUE(archiveItems().isEmpty());
  ASSERT_TRUE(BuildArchiveSystem(p.state));
  const std::string draws = ReadBytes(p.state.Path(kArchiveInUse));
  EXPECT_EQ(std::count(draws.begin(), draws.end(), '\n'), 2526);
  EXPECT_EQ(archiveItems(), QStringList{QString::fromUtf8("archivio   N° Colonne= 2526")});

  struct Said {
    const char* page;
    std::vector<const char*> required;
  };
  const std::vector<Said> said = {
      {"finestre/GestioneRidotto.html",
       {"I sistemi salvati senza le colonne", "non compaiono",
        "Un doppio clic su una riga, Invio o un tasto che scrive (una lettera, una cifra, lo spazio) apre la riga"}},
      {"finestre/GestRidottiP.html", {"Un doppio clic su una riga, Invio o un tasto che scrive"}},
      {"finestre/ConfrontaColonne.html",
       {"lo scrive soltanto quando l'archivio viene aggiornato", "su una cartella nuova \"archivio\" non c'è",
        "dopo aver aggiunto un'estrazione alle 2526 fornite, l'elenco mostra \"archivio N° Colonne= 2527\""}},
  };
  for (const Said& s : said) {
    const QString text = PlainOf(ReadPage(ShippedHelp() / s.page)).simplified();
    for (const char* r : s.required)
      if (!text.contains(QString::fromUtf8(r))) faults += std::string(s.page) + ": does not say \"" + r + "\"\n";
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

// The boxes over a file the user keeps that did not read whole are told on
// the page that F1 on them opens: the notice with its OK, and the question
// before Salva replaces the file, with its Sì and No.
TEST(Help, PagesTellTheBoxesOverAFileThatDidNotReadWhole) {
  FreshProgram p;
  struct Case {
    const char* page;
    UserFileKind kind;
    const char* file;
  };
  const Case cases[] = {
      {"finestre/CedolinaConDisegno.html", UserFileKind::PyramidScheme, "piramide\\nome.psc"},
      {"finestre/CedolinaConDisegno.html", UserFileKind::PictureChoice, "immagini\\calcio\\cartpir.txt"},
      {"finestre/InposCedolina.html", UserFileKind::PictureChoice, "immagini\\calcio\\cartac.txt"},
      {"finestre/InposCe2.html", UserFileKind::PictureChoice, "immagini\\calcio\\nomefoto.txt"},
      {"finestre/CruciverbaInformazioni.html", UserFileKind::PictureChoice, "immagini\\calcio\\cartac.txt"},
      {"finestre/DatiClienti.html", UserFileKind::ParticipantsDatabase, "zemo\\Clienti.txt"},
      {"finestre/DatiClienti.html", UserFileKind::ParticipantCard, "kvt\\nome.par"},
      {"finestre/RendimentoCondizioni.html", UserFileKind::ConditionSheet, "giocate\\nome.cne"},
      {"finestre/Ricerca.html", UserFileKind::SearchSettings, "zemo\\Ricerca.txt"},
      {"finestre/Cruciverba.html", UserFileKind::CrosswordNumberPool, "andor\\casual.txt"},
      {"finestre/Cruciverba.html", UserFileKind::CrosswordScheme, "andor\\nome.sck"},
  };
  const QRegularExpression entry("<dt[^>]*>(.*?)</dt>\\s*<dd>(.*?)</dd>", QRegularExpression::DotMatchesEverythingOption);
  const auto names = [](const QString& text, const std::string& caption) {
    return text.contains(QRegularExpression("\\b" + QRegularExpression::escape(QString::fromStdString(caption)) + "\\b",
                                            QRegularExpression::UseUnicodePropertiesOption));
  };
  std::string faults;
  for (const Case& c : cases) {
    p.hooks.shown.clear();
    const std::string caption = UserFileRuleOf(c.kind).refusal;
    TellFileDamaged(p.state, caption, c.file, "3 righe invece di 330");
    MayReplaceDamagedFile(p.state, caption, c.file);
    ASSERT_EQ(p.hooks.shown.size(), 2u);
    const QString html = ReadPage(ShippedHelp() / c.page);
    for (const MessageRequest& box : p.hooks.shown) {
      // The entry quoting the caption and the box's last line.
      const QString last = QString::fromStdString(box.lines.back()).simplified();
      QString answers;
      for (auto m = entry.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch e = m.next();
        const QString told = PlainOf(e.captured(1)).simplified();
        if (told.contains('"' + QString::fromStdString(caption) + '"') && told.contains(last) &&
            told.contains(QString::fromUtf8("non si è potuto leggere per intero:")))
          answers = PlainOf(e.captured(2)).simplified();
      }
      if (answers.isEmpty()) {
        faults += std::string(c.page) + ": no entry for \"" + caption + "\" ... \"" + box.lines.back() + "\"\n";
        continue;
      }
      const AvvisoLayout layout = LayOutAvviso(box.style, {});
      std::set<std::string> shown;
      for (std::size_t k = 0; k < 3; ++k)
        if (layout.buttonShown[k]) shown.insert(layout.buttonCaption[k]);
      for (const std::string button : {"Sì", "No", "Annulla", "OK"})
        if (names(answers, button) != (shown.count(button) > 0))
          faults += std::string(c.page) + ": \"" + caption + "\" ... \"" + box.lines.back() + "\"" +
                    (shown.count(button) ? " does not name " : " names ") + button + "\n";
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

// Pages that said what the windows do not: each wrong sentence gone, and
// the words that say what the window does there (the buttons of a question,
// the values no cell blackens, what gives the system back, when "Svil."
// opens the development, when the save net asks, the cost after an export,
// the single column of a guarantee within the fixed numbers).
TEST(Help, PagesSayWhatTheWindowsDo) {
  struct Case {
    const char* page;
    std::vector<const char*> forbidden;
    std::vector<const char*> required;
  };
  const std::vector<Case> cases = {
      {"finestre/StatRitardatari.html", {"Rispondete Sì"}, {"OK mette i numeri nel pronostico", "Annulla"}},
      {"finestre/CondDecUnita.html", {"ogni valore della griglia è raggiungibile"},
       {"nessuna casella diventa nera", "non supera 16", "da 0 a 59"}},
      {"finestre/CondizAmbata.html", {"ogni valore della griglia è raggiungibile"},
       {"nessuna casella diventa nera", "151", "210"}},
      {"guide/cruciverba.html", {"il cruciverba si sviluppa al loro posto", "svuota le colonne sviluppate"},
       {"solo un SI alla chiusura lo mette al posto del sistema in corso", "il sistema che era in corso torna intero",
        "Chiudi della finestra di sviluppo"}},
      {"finestre/Cruciverba3.html", {"(sviluppa subito e resta aperta con i conteggi fino a Chiudi), da sola"},
       {"quando lo schema è cambiato dall'ultimo sviluppo", "Svil. non la apre"}},
      {"finestre/Collegamento.html", {"stesso autore"}, {"questa finestra non lo scarica"}},
      {"finestre/Pronostico.html", {}, {"il costo mostrato è quello dell'integrale"}},
      {"finestre/Sviluppatore.html", {"da 1 a 500", "(per esempio 0.50)"},
       {"una sola colonna, una volta sola", "titolo di sistema ortogonale", "da 1 a 999", "un doppio clic vale due clic",
        "12,5 o 12.5"}},
      // "Imposta stampa" chooses the printer of the next prints.
      {"finestre/ImpostaStampaSistema.html", {"non vengono ricordate dal programma", "Il suo pulsante di stampa"},
       {"sceglie la stampante delle prossime stampe del programma", "Annulla", "sulla stampante scelta nella finestra"}},
      {"finestre/Serovanta.html", {"la stampante scelta lì non viene ricordata"},
       {"che sceglie la stampante delle prossime stampe", "prima se salvarlo", "se salvare comunque"}},
      {"guide/stampa.html", {"senza cambiare la stampante usata dal programma"},
       {"con OK la stampante scelta diventa quella delle prossime stampe"}},
      // The progress window shows for saves only, from their start; its
      // Annulla is heard until the renames, and a late click lands nowhere.
      {"finestre/FineApri.html", {"mentre il programma legge o scrive su disco", "Ferma il caricamento o il salvataggio"},
       {"fin dall'inizio del salvataggio", "il file salvato prima resta com'era", "\"Salvataggio annullato:\"",
        "la sua scritta diventa \"Attendi\"", "i clic non agiscono",
        "apertura dei sistemi salvati"}},
      {"guide/primi_passi.html", {"non viene né letto né scritto"}, {"mai scritto ne installato", "non vi elimina nulla e lo dice"}},
      {"finestre/PicchettoS.html", {"(fino a due decimali, con la virgola)"}, {"0.40 vale 0,40"}},
      // The personal archive asks with Sì and Annulla.
      {"finestre/Ricercapersonale.html", {"No per lasciarlo", "No per tenerlo"},
       {"Annulla (o Esc) per lasciarlo", "Annulla (o Esc) per tenerlo"}},
      {"finestre/Serovanta.html", {"o lo rinunciate"}, {"o vi rinunciate"}},
      // Where the crossword's windows keep their controls.
      {"finestre/CruciverbaInformazioni.html", {"sopra la figura"},
       {"La casella di testo sotto la griglia del cruciverba, accanto ai contatori"}},
      {"finestre/CruciverbaSpoglio.html", {"In alto, sopra Stop"}, {"Accanto a < P >, alla sua destra"}},
      // The zoom goes by 20 per cent of the true size, the receipt without
      // developed columns is the last one printed.
      {"finestre/frm_PrinterPreview.html", {"20 punti"}, {"a passi del 20 per cento della grandezza vera"}},
      {"finestre/DrawCrosswordProspectus.html", {"20 punti"}, {"a passi del 20 per cento della grandezza vera"}},
      {"guide/ricevitoria.html", {"(senza colonne sviluppate, dell'ultima giocata stampata)"},
       {"quando il sistema non ha colonne sviluppate, è quella dell'ultima giocata mandata in stampa."}},
      // What the search page says a word finds.
      {"finestre/Guida.html", {"non trova invece una parola che le somiglia soltanto"},
       {"fini trova le pagine con fino (ma non quelle con fine)", "resto e resti (di una divisione) non trovano resta",
        "premio trova il Prospetto del montepremi", "chiuso trova chiudere", "cancellare trova Cancella",
        "ambo trova ambo e ambi, non ambata"}},
      // The viewer closes on Esc, and F1 on a box opens the asker's page.
      {"finestre/Guida.html", {}, {"Esc chiude la guida",
                                   "F1 in una domanda o in un avviso del programma mostra la pagina della finestra "
                                   "che l'ha fatto comparire"}},
      // The save question comes after OK; Annulla closes without it.
      {"finestre/ColonneUscite.html", {"Chiudete la finestra senza OK dopo aver cambiato l'archivio"},
       {"Avete premuto OK dopo aver cambiato l'archivio", "Con Annulla della finestra la domanda non viene",
        "Chiude la finestra senza salvare e senza chiedere nulla"}},
      {"finestre/PannelloCreazone.html", {"Salva e chiude."},
       {"Se la taratura è cambiata, prima chiede se salvarla", "Chiude senza salvare e senza chiedere nulla"}},
      // The delays' windows and the statistical prediction go on without a
      // damaged line; only the prediction board's statistics stop there.
      {"guide/condizioni.html", {"si fermano invece a quella riga"},
       {"in \"Ritardi Vari\", in \"Ritardo Somma Ambo\", in \"Ritardo Somma Ambata\" e nel \"Pronostico statistico:\" "
        "la riga resta fuori e le statistiche vanno avanti con le altre estrazioni",
        "Solo le statistiche del pronostico (\"Statistiche sul Pronostico:\" e \"Frequenza Numeri:\") si fermano"}},
  };
  std::vector<Case> all = cases;
  // The damaged line's notice, in the words the windows give it: left out by
  // the delays' windows and the statistical prediction, where the prediction
  // board stops.
  const auto effect = [](DamagedLineEffect e) {
    const std::string notice = DamagedArchiveLineNotice(kWorkingArchive, 4, "01-02", e);
    return notice.substr(notice.find("Le statistiche"));
  };
  static const std::string leftOut = effect(DamagedLineEffect::LeftOut);
  static const std::string stops = effect(DamagedLineEffect::EndsTheStatistics);
  for (const char* page : {"finestre/CondizAmbata.html", "finestre/CondizAmbo.html", "finestre/CondRitardiVari.html",
                           "finestre/StatComputer.html", "guide/condizioni.html"})
    all.push_back({page, {}, {kStatisticsArchiveTitle, leftOut.c_str()}});
  for (const char* page : {"guide/condizioni.html", "finestre/Pronostico.html"}) all.push_back({page, {}, {stops.c_str()}});
  // The four statistics windows that put numbers in the prediction.
  for (const char* stat : {"finestre/StatAnalisi3.html", "finestre/StatAnalisi4.html", "finestre/StatComputer.html",
                           "finestre/StatRitardatari.html"})
    all.push_back({stat,
                   {"sopra un sistema salvato che ne ha"},
                   {"è stato salvato con le sue colonne",
                    "sopra un sistema salvato senza colonne salva senza domanda"}});
  // Every condition editor that recounts live, and the guide to the
  // conditions, say what Annulla and Esc give back, and what OK keeps.
  std::deque<std::string> recounting = {"guide/condizioni.html"};
  for (const std::string& page : PagesUnder(ShippedHelp()))
    if (PlainOf(ReadPage(ShippedHelp() / page)).simplified().contains(
            "Un clic o un trascinamento si conta appena lasciate il pulsante del mouse"))
      recounting.push_back(page);
  for (const std::string& page : recounting)
    all.push_back({page.c_str(),
                   {"del sistema che resta"},
                   {"Con Annulla o Esc il sistema torna come la finestra l'ha trovato: le sue condizioni, le sue "
                    "colonne, tutti i contatori e il costo",
                    "Anche il segno delle modifiche (\"Condizioni Modificate:\" e la domanda se salvare il sistema) "
                    "torna com'era."}});
  EXPECT_EQ(recounting.size(), 25u);
  // A condition kept from a window opened by the links or points editor: the
  // save question stays, "Condizioni Modificate:" does not, F5 develops.
  for (const char* page : {"finestre/Links.html", "finestre/LinksPunti.html"})
    all.push_back({page,
                   {"vengono tolte e il sistema resta segnato come modificato"},
                   {"Dei due segni delle modifiche resta solo la domanda se salvare il sistema",
                    "\"Condizioni Modificate:\" non compare sul tabellone", "F5 (Sviluppa Colonne)"}});
  // The picture choice's question comes at the window's closing button (and
  // at another category); after "No" the window closes as after "Sì".
  // The crossword's receipt closes with its OK, which the box's entry does not
  // name: it is no button of the box.
  for (const auto& [page, at, after] : std::vector<std::tuple<const char*, std::string, std::string>>{
           {"finestre/InposCedolina.html", "a Chiudi", "A Chiudi"},
           {"finestre/InposCe2.html", "a Chiudi", "A Chiudi"},
           {"finestre/CruciverbaInformazioni.html", "quando confermate la ricevuta per chiudere la finestra",
            "Alla conferma"},
           {"finestre/CedolinaConDisegno.html", "a Chiudi", "A Chiudi"}}) {
    static std::deque<std::string> said;
    said.push_back("Compare " + at + ", o quando scegliete un'altra categoria di disegni, se il file della "
                   "scelta era danneggiato");
    said.push_back(after + ", dopo il Sì come dopo il No, la finestra si chiude");
    all.push_back({page, {"Compare quando la scelta del disegno va salvata"},
                   {said[said.size() - 2].c_str(), said.back().c_str()}});
  }
  // No page reads like a test report; none quotes the notice's old words.
  for (const std::string& page : PagesUnder(ShippedHelp())) {
    static std::deque<std::string> names;
    names.push_back(page);
    all.push_back({names.back().c_str(), {"byte per byte", "senza chiederlo"}, {}});
  }
  // Only a file of no bytes is left out of the personal reduced tables; the
  // questions of a save under a name in use come in a row.
  all.push_back({"finestre/GestRidottiP.html",
                 {"un ridotto vuoto o danneggiato non compare"},
                 {"un ridotto senza colonne, la cui intestazione ne dichiara 0, compare con 0 sotto \"Colonne\""}});
  all.push_back({"finestre/GestioneSalva.html", {},
                 {"dopo il Sì viene la domanda qui sotto", "Viene dopo il Sì a \"File gia esistente\""}});
  all.push_back({"finestre/Cruciverba3.html", {},
                 {"dopo il Sì viene subito la domanda qui sotto",
                  "Viene subito dopo il Sì a \"Sostituire il sistema salvato?\""}});
  all.push_back({"finestre/Guida.html", {}, {"Forse cercavi:", "se scrivete sistema con una lettera sbagliata"}});
  // The levels, links and points editors give the system back the same way.
  for (const char* page : {"finestre/livellazione.html", "finestre/Links.html", "finestre/LinksPunti.html"})
    all.push_back({page,
                   {"le colonne calcolate con i limiti abbandonati vengono tolte"},
                   {"il sistema torna come la finestra l'ha trovato: le sue colonne, tutti i contatori e il costo"}});
  std::string faults;
  for (const Case& c : all) {
    const QString text = PlainOf(ReadPage(ShippedHelp() / c.page)).simplified();
    if (text.isEmpty()) faults += std::string(c.page) + ": no page\n";
    for (const char* f : c.forbidden)
      if (text.contains(QString::fromUtf8(f))) faults += std::string(c.page) + ": still says \"" + f + "\"\n";
    for (const char* r : c.required)
      if (!text.contains(QString::fromUtf8(r))) faults += std::string(c.page) + ": does not say \"" + r + "\"\n";
  }
  EXPECT_TRUE(faults.empty()) << faults;

  // The figures those pages give hold. The tens of ten numbers 1, 6, ..., 46
  // add up to 16 at most, those of 50..54 to 25, the units of 9, 19, ..., 49
  // to 45, the digits of 39, 47, 48, 49 and 38 to 59.
  const std::array<std::uint8_t, 10> ten = {1, 6, 11, 16, 21, 26, 31, 36, 41, 46};
  int highestTens = 0;
  for (int mask = 0; mask < 1 << 10; ++mask) {
    if (std::popcount(static_cast<unsigned>(mask)) != 5) continue;
    std::array<std::uint8_t, 5> column{};
    for (std::size_t i = 0, k = 0; i < ten.size(); ++i)
      if (mask & (1 << i)) column[k++] = ten[i];
    highestTens = std::max(highestTens, TensUnitsSumOf(column, 1));
  }
  EXPECT_EQ(highestTens, 16);
  EXPECT_EQ(TensUnitsSumOf({50, 51, 52, 53, 54}, 1), 25);
  EXPECT_EQ(TensUnitsSumOf({9, 19, 29, 39, 49}, 2), 45);
  EXPECT_EQ(TensUnitsSumOf({38, 39, 47, 48, 49}, 3), 59);
  EXPECT_EQ(kHighestTensUnitsSum, 59);
  // The five longest delays of the shipped archive: 41 + 31 + 30 + 27 + 22.
  FreshProgram p;
  std::vector<int> delays;
  for (int n = 1; n <= 55; ++n) delays.push_back(p.state.archive.CurrentDelays[n]);
  std::sort(delays.rbegin(), delays.rend());
  EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + 5), (std::vector<int>{41, 31, 30, 27, 22}));
  EXPECT_EQ(kHighestAmbataDelaySum, 210);
  // The main window's page is linked from the first steps.
  EXPECT_TRUE(ReadPage(ShippedHelp() / "guide/primi_passi.html").contains("href=\"../finestre/Serovanta.html\""));
}

TEST(Help, EveryPageSpeaksToTheReaderAsVoi) {
  // One voice for the whole help: "scegliete", never "scegli". Captions in
  // bold and the program's own texts in quotes keep whatever they say.
  const std::filesystem::path folder = ShippedHelp();
  const QRegularExpression singular(
      "\\b(puoi|vuoi|devi|hai|dici|sai|tuo|tua|tuoi|tue|te|ti|scegli|scrivi|fai|vedi|correggi|metti|tieni|togli)\\b");
  const QRegularExpression bold("<b>.*?</b>", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression quoted("\"[^\"\\n]*\"");
  std::string faults;
  for (const std::string& page : PagesUnder(folder)) {
    QString html = ReadPage(folder / page);
    html.remove(bold);
    QTextDocument doc;
    doc.setHtml(html);
    QString text = doc.toPlainText();
    text.remove(quoted);
    for (const QString& line : text.split('\n'))
      for (auto m = singular.globalMatch(line.toLower()); m.hasNext();)
        faults += page + ": (" + m.next().captured(1).toStdString() + ") " + line.simplified().left(100).toStdString() +
                  "\n";
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

TEST(Help, ContentsOpenWithFirstStepsThenTheGlossary) {
  const std::filesystem::path folder = ShippedHelp();
  const QString html = ReadPage(folder / kHelpContentsPage);
  const QRegularExpression link("href\\s*=\\s*\"([^\"#]+)\"", QRegularExpression::CaseInsensitiveOption);
  QStringList links;
  for (auto m = link.globalMatch(html); m.hasNext();) links << m.next().captured(1);
  ASSERT_GE(links.size(), 2);
  EXPECT_EQ(links[0], "guide/primi_passi.html");
  EXPECT_EQ(links[1], "guide/glossario.html");
  // The glossary explains each word the other pages lean on.
  QTextDocument doc;
  doc.setHtml(ReadPage(folder / "guide/glossario.html"));
  const QStringList words = HelpWords(doc.toPlainText());
  for (const char* term : {"garanzia", "integrale", "condizionate", "ridotto", "ortogonale", "fisse", "capogioco",
                           "quote", "sviluppo", "spoglio", "ricalcolo"})
    EXPECT_TRUE(words.contains(term)) << term;
}

// "Primi passi" tells in a table what each function key opens in each board:
// a column for each board (a link to its page, with its caption in quotes),
// a row for each key, and in each cell the window the key opens there (a
// link to its page, with its caption) or no link where it opens none.
TEST(Help, FirstStepsKeyTableOpensInEachBoardTheWindowItSays) {
  const QString html = ReadPage(ShippedHelp() / "guide/primi_passi.html");
  const QRegularExpression table("<table[^>]*id=\"tasti\"[^>]*>(.*?)</table>",
                                 QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression row("<tr[^>]*>(.*?)</tr>", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression cell("<t[hd][^>]*>(.*?)</t[hd]>", QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression link("href=\"[^\"]*finestre/([^\"/]+)\\.html\"[^>]*>\\s*\"([^\"]+)\"");
  const QString body = table.match(html).captured(1);
  ASSERT_FALSE(body.isEmpty()) << "no table id=\"tasti\"";
  std::vector<QStringList> rows;
  for (auto r = row.globalMatch(body); r.hasNext();) {
    QStringList cells;
    for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) cells << c.next().captured(1);
    rows.push_back(cells);
  }
  ASSERT_GE(rows.size(), 2u);

  FreshProgram p(FreshProgram::kAsTheProgram);
  ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 10, 252));
  // The boards of the heading, found among the main window's.
  std::vector<QWidget*> boards;
  for (int c = 1; c < rows[0].size(); ++c) {
    const QRegularExpressionMatch named = link.match(rows[0][c]);
    ASSERT_TRUE(named.hasMatch()) << rows[0][c].toStdString();
    QWidget* board = nullptr;
    for (QMdiSubWindow* sub : p.main->mdiArea()->subWindowList())
      if (sub->widget()->objectName() == named.captured(1)) board = sub->widget();
    ASSERT_NE(board, nullptr) << named.captured(1).toStdString();
    EXPECT_EQ(Normal(FixedCaption(board->windowTitle())), Normal(named.captured(2)));
    boards.push_back(board);
  }
  std::set<int> keys;
  std::string faults;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const QString name = PlainOf(rows[r][0]).trimmed();
    const std::set<int> named = FunctionKeysIn(name);
    ASSERT_EQ(named.size(), 1u) << name.toStdString();
    const int key = *named.begin();
    keys.insert(key);
    ASSERT_EQ(rows[r].size(), rows[0].size()) << name.toStdString();
    for (std::size_t c = 1; c < static_cast<std::size_t>(rows[r].size()); ++c) {
      const QRegularExpressionMatch says = link.match(rows[r][static_cast<int>(c)]);
      // F2 closes the program: not pressed here.
      if (key == Qt::Key_F2) {
        EXPECT_FALSE(says.hasMatch());
        continue;
      }
      // F3 and F12 first ask whether to save the system changed by F5: "No".
      p.hooks.answers = {2};
      const OpenedWindow opened = PressFunctionKey(*p.main, boards[c - 1], key);
      ASSERT_TRUE(p.WaitUntilSettled());  // F5 develops
      p.hooks.answers.clear();
      const std::string where = name.toStdString() + " on \"" + FixedCaption(boards[c - 1]->windowTitle()).toStdString() + "\": ";
      if (!says.hasMatch() && !opened.form.empty())
        faults += where + "the table says no window, the key opens " + opened.form + "\n";
      // The caption quoted, or its fixed part ("Aggiornamento Archivio" of
      // "Aggiornamento Archivio ore 20,30").
      else if (says.hasMatch() && (opened.form != says.captured(1).toStdString() ||
                                   !Normal(opened.caption).startsWith(Normal(says.captured(2)))))
        faults += where + "the table says " + says.captured(1).toStdString() + " \"" + says.captured(2).toStdString() +
                  "\", the key opens " + (opened.form.empty() ? "nothing" : opened.form + " \"" + opened.caption.toStdString() + "\"") + "\n";
    }
  }
  // Every function key but F1 (this help) has its row.
  EXPECT_EQ(keys.size(), 11u);
  EXPECT_TRUE(faults.empty()) << faults;
}

// The glossary explains every form in which the windows write a guarantee:
// "3 Punti con 4 estratti" of the orthogonal development, "3 su 5 Num." of
// the ready-made reduced systems, " Garanzia 3" of the reduced development.
TEST(Help, GlossaryNamesEveryGuaranteeTheWindowsShow) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  const QRegularExpression guarantee("^(\\d punti con \\d estratti|\\d su \\d num|garanzia \\d)$");
  std::set<QString> shown;
  for (const char* name : {"Sviluppatore", "GestRidotti"}) {
    auto collect = [&](QWidget* w) {
      for (const QString& text : TextsOf(w))
        if (guarantee.match(text).hasMatch()) shown.insert(text);
    };
    const std::set<QWidget*> before = OpenWindows(*p.main);
    kvt::testing::ForEachModalWindow([&] { p.main->OpenWindow(name); }, collect);
    for (QWidget* w : OpenWindows(*p.main))
      if (!before.count(w)) collect(w);
  }
  // The nine orthogonal choices, the catalogue's forms and the four guarantees.
  ASSERT_GE(shown.size(), 9u + 4u + 4u);
  QTextDocument doc;
  doc.setHtml(ReadPage(ShippedHelp() / "guide/glossario.html"));
  const QString glossary = Normal(doc.toPlainText());
  std::string missing;
  for (const QString& text : shown)
    if (!glossary.contains(text)) missing += " \"" + text.toStdString() + "\"";
  EXPECT_TRUE(missing.empty()) << "the glossary does not name" << missing;
}

// The conditions board and the prediction board are boards ("tabellone"):
// a "quadro" is a quadro AND/OR or a quadro of points.
TEST(Help, NoPageCallsABoardAQuadro) {
  const std::filesystem::path folder = ShippedHelp();
  const QRegularExpression quadro("\\bquadr[oi] (delle condizioni|del pronostico)\\b",
                                  QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression boardLink("href=\"[^\"]*(CondizioniInGioco|Pronostico)\\.html\"[^>]*>([^<]*)</a>");
  std::string faults;
  for (const std::string& page : PagesUnder(folder)) {
    const QString html = ReadPage(folder / page);
    const QString text = PlainOf(html).simplified();
    for (auto m = quadro.globalMatch(text); m.hasNext();) faults += page + ": \"" + m.next().captured(0).toStdString() + "\"\n";
    for (auto m = boardLink.globalMatch(html); m.hasNext();) {
      const QRegularExpressionMatch l = m.next();
      if (l.captured(2).contains("quadr", Qt::CaseInsensitive))
        faults += page + ": link \"" + l.captured(2).toStdString() + "\"\n";
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
  // The glossary has both words.
  QTextDocument doc;
  doc.setHtml(ReadPage(folder / "guide/glossario.html"));
  const QStringList words = HelpWords(doc.toPlainText());
  for (const char* term : {"tabellone", "quadro"}) EXPECT_TRUE(words.contains(term)) << term;
}

// A page's "Vedete anche" names each window page it links by that page's
// title, the words above its text without the window's caption in quotes
// ("Il tabellone delle condizioni", not "Condizioni:"): two windows of the
// same caption read apart, and no link reads as a bare caption.
TEST(Help, SeeAlsoLinksReadAsTheTitlesOfTheirPages) {
  const std::filesystem::path folder = ShippedHelp();
  const QRegularExpression heading("<h1[^>]*>(.*?)</h1>", QRegularExpression::CaseInsensitiveOption |
                                                             QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression caption("\\s*\\(\"[^\"]*\"\\)\\s*$");
  const QRegularExpression seeAlso("<h2[^>]*>\\s*Vedete anche\\s*</h2>\\s*<ul>(.*?)</ul>",
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression link("<a href=\"([^\"#]+)[^\"]*\">(.*?)</a>", QRegularExpression::DotMatchesEverythingOption);
  auto titleOf = [&](const std::filesystem::path& page) {
    return PlainOf(heading.match(ReadPage(page)).captured(1)).simplified().remove(caption);
  };
  std::string faults;
  int windowLinks = 0;
  for (const std::string& page : PagesUnder(folder)) {
    const QString list = seeAlso.match(ReadPage(folder / page)).captured(1);
    for (auto m = link.globalMatch(list); m.hasNext();) {
      const QRegularExpressionMatch l = m.next();
      const std::filesystem::path target =
          ((folder / page).parent_path() / l.captured(1).toStdString()).lexically_normal();
      if (target.parent_path().filename() != "finestre") continue;
      ++windowLinks;
      const QString shown = PlainOf(l.captured(2)).simplified();
      const QString title = titleOf(target);
      if (shown != title)
        faults += page + ": \"" + shown.toStdString() + "\" for " + target.filename().string() + ", titled \"" +
                  title.toStdString() + "\"\n";
    }
  }
  EXPECT_GT(windowLinks, 100);
  EXPECT_TRUE(faults.empty()) << faults;
}
