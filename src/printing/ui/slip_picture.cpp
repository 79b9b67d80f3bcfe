/*
 * Builds a scene in two layers: a backdrop painted once from the built-in calibration, and above
 * it a pool of hidden rectangles, one for each cell and box. ShowModel is the one path by which a
 * slip model reaches the screen, by copying its edges, colours and visibility into that pool. The
 * scene owns the items, so the arrays hold plain pointers that live as long as the view.
 */
#include "printing/ui/slip_picture.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include "platform/units.h"
#include "printing/slip_calibration.h"
#include "printing/slip_model.h"

namespace kvt {

namespace {

constexpr double kSingleWidthTw = 4080, kSingleHeightTw = 5730;
constexpr double kFiveWidthTw = 4095, kFiveHeightTw = 7500;

// The lowest byte is red, then green, then blue: 0x281EBE gives red 190, green 30, blue 40.
QColor ColourOf(std::uint32_t rgbLong) {
  return QColor(static_cast<int>(rgbLong & 0xFF), static_cast<int>((rgbLong >> 8) & 0xFF),
                static_cast<int>((rgbLong >> 16) & 0xFF));
}

QGraphicsSimpleTextItem* Caption(QGraphicsScene* scene, const QString& text, double x, double y, double points) {
  auto* t = scene->addSimpleText(text, WindowsFont("Arial", points));
  t->setBrush(QColor(190, 30, 40));
  // Text keeps its own size whatever the picture's scale.
  t->setFlag(QGraphicsItem::ItemIgnoresTransformations);
  t->setPos(x, y);
  return t;
}

// Both tables are indexed by box number 0 to 15, so box must stay in that range. Boxes 9 to 13 are
// "Extra" on a five-play slip, but only box 9 is on a single one.
QString BoxCaption(bool fivePlay, int box) {
  static const char* kSingle[] = {"", "2", "3", "4", "5", "6", "7", "10", "20", "Extra", "", "", "", "", "13:00", "20:30"};
  static const char* kFive[] = {"", "2", "3", "4", "5", "", "", "", "", "Extra", "Extra", "Extra", "Extra", "Extra", "13:00", "20:30"};
  return QString::fromLatin1((fivePlay ? kFive : kSingle)[box]);
}

}  // namespace

SlipPicture::SlipPicture(bool fivePlay, QWidget* parent)
    : QGraphicsView(parent), fivePlay_(fivePlay), scene_(new QGraphicsScene(this)) {
  setObjectName("Picture1");
  const double widthTw = fivePlay ? kFiveWidthTw : kSingleWidthTw;
  const double heightTw = fivePlay ? kFiveHeightTw : kSingleHeightTw;
  // The scene is measured in slip units, not twips: a single slip is 4080 / 0.41656, about 9794
  // units, wide and 5730 / 0.36392, about 15745, high.
  scene_->setSceneRect(0, 0, widthTw / kSlipPictureTwipsX, heightTw / kSlipPictureTwipsY);
  setScene(scene_);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setFixedSize(TwipsSize(widthTw, heightTw));
  // Twips per unit over twips per pixel gives pixels per unit. At 15 twips per pixel, 9794 units
  // across come to 272 pixels, the same as 4080 / 15, so the scene just fills the fixed size.
  setTransform(QTransform::fromScale(kSlipPictureTwipsX / TwipsPerPixelX(), kSlipPictureTwipsY / TwipsPerPixelY()));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  DrawSlip();

  // A pen of width 0 is cosmetic: it stays one pixel wide under the view's strong reduction.
  const QPen outline(QColor(0, 0, 0), 0);
  for (int p = 1; p <= (fivePlay ? 5 : 1); ++p)
    for (int c = 1; c <= 60; ++c) {
      auto* r = scene_->addRect(0, 0, 0, 0, outline, QBrush(Qt::black));
      // The backdrop keeps the default Z of 0, so marks at 2 cover it and the comment at 3 covers
      // the marks.
      r->setZValue(2);
      r->setVisible(false);
      // Plays and cells count from 1. Slot 0, and plays 2 to 5 on a single slip, stay null.
      cells_[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] = r;
    }
  for (int b = 1; b <= 15; ++b) {
    auto* r = scene_->addRect(0, 0, 0, 0, outline, QBrush(Qt::black));
    r->setZValue(2);
    r->setVisible(false);
    boxes_[static_cast<std::size_t>(b)] = r;
  }
  comment_ = scene_->addSimpleText("Nome Schedina", WindowsFont("Courier New", 6));
  comment_->setFlag(QGraphicsItem::ItemIgnoresTransformations);
  comment_->setZValue(3);
}

// Our own drawing of the slip: its paper, the outlined cells with their
// numbers and the extra boxes with their captions, where the built-in
// calibration puts them.
void SlipPicture::DrawSlip() {
  // Needs the scene rectangle, which the constructor sets before it calls here.
  const QRectF paper = scene_->sceneRect();
  scene_->addRect(paper, QPen(Qt::NoPen), QBrush(QColor(255, 236, 236)));
  SlipModel slip(fivePlay_);
  SlipCalibrationValues v;
  std::int16_t discrepancy = 0;
  SetDefaultCalibration(fivePlay_, v, discrepancy);
  const SlipModelValues m = ModelValues(v, 0);
  slip.LayoutSlipRows(m);
  slip.LayoutSlipColumns(m);
  slip.SizeMarkers(m);
  const QPen cellPen(QColor(220, 60, 70), 0);
  const double w = static_cast<double>(m.MarkerWidth), h = static_cast<double>(m.MarkerHeight);
  for (int p = 1; p <= slip.Plays(); ++p) {
    // The play's frame, around cells 6..60.
    const ModelRect& first = slip.Cell(p, 6);
    const ModelRect& last = slip.Cell(p, 60);
    // The left edge comes from cell 1, so the frame also takes in the column where that cell lies.
    const double left = slip.Cell(p, 1).left - w;
    // Width and height are differences from the starting corner: the frame ends at last.left + 2w
    // and last.top + 2h.
    scene_->addRect(left, first.top - h, last.left + 2 * w - left, last.top + 2 * h - first.top + h, cellPen);
    for (int c = 6; c <= 60; ++c) {
      const ModelRect& r = slip.Cell(p, c);
      // The outline leaves 15% of a marker free on each side: a marker 100 wide gets an outline
      // 130 wide that starts 15 to its left.
      scene_->addRect(r.left - w * 0.15, r.top - h * 0.15, w * 1.3, h * 1.3, cellPen);
      // Cells 6 to 60 carry the numbers 1 to 55.
      Caption(scene_, QString::number(c - 5), r.left, r.top, 4);
    }
    if (fivePlay_) Caption(scene_, QString("Giocata %1").arg(p), left, first.top - 2.2 * h, 5);
  }
  for (int b = 1; b <= 15; ++b) {
    if (!slip.BoxLaidOut(b)) continue;
    const ModelRect& r = slip.Box(b);
    scene_->addRect(r.left - w * 0.15, r.top - h * 0.15, w * 1.3, h * 1.3, cellPen);
    // The outline ends at 1.15 h below the marker's top, so a caption at 1.3 h stands clear
    // beneath it.
    Caption(scene_, BoxCaption(fivePlay_, b), r.left, r.top + 1.3 * h, 4);
  }
  Caption(scene_, fivePlay_ ? "SEROVANTA  -  5 giocate" : "SEROVANTA", paper.width() * 0.3, paper.height() * 0.03, 8);
}

// The model may have no more plays than the picture was built for, as the items of further plays
// are null.
void SlipPicture::ShowModel(const SlipModel& model) {
  auto copy = [](QGraphicsRectItem* item, const ModelRect& r) {
    // The rectangle starts at the item's own origin and the place goes into its position, so pos()
    // reads back as the model's left and top.
    item->setRect(0, 0, r.width, r.height);
    item->setPos(r.left, r.top);
    item->setBrush(ColourOf(r.colour));
    item->setVisible(r.visible);
  };
  for (int p = 1; p <= model.Plays(); ++p)
    for (int c = 1; c <= 60; ++c) copy(cells_[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)], model.Cell(p, c));
  for (int b = 1; b <= 15; ++b) copy(boxes_[static_cast<std::size_t>(b)], model.Box(b));
}

void SlipPicture::PlaceComment(double left, double top) { comment_->setPos(left, top); }

int SlipPicture::VisibleMarks() const {
  int n = 0;
  for (const auto& play : cells_)
    for (const QGraphicsRectItem* r : play) n += r && r->isVisible();
  // The null test skips the unused slot 0; each visible item adds 1.
  for (const QGraphicsRectItem* r : boxes_) n += r && r->isVisible();
  return n;
}

QGraphicsRectItem* SlipPicture::CellItem(int play, int cell) const {
  return cells_[static_cast<std::size_t>(play)][static_cast<std::size_t>(cell)];
}

QGraphicsRectItem* SlipPicture::BoxItem(int box) const { return boxes_[static_cast<std::size_t>(box)]; }

QPointF SlipPicture::CommentPlace() const { return comment_->pos(); }

}  // namespace kvt
