// The one QPainter player of the print devices: fonts sized by their cell
// height, pens, text, lines, arcs and pictures drawn on a preview picture or
// on a printer, and the playback of a recorded metafile page.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRectF>

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "printing/meta_page.h"
#include "printing/print_surface.h"

class QPainter;
class QPaintDevice;

namespace kvt {

QColor ToQColor(std::uint32_t bgr);

// A font whose ascent plus descent is `cellPx` pixels of `device`.
QFont CellFont(const FontFace& face, double cellPx, const QPaintDevice* device);

// Text measures from the installed fonts, independent of any resolution.
class QtFontMeasurer : public FontMeasurer {
 public:
  double TextWidth(const FontFace& face, std::string_view text, double cellHeight) override;
  double AverageCharWidth(const FontFace& face, double cellHeight) override;
  double ExternalLeading(const FontFace& face, double cellHeight) override;
  double CellPerEm(const FontFace& face) override;
  // The em size of a font whose cell is `cellHeight`.
  double EmForCell(const FontFace& face, double cellHeight);
  // The measurer of the program (fonts do not change while it runs).
  static QtFontMeasurer& Shared();

 private:
  struct Ratios {
    QFont font;
    double cell = 1, avg = 0, leading = 0;
  };
  // Under the lock: the pages may be drawn on a worker while a window measures.
  Ratios& RatiosOf(const FontFace& face);
  std::map<std::string, Ratios> cache_;
  std::mutex mutex_;
};

// A picture for the print devices.
class QtImage : public PrintImage {
 public:
  QtImage(QImage image, double dpi) : image_(std::move(image)), dpi_(dpi) {}
  int WidthPx() const override { return image_.width(); }
  int HeightPx() const override { return image_.height(); }
  double DotsPerInch() const override { return dpi_; }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
  double dpi_;
};

// The primitives drawn with a painter whose unit is the device pixel;
// k is pixels per millimetre.
void PaintText(QPainter* p, double k, double x, double y, std::string_view text, const TextLook& look);
void PaintLine(QPainter* p, double k, double x1, double y1, double x2, double y2, const PenLook& pen);
void PaintArc(QPainter* p, double k, double cx, double cy, double radius, double start, double end,
              const PenLook& pen);
void PaintPictureMm(QPainter* p, double k, double x, double y, double w, double h, const PrintImage& picture);

// Draws the primitives of a surface (the printer or a picture) with a QPainter.
template <class Base>
class PainterSurfaceT : public Base {
 public:
  using Base::Base;

 protected:
  // The painter to draw with (the job is opened when needed); null when none.
  virtual QPainter* ActivePainter() = 0;
  virtual void PrimitiveDone() {}
  double PxPerMm() const { return this->DotsPerInch() / 25.4; }

  void DoText(double x, double y, std::string_view text, const TextLook& look) override {
    if (QPainter* p = ActivePainter()) PaintText(p, PxPerMm(), x, y, text, look), PrimitiveDone();
  }
  void DoLine(double x1, double y1, double x2, double y2, const PenLook& pen) override {
    if (QPainter* p = ActivePainter()) PaintLine(p, PxPerMm(), x1, y1, x2, y2, pen), PrimitiveDone();
  }
  void DoArc(double cx, double cy, double radius, double start, double end, const PenLook& pen) override {
    if (QPainter* p = ActivePainter()) PaintArc(p, PxPerMm(), cx, cy, radius, start, end, pen), PrimitiveDone();
  }
  void DoPicture(double x, double y, double w, double h, const PrintImage& picture) override {
    if (QPainter* p = ActivePainter()) PaintPictureMm(p, PxPerMm(), x, y, w, h, picture), PrimitiveDone();
  }
};

// A surface that draws into an image: the page picture of a preview window.
// Its background (empty or a grid) stays under every drawing and survives Clear.
class ImageSurface : public PainterSurfaceT<PrintSurface> {
 public:
  ImageSurface(FontMeasurer& measurer, double dpi);
  ~ImageSurface() override;
  // Resizes the picture to the given millimetres (the drawing is cleared).
  void SetSizeMm(double widthMm, double heightMm);
  void Clear();
  // The current drawing becomes the background.
  void KeepAsBackground();
  void ClearBackground();
  const QImage& image() const { return image_; }
  double DotsPerInch() const override { return dpi_; }
  double WidthMm() const override { return widthMm_; }
  double HeightMm() const override { return heightMm_; }

 protected:
  QPainter* ActivePainter() override;
  void PrimitiveDone() override;

 private:
  double dpi_;
  double widthMm_ = 0, heightMm_ = 0;
  QImage image_;
  QImage background_;
  QPainter* painter_ = nullptr;
};

// Plays recorded pages, each stretched over `target` (device pixels of the
// painter), keeping the fonts it made and measured from page to page. A
// white box behind a text is left out where nothing lies under it, and a
// plain line of text is drawn (and shaped) once: the page looks the same.
class MetaPagePlayer {
 public:
  void Play(QPainter& painter, const MetaPage& page, const QRectF& target);
  // Drops what it keeps: the glyphs belong to the thread that drew them,
  // so a print job forgets them when it ends.
  void Forget() { fonts_.clear(); }

 private:
  struct Font {
    QFont font;
    double ascent = 0, descent = 0;
    double margin = 0;  // room added around a text's ink
    // Ink of each character above (negative) and below its baseline.
    mutable std::unordered_map<char16_t, std::pair<double, double>> glyphInk;
    // The same for the first 256 characters, looked up without hashing
    // (a listing's lines are almost all of them).
    mutable std::pair<double, double> latinInk[256] = {};
    mutable bool latinKnown[256] = {};
    // A face of one advance for all: that advance (-1 none, 0 not known yet),
    // the line's measures and the words laid out so far.
    struct Word {
      QList<quint32> glyphs;
      QList<QPointF> positions;
      bool fits = false;  // one glyph a character, each at its place
    };
    mutable double pitch = 0, lineHeight = 0, lineAscent = 0;
    mutable QGlyphRun run;
    mutable QHash<QString, Word> words;
    mutable QString word;  // the word looked up, its buffer kept between lines
    // The digits' glyphs, and how many numbers laid out whole matched them
    // (-1: one did not, or the face sets digits otherwise).
    mutable bool digitsKnown = false;
    mutable int digitsTrusted = 0;
    mutable quint32 digitGlyphs[10] = {};
    mutable double digitBaseline = 0;
  };
  using Key = std::tuple<std::string, bool, bool, bool, bool, double, int>;
  const Font& FontOf(const MetaFont& font, double cellPx, const QPaintDevice* device);
  static std::pair<double, double> InkOf(const Font& font, const QString& text, const QPaintDevice* device);
  // A plain line as one run of glyphs from its words; false where the face
  // or a word does not allow it.
  static bool LineOfWords(const Font& font, const QString& text, QPaintDevice* device, QGlyphRun& line);
  // Whether `word` is a number of two digits or more whose digits the face
  // sets one glyph each (learnt on first use).
  static bool ComposesNumber(const Font& font, const QString& word, QPaintDevice* device);
  std::map<Key, Font> fonts_;
};

// Plays one recorded page stretched over `target`.
void PlayMetaPage(QPainter& painter, const MetaPage& page, const QRectF& target);

}  // namespace kvt
