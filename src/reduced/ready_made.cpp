/*
 * Turns catalogue entries into records, loads a chosen entry's table onto the window's prediction
 * and can make it the current system. The five characters that PartialKey builds tie the steps
 * together: FilterCatalogue lists the records that carry them, and LoadReadyTable compares them
 * again with SystemOriginTag before it looks the table up. A loaded ReadyTable holds real numbers
 * of the prediction, and the program's column store changes once LoadTableIntoStore or
 * AdoptReadyTable takes it. The slip text and the played block share one conversion from
 * ReadySlip. Key positions passed to At count from 1, substr and compare offsets from 0.
 */
#include "reduced/ready_made.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "conditions/engine/development_statistics.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "reduced/reduced_lookup.h"
#include "system/columns_file.h"
#include "system/item_reader.h"
#include "system/new_system.h"
#include "system/current_system.h"

namespace kvt {

namespace fs = std::filesystem;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The character at 1-based position `at`, or a blank past the end.
char At(const std::string& text, std::size_t at) { return at >= 1 && at <= text.size() ? text[at - 1] : ' '; }

// A key reads when its counts and guarantee are digits where the key has them.
bool KeyReads(const std::string& entry) {
  // In "R5N07F0G15V01" the positions tested below hold 5, 07, 0, 15 and 01. The letters between
  // them are not checked.
  if (entry.size() < 13) return false;
  for (std::size_t at : {2u, 4u, 5u, 7u, 9u, 10u, 12u, 13u})
    if (!IsDigit(At(entry, at))) return false;
  return true;
}

// A value of 0 or more gets a blank where the minus sign would stand: 41 gives " 41", -3 gives
// "-3". The captions below rely on that blank as their separator.
std::string StrOf(long long value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

}  // namespace

// ------------------------------------------------------------ play number

Long ReadCounterFile(const fs::path& home, Long contest) {
  std::string bytes;
  if (!ReadWholeFile(ResolvePath(home, "giocate\\C" + std::to_string(contest) + ".txt"), bytes)) return 1;
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  // A plus sign is passed over but a minus is not, so "-3" ends with no digit read and gives 1.
  if (i < bytes.size() && bytes[i] == '+') ++i;
  long long value = 0;
  std::size_t digits = 0;
  // The value stops growing once it reaches 1,000,000,000, so a long run of digits cannot
  // overflow. The loop still walks over the remaining digits, because the test after it needs the
  // character that follows the number.
  for (; i < bytes.size() && IsDigit(bytes[i]); ++i, ++digits)
    if (value < 1000000000LL) value = value * 10 + (bytes[i] - '0');
  // A negative value or a text counts as no counter.
  if (digits == 0) return 1;
  // The number must end at a blank, a line end, a tab, a comma or the end of the file: "12,7"
  // gives 12, while "12.5" and "12a" give 1.
  if (i < bytes.size() && bytes[i] != ' ' && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\t' &&
      bytes[i] != ',')
    return 1;
  // The tenth digit can still take the value up to 9,999,999,999, so it is cut to the limit before
  // the narrowing cast.
  return static_cast<Long>(std::min<long long>(value, 1000000000LL));
}

// 32758 still gives 32759; 32759 starts again at 1.
Long FirstPlayNumber(Long lastPlayNumber) { return lastPlayNumber > 32758 ? 1 : lastPlayNumber + 1; }

std::string PlayNameOf(Long playNumber) { return "N" + std::to_string(playNumber); }

// --------------------------------------------------------- catalogue list

std::string PartialKey(int inPlay, int fixed) {
  // Seven numbers without a fixed one give "N07F0". FilterCatalogue compares exactly five
  // characters, so a count that makes the text longer, such as ten fixed numbers, matches no
  // record.
  std::string inPlayText = std::to_string(inPlay);
  if (inPlay < 10) inPlayText.insert(0, "0");
  return "N" + inPlayText + "F" + std::to_string(fixed);
}

std::string PredictionCaption(int inPlay, int fixed) {
  return "Pronostico   " + StrOf(inPlay) + " +" + StrOf(fixed) + " Fisse";
}

std::vector<CatalogueRecord> BuildCatalogueRecords(const std::vector<std::string>& entries) {
  std::vector<CatalogueRecord> records;
  for (const std::string& e : entries) {
    // KeyReads asks for 13 characters, which keeps the substr offsets below within the entry.
    if (e.size() <= 10 || !KeyReads(e)) continue;
    CatalogueRecord r;
    r.NumbersInPlayText = e.substr(3, 2);
    r.FixedText = e.substr(6, 1);
    r.WinsText = e.substr(11, 2);
    r.PointsText = std::string(1, At(e, 9)) + " su " + At(e, 10) + " Num.";
    // The count starts after the 13-character key and its blank. The size test is needed because
    // substr throws when its offset lies past the end; a bare key shows " 0".
    r.ColumnCountText = StrOf(static_cast<long long>(LeadingNumber(e.size() > 14 ? e.substr(14, 6) : "")));
    r.EntryText = e.substr(0, 22);
    r.Kind = e[0] == 'R' ? "Ridotto" : e[0] == 'O' ? "Ortogonale" : "";
    records.push_back(std::move(r));
  }
  return records;
}

CatalogueListing FilterCatalogue(const std::vector<CatalogueRecord>& records, const std::string& partialKey,
                                 bool predictionEmpty) {
  CatalogueListing out;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& e = records[i].EntryText;
    // For "R5N07F0G15V01" the compared part is "N07F0". The '5' keeps out tables with another
    // column width.
    if (At(e, 2) == '5' && e.size() >= 7 && e.compare(2, 5, partialKey) == 0) out.records.push_back(static_cast<int>(i));
  }
  // Settled before the browsing list is filled: with an empty prediction and no match every record
  // is listed, yet matchFound stays false. A prediction with numbers and no match gets an empty
  // list.
  out.matchFound = !out.records.empty();
  if (!out.matchFound && predictionEmpty)
    for (std::size_t i = 0; i < records.size(); ++i) out.records.push_back(static_cast<int>(i));
  return out;
}

double LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const char* begin = text.c_str() + i;
  char* end = nullptr;
  // strtod stops at the first character that cannot continue a number, so "41 x" gives 41. If it
  // converts nothing, end still equals begin.
  const double v = std::strtod(begin, &end);
  return end == begin ? 0.0 : v;
}

// ------------------------------------------------------------------- key

ReadyKeyParts ParseReadyKey(const std::string& entry) {
  // A part without its digits stays 0. "O5N07F0G23V01" gives hits 2, drawn 3 and wins 1.
  ReadyKeyParts p;
  if (IsDigit(At(entry, 9))) p.hits = At(entry, 9) - '0';
  if (IsDigit(At(entry, 10))) p.drawn = At(entry, 10) - '0';
  if (IsDigit(At(entry, 12)) && IsDigit(At(entry, 13))) p.wins = (At(entry, 12) - '0') * 10 + (At(entry, 13) - '0');
  return p;
}

// Five hits give 1, four give 2, three give 3 and two give 4.
Byte HitsIndexOf(Long hits) { return hits >= 2 && hits <= 5 ? static_cast<Byte>(6 - hits) : 1; }

std::string ReadyTableTitle(const std::string& entry, Long adoptedHits) {
  const ReadyKeyParts p = ParseReadyKey(entry);
  return "Ridotto Gar. di " + std::to_string(p.wins) + " '" + std::to_string(adoptedHits) + "' con " +
         std::to_string(p.drawn) + " N\u00b0";
}

// ------------------------------------------------------------------ load

void ShowMissingTableMessage(ProgramState& s, const std::string& entry) {
  s.Message(113, "Ridotto inesistente:", "Il ridotto scelto non e disponibile,", "Nome ridotto = " + entry);
}

ReadyTable LoadReadyTable(ProgramState& s, const std::string& entry, const std::string& kind,
                          const PredictionStates& windowPrediction) {
  ReadyTable t;
  s.reduced.ReducedKey = entry;
  // The tag must hold the partial key when this runs. AdoptReadyTable leaves "1x" there, which no
  // five characters can equal, so the tag has to be set again before another entry can load.
  if (entry.size() < 7 || entry.compare(2, 5, s.system.SystemOriginTag) != 0) {
    s.Message(113, "Ridotto non compatibile:", "Ridotto non compatibile al pronostico inserito!",
              "Evidenziare il ridotto da voler inserire nella", "finestra in alto a sinistra. I ridotti che si",
              "possono inserire sono segnati di colore rosso.");
    s.reduced.ReducedKey.clear();
    t.outcome = ReadyLoadOutcome::NotCompatible;
    return t;
  }
  // Set before the lookup, which receives s.reduced. The count comes from the prediction here,
  // whereas BuildReadyCatalogue takes it from the key.
  s.reduced.FixedCount = static_cast<std::int16_t>(CountPrediction(windowPrediction).fixed);
  const LookupContext context = ProgramLookupContext(s);
  const ReducedLookup table =
      kind == "Ridotto" ? ApriRidProgramma(s.reduced, context) : ApriRidProgramma2(s.reduced, context);
  // The lookup may have completed or re-lettered the key: the entry stays.
  s.reduced.ReducedKey = entry;
  // Unlike the refusal above, this one leaves the entry in ReducedKey.
  if (table.status == ReducedTableStatus::NotCompatible) {
    t.outcome = ReadyLoadOutcome::NotCompatible;
    return t;
  }
  if (table.status != ReducedTableStatus::Found) {
    ShowMissingTableMessage(s, entry);
    t.outcome = ReadyLoadOutcome::NoTable;
    return t;
  }
  // The table speaks of positions; this step replaces them with the numbers marked in the window's
  // prediction.
  if (!MapReducedPositionsToNumbers(table, MarksOfPrediction(windowPrediction), entry, context, t.columns, false)) {
    t.outcome = ReadyLoadOutcome::Tampered;
    return t;
  }
  t.chosenHits = ParseReadyKey(entry).hits;
  t.adoptedHits = static_cast<Byte>(t.chosenHits);
  t.hitsIndex = HitsIndexOf(t.chosenHits);
  t.outcome = ReadyLoadOutcome::Loaded;
  return t;
}

void LoadTableIntoStore(ProgramState& s, std::span<const ColumnNumbers> columns, bool eraseStatistics) {
  ColumnsState& c = s.columns;
  if (eraseStatistics) EraseDevelopmentStatistics(s.developmentStatistics);
  c.EraseWinResults();
  // Columns beyond the store's capacity are dropped, and the three counters below take the reduced
  // count.
  const Long count = std::min<Long>(static_cast<Long>(columns.size()), c.StoreCapacity);
  c.ColumnsStore.Allocate(c.StoreCapacity);
  // Store rows count from 1, the span from 0.
  for (Long i = 1; i <= count; ++i) c.ColumnsStore.Rows()[static_cast<std::size_t>(i)] = columns[static_cast<std::size_t>(i - 1)];
  c.StoredColumnCount = count;
  c.TotalColumnCount = count;
  c.FinalColumnCount = count;
  c.PassedColumnCount = 0;
  c.ColumnsToSave = -1;
}

namespace {

// The orthogonal guarantee of k hits if m drawn: the choice and the hits.
void ApplyOrthogonalChoice(SystemState& sys, int a, int m) {
  // This value remains when m is not 2, 3 or 4, since the default branch returns before the
  // percent and the guarantee are touched.
  sys.OrthogonalChoice = a;
  int choice = a;
  switch (m) {
    case 4: {
      // Indexed by the hits, with slot 0 as filler: for m = 4, 1 hit gives choice 6 and 4 hits
      // give choice 1.
      static constexpr int kChoice[] = {0, 6, 5, 4, 1};
      if (a >= 1 && a <= 4) choice = kChoice[a];
      break;
    }
    case 3: {
      static constexpr int kChoice[] = {0, 8, 7, 2};
      if (a >= 1 && a <= 3) choice = kChoice[a];
      break;
    }
    case 2:
      if (a == 1) choice = 9;
      if (a == 2) choice = 3;
      break;
    default: return;  // choice, percent and guarantee as they were
  }
  sys.OrthogonalChoice = choice;
  sys.ReductionPercent = 100.0f;
  sys.GuaranteeSetting = 0;
  // Leads from the choice back to the hits: 3 if 4 gives choice 4 and guarantee 3; 2 if 3 gives
  // choice 7 and guarantee 2.
  switch (choice) {
    case 1: sys.GuaranteeSetting = 4; break;
    case 2: case 4: sys.GuaranteeSetting = 3; break;
    case 3: case 5: case 7: sys.GuaranteeSetting = 2; break;
    case 6: case 8: case 9: sys.GuaranteeSetting = 1; break;
    default: break;
  }
}

}  // namespace

void AdoptReadyTable(ProgramState& s, const ReadyTable& table, const std::string& entry, bool orthogonal,
                     Long quotaCount, const PredictionStates& windowPrediction) {
  SystemState& sys = s.system;
  LoadTableIntoStore(s, table.columns, true);
  MarkSystemChanged(s);
  s.columns.UnsavedColumns = -1;
  sys.DevelopmentDone = -1;
  s.columns.ColumnsToSave = -1;
  sys.SystemTitle = ReadyTableTitle(entry, table.adoptedHits);
  sys.ColumnDifferenceOn = 0;
  sys.ColumnDifference = 0;
  if (!orthogonal) {
    sys.OrthogonalChoice = 0;
    sys.ReductionPercent = 100.0f;
    sys.GuaranteeSetting = table.adoptedHits;
  } else {
    // The hits come from the table, the drawn count from the key.
    ApplyOrthogonalChoice(sys, table.adoptedHits, ParseReadyKey(entry).drawn);
  }
  sys.ReductionFactor = table.hitsIndex;
  sys.QuotaCount = quotaCount;
  for (int n = 1; n <= 55; ++n) sys.Prediction[n] = windowPrediction[n];
  sys.PredictionFixedCount = CountPrediction(windowPrediction).fixed;
  sys.SystemOriginTag = "1x";
  sys.RecomputeRequest = 0;
  // Runs last, when store, settings, prediction and tag already describe the new table.
  AdoptAsNewSystem(s);
}

// ------------------------------------------------------ borrowed columns

// ------------------------------------------------- slip text, played record

namespace {

SlipTextData SlipDataOf(const ReadySlip& slip) {
  SlipTextData d;
  // The prediction is passed on as a pointer, so it must outlive the making of the text.
  d.prediction = slip.prediction;
  d.systemTitle = slip.title;
  d.costText = slip.costText;
  d.dateText = slip.dateText;
  d.timeText = slip.timeText;
  d.storedColumnCount = slip.columnCount;
  d.quotaCount = slip.quotaCount;
  d.hits = slip.hits;
  d.playNumber = slip.playNumber;
  return d;
}

}  // namespace

bool WriteReadySlipText(ProgramState& s, const ReadySlip& slip, WriteResult* why) {
  return WriteSlipText(s, SlipDataOf(slip), why);
}

// The head of a block is the slip text's layout with the guarantee for the
// description and no share count.
std::string PlayedSystemBlock(const ReadySlip& slip, bool orthogonal, std::span<const ColumnNumbers> columns) {
  SlipTextData d = SlipDataOf(slip);
  d.systemTitle = std::string(orthogonal ? "Ortogonale Garanzia" : "Ridotto Garanzia") + StrOf(slip.hits);
  d.quotaCount = 0;
  std::string bytes = SlipTextBytes(d);
  for (const ColumnNumbers& c : columns) AppendColumnsFileLine(bytes, c);
  return bytes;
}

bool AppendPlayedSystem(const fs::path& home, Long contest, std::string_view block) {
  std::error_code ec;
  const fs::path folder = ResolvePath(home, "giocate");
  if (!fs::is_directory(folder, ec)) return false;
  const fs::path file = ResolvePath(home, "giocate\\c" + std::to_string(contest) + ".cna");
  std::string bytes;
  // An existing record that cannot be read stops here; going on would replace its blocks with the
  // new one alone. A missing file leaves bytes empty and starts with this block.
  if (fs::exists(file, ec) && !ReadWholeFile(file, bytes)) return false;
  bytes.append(block);
  // The record is rewritten whole: a failed write leaves the old blocks.
  return WriteFileReplacing(file, bytes) == WriteResult::Ok;
}

// ------------------------------------------------ distribution of a table

std::optional<TableWinDistribution> ReadTableWinDistribution(const fs::path& home, const std::string& entry) {
  TextReader r;
  if (!r.Open(ResolvePath(home, "ridotti\\RidStat.txt"))) return std::nullopt;
  // Trailing blanks and carriage returns are dropped on both sides of the comparison, so padding
  // does not hide an entry.
  auto trimmed = [](std::string t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
    return t;
  };
  const std::string wanted = trimmed(entry);
  std::string line;
  bool found = false;
  while (r.ReadLine(line))
    if (trimmed(line) == wanted) {
      found = true;
      break;
    }
  // The line after the entry holds n; an entry on the last line has none and gives no
  // distribution.
  if (!found || !r.ReadLine(line)) return std::nullopt;
  const double n = LeadingNumber(line);
  if (n < 1) return std::nullopt;
  TableWinDistribution d;
  // Rows past 100 stay empty: the grid needs no more.
  d.rowCount = static_cast<Long>(std::min(n, 101.0));
  static constexpr const char* kBlocks[] = {"Zero", "Uno", "Due", "Tre", "Quattro", "Cinque"};
  int block = 0;
  // With n = 8 up to seven rows are read. A file that ends sooner gives fewer rows, while rowCount
  // keeps its value.
  for (Long row = 1; row <= d.rowCount - 1 && r.ReadLine(line); ++row) {
    TableDistributionRow out;
    line = trimmed(line);
    if (line == "wwwwwww") {
      out.separator = true;
      // Each separator moves the following rows to the next block, from "Zero" to "Uno" and so on;
      // further ones stay at "Cinque".
      block = std::min(block + 1, 5);
    } else {
      out.block = kBlocks[block];
      std::size_t at = 0;
      for (std::size_t k = 0; k < 7; ++k) {
        // Each cell ends with a 'w': "12w3ww" gives "12", "3" and an empty cell. Text after the
        // last 'w' is not taken, and cells not reached stay empty.
        const std::size_t w = line.find('w', at);
        if (w == std::string::npos) break;
        out.cells[k] = line.substr(at, w - at);
        at = w + 1;
      }
    }
    d.rows.push_back(std::move(out));
  }
  return d;
}

}  // namespace kvt
