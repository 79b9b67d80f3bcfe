// The user's background picture under the child windows: one tile repeated
// over a screen-sized picture, which becomes the main window's background.
// The chosen path waits in zemo\foto.txt between the chooser and the tiler.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

struct ProgramState;
class Serovanta;

// The places of the tiles: x = 0, tw, 2tw, … up to the width and y likewise,
// both ends included (the last tiles are cut at the edges). An empty tile
// gives no places.
std::vector<QPoint> TileOrigins(QSize tile, QSize area);
// The tiled picture of `area` pixels; a null tile gives a null image.
QImage TileImage(const QImage& tile, QSize area);

// Shows the common file dialog (mode 1 open, any other mode save); a
// confirmed path is written to zemo\foto.txt and returned; a cancel writes
// nothing and returns "". ChosenFileName is left as it was. A path that
// could not be written is told and still returned; `written` says which.
std::string ChooseBackgroundPicture(ProgramState& state, QWidget* owner, int mode, const std::string& title,
                                    const std::string& initialName, const std::string& filter,
                                    const std::string& initialFolder, const std::string& defaultExtension,
                                    bool* written = nullptr);
// Writes the background path to zemo\foto.txt; a failure is told (the path
// stays in use until the program closes). False when it was not written.
bool StoreBackgroundPath(ProgramState& state, std::string_view path);

// The hidden tiler "Via": the first time it is made it shows the about box
// as a wait notice while it tiles once.
class APartenza : public QWidget {
  Q_OBJECT
 public:
  explicit APartenza(Serovanta& main);
  // Applies the picture named in zemo\foto.txt (or the one in use that could
  // not be written there); an empty path does nothing.
  void TileMDI();
  // The path in use when zemo\foto.txt could not take it; nullopt once the
  // file holds the one in use.
  void KeepUnsavedPath(std::optional<std::string> path) { unsaved_ = std::move(path); }

 private:
  Serovanta& main_;
  QImage picTile_;
  QImage picBgd_;
  std::optional<std::string> unsaved_;
};

}  // namespace kvt
