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
  std::set<QString> stems;
  for (const QString& w : HelpWords(text)) stems.insert(HelpStem(w));
  return stems;
}

// How much of the title the wanted words make: "Ritardi" is all about a
// delay, "Ritardo della somma dell'ambo" a fifth.
double TitleShare(const QString& title, const QStringList& wanted) {
  const QStringList words = HelpWords(title);
  if (words.isEmpty()) return 0;
  const auto hits =
      std::count_if(words.begin(), words.end(), [&](const QString& w) { return wanted.contains(HelpStem(w)); });
  return static_cast<double>(hits) / static_cast<double>(words.size());
}

bool IsTaskPage(const std::string& page) { return page.rfind("guide/", 0) == 0; }

}  // namespace

QStringList HelpWords(const QString& text) {
  QString folded = text.toLower().normalized(QString::NormalizationForm_D);
  folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return folded.split(WordBreak(), Qt::SkipEmptyParts);
}

QString HelpStem(const QString& word) {
  // Short words and numbers stay as they are: "uno" is not "una".
  if (word.size() <= 3 || std::any_of(word.begin(), word.end(), [](QChar c) { return !c.isLetter(); })) return word;
  // banchi, banche -> banc; luoghi, luoghe -> luog: the h only keeps the
  // sound before i and e.
  if (word.endsWith(QLatin1String("chi")) || word.endsWith(QLatin1String("che")) ||
      word.endsWith(QLatin1String("ghi")) || word.endsWith(QLatin1String("ghe")))
    return word.left(word.size() - 2);
  const QChar last = word.back();
  if (last == QLatin1Char('a') || last == QLatin1Char('e') || last == QLatin1Char('i') || last == QLatin1Char('o'))
    return word.left(word.size() - 1);
  return word;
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
  QStringList wanted;
  for (const QString& w : HelpWords(words)) wanted << HelpStem(w);
  wanted.removeDuplicates();
  struct Found {
    int weight;
    bool task;
    double share;
    QString title;
    std::string page;
  };
  std::vector<Found> found;
  if (wanted.isEmpty()) return {};
  for (const HelpPageText& p : pages) {
    const std::set<QString> text = WordSet(p.text);
    if (!std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return text.count(w) > 0; })) continue;
    const std::set<QString> title = WordSet(p.title);
    const std::set<QString> headings = WordSet(p.headings);
    int weight = 0;
    for (const QString& w : wanted) weight += title.count(w) ? 3 : headings.count(w) ? 2 : 1;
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
