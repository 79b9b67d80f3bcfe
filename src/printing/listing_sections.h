// One listing of the current system: the preparation that the listing
// window runs on its own thread (counts, the job name, the cost, the name
// tables, the normalised guarantee, the number of columns to print) and the
// recording of the sections, which may run on a worker: the cost block, the
// head, the summary box, the numbers in play, the conditions, the links and
// points, the AND filter columns, the quadri, the level settings and the
// columns, in a fixed order. Each section is a function of a ListingContext.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "core/state/basic_types.h"
#include "printing/listing_printer.h"

namespace kvt {

struct ProgramState;

// The sections of the listing window, by the index of its boxes.
enum ListingSection : int {
  kSectionNumbers = 0,      // "Numeri in gioco"
  kSectionConditions = 1,   // "Condizioni"
  kSectionFilterColumns = 2,  // "Colonne filtro AND"
  kSectionQuadri = 3,       // "Colonne filtro  AND OR"
  kSectionColumns = 4,      // "Stampa Colonne"
  kSectionLinks = 5,        // "Link Condizioni, e Punti tra Condizioni"
};


struct ListingRequest {
  std::array<Long, 6> sections{};  // ListingSections: 1 = chosen
  bool columnsOnly = false;        // another window prints the columns alone
};

// What the preparation hands the recording.
struct ListingPlan {
  bool printNothing = false;  // the device could not start its document
  Long numbersInPlay = 0;
  Long integralColumns = 0;
  Long guaranteeShown = 0;
  std::vector<std::string> conditionNames;  // ListingConditionNames, ids 0..200
  std::array<std::string, 56> numberCells;  // ListingNumberCells
  Long columnCount = 0;  // columns the columns section prints (0: none)
};

// The columns the columns section prints before the store's limit applies.
Long ListingColumnsWanted(const ProgramState& s);

// Runs on the window's thread before the recording: the job name, the cost
// (and the board's cost label), the normalised GuaranteeSetting, the tables;
// "Troppe Colonne...!" when the store holds fewer columns than the system.
ListingPlan PrepareListing(ProgramState& s, const ListingRequest& request);

// What a section printer works with. The state is only read.
struct ListingContext {
  const ProgramState& state;
  ListingPrinter& out;
  const ListingPlan& plan;
  const ListingRequest& request;
  const std::atomic<bool>& stop;  // "Annulla:" asked
  // ListingLineWidth: the widest row of a line block, set by the sections
  // that lay blocks side by side and kept from one to the next.
  Long lineWidth = 0;
};

struct ListingOutcome {
  bool stopped = false;  // the columns section stopped at "Annulla:"
  int failure = 0;       // the error number that ended the listing, 0 when none
};

// Records the sections on the printer's device (started and set up by the
// caller). Never throws: a failure comes back as its number.
ListingOutcome RecordListing(const ProgramState& s, ListingPrinter& out, const ListingPlan& plan,
                             const ListingRequest& request, const std::atomic<bool>& stop);

// ---- the sections --------------------------------------------------------
void PrintListingCostBlock(ListingContext& ctx);
void PrintListingHead(ListingContext& ctx);
void PrintListingSummary(ListingContext& ctx);
void PrintListingNumbers(ListingContext& ctx);
// The conditions table, the eleven-value block, "Pari Dispari" and
// "Ritardo Somma Ambata".
void PrintListingConditionTable(ListingContext& ctx);
// "Ritardo Ambi" (id 142) and "Ritardi Vari" (id 78).
void PrintListingDelayTables(ListingContext& ctx);
// The digit count, digit-per-position, digit presence and remainder rows,
// then the sums and the sums of tens and units as range lists.
void PrintListingDigitsAndSums(ListingContext& ctx);
// "Somma Picchetto" (id 143) in line blocks.
void PrintListingPicchetto(ListingContext& ctx);
// "Baricentro", "Distanza", "Casella" and "Distanza tra numeri" as range lists.
void PrintListingValueTables(ListingContext& ctx);
// "Link Condizione" and "Punti tra Condizione".
void PrintListingLinksAndPoints(ListingContext& ctx);
// The AND filter columns in line blocks and the equal points / consecutives limits.
void PrintListingFilterColumns(ListingContext& ctx);
// The active quadri AND/OR with their filter columns, and the closing counts.
void PrintListingQuadri(ListingContext& ctx);
// "Impostazioni Livelli" and "Livelli Mescolati", when any recovery cell of
// the counted families carries a level.
void PrintListingLevels(ListingContext& ctx);
// The columns of the system in column blocks; false when "Annulla:" stopped it.
bool PrintListingColumns(ListingContext& ctx);

}  // namespace kvt
