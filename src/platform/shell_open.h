// Handing a web page, a mail link or a file to the desktop, and placing the
// mouse pointer on the button the user will want next.
#pragma once

#include <QUrl>
#include <functional>
#include <string>

class QWidget;

namespace kvt {

// The URL the desktop is asked to open, or an invalid one when the target is
// refused: only http, https and mailto links, and existing files that are
// not programs.
QUrl ShellTargetUrl(const std::string& target);

// Receives the URL in place of the desktop (tests); returns the previous.
using ShellOpenResponder = std::function<void(const QUrl&)>;
ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder);

// Opens the target with the program the desktop has for it; failures are
// ignored, as the callers expect.
void OpenWithShell(QWidget* window, const std::string& target);

// Moves the pointer to the centre of the button, rounded as whole twips and
// whole pixels; a missing button leaves the pointer where it is.
void PointCursorAtButton(QWidget* button);
// The prediction board's develop button and the scrutiny window's main
// button; their windows hand the button in.
void PointCursorAtDevelopButton(QWidget* developButton);
void PointCursorAtScrutinyButton(QWidget* scrutinyButton);

}  // namespace kvt
