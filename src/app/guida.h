// The help viewer "Guida": the program's own HTML help, with its contents,
// back and forward, links between pages, a search over every page and the
// printing of the page shown. One viewer serves the whole program; it is not
// modal, so the user reads while working.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/help_search.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace kvt {

struct ProgramState;
class Serovanta;

// F1 anywhere in the program. The key goes, as usual, to the widget it was
// pressed on and up to its window, so a window that knows its topic answers
// it; when none takes it, the help opens at the window's own topic.
class HelpKey : public QObject {
 public:
  explicit HelpKey(Serovanta& main);
  ~HelpKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Serovanta& main_;
  bool dispatching_ = false;
};

// The pages under `folder` holding every word of `words` (whole words in
// any of their forms, see HelpWordForms, in the text or among the page's key
// words, without regard to letter case or accents), relative to `folder`
// with "/", best first (see RankHelpPages). No words: no pages.
std::vector<std::string> FindHelpPages(const std::filesystem::path& folder, const std::string& words);

class Guida : public QWidget {
  Q_OBJECT
 public:
  explicit Guida(ProgramState& state, QWidget* parent = nullptr);

  // The help folder of the program folder.
  std::filesystem::path Folder() const;
  // Shows `page` (relative to the help folder, "#anchor" allowed); a page the
  // help does not hold shows the contents.
  void ShowPage(const std::string& page);
  // The page shown, relative to the help folder ("finestre/Links.html").
  std::string CurrentPage() const;
  // A link of the page shown: to a page of the help it opens here, a web
  // address goes to the desktop, anything else is refused with a message.
  void FollowLink(const QUrl& link);
  // Opened at a topic: its number and its page.
  void ShowTopic(int topic, const std::string& page);
  // The topic the viewer was last opened at (0: the contents).
  int Topic() const { return topic_; }

  // Lists the pages holding every typed word, best first, and says how many.
  void Search(const QString& words);
  // The pages the last search listed, relative to the help folder.
  std::vector<std::string> Results() const;
  QString SearchMessage() const;

  // Prints the page shown on the program's printer (a PDF file when the
  // printer is "PDF", its name asked through the save dialog).
  void PrintPage();

  // Shows the viewer over `owner` (the window the user works in) and brings
  // it forward. Over a modal window the viewer rides on it, so that it stays
  // usable; when that window goes, the viewer goes back to `home`.
  void ShowOver(QWidget* owner, QWidget* home);

  QTextBrowser* browser() const { return browser_; }
  QPushButton* contentsButton() const { return contents_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* forwardButton() const { return forward_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* searchButton() const { return find_; }
  QLineEdit* searchBox() const { return words_; }
  QListWidget* resultList() const { return results_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ProgramState& s_;
  QTextBrowser* browser_;
  QPushButton* contents_;
  QPushButton* back_;
  QPushButton* forward_;
  QPushButton* print_;
  QLineEdit* words_;
  QPushButton* find_;
  QListWidget* results_;
  QLabel* message_;
  // The search's index, made at the first search of the help folder and
  // kept: a search reads no page.
  std::optional<HelpIndex> index_;
  std::filesystem::path indexed_;
  int topic_ = 0;
  QPointer<QWidget> owner_;
  QPointer<QWidget> home_;
};

}  // namespace kvt
