// A paint device that records the texts a widget draws on it (render the
// widget onto it): each piece of text with where it starts on the device,
// its advance and the height its font takes above and below the baseline,
// and the widest advance of each text.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kvt::testing {

class TextRecorder : public QPaintDevice {
 public:
  struct Piece {
    QString text;
    QPointF at;  // the start of its baseline
    qreal width = 0;
    qreal ascent = 0, descent = 0;
  };
  explicit TextRecorder(QSize size) : size_(size) {}
  std::vector<Piece> pieces;
  std::map<QString, int> widths;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      int& w = owner_->widths[item.text()];
      w = std::max(w, static_cast<int>(std::ceil(item.width())));
      owner_->pieces.push_back({item.text(), transform_.map(p), item.width(), item.ascent(), item.descent()});
    }
    Type type() const override { return User; }

   private:
    TextRecorder* owner_;
    QTransform transform_;
  };
  QSize size_;
  mutable Engine engine_{this};
};

}  // namespace kvt::testing
