#include "app/help_topics.h"

namespace kvt {

namespace {

// Numbers below 3000 are the ones windows already carry (the rule editors,
// the prediction board, the matrix manager); the other windows number from
// 3001 up. A number, once given, stays with its window.
const std::vector<HelpTopicEntry> kTopics = {
    // Windows that carry their own numbers.
    {2034, "livellazione"},
    {2078, "Links"},
    {2079, "LinksPunti"},
    {2097, "Pronostico"},
    {2096, "Pronostico"},  // its music panel
    {2031, "GestioneColFiltro"},  // opened on matrices
    {2063, "GestioneColFiltro"},  // opened on systems and draw files
    // The other windows, by area.
    // Main windows
    {3001, "CondizioniInGioco"},
    {3002, "Guida"},
    {3003, "Forum"},
    {3004, "PersonalizzaBarra"},
    {3005, "DatiRicevitoria"},
    {3006, "FineApri"},
    // Archive
    {3007, "ColonneUscite"},
    {3008, "Collegamento"},
    {3009, "CollegamentoAgg"},
    {3010, "CopiaArchivio"},
    {3011, "Ricerca"},
    {3012, "Ricercapersonale"},
    // Systems
    {3013, "Sviluppatore"},
    {3014, "GestioneSistemi"},
    {3015, "GestioneSalva"},
    {3016, "GestioneUnione"},
    {3017, "UnisciColonne"},
    {3018, "ConfrontaColonne"},
    {3019, "ImportaDaTesto"},
    {3020, "Importa"},
    // Conditions
    {3021, "CondizioneDue"},
    {3022, "Condizioni3"},
    {3023, "CondizioniTre"},
    {3024, "Condizioni4"},
    {3025, "CondBaricentro"},
    {3026, "ConBuconero"},
    {3027, "CondizSequenze"},
    {3028, "CondResti"},
    {3029, "CondizSola"},
    {3030, "CondizTre"},
    {3031, "SequeleDue"},
    {3032, "Sequele1"},
    {3033, "CondizCifre"},
    {3034, "CondizCifree"},
    {3035, "CondizCifrePerCasella"},
    {3036, "CondDecUnita"},
    {3037, "ConDecPiuUniDiff"},
    {3038, "CondizUguVerticale"},
    {3039, "CondizAmbo"},
    {3040, "CondizAmbata"},
    {3041, "CondRitardiVari"},
    {3042, "PicchettoSomma"},
    {3043, "PicchettoS"},
    {3044, "ColonneFiltro"},
    {3045, "ColonneFiltroUguali"},
    {3046, "ColonneFiltroCambia"},
    {3047, "ColonneFiltroElimona"},
    {3048, "ColonneFiltroMatr"},
    {3049, "ColAndOr"},
    // Condition assistants
    {3050, "InsCondizione"},
    {3051, "RendimentoCondizioni"},
    {3052, "GestioneCondiz"},
    {3053, "RendimentoCondizione"},
    {3054, "DebuGG"},
    {3055, "video"},
    // System analysis
    {3056, "ColonneSulVideo"},
    {3057, "spoglio"},
    {3058, "Tortaa"},
    {3059, "Comfronto"},
    {3060, "Comfronto2"},
    {3061, "Confrontiamo"},
    // Statistics
    {3062, "StatisticheS"},
    {3063, "StatAnalisi"},
    {3064, "StatAnalisi2"},
    {3065, "StatAnalisi3"},
    {3066, "StatAnalisi4"},
    {3067, "NumeriSpia"},
    {3068, "StatAmbi"},
    {3069, "StataaTerni"},
    {3070, "StatRitardatari"},
    {3071, "StatComputer"},
    {3072, "StatEsportaPronostico"},
    // Reduced systems
    {3073, "GestRidotti"},
    {3074, "Ridotti"},
    {3075, "GestioneRidotto"},
    {3076, "GestRidottiP"},
    {3077, "CedolinaConDisegno"},
    {3078, "CedolinaConDisApri"},
    // Crossword
    {3079, "Cruciverba"},
    {3080, "CruciverbaApri"},
    {3081, "Cruciverba3"},
    {3082, "CruciverbaSpoglio"},
    {3083, "CruciverbaInformazioni"},
    // Printing and the shop
    {3084, "ImpostaStampa"},
    {3085, "StampaTab"},
    {3086, "ImpostaStampante"},
    {3087, "ImpostaStampante5"},
    {3088, "PannelloCreazone"},
    {3089, "GestionePanello"},
    {3090, "InposCedolina"},
    {3091, "InposCe2"},
    {3092, "Quote"},
    {3093, "DatiClienti"},
    {3094, "Montepremi"},
    {3095, "frm_PrinterPreview"},
    {3096, "F_Anteprima"},
    {3097, "F_SelPagine"},
    // Added later
    {3098, "ExchangeColumnsTextFile"},  // the file dialog of the columns' text save
    {3099, "ImpostaStampaSistema"},  // the printers' dialog "Imposta stampa"
    {3100, "DrawCrosswordProspectus"},  // the preview of the crossword's prospectus
    {3101, "Serovanta"},  // the main window, its menus and toolbar
    {3102, "Frm_P2"},  // the listing's preview "Anteprima Tabulato:"
};

}  // namespace

const std::vector<HelpTopicEntry>& HelpTopics() { return kTopics; }

int HelpTopicOfForm(std::string_view form) {
  for (const HelpTopicEntry& e : kTopics)
    if (form == e.form) return e.topic;
  return 0;
}

std::string HelpPageOfTopic(int topic) {
  if (topic == 0) return kHelpContentsPage;
  for (const HelpTopicEntry& e : kTopics)
    if (e.topic == topic) return std::string("finestre/") + e.form + ".html";
  return {};
}

std::string HelpPageFor(int topic, std::string_view form) {
  // A topic the table does not hold is one of the window's own (a condition
  // editor names its topic after the condition shown): the window's page.
  std::string page = topic != 0 ? HelpPageOfTopic(topic) : std::string();
  if (page.empty()) page = HelpPageOfTopic(HelpTopicOfForm(form));
  return page;
}

}  // namespace kvt
