// The program's side of what core code asks of the windows: the message box
// of the platform layer, plus the two resident boards and the status bar.
// Engines call these from their worker thread, so every call that touches a
// window is carried over to the user interface thread.
#pragma once

#include <QPointer>

#include "platform/qt_shell_hooks.h"

namespace kvt {

class Pronostico;
class CondizioniInGioco;
class Serovanta;

class ProgramHooks : public QtShellHooks {
 public:
  void SetMainWindow(Serovanta* window) { main_ = window; }
  void SetPredictionBoard(Pronostico* board) { pronostico_ = board; }
  void SetConditionsBoard(CondizioniInGioco* board) { condizioni_ = board; }

  void RefreshPredictionBoard() override;
  void RefreshConditionBoard() override;
  void SetBoardCounter(int index, const std::string& text) override;
  std::string BoardCounter(int index) const override;
  void SetReducedCounterColour(long colour) override;
  void SetPredictionFrameCaption(const std::string& caption) override;
  void SetStatusPanel(int panel, const std::string& text) override;
  void SetConditionsModifiedLabelVisible(bool visible) override;
  void SetDevelopmentButtonsRunning(bool running) override;
  void ShowStatisticsViewButton(bool visible) override;
  void EnablePredictionNumbersUnlessLocked() override;
  void DisablePredictionNumbers() override;
  void ShowRecomputeLock(bool locked) override;
  void PlayNotifySound() override;
  void PlayRecycleSound() override;
  void SetRunProgress(int owner, long widthTwips, const std::string& label) override;
  // The main window's menus and toolbar.
  void DisableColumnCommands() override;
  void EnableColumnCommands() override;
  void LockMainWindow(bool locked) override;
  void SetDevelopmentMenusEnabled(bool enabled) override;
  void SetToolbarEnabled(bool enabled) override;
  void EnableToolbarButton(int index, bool enabled) override;
  void CaptionsFollowName() override;
  void EnableSystemConditionsEntry(bool enabled) override;
  void ShowHelp() override;

 private:
  QPointer<Serovanta> main_;
  QPointer<Pronostico> pronostico_;
  QPointer<CondizioniInGioco> condizioni_;
};

}  // namespace kvt
