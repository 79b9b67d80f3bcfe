#include "app/help_search.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <set>

#include "core/text_file.h"

namespace kvt {

namespace {

const QRegularExpression& WordBreak() {
  static const QRegularExpression re(QStringLiteral("[^\\p{L}\\p{N}]+"));
  return re;
}

std::set<QString> WordSet(const QString& text) {
  const QStringList words = HelpWords(text);
  return {words.begin(), words.end()};
}

// The forms each typed word finds, one list a word.
using WantedForms = std::vector<QStringList>;

bool HoldsAny(const std::set<QString>& words, const QStringList& forms) {
  return std::any_of(forms.begin(), forms.end(), [&](const QString& f) { return words.count(f) > 0; });
}

// How much of the title the wanted words make: "Ritardi" is all about a
// delay, "Ritardo della somma dell'ambo" a fifth.
double TitleShare(const QString& title, const WantedForms& wanted) {
  const QStringList words = HelpWords(title);
  if (words.isEmpty()) return 0;
  const auto hits = std::count_if(words.begin(), words.end(), [&](const QString& w) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const QStringList& forms) { return forms.contains(w); });
  });
  return static_cast<double>(hits) / static_cast<double>(words.size());
}

// Things the help names both by a verb and by a noun: whoever types one
// wants the pages that use the other. Each word with its singular or plural.
const std::vector<QStringList>& WordFamilies() {
  static const std::vector<QStringList> families = {
      {"salvare", "salvataggio"},      {"stampare", "stampa"},         {"sviluppare", "sviluppo"},
      {"ridurre", "riduzione"},        {"aggiornare", "aggiornamento"}, {"aprire", "apertura"},
      {"caricare", "caricamento"},     {"scaricare", "scaricamento"},  {"esportare", "esportazione"},
      {"importare", "importazione"},   {"eliminare", "eliminazione"},  {"sostituire", "sostituzione"},
      {"inserire", "inserimento"},     {"estrarre", "estrazione"},     {"tarare", "taratura"},
      {"calcolare", "calcolo"},        {"controllare", "controllo"},   {"copiare", "copia"},
      {"unire", "unione"},             {"vincere", "vincita"},         {"chiudere", "chiusura"},
      {"filtrare", "filtro"},          {"giocare", "gioco", "giocata"},
  };
  return families;
}

// Nouns in -a whose plural ends in -i.
bool MasculineInA(const QString& word) {
  static const std::set<QString> nouns = {"sistema", "schema", "programma", "problema", "tema", "diagramma"};
  return nouns.count(word) > 0;
}

// The word and its singular or plural (see HelpWordForms), without the
// families.
QStringList NumberForms(const QString& word, const std::set<QString>& vocabulary) {
  QStringList forms{word};
  if (word.endsWith(QLatin1Char('\''))) return forms;
  forms << word + QLatin1Char('\'');
  if (word.size() <= 3 || std::any_of(word.begin(), word.end(), [](QChar c) { return !c.isLetter(); }))
    return forms;
  const auto ends = [&](const char* tail) { return word.endsWith(QLatin1String(tail)); };
  const auto cut = [&](qsizetype n) { return word.left(word.size() - n); };
  // Whether the help holds `stem` + "o": then stem + "i" is its plural, and
  // stem + "e" a feminine plural, no singular of that -i.
  const auto hasO = [&](const QString& stem) { return vocabulary.count(stem + QLatin1Char('o')) > 0; };
  if (ends("chi") || ends("ghi")) {  // banchi banco, luoghi luogo, occhi occhio
    forms << cut(2) + QLatin1Char('o') << word + QLatin1Char('o');
  } else if (ends("che") || ends("ghe")) {  // banche banca, righe riga
    forms << cut(2) + QLatin1Char('a');
  } else if (ends("co") || ends("go")) {  // banco banchi, unico unici
    forms << cut(1) + QLatin1String("hi") << cut(1) + QLatin1Char('i');
  } else if (ends("ca") || ends("ga")) {  // banca banche
    forms << cut(1) + QLatin1String("he");
  } else if (ends("io")) {  // archivio archivi
    forms << cut(1);
  } else if (ends("o")) {  // ritardo ritardi
    forms << cut(1) + QLatin1Char('i');
  } else if (ends("a")) {  // schedina schedine, sistema sistemi
    forms << cut(1) + QLatin1Char('e');
    if (MasculineInA(word)) forms << cut(1) + QLatin1Char('i');
  } else if (ends("e")) {  // schedine schedina, fine fini
    forms << cut(1) + QLatin1Char('a');
    if (!hasO(cut(1))) forms << cut(1) + QLatin1Char('i');
  } else if (ends("i")) {  // ritardi ritardo, archivi archivio, fini fine
    const QString stem = cut(1);
    forms << stem + QLatin1Char('o') << word + QLatin1Char('o');
    if (!hasO(stem)) forms << stem + QLatin1Char('e');
    if (MasculineInA(stem + QLatin1Char('a'))) forms << stem + QLatin1Char('a');
  }
  return forms;
}

bool IsTaskPage(const std::string& page) { return page.rfind("guide/", 0) == 0; }

}  // namespace

QStringList HelpWords(const QString& text) {
  QStringList words;
  const QString lower = text.toLower().normalized(QString::NormalizationForm_C);
  for (const QString& word : lower.split(WordBreak(), Qt::SkipEmptyParts)) {
    QString folded = word.normalized(QString::NormalizationForm_D);
    const bool accentLast = folded.back().category() == QChar::Mark_NonSpacing;
    folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    if (folded.isEmpty()) continue;
    if (accentLast) folded += QLatin1Char('\'');
    words << folded;
  }
  return words;
}

QStringList HelpWordForms(const QString& word, const std::set<QString>& vocabulary) {
  QStringList forms = NumberForms(word, vocabulary);
  for (const QStringList& family : WordFamilies()) {
    if (!std::any_of(family.begin(), family.end(), [&](const QString& member) {
          return NumberForms(member, vocabulary).contains(word);
        }))
      continue;
    for (const QString& member : family) forms << NumberForms(member, vocabulary);
  }
  forms.removeDuplicates();
  return forms;
}

HelpFileCheck CheckHelpFile(const std::filesystem::path& folder, const QString& path, bool page) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec || path.isEmpty()) return HelpFileCheck::Outside;
  const fs::path file = fs::weakly_canonical(fs::path(path.toStdString()), ec);
  if (ec) return HelpFileCheck::Outside;
  const fs::path rel = file.lexically_relative(root);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return HelpFileCheck::Outside;
  if (fs::status(file, ec).type() != fs::file_type::regular) return HelpFileCheck::NotAPage;
  if (page) {
    const QString suffix = QFileInfo(QString::fromStdString(file.string())).suffix().toLower();
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) return HelpFileCheck::NotAPage;
  }
  const auto size = fs::file_size(file, ec);
  if (ec || size > kMaxHelpFileBytes) return HelpFileCheck::TooLarge;
  return HelpFileCheck::Ok;
}

std::optional<QByteArray> ReadHelpFile(const std::filesystem::path& folder, const QString& path, bool page) {
  if (CheckHelpFile(folder, path, page) != HelpFileCheck::Ok) return std::nullopt;
  std::string bytes;
  if (ReadRegularFile(std::filesystem::path(path.toStdString()), bytes, kMaxHelpFileBytes) != FileReadStatus::Ok)
    return std::nullopt;
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<HelpPageText> ReadHelpPage(const std::filesystem::path& folder, const std::string& page) {
  const std::optional<QByteArray> bytes =
      ReadHelpFile(folder, QString::fromStdString((folder / page).string()), true);
  if (!bytes) return std::nullopt;
  HelpPageText out{page, QString::fromStdString(page), {}, {}};
  QTextDocument doc;
  doc.setHtml(QString::fromUtf8(*bytes));
  out.text = doc.toPlainText();
  QString firstHeading;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() <= 0) continue;
    if (firstHeading.isEmpty()) firstHeading = b.text();
    out.headings += b.text() + QLatin1Char('\n');
  }
  const QString title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
  if (!title.isEmpty()) out.title = title;
  else if (!firstHeading.isEmpty()) out.title = firstHeading.trimmed();
  return out;
}

std::vector<HelpPageText> ReadHelpPages(const std::filesystem::path& folder) {
  const QDir root(QString::fromStdString(folder.string()));
  std::vector<std::string> names;
  QDirIterator it(root.path(), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) names.push_back(root.relativeFilePath(it.next()).toStdString());
  std::sort(names.begin(), names.end());
  std::vector<HelpPageText> pages;
  pages.reserve(names.size());
  for (const std::string& name : names)
    if (std::optional<HelpPageText> p = ReadHelpPage(folder, name)) pages.push_back(std::move(*p));
  return pages;
}

std::vector<std::string> RankHelpPages(const std::vector<HelpPageText>& pages, const QString& words) {
  struct Found {
    int weight;
    bool task;
    double share;
    QString title;
    std::string page;
  };
  std::vector<std::set<QString>> texts;
  texts.reserve(pages.size());
  std::set<QString> vocabulary;
  for (const HelpPageText& p : pages) {
    texts.push_back(WordSet(p.text));
    vocabulary.insert(texts.back().begin(), texts.back().end());
  }
  // A word typed twice, or in two of its forms, counts once.
  WantedForms wanted;
  for (const QString& w : HelpWords(words))
    if (std::none_of(wanted.begin(), wanted.end(), [&](const QStringList& forms) { return forms.contains(w); }))
      wanted.push_back(HelpWordForms(w, vocabulary));
  std::vector<Found> found;
  if (wanted.empty()) return {};
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const HelpPageText& p = pages[i];
    if (!std::all_of(wanted.begin(), wanted.end(), [&](const QStringList& w) { return HoldsAny(texts[i], w); }))
      continue;
    const std::set<QString> title = WordSet(p.title);
    const std::set<QString> headings = WordSet(p.headings);
    int weight = 0;
    for (const QStringList& w : wanted) weight += HoldsAny(title, w) ? 3 : HoldsAny(headings, w) ? 2 : 1;
    found.push_back({weight, IsTaskPage(p.page), TitleShare(p.title, wanted), p.title, p.page});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    if (a.task != b.task) return a.task;
    if (a.share != b.share) return a.share > b.share;
    const int byTitle = QString::compare(a.title, b.title, Qt::CaseInsensitive);
    if (byTitle != 0) return byTitle < 0;
    return a.page < b.page;
  });
  std::vector<std::string> out;
  out.reserve(found.size());
  for (Found& f : found) out.push_back(std::move(f.page));
  return out;
}

}  // namespace kvt
