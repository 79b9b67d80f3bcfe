/*
 * Holds the board as a fixed table, column first and row second, and tells which window a cell
 * opens. BoardCellAt is the bounds-checked way into the table; PrepareConditionEditor goes through
 * it, stores the id to edit in shell.CurrentConditionId and returns the window's name for the
 * caller to open. The popup and colour code address cells by the same numbers, so moving a row
 * here means changing RightClickOf and FamilyCells too.
 */
#include "conditions/board/board_cells.h"

#include "core/program_state.h"

namespace kvt {
namespace {

constexpr int K = kKeepCurrentConditionId;

// Several cells open the same window, and the id handed over tells them apart: ConBuconero gets 3
// from Dispari and 19 from Distanze pari disp. The id is not always the condition's own number:
// Casella hands over 1, while its conditions are 119 to 123.
constexpr std::array<std::array<BoardCell, kBoardRows>, kBoardCols> kCells = {{
    {{
        {"Baricentro", "CondBaricentro", 1, false},
        {"Casella", "Condizioni3", 1, false},
        {"Colonne filtro And", "ColonneFiltro", 1, false},
        {"Confronta Col.Vin.", "CondizUguVerticale", 46, false},
        {"Consecutivi Tot+Max", "ConBuconero", 63, false},
        {"Consecutivi", "CondizSequenze", 5, false},
        {"Cosecut.Pronostico", "CondizSequenze", 48, false},
        {"Ritardo Ambi", "CondizAmbo", K, false},
        {"", "", K, false},
        {"Dispari", "ConBuconero", 3, false},
        {"Distanza", "CondizioniTre", 1, false},
        {"Distanze pari disp.", "ConBuconero", 19, false},
        {"Gemelli", "CondizSola", 12, false},
        {"Gruppi pari dispari", "ConBuconero", 21, false},
        {"Interruzioni", "CondizSequenze", 15, false},
        {"Numero di Cifre", "CondizCifree", 110, false},
        {"Pari", "ConBuconero", 1, false},
        {"Pari dispari", "CondizTre", 51, false},
        {"Ritardo Somma Ambata", "CondizAmbata", 0, false},
        {"Debug", "DebuGG", K, true},
        {"Rendimento Condiz.", "RendimentoCondizione", K, true},
    }},
    {{
        {"Ponte", "ConBuconero", 13, false},
        {"Presenza Cifra", "CondizCifre", 1, false},
        {"Posiz. Decina Unità", "CondizCifrePerCasella", 88, false},
        {"Resto", "CondResti", 1, false},
        {"Quadri And Or", "ColAndOr", 1, false},
        {"Simmetrie", "CondizSequenze", 9, false},
        {"Sequenze", "CondizSequenze", 38, false},
        {"Sequele pari disp.", "SequeleDue", 23, false},
        {"Somma", "CondizioneDue", 1, false},
        {"Distanza tra Numeri", "Condizioni4", 1, false},
        {"Somma Decine Un.", "CondDecUnita", 0, false},
        {"Somma Uni.Dec. Diff.", "ConDecPiuUniDiff", K, false},
        {"Vortice Diretto", "ConBuconero", 34, false},
        {"Vortice Inverso", "ConBuconero", 36, false},
        {"Somme + Picchetto", "PicchettoSomma", K, false},
        {"Ritardi Vari", "CondRitardiVari", K, false},
        {"Faccio Tutto io", "RendimentoCondizioni", K, true},
        {"Nati Stanchi", "InsCondizione", K, true},
        {"Link", "Links", K, false},
        {"Punti tra Condiz.", "LinksPunti", K, false},
        {"Livelli", "livellazione", K, false},
    }},
}};

}  // namespace

const BoardCell* BoardCellAt(int col, int row) {
  // Must come before the casts, because a negative number cast to std::size_t becomes a huge
  // index.
  if (col < 0 || col >= kBoardCols || row < 0 || row >= kBoardRows) return nullptr;
  return &kCells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

std::string_view PrepareConditionEditor(ProgramState& state, int col, int row) {
  // Any column past the first reads as the second.
  const BoardCell* cell = BoardCellAt(col <= 0 ? 0 : 1, row);
  // Returns before CurrentConditionId is written, so the blank cell leaves it alone. As a normal
  // case, column 1, row 0 sets it to 13 and returns "ConBuconero".
  if (cell == nullptr || cell->opens.empty()) return {};
  if (cell->handedId != kKeepCurrentConditionId) state.shell.CurrentConditionId = cell->handedId;
  return cell->opens;
}

}  // namespace kvt
