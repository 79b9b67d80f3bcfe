// The printed page of a chart window (wins chart, number distribution): the
// window's picture as it shows on the screen, with the system's name and the
// date above it, one A4 page in the preview.
#pragma once

#include <memory>

#include "printing/print_types.h"

class QWidget;

namespace kvt {

struct ProgramState;

void PrintChartPage(ProgramState& state, QWidget* owner, const std::shared_ptr<PictureObject>& picture);

}  // namespace kvt
