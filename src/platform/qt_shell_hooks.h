// The windows' side of what core code asks: the message box is the shared
// Avviso, made on first use and kept (hidden) until the program ends.
#pragma once

#include <QPointer>

#include "core/shell_hooks.h"

class QWidget;

namespace kvt {

class Avviso;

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

 private:
  QPointer<QWidget> owner_;
  QPointer<Avviso> box_;
};

}  // namespace kvt
