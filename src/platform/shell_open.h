// Handing a web page, a mail link or a file to the desktop, and placing the
// mouse pointer on the button the user will want next.
#pragma once

#include <QUrl>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

class QWidget;

namespace kvt {

// What a target may be: a web page or mail link only (addresses read from
// the settings, which anyone who can write a file may have changed), or
// also a local file.
enum class ShellTargets { WebOnly, WebOrFile };

// The URL the desktop is asked to open, or an invalid one when the target is
// refused: only http, https and mailto links, and (when `allowed` says so)
// existing files that are not programs.
QUrl ShellTargetUrl(const std::string& target, ShellTargets allowed = ShellTargets::WebOrFile);

// Receives the URL in place of the desktop (tests); returns the previous.
// It may answer whether the desktop could open it (true when it answers
// nothing).
class ShellOpenResponder {
 public:
  ShellOpenResponder() = default;
  template <class F>
    requires(std::invocable<F&, const QUrl&> && !std::same_as<std::decay_t<F>, ShellOpenResponder>)
  ShellOpenResponder(F f)
      : respond_([f = std::move(f)](const QUrl& url) mutable {
          if constexpr (std::is_void_v<std::invoke_result_t<F&, const QUrl&>>) {
            f(url);
            return true;
          } else {
            return static_cast<bool>(f(url));
          }
        }) {}
  explicit operator bool() const { return static_cast<bool>(respond_); }
  bool operator()(const QUrl& url) const { return respond_(url); }

 private:
  std::function<bool(const QUrl&)> respond_;
};
ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder);

// Opens the target with the program the desktop has for it; false when the
// target is refused or the desktop has nothing to open it with (a caller
// that the user started by hand says so).
bool OpenWithShell(QWidget* window, const std::string& target);
// The same for an address read from the settings: a local file is refused.
bool OpenWebAddress(QWidget* window, const std::string& address);

// Moves the pointer to the centre of the button, rounded as whole twips and
// whole pixels; a missing button leaves the pointer where it is.
void PointCursorAtButton(QWidget* button);
// The prediction board's develop button and the scrutiny window's main
// button; their windows hand the button in.
void PointCursorAtDevelopButton(QWidget* developButton);
void PointCursorAtScrutinyButton(QWidget* scrutinyButton);

}  // namespace kvt
