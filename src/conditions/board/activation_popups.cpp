/*
 * Decides what a right click on a board cell does and carries out the choice. RightClickOf turns a
 * column and row into a popup description, a flip or nothing; PreparePopup turns a popup
 * description into items with their state and caption, and the handlers further down write
 * ConditionActive or QuadroActive. The handlers report through run.PopupToggled, which
 * BeginBoardClick clears and EndBoardClick reads, so a click must run as begin, act, end.
 * ConditionHasSetting is asked both when the items are prepared and when a family or a single cell
 * is switched.
 */
#include "conditions/board/activation_popups.h"

#include <array>

#include "core/program_state.h"
#include "core/text_file.h"
#include "system/current_system.h"

namespace kvt {
namespace {

// These objects live as long as the program, which matters because CellRightClick and
// PreparedPopup keep plain pointers to them.
constexpr ActivationPopup kBaCentro{"BaCentroi", "BariCentro", "BaCentroo", "Tutto attivato", "Tutto disattivato", false};
constexpr ActivationPopup kCasella{"Attivacc", "Attiva Casella ", "Attivac", "Tutto attivato", "Tutto Disattivato", false};
constexpr ActivationPopup kDistanza{"Distanzai", "Distanza", "Distanzaa", "Tutto attivato", "Tutto disattivato", false};
constexpr ActivationPopup kSomma{"Sommai", "AttivaSomma", "Sommaa", "Tutto attivato", "Tutto disattivato", false};
constexpr ActivationPopup kSommaDU{"Sommduu", "AttivaSD", "Sommdu", "Tutto Attivato", "Tutto Disattivato", false};
constexpr ActivationPopup kSDUD{"SDUD2", "SomDecUni", "SDUD", "Tutto Attivato", "Tutto Disattivato", false};
constexpr ActivationPopup kResti{"Restiaa", "Attiva Resti", "restia", "Tutto attivato", "Tutto disattivato", false};
constexpr ActivationPopup kCifre{"ContaCifre11", "ContaCifre", "ContaCifre1", "Tutto attivato", "Tutto Disattivato", false};
// From here on the popups are shared: one menu can serve several cells, told apart by baseId.
// kBNVD, for example, serves rows 9, 11, 13 and 16 of the first column and rows 0, 12 and 13 of
// the second.
constexpr ActivationPopup kCMT{"CMTT", "Attiva Consecutivi Max Totale", "CMT", "", "", true};
constexpr ActivationPopup kBNVD{"BNVDD", "Vortice", "BNVD", "", "", true};
constexpr ActivationPopup kSeq3{"Seq33", "Sequenze", "Seq3", "Tutto attivato", "Tutto disattivato", true};
constexpr ActivationPopup kConsPron{"ConsPronostico", "Consecutivita Pronostico", "ConsPron", "Tuto Attivato", "Tutto Disattivato", true};
constexpr ActivationPopup kBulla{"Bulla33", "Bulla", "Bulla345", "Tutto attivato", "Tutto disattivato", true};
constexpr ActivationPopup kSeqMies{"SeqMiee", "Sequele", "SeqMies", "Tutto attivato", "Tutto disattivato", true};

// Both ends are included and the ids stay in item order. baseId is left 0, which suits the popups
// that are not shared.
CellRightClick Popup(const ActivationPopup& p, int from, int to) {
  CellRightClick c{RightClickKind::Popup, &p, 0, {}};
  for (int id = from; id <= to; ++id) c.ids.push_back(id);
  return c;
}
// The base is the number before the first condition, not the first condition itself: Shared(kSeq3,
// 14, 4) gives ids 15 to 18 with baseId 14. Passing the first id instead would shift each item by
// one.
CellRightClick Shared(const ActivationPopup& p, int base, int count) {
  CellRightClick c = Popup(p, base + 1, base + count);
  c.baseId = base;
  return c;
}
// No popup and exactly one id: FlipCellCondition takes that id from the front of the list.
CellRightClick Flip(int id) { return {RightClickKind::Flip, nullptr, 0, {id}}; }

bool AnyCellState(const ConditionsState& k, int id) {
  for (int v = 0; v <= 5; ++v)
    if (k.ConditionCellState(id, v) != 0) return true;
  return false;
}

// Both ends are included and the scan stops at the first hit. Calls can be nested to search a
// table with two indexes.
template <typename F>
bool Any(int from, int to, F&& f) {
  for (int v = from; v <= to; ++v)
    if (f(v)) return true;
  return false;
}

// Spells the five places of a parity pattern (ids 51 to 61) or a sequela pattern (ids 23 to 33);
// both offsets bring the id to 1..11. The second branch does not check the id, so the caller must.
// Symbols 0, 1, 2, 0, 1 for id 51 give "DP - DP", and a symbol outside 0..2 adds no text.
std::string Pattern(const ConditionsState& k, int id) {
  std::string text;
  if (id >= 51 && id <= 61) {
    for (int place = 1; place <= 5; ++place) {
      const int sym = k.ParityPatterns(id - 50, place);
      text += sym == 0 ? "D" : sym == 1 ? "P" : sym == 2 ? " - " : "";
    }
  } else {
    for (int place = 1; place <= 5; ++place) {
      const int sym = k.SequelaPatterns(id - 22, place);
      text += sym == 0 ? "D" : sym == 1 ? "P" : sym == 2 ? " * " : "";
    }
  }
  return text;
}

struct FixedCaption {
  int id;
  const char* on;
  const char* off;
};
// The size must equal the number of rows: too many rows do not compile, while a spare place would
// be a zeroed entry with null captions that matches id 0. Ids 114 and 118 have the same text in
// both states, so only the item's tick tells the state.
constexpr std::array<FixedCaption, 51> kCaptions = {{
    {125, "Baricentro totale attivata", "Baricentro totale disattivata"},
    {126, "Baricentro pari attivata", "Baricentro pari disattivata"},
    {127, "Baricentro dispari attivata", "Baricentro dispari disattivata"},
    {63, "Consecutivi Totali attivata", "Consecutivi Totali disattivata"},
    {64, "Consecutivi Max attivata", "Consecutivi Max disattivata"},
    {5, "Consecutivi 4         attivato", "Consecutivi 4         disattivata"},
    {6, "Consecutivi 3         attivato", "Consecutivi 3         disattivata"},
    {7, "Consecutivi 2         attivato", "Consecutivi 2         disattivata"},
    {8, "Consecutivi 2   P.n attivato", "Consecutivi 2   P.n disattivata"},
    {48, "Consecutivita 4 Attivata", "consecutivita 4 disattivata"},
    {49, "Consecutivita 3 Attivata", "consecutivita 3 disattivata"},
    {50, "Consecutivita 2 Attivata", "consecutivita 2 disattivata"},
    {3, "Dispari                     attivata", "Dispari                     disattivata"},
    {4, "Dispari consecutivi  attivata", "Dispari consecutivi  disattivata"},
    {115, "Distanza estrema attivata", "Distanza estrema disattivata"},
    {116, "Distanza minima attivata", "Distanza minima disattivata"},
    {117, "Distanza massima attivata", "Distanza massima disattivata"},
    {118, "Distanza media", "Distanza media"},
    {19, "Distanze pari       attivata", "Distanze pari       disattivata"},
    {20, "distanze dispari  attivata", "Distanze dispari  disattivata"},
    {21, "Gruppi pari       attivata", "Gruppi pari       disattivata"},
    {22, "Gruppi dispari  attivata", "Gruppi dispari  disattivata"},
    {15, "Interruzioni                    attivato", "Interruzioni                    disattivato"},
    {16, "Interruzioni pari              attivato", "Interruzioni pari              disattivato"},
    {17, "Interruzioni dispari         attivato", "Interruzioni dispari         disattivato"},
    {18, "Interr. consecutivi P.n   attivato", "Interr. consecutivi P.n  disattivato"},
    {1, "Pari                     attivata", "Pari                     disattivata"},
    {2, "Pari consecutivi  attivata", "pari consecutivi  disattivata"},
    {13, "Ponte                attivata", "Ponte                disattivata"},
    {14, "Ponte Passo n  attivata", "Ponte Passo n  disattivata"},
    {9, "Simmetrie totali      attivato", "Simmetrie totali      disattivata"},
    {10, "Simmetrie dirette    attivato", "Simmetrie dirette    disattivata"},
    {11, "Simmetrie inverse  attivato", "Simmetrie inverse  disattivata"},
    {38, "Sequenze 1 attivato", "Sequenze 1 disattivata"},
    {39, "Sequenze 2 attivato", "Sequenze 2 disattivata"},
    {40, "Sequenze 3 attivato", "Sequenze 3 disattivata"},
    {41, "Sequenze 4 attivato", "Sequenze 4 disattivata"},
    {111, "Somma totale attivata", "Somma totale disattivata"},
    {112, "Somma pari attivata", "Somma pari disattivata"},
    {113, "Somma dispari attivata", "Somma dispari disattivata"},
    {114, "Somma ritardi", "Somma ritardi"},
    {128, "Somma Decine attivata", "Somma Decine disattivata"},
    {129, "Somma Unita attivata", "Somma Unita disattivata"},
    {130, "Somma Tot Dec.+Uni. Attivata", "Somma Tot Dec.+Uni. disattivato"},
    {45, "Decine differenti attivata", "Decine differenti disattivata"},
    {62, "Unità Differenti attivata", "Unità Differenti disattivata"},
    {79, "Somma Decine Unità attivata", "Somma Decine Unità disattivata"},
    {34, "Vortice diretto attivata", "Vortice diretto disattivata"},
    {35, "Bracci diretto attivata", "Bracci diretto disattivata"},
    {36, "Vortice inverso attivata", "Vortice inverso disattivata"},
    {37, "Bracci inverso attivata", "Bracci inverso disattivata"},
}};

}  // namespace

// The rows are fixed by position and must follow the table in board_cells.cpp: moving a cell there
// without moving its case here would attach the click to the wrong conditions. Rows without a
// case, and columns other than 0 and 1, give the default result, whose kind is Nothing.
CellRightClick RightClickOf(int col, int row) {
  if (col == 0) {
    switch (row) {
      case 0: return Popup(kBaCentro, 125, 127);
      case 1: return Popup(kCasella, 119, 123);
      case 2: return Flip(0);
      case 4: return Shared(kCMT, 62, 2);
      case 5: return Shared(kSeq3, 4, 4);
      case 6: return Shared(kConsPron, 47, 3);
      case 7: return Flip(142);
      case 9: return Shared(kBNVD, 2, 2);
      case 10: return Popup(kDistanza, 115, 118);
      case 11: return Shared(kBNVD, 18, 2);
      case 12: return Flip(12);
      case 13: return Shared(kBNVD, 20, 2);
      case 14: return Shared(kSeq3, 14, 4);
      case 15: return Flip(110);
      // Base 0 is a real base here: the items stand for conditions 1 and 2.
      case 16: return Shared(kBNVD, 0, 2);
      case 17: return Shared(kSeqMies, 50, 11);
      case 18: return Flip(141);
      default: return {};
    }
  }
  if (col == 1) {
    switch (row) {
      case 0: return Shared(kBNVD, 12, 2);
      case 1: return Popup(kCifre, 131, 140);
      case 3: return Popup(kResti, 100, 107);
      case 5: return Shared(kBulla, 8, 3);
      case 6: return Shared(kSeq3, 37, 4);
      case 7: return Shared(kSeqMies, 22, 11);
      case 8: return Popup(kSomma, 111, 114);
      case 10: return Popup(kSommaDU, 128, 130);
      // These ids are not consecutive, so neither helper fits and the list is written out in item
      // order.
      case 11: {
        CellRightClick c{RightClickKind::Popup, &kSDUD, 0, {45, 62, 79}};
        return c;
      }
      case 12: return Shared(kBNVD, 33, 2);
      case 13: return Shared(kBNVD, 35, 2);
      case 14: return Flip(143);
      case 15: return Flip(78);
      default: return {};
    }
  }
  return {};
}

// Each family has its own table, and the subtraction turns the id into that table's first index.
// Tables counted from 1 subtract one less than the first id (126 reads row 2 of CentreTable);
// tables counted from 0 subtract the first id itself (102 reads row 2 of RemainderTable).
bool ConditionHasSetting(const ProgramState& s, int id, bool wholeFamilyItem) {
  const ConditionsState& k = s.conditions;
  if (id == 0) return Any(1, 55, [&](int n) { return s.filters.FilterColumnNumbers.At(1, n) == 1; });
  if (id >= 125 && id <= 127) return Any(0, 55, [&](int v) { return k.CentreTable(id - 124, v) != 0; });
  if (id >= 119 && id <= 123) return Any(1, 55, [&](int n) { return k.BoxTable(id - 118, n) != 0; });
  if (id >= 115 && id <= 118) return Any(1, 55, [&](int v) { return k.GapTable(id - 114, v) != 0; });
  if (id >= 111 && id <= 114) return Any(0, 240, [&](int v) { return k.SumTable(id - 110, v) != 0; });
  // A condition set only at remainder 9 or 10 is greyed as a single item, yet WholeFamilyChosen,
  // which passes true, still switches it.
  if (id >= 100 && id <= 107)
    return Any(0, wholeFamilyItem ? 10 : 8, [&](int r) { return k.RemainderTable(id - 100, r) != 0; });
  if (id >= 131 && id <= 140) return Any(0, 7, [&](int c) { return k.DigitPresenceState(id - 131, c) != 0; });
  if (id >= 128 && id <= 130) return Any(0, 59, [&](int v) { return k.TensUnitsSumState(id - 128, v) != 0; });
  switch (id) {
    case 110: return Any(0, 10, [&](int v) { return k.DigitCountState[v] != 0; });
    // Here and in cases 142 and 78 only a value above zero counts as a setting, whereas the other
    // tables mostly accept any nonzero value.
    case 141: return Any(0, 210, [&](int v) { return k.AmbataDelaySumState[v] > 0; });
    case 142:
      return Any(0, 10, [&](int r) { return Any(1, 8, [&](int b) { return k.PairDelayRanges(r, b) > 0; }); });
    case 143: return Any(1, 55, [&](int n) { return k.PicchettoSumNumbers(1, n) == 1; });
    case 78:
      return Any(0, 5, [&](int r) {
        return Any(1, 8, [&](int b) { return k.NumberStatRanges(r, b).tenThousandths > 0; });
      });
    case 79: return Any(0, 10, [&](int v) { return k.TensUnitsDiffSumState[v] != 0; });
    // Ids 1 to 64 without a case of their own use the general cell table. Any other id left over,
    // such as 70, counts as having no setting and cannot be switched from a cell.
    default: return id >= 1 && id <= 64 && AnyCellState(k, id);
  }
}

// The fixed table is searched first and the numbered captions are built only when it has no match.
// The number comes from the id: 119 gives casella 1, 100 gives "2 Diviso" and 107 gives "9
// Diviso", 131 gives digit 0. An id that fits no family gets an empty caption.
std::string ActivationCaption(const ProgramState& s, int id, bool inPlay) {
  for (const FixedCaption& c : kCaptions)
    if (c.id == id) return inPlay ? c.on : c.off;
  if (id >= 119 && id <= 123) return Str(id - 118) + (inPlay ? "° Casella attivata" : "° Casella disattivata");
  if (id >= 100 && id <= 107) return Str(id - 98) + (inPlay ? " Diviso attivata" : " Diviso disattivata");
  if (id >= 131 && id <= 140)
    return "Presenza Cifra N°" + Str(id - 131) + (inPlay ? "Attivato" : "Disattivato");
  if ((id >= 51 && id <= 61) || (id >= 23 && id <= 33))
    return Pattern(s.conditions, id) + (inPlay ? "  Attivata" : "  Disattivata");
  return {};
}

// Checks neither the id's range nor its setting, and does not set PopupToggled. A caller must do
// all of that itself, or EndBoardClick will not notice the change.
void FlipCondition(ProgramState& s, int id) {
  Byte& a = s.conditions.ConditionActive[id];
  a = a == 1 ? 0 : 1;
}

std::optional<PreparedPopup> PreparePopup(ProgramState& s, const CellRightClick& cell) {
  if (cell.kind != RightClickKind::Popup || cell.popup == nullptr) return std::nullopt;
  // The ids are copied, so the prepared popup does not depend on the cell staying alive.
  PreparedPopup p{cell.popup, cell.baseId, cell.ids, {}};
  bool anyEnabled = false;
  for (int id : cell.ids) {
    const bool enabled = ConditionHasSetting(s, id);
    anyEnabled = anyEnabled || enabled;
    const bool inPlay = s.conditions.ConditionActive[id] == 1;
    // Greyed items are added as well, so the item's position still matches its place in the
    // family. Leaving them out would break the rule that item k stands for baseId + k.
    p.items.push_back({id, enabled, inPlay, ActivationCaption(s, id, inPlay)});
  }
  // Leaving before PopupBaseId is written means that a popup which is not shown keeps the previous
  // base in place.
  if (!anyEnabled) return std::nullopt;
  if (cell.popup->shared) s.shell.PopupBaseId = cell.baseId;
  return p;
}

void ConditionItemChosen(ProgramState& s, const PopupItem& item) {
  if (!item.enabled) return;
  // The tick is a snapshot from PreparePopup. If the condition has changed since then, the choice
  // is dropped; handing in the same item twice therefore flips only once, because after the first
  // flip the tick no longer agrees.
  if (item.ticked != (s.conditions.ConditionActive[item.id] == 1)) return;
  FlipCondition(s, item.id);
  s.run.PopupToggled = 1;
}

// Sets the state instead of flipping it, so repeating the choice leaves the same result.
// Conditions without a setting keep their value, even when the family is put out of play.
void WholeFamilyChosen(ProgramState& s, const PreparedPopup& popup, bool inPlay) {
  for (int id : popup.family)
    if (ConditionHasSetting(s, id, true)) s.conditions.ConditionActive[id] = inPlay ? 1 : 0;
  s.run.PopupToggled = 1;
}

void FlipCellCondition(ProgramState& s, const CellRightClick& cell) {
  // The list must be tested before front() is called, since front() on an empty vector is
  // undefined behaviour.
  if (cell.kind != RightClickKind::Flip || cell.ids.empty()) return;
  if (!ConditionHasSetting(s, cell.ids.front())) return;
  FlipCondition(s, cell.ids.front());
  s.run.PopupToggled = 1;
}

void QuadroItemChosen(ProgramState& s, int quadro, bool ticked) {
  // The number is used as an index just below, so it is limited to the quadri 1 to 20 first.
  if (quadro < 1 || quadro > 20) return;
  Byte& a = s.filters.QuadroActive[quadro];
  if (ticked != (a == 1)) return;
  a = a == 1 ? 0 : 1;
  s.run.PopupToggled = 1;
}

// A quadro without filter columns is skipped in both directions, so it keeps whatever flag it had.
void AllQuadriChosen(ProgramState& s, bool inPlay) {
  for (int q = 1; q <= 20; ++q)
    if (s.filters.QuadroColumnCount[q] > 0) s.filters.QuadroActive[q] = inPlay ? 1 : 0;
  s.run.PopupToggled = 1;
}

// Quadro 1 gives A and 20 gives T. The number is not checked here.
std::string QuadroItemCaption(int quadro) {
  // The eleventh item was designed with a small letter.
  const char letter = quadro == 11 ? 'k' : static_cast<char>('A' + quadro - 1);
  return std::string("Attivato quadro ") + letter;
}

// Must run before any handler of the click. A PopupToggled left at 1 by an earlier click would
// make EndBoardClick report a change that did not happen.
void BeginBoardClick(ProgramState& s) {
  s.run.CloseRequest = 0;
  s.run.PopupToggled = 0;
  s.run.RecountOwner = 0;
}

// PopupToggled is read but not cleared, so a second call without BeginBoardClick in between would
// mark the columns and return true again.
bool EndBoardClick(ProgramState& s) {
  if (s.run.PopupToggled != 1) return false;
  // A condition, a family, a cell or a quadro in or out of play changes the
  // system: F2, Apri and Nuovo ask before they let it go.
  MarkColumnsOutOfDate(s);
  return true;
}

}  // namespace kvt
