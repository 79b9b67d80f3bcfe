#include "printing/ui/colour_palette.h"

#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/receipt_colours.h"

namespace kvt {

ColourFrameLayout ReceiptFrameLayout() {
  ColourFrameLayout l;
  l.frame = QRect(8040, 3240, 3315, 3420);
  static const char* const kCaptions[12] = {
      "Numeri",        "Casella Numero:", "Scritta Personale:", "Dati Ricevitoria:",
      "Dati Sistema:", "Costo:",          "Quota numeri",       "Quota Linea:",
      "Quota Scritta:", "Quota Totale:",  "Nome Gioco:",        "Scritta Pubblic."};
  for (int code = 0; code < 12; ++code)
    l.options.push_back({code, kCaptions[code], QRect(120, 240 + 240 * code, code == 2 ? 1575 : 1455, 255)});
  return l;
}

ReceiptColourFrame::ReceiptColourFrame(const ColourFrameLayout& layout, QWidget* parent)
    : QGroupBox(layout.caption, parent), layout_(layout) {
  setObjectName("Frame1");
  setGeometry(TwipsRect(layout.frame.x(), layout.frame.y(), layout.frame.width(), layout.frame.height()));
  setAutoFillBackground(true);
  setStyleSheet("QGroupBox, QRadioButton { background-color: white; }");
  for (const ColourOption& o : layout.options) {
    auto* b = new QRadioButton(o.caption, this);
    b->setObjectName(QString("OptColora%1").arg(o.code));
    // Wider than designed when the local font needs it, short of the
    // palette beside the options.
    QRect place = TwipsRect(o.place.x(), o.place.y(), o.place.width(), o.place.height());
    const int room = layout.palette.x() > o.place.x() ? TwipsToPixelsX(layout.palette.x()) - place.x() - 2 : place.width();
    place.setWidth(std::max(place.width(), std::min(b->sizeHint().width(), room)));
    b->setGeometry(place);
    connect(b, &QRadioButton::toggled, this, [this, code = o.code](bool on) {
      if (on) target_ = code;
    });
    options_[o.code] = b;
  }
  close_ = new QPushButton("Chiudi", this);
  close_->setObjectName("ComChiudi2");
  const QRect& c = layout.closeButton;
  close_->setGeometry(TwipsRect(c.x(), c.y(), c.width(), c.height()));
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);

  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFlexColore");
  const QRect& p = layout.palette;
  grid_->setGeometry(TwipsRect(p.x(), p.y(), p.width(), p.height()));
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  grid_->SetRows(kPaletteRows);
  grid_->SetCols(kPaletteCols);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(grid_, &FlexGrid::Click, this, &ReceiptColourFrame::ApplyChosenColour);
  connect(grid_, &FlexGrid::RowColChange, this, &ReceiptColourFrame::ApplyChosenColour);
  if (auto it = options_.find(0); it != options_.end()) it->second->setChecked(true);
}

QRadioButton* ReceiptColourFrame::OptColora(int code) const {
  auto it = options_.find(code);
  return it == options_.end() ? nullptr : it->second;
}

void ReceiptColourFrame::SetColourTarget(int code) {
  if (QRadioButton* b = OptColora(code)) b->setChecked(true);
  target_ = code;
}

void ReceiptColourFrame::FillColourPalette() {
  target_ = kNoColourTarget;
  for (int i = 0; i < kPaletteRows; ++i) {
    if (i < kPaletteCols) grid_->SetColWidth(i, 300);
    grid_->SetRowHeight(i, 340);
  }
  for (int r = 0; r < kPaletteRows; ++r)
    for (int c = 0; c < kPaletteCols; ++c) {
      grid_->SetRow(r);
      grid_->SetCol(c);
      const std::int32_t colour = (r == 0 && layout_.firstRow) ? (*layout_.firstRow)[static_cast<std::size_t>(c)]
                                                               : kReceiptPalette[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      grid_->SetCellBackColor(colour);
    }
  target_ = 0;
}

void ReceiptColourFrame::ApplyChosenColour() {
  if (target_ == kNoColourTarget || !options_.count(target_)) return;
  emit ColourChosen(target_, grid_->CellBackColor());
}

void ReceiptColourFrame::SetOptionEnabled(int code, bool enabled) {
  if (QRadioButton* b = OptColora(code)) b->setEnabled(enabled);
}

}  // namespace kvt
