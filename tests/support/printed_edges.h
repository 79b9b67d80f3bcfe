// What a printed picture of a window shows at its edges: a strip of the
// window's own background (its grey around a white receipt) is no part of
// what is meant for paper.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

namespace kvt::testing {

// The edges ("left", "top", "right", "bottom") whose outermost line of
// pixels is, at nine in ten of its pixels or more, the colour `background`.
inline std::string EdgesOfColour(const QImage& picture, QColor background) {
  QStringList edges;
  if (picture.isNull()) return "no picture";
  const QRgb wanted = background.rgb() & 0xFFFFFF;
  auto share = [&](int x0, int y0, int dx, int dy, int n) {
    int same = 0;
    for (int i = 0; i < n; ++i) same += (picture.pixel(x0 + i * dx, y0 + i * dy) & 0xFFFFFF) == wanted;
    return 10 * same >= 9 * n;
  };
  const int w = picture.width(), h = picture.height();
  if (share(0, 0, 0, 1, h)) edges << "left";
  if (share(0, 0, 1, 0, w)) edges << "top";
  if (share(w - 1, 0, 0, 1, h)) edges << "right";
  if (share(0, h - 1, 1, 0, w)) edges << "bottom";
  return edges.join(' ').toStdString();
}

// The columns the label's drawn digits cover, in its parent's coordinates:
// the pixels of the label's picture that differ from its background.
inline QRect InkColumns(const QLabel* label) {
  const QImage image = const_cast<QLabel*>(label)->grab().toImage();
  const QRgb back = image.pixel(0, 0);
  int left = image.width(), right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != back) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const double scale = image.width() / static_cast<double>(std::max(1, label->width()));
  return QRect(QPoint(label->x() + static_cast<int>(left / scale), label->y()),
               QPoint(label->x() + static_cast<int>(right / scale), label->y() + label->height() - 1));
}

}  // namespace kvt::testing
