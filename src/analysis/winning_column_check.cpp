/*
 * Checks one drawn column of five numbers against the conditions, filters and rules in play, and
 * lists a row with value and verdict for what it tests. The marks are validated first, then the
 * column is evaluated once and the conditions are judged in ascending id order. Each judged row
 * adds to one shared set of counters, and the level, link and points rows are reported from them
 * at the end, so the order of these steps matters. A value that ends the check early leaves out
 * the later groups. The rest picks failed rows, finds the editor behind a row, prints the listing
 * and reads the pad keys.
 */
#include "analysis/winning_column_check.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <numeric>
#include <string_view>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_catalogue.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/quadri_test.h"
#include "conditions/engine/rules_in_use.h"
#include "core/column_formulas.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "printing/print_surface.h"
#include "printing/printer_choice.h"

namespace kvt {

namespace {

// The check's own label of each condition with a single row; the families
// with several rows build theirs from a stem.
std::string_view LabelOf(int id) {
  switch (id) {
    case 1: return "Numeri pari";
    case 2: return "Pari consecutivi";
    case 3: return "Numeri dispari";
    case 4: return "Dispari consecutivi";
    case 5: return "Consecutivi 4";
    case 6: return "Consecutivi 3";
    case 7: return "Consecutivi 2";
    case 8: return "Consecutivi Passo n";
    case 9: return "Simmetrie totale";
    case 10: return "Simmetrie dirette";
    case 11: return "Simmetrie inverse";
    case 12: return "Gemelli";
    case 13: return "Ponte";
    case 14: return "Ponte Passo n";
    case 15: return "Interruzioni";
    case 16: return "Interruzioni pari";
    case 17: return "Interruzioni dispari";
    case 18: return "Interruzioni consecutivi";
    case 19: return "Distanze pari";
    case 20: return "Distanze dispari";
    case 21: return "Gruppi pari";
    case 22: return "Gruppi dispari";
    case 34: return "Vortice diretto";
    case 35: return "Vortice diretto bracci";
    case 36: return "Vortice inverso";
    case 37: return "Vortice inverso bracci";
    case 38: return "Sequenze uno";
    case 39: return "Sequenze due";
    case 40: return "Sequenze tre";
    case 41: return "Sequenze quattro";
    case 45: return "Decine Differenti";
    case 46: return "Confronta Colonne Vin.";
    case 47: return "Confronta Colonne Vin. +1 -1";
    case 48: return "Consecutivita Pronostico MMMM";
    case 49: return "Consecutivita Pronostico MMM";
    case 50: return "Consecutivita Pronostico MM";
    case 62: return "Unita Differenti";
    case 63: return "Consecutivita Tot.";
    case 64: return "Consecutivita Max.";
    case 79: return "Somma Unita+Decine Diff.";
    case 88: return "Posizione 1° Decina";
    case 89: return "Posizione 1° Unita";
    case 90: return "Posizione 2° Decina";
    case 91: return "Posizione 2° Unita";
    case 92: return "Posizione 3° Decina";
    case 93: return "Posizione 3° Unita";
    case 94: return "Posizione 4° Decina";
    case 95: return "Posizione 4° Unita";
    case 96: return "Posizione 5° Decina";
    case 97: return "Posizione 5° Unita";
    case 100: return "Resti 2";
    case 101: return "Resti 3";
    case 102: return "Resti 4";
    case 103: return "Resti 5";
    case 104: return "Resti 6";
    case 105: return "Resti 7";
    case 106: return "Resti 8";
    case 107: return "Resti 9";
    case 110: return "Numero di Cifre";
    case 111: return "Somma Totale";
    case 112: return "Somma pari";
    case 113: return "Somma dispari";
    case 114: return "Somma Ritardi";
    case 115: return "Distanza estrema";
    case 116: return "Distanza minima";
    case 117: return "Distanza massima";
    case 118: return "Distanza Media";
    case 119: return "Casella  1°";
    case 120: return "Casella  2°";
    case 121: return "Casella  3°";
    case 122: return "Casella  4°";
    case 123: return "Casella  5°";
    case 125: return "Baricentro totale";
    case 126: return "Baricentro pari";
    case 127: return "Baricentro dispari";
    case 128: return "Somma Decine";
    case 129: return "Somma Unità";
    case 130: return "Somma Tot. Dec.+Uni.";
    case 141: return "Ritardo Somma Ambata";
    case 145: return "Distanza tra Casella 1 2";
    case 146: return "Distanza tra Casella 1 3";
    case 147: return "Distanza tra Casella 1 4";
    case 148: return "Distanza tra Casella 1 5";
    case 149: return "Distanza tra Casella 2 3";
    case 150: return "Distanza tra Casella 2 4";
    case 151: return "Distanza tra Casella 2 5";
    case 152: return "Distanza tra Casella 3 4";
    case 153: return "Distanza tra Casella 3 5";
    case 154: return "Distanza tra Casella 4 5";
    // Ids without a fixed label give an empty text, among them the numbered families that RowLabel
    // handles before it gets here.
    default: return {};
  }
}

std::string RowLabel(int id) {
  // The number shown is the place in the family: id 23 shows 1 and id 33 shows 11.
  if (id >= 23 && id <= 33) return "Sequele pari dispari  =" + Str(id - 22);
  if (id >= 51 && id <= 61) return "Pari dispari  =" + Str(id - 50);
  // Counts from 0, because the family stands for the digits: id 131 is digit 0 and id 140 digit 9.
  if (id >= 131 && id <= 140) return "Presenza Cifra N°" + Str(id - 131);
  return std::string(LabelOf(id));
}

// The order must match the row numbers 0 to 5 that NumberStats passes to NumberStatRuleOf.
constexpr const char* kNumberStatLabels[6] = {
    "Ritardi Vari 'Usciti'", "Ritardi Vari 'Frequenza'", "Ritardi Vari 'Ritardi'",
    "Ritardi Vari 'Ritardi Max'", "Ritardi Vari 'Ciclo'", "Ritardi Vari '%Usciti'"};

std::int64_t TotalLevelHits(const ColumnRuleCounters& c) {
  // Adds up the hits of the levels, so that comparing the sum before and after a rule shows
  // whether the rule counted one. The 64-bit start value makes the whole addition 64-bit.
  return std::accumulate(c.ColumnLevelHits.begin(), c.ColumnLevelHits.end(), std::int64_t{0});
}

// The verdict of a range rule from what it answered and whether it counted
// a level hit.
RowVerdict RangeVerdict(bool passed, std::int64_t hitsBefore, const ColumnRuleCounters& c) {
  if (!passed) return RowVerdict::Excluded;
  // A rule that passes and has raised a level count let the value through as a recovery; with the
  // sum unchanged it was accepted outright. The sum before must therefore be taken ahead of the
  // rule.
  return TotalLevelHits(c) > hitsBefore ? RowVerdict::Recovery : RowVerdict::Accepted;
}

// Which ids the engines test in a run with these lists: the condition codes
// and the table codes turned into ids (patterns as the column test takes
// them: the first ParityConditionCount of them, when in play).
std::array<bool, 201> IdsInPlay(const ConditionsInPlay& lists, const ConditionsState& k) {
  // 201 entries, so that ids 1 to 200 index it directly; slot 0 stays false.
  std::array<bool, 201> in{};
  for (int i = 1; i <= lists.ConditionCodeCount; ++i) {
    const int id = ConditionIdOfCode(lists.ConditionCodes[i]);
    // Codes that turn into an id outside 1 to 200 are dropped here, before they can index the
    // array.
    if (id >= 1 && id <= 200) in[static_cast<std::size_t>(id)] = true;
  }
  for (int i = 1; i <= lists.TableCodeCount; ++i) {
    const Long code = lists.TableCodes[i];
    // Table code 3 stands for the whole parity family, ids 51 to 61, so it is spread over its
    // active members. The other table codes stand for one id each.
    if (code == 3) {
      // The family has eleven members; the clamp keeps 50 + j within 51 to 61 whatever count is
      // stored.
      const int count = static_cast<int>(std::clamp<Long>(lists.ParityConditionCount, 0, 11));
      for (int j = 1; j <= count; ++j)
        if (k.ConditionActive[50 + j] == 1) in[static_cast<std::size_t>(50 + j)] = true;
    } else if (const int id = ConditionIdOfTableCode(code); id != 0) {
      in[static_cast<std::size_t>(id)] = true;
    }
  }
  return in;
}

// Appends the rows and feeds the counters of one check. It holds references, so the state, the
// result and the judge must outlive it. Condition, FilterColumns and Quadri come first and Rules
// last, because Rules reports on what the others have counted.
class CheckWriter {
 public:
  CheckWriter(const ProgramState& s, WinningColumnCheck& out, const RuleJudge& judge)
      : s_(s), out_(out), judge_(judge) {}

  void Condition(int id, const ColumnValues& v) {
    // These three ids get a row without label or value, marked Empty, and count nothing.
    if (id >= 42 && id <= 44) {
      Row(id, id).verdict = RowVerdict::Empty;
    } else if (id == 78) {
      NumberStats(v);
    } else if (id == 142) {
      PairDelays(v);
    } else if (id == 143) {
      PicchettoSums();
    } else {
      // Id 141 carries a row kind of its own, which EditorOfRowKind turns back into the id.
      Cell(id, id == 141 ? kRowKindAmbataDelay : id, v.value[id]);
    }
  }

 private:
  CheckRow& Row(int id, Long kind) {
    // The reference points into the vector and is good until the next row is added, so a row must
    // be filled in before another one starts.
    CheckRow& r = out_.rows.emplace_back();
    r.id = id;
    r.kind = kind;
    return r;
  }

  void Cell(int id, Long kind, std::int32_t value) {
    CheckRow& r = Row(id, kind);
    r.label = RowLabel(id);
    r.value = CheckNumberText(value);
    // Has to be tested before the cell lookups, which take the value as an index into the
    // condition's table. A negative or too large value leaves the counters as they were.
    if (value < 0 || value > LastCellValue(id)) {
      r.verdict = RowVerdict::NotJudged;  // beyond the table: counts nowhere
      // A delay sum has no bound of its own: the check cannot go on past it.
      if (id == 114) out_.endedEarly = true;
      // The early return comes before the judge is asked, so the row is listed but adds to no
      // level or link.
      return;
    }
    const ConditionsState& k = s_.conditions;
    const int state = CellStateOf(k, id, value);
    const long long level = CellLevelOf(k, id, value);
    // The level is clamped to 32 bits before the cast, so a huge stored number cannot wrap round
    // into a valid slot.
    const int slot = static_cast<int>(RuleJudge::LevelSlot(
        static_cast<int>(std::clamp<long long>(level, INT32_MIN, INT32_MAX))));
    // The verdict's answer only matters to a run; here the counters and the
    // state tell the story.
    (void)judge_.Cell(id, value, state, slot, out_.counters);
    // The row shows the state of the cell itself, so a value in an excluded cell is listed as
    // excluded even where the links might forgive it in a run.
    r.verdict = state == kCellAccepted   ? RowVerdict::Accepted
                : state == kCellRecovery ? RowVerdict::Recovery
                                         : RowVerdict::Excluded;
    // The level is noted for recoveries alone; other rows keep the default.
    if (r.verdict == RowVerdict::Recovery) r.level = slot;
  }

  void NumberStats(const ColumnValues& v) {
    // Six rows share the one id 78. The sums are in ten-thousandths and go to the interval test in
    // that form; only the shown text is converted.
    for (int row = 0; row <= 5; ++row) {
      const NumberStatRule rule = NumberStatRuleOf(s_.conditions, row);
      const std::int64_t sum = v.numberStatSums[static_cast<std::size_t>(row)];
      RangeRow(78, kRowKindNumberStats, kNumberStatLabels[row], sum, CheckTenThousandthsText(sum), rule.bounds,
               rule.level);
    }
  }

  void PairDelays(const ColumnValues& v) {
    // Row 0 is the total and rows 1 to 10 are the single pairs, as five numbers form ten pairs.
    for (int row = 0; row <= 10; ++row) {
      const PairDelayRule rule = PairDelayRuleOf(s_.conditions, row);
      const std::int32_t delay = v.pairDelays[static_cast<std::size_t>(row)];
      std::string label = row == 0 ? std::string("Ritardo Totale Ambo") : "Ritardo Ambo N°" + std::to_string(row);
      RangeRow(142, kRowKindPairDelays, std::move(label), delay, CheckNumberText(delay), rule.bounds, rule.level);
    }
  }

  // A row judged by the interval verdict; none when no interval is in use.
  template <class T>
  void RangeRow(int id, Long kind, std::string label, T value, std::string text, const std::array<T, 8>& bounds,
                int level) {
    // With no interval in use the rule is not set, so there is neither a row nor a count.
    if (!AnyIntervalInUse(bounds)) return;
    CheckRow& r = Row(id, kind);
    r.label = std::move(label);
    r.value = std::move(text);
    // Taken in a statement of its own, ahead of the test. RangeVerdict gets the counters by
    // reference and so sees them as IntervalVerdict left them, while `before` keeps the old sum.
    const std::int64_t before = TotalLevelHits(out_.counters);
    r.verdict = RangeVerdict(IntervalVerdict<T>(value, bounds, level, out_.counters), before, out_.counters);
    if (r.verdict == RowVerdict::Recovery) r.level = static_cast<int>(RuleJudge::LevelSlot(level));
  }

  // One row per entry; an excluded entry counts in no link and no entry adds
  // points, as in a run.
  void PicchettoSums() {
    const ConditionsState& k = s_.conditions;
    const int entries = PicchettoEntryCount(k);
    // One table of values per mode, 0 to 10, filled when an entry first needs it, so entries that
    // share a mode do not build it again. Mode 0 keeps its zeros.
    std::array<std::array<std::int32_t, 56>, 11> values{};
    std::array<bool, 11> loaded{};
    for (int e = 1; e <= entries; ++e) {
      const PicchettoEntryRule rule = PicchettoEntryRuleOf(k, e);
      const auto mode = static_cast<std::size_t>(rule.mode);
      if (!loaded[mode] && mode > 0) values[mode] = PicchettoValuesOf(k, rule.mode);
      loaded[mode] = true;
      const std::int64_t sum =
          PicchettoEntrySum(out_.column, rule.members, rule.mode, std::span<const std::int32_t, 56>(values[mode]));
      CheckRow& r = Row(143, kRowKindPicchettoSum);
      r.label = "Somma + Somma Picchetto N°" + Str(e);
      // The sum is in hundredths and the text function takes ten-thousandths: 1250 becomes 125000,
      // which stands for 12.5.
      r.value = CheckTenThousandthsText(sum * 100);
      // A full copy and not just the sum, because EntryVerdict does not say which level it
      // counted; the loop below finds it by comparing slot by slot.
      const ColumnRuleCounters before = out_.counters;
      const bool passed = EntryVerdict(sum, rule.ranges, rule.levels, out_.counters);
      r.verdict = RangeVerdict(passed, TotalLevelHits(before), out_.counters);
      // If more than one slot has changed, the highest one stays in the row.
      if (r.verdict == RowVerdict::Recovery)
        for (std::size_t l = 0; l < before.ColumnLevelHits.size(); ++l)
          if (out_.counters.ColumnLevelHits[l] != before.ColumnLevelHits[l]) r.level = static_cast<int>(l);
    }
  }

  // A row of the groups after the conditions, passed or failed.
  CheckRow& GroupRow(Long kind, std::string label, std::string value, bool failed) {
    // Id 0 marks a row that belongs to no single condition; its kind tells the group.
    CheckRow& r = Row(0, kind);
    r.label = std::move(label);
    r.value = std::move(value);
    r.verdict = failed ? RowVerdict::Excluded : RowVerdict::Accepted;
    return r;
  }

 public:
  // The filter columns the engines judge (the leading filled ones): points
  // and consecutive count of the drawn column on each, judged by the filter
  // column's cells where they are set, then how many filter columns gave
  // each value against the equal-points limits, when some maximum is set.
  // The group is one row "Colonne filtro" / "OK" until the first failure
  // takes it over; later failures add rows. No link counts its failures.
  void FilterColumns() {
    const FiltersState& f = s_.filters;
    const ConditionsInPlay& lists = out_.lists;
    // Kept as an index and not as a reference, because adding failure rows may move the vector's
    // storage.
    const std::size_t head = out_.rows.size();
    GroupRow(kRowKindFilterColumns, "Colonne filtro", "OK", false);
    bool failureWritten = false;
    const auto fail = [&](std::string label, long long value) {
      // The first failure overwrites the "OK" row and later ones add their own, so the group never
      // shows "OK" beside a failure.
      CheckRow& r = failureWritten ? Row(0, kRowKindFilterColumns) : out_.rows[head];
      r.label = std::move(label);
      r.value = CheckNumberText(value);
      r.verdict = RowVerdict::Excluded;
      failureWritten = true;
    };
    // An index past the end of the vector means that nothing is set for that filter column.
    const auto flag = [](const std::vector<Byte>& v, int i) {
      return static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)] == 1;
    };
    // Stored values other than 1 and 2 count as excluded, an unset 0 among them; the flags above
    // keep columns without set cells from being judged by it.
    const auto stateOf = [](Byte stored) {
      return stored == 1 ? kCellAccepted : stored == 2 ? kCellRecovery : kCellExcluded;
    };
    // How many filter columns gave each value from 0 to 5, for the limits further down.
    std::array<std::int32_t, 6> pointsTally{}, consecutivesTally{};
    const int count = static_cast<int>(std::clamp<Long>(lists.FilterColumnsInPlay, 0, 20000));
    for (int fc = 1; fc <= count; ++fc) {
      int points = 0;
      for (std::uint8_t n : out_.column) points += f.FilterColumnNumbers.At(fc, n) == 1 ? 1 : 0;
      int consecutives = points;  // no chain is longer than one number alone
      // With 0 or 1 points the longest chain equals the points, which saves the scan over 55
      // numbers. From 2 points on, the members are packed into one bit per number, which fits in
      // 64 bits.
      if (points >= 2) {
        std::uint64_t members = 0;
        for (int n = 1; n <= 55; ++n)
          if (f.FilterColumnNumbers.At(fc, n) == 1) members |= 1ull << n;
        consecutives = ScoreOnFilterColumn(out_.column, members).consecutives;
      }
      // Every column in the loop is tallied, also one without cells set, because the limits apply
      // to the number of columns and not to their cells.
      ++pointsTally[static_cast<std::size_t>(points)];
      ++consecutivesTally[static_cast<std::size_t>(consecutives)];
      // The judge is called only when cells are set, and it may count a level hit while it
      // accepts. Points and consecutives are tested apart, so one filter column can give two
      // failure rows.
      if (flag(lists.FilterPointsSet, fc) &&
          !RuleJudge::CellWithoutLinks(stateOf(f.FilterColumnPoints.At(fc, points)),
                                       f.FilterColumnLevels(0, fc, points), out_.counters))
        fail("Colonne filtro N°" + Str(fc), points);
      if (flag(lists.FilterConsecutivesSet, fc) &&
          !RuleJudge::CellWithoutLinks(stateOf(f.FilterColumnConsecutives.At(fc, consecutives)),
                                       f.FilterColumnLevels(1, fc, consecutives), out_.counters))
        fail("Colonna filtro Consecutivi N°" + Str(fc), consecutives);
    }
    // One maximum that is not kNoLimit switches the limits on for all values; minima alone do not.
    bool limitsInUse = false;
    for (int v = 0; v <= 5; ++v)
      limitsInUse = limitsInUse || f.EqualPointsMax[v] != kNoLimit || f.EqualConsecutivesMax[v] != kNoLimit;
    if (!limitsInUse) return;
    // Only the first value out of its limits is listed.
    for (int j = 0; j <= 5; ++j) {
      // With limits 2 to 4 for three points, a tally of 5 is written as a failure with value 5,
      // and the higher values are not looked at.
      const std::int32_t t = pointsTally[static_cast<std::size_t>(j)];
      if (t < f.EqualPointsMin[j] || t > f.EqualPointsMax[j]) {
        fail("Col. Filtro Somma Punti" + Str(j), t);
        break;
      }
    }
    // The consecutives have their own search, so a failed points limit does not hide a failed
    // consecutives limit.
    for (int j = 0; j <= 5; ++j) {
      const std::int32_t t = consecutivesTally[static_cast<std::size_t>(j)];
      if (t < f.EqualConsecutivesMin[j] || t > f.EqualConsecutivesMax[j]) {
        fail("Col. Filtro Somma Consec." + Str(j), t);
        break;
      }
    }
  }

  // The quadri in play, by the engines' test on a copy whose maxima of 0
  // mean no limit.
  void Quadri() {
    const FiltersState& f = s_.filters;
    // Without an active quadro the group leaves no row, not even an "OK".
    bool any = false;
    for (int q = 1; q <= 20; ++q) any = any || f.QuadroActive[q] == 1;
    if (!any) return;
    // Works on a copy because ApplyQuadriNoLimit rewrites the maxima, and the program's own
    // filters must stay as they were. The copy has to be changed before the active quadri are
    // counted and the tester is built from it.
    FiltersState run = f;
    ApplyQuadriNoLimit(run);
    Long orCount = 0;
    ActiveQuadriList list;
    CountActiveQuadri(run, orCount, list);
    const QuadriTester tester(run, list, orCount);
    // The test wants a stop flag; this one is never set, so a single column is tested to the end.
    const std::atomic<bool> never{false};
    const bool passed = TestQuadri(tester, out_.column, never) != kQuadriRejected;
    GroupRow(kRowKindQuadri, "Quadri And Or", passed ? "OK" : "Errore", !passed);
  }

  // Levels, mixed levels, links and points quadri, from the judge's report
  // on everything the rows above counted.
  void Rules() {
    // Must come after the other groups: a row judged later would be missing from these totals.
    out_.rules = ReportRules(judge_, out_.counters);
    const RuleReport& r = out_.rules;
    for (int i = 0; i < r.levelCount; ++i) {
      const RuleReport::Item& l = r.levels[static_cast<std::size_t>(i)];
      // `number` indexes the label table, while i is just the place in the report.
      GroupRow(kRowKindLevels, "Livello " + s_.tables.LevelLabels[l.number], Str(l.count), l.failed);
    }
    for (int i = 0; i < r.groupCount; ++i) {
      const RuleReport::Item& g = r.groups[static_cast<std::size_t>(i)];
      GroupRow(kRowKindLevels, "Livelli Mescolati N°" + Str(g.number), Str(g.count), g.failed);
    }
    // The two total rows follow the single links and are left out when no link is in use, so an
    // unused group leaves no trace in the list.
    if (r.linkCount > 0) {
      for (int i = 0; i < r.linkCount; ++i) {
        const RuleReport::Item& l = r.links[static_cast<std::size_t>(i)];
        GroupRow(kRowKindLinks, "Link N° " + Str(l.number), Str(l.count), l.failed);
      }
      GroupRow(kRowKindLinks, "Errori ammessi tra tutte le Link", Str(r.linkExcessTotal), r.linkExcessFailed);
      GroupRow(kRowKindLinks, "Link Sbagliati ", Str(r.wrongLinkCount), r.wrongLinksFailed);
    }
    if (r.pointQuadroCount > 0) {
      for (int i = 0; i < r.pointQuadroCount; ++i) {
        const RuleReport::Item& q = r.pointQuadri[static_cast<std::size_t>(i)];
        GroupRow(kRowKindPointQuadri, "Link Punti N° " + Str(q.number), Str(q.count), q.failed);
      }
      GroupRow(kRowKindPointQuadri, "Link Punti Sbagliati", Str(r.wrongPointQuadroCount), r.pointsFailed);
    }
  }

 private:
  const ProgramState& s_;
  WinningColumnCheck& out_;
  const RuleJudge& judge_;
};

}  // namespace

std::string CheckNumberText(long long value) { return Str(value); }

std::string CheckTenThousandthsText(std::int64_t tenThousandths) {
  // Values from 0 up get a leading blank in the place of the minus sign, so that they line up with
  // the texts of Str.
  const std::string plain = CurrencyPlainText(Currency{tenThousandths});
  return tenThousandths < 0 ? plain : " " + plain;
}

// Splits each number into its digits by division: 47 gives 4 and 7, and 5 gives 0 and 5. The sums,
// occurrences and distinct counts come from the digit profile that is computed over the same five
// numbers.
TensUnitsProfile ComputeTensUnitsProfile(const ColumnNumbers& column) {
  TensUnitsProfile p;
  colval::Five five{};
  for (std::size_t i = 0; i < 5; ++i) {
    five[i] = column[i];
    p.TensDigit[i] = column[i] / 10;
    p.UnitsDigit[i] = column[i] % 10;
  }
  const colval::DigitProfile d = colval::ComputeDigitProfile(five);
  p.DigitOccurrences = d.DigitCounts;
  p.TensSum = d.TensSum;
  p.UnitsSum = d.UnitsSum;
  p.DistinctTens = d.DistinctTens;
  p.DistinctUnits = d.DistinctUnits;
  return p;
}

// Returns early, with `judged` still false, unless exactly five numbers are marked. From then on
// the result is filled in stages, and each stage reads what the earlier ones stored in it.
WinningColumnCheck CheckWinningColumnConditions(const ProgramState& s, const Bounded<Long, 0, 55>& marks) {
  WinningColumnCheck out;
  // Room for all 55 numbers, because the marks are collected first and counted against five
  // afterwards. The ascending loop also leaves the column sorted.
  std::array<int, 55> drawn{};
  for (int n = 1; n <= 55; ++n)
    if (marks[n] == 1) drawn[static_cast<std::size_t>(out.markedCount++)] = n;
  if (out.markedCount > 5) {
    out.tooManyMarks = true;
    return out;
  }
  if (out.markedCount < 5) {
    // Too few marks show their number as the failed head value: three marks give 3.
    out.headValue = CheckNumberText(out.markedCount);
    out.headFailed = true;
    return out;
  }
  int inPrediction = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    out.column[i] = static_cast<std::uint8_t>(drawn[i]);
    // Numbers count as predicted from entry 1 upwards. A column with fewer than five of them fails
    // the head row but is still judged against the conditions.
    if (s.system.Prediction[drawn[i]] > 0) ++inPrediction;
  }
  out.headValue = CheckNumberText(inPrediction);
  out.headFailed = inPrediction < 5;
  out.judged = true;

  // The rules as a run takes them: its own copy of the rule tables, cleared
  // of the rules not in use.
  RulesState rules = s.rules;
  Bounded<Long, 1, 15> linkMembers;
  // Runs on the local copy of the rules, which the next call and the judge then use in its reduced
  // form. Both counting calls must be finished before the judge is built from the rules and the
  // counts.
  CountLinksInUse(rules, linkMembers, out.counts.LinksInUseCount, out.counts.PointQuadriInUseCount);
  CountRecoveryLevelsInUse(s.conditions, s.filters, rules, out.counts.HighestLevelInUse,
                           out.counts.LevelCellsInUse, out.counts.HighestMixedGroup);
  const RuleJudge& judge = out.judge.emplace(rules, out.counts);
  out.lists = ListConditionsInPlay(s);

  const ColumnEvaluator evaluator(FillConditionInputs(s));
  // One evaluation gives the values for the whole list of conditions; the writer just picks out
  // what each id needs.
  const ColumnValues values = evaluator.Evaluate(out.column);
  out.profile = ComputeTensUnitsProfile(out.column);

  const std::array<bool, 201> inPlay = IdsInPlay(out.lists, s.conditions);
  CheckWriter writer(s, out, judge);
  // Ascending ids give the rows their order. Once a value sets endedEarly, the conditions after it
  // are not judged.
  for (int id = 1; id <= 200 && !out.endedEarly; ++id)
    if (inPlay[static_cast<std::size_t>(id)]) writer.Condition(id, values);
  // The counters are incomplete at this point, so totals for levels and links would mislead; the
  // groups are left out.
  if (out.endedEarly) return out;
  // Entry 0 of the activity table switches the filter columns. They may count level hits and so
  // have to run before Rules.
  if (s.conditions.ConditionActive[0] == 1) writer.FilterColumns();
  writer.Quadri();
  writer.Rules();
  return out;
}

// Returns copies in their listed order, so the result does not depend on the check living on.
std::vector<CheckRow> FailedRows(const WinningColumnCheck& check) {
  std::vector<CheckRow> out;
  for (const CheckRow& r : check.rows)
    if (r.Failed()) out.push_back(r);
  return out;
}

// Group kinds name their editor directly. The others are turned into a condition id, whose family
// then gives the editor; a kind that fits neither way gives nullopt.
std::optional<RowEditor> EditorOfRowKind(Long kind) {
  // The kinds that are not condition ids stand for the editor of a group
  // or of the condition whose rows carry them.
  switch (kind) {
    case kRowKindLevels: return RowEditor{"livellazione", kKeepCurrentConditionId};
    case kRowKindLinks: return RowEditor{"Links", kKeepCurrentConditionId};
    case kRowKindPointQuadri: return RowEditor{"LinksPunti", kKeepCurrentConditionId};
    case kRowKindQuadri: return RowEditor{"ColAndOr", 1};
    default: break;
  }
  int id = 0;
  // The special kinds are tested before the plain range 1 to 154, in which a kind is the condition
  // id itself. Filter column rows map to id 0.
  if (kind == kRowKindAmbataDelay) id = 141;
  else if (kind == kRowKindPairDelays) id = 142;
  else if (kind == kRowKindPicchettoSum) id = 143;
  else if (kind == kRowKindFilterColumns) id = 0;
  else if (kind >= 1 && kind <= 154) id = static_cast<int>(kind);
  else return std::nullopt;
  const ConditionFamily* family = FamilyOfCondition(id);
  // An id in the range may still belong to no family.
  if (family == nullptr) return std::nullopt;
  return RowEditor{family->editor, EditorArgumentForCondition(id)};
}

namespace {

// Cut or padded with blanks to `width` characters of the files' single-byte
// text.
std::string FitText(std::string_view utf8, std::size_t width) {
  // Converted to one byte per character before the resize, so that "°" or "à" takes one place and
  // is never cut in half; on the UTF-8 text the columns would shift.
  std::string bytes = Utf8ToCp1252(utf8);
  bytes.resize(width, ' ');
  return Cp1252ToUtf8(bytes);
}

}  // namespace

std::string DebugListingLine(std::string_view label, std::string_view value) {
  // 36, 7 and 8 characters, so a listing line is always 51 wide.
  return FitText(label, 36) + "   \\   " + FitText(value, 8);
}

void PrepareDebugPrinter(PrinterSurface& printer, const std::string& printerName) {
  // The printer is chosen first, so that the font and paper settings that follow are made for it.
  SelectPrinterByName(printer, printerName);
  printer.SetFontName("Courier New");
  printer.SetFontBold(false);
  printer.SetFontSize(9);
  printer.SetPaperSize(9);
}

void PrintDebugListing(PrinterSurface& printer, const std::vector<std::string>& lines) {
  printer.SetCurrentX(0);
  printer.SetCurrentY(0);
  for (const std::string& line : lines) {
    // Starts a new page when the next line would cross the bottom edge. The test for a position
    // above 0 keeps a line that is taller than the page from leaving a blank page before it.
    if (printer.CurrentY() > 0 && printer.CurrentY() + printer.TextHeight() > printer.ScaleHeight()) {
      printer.NewPage();
      printer.SetCurrentY(0);
    }
    printer.SetCurrentX(0);
    printer.Print(line);
  }
  // Also reached with an empty list, so the document is ended in every case.
  printer.EndDoc();
}

PadKey PadKeyOf(int ascii) {
  // Code 8 is the backspace key; it and "-" take a number out just as the letter C does.
  if (ascii == 8 || ascii == '-' || ascii == 'C' || ascii == 'c') return PadKey::TakeOut;
  if (ascii == ' ' || ascii == '+' || ascii == 'S' || ascii == 's') return PadKey::PutIn;
  return PadKey::Other;
}

}  // namespace kvt
