#include "printing/ui/painter_player.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "platform/units.h"

#include <cmath>
#include <numbers>

namespace kvt {

namespace {

constexpr double kReferencePx = 1000.0;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The same faces as on screen (metric-compatible twins of the Windows
// faces), sized apart.
QFont BaseFont(const FontFace& face) {
  QFont f = WindowsFont(QString::fromStdString(face.name), kDefaultFontPoints, face.bold);
  f.setItalic(face.italic);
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
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

}  // namespace

QColor ToQColor(std::uint32_t bgr) { return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr)); }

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

QtFontMeasurer::Ratios& QtFontMeasurer::RatiosOf(const FontFace& face) {
  const std::string key = face.name + (face.bold ? "|b" : "|") + (face.italic ? "i" : "");
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  Ratios r;
  r.font = BaseFont(face);
  r.font.setPixelSize(static_cast<int>(kReferencePx));
  const QFontMetricsF fm(r.font);
  r.cell = fm.ascent() + fm.descent();
  if (r.cell <= 0) r.cell = kReferencePx;
  r.avg = fm.averageCharWidth();
  r.leading = std::max(0.0, fm.leading());
  return cache_.emplace(key, r).first->second;
}

double QtFontMeasurer::TextWidth(const FontFace& face, std::string_view text, double cellHeight) {
  Ratios& r = RatiosOf(face);
  if (text.empty()) return 0;
  const QFontMetricsF fm(r.font);
  return fm.horizontalAdvance(Q(text)) * cellHeight / r.cell;
}

double QtFontMeasurer::EmForCell(const FontFace& face, double cellHeight) {
  return cellHeight * kReferencePx / RatiosOf(face).cell;
}

double QtFontMeasurer::CellPerEm(const FontFace& face) { return RatiosOf(face).cell / kReferencePx; }

double QtFontMeasurer::AverageCharWidth(const FontFace& face, double cellHeight) {
  Ratios& r = RatiosOf(face);
  return r.avg * cellHeight / r.cell;
}

double QtFontMeasurer::ExternalLeading(const FontFace& face, double cellHeight) {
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
  p->translate(x * k, y * k);
  if (look.angleTenths != 0) p->rotate(-look.angleTenths / 10.0);
  const QFontMetricsF fm(f, p->device());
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
  if (span <= 0) span += 2 * std::numbers::pi;
  p->save();
  p->setPen(MakePen(pen.color, pen.style, pen.widthPx));
  const QRectF box((cx - radius) * k, (cy - radius) * k, 2 * radius * k, 2 * radius * k);
  p->drawArc(box, static_cast<int>(std::lround(start * 180 / std::numbers::pi * 16)),
             static_cast<int>(std::lround(span * 180 / std::numbers::pi * 16)));
  p->restore();
}

void PaintPictureMm(QPainter* p, double k, double x, double y, double w, double h, const PrintImage& picture) {
  const auto* img = dynamic_cast<const QtImage*>(&picture);
  if (!img) return;
  p->save();
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  p->drawImage(QRectF(x * k, y * k, w * k, h * k), img->image());
  p->restore();
}

// ---- image surface ------------------------------------------------------------------

ImageSurface::ImageSurface(FontMeasurer& measurer, double dpi) : PainterSurfaceT(measurer), dpi_(dpi) {
  SetSizeMm(10, 10);
}

ImageSurface::~ImageSurface() { delete painter_; }

void ImageSurface::SetSizeMm(double widthMm, double heightMm) {
  widthMm_ = std::max(1.0, widthMm);
  heightMm_ = std::max(1.0, heightMm);
  const int w = std::max(1, static_cast<int>(std::lround(widthMm_ * dpi_ / 25.4)));
  const int h = std::max(1, static_cast<int>(std::lround(heightMm_ * dpi_ / 25.4)));
  image_ = QImage(w, h, QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(dpi_ / 0.0254));
  image_.setDotsPerMeterX(dpm);
  image_.setDotsPerMeterY(dpm);
  background_ = QImage();
  Clear();
}

void ImageSurface::Clear() {
  image_.fill(Qt::white);
  if (!background_.isNull()) {
    QPainter p(&image_);
    p.drawImage(QPointF(0, 0), background_);
  }
}

void ImageSurface::KeepAsBackground() { background_ = image_.copy(); }
void ImageSurface::ClearBackground() { background_ = QImage(); }

QPainter* ImageSurface::ActivePainter() {
  if (!painter_) painter_ = new QPainter;
  if (!painter_->isActive()) painter_->begin(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  return painter_;
}

void ImageSurface::PrimitiveDone() {
  if (painter_ && painter_->isActive()) painter_->end();
}

// ---- metafile page playback -------------------------------------------------------------

void PlayMetaPage(QPainter& painter, const MetaPage& page, const QRectF& target) {
  if (page.widthPx <= 0 || page.heightPx <= 0) return;
  const double sx = target.width() / page.widthPx;
  const double sy = target.height() / page.heightPx;
  auto map = [&](double x, double y) { return QPointF(target.left() + x * sx, target.top() + y * sy); };
  painter.save();
  for (const MetaOp& op : page.ops) {
    switch (op.kind) {
      case MetaOp::Kind::Line: {
        painter.setPen(MakePen(op.pen.color, op.pen.style, op.pen.widthPx * sx));
        painter.drawLine(map(op.x1, op.y1), map(op.x2, op.y2));
        break;
      }
      case MetaOp::Kind::Rect:
      case MetaOp::Kind::Ellipse: {
        painter.setPen(MakePen(op.pen.color, op.pen.style, op.pen.widthPx * sx));
        if (op.brush.hollow)
          painter.setBrush(Qt::NoBrush);
        else
          painter.setBrush(ToQColor(op.brush.color));
        const QRectF r(map(op.x1, op.y1), map(op.x2, op.y2));
        if (op.kind == MetaOp::Kind::Rect)
          painter.drawRect(r.normalized());
        else
          painter.drawEllipse(r.normalized());
        painter.setBrush(Qt::NoBrush);
        break;
      }
      case MetaOp::Kind::Bitmap: {
        const auto* img = dynamic_cast<const QtImage*>(op.image.get());
        if (!img) break;
        painter.drawImage(QRectF(map(op.x1, op.y1), map(op.x2, op.y2)), img->image(),
                          QRectF(op.srcX, op.srcY, op.srcW, op.srcH));
        break;
      }
      case MetaOp::Kind::TextOut:
      case MetaOp::Kind::TextRect: {
        const FontFace face{op.font.face, op.font.weight >= 600, op.font.italic};
        QFont f = CellFont(face, op.font.heightPx * sy, painter.device());
        f.setUnderline(op.font.underline);
        f.setStrikeOut(op.font.strike);
        painter.setFont(f);
        const QFontMetricsF fm(f, painter.device());
        QString text = Q(op.text);
        text.replace("\r\n", "\n");
        if (op.kind == MetaOp::Kind::TextOut) {
          const QPointF at = map(op.x1, op.y1);
          const double w = fm.horizontalAdvance(text);
          double dx = 0, dy = 0;
          if ((op.flags & align::kCenter) == align::kCenter)
            dx = -w / 2;
          else if (op.flags & align::kRight)
            dx = -w;
          if ((op.flags & align::kBaseline) == align::kBaseline)
            dy = -fm.ascent();
          else if (op.flags & align::kBottom)
            dy = -(fm.ascent() + fm.descent());
          painter.save();
          painter.translate(at);
          if (op.font.escapement != 0) painter.rotate(-op.font.escapement / 10.0);
          const QRectF box(dx, dy, w, fm.ascent() + fm.descent());
          painter.fillRect(box, ToQColor(op.bkColor));  // opaque background, as the page context has
          painter.setPen(ToQColor(op.textColor));
          painter.drawText(QPointF(dx, dy + fm.ascent()), text);
          painter.restore();
        } else {
          const QRectF r = QRectF(map(op.x1, op.y1), map(op.x2, op.y2)).normalized();
          int flags = Qt::AlignTop | Qt::AlignLeft;
          if (op.flags & dt::kCenter) flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
          if (op.flags & dt::kRight) flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
          if ((op.flags & dt::kSingleLine) && (op.flags & dt::kVCenter)) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
          if ((op.flags & dt::kSingleLine) && (op.flags & dt::kBottom)) flags = (flags & ~Qt::AlignTop) | Qt::AlignBottom;
          if (op.flags & dt::kWordBreak) flags |= Qt::TextWordWrap;
          if (op.flags & dt::kNoClip) flags |= Qt::TextDontClip;
          painter.save();
          // A turned font turns the box about its corner, as the text runs.
          QRectF box = r;
          if (op.font.escapement != 0) {
            painter.translate(r.topLeft());
            painter.rotate(-op.font.escapement / 10.0);
            box = QRectF(QPointF(0, 0), r.size());
          }
          const QRectF bound = painter.boundingRect(box, flags, text);
          painter.fillRect(bound, ToQColor(op.bkColor));
          painter.setPen(ToQColor(op.textColor));
          painter.drawText(box, flags, text);
          painter.restore();
        }
        break;
      }
    }
  }
  painter.restore();
}

}  // namespace kvt
