// The boxes that the texts of a recorded page take (each its measured width
// by its font's cell height, turned with the font), and the texts whose boxes
// overlap: two lines written one over the other.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "printing/meta_page.h"
#include "printing/print_types.h"

namespace kvt::testing {

struct PageTextBox {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;  // printer pixels
};

// Texts drawn from their top-left corner; a font turned a quarter
// (escapement 900) runs upwards from it, its cell to the right.
inline std::vector<PageTextBox> PageTextBoxes(const std::vector<MetaOp>& ops, FontMeasurer& measurer) {
  std::vector<PageTextBox> boxes;
  for (const MetaOp& op : ops) {
    if ((op.kind != MetaOp::Kind::TextRect && op.kind != MetaOp::Kind::TextOut) || op.text.empty()) continue;
    const FontFace face{op.font.face, op.font.weight >= 600, op.font.italic};
    const double cell = op.font.heightPx;
    const double width = measurer.TextWidth(face, op.text, cell);
    if (op.font.escapement == 900)
      boxes.push_back({op.text, op.x1, op.y1 - width, op.x1 + cell, op.y1});
    else
      boxes.push_back({op.text, op.x1, op.y1, op.x1 + width, op.y1 + cell});
  }
  return boxes;
}

// "a / b" for each two texts whose boxes share more than `slack` pixels
// each way.
inline std::vector<std::string> OverlappingTexts(const std::vector<MetaOp>& ops, FontMeasurer& measurer,
                                                 double slack = 1) {
  const std::vector<PageTextBox> boxes = PageTextBoxes(ops, measurer);
  std::vector<std::string> overlaps;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const PageTextBox& a = boxes[i];
      const PageTextBox& b = boxes[j];
      const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      if (across > slack && down > slack) overlaps.push_back(a.text + " / " + b.text);
    }
  return overlaps;
}

}  // namespace kvt::testing
