/*
 * Builds the strings of the listing from numbers, names and state tables, and keeps no state of
 * its own. Character counting is the base: cutting and padding go through it, and the name table,
 * the summary box and the condition rows go through those, so accented letters do not shift a
 * column. Callers get new strings, except that PadChars edits its argument and LevelCode returns a
 * reference into the tables. A level outside its table throws ListingFailure, which RecordListing
 * turns into an error number.
 */
#include "printing/listing_texts.h"

#include <cstdio>
#include <cstdlib>

#include "core/state/conditions_state.h"
#include "core/state/tables_state.h"
#include "core/text_file.h"
#include "printing/shares.h"

namespace kvt {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. The "à" is the bytes C3 A0; only A0 matches the
// mask, so the letter counts once.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character `n` (or the size when the text is shorter).
std::size_t OffsetOfChar(std::string_view s, std::size_t n) {
  // The offset is that of a character's first byte, so a cut there never splits a letter. In
  // "Unità X" character 5 is the blank: "à" fills bytes 4 and 5, and the result is 6.
  std::size_t i = 0, chars = 0;
  while (i < s.size()) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      if (chars == n) return i;
      ++chars;
    }
    ++i;
  }
  return s.size();
}

struct NamedId {
  int id;
  const char* name;
};

// Ids 23 to 33 and 51 to 61 are absent because BuildListingConditionNames fills them with pattern
// texts; other absent ids stay blank. Names longer than 20 characters are cut there, so "Somma
// Unità+Decine Diff." prints as "Somma Unità+Decine D".
constexpr NamedId kNames[] = {
    {1, "Segni Pari"}, {2, "Pari Consecutivi"}, {3, "Segni Dispari"}, {4, "Dispari Consecutivi"},
    {5, "Consecutivi 4"}, {6, "Consecutivi 3"}, {7, "Consecutivi 2"}, {8, "Consecutivi 2  P.n"},
    {9, "Simmetrie Totali"}, {10, "Simmetrie Diretta"}, {11, "Simmetrie Inversa"}, {12, "Gemelli"},
    {13, "Ponte"}, {14, "Ponte Passo n"}, {15, "Interruzioni"}, {16, "Interruzioni Pari"},
    {17, "Interruzioni Dispari"}, {18, "Interr. Consecutivi"}, {19, "Distanze Pari"}, {20, "Distanze Dispari"},
    {21, "Gruppi Pari"}, {22, "Gruppi Dispari"},
    {34, "Vortice diretto"}, {35, "Bracci diretto"}, {36, "Vortice inverso"}, {37, "Bracci inverso"},
    {38, "Sequenze 1"}, {39, "Sequenze 2"}, {40, "Sequenze 3"}, {41, "Sequenze 4"}, {42, "Somma 3"},
    {43, "Somma 4"}, {44, "Somma 5"}, {45, "Decine Differenti"}, {46, "Confr. col. Vin"},
    {47, "Confr.Con.Vin.-1 +1"}, {48, "Consec.Pronostico 4"}, {49, "Consec.Pronostico 3"},
    {50, "Consec.Pronostico 2"},
    {62, "Unità Differenti"}, {63, "Consecutivi Tot"}, {64, "Consecutivi Max"},
    {70, "Resto Diviso 2"}, {71, "Resto Diviso 3"}, {72, "Resto Diviso 4"}, {73, "Resto Diviso 5"},
    {74, "Resto Diviso 6"}, {75, "Resto Diviso 7"}, {76, "Resto Diviso 8"}, {77, "Resto Diviso 9"},
    {78, "Resto Diviso 10"}, {79, "Resto Diviso 11"}, {80, "Somma Unità+Decine Diff."},
    {88, "1° Numero Decina"}, {89, "1° Numero Unita"}, {90, "2° Numero Decina"}, {91, "2° Numero Unita"},
    {92, "3° Numero Decina"}, {93, "3° Numero Unita"}, {94, "4° Numero Decina"}, {95, "4° Numero Unita"},
    {96, "5° Numero Decina"}, {97, "5° Numero Unita"}, {98, "6° Numero Decina"}, {99, "6° Numero Unita"},
    {110, "Numero di Cifre"}, {111, "Somma Totale"}, {112, "Somma Pari"}, {113, "Somma Dispari"},
    {114, "Somma Ritardi"}, {115, "Distanza Estrema"}, {116, "Distanza Minima"}, {117, "Distanza Massima"},
    {118, "Distanza Media"}, {119, "1° Casella"}, {120, "2° Casella"}, {121, "3° Casella"},
    {122, "4° Casella"}, {123, "5° Casella"}, {124, "6° Casella"}, {125, "Baricentro Totale"},
    {126, "Baricentro Pari"}, {127, "Baricentro Dispari"}, {128, "Somma Decine"}, {129, "Somma Unita"},
    {130, "Somma Tot. Dec.+Uni."}, {131, "Presenza Cifra N°0"}, {132, "Presenza Cifra N°1"},
    {133, "Presenza Cifra N°2"}, {134, "Presenza Cifra N°3"}, {135, "Presenza Cifra N°4"},
    {136, "Presenza Cifra N°5"}, {137, "Presenza Cifra N°6"}, {138, "Presenza Cifra N°7"},
    {139, "Presenza Cifra N°8"}, {140, "Presenza Cifra N°9"}, {141, "Ritardo Somma Ambata"},
    {142, "Ritardo Ambi"}, {143, "Somma+Somma Picchetto"},
    {145, "Dist. Tra Numeri 1 2"}, {146, "Dist. Tra Numeri 1 3"}, {147, "Dist. Tra Numeri 1 4"},
    {148, "Dist. Tra Numeri 1 5"}, {149, "Dist. Tra Numeri 2 3"}, {150, "Dist. Tra Numeri 2 4"},
    {151, "Dist. Tra Numeri 2 5"}, {152, "Dist. Tra Numeri 3 4"}, {153, "Dist. Tra Numeri 3 5"},
    {154, "Dist. Tra Numeri 4 5"},
};

}  // namespace

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The cut comes first and the fill second, so the result has exactly `n` characters, though
// perhaps more bytes: "Unità" fitted to 7 takes 8 bytes.
std::string FitChars(std::string_view utf8, std::size_t n) {
  std::string out(utf8.substr(0, OffsetOfChar(utf8, n)));
  PadChars(out, n);
  return out;
}

void PadChars(std::string& utf8, std::size_t n) {
  const std::size_t have = CharCount(utf8);
  if (have < n) utf8.append(n - have, ' ');
}

std::string LeftChars(std::string_view utf8, std::size_t n) { return std::string(utf8.substr(0, OffsetOfChar(utf8, n))); }

// For a text shorter than `n` the offset is the size, which substr accepts, so the result is empty
// and nothing is thrown.
std::string DropChars(std::string_view utf8, std::size_t n) { return std::string(utf8.substr(OffsetOfChar(utf8, n))); }

std::string SignLed(long long value) { return Str(value); }

std::string SignLedSingle(Single value) {
  // Whole values take the integer path and so show no decimals or exponent.
  if (value == static_cast<Single>(static_cast<long long>(value))) return Str(static_cast<long long>(value));
  char buf[48];
  // Precision grows until the text reads back as the same value. For 33.5 one digit gives 30 and
  // two give 34, so three are used. Nine significant digits are enough for any finite Single,
  // which bounds the loop.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  // The minus is taken off and written again below, so both signs take exactly one leading
  // character.
  std::string text = buf[0] == '-' ? std::string(buf + 1) : std::string(buf);
  return (value < 0 ? "-" : " ") + text;
}

std::string Bare(long long value) { return TrimLeft(Str(value)); }

// Three characters hold the sign and two digits; a number of three digits would lose its last one.
// The listing's cells go up to 55.
std::string NumberCell(long long value) { return FitChars(Str(value), 3); }

// Each row joins five cells into one text: 0, 1, 1, 2, 0 gives "DPP-D". A cell with another value
// adds nothing and shortens the text. Entry 0 stays empty, so the indexes match the pattern rows.
PatternTextTable BuildParityPatternTexts(const ConditionsState& c) {
  PatternTextTable t;
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 5; ++j) switch (c.ParityPatterns(i, j)) {
        case 0: t[static_cast<std::size_t>(i)] += "D"; break;
        case 1: t[static_cast<std::size_t>(i)] += "P"; break;
        case 2: t[static_cast<std::size_t>(i)] += "-"; break;
        default: break;
      }
  return t;
}

// Here 2 gives "*" and 3 gives "-", while in the parity patterns 2 gives "-"; the two code sets
// cannot share one mapping.
PatternTextTable BuildSequelaPatternTexts(const ConditionsState& c) {
  PatternTextTable t;
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 5; ++j) switch (c.SequelaPatterns(i, j)) {
        case 0: t[static_cast<std::size_t>(i)] += "D"; break;
        case 1: t[static_cast<std::size_t>(i)] += "P"; break;
        case 2: t[static_cast<std::size_t>(i)] += "*"; break;
        case 3: t[static_cast<std::size_t>(i)] += "-"; break;
        default: break;
      }
  return t;
}

std::vector<std::string> BuildListingConditionNames(const ConditionsState& c) {
  // Each entry starts as 20 blanks, so an id without a name still yields a field of full width and
  // the columns after it stay aligned.
  std::vector<std::string> names(201, std::string(20, ' '));
  for (const NamedId& n : kNames) names[static_cast<std::size_t>(n.id)] = FitChars(n.name, 20);
  const PatternTextTable sequela = BuildSequelaPatternTexts(c);
  // Pattern rows 1 to 11 go to ids 23 to 33, and the parity rows below to ids 51 to 61. Neither
  // range overlaps kNames, so no name is overwritten.
  for (int i = 1; i <= 11; ++i) names[static_cast<std::size_t>(22 + i)] = FitChars(sequela[static_cast<std::size_t>(i)], 20);
  const PatternTextTable parity = BuildParityPatternTexts(c);
  for (int i = 1; i <= 11; ++i) names[static_cast<std::size_t>(50 + i)] = FitChars(parity[static_cast<std::size_t>(i)], 20);
  return names;
}

// The lookup is checked: an id outside the table throws std::out_of_range, which RecordListing
// reports as failure 5.
std::string NameField(const std::vector<std::string>& names, int id) {
  return "  " + names.at(static_cast<std::size_t>(id));
}

// A span shorter than 56 entries leaves the later cells empty instead of being read past its end.
// The " --" has the same three characters as a number cell, so rows keep their width.
std::array<std::string, 56> BuildListingNumberCells(std::span<const Long> prediction) {
  std::array<std::string, 56> cells;
  for (int n = 1; n <= 55 && static_cast<std::size_t>(n) < prediction.size(); ++n)
    cells[static_cast<std::size_t>(n)] = prediction[static_cast<std::size_t>(n)] > 0 ? NumberCell(n) : " --";
  return cells;
}

std::string SummaryBoxLine(std::string_view label, std::string_view value) {
  std::string line(label);
  line += value;
  // The fill counts characters, so the bar stands in column 51 even after accented letters; a
  // longer text pushes it to the right.
  PadChars(line, 50);
  return line + "|";
}

std::string SummaryBoxRule() { return " " + std::string(50, '-'); }

std::vector<std::string> SummaryBoxLines(std::string_view label, std::string_view value) {
  constexpr std::size_t kBoxWidth = 50;  // the "|" stands after these
  const std::size_t labelChars = CharCount(label);
  // An entry that fits takes one line, and so does an empty value, for which the loop below would
  // give none. A label of 50 characters or more also leaves here, because the unsigned subtraction
  // that follows would give zero or wrap around.
  if (labelChars + CharCount(value) <= kBoxWidth || labelChars >= kBoxWidth) return {SummaryBoxLine(label, value)};
  const std::size_t room = kBoxWidth - labelChars;
  // The runs-on stand under the value, after the box's left edge.
  std::string under = LeftChars(label, 2);
  // For a label starting with " |" the continuation keeps that edge and is blank up to the label's
  // width. With a label of 27 characters the room is 23, and each piece starts in column 28.
  PadChars(under, labelChars);
  std::vector<std::string> lines;
  std::string rest(value);
  bool first = true;
  while (!rest.empty()) {
    std::string piece;
    if (CharCount(rest) <= room) {
      piece = rest;
      rest.clear();
    } else {
      // The last blank that leaves the piece within the room.
      const std::string head = LeftChars(rest, room + 1);
      // The head is one character longer than the room, so a blank just behind a full piece counts
      // as a break: with room 5, "abcde fgh" gives "abcde" and "fgh". The position is a byte
      // offset valid in `rest` too, since `head` is its beginning.
      const std::size_t blank = head.find_last_of(' ');
      // A blank at position 0 is refused because it would give an empty piece and take nothing
      // from the text. Either way at least one byte is removed, so the loop ends.
      const std::size_t cut = blank == std::string::npos || blank == 0 ? LeftChars(rest, room).size() : blank;
      piece = rest.substr(0, cut);
      rest.erase(0, cut);
    }
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    std::size_t lead = 0;
    while (lead < rest.size() && rest[lead] == ' ') ++lead;
    // The blanks at the break are dropped from both sides, so the next line starts exactly under
    // the value.
    rest.erase(0, lead);
    lines.push_back(SummaryBoxLine(first ? label : std::string_view(under), piece));
    first = false;
  }
  return lines;
}

// The decimals are cut, not rounded: 8 over 3 becomes "2.66666" after fitting, then "2,66" and
// three blanks. Fitting to 7 characters first keeps every `substr` start within the text. From
// 10000 on no branch applies and the fitted text stays as it is. The final count must not be zero.
std::string RatioText(Long represented, Long finalCount) {
  const Single r = static_cast<Single>(represented) / static_cast<Single>(finalCount);
  std::string t = FitChars(TrimLeft(SignLedSingle(r)), 7);
  auto at = [&](std::size_t from, std::size_t n) { return t.substr(from, n); };  // ASCII only
  if (r < 10)
    t = at(0, 1) + "," + at(2, 2);
  else if (r > 9.99f && r < 100)
    t = at(0, 2) + "," + at(3, 2);
  else if (r > 99.99f && r < 1000)
    t = at(0, 3) + "," + at(4, 2);
  else if (r > 999.99f && r < 10000)
    t = at(0, 4) + "," + at(5, 2);
  return FitChars(t, 7);
}

// When ShareOf yields no value the result is an empty string, not a failure.
std::string ListingShareText(Currency cost, Long shares) {
  const auto share = ShareOf(cost, shares);
  if (!share) return {};
  return ShareText(*share, ShareTextForm{false});
}

// The range is tested before the table is indexed. The reference points into `tables` and is valid
// only as long as they are.
const std::string& LevelCode(const TablesState& tables, long long level) {
  if (level < 0 || level > 40) throw ListingFailure(kListingIndexError);
  return tables.LevelLabels[static_cast<int>(level)];
}

bool HasState(std::span<const Byte> states, Byte wanted) {
  for (Byte s : states)
    if (s == wanted) return true;
  return false;
}

// A value is its position in `states`. After a 22-character name field, states 0, 1, 2 give " - 1
// -" and the closing, then from column 43 " - - 2". A row with recovered values only is padded to
// the same column, while one with accepted values only ends at the closing. An accepted part
// already past column 42 is not cut; the recovery part follows it directly.
std::string ConditionStateRow(std::string_view nameField, std::span<const Byte> states, std::string_view closing) {
  const bool accepted = HasState(states, 1), recovered = HasState(states, 2);
  if (!accepted && !recovered) return {};
  std::string row(nameField);
  if (accepted) {
    for (std::size_t v = 0; v < states.size(); ++v) row += states[v] == 1 ? SignLed(static_cast<long long>(v)) : " -";
    row += closing;
  }
  if (recovered) {
    PadChars(row, 42);
    for (std::size_t v = 0; v < states.size(); ++v) row += states[v] == 2 ? SignLed(static_cast<long long>(v)) : " -";
  }
  return row;
}

std::string ConditionLevelRow(const TablesState& tables, std::size_t indent, std::span<const long long> levels) {
  std::string row(indent, ' ');
  for (long long level : levels) {
    const std::string& code = LevelCode(tables, level);
    // The replacement keeps two characters, the width of a one-digit value cell, so labels stay
    // under their values.
    row += code == "--" ? std::string("- ") : code;
  }
  return row;
}

// States 1 at 3, 4, 5 and 8 with `wanted` 1 give "  (3-5)[8]" and a count of 3. With no match the
// result is an empty vector, not a blank line.
std::vector<std::string> ValueRangeList(std::span<const long long> states, long long wanted, int threshold) {
  std::vector<std::string> lines;
  std::string line = "  ";
  int count = 0;
  bool holdsItem = false;
  const std::size_t n = states.size();
  for (std::size_t v = 0; v < n;) {
    if (states[v] != wanted) {
      ++v;
      continue;
    }
    std::size_t last = v;
    while (last + 1 < n && states[last + 1] == wanted) ++last;
    if (last > v) {
      line += "(" + Bare(static_cast<long long>(v)) + "-" + Bare(static_cast<long long>(last)) + ")";
      count += 2;
    } else {
      line += "[" + Bare(static_cast<long long>(v)) + "]";
      count += 1;
    }
    holdsItem = true;
    // The test follows the addition, so the item that passes the threshold still belongs to the
    // line: at 13, seven runs or fourteen single values fill one.
    if (count > threshold) {
      lines.push_back(line);
      line = "  ";
      count = 0;
      holdsItem = false;
    }
    v = last + 1;
  }
  // Without this flag, a list whose last item had just closed a line would end with a line of two
  // blanks.
  if (holdsItem) lines.push_back(line);
  return lines;
}

// The code comes through LevelCode, so a level outside 0 to 40 ends the listing with an error
// number and no line is returned.
std::string ConditionLevelLine(const TablesState& tables, std::string_view nameField, long long level) {
  return std::string(nameField) + ", recupero" + " livello =" + LevelCode(tables, level);
}

}  // namespace kvt
