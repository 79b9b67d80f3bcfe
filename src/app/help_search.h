// The help's search: which pages hold every typed word, and in which order
// the list shows them. Kept apart from the viewer so the order can be
// checked page by page.
#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvt {

// --- What the help may read: its own files only.
//
// The pages are files the user may change, so their links and pictures are
// outside input: a link may name any file of the machine, a device that
// never ends (/dev/zero) or a huge file. Only a regular file inside the help
// folder (links resolved), of bounded size, is ever read, by the viewer and
// the search alike; a link is followed only to a page (.html, .htm).

// The largest help file (page, picture, style sheet) the help reads.
inline constexpr std::uintmax_t kMaxHelpFileBytes = 4u << 20;

enum class HelpFileCheck { Ok, Outside, NotAPage, TooLarge };

// Whether `path` may be read: a regular file inside `folder`, of at most
// kMaxHelpFileBytes, and with `page` a .html or .htm one.
HelpFileCheck CheckHelpFile(const std::filesystem::path& folder, const QString& path, bool page);

// The bytes of a help file that passes the check; never more than the
// bound, whatever the file became meanwhile, and never waiting on a pipe.
std::optional<QByteArray> ReadHelpFile(const std::filesystem::path& folder, const QString& path, bool page);

// Words in small letters and without accents; a word whose last letter bore
// an accent ends in an apostrophe instead, as it is written without accents
// ("Unità" gives "unita'", "perché" "perche'").
QStringList HelpWords(const QString& text);

// The forms a typed word finds, all as HelpWords writes them: the word, its
// singular or plural ("archivio" "archivi", "banco" "banchi", "riga" "righe",
// "schedina" "schedine", "fine" "fini", "sistema" "sistemi"); where it is a
// form of a verb the help uses, that verb's infinitive, present, imperative
// with a pronoun ("correggetelo"), gerund and past participle ("annulla"
// "annullare" "annullato", "sviluppo" "sviluppa" "sviluppare", "modifica"
// "modificare", "inserisce" "inserire"), with their singular or plural, the
// participles Italian makes from the infinitive's ending too ("correggere"
// "corretto", "chiudere" "chiuso", "aprire" "aperto"), irregular forms of the
// common verbs ("riduce" "ridurre"), and verbs the help writes in one form
// only ("cancellare" "cancella"); and the words of its family where the help
// names one thing by a verb and by a noun of another shape ("salvare"
// "salvataggio"). The help uses a verb when it holds its forms of two kinds
// that no noun shares (the infinitive, a participle, "-ano"...), or one of
// them and its third person ("esportare" and "esporta"), whichever form is
// typed; a few words it uses as nouns of their own stay apart from the verb
// they look like ("resto" is not "resta", "premi" not "premete" nor "preme",
// "ambo" not "ambata", "ridotto" not "ridurre"), and a word of one number
// only has no other ("file" is not "fila"). A person of a verb in -ere or
// -ire has no noun's numbers ("mette" finds no "metta"). A word ending in an accented vowel
// ("unità") finds itself and its spelling without the accent ("Unita", as a
// caption writes it); typed without the accent ("unita") it finds the
// accented one too. An ending that only tells masculine from feminine joins
// nothing ("resto" is not "resta"). Where the help holds the word in -o, its
// -i is that word's plural, so its -e is no singular of it: `vocabulary`
// (every word of the help, see HelpWords) tells ("dati" is not "date").
// Short words and numbers stay whole.
QStringList HelpWordForms(const QString& word, const std::set<QString>& vocabulary);

// One page as the search sees it: where it lies in the help folder ("/"),
// its title, the text of its headings, the whole text the reader sees and
// the key words it carries for the search, which the reader does not see
// (words a user would type for it: "premio" for the prize poster).
struct HelpPageText {
  std::string page;
  QString title;
  QString headings;
  QString text;
  QString keywords = {};
};

// Reads a page of the help: title (the page's <title>, else its first
// heading), headings (<h1> to <h6>), plain text and key words (the content of
// its <meta name="keywords">); nothing when the viewer would not show it (see
// ReadHelpFile).
std::optional<HelpPageText> ReadHelpPage(const std::filesystem::path& folder, const std::string& page);

// Every page of the help under `folder` that the viewer would show, in name
// order.
std::vector<HelpPageText> ReadHelpPages(const std::filesystem::path& folder);

// The captions a page's text quotes: the names of the windows and controls
// it describes, between quotes on one line ("Numero copie", "Sviluppa").
QStringList HelpCaptions(const QString& text);

// The search's index of the help: each page's words (text and key words,
// title, headings), and every word the help holds. Made once from the
// pages, it answers each search without reading them again.
class HelpIndex {
 public:
  explicit HelpIndex(std::vector<HelpPageText> pages);

  // The pages holding every word of `words` (whole words, in any of their
  // forms: see HelpWordForms) in their text or key words, best first: a word
  // in the title weighs more than one in a heading, among the key words or
  // in a caption the text quotes (see HelpCaptions), which weighs more than
  // one in the text. A caption writes without accents: a form the help also
  // holds with its last accent ("unita", "unità") counts in a caption only
  // where it is the word typed, or its spelling, not a form of its verb
  // ("unire" does not find the caption "Unita"); at equal weight a page with every word in one of those
  // lines ("Numero copie") comes first, then a task page ("guide/") before a
  // window page, then the title made most of the words, then titles in
  // alphabetical order. No words: no pages.
  std::vector<std::string> Rank(const QString& words) const;

  // The words typed, with each word found on no page in none of its forms
  // replaced by the word of the help one letter off (a letter changed, added
  // or left out, or two letters swapped) that the most pages hold, then the
  // first in alphabetical order, written as the help writes it ("sistrma"
  // gives "sistema", "colona" "colonna"); empty where no word needs it or
  // none is near. Words of three letters or fewer are left as typed.
  QString NearWords(const QString& words) const;

  const std::vector<HelpPageText>& Pages() const { return pages_; }
  const std::set<QString>& Vocabulary() const { return vocabulary_; }

 private:
  struct Entry {
    std::set<QString> text;
    std::set<QString> title;
    std::set<QString> headings;
    // The words of each line of the title, the headings, the key words and
    // the captions, where a line holds two words or more.
    std::vector<std::set<QString>> lines;
    // The words the text holds only in the captions it quotes.
    std::set<QString> captionOnly;
    bool task = false;
  };
  std::vector<HelpPageText> pages_;
  std::vector<Entry> entries_;
  std::set<QString> vocabulary_;
  // Each word of the vocabulary as the pages write it, in small letters
  // with its accents ("unita'" is "unità").
  std::map<QString, QString> written_;
};

// `pages` indexed and searched once (see HelpIndex::Rank).
std::vector<std::string> RankHelpPages(const std::vector<HelpPageText>& pages, const QString& words);

}  // namespace kvt
