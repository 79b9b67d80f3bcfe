/*
 * Repeats a picture over a screen-sized image and makes it the background of the main window's MDI
 * area. A chosen path goes to the settings file, and TileMDI reads it from there unless an unsaved
 * path is held in memory. Choosing does not repaint: TileMDI is a separate call, and after a
 * failed write KeepUnsavedPath has to come first.
 */
#include "app/a_partenza.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>

#include "app/forum.h"
#include "app/serovanta.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "platform/common_dialogs.h"

namespace kvt {

// The size test also keeps the loops finite, since a zero step would never advance. A 400 x 300
// tile on 800 x 600 gives x 0, 400, 800 and y 0, 300, 600: nine places, those at 800 or 600
// falling outside the picture.
std::vector<QPoint> TileOrigins(QSize tile, QSize area) {
  std::vector<QPoint> out;
  if (tile.width() <= 0 || tile.height() <= 0) return out;
  for (int x = 0; x <= area.width(); x += tile.width())
    for (int y = 0; y <= area.height(); y += tile.height()) out.emplace_back(x, y);
  return out;
}

QImage TileImage(const QImage& tile, QSize area) {
  if (tile.isNull() || area.isEmpty()) return {};
  QImage out(area, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it is cleared before painting.
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);  // a plain copy of the pixels
  for (const QPoint& at : TileOrigins(tile.size(), area)) p.drawImage(at, tile);
  return out;
}

std::string ChooseBackgroundPicture(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                                    const std::string& initialName, const std::string& filter,
                                    const std::string& initialFolder, const std::string& defaultExtension,
                                    bool* written) {
  // The same dialog as every file choice, leaving ChosenFileName as it was.
  const std::string kept = state.shell.ChosenFileName;
  ShowFileDialog(state, owner, mode, title, initialName, filter, initialFolder, defaultExtension);
  const std::string path = state.shell.ChosenFileName;
  // Restored before the cancel test, so both outcomes leave the state as it was.
  state.shell.ChosenFileName = kept;
  if (path.empty()) return {};
  const bool ok = StoreBackgroundPath(state, path);
  // On a cancel this is not reached, and the caller's flag keeps its earlier value.
  if (written) *written = ok;
  return path;
}

bool StoreBackgroundPath(ProgramState& state, std::string_view path) {
  if (WriteBackgroundPath(state.home, path)) return true;
  ReportSettingsNotSaved(state, kBackgroundPictureFile);
  return false;
}

APartenza::APartenza(Serovanta& main) : QWidget(nullptr), main_(main) {
  setObjectName("APartenza");
  setWindowTitle(QStringLiteral("Via"));
  setWindowState(Qt::WindowMinimized);
  // The first use shows the about box as the wait notice while it tiles once.
  ProgramState& state = main_.state();
  state.settings.AboutBoxPinned = true;
  auto* notice = new Forum(state, &main_);
  notice->ShowAsWaitNotice();
  // Lets the notice paint before the tiling occupies the same thread.
  QApplication::processEvents();
  // unsaved_ is still empty during construction, so this first tiling uses the path in the
  // settings file.
  TileMDI();
  state.settings.AboutBoxPinned = false;
  notice->close();
}

void APartenza::TileMDI() {
  // An unsaved path wins even when it is an empty string, which then ends the call below.
  const std::string path = unsaved_ ? *unsaved_ : ReadBackgroundPath(main_.state().home);
  if (path.empty()) return;
  // A path that does not load leaves an empty tile: nothing is drawn.
  picTile_ = QImage(QString::fromStdString(path));
  const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
  // Using the screen's size rather than the window's lets the window grow on that screen without
  // tiling again.
  const QSize area = screen ? screen->size() : QSize(1024, 768);
  picBgd_ = TileImage(picTile_, area);
  // With a null image the previous background stays.
  if (!picBgd_.isNull()) main_.mdiArea()->setBackground(QBrush(picBgd_));
  picTile_ = QImage();
  picBgd_ = QImage();
}

}  // namespace kvt
