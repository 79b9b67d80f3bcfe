/*
 * Lets the user pick a background picture, remembers its path and paints it as tiles behind the
 * MDI area. ChooseBackgroundPicture only stores the path; TileMDI reads it back from the settings,
 * so a new choice appears when TileMDI next runs. TileOrigins works out where the copies go and
 * TileImage paints them into one image of the screen's size. Building an APartenza does a first
 * tiling behind a pinned wait notice.
 */
#include "app/background.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>

#include "app/about_box.h"
#include "app/main_window.h"
#include "core/program_state.h"
#include "core/settings_files.h"

namespace kvt {

namespace {

// Starts out empty, and an empty chooser makes ChooseBackgroundPicture open its own file dialog.
PictureChooser& ChooserFunction() {
  static PictureChooser chooser;
  return chooser;
}

// "Immagini (*.jpg …)" NUL "*.jpg;*.tif" NUL → the Qt filter
// "Immagini (*.jpg …) (*.jpg *.tif)".
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QChar(u'\0'), Qt::SkipEmptyParts);
  // A text without NUL separators comes out as one part and is split at '|' instead:
  // "A|*.jpg;*.tif" becomes "A (*.jpg *.tif)". A description with no pattern after it is dropped.
  if (parts.size() == 1) parts = parts.front().split(u'|', Qt::SkipEmptyParts);
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}

}  // namespace

std::vector<QPoint> TileOrigins(QSize tile, QSize area) {
  std::vector<QPoint> out;
  // A tile without width or height would never advance the loops below.
  if (tile.width() <= 0 || tile.height() <= 0) return out;
  // Both limits are inclusive: a 50-pixel tile on a 100-pixel width gives x = 0, 50 and 100, the
  // last falling just outside the area, where the painter clips it.
  for (int x = 0; x <= area.width(); x += tile.width())
    for (int y = 0; y <= area.height(); y += tile.height()) out.emplace_back(x, y);
  return out;
}

QImage TileImage(const QImage& tile, QSize area) {
  if (tile.isNull() || area.isEmpty()) return {};
  QImage out(area, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);  // a plain copy of the pixels
  for (const QPoint& at : TileOrigins(tile.size(), area)) p.drawImage(at, tile);
  return out;
}

PictureChooser SetPictureChooser(PictureChooser chooser) {
  PictureChooser previous = ChooserFunction();
  ChooserFunction() = std::move(chooser);
  return previous;
}

std::string ChooseBackgroundPicture(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                                    const std::string& initialName, const std::string& filter,
                                    const std::string& initialFolder, const std::string& defaultExtension) {
  std::string path;
  if (ChooserFunction()) {
    path = ChooserFunction()(title, initialFolder).value_or(std::string());
  } else {
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(initialFolder),
                       QtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode == 1 ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == 1 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!initialName.empty()) dialog.selectFile(QString::fromStdString(initialName));
    if (!defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front().toStdString();
  }
  // A cancelled dialog leaves the path empty, and the stored background is then kept.
  if (path.empty()) return {};
  WriteBackgroundPath(state.home, path);
  return path;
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
  // Lets the notice be painted before the tiling occupies this thread.
  QApplication::processEvents();
  TileMDI();
  // Must come before close(), since Forum ignores a close while pinned. The accepted close then
  // deletes the notice.
  state.settings.AboutBoxPinned = false;
  notice->close();
}

void APartenza::TileMDI() {
  const std::string path = ReadBackgroundPath(main_.state().home);
  if (path.empty()) return;
  // A path that does not load leaves an empty tile: nothing is drawn.
  picTile_ = QImage(QString::fromStdString(path));
  // Tiling covers the full screen and not just the window, so the picture still fills the area
  // when the window grows.
  const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->size() : QSize(1024, 768);
  picBgd_ = TileImage(picTile_, area);
  if (!picBgd_.isNull()) main_.mdiArea()->setBackground(QBrush(picBgd_));
  // The brush holds its own reference to the pixels, so the working images can be dropped.
  picTile_ = QImage();
  picBgd_ = QImage();
}

}  // namespace kvt
