// The flags that say whether a development or a long job is going on, who
// shows its progress, and how it is stopped, restarted or ended when its
// window closes. The option "Calcolo Immediato:" (ImmediateRecount), the
// "developed" flag (DevelopmentDone) and ConditionsModified live with the
// system and the conditions.
#pragma once

#include <atomic>
#include <string_view>

#include "core/state/basic_types.h"

namespace kvt {

class RecountController;

// Codes of the windows whose progress picture and column label an engine
// fills (RecountOwner). 23 names no window; 78, 79, 141..143 equal a
// condition id of the editor's family, 144 does not.
namespace recount_owner {
inline constexpr Byte Pronostico = 0;  // also runs from the board, menus, toolbar
inline constexpr Byte ColonneFiltro = 1;
inline constexpr Byte ConBuconero = 2;
inline constexpr Byte CondBaricentro = 3;
inline constexpr Byte CondizCifre = 4;
inline constexpr Byte CondizCifree = 5;
inline constexpr Byte CondizioneDue = 6;
inline constexpr Byte CondizioniTre = 7;
inline constexpr Byte Condizioni3 = 8;
inline constexpr Byte CondDecUnita = 9;
inline constexpr Byte CondizSequenze = 10;
inline constexpr Byte CondizTre = 11;
inline constexpr Byte CondResti = 12;
inline constexpr Byte SequeleDue = 13;
inline constexpr Byte Sequele1 = 14;
inline constexpr Byte Links = 15;
inline constexpr Byte LinksPunti = 16;
inline constexpr Byte ColAndOr = 17;
inline constexpr Byte livellazione = 18;
inline constexpr Byte StatComputer = 19;
inline constexpr Byte InsCondizione = 20;
inline constexpr Byte CondizSola = 21;
inline constexpr Byte CondizUguVerticale = 22;
inline constexpr Byte ColonneFiltroUguali = 24;
inline constexpr Byte CondizCifrePerCasella = 25;
inline constexpr Byte CondRitardiVari = 78;
inline constexpr Byte ConDecPiuUniDiff = 79;
inline constexpr Byte CondizAmbata = 141;
inline constexpr Byte CondizAmbo = 142;
inline constexpr Byte PicchettoSomma = 143;
inline constexpr Byte Condizioni4 = 144;
}  // namespace recount_owner

// The window of a RecountOwner code; empty for a code that names none.
constexpr std::string_view RecountOwnerWindow(int code) {
  switch (code) {
    case 0: return "Pronostico";
    case 1: return "ColonneFiltro";
    case 2: return "ConBuconero";
    case 3: return "CondBaricentro";
    case 4: return "CondizCifre";
    case 5: return "CondizCifree";
    case 6: return "CondizioneDue";
    case 7: return "CondizioniTre";
    case 8: return "Condizioni3";
    case 9: return "CondDecUnita";
    case 10: return "CondizSequenze";
    case 11: return "CondizTre";
    case 12: return "CondResti";
    case 13: return "SequeleDue";
    case 14: return "Sequele1";
    case 15: return "Links";
    case 16: return "LinksPunti";
    case 17: return "ColAndOr";
    case 18: return "livellazione";
    case 19: return "StatComputer";
    case 20: return "InsCondizione";
    case 21: return "CondizSola";
    case 22: return "CondizUguVerticale";
    case 24: return "ColonneFiltroUguali";
    case 25: return "CondizCifrePerCasella";
    case 78: return "CondRitardiVari";
    case 79: return "ConDecPiuUniDiff";
    case 141: return "CondizAmbata";
    case 142: return "CondizAmbo";
    case 143: return "PicchettoSomma";
    case 144: return "Condizioni4";
    default: return {};
  }
}

// CloseRequest values.
inline constexpr Byte kCloseDuringRun = 200;  // a window closed during its run, or an engine failed
inline constexpr Byte kCloseAtShutDown = 100; // the program closes the conditions board

struct RunState {
  // Asks the running engine to stop at its next poll. Set from the user
  // interface thread, read by the engine on its worker thread.
  std::atomic<bool> StopRequest{false};
  Byte CloseRequest = 0;
  Byte JobRunning = 0;         // 1 while a recount loop or a long job runs
  Byte RecountOwner = 0;       // recount_owner code of the window showing progress
  Long DevelopmentRunning = 0; // 1 from the start of an engine until it returned
  Long CountOnlyMode = 0;      // 1 while a count-only development runs
  Byte PopupToggled = 0;       // 1 after a board popup switched conditions
  // Developments begun so far: a window tells whether one ran while it was open.
  Long DevelopmentsBegun = 0;
  // The main window's live re-development; null in tests and before start-up.
  RecountController* Recount = nullptr;
};

}  // namespace kvt
