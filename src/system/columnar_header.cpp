#include "system/columnar_header.h"

#include "core/text_file.h"

namespace kvt {

namespace {

void WriteCountsRecord(TextWriter& w, std::int64_t columns) {
  for (int k = 1; k <= 10; ++k) w.Number(k == 6 || k == 8 || k == 9 ? columns : 0);
  // The eleventh value starts the next 14-column print zone, as the file has
  // always been written; readers take blanks as separators either way.
  w.NextZone();
  for (int k = 11; k <= 20; ++k) w.Number(0);
  w.EndLine();
}

}  // namespace

std::string ColumnarHeaderTextWithLine(std::int64_t columns, std::string_view predictionLine,
                               const ColumnarExtra& extra, std::string_view title) {
  std::string out;
  {
    TextWriter w;
    WriteCountsRecord(w, columns);
    out = w.Bytes();
  }
  out.append(predictionLine);
  out += "\r\n";
  TextWriter w;
  for (int k = 1; k <= 10; ++k) w.Number(extra[static_cast<std::size_t>(k)]);
  w.EndLine();
  w.Line(title);
  return out + w.Bytes();
}

std::string ColumnarHeaderText(std::int64_t columns, const ColumnarPrediction& prediction,
                               const ColumnarExtra& extra, std::string_view title) {
  TextWriter w;
  WriteCountsRecord(w, columns);
  for (int n = 1; n <= 55; ++n) w.Number(prediction[static_cast<std::size_t>(n)]);
  w.EndLine();
  for (int k = 1; k <= 10; ++k) w.Number(extra[static_cast<std::size_t>(k)]);
  w.EndLine();
  w.Line(title);
  return w.Bytes();
}

}  // namespace kvt
