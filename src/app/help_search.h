// The help's search: which pages hold every typed word, and in which order
// the list shows them. Kept apart from the viewer so the order can be
// checked page by page.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace kvt {

// Words in small letters and without accents, so that "unita" finds "Unità".
QStringList HelpWords(const QString& text);

// One page as the search sees it: where it lies in the help folder ("/"),
// its title, the text of its headings and the whole text the reader sees.
struct HelpPageText {
  std::string page;
  QString title;
  QString headings;
  QString text;
};

// Reads a page of the help: title (the page's <title>, else its first
// heading), headings (<h1> to <h6>) and plain text.
HelpPageText ReadHelpPage(const std::filesystem::path& folder, const std::string& page);

// Every page of the help under `folder`, in name order.
std::vector<HelpPageText> ReadHelpPages(const std::filesystem::path& folder);

// The pages holding every word of `words` (whole words), best first: a word
// in the title weighs more than one in a heading, which weighs more than
// one in the text; at equal weight a task page ("guide/") comes before a
// window page, then titles in alphabetical order. No words: no pages.
std::vector<std::string> RankHelpPages(const std::vector<HelpPageText>& pages, const QString& words);

}  // namespace kvt
