#include "app/help_search.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <array>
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

// The forms of a typed word that stand for it on a page whose text holds
// `captionOnly` only in its captions. The captions write without accents
// ("Unita", "Probabilita"): where the help holds a word with its last
// accent, its spelling without the accent in a caption is that word, not a
// form of a verb that looks like it ("unita" of "unire"). So such a form
// (`accented`), unless it is the word typed, counts on a page that holds it
// outside its captions only.
QStringList FormsOnPage(const QStringList& forms, const std::set<QString>& accented,
                        const std::set<QString>& captionOnly) {
  QStringList out = forms;
  out.removeIf([&](const QString& f) { return accented.count(f) > 0 && captionOnly.count(f) > 0; });
  return out;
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

// Words the help uses in one number only, which look like the plural or the
// singular of another word: "file" (of the computer) is no plural of "fila"
// (a row of buttons).
bool InvariableNoun(const QString& word) {
  static const std::set<QString> nouns = {"file"};
  return nouns.count(word) > 0;
}

// Words the help uses as nouns of their own, never as the forms of the verb
// they look like: "il resto" of a division is not "resta" (restare), "i
// premi" of a draw not "premete" (premere), "l'importo" not "importare",
// "la parte" not "partono" (partire), "l'indice" not "indica", "il formato"
// of the paper not "formano", "i primi passi" not "passare", "un tratto" of
// a system or of a crossword's path not "trattata" (trattare).
// The game's own names stay whole too: "ambo" is no form of a verb
// "ambare" that "ambata" and "ambate" would make; and so do the pronouns
// "esso", "essa": no forms of "essere".
bool NounApartFromVerb(const QString& word) {
  static const std::set<QString> nouns = {"resto",  "resti",  "premio", "premi",   "importo", "importi", "parte",
                                          "parti",  "indice", "indici", "formato", "passo",   "passi",   "ambo",
                                          "ambi",   "ambata", "ambate", "esso",    "essa",    "essi",    "esse",
                                          "tratto", "tratti"};
  return nouns.count(word) > 0;
}

// --- Verbs: a verb's infinitive (also with a pronoun: "salvarlo"), its
// present, the voi of its imperative with a pronoun ("correggetelo"), its
// gerund and its past participle find one another.
enum class Conjugation { Are, Ere, Ire, Isc };

// What a form tells of the word it ends: whether it is a verb's. An ending
// of one letter is a noun's or an adjective's as well: "-o" and "-i" tell
// nothing, "-a" and "-e" (the third person: "esporta", "corregge") only
// beside another form. A participle agrees as an adjective does ("solito",
// "solite"), so all its endings, "-ate" and "-ite" among them, are one kind.
// The third person with -isc- ("costruisce") is a verb's alone.
enum class FormKind { Bare, Third, Infinitive, Present, FirstPlural, SecondPlural, ThirdPlural, Gerund, Participle };

struct Ending {
  QLatin1String text;
  FormKind kind;
};

struct VerbClass {
  Conjugation conjugation;
  std::vector<Ending> endings;
};

const std::vector<VerbClass>& VerbClasses() {
  using L = QLatin1String;
  using K = FormKind;
  static const std::vector<VerbClass> classes = {
      {Conjugation::Are,
       {{L("are"), K::Infinitive},    {L("arlo"), K::Infinitive},    {L("arla"), K::Infinitive},
        {L("arli"), K::Infinitive},   {L("arle"), K::Infinitive},    {L("arne"), K::Infinitive},
        {L("arsi"), K::Infinitive},   {L("o"), K::Bare},             {L("i"), K::Bare},
        {L("a"), K::Third},           {L("iamo"), K::FirstPlural},   {L("ate"), K::Participle},
        {L("atelo"), K::SecondPlural}, {L("atela"), K::SecondPlural}, {L("ateli"), K::SecondPlural},
        {L("atele"), K::SecondPlural}, {L("atene"), K::SecondPlural}, {L("ano"), K::ThirdPlural},
        {L("ando"), K::Gerund},       {L("ato"), K::Participle},     {L("ata"), K::Participle},
        {L("ati"), K::Participle}}},
      {Conjugation::Ere,
       {{L("ere"), K::Infinitive},    {L("erlo"), K::Infinitive},    {L("erla"), K::Infinitive},
        {L("erli"), K::Infinitive},   {L("erle"), K::Infinitive},    {L("erne"), K::Infinitive},
        {L("ersi"), K::Infinitive},   {L("o"), K::Bare},             {L("i"), K::Bare},
        {L("e"), K::Third},           {L("iamo"), K::FirstPlural},   {L("ete"), K::SecondPlural},
        {L("etelo"), K::SecondPlural}, {L("etela"), K::SecondPlural}, {L("eteli"), K::SecondPlural},
        {L("etele"), K::SecondPlural}, {L("etene"), K::SecondPlural}, {L("ono"), K::ThirdPlural},
        {L("endo"), K::Gerund},       {L("uto"), K::Participle},     {L("uta"), K::Participle},
        {L("uti"), K::Participle},    {L("ute"), K::Participle}}},
      {Conjugation::Ire,
       {{L("ire"), K::Infinitive},    {L("irlo"), K::Infinitive},    {L("irla"), K::Infinitive},
        {L("irli"), K::Infinitive},   {L("irle"), K::Infinitive},    {L("irne"), K::Infinitive},
        {L("irsi"), K::Infinitive},   {L("o"), K::Bare},             {L("i"), K::Bare},
        {L("e"), K::Third},           {L("iamo"), K::FirstPlural},   {L("ite"), K::Participle},
        {L("itelo"), K::SecondPlural}, {L("itela"), K::SecondPlural}, {L("iteli"), K::SecondPlural},
        {L("itele"), K::SecondPlural}, {L("itene"), K::SecondPlural}, {L("ono"), K::ThirdPlural},
        {L("endo"), K::Gerund},       {L("ito"), K::Participle},     {L("ita"), K::Participle},
        {L("iti"), K::Participle}}},
      // Verbs that put -isc- in the present: "inserisce", "finiscono".
      {Conjugation::Isc,
       {{L("ire"), K::Infinitive},    {L("irlo"), K::Infinitive},    {L("irla"), K::Infinitive},
        {L("irli"), K::Infinitive},   {L("irle"), K::Infinitive},    {L("irne"), K::Infinitive},
        {L("irsi"), K::Infinitive},   {L("isco"), K::Bare},          {L("isci"), K::Bare},
        {L("isce"), K::Present},        {L("iamo"), K::FirstPlural},   {L("ite"), K::Participle},
        {L("itelo"), K::SecondPlural}, {L("itela"), K::SecondPlural}, {L("iteli"), K::SecondPlural},
        {L("itele"), K::SecondPlural}, {L("itene"), K::SecondPlural}, {L("iscono"), K::ThirdPlural},
        {L("endo"), K::Gerund},       {L("ito"), K::Participle},     {L("ita"), K::Participle},
        {L("iti"), K::Participle}}},
  };
  return classes;
}

// Past participles that Italian makes by the infinitive's ending rather than
// by its conjugation: "correggere" "corretto", "leggere" "letto", "chiudere"
// "chiuso", "dividere" "diviso", "prendere" "preso", "rispondere"
// "risposto", "aggiungere" "aggiunto", "vincere" "vinto", "scegliere"
// "scelto", "mettere" "messo", "scrivere" "scritto", "perdere" "perso",
// "aprire" "aperto"... Each infinitive's ending with the participle's stem
// that takes its place, -o -a -i -e following. A rule that fits a verb
// without such a participle ("vendere" "venduto") makes a word no page
// holds, which finds nothing.
struct ParticipleRule {
  QLatin1String infinitive;
  QLatin1String participle;
  Conjugation conjugation;
};

const std::vector<ParticipleRule>& ParticipleRules() {
  using L = QLatin1String;
  static const std::vector<ParticipleRule> rules = {
      {L("eggere"), L("ett"), Conjugation::Ere}, {L("iggere"), L("itt"), Conjugation::Ere},
      {L("uggere"), L("utt"), Conjugation::Ere}, {L("udere"), L("us"), Conjugation::Ere},
      {L("idere"), L("is"), Conjugation::Ere},   {L("endere"), L("es"), Conjugation::Ere},
      {L("ondere"), L("ost"), Conjugation::Ere}, {L("ungere"), L("unt"), Conjugation::Ere},
      {L("ingere"), L("int"), Conjugation::Ere}, {L("incere"), L("int"), Conjugation::Ere},
      {L("gliere"), L("lt"), Conjugation::Ere},  {L("ettere"), L("ess"), Conjugation::Ere},
      {L("ivere"), L("itt"), Conjugation::Ere},  {L("erdere"), L("ers"), Conjugation::Ere},
      {L("orrere"), L("ors"), Conjugation::Ere}, {L("uovere"), L("oss"), Conjugation::Ere},
      {L("prire"), L("pert"), Conjugation::Ire}, {L("frire"), L("fert"), Conjugation::Ire},
  };
  return rules;
}

constexpr std::array<QLatin1Char, 4> kAgreement = {QLatin1Char('o'), QLatin1Char('a'), QLatin1Char('i'),
                                                   QLatin1Char('e')};

// Verbs whose forms the endings and the participles above miss (an
// irregular present, an infinitive in -rre), each with those forms; and
// verbs the help writes in one form only, as its buttons say them
// ("Cancella", "Ripristina"), which the rule of two kinds of forms cannot
// see. The help uses every one of them. A participle the help uses as a
// noun of its own is left out: "ridotto" (a reduced system) is not
// "ridurre", "vista" (of the calibration) not "vedere", "posto" not "porre".
struct KnownVerb {
  QLatin1String infinitive;
  std::vector<QLatin1String> forms;
};

const std::vector<KnownVerb>& KnownVerbs() {
  using L = QLatin1String;
  static const std::vector<KnownVerb> verbs = {
      {L("scegliere"), {L("scelgo"), L("scelgono")}},
      {L("togliere"), {L("tolgo"), L("tolgono")}},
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
      {L("spegnere"), {L("spengo"), L("spengono"), L("spento"), L("spenta"), L("spenti"), L("spente")}},
      {L("chiedere"), {L("chiesto"), L("chiesta"), L("chiesti"), L("chieste")}},
      // Written as a button says it ("Rimuovi"), and as its third person
      // beside its participle ("perde", "perse"), which in -ere may be an
      // adjective's endings: the rule of two kinds cannot see either.
      {L("rimuovere"), {}},
      {L("perdere"), {}},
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

// How much of a verb the help uses: none of it; only its participle, which
// agrees as an adjective does ("effettuato", "effettuata", "effettuate" are
// one word, "solito" "solite" too, but neither "solo" nor "sola" is one of
// theirs); or the whole verb.
enum class VerbUse { None, Participle, Whole };

struct Verb {
  QString stem;
  const VerbClass* verbClass;
  VerbUse use = VerbUse::Whole;
  QString Infinitive() const {
    return JoinVerb(stem, verbClass->endings.front().text, verbClass->conjugation);
  }
};

const VerbClass& ClassOf(Conjugation conjugation) {
  return *std::find_if(VerbClasses().begin(), VerbClasses().end(),
                       [&](const VerbClass& c) { return c.conjugation == conjugation; });
}

// The participle the infinitive's ending makes (see ParticipleRules), in its
// four forms; none where no rule fits.
QStringList IrregularParticiple(const Verb& verb) {
  QStringList forms;
  const QString infinitive = verb.Infinitive();
  for (const ParticipleRule& rule : ParticipleRules()) {
    if (rule.conjugation != verb.verbClass->conjugation || !infinitive.endsWith(rule.infinitive)) continue;
    const QString stem = infinitive.chopped(rule.infinitive.size()) + rule.participle;
    for (QLatin1Char a : kAgreement) forms << stem + a;
  }
  return forms;
}

// The verb's forms, or its participle's alone where that is all the help
// uses of it.
QStringList VerbForms(const Verb& verb) {
  QStringList forms;
  for (const Ending& e : verb.verbClass->endings)
    if (verb.use == VerbUse::Whole || e.kind == FormKind::Participle)
      forms << JoinVerb(verb.stem, e.text, verb.verbClass->conjugation);
  forms << IrregularParticiple(verb);
  return forms;
}

// How much of the verb the help uses. The whole verb where it holds one of
// its forms that only a verb has (the infinitive, "-iamo", "-ete", "-ano",
// the gerund...) beside a form of another kind (a participle, say) or the
// third person ("esportare" beside "esporta"), or a verb in -are its third
// person beside its participle ("installa", "installato"); only the
// participle where it holds two of its regular forms and nothing else that
// only a verb has (a participle of the infinitive's own shape alone makes no
// verb: "alto" and "alta" are no forms of a verb "agliere"); nothing where
// a noun only looks like a form ("lettere", the plural of "lettera", is no
// infinitive; "sole" is no third person of "solito") or the help uses the
// word as a noun of its own. Which form the user typed does not count:
// every form finds what the others find. A verb in -ire whose present the
// help writes with -isc- has no other present: "fine" is no form of
// "finire" ("finisce").
VerbUse HelpUsesVerb(const Verb& verb, const std::set<QString>& vocabulary) {
  const Conjugation conjugation = verb.verbClass->conjugation;
  if (conjugation != Conjugation::Isc && IsKnownVerb(verb.Infinitive())) return VerbUse::Whole;
  const auto holds = [&](const QString& form) { return vocabulary.count(form) > 0 && !NounApartFromVerb(form); };
  if (conjugation == Conjugation::Ire) {
    const VerbClass& isc = ClassOf(Conjugation::Isc);
    const bool writesIsc = std::any_of(isc.endings.begin(), isc.endings.end(), [&](const Ending& e) {
      return e.text.startsWith(QLatin1String("isc")) && holds(JoinVerb(verb.stem, e.text, Conjugation::Isc));
    });
    if (writesIsc) return VerbUse::None;
  }
  std::set<FormKind> kinds;
  QStringList participles;
  bool third = false;
  for (const Ending& e : verb.verbClass->endings) {
    const QString form = JoinVerb(verb.stem, e.text, conjugation);
    if (e.kind == FormKind::Bare || !holds(form)) continue;
    // "-ere" and "-ire" are also the plural of a noun in -a the help holds.
    if (e.kind == FormKind::Infinitive && form.endsWith(QLatin1Char('e')) &&
        vocabulary.count(form.chopped(1) + QLatin1Char('a')) > 0)
      continue;
    if (e.kind == FormKind::Third) third = true;
    else kinds.insert(e.kind);
    if (e.kind == FormKind::Participle) participles << form;
  }
  const QStringList irregular = IrregularParticiple(verb);
  if (std::any_of(irregular.begin(), irregular.end(), holds)) kinds.insert(FormKind::Participle);
  const bool verbOnly = std::any_of(kinds.begin(), kinds.end(), [](FormKind k) { return k != FormKind::Participle; });
  if (verbOnly && (kinds.size() >= 2 || third)) return VerbUse::Whole;
  if (conjugation == Conjugation::Are && third && !participles.isEmpty()) return VerbUse::Whole;
  if (participles.size() >= 2) return VerbUse::Participle;
  return VerbUse::None;
}

// The verbs the help uses of which `word` is a form, each with how much of
// it the help uses.
std::vector<Verb> VerbsOf(const QString& word, const std::set<QString>& vocabulary) {
  std::vector<Verb> verbs;
  if (NounApartFromVerb(word)) return verbs;
  const auto add = [&](Verb verb, bool participle) {
    // Two letters make no stem: "dato" and "stati" are no verbs here.
    if (verb.stem.size() < 3) return;
    if (std::any_of(verbs.begin(), verbs.end(),
                    [&](const Verb& v) { return v.stem == verb.stem && v.verbClass == verb.verbClass; }))
      return;
    verb.use = HelpUsesVerb(verb, vocabulary);
    // A word that is no participle is no form of a verb used as one.
    if (verb.use == VerbUse::Whole || (verb.use == VerbUse::Participle && participle)) verbs.push_back(verb);
  };
  for (const VerbClass& c : VerbClasses()) {
    for (const Ending& e : c.endings) {
      if (!word.endsWith(e.text)) continue;
      const QString base = word.left(word.size() - e.text.size());
      QStringList stems{base};
      if (e.text.startsWith(QLatin1Char('i'))) stems << base + QLatin1Char('i');  // "cambi" + "iamo"
      if (base.endsWith(QLatin1String("ch")) || base.endsWith(QLatin1String("gh"))) stems << base.chopped(1);
      for (const QString& stem : stems)
        if (JoinVerb(stem, e.text, c.conjugation) == word) add({stem, &c}, e.kind == FormKind::Participle);
    }
  }
  // A participle of its own shape: "corretto" is "correggere"'s.
  for (const ParticipleRule& rule : ParticipleRules())
    for (QLatin1Char a : kAgreement) {
      const QString tail = QString(rule.participle) + a;
      if (!word.endsWith(tail)) continue;
      const QString infinitive = word.chopped(tail.size()) + rule.infinitive;
      add({infinitive.chopped(3), &ClassOf(rule.conjugation)}, true);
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
  if (word.size() <= 3 || InvariableNoun(word) ||
      std::any_of(word.begin(), word.end(), [](QChar c) { return !c.isLetter(); }))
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
  // A noun of its own is no number of a word that is not one: "premi" (the
  // prizes) is no plural of "preme"; nor is a word of one number only.
  const bool apart = NounApartFromVerb(word);
  forms.removeIf([&](const QString& f) {
    return f != word && (InvariableNoun(f) || (!apart && NounApartFromVerb(f)));
  });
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
  // A word typed with its last accent finds it written without as well, as
  // the program's captions write it ("Probabilita", "Unita"); that spelling
  // brings no verb of its own ("unita" of "unire" is not "unità").
  if (word.endsWith(QLatin1Char('\''))) return {word, word.chopped(1)};
  const QStringList numbers = NumberForms(word, vocabulary);
  if (NounApartFromVerb(word)) return numbers;
  QStringList verbForms;
  // Whether the word is a person of a verb in -ere or -ire ("mette"), which
  // has no singular or plural: the "-a" beside it is another person of the
  // verb ("metta"), which a caption may write for a word of its own.
  bool person = false;
  for (const QString& n : numbers) {
    // A plural the help holds may be a verb's ("modifiche" of "modifica");
    // one made up here is none.
    if (n != word && vocabulary.count(n) == 0) continue;
    for (const Verb& verb : VerbsOf(n, vocabulary)) {
      const QStringList forms = VerbForms(verb);
      // Only a form in -are has a noun's numbers ("modifica" "modifiche"):
      // every other ending is one of the verb's own, participles with theirs.
      const bool are = verb.verbClass->conjugation == Conjugation::Are;
      if (!are && n == word && forms.contains(word)) person = true;
      for (const QString& f : forms) {
        const QStringList numbered = are ? NumberForms(f, vocabulary) : QStringList{f};
        for (const QString& g : numbered)
          // No verb form ends in an accent: "unita" of "unire" is not "unità".
          if (!NounApartFromVerb(g) && !g.endsWith(QLatin1Char('\''))) verbForms << g;
      }
    }
  }
  QStringList forms = numbers;
  if (person) forms = {word, word + QLatin1Char('\'')};
  forms << verbForms;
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
  // Typed without the accent the help writes on its last letter ("unita"),
  // the word is that one ("unità"), not a form of a verb that looks like it
  // ("unita" of "unire"): it finds what the accented word finds.
  if (!word.endsWith(QLatin1Char('\'')) && vocabulary.count(word + QLatin1Char('\'')) > 0)
    return HelpWordForms(word + QLatin1Char('\''), vocabulary);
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

namespace {

// A caption: between straight quotes, the typographic ones or the angle
// ones, on one line and short as a caption is; a quoted sentence is none.
const QRegularExpression& CaptionQuote() {
  static const QRegularExpression quoted(
      QStringLiteral("\"([^\"\n]{1,60})\"|\u201C([^\u201D\n]{1,60})\u201D|\u00AB([^\u00BB\n]{1,60})\u00BB"));
  return quoted;
}

}  // namespace

QStringList HelpCaptions(const QString& text) {
  QStringList captions;
  for (auto m = CaptionQuote().globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch match = m.next();
    for (int i = 1; i <= 3; ++i)
      if (match.hasCaptured(i)) captions << match.captured(i).trimmed();
  }
  return captions;
}

HelpIndex::HelpIndex(std::vector<HelpPageText> pages) : pages_(std::move(pages)) {
  entries_.reserve(pages_.size());
  for (const HelpPageText& p : pages_) {
    Entry e;
    e.text = WordSet(p.text + QLatin1Char('\n') + p.keywords);
    e.title = WordSet(p.title);
    // A page's key words weigh as its headings: they say what it is about;
    // so do the captions its text quotes, the names of the controls it
    // describes ("Numero copie").
    const QStringList captions = HelpCaptions(p.text);
    const QString lines = p.title + QLatin1Char('\n') + p.headings + QLatin1Char('\n') + p.keywords +
                          QLatin1Char('\n') + captions.join(QLatin1Char('\n'));
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      std::set<QString> words = WordSet(line);
      e.headings.insert(words.begin(), words.end());
      if (words.size() >= 2) e.lines.push_back(std::move(words));
    }
    // The words the text holds only between quotes, in its captions.
    QString uncaptioned = p.text;
    uncaptioned.replace(CaptionQuote(), QStringLiteral("\n"));
    const std::set<QString> free = WordSet(uncaptioned + QLatin1Char('\n') + p.keywords);
    for (const QString& c : captions)
      for (const QString& w : HelpWords(c))
        if (free.count(w) == 0) e.captionOnly.insert(w);
    e.task = IsTaskPage(p.page);
    vocabulary_.insert(e.text.begin(), e.text.end());
    const QString lower = (p.text + QLatin1Char('\n') + p.keywords).toLower().normalized(QString::NormalizationForm_C);
    for (const QString& w : lower.split(WordBreak(), Qt::SkipEmptyParts)) {
      const QStringList folded = HelpWords(w);
      if (folded.size() == 1) written_.emplace(folded.front(), w);
    }
    entries_.push_back(std::move(e));
  }
}

std::vector<std::string> HelpIndex::Rank(const QString& words) const {
  struct Found {
    int weight;
    bool together;
    bool task;
    double share;
    QString title;
    std::string page;
  };
  // A word typed twice, or in two of its forms, counts once.
  WantedForms typed;
  // Per typed word, its forms the help also holds with their last accent,
  // where the word is not that spelling itself (see FormsOnPage).
  std::vector<std::set<QString>> accented;
  for (const QString& w : HelpWords(words)) {
    if (std::any_of(typed.begin(), typed.end(), [&](const QStringList& forms) { return forms.contains(w); }))
      continue;
    typed.push_back(HelpWordForms(w, vocabulary_));
    std::set<QString>& spelt = accented.emplace_back();
    const QString bare = w.endsWith(QLatin1Char('\'')) ? w.chopped(1) : w;
    for (const QString& f : typed.back())
      if (f != bare && vocabulary_.count(f + QLatin1Char('\'')) > 0) spelt.insert(f);
  }
  if (typed.empty()) return {};
  std::vector<Found> found;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const Entry& e = entries_[i];
    WantedForms wanted;
    for (std::size_t k = 0; k < typed.size(); ++k) wanted.push_back(FormsOnPage(typed[k], accented[k], e.captionOnly));
    if (!std::all_of(wanted.begin(), wanted.end(), [&](const QStringList& w) { return HoldsAny(e.text, w); }))
      continue;
    int weight = 0;
    for (const QStringList& w : wanted) weight += HoldsAny(e.title, w) ? 3 : HoldsAny(e.headings, w) ? 2 : 1;
    // Two words or more in one heading or caption name what the page is
    // about ("Numero copie"), more than the same words apart.
    const bool together = wanted.size() >= 2 && std::any_of(e.lines.begin(), e.lines.end(), [&](const auto& line) {
      return std::all_of(wanted.begin(), wanted.end(), [&](const QStringList& w) { return HoldsAny(line, w); });
    });
    const HelpPageText& p = pages_[i];
    found.push_back({weight, together, e.task, TitleShare(p.title, wanted), p.title, p.page});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    if (a.together != b.together) return a.together;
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

namespace {

// Whether `a` and `b` are one letter apart: one changed, added or left out,
// or two neighbours swapped.
bool OneLetterOff(const QString& a, const QString& b) {
  const qsizetype n = a.size(), m = b.size();
  if (a == b || std::abs(n - m) > 1) return false;
  qsizetype i = 0;
  while (i < std::min(n, m) && a[i] == b[i]) ++i;
  if (n == m) {
    if (a.mid(i + 1) == b.mid(i + 1)) return true;  // one changed
    return i + 1 < n && a[i] == b[i + 1] && a[i + 1] == b[i] && a.mid(i + 2) == b.mid(i + 2);  // two swapped
  }
  // One added or left out: the longer without its letter at i is the shorter.
  return n > m ? a.mid(i + 1) == b.mid(i) : a.mid(i) == b.mid(i + 1);
}

}  // namespace

QString HelpIndex::NearWords(const QString& words) const {
  const QStringList typed = HelpWords(words);
  QStringList out;
  bool changed = false;
  for (const QString& w : typed) {
    const QStringList forms = HelpWordForms(w, vocabulary_);
    const bool found = std::any_of(forms.begin(), forms.end(), [&](const QString& f) { return vocabulary_.count(f) > 0; });
    const QString bare = w.endsWith(QLatin1Char('\'')) ? w.chopped(1) : w;
    if (found || bare.size() <= 3) {
      out << w;
      continue;
    }
    QString best;
    std::size_t bestPages = 0;
    for (const QString& v : vocabulary_) {
      const QString vBare = v.endsWith(QLatin1Char('\'')) ? v.chopped(1) : v;
      if (!OneLetterOff(bare, vBare)) continue;
      const auto pages = static_cast<std::size_t>(
          std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text.count(v) > 0; }));
      if (pages > bestPages) {  // the set is in order: the first of equals stays
        best = v;
        bestPages = pages;
      }
    }
    if (best.isEmpty()) {
      out << w;
      continue;
    }
    const auto spelt = written_.find(best);
    out << (spelt != written_.end() ? spelt->second : best);
    changed = true;
  }
  return changed ? out.join(QLatin1Char(' ')) : QString();
}

std::vector<std::string> RankHelpPages(const std::vector<HelpPageText>& pages, const QString& words) {
  return HelpIndex(pages).Rank(words);
}

}  // namespace kvt
