/*
 * Describes the main window's menus and toolbar as constant data: the index, caption, shortcut,
 * form name and flags of the menu entries, and the name and form of the toolbar buttons. The menus
 * are built once on first use and kept until the program ends, and the lookup by array searches
 * that same copy. Code elsewhere points at an entry by array and index, as main.cpp does with
 * "MenuColVincenti" and 3 for "Musica midi", so changing either one breaks such callers. Form
 * names are compared letter by letter, for instance by HelpTopicOfForm, where "GestioneSistemi"
 * gives topic 3014.
 */
#include "app/main_menu.h"

namespace kvt {

namespace {

// Short names keep the rows below readable. The flags are joined with |, as in D | C, so each
// needs a bit of its own.
constexpr unsigned H = kEntryHidden;
constexpr unsigned D = kEntryStartsDisabled;
// Independent of D: "Ritardi Vari" carries C alone, while "Stampa schedine" carries both and so
// also starts disabled.
constexpr unsigned C = kEntryColumnCommand;

// A row reads index, caption, shortcut, form, flags and, for some conditions, a last number. The
// index is written out because it is not the position: gaps and rows out of order are kept, and
// renumbering them would shift what callers ask for. An empty form names no window, so such an
// entry needs its own handling by index.
std::vector<MenuDef> BuildTable() {
  std::vector<MenuDef> t;
  // The & marks the letter that opens the menu with Alt; the eleven menus use eleven different
  // letters, which a new caption must respect. Entries 2 and 3 share the form "GestioneSistemi",
  // so only the index tells them apart. The doubled backslash in "Import\\Export" shows as one.
  t.push_back({"MenuFile1", "&Sistemi", "MenuFile",
               {{1, "Nuovo", "", "", 0},
                {2, "Apri", "F3", "GestioneSistemi", 0},
                {3, "Apri sistemi versione precedente", "", "GestioneSistemi", 0},
                {4, "Salva", "", "", 0},
                {5, "Salva col nome", "", "GestioneSalva", 0},
                {6, "Import\\Export", "", "Importa", 0},
                {7, "-", "", "", 0},
                {8, "Salva colonne su file di testo", "", "ExchangeColumnsTextFile", D | C},
                {9, "Importa colonne da file di testo", "", "ImportaDaTesto", 0},
                {10, "-", "", "", 0},
                {11, "Esci", "F2", "", 0}}});
  // Several conditions share one form and differ by the last number: "ConBuconero" comes with 3
  // for "Dispari", 1 for "Pari" and 13 for "Ponte". A wrong number would therefore still name an
  // existing window, but for another condition. Entry 9 is a row of dashes, not the single "-" of
  // 40 and 43, so a test for exactly "-" does not match it.
  t.push_back({"CondProgramm", "&Condizioni", "CondProgramma",
               {{1, "Baricentro", "", "CondBaricentro", 0, 1},
                {2, "Casella", "", "Condizioni3", 0, 1},
                {3, "Colonne filtro AND", "", "ColonneFiltro", 0, 1},
                {4, "Confronta Colonne Vincenti", "", "CondizUguVerticale", 0, 46},
                {5, "Consecutivita Tot Max", "", "ConBuconero", 0, 63},
                {6, "Consecutivi", "", "CondizSequenze", 0, 5},
                {7, "Consecutività Pronostico", "", "CondizSequenze", 0, 48},
                {8, "Ritardo Ambi", "", "CondizAmbo", 0},
                {9, "---------", "", "", 0},
                {10, "Dispari", "", "ConBuconero", 0, 3},
                {11, "Distanza", "", "CondizioniTre", 0, 1},
                {12, "Distanze pari dispari", "", "ConBuconero", 0, 19},
                {13, "Gemelli", "", "CondizSola", 0, 12},
                {14, "Gruppi pari dispari", "", "ConBuconero", 0, 21},
                {15, "Interruzioni", "", "CondizSequenze", 0, 15},
                {16, "Numero di Cifre", "", "CondizCifree", 0, 110},
                {17, "Pari", "", "ConBuconero", 0, 1},
                {18, "Pari dispari", "", "CondizTre", 0, 51},
                {19, "Ritardo Somma Ambata", "", "CondizAmbata", 0},
                {20, "Ponte", "", "ConBuconero", 0, 13},
                {21, "Presenze Cifre", "", "CondizCifre", 0, 1},
                {22, "Posizione Unità Decine", "", "CondizCifrePerCasella", 0, 88},
                {23, "Resto", "", "CondResti", 0, 1},
                {24, "Quadri AND OR", "", "ColAndOr", 0, 1},
                {25, "Simmetrie", "", "CondizSequenze", 0, 9},
                {26, "Sequenze", "", "CondizSequenze", 0, 38},
                {27, "Sequele Pari Dispari", "", "SequeleDue", 0, 23},
                {28, "Somma", "", "CondizioneDue", 0, 1},
                {29, "Distanza tra Numeri", "", "Condizioni4", 0, 1},
                {30, "Somma Decine Unità", "", "CondDecUnita", 0, 0},
                {31, "Somma Decine+Unità Differenti", "", "ConDecPiuUniDiff", 0},
                {32, "Vortice diretto", "", "ConBuconero", 0, 34},
                {33, "Vortice inverso", "", "ConBuconero", 0, 36},
                {34, "Somme + Somme Picchetto", "", "PicchettoSomma", 0, 1},
                {35, "Ritardi Vari", "", "CondRitardiVari", C, 1},
                {36, "Debug", "", "DebuGG", 0},
                {37, "Faccio Tutto Io", "", "RendimentoCondizioni", 0},
                {38, "Nati Stanchi", "", "InsCondizione", 0},
                {39, "Rendimento Condizione", "", "RendimentoCondizione", 0},
                {40, "-", "", "", 0},
                {41, "Link", "", "Links", 0},
                {42, "Punti tra Condizioni", "", "LinksPunti", 0},
                {43, "-", "", "", 0},
                {44, "Livello", "", "livellazione", 0}}});
  // Index 6 is not used. Entries 9 and 10 are hidden but keep their rows, so their indexes still
  // lead to an entry.
  t.push_back({"Condizion", "&Elaborazione", "Condizioni",
               {{1, "Imposta sistema", "F11", "Sviluppatore", 0},
                {2, "Pronostico statistico", "", "StatComputer", 0},
                {3, "Sviluppa Colonne", "F5", "", 0},
                {4, "Condizioni sul sistema", "", "video", D},
                {5, "Cruciverba", "F12", "Cruciverba", 0},
                {7, "-", "", "", 0},
                {8, "Condizioni uno", "", "Sequele1", 0},
                {9, "Pronostico", "", "", H},
                {10, "Condizioni", "", "", H},
                {11, "-", "", "", 0},
                {12, "Inserisci Picchetti", "", "PicchettoS", 0}}});
  // Shortcuts must be unique across all the menus, not just within one, since Qt triggers neither
  // action when two share a key. F4, F6 and F7 are taken here.
  t.push_back({"MenuColSistema", "A&nalizza sistema", "ColonneSistema",
               {{1, "Colonne sul video", "F6", "ColonneSulVideo", 0},
                {2, "Spoglio", "F7", "spoglio", 0},
                {3, "Distribuzione segni", "", "Tortaa", 0},
                {4, "Grafico vincite", "", "Comfronto", 0},
                {5, "Distribuzione vincite", "F4", "Comfronto2", 0},
                {6, "Confronto Sistema Archivio", "", "Confrontiamo", 0}}});
  // The array is "MenuColVincenti" although the menu is named "MenuStatistiche"; lookups use the
  // former. Indexes start at 0 and skip 1, so "Musica midi", the third row, is entry 3 and not 2.
  t.push_back({"MenuStatistiche", "&Utilità", "MenuColVincenti",
               {{0, "Editor ridotti", "", "Ridotti", 0},
                {2, "Dividi in quote", "", "Quote", 0},
                {3, "Musica midi", "", "", 0},
                {4, "Inserisci sfondo", "", "", 0},
                {5, "Togli sfondo", "", "", 0},
                {6, "-", "", "", 0},
                {7, "Unisci sistemi", "", "UnisciColonne", 0},
                {8, "Confronta Colonne", "", "ConfrontaColonne", 0}}});
  // These windows are also reached from "CondProgramma", but flags belong to the entry, not the
  // window: "InsCondizione" starts disabled here and enabled there.
  t.push_back({"ElCon", "Elabora Condi&zioni", "ElabCondiz",
               {{1, "Nati Stanchi...", "", "InsCondizione", D | C},
                {2, "Faccio Tutto io...", "", "RendimentoCondizioni", 0},
                {3, "-", "", "", 0},
                {4, "Rendimento Condizioni", "", "RendimentoCondizione", 0}}});
  // Backup and restore both name "CopiaArchivio", so whoever opens it must pass on whether entry 4
  // or 5 was chosen.
  t.push_back({"MenuArchivi", "&Archivio", "MenuArchivio",
               {{1, "Aggiornamento archivio", "F9", "ColonneUscite", 0},
                {2, "Aggiornamento tramite Internet", "", "Collegamento", 0},
                {3, "-", "", "", 0},
                {4, "Backup Archivio", "", "CopiaArchivio", 0},
                {5, "Ripristina Archivio", "", "CopiaArchivio", 0},
                {6, "-", "", "", 0},
                {7, "Impostazioni di Ricerca", "", "Ricerca", 0}}});
  t.push_back({"Statis", "Statist&iche", "StatistTutte",
               {{0, "Debug della colonna Vincente", "", "DebuGG", 0},
                {1, "Ritardi", "", "StatisticheS", 0},
                {2, "Analisi sulle Combinazioni", "", "StatAnalisi", 0},
                {3, "Analisi sulle Combinazioni 2", "", "StatAnalisi2", 0},
                {4, "Frequenza Numeri in Cicli", "", "StatAnalisi3", 0},
                {5, "Frequenza dei 55 Numeri", "", "StatAnalisi4", 0},
                {6, "Numeri Spia", "", "NumeriSpia", 0},
                {7, "Tutti gli Ambi", "", "StatAmbi", 0},
                {8, "Tutti i Terni", "", "StataaTerni", 0},
                {9, "-", "", "", 0},
                {10, "Giochiamo sui Ritardi", "", "StatRitardatari", 0}}});
  // Entry 1 has neither caption nor form and stays hidden; it only holds its index.
  t.push_back({"MenuStamp", "S&tampa", "MenuStampa",
               {{0, "Taratura stampante", "", "TaraturaStampante", 0},
                {1, "", "", "", H},
                {2, "Stampa schedine", "F8", "ImpostaStampa", D | C},
                {3, "Stampa tabulato", "", "StampaTab", D | C},
                {4, "Imposta stampa", "", "", 0},
                {5, "-", "", "", 0},
                {6, "Import\\Export", "", "Importa", 0},
                {7, "Prospetto Montepremio", "", "Montepremi", 0}}});
  // The separator, index 5, is written last, after 6 and 7, so this list must not be searched as
  // if sorted by index.
  t.push_back({"Ricevitorie", "&Ricevitoria", "Ricevitori",
               {{0, "Ridotti Immediati", "Ctrl+A", "GestRidotti", 0},
                {1, "Schedine da Banco", "Ctrl+B", "", H},
                {2, "Ridotti Automatici", "Ctrl+C", "", H},
                {3, "Ridotti a Piramide", "", "CedolinaConDisegno", 0},
                {4, "Partecipanti", "", "DatiClienti", 0},
                {6, "Cedolina su Schedine", "", "InposCe2", 0},
                {7, "Dati della ricevitoria", "", "DatiRicevitoria", 0},
                {5, "-", "", "", 0}}});
  t.push_back({"MenHel", "&Help", "MenHelp",
               {{1, "Help", "", "", 0},
                {3, "Controlla aggiornamento Programma", "", "CollegamentoAgg", 0},
                {4, "Home Page", "", "", 0},
                {6, "Informazioni su: KVT-Serovanta", "", "", 0}}});
  return t;
}

}  // namespace

const std::vector<MenuDef>& MainMenuTable() {
  // A local static is built on the first call, even if several threads arrive at once, and never
  // changes afterwards. References and pointers into it hold until the program ends.
  static const std::vector<MenuDef> table = BuildTable();
  return table;
}

const std::vector<ToolbarButtonDef>& ToolbarTable() {
  // The first text is the button's own name, not the form's: "Torta" goes with "Tortaa",
  // "Statistiches" with "video". Rows with both texts empty stand between groups of buttons and
  // take up a position in the list, so "ColonneVideo" is at position 4 counting from 0.
  static const std::vector<ToolbarButtonDef> table = {
      {"Nuovo", ""},
      {"Apri", "GestioneSistemi"},
      {"Salva", ""},
      {"", ""},
      {"ColonneVideo", "ColonneSulVideo"},
      {"Torta", "Tortaa"},
      {"ConfrontoStema", "Confrontiamo"},
      {"Probabilita", "Comfronto"},
      {"DistVincite", "Comfronto2"},
      {"Spoglio", "spoglio"},
      {"", ""},
      {"Sequele1", "Sequele1"},
      {"Cruciverba", "Cruciverba"},
      {"CedolinaConDis", "CedolinaConDisegno"},
      {"Ridotti", "Ridotti"},
      {"StampaSchedine", "ImpostaStampa"},
      {"StampaTabulato", "StampaTab"},
      {"Archivio", "ColonneUscite"},
      {"", ""},
      {"SoloCalcolo", ""},
      {"SviluppaLeColonne", ""},
      {"Statistiches", "video"},
      {"Quote", "Quote"},
      {"Collegamen", "Collegamento"},
      {"Chiudi", ""},
  };
  return table;
}

// Matches the array exactly, capitals included, and not the menu's name: "Condizioni" finds the
// menu "Condizion", while "Condizion" finds nothing. The first match wins, so arrays must stay
// distinct. The result belongs to the table and must not be deleted.
const MenuDef* MenuOfArray(std::string_view array) {
  for (const MenuDef& m : MainMenuTable())
    if (array == m.array) return &m;
  // An unknown or empty array ends here, so callers must check for null before reading the
  // entries.
  return nullptr;
}

}  // namespace kvt
