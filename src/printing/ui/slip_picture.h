// The picture of a betting slip in the calibration windows: a drawing of the
// slip, one filled rectangle per place of the slip model and the comment
// marker, all in slip page units under a view that maps 0.41656 twips per
// unit across and 0.36392 down. The rectangles are made once and only moved.
#pragma once

#include <QGraphicsView>

#include <array>
#include <vector>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

namespace kvt {

class SlipModel;

// Twips per slip unit on the calibration pictures.
inline constexpr double kSlipPictureTwipsX = 0.41656;
inline constexpr double kSlipPictureTwipsY = 0.36392;

class SlipPicture : public QGraphicsView {
 public:
  // Single-play: 4080 × 5730 twips; five-play: 4095 × 7500.
  SlipPicture(bool fivePlay, QWidget* parent = nullptr);

  // Copies the model's rectangles (edges, size, colour, visibility).
  void ShowModel(const SlipModel& model);
  // The comment marker's top-left corner.
  void PlaceComment(double left, double top);

  // For tests: the rectangles shown, and the comment marker's place.
  int VisibleMarks() const;
  QGraphicsRectItem* CellItem(int play, int cell) const;
  QGraphicsRectItem* BoxItem(int box) const;
  QPointF CommentPlace() const;

 private:
  void DrawSlip();

  bool fivePlay_;
  QGraphicsScene* scene_;
  std::array<std::array<QGraphicsRectItem*, 61>, 6> cells_{};
  std::array<QGraphicsRectItem*, 16> boxes_{};
  QGraphicsSimpleTextItem* comment_ = nullptr;
};

}  // namespace kvt
