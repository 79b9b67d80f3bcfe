/*
 * Draws text, lines, arcs and pictures through QPainter, on an image surface or any other paint
 * device, and replays recorded metafile pages. Text sizes arrive as cell heights (ascent plus
 * descent) while Qt sizes fonts by em, so QtFontMeasurer measures each face once and CellFont
 * converts with its ratio. The Paint functions take millimetres and a factor k in pixels per
 * millimetre. MetaPagePlayer scales a page into a target rectangle, keeps fonts and shaped words
 * from page to page, and tracks where ink lies so that white text boxes over empty paper need no
 * filling.
 */
#include "printing/ui/painter_player.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "platform/units.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace kvt {

namespace {

// Faces are measured at this one pixel size and the results scaled to the size asked for; a large
// size keeps rounding errors small.
constexpr double kReferencePx = 1000.0;
// Limit of one font's word cache; on reaching it the whole cache is emptied.
constexpr qsizetype kWordsKept = 4096;
// How many numbers laid out whole must agree with the digit-by-digit result before numbers are
// composed from digits alone.
constexpr int kNumbersChecked = 16;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The same faces as on screen (metric-compatible twins of the Windows
// faces), sized apart.
QFont BaseFont(const FontFace& face) {
  QFont f = WindowsFont(QString::fromStdString(face.name), kDefaultFontPoints, face.bold);
  f.setItalic(face.italic);
  // Hinting and kerning are off so that advances grow in proportion to the size; scaling widths
  // measured at the reference size depends on it.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

QPen MakePen(std::uint32_t color, int style, double widthPx) {
  QPen pen(ToQColor(color));
  pen.setStyle(PenStyleOf(style));
  pen.setWidthF(widthPx <= 1 ? 0.0 : widthPx);  // 0: the thinnest line of the device
  // Qt's default square cap would lengthen each line by half the pen width at both ends.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

}  // namespace

QColor ToQColor(std::uint32_t bgr) { return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr)); }

// Converts cell height to em, then to points at the device's resolution. For a face whose cell is
// 1.15 em, a 115 px cell gives an em of 100 px, which at 96 dpi is 75 points. Points are used
// because Qt takes pixel sizes as whole numbers only; the floor of 0.01 is there because Qt
// refuses sizes of zero or less.
QFont CellFont(const FontFace& face, double cellPx, const QPaintDevice* device) {
  QFont f = BaseFont(face);
  const double emPx = QtFontMeasurer::Shared().EmForCell(face, cellPx);
  const int dpi = device ? device->logicalDpiY() : 96;
  f.setPointSizeF(std::max(0.01, emPx * 72.0 / dpi));
  return f;
}

// ---- measurer ------------------------------------------------------------------

QtFontMeasurer& QtFontMeasurer::Shared() {
  static QtFontMeasurer measurer;
  return measurer;
}

// The caller must hold mutex_, as the cache may grow here. The key joins name and style, so
// "Arial|", "Arial|b", "Arial|i" and "Arial|bi" are separate entries.
QtFontMeasurer::Ratios& QtFontMeasurer::RatiosOf(const FontFace& face) {
  const std::string key = face.name + (face.bold ? "|b" : "|") + (face.italic ? "i" : "");
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Ratios r;
  r.font = BaseFont(face);
  r.font.setPixelSize(static_cast<int>(kReferencePx));
  const QFontMetricsF fm(r.font);
  r.cell = fm.ascent() + fm.descent();
  // The callers divide by the cell height, so it must not be zero or negative.
  if (r.cell <= 0) r.cell = kReferencePx;
  r.avg = fm.averageCharWidth();
  r.leading = std::max(0.0, fm.leading());
  return cache_.emplace(key, r).first->second;
}

// The width at the reference size scaled by the ratio of cells: an advance of 2300 in a face with
// a cell of 1150 becomes 46 for a cell height of 23.
double QtFontMeasurer::TextWidth(const FontFace& face, std::string_view text, double cellHeight) {
  const std::lock_guard<std::mutex> lock(mutex_);
  Ratios& r = RatiosOf(face);
  if (text.empty()) return 0;
  const QFontMetricsF fm(r.font);
  return fm.horizontalAdvance(Q(text)) * cellHeight / r.cell;
}

// The inverse of CellPerEm: with a reference cell of 1150, a cell of 23 needs an em of 20. The
// public methods each lock a plain std::mutex, so none of them may call another; they share
// RatiosOf instead.
double QtFontMeasurer::EmForCell(const FontFace& face, double cellHeight) {
  const std::lock_guard<std::mutex> lock(mutex_);
  return cellHeight * kReferencePx / RatiosOf(face).cell;
}

double QtFontMeasurer::CellPerEm(const FontFace& face) {
  const std::lock_guard<std::mutex> lock(mutex_);
  return RatiosOf(face).cell / kReferencePx;
}

double QtFontMeasurer::AverageCharWidth(const FontFace& face, double cellHeight) {
  const std::lock_guard<std::mutex> lock(mutex_);
  Ratios& r = RatiosOf(face);
  return r.avg * cellHeight / r.cell;
}

double QtFontMeasurer::ExternalLeading(const FontFace& face, double cellHeight) {
  const std::lock_guard<std::mutex> lock(mutex_);
  Ratios& r = RatiosOf(face);
  return r.leading * cellHeight / r.cell;
}

// ---- primitives ------------------------------------------------------------------

void PaintText(QPainter* p, double k, double x, double y, std::string_view text, const TextLook& look) {
  p->save();
  QFont f = CellFont(look.face, look.cellMm * k, p->device());
  f.setUnderline(look.underline);
  f.setStrikeOut(look.strike);
  p->setFont(f);
  p->setPen(ToQColor(look.color));
  // The origin moves to the text's top left corner before turning, so the text turns about that
  // corner and not about the page's.
  p->translate(x * k, y * k);
  // Angles are tenths of a degree counter-clockwise, while QPainter turns clockwise: 900 becomes
  // -90 and the text runs upwards.
  if (look.angleTenths != 0) p->rotate(-look.angleTenths / 10.0);
  const QFontMetricsF fm(f, p->device());
  // drawText places the baseline, so going down by the ascent puts the top of the cell at y.
  p->drawText(QPointF(0, fm.ascent()), Q(text));
  p->restore();
}

void PaintLine(QPainter* p, double k, double x1, double y1, double x2, double y2, const PenLook& pen) {
  p->save();
  p->setPen(MakePen(pen.color, pen.style, pen.widthPx));
  p->drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
  p->restore();
}

void PaintArc(QPainter* p, double k, double cx, double cy, double radius, double start, double end,
              const PenLook& pen) {
  double span = end - start;
  // The arc runs counter-clockwise from start to end, in radians. From 3π/2 to π/2 the difference
  // is -π, which becomes π; equal angles give the full circle.
  if (span <= 0) span += 2 * std::numbers::pi;
  p->save();
  p->setPen(MakePen(pen.color, pen.style, pen.widthPx));
  const QRectF box((cx - radius) * k, (cy - radius) * k, 2 * radius * k, 2 * radius * k);
  // drawArc counts in sixteenths of a degree: a span of π becomes 2880.
  p->drawArc(box, static_cast<int>(std::lround(start * 180 / std::numbers::pi * 16)),
             static_cast<int>(std::lround(span * 180 / std::numbers::pi * 16)));
  p->restore();
}

void PaintPictureMm(QPainter* p, double k, double x, double y, double w, double h, const PrintImage& picture) {
  const auto* img = dynamic_cast<const QtImage*>(&picture);
  // Other kinds of PrintImage carry no QImage to draw and are passed over silently.
  if (!img) return;
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  p->drawImage(QRectF(x * k, y * k, w * k, h * k), img->image());
  p->restore();
}

// ---- image surface ------------------------------------------------------------------

ImageSurface::ImageSurface(FontMeasurer& measurer, double dpi) : PainterSurfaceT(measurer), dpi_(dpi) {
  // A small first page, so that image_ can be painted on before a real size is set.
  SetSizeMm(10, 10);
}

// The painter has to go before image_, the device it may still be painting on; members are
// destroyed after this body has run.
ImageSurface::~ImageSurface() { delete painter_; }

// Starts a new blank page and drops the kept background, which belonged to the old size. Sizes
// under 1 mm are raised to 1 mm; 210 mm at 96 dpi gives 794 pixels.
void ImageSurface::SetSizeMm(double widthMm, double heightMm) {
  widthMm_ = std::max(1.0, widthMm);
  heightMm_ = std::max(1.0, heightMm);
  const int w = std::max(1, static_cast<int>(std::lround(widthMm_ * dpi_ / 25.4)));
  const int h = std::max(1, static_cast<int>(std::lround(heightMm_ * dpi_ / 25.4)));
  image_ = QImage(w, h, QImage::Format_RGB32);
  // The image must state its resolution, because CellFont reads the device's dpi to turn pixels
  // into points; 96 dpi is 3780 dots per metre.
  const int dpm = static_cast<int>(std::lround(dpi_ / 0.0254));
  image_.setDotsPerMeterX(dpm);
  image_.setDotsPerMeterY(dpm);
  background_ = QImage();
  Clear();
}

// Back to white, or to the kept background if there is one. The local painter ends with its block;
// Qt allows one active painter on an image at a time.
void ImageSurface::Clear() {
  image_.fill(Qt::white);
  if (!background_.isNull()) {
    QPainter p(&image_);
    p.drawImage(QPointF(0, 0), background_);
  }
}

void ImageSurface::KeepAsBackground() { background_ = image_.copy(); }
void ImageSurface::ClearBackground() { background_ = QImage(); }

// The painter object is reused, but begin() resets its state, so the hints are set again on each
// call.
QPainter* ImageSurface::ActivePainter() {
  if (!painter_) painter_ = new QPainter;
  if (!painter_->isActive()) painter_->begin(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  return painter_;
}

// Ending the painter frees image_, so that Clear can open its own painter on it and SetSizeMm can
// replace it.
void ImageSurface::PrimitiveDone() {
  if (painter_ && painter_->isActive()) painter_->end();
}

// ---- metafile page playback -------------------------------------------------------------

namespace {

// The ink of what a page has drawn so far, as bands across the page: a
// white box behind a text where nothing lies under it changes no pixel.
class InkBands {
 public:
  void Add(double top, double bottom) { bands_.emplace_back(top, bottom); }
  void AddEverywhere() { everywhere_ = true; }
  // Only heights are compared, so two texts side by side count as touching; that costs a needless
  // fill but hides nothing. Bands that share just an edge, such as 10-20 and 20-30, do not touch.
  bool Touches(double top, double bottom) const {
    if (everywhere_) return true;
    for (const auto& [t, b] : bands_)
      if (t < bottom && top < b) return true;
    return false;
  }

 private:
  std::vector<std::pair<double, double>> bands_;
  bool everywhere_ = false;
};

// A line laid out as the formatted drawing lays out one line of its box.
struct LaidOut {
  QList<QGlyphRun> runs;
  double width = 0, height = 0, ascent = 0;
  bool valid = false;
};

LaidOut LayOut(const QFont& font, const QString& text, QPaintDevice* device) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  // Trailing blanks count in the natural width, so the background box reaches under them too.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  LaidOut out;
  if (line.isValid()) {
    // A width no text reaches, so that the line is never broken for lack of room.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  if (!line.isValid()) return out;
  out.valid = true;
  out.width = line.naturalTextWidth();
  out.height = line.height();
  out.ascent = line.ascent();
  out.runs = layout.glyphRuns();
  return out;
}

// Glyphs drawn where the layout put them, blanks left out: they put no
// ink on the page, and a listing is half blanks.
void DrawInkedGlyphs(QPainter& painter, const QList<QGlyphRun>& runs, const QPointF& at) {
  for (QGlyphRun run : runs) {
    const QList<quint32> blank = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
    const QList<quint32> glyphs = run.glyphIndexes();
    // Filtering needs the face to map a blank to exactly one glyph; otherwise the run is drawn
    // unchanged. Glyphs and positions are parallel lists and must be shortened together.
    if (blank.size() == 1 && glyphs.contains(blank.front())) {
      const QList<QPointF> positions = run.positions();
      QList<quint32> kept;
      QList<QPointF> keptAt;
      kept.reserve(glyphs.size());
      keptAt.reserve(glyphs.size());
      for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] != blank.front()) {
          kept.push_back(glyphs[i]);
          keptAt.push_back(positions[i]);
        }
      if (kept.isEmpty()) continue;
      run.setGlyphIndexes(kept);
      run.setPositions(keptAt);
    }
    painter.drawGlyphRun(at, run);
  }
}

// The quick paths treat each QChar as one character with one place. Tabs, line feeds and surrogate
// pairs break that, so such texts take the general path.
bool IsPlainLine(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.isSurrogate()) return false;
  return true;
}

}  // namespace

// The size and the device's dpi are part of the key, so a page played at another scale gets its
// own entries. A weight of 600 or more counts as bold.
const MetaPagePlayer::Font& MetaPagePlayer::FontOf(const MetaFont& mf, double cellPx, const QPaintDevice* device) {
  const int dpi = device ? device->logicalDpiY() : 96;
  Key key{mf.face, mf.weight >= 600, mf.italic, mf.underline, mf.strike, cellPx, dpi};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  Font f;
  f.font = CellFont(FontFace{mf.face, mf.weight >= 600, mf.italic}, cellPx, device);
  f.font.setUnderline(mf.underline);
  f.font.setStrikeOut(mf.strike);
  const QFontMetricsF fm(f.font, device);
  f.ascent = fm.ascent();
  f.descent = fm.descent();
  // Glyphs reach a little past their cell's measures; ink is counted with
  // room to spare, so that no box kept out could have touched a pixel.
  f.margin = std::max(2.0, 0.05 * (f.ascent + f.descent));
  return fonts_.emplace(std::move(key), std::move(f)).first->second;
}

// Returns the reach above (negative) and below the baseline, widened by the margin. Both start at
// 0, so a text of blanks still reports a thin band. Metrics are created just when a character has
// not been measured yet; characters below 256 sit in a table, the others in a map.
std::pair<double, double> MetaPagePlayer::InkOf(const Font& font, const QString& text, const QPaintDevice* device) {
  // Per character, from the glyphs' boxes (above and below the baseline).
  double top = 0, bottom = 0;
  std::unique_ptr<QFontMetricsF> fm;
  auto measure = [&](QChar c) {
    if (!fm) fm = std::make_unique<QFontMetricsF>(font.font, device);
    const QRectF box = fm->boundingRect(c);
    return std::make_pair(box.top(), box.bottom());
  };
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const std::pair<double, double>* glyph;
    if (u < 256) {
      if (!font.latinKnown[u]) {
        font.latinInk[u] = measure(c);
        font.latinKnown[u] = true;
      }
      glyph = &font.latinInk[u];
    } else {
      auto it = font.glyphInk.find(u);
      if (it == font.glyphInk.end()) it = font.glyphInk.emplace(u, measure(c)).first;
      glyph = &it->second;
    }
    top = std::min(top, glyph->first);
    bottom = std::max(bottom, glyph->second);
  }
  return {top - font.margin, bottom + font.margin};
}

// Tells whether a word of two or more digits may be set from single digit glyphs. Needs the pitch
// and run that LineOfWords has probed. On first use all ten digits are laid out: each must be one
// glyph of the same raw font, exactly one pitch wide, at x 0 and on the baseline of "0". One
// failure sets digitsTrusted to -1, which refuses numbers in this font from then on.
bool MetaPagePlayer::ComposesNumber(const Font& f, const QString& word, QPaintDevice* device) {
  if (word.size() < 2 || f.digitsTrusted < 0) return false;
  for (QChar c : word)
    if (c < u'0' || c > u'9') return false;
  if (!f.digitsKnown) {
    f.digitsKnown = true;
    for (int d = 0; d < 10; ++d) {
      const LaidOut one = LayOut(f.font, QString(QChar(u'0' + d)), device);
      const bool alone = one.valid && one.runs.size() == 1 && one.runs[0].glyphIndexes().size() == 1 &&
                         one.runs[0].rawFont() == f.run.rawFont() && one.width == f.pitch &&
                         one.runs[0].positions()[0].x() == 0 &&
                         (d == 0 || one.runs[0].positions()[0].y() == f.digitBaseline);
      if (!alone) {
        f.digitsTrusted = -1;
        return false;
      }
      f.digitGlyphs[d] = one.runs[0].glyphIndexes()[0];
      f.digitBaseline = one.runs[0].positions()[0].y();
    }
  }
  return true;
}

// Builds the line's glyph run from separately shaped words; with a pitch of 8, "AB  7" puts "AB"
// at 0 and "7" at 32. Returns false, with the line untouched, when the face has no single pitch or
// a word does not fit the grid; the caller then lays out the whole text.
bool MetaPagePlayer::LineOfWords(const Font& f, const QString& text, QPaintDevice* device, QGlyphRun& line) {
  // A pitch of 0 means not probed yet and -1 not usable. It is set to -1 before the probe, so a
  // face that fails is not probed again.
  if (f.pitch == 0) {
    // A face of one advance for every character, each its own glyph: a line
    // is its words, each shaped once, set at their characters' places.
    f.pitch = -1;
    // A digit and a bar usually differ in width in a proportional face; equal steps here are a
    // first sign, and each word is still checked below.
    const LaidOut probe = LayOut(f.font, QStringLiteral("0|"), device);
    if (probe.valid && probe.runs.size() == 1 && probe.runs[0].glyphIndexes().size() == 2) {
      const double step = probe.runs[0].positions()[1].x() - probe.runs[0].positions()[0].x();
      if (step > 0 && probe.width == 2 * step) {
        f.pitch = step;
        f.lineHeight = probe.height;
        f.lineAscent = probe.ascent;
        f.run = probe.runs[0];
      }
    }
  }
  if (f.pitch < 0) return false;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(text.size());
  positions.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != u' ') ++end;
    // Copied into a kept buffer: no new string for each word of each line
    // (the buffer is copied anew only after it went into the cache).
    QString& word = f.word;
    word.resize(end - i);
    std::copy(text.constData() + i, text.constData() + end, word.data());
    const double x = i * f.pitch;
    // A number (a slip's, seen once) set from its digits' glyphs, once a few
    // numbers laid out whole showed that this is what the face does.
    if (ComposesNumber(f, word, device) && f.digitsTrusted >= kNumbersChecked) {
      // With a pitch of 8, "42" starting at character 2 puts its digits at x 16 and 24.
      for (qsizetype k = 0; k < word.size(); ++k) {
        glyphs.push_back(f.digitGlyphs[word[k].unicode() - u'0']);
        positions.push_back(QPointF(x + k * f.pitch, f.digitBaseline));
      }
      i = end;
      continue;
    }
    auto it = f.words.find(word);
    if (it == f.words.end()) {
      Font::Word w;
      const LaidOut laid = LayOut(f.font, word, device);
      const auto n = word.size();
      // One glyph per character, from the probed raw font, each at its grid place: ligatures,
      // substitute fonts and odd advances fail this. A word that fails is cached as well, so the
      // refusal costs no second layout.
      w.fits = laid.valid && laid.runs.size() == 1 && laid.runs[0].glyphIndexes().size() == n &&
               laid.runs[0].rawFont() == f.run.rawFont() && laid.width == n * f.pitch;
      if (w.fits) {
        w.glyphs = laid.runs[0].glyphIndexes();
        w.positions = laid.runs[0].positions();
        for (qsizetype k = 0; k < n; ++k)
          if (w.positions[k].x() != k * f.pitch) w.fits = false;
      }
      // While trust is being built, a number laid out whole is compared with its composed form,
      // glyph by glyph. A match adds one; a mismatch ends composing for this font. Numbers already
      // in the cache are not compared again.
      if (ComposesNumber(f, word, device) && f.digitsTrusted >= 0) {
        bool same = w.fits;
        for (qsizetype k = 0; same && k < word.size(); ++k)
          same = w.glyphs[k] == f.digitGlyphs[word[k].unicode() - u'0'] && w.positions[k].y() == f.digitBaseline;
        f.digitsTrusted = same ? f.digitsTrusted + 1 : -1;
      }
      // A listing's words are mostly the same few; numbers seen once (the
      // slips') are not kept for long.
      if (f.words.size() >= kWordsKept) f.words.clear();
      it = f.words.insert(word, w);
    }
    if (!it->fits) return false;
    for (qsizetype k = 0; k < it->glyphs.size(); ++k) {
      glyphs.push_back(it->glyphs[k]);
      positions.push_back(QPointF(x + it->positions[k].x(), it->positions[k].y()));
    }
    i = end;
  }
  // The probe's run supplies the raw font, which the checks above have shown to be the same for
  // all the words. A line of blanks gives an empty run.
  line = f.run;
  line.setGlyphIndexes(glyphs);
  line.setPositions(positions);
  return true;
}

// Operations are drawn in recorded order, later ones over earlier ones. The target must be blank
// white paper at the start, because white boxes are left out wherever this page has put no ink.
void MetaPagePlayer::Play(QPainter& painter, const MetaPage& page, const QRectF& target) {
  if (page.widthPx <= 0 || page.heightPx <= 0) return;
  // Recorded pixels become target units: a page 2400 wide in a target 600 wide has sx 0.25. Pen
  // widths scale by sx, font heights by sy.
  const double sx = target.width() / page.widthPx;
  const double sy = target.height() / page.heightPx;
  auto map = [&](double x, double y) { return QPointF(target.left() + x * sx, target.top() + y * sy); };
  const QPaintDevice* device = painter.device();
  InkBands ink;
  auto inkLine = [&](double y1, double y2, double widthPx) {
    // Half the pen plus two units of room: a pen 4 wide at y 100 marks 96 to 104.
    const double half = std::max(1.0, widthPx) / 2 + 2;
    ink.Add(std::min(y1, y2) - half, std::max(y1, y2) + half);
  };
  // The text pen set only when it changes.
  std::int64_t penSet = -1;  // the text colour the pen has, -1 none
  auto useTextPen = [&](std::uint32_t colour) {
    if (penSet != static_cast<std::int64_t>(colour)) painter.setPen(ToQColor(colour));
    penSet = colour;
  };
  painter.save();
  for (const MetaOp& op : page.ops) {
    switch (op.kind) {
      case MetaOp::Kind::Line: {
        penSet = -1;
        const MetaPen& pen = op.pen;
        painter.setPen(MakePen(pen.color, pen.style, pen.widthPx * sx));
        const QPointF a = map(op.x1, op.y1), b = map(op.x2, op.y2);
        painter.drawLine(a, b);
        inkLine(a.y(), b.y(), pen.widthPx * sx);
        break;
      }
      case MetaOp::Kind::Rect:
      case MetaOp::Kind::Ellipse: {
        penSet = -1;
        painter.setPen(MakePen(op.pen.color, op.pen.style, op.pen.widthPx * sx));
        if (op.brush.hollow)
          painter.setBrush(Qt::NoBrush);
        else
          painter.setBrush(ToQColor(op.brush.color));
        const QRectF r = QRectF(map(op.x1, op.y1), map(op.x2, op.y2)).normalized();
        if (op.kind == MetaOp::Kind::Rect)
          painter.drawRect(r);
        else
          painter.drawEllipse(r);
        painter.setBrush(Qt::NoBrush);
        inkLine(r.top(), r.bottom(), op.pen.widthPx * sx);
        break;
      }
      case MetaOp::Kind::Bitmap: {
        const auto* img = dynamic_cast<const QtImage*>(op.image.get());
        // A picture that cannot be drawn is skipped and leaves no ink behind.
        if (!img) break;
        const QRectF r = QRectF(map(op.x1, op.y1), map(op.x2, op.y2));
        painter.drawImage(r, img->image(), QRectF(op.srcX, op.srcY, op.srcW, op.srcH));
        ink.Add(r.normalized().top() - 2, r.normalized().bottom() + 2);
        break;
      }
      case MetaOp::Kind::TextOut:
      case MetaOp::Kind::TextRect: {
        const Font& f = FontOf(op.font, op.font.heightPx * sy, device);
        QString text = Q(op.text);
        text.replace("\r\n", "\n");
        const double cell = f.ascent + f.descent;
        const bool whiteBox = op.bkColor == kWhite;
        const bool plain = op.font.escapement == 0 && !op.font.underline && !op.font.strike && IsPlainLine(text);
        // Turned text does not fit into horizontal bands, so from here on the whole page counts as
        // inked and every later box is filled.
        if (op.font.escapement != 0) ink.AddEverywhere();
        if (op.kind == MetaOp::Kind::TextOut) {
          const QPointF at = map(op.x1, op.y1);
          double dy = 0;
          // As in the GDI alignment flags, baseline includes the bottom bit and centre includes
          // the right bit. The whole mask is therefore compared first; testing the single bit
          // first would take baseline for bottom.
          if ((op.flags & align::kBaseline) == align::kBaseline)
            dy = -f.ascent;
          else if (op.flags & align::kBottom)
            dy = -cell;
          const bool leftAligned = (op.flags & align::kCenter) != align::kCenter && !(op.flags & align::kRight);
          penSet = -1;
          // Shaped once where it needs no width: left aligned, not turned,
          // over nothing. The text keeps its place as the origin it is
          // drawn from.
          if (plain && leftAligned && whiteBox && !ink.Touches(at.y() + dy - 2, at.y() + dy + cell + 2)) {
            const auto [inkTop, inkBottom] = InkOf(f, text, device);
            painter.save();
            painter.setFont(f.font);
            painter.translate(at);
            painter.setPen(ToQColor(op.textColor));
            painter.drawText(QPointF(0, dy + f.ascent), text);
            painter.restore();
            ink.Add(at.y() + dy + f.ascent + inkTop, at.y() + dy + f.ascent + inkBottom);
            break;
          }
          const double w = QFontMetricsF(f.font, device).horizontalAdvance(text);
          double dx = 0;
          if ((op.flags & align::kCenter) == align::kCenter)
            dx = -w / 2;
          else if (op.flags & align::kRight)
            dx = -w;
          painter.save();
          painter.setFont(f.font);
          painter.translate(at);
          if (op.font.escapement != 0) painter.rotate(-op.font.escapement / 10.0);
          const QRectF box(dx, dy, w, cell);
          painter.fillRect(box, ToQColor(op.bkColor));  // opaque background, as the page context has
          painter.setPen(ToQColor(op.textColor));
          painter.drawText(QPointF(dx, dy + f.ascent), text);
          painter.restore();
          ink.Add(at.y() + dy - f.margin, at.y() + dy + cell + f.margin);
        } else {
          const QRectF r = QRectF(map(op.x1, op.y1), map(op.x2, op.y2)).normalized();
          int flags = Qt::AlignTop | Qt::AlignLeft;
          if (op.flags & dt::kCenter) flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
          if (op.flags & dt::kRight) flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
          // Vertical centring and bottom alignment count only together with the single-line flag,
          // as in GDI's DrawText.
          if ((op.flags & dt::kSingleLine) && (op.flags & dt::kVCenter)) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
          if ((op.flags & dt::kSingleLine) && (op.flags & dt::kBottom)) flags = (flags & ~Qt::AlignTop) | Qt::AlignBottom;
          if (op.flags & dt::kWordBreak) flags |= Qt::TextWordWrap;
          if (op.flags & dt::kNoClip) flags |= Qt::TextDontClip;
          // One line at the box's top left is laid out (shaped) once, as the
          // formatted drawing lays it out, and drawn from that layout; its
          // box is filled only where it could hide something.
          const int topLeft = Qt::AlignTop | Qt::AlignLeft;
          if (plain && (flags & ~static_cast<int>(Qt::TextDontClip)) == topLeft) {
            QPaintDevice* dev = const_cast<QPaintDevice*>(device);
            QGlyphRun words;
            LaidOut laid;
            // Tries the cached words first and shapes the whole line only when that fails. Both
            // ways give width, height and ascent, so the drawing below is the same for either.
            const bool byWords = LineOfWords(f, text, dev, words);
            if (byWords) {
              laid.valid = true;
              // Blanks count too, trailing ones included: 40 characters at a pitch of 8 make a box
              // 320 wide.
              laid.width = text.size() * f.pitch;
              laid.height = f.lineHeight;
              laid.ascent = f.lineAscent;
            } else {
              laid = LayOut(f.font, text, dev);
            }
            const QRectF bound(r.left(), r.top(), laid.width, laid.height);
            // Glyph runs are not clipped to the box. A text that overflows where clipping is
            // wanted goes on to the formatted drawing below.
            if (laid.valid && ((flags & Qt::TextDontClip) || r.contains(bound))) {
              if (!whiteBox || ink.Touches(bound.top() - 2, bound.bottom() + 2)) {
                painter.fillRect(bound, ToQColor(op.bkColor));
                penSet = -1;
              }
              useTextPen(op.textColor);
              if (!byWords)
                DrawInkedGlyphs(painter, laid.runs, r.topLeft());
              else if (!words.glyphIndexes().isEmpty())
                painter.drawGlyphRun(r.topLeft(), words);
              const double baseline = r.top() + laid.ascent;
              const auto [inkTop, inkBottom] = InkOf(f, text, device);
              ink.Add(baseline + inkTop, baseline + inkBottom);
              // A coloured box is ink itself, even where it holds blanks: a later white box over
              // it must be filled to cover it.
              if (!whiteBox) ink.Add(bound.top() - f.margin, bound.bottom() + f.margin);
              break;
            }
          }
          penSet = -1;
          painter.save();
          painter.setFont(f.font);
          // A turned font turns the box about its corner, as the text runs.
          QRectF box = r;
          if (op.font.escapement != 0) {
            painter.translate(r.topLeft());
            painter.rotate(-op.font.escapement / 10.0);
            // After the move and the turn, the box starts at the new origin and keeps its size.
            box = QRectF(QPointF(0, 0), r.size());
          }
          // For a turned font this rectangle is in turned coordinates and means nothing as a page
          // band; the page already counts as inked everywhere, so the fill happens regardless.
          const QRectF bound = painter.boundingRect(box, flags, text);
          if (!whiteBox || ink.Touches(bound.top() - 2, bound.bottom() + 2))
            painter.fillRect(bound, ToQColor(op.bkColor));
          painter.setPen(ToQColor(op.textColor));
          painter.drawText(box, flags, text);
          painter.restore();
          ink.Add(bound.top() - f.margin, bound.bottom() + f.margin);
        }
        break;
      }
    }
  }
  painter.restore();
}

// The player and its caches last for this one page. For many pages, keeping one MetaPagePlayer
// avoids shaping the same words again.
void PlayMetaPage(QPainter& painter, const MetaPage& page, const QRectF& target) {
  MetaPagePlayer player;
  player.Play(painter, page, target);
}

}  // namespace kvt
