// The windows' side of what core code asks: the message box is the shared
// Avviso, made on first use and kept (hidden) until the program ends.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <atomic>
#include <memory>

#include "core/shell_hooks.h"

class QObject;
class QWidget;

namespace kvt {

class Avviso;
class FineApri;

class QtShellHooks : public ShellHooks {
 public:
  QtShellHooks() = default;
  ~QtShellHooks() override;
  QtShellHooks(const QtShellHooks&) = delete;
  QtShellHooks& operator=(const QtShellHooks&) = delete;

  // The window the box centres on at its first showing (the main window).
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Shows Avviso modally. Closing it with the window's close button answers
  // as its Esc button does.
  int ShowMessage(const MessageRequest& request) override;
  // The platform's own box for a style, title and text.
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override;
  // The one box, made on first use.
  Avviso* Box();
  // "FineApri" over a save that lasts more than a moment, inside the main
  // window; while it shows, only it takes the mouse and the keys.
  void ShowSaveProgress(ProgramState& state, int stage, const std::string& caption, const std::string& description,
                        const std::string& total, const std::string& done) override;
  // How long a save runs before its progress window shows.
  static int& SaveProgressDelayMs();

 private:
  void EndSaveProgress();

  QPointer<QWidget> owner_;
  QPointer<Avviso> box_;
  QElapsedTimer saveClock_;
  QElapsedTimer saveShown_;  // when the window was last drawn
  QPointer<FineApri> saveForm_;
  std::unique_ptr<QObject> saveInputGuard_;
  std::atomic<bool> saveBusy_{false};
  std::atomic<bool> saveCarryOn_{true};
  std::string saveCaption_, saveDescription_, saveTotal_;
};

}  // namespace kvt
