#include "printing/receipt_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"

namespace kvt {

namespace {

std::int32_t ToColour(double v) {
  if (!std::isfinite(v)) return 0;
  const long long n = RoundHalfEven(std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                               static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  return static_cast<std::int32_t>(n);
}

}  // namespace

std::string ColourNumberText(ReceiptColourForm form, std::int32_t colour) {
  if (form == ReceiptColourForm::Receipt) return Str(colour);
  return std::to_string(colour);
}

std::optional<std::int32_t> ReadColourLine(ReceiptColourForm form, std::string_view line) {
  if (form != ReceiptColourForm::SlipReceipt) return ToColour(Val(line));
  const std::string t = TrimBlanks(line);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  if (t.size() - i > 11) return std::nullopt;
  const long long v = std::stoll(t);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::vector<std::string> ReadColourFileLines(const std::filesystem::path& home, const char* file) {
  std::vector<std::string> lines;
  TextReader r;
  if (!r.Open(ResolvePath(home, file))) return lines;
  std::string line;
  while (lines.size() < 64 && r.ReadLine(line)) lines.push_back(line);
  return lines;
}

bool WriteColourFileLines(const std::filesystem::path& home, const char* file, const std::vector<std::string>& lines,
                          WriteResult* why) {
  const std::filesystem::path path = ResolvePath(home, file);
  std::error_code ec;
  WriteResult r = WriteResult::Failed;
  if (std::filesystem::is_directory(path.parent_path(), ec)) {
    TextWriter w;
    for (const std::string& l : lines) w.Line(l);
    r = WriteFileReplacing(path, w.Bytes());
  }
  if (why) *why = r;
  return r == WriteResult::Ok;
}

void ReportColoursNotSaved(ProgramState& state, const char* file, WriteResult why) {
  ReportFileNotWritten(state, why, "I colori della ricevuta ( " + std::string(file) + " ) non sono stati salvati:",
                       "La finestra resta aperta con i colori scelti.");
}

}  // namespace kvt
