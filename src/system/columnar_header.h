// The short system file of a system made only of columns: the four records
// (counters, prediction, extra values, title) and nothing after them. The
// archive copy, the merge and the set operations all write it here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvt {

// Values 1..55 of the prediction (index 0 unused) and 1..10 of the extra
// cells (index 0 unused).
using ColumnarPrediction = std::array<int, 56>;
using ColumnarExtra = std::array<int, 11>;

// The four records for `columns` columns: record 1 holds the count in its
// 6th, 8th and 9th values (passed, stored, total), zeros elsewhere, the
// eleventh value moved to the next print zone.
std::string ColumnarHeaderText(std::int64_t columns, const ColumnarPrediction& prediction,
                               const ColumnarExtra& extra, std::string_view title);
// The same with the prediction record given as a line of its own, written
// as it stands (a prediction copied unchanged from another system file).
std::string ColumnarHeaderTextWithLine(std::int64_t columns, std::string_view predictionLine,
                               const ColumnarExtra& extra, std::string_view title);

}  // namespace kvt
