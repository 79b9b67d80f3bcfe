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

// Things the help names by a verb and by a noun: whoever types one wants the
// pages that use the other. A noun that is a form of its verb ("sviluppo",
// "copia") needs no entry where the help shows the verb (see HelpUsesVerb);
// printing is told by both wherever the help speaks of it. Each word with all
// its forms.
const std::vector<QStringList>& WordFamilies() {
  static const std::vector<QStringList> families = {
      {"salvare", "salvataggio"},     {"stampare", "stampa"},         {"ridurre", "riduzione"},
      {"aggiornare", "aggiornamento"}, {"aprire", "apertura"},        {"caricare", "caricamento"},
      {"scaricare", "scaricamento"},  {"esportare", "esportazione"},  {"importare", "importazione"},
      {"eliminare", "eliminazione"},  {"sostituire", "sostituzione"}, {"inserire", "inserimento"},
      {"estrarre", "estrazione"},     {"tarare", "taratura"},         {"unire", "unione"},
      {"vincere", "vincita"},         {"chiudere", "chiusura"},       {"giocare", "giocata"},
  };
  return families;
}

// Words the help uses as nouns of their own, never as the forms of the verb
// they look like: "il resto" of a division is not "resta" (restare), "i
// premi" of a draw not "premete" (premere), "l'importo" not "importare",
// "la parte" not "partono" (partire), "l'indice" not "indica", "il formato"
// of the paper not "formano", "i primi passi" not "passare".
// The game's own names stay whole too: "ambo" is no form of a verb
// "ambare" that "ambata" and "ambate" would make.
bool NounApartFromVerb(const QString& word) {
  static const std::set<QString> nouns = {"resto",  "resti",  "premio", "premi",   "importo", "importi", "parte",
                                          "parti",  "indice", "indici", "formato", "passo",   "passi",   "ambo",
                                          "ambi",   "ambata", "ambate"};
  return nouns.count(word) > 0;
}

// --- Verbs: a verb's infinitive (also with a pronoun: "salvarlo"), its
// present, its gerund and its past participle find one another.
enum class Conjugation { Are, Ere, Ire, Isc };

struct VerbClass {
  Conjugation conjugation;
  std::vector<QLatin1String> endings;
};

const std::vector<VerbClass>& VerbClasses() {
  using L = QLatin1String;
  static const std::vector<VerbClass> classes = {
      {Conjugation::Are,
       {L("are"), L("arlo"), L("arla"), L("arli"), L("arle"), L("arne"), L("arsi"), L("o"), L("i"), L("a"),
        L("iamo"), L("ate"), L("ano"), L("ando"), L("ato"), L("ata"), L("ati")}},
      {Conjugation::Ere,
       {L("ere"), L("erlo"), L("erla"), L("erli"), L("erle"), L("erne"), L("ersi"), L("o"), L("i"), L("e"),
        L("iamo"), L("ete"), L("ono"), L("endo"), L("uto"), L("uta"), L("uti"), L("ute")}},
      {Conjugation::Ire,
       {L("ire"), L("irlo"), L("irla"), L("irli"), L("irle"), L("irne"), L("irsi"), L("o"), L("i"), L("e"),
        L("iamo"), L("ite"), L("ono"), L("endo"), L("ito"), L("ita"), L("iti")}},
      // Verbs that put -isc- in the present: "inserisce", "finiscono".
      {Conjugation::Isc,
       {L("ire"), L("irlo"), L("irla"), L("irli"), L("irle"), L("irne"), L("irsi"), L("isco"), L("isci"),
        L("isce"), L("iamo"), L("ite"), L("iscono"), L("endo"), L("ito"), L("ita"), L("iti")}},
  };
  return classes;
}

// A present form that is also a noun's or an adjective's ending: it alone
// never tells that the help uses the verb.
bool BareEnding(QLatin1String ending) { return ending.size() == 1; }

// Verbs whose forms the endings above miss (an irregular participle or
// present, an infinitive in -rre), each with those forms; and verbs the help
// writes in one form only, as its buttons say them ("Cancella",
// "Ripristina"), which the rule of two forms cannot see. The help uses every
// one of them. A participle the help uses as a noun of its own is left out:
// "ridotto" (a reduced system) is not "ridurre", "vista" (of the
// calibration) not "vedere", "posto" not "porre".
struct KnownVerb {
  QLatin1String infinitive;
  std::vector<QLatin1String> forms;
};

const std::vector<KnownVerb>& KnownVerbs() {
  using L = QLatin1String;
  static const std::vector<KnownVerb> verbs = {
      {L("chiudere"), {L("chiuso"), L("chiusa"), L("chiusi"), L("chiuse")}},
      {L("aprire"), {L("aperto"), L("aperta"), L("aperti"), L("aperte")}},
      {L("riaprire"), {L("riaperto"), L("riaperta"), L("riaperti"), L("riaperte")}},
      {L("coprire"), {L("coperto"), L("coperta"), L("coperti"), L("coperte")}},
      {L("scegliere"), {L("scelgo"), L("scelgono"), L("scelto"), L("scelta"), L("scelti"), L("scelte")}},
      {L("togliere"), {L("tolgo"), L("tolgono"), L("tolto"), L("tolta"), L("tolti"), L("tolte")}},
      {L("mettere"), {L("messo"), L("messa"), L("messi"), L("messe")}},
      {L("rimettere"), {L("rimesso"), L("rimessa"), L("rimessi"), L("rimesse")}},
      {L("ridurre"),
       {L("riduco"), L("riduci"), L("riduce"), L("riduciamo"), L("riducete"), L("riducono"), L("riducendo"),
        L("ridurlo"), L("ridurla"), L("ridurli"), L("ridurle"), L("ridurne"), L("ridursi")}},
      {L("estrarre"),
       {L("estraggo"), L("estrai"), L("estrae"), L("estraiamo"), L("estraete"), L("estraggono"), L("estraendo"),
        L("estratto"), L("estratta"), L("estratti"), L("estratte"), L("estrarlo"), L("estrarla"), L("estrarli"),
        L("estrarle"), L("estrarne"), L("estrarsi")}},
      {L("cancellare"), {}},
      {L("ripristinare"), {}},
      {L("fare"),
       {L("faccio"), L("fai"), L("fa"), L("facciamo"), L("fate"), L("fanno"), L("facendo"), L("fatto"), L("fatta"),
        L("fatti"), L("fatte"), L("farlo"), L("farla"), L("farli"), L("farle"), L("farne"), L("farsi")}},
      {L("dire"),
       {L("dico"), L("dici"), L("dice"), L("diciamo"), L("dite"), L("dicono"), L("dicendo"), L("detto"), L("detta"),
        L("detti"), L("dette"), L("dirlo"), L("dirla"), L("dirli"), L("dirle"), L("dirne")}},
      {L("rimanere"),
       {L("rimango"), L("rimane"), L("rimangono"), L("rimasto"), L("rimasta"), L("rimasti"), L("rimaste")}},
      {L("tenere"), {L("tengo"), L("tieni"), L("tiene"), L("tengono")}},
      {L("contenere"), {L("contengo"), L("contieni"), L("contiene"), L("contengono")}},
      {L("venire"),
       {L("vengo"), L("vieni"), L("viene"), L("vengono"), L("venuto"), L("venuta"), L("venuti"), L("venute")}},
      {L("comparire"),
       {L("compaio"), L("compaiono"), L("comparso"), L("comparsa"), L("comparsi"), L("comparse")}},
      {L("uscire"), {L("esco"), L("esci"), L("esce"), L("escono")}},
      {L("valere"), {L("valgo"), L("valgono"), L("valso"), L("valsa"), L("valsi"), L("valse")}},
      {L("prendere"), {L("preso"), L("presa"), L("presi"), L("prese")}},
      {L("scrivere"), {L("scritto"), L("scritta"), L("scritti"), L("scritte")}},
      {L("leggere"), {L("letto"), L("letta"), L("letti"), L("lette")}},
      {L("accendere"), {L("acceso"), L("accesa"), L("accesi"), L("accese")}},
      {L("spegnere"), {L("spengo"), L("spengono"), L("spento"), L("spenta"), L("spenti"), L("spente")}},
      {L("escludere"), {L("escluso"), L("esclusa"), L("esclusi"), L("escluse")}},
      {L("aggiungere"), {L("aggiunto"), L("aggiunta"), L("aggiunti"), L("aggiunte")}},
      {L("raggiungere"), {L("raggiunto"), L("raggiunta"), L("raggiunti"), L("raggiunte")}},
      {L("vincere"), {L("vinto"), L("vinta"), L("vinti"), L("vinte")}},
      {L("perdere"), {L("perso"), L("persa"), L("persi"), L("perse")}},
      {L("chiedere"), {L("chiesto"), L("chiesta"), L("chiesti"), L("chieste")}},
      {L("rispondere"), {L("risposto"), L("risposta"), L("risposti"), L("risposte")}},
      {L("dividere"), {L("diviso"), L("divisa"), L("divisi"), L("divise")}},
  };
  return verbs;
}

bool IsKnownVerb(const QString& infinitive) {
  return std::any_of(KnownVerbs().begin(), KnownVerbs().end(),
                     [&](const KnownVerb& v) { return v.infinitive == infinitive; });
}

// The stem joined to an ending as Italian spells it: "cambi" + "iamo" is
// "cambiamo", "modific" + "hi" keeps its hard sound ("modifichi").
QString JoinVerb(const QString& stem, QLatin1String ending, Conjugation conjugation) {
  if (stem.endsWith(QLatin1Char('i')) && ending.startsWith(QLatin1Char('i'))) return stem + ending.mid(1);
  if (conjugation == Conjugation::Are && (stem.endsWith(QLatin1Char('c')) || stem.endsWith(QLatin1Char('g'))) &&
      (ending.startsWith(QLatin1Char('i')) || ending.startsWith(QLatin1Char('e'))))
    return stem + QLatin1Char('h') + ending;
  return stem + ending;
}

struct Verb {
  QString stem;
  const VerbClass* verbClass;
};

QStringList VerbForms(const Verb& verb) {
  QStringList forms;
  for (QLatin1String e : verb.verbClass->endings) forms << JoinVerb(verb.stem, e, verb.verbClass->conjugation);
  return forms;
}

// Whether the help uses the verb: besides `read`, the word read as its form,
// it holds two of its forms that no noun shares (the infinitive, a
// participle, "-ano"...); a noun that only looks like one ("lettere",
// "solito") makes no verb. A verb in -ire whose present the help writes with
// -isc- has no other present: "fine" is no form of "finire" ("finisce").
bool HelpUsesVerb(const Verb& verb, const QString& read, const std::set<QString>& vocabulary) {
  const auto holds = [&](const VerbClass& c) {
    QStringList seen;
    for (QLatin1String e : c.endings) {
      const QString form = JoinVerb(verb.stem, e, c.conjugation);
      if (!BareEnding(e) && form != read && vocabulary.count(form) > 0 && !seen.contains(form)) seen << form;
    }
    return seen.size() >= 2;
  };
  const Conjugation conjugation = verb.verbClass->conjugation;
  if (conjugation != Conjugation::Isc &&
      IsKnownVerb(JoinVerb(verb.stem, verb.verbClass->endings.front(), conjugation)))
    return true;
  if (verb.verbClass->conjugation == Conjugation::Ire) {
    const auto isc = std::find_if(VerbClasses().begin(), VerbClasses().end(),
                                  [](const VerbClass& c) { return c.conjugation == Conjugation::Isc; });
    const bool writesIsc = std::any_of(isc->endings.begin(), isc->endings.end(), [&](QLatin1String e) {
      return e.startsWith(QLatin1String("isc")) && vocabulary.count(JoinVerb(verb.stem, e, Conjugation::Isc)) > 0;
    });
    if (writesIsc) return false;
  }
  return holds(*verb.verbClass);
}

// The verbs the help uses of which `word` is a form.
std::vector<Verb> VerbsOf(const QString& word, const std::set<QString>& vocabulary) {
  std::vector<Verb> verbs;
  if (NounApartFromVerb(word)) return verbs;
  for (const VerbClass& c : VerbClasses()) {
    for (QLatin1String e : c.endings) {
      if (!word.endsWith(e)) continue;
      const QString base = word.left(word.size() - e.size());
      QStringList stems{base};
      if (e.startsWith(QLatin1Char('i'))) stems << base + QLatin1Char('i');  // "cambi" + "iamo"
      if (base.endsWith(QLatin1String("ch")) || base.endsWith(QLatin1String("gh"))) stems << base.chopped(1);
      for (const QString& stem : stems) {
        // Two letters make no stem: "dato" and "stati" are no verbs here.
        if (stem.size() < 3 || JoinVerb(stem, e, c.conjugation) != word) continue;
        if (std::any_of(verbs.begin(), verbs.end(),
                        [&](const Verb& v) { return v.stem == stem && v.verbClass == &c; }))
          continue;
        const Verb verb{stem, &c};
        if (HelpUsesVerb(verb, word, vocabulary)) verbs.push_back(verb);
      }
    }
  }
  return verbs;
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

namespace {

// A word's own forms: its singular or plural and, where it is a form of a
// verb the help uses, every form of that verb with theirs, as the endings
// make them.
QStringList RegularForms(const QString& word, const std::set<QString>& vocabulary) {
  QStringList forms = NumberForms(word, vocabulary);
  if (NounApartFromVerb(word)) return forms;
  const QStringList numbers = forms;
  for (const QString& n : numbers) {
    // A plural the help holds may be a verb's ("modifiche" of "modifica");
    // one made up here is none.
    if (n != word && vocabulary.count(n) == 0) continue;
    for (const Verb& verb : VerbsOf(n, vocabulary))
      for (const QString& f : VerbForms(verb))
        for (const QString& g : NumberForms(f, vocabulary))
          // No verb form ends in an accent: "unita" of "unire" is not "unità".
          if (!NounApartFromVerb(g) && !g.endsWith(QLatin1Char('\''))) forms << g;
  }
  forms.removeDuplicates();
  return forms;
}

// The regular forms, and where they hold a form of a known verb (see
// KnownVerbs), the forms of every form of that verb: "chiuso" and "chiude"
// find the same pages.
QStringList OwnForms(const QString& word, const std::set<QString>& vocabulary) {
  QStringList forms = RegularForms(word, vocabulary);
  QStringList joined;
  for (const KnownVerb& verb : KnownVerbs()) {
    QStringList members{verb.infinitive};
    for (QLatin1String f : verb.forms) members << f;
    if (std::none_of(members.begin(), members.end(), [&](const QString& m) { return forms.contains(m); })) continue;
    for (const QString& m : members) joined << RegularForms(m, vocabulary);
  }
  forms << joined;
  forms.removeDuplicates();
  return forms;
}

}  // namespace

QStringList HelpWordForms(const QString& word, const std::set<QString>& vocabulary) {
  QStringList forms = OwnForms(word, vocabulary);
  for (const QStringList& family : WordFamilies()) {
    if (!std::any_of(family.begin(), family.end(), [&](const QString& member) { return forms.contains(member); }))
      continue;
    for (const QString& member : family) forms << OwnForms(member, vocabulary);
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
  // The key words a page carries for the search (<meta name="keywords">).
  static const QRegularExpression keywords(
      QStringLiteral("<meta\\s+name\\s*=\\s*\"keywords\"\\s+content\\s*=\\s*\"([^\"]*)\""),
      QRegularExpression::CaseInsensitiveOption);
  for (auto m = keywords.globalMatch(QString::fromUtf8(*bytes)); m.hasNext();)
    out.keywords += m.next().captured(1) + QLatin1Char('\n');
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
    texts.push_back(WordSet(p.text + QLatin1Char('\n') + p.keywords));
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
    // A page's key words weigh as its headings: they say what it is about.
    const std::set<QString> headings = WordSet(p.headings + QLatin1Char('\n') + p.keywords);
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
