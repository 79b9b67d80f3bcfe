/*
 * Turns a text target into a URL the desktop may open, with an invalid QUrl standing for refusal,
 * and hands accepted ones on. Both open functions pass through ShellTargetUrl and then OpenUrl,
 * which prefers an installed responder to the desktop. The pointer functions at the end share no
 * state with this.
 */
#include "platform/shell_open.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include "platform/units.h"

namespace kvt {

namespace {

ShellOpenResponder& Responder() {
  static ShellOpenResponder responder;
  return responder;
}

}  // namespace

QUrl ShellTargetUrl(const std::string& target, ShellTargets allowed) {
  const QString text = QString::fromStdString(target).trimmed();
  if (text.isEmpty()) return {};
  const QString lower = text.toLower();
  if (lower.startsWith("mailto:")) {
    // A subject may hold blanks ("?SUBJECT=Informazioni, Consigli, ..."):
    // they are encoded, not a reason to refuse the link.
    QUrl url(text, QUrl::TolerantMode);
    // The address is the URL's path, so "mailto:?subject=x" has an empty one and is refused.
    return url.isValid() && !url.path().isEmpty() ? url : QUrl();
  }
  if (lower.startsWith("http://") || lower.startsWith("https://")) {
    QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
  }
  if (lower.startsWith("www.")) {
    QUrl url("http://" + text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
  }
  // Any other scheme (javascript:, smb:, …) is refused; a file path must be
  // an existing file that the desktop would not run as a program.
  if (allowed == ShellTargets::WebOnly) return {};
  // The scheme pattern below needs two characters before the colon: "smb:x" is refused, while
  // "C:/a.txt" goes on as a path.
  QString path = text;
  if (lower.startsWith("file:")) path = QUrl(text).toLocalFile();
  else if (text.contains(QRegularExpression("^[A-Za-z][A-Za-z0-9+.-]+:"))) return {};
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile() || info.isExecutable()) return {};
  // A desktop entry can launch a program without being executable itself, so its suffix is checked
  // too, in any letter case.
  if (info.suffix().compare("desktop", Qt::CaseInsensitive) == 0) return {};
  return QUrl::fromLocalFile(info.absoluteFilePath());
}

ShellOpenResponder SetShellOpenResponder(ShellOpenResponder responder) {
  // Handing back the previous responder lets a caller restore it; an empty one returns opening to
  // the desktop.
  return std::exchange(Responder(), std::move(responder));
}

namespace {

bool OpenUrl(const QUrl& url) {
  // Refused targets end here, so a responder never sees them.
  if (!url.isValid()) return false;
  if (Responder()) return Responder()(url);
  return QDesktopServices::openUrl(url);
}

}  // namespace

bool OpenWithShell(QWidget* /*window*/, const std::string& target) { return OpenUrl(ShellTargetUrl(target)); }

bool OpenWebAddress(QWidget* /*window*/, const std::string& address) {
  return OpenUrl(ShellTargetUrl(address, ShellTargets::WebOnly));
}

void PointCursorAtButton(QWidget* button) {
  if (!button) return;
  const QPoint centre = CentreInPixels(button->width() * TwipsPerPixelX(), button->height() * TwipsPerPixelY(),
                                       TwipsPerPixelX(), TwipsPerPixelY());
  // The centre is relative to the button, while setPos takes screen coordinates.
  QCursor::setPos(button->mapToGlobal(centre));
}

void PointCursorAtDevelopButton(QWidget* developButton) { PointCursorAtButton(developButton); }
void PointCursorAtScrutinyButton(QWidget* scrutinyButton) { PointCursorAtButton(scrutinyButton); }

}  // namespace kvt
