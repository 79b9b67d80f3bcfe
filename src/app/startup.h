// The program folder before the main window loads, and what the start-up and
// shut-down of the main window ask of windows and routines that other parts
// of the program provide. An entry left empty is a step with nothing to do
// yet: the sequence passes over it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QObject;
class QTranslator;
class QWidget;

namespace kvt {

struct ProgramState;
class Serovanta;

// Sets the program folder ($KVT_HOME or the user's data folder) and fills a
// missing folder tree from the shipped defaults; never overwrites a file.
// What the defaults lack of their shipped list is noted in
// shell.DefaultsMissing when they fill a new folder, or always.
enum class DefaultsCheck { OnFirstStart, Always };
void PrepareProgramState(ProgramState& s, DefaultsCheck check = DefaultsCheck::OnFirstStart);

struct ShellServices {
  // The draw archive's start-up statistics; ArchivioF falls back on the
  // plain count of the working archive when left empty.
  std::function<void(ProgramState&)> ArchivioF;
  std::function<void(ProgramState&)> AmbataC;
  std::function<void(ProgramState&)> AmboSx;
  std::function<void(ProgramState&)> RitardiVari;
  std::function<void(ProgramState&)> ComputeCurrentDelays;

  // The two resident child windows, loaded inside the main window's area
  // (they place themselves from FormPositions). Each returns its window.
  std::function<QWidget*(Serovanta&)> LoadConditionsBoard;  // CondizioniInGioco
  std::function<QWidget*(Serovanta&)> LoadPredictionBoard;  // Pronostico
  // The prediction board's label LabNumConcorso shows the contest number.
  std::function<void(Serovanta&, std::int32_t contest)> ShowContestNumber;

  // Columns store: allocates (0 To capacity, 1 To 5); false when the memory
  // is not there. Empty: the store of the program state.
  std::function<bool(ProgramState&, std::int32_t capacity)> AllocateColumnsStore;

  // The save question of the system model at shut-down (its argument is the
  // cancel flag), and the keeper's save of the current system (true once
  // written; it asks before 0 columns go over saved ones).
  std::function<void(ProgramState&, std::int32_t& cancel)> AskSaveModifiedSystem;
  std::function<bool(ProgramState&)> SaveCurrentSystem;

  // Where the toolbar saves the user's layout (an ini file); empty: the
  // user's own settings.
  std::string ToolbarSettingsFile;

  // Ends the process once the shut-down is done (tests record it instead).
  std::function<void()> EndProcess;

  // The platform's own message box (MsgText, MsgStyle, MsgTitle in, the
  // answer in MsgAnswer and returned: 6 yes, 7 no).
  std::function<int(ProgramState&, QWidget* owner)> ShowPlatformMessage;
};

// Qt's own Italian texts for the dialogs it builds (files, printing,
// colours), installed on the application whatever the desktop's language;
// null when the translations are not on this machine. The caller keeps it.
std::unique_ptr<QTranslator> InstallQtItalianTranslations();

// The program's locale is Italian whatever the desktop's: Qt's own dialogs
// write dates, sizes and numbers the Italian way (the file dialog's columns
// too, which Qt writes in the system's locale). The caller keeps the result
// for as long as the dialogs should follow it.
std::unique_ptr<QObject> UseItalianLocale();

// The services as far as this build provides them.
ShellServices DefaultShellServices();

}  // namespace kvt
