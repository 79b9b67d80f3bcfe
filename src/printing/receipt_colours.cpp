/*
 * Turns the colours file of each receipt form into checked lines, and lines back into a file. A
 * window reads through ReadColourFile, which returns the lines together with the reason they are
 * not whole; that result then goes to TellColourFileDamaged and, before a save, to
 * MayReplaceColourFile. WriteColourFileLines asks nothing itself, so the question has to come
 * before it. No state is kept here between calls.
 */
#include "printing/receipt_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace {

std::int32_t ToColour(double v) {
  // NaN must leave here: clamp would pass it through, and it has no whole number to become.
  if (!std::isfinite(v)) return 0;
  // Clamping before rounding keeps the cast below in range: 1e12 ends as 2147483647.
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
  // The slip form goes on to the strict check, where "12a" gives nullopt; the other two take its
  // leading 12.
  if (form != ReceiptColourForm::SlipReceipt) return ToColour(Val(line));
  const std::string t = TrimBlanks(line);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  // Eleven digits hold any 32-bit number and are few enough that stoll cannot throw out_of_range.
  // "00000000255" still reads as 255, while one more zero is refused.
  if (t.size() - i > 11) return std::nullopt;
  const long long v = std::stoll(t);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

const char* ColourFileOf(ReceiptColourForm form) {
  switch (form) {
    case ReceiptColourForm::Receipt: return kReceiptColoursFile;
    case ReceiptColourForm::SlipReceipt: return kSlipReceiptColoursFile;
    case ReceiptColourForm::Crossword: break;
  }
  return kCrosswordColoursFile;
}

int ColourFileLineCount(ReceiptColourForm form) {
  switch (form) {
    case ReceiptColourForm::Receipt: return 16;
    case ReceiptColourForm::SlipReceipt: return 10;
    case ReceiptColourForm::Crossword: break;
  }
  return 11;
}

ColourFileRead ReadColourFile(const std::filesystem::path& home, ReceiptColourForm form) {
  ColourFileRead r;
  TextReader in;
  // A file that does not open leaves damage empty, so Whole() is true and found alone tells the
  // difference.
  if (!in.Open(ResolvePath(home, ColourFileOf(form)))) return r;
  r.found = true;
  if (IsTwoByteText(in.Bytes())) {
    r.damage = kTwoByteText;
    return r;
  }
  const int count = ColourFileLineCount(form);
  // The receipt's last three lines are its advertising texts, any text.
  const int colourLines = form == ReceiptColourForm::Receipt ? 13 : count;
  std::string line;
  int present = 0;
  while (in.ReadLine(line)) {
    // Counting goes on past the expected lines but the surplus is dropped: a crossword file of 12
    // lines is reported with 12 and keeps 11.
    if (++present <= count) r.lines.push_back(line);
    // The strict slip reading checks every form here, and the first bad line is the one named.
    if (present <= colourLines && r.damage.empty() && !ReadColourLine(ReceiptColourForm::SlipReceipt, line))
      r.damage = LineDamage(static_cast<std::size_t>(present), "non è un colore", line);
  }
  // A wrong count replaces the message about a bad line, since one line lost or added shifts the
  // meaning of those after it.
  if (present != count)
    r.damage = LineCountDamage(static_cast<std::size_t>(present), static_cast<std::size_t>(count));
  else if (r.damage.empty() && (in.Bytes().empty() || in.Bytes().back() != '\n'))
    r.damage = kLastLineCut;
  return r;
}

void TellColourFileDamaged(ProgramState& state, ReceiptColourForm form, const ColourFileRead& read) {
  if (read.Whole()) return;
  TellFileDamaged(state, UserFileRuleOf(UserFileKind::ReceiptColours).refusal, ColourFileOf(form), read.damage);
}

bool MayReplaceColourFile(ProgramState& state, ReceiptColourForm form, const ColourFileRead& read) {
  if (read.Whole()) return true;
  // The disk is looked at again because the file may have gone since it was read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ResolvePath(state.home, ColourFileOf(form)), ec)) return true;
  return MayReplaceDamagedFile(state, UserFileRuleOf(UserFileKind::ReceiptColours).refusal, ColourFileOf(form),
                               "sarà riscritto con i colori mostrati.");
}

bool WriteColourFileLines(const std::filesystem::path& home, const char* file, const std::vector<std::string>& lines,
                          WriteResult* why) {
  const std::filesystem::path path = ResolvePath(home, file);
  std::error_code ec;
  WriteResult r = WriteResult::Failed;
  // Without the folder nothing is written and the result stays Failed.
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
