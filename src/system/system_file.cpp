#include "system/system_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "conditions/editors/rule_groups.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "system/current_system.h"
#include "system/item_reader.h"
#include "system/saved_systems.h"
#include "system/new_system.h"
#include "system/quadri_block.h"

namespace kvt {

namespace {

constexpr long long kLongMin = INT32_MIN;
constexpr long long kLongMax = INT32_MAX;
constexpr long long kMaxLevel = 40;

// Writes every value it is shown.
struct RecordWriter {
  static constexpr bool kReading = false;
  std::string& out;
  template <class T>
  void Value(T& v) { AppendNumber(out, static_cast<long long>(v)); }
  template <class T>
  void Value(T& v, long long /*lo*/, long long /*hi*/) { AppendNumber(out, static_cast<long long>(v)); }
  void Filler(long long value) { AppendNumber(out, value); }
  void EndLine() { AppendLineEnd(out); }
};

// Reads every value into its place, checking that it fits there.
struct RecordReader {
  static constexpr bool kReading = true;
  ItemReader& in;
  template <class T>
  void Value(T& v) {
    v = static_cast<T>(in.NumberIn(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
  template <class T>
  void Value(T& v, long long lo, long long hi) { v = static_cast<T>(in.NumberIn(lo, hi)); }
  void Filler(long long value) {
    if (in.Number() != value) throw DamagedFile{};
  }
  void EndLine() {}
};

template <class V>
void Cell(V& v, DynamicByteTable& t, int r, int c) {
  if constexpr (V::kReading) {
    Byte x;
    v.Value(x);
    t(r, c) = x;
  } else {
    Byte x = t.At(r, c);
    v.Value(x);
  }
}

// Records 8 to 53, the same walk for writing and reading.
template <class V>
void VisitConditionRecords(V& v, ProgramState& s, SystemFileLayout layout) {
  RulesState& r = s.rules;
  ConditionsState& k = s.conditions;
  FiltersState& f = s.filters;
  const bool current = layout == SystemFileLayout::Current;
  const int lastLinkedId = current ? 200 : 140;

  // 8-12 links
  for (int c = 1; c <= lastLinkedId; ++c) {
    for (int l = 1; l <= 15; ++l) v.Value(r.LinkMembers(l, c));
    v.EndLine();
  }
  for (int l = 1; l <= 15; ++l) v.Value(r.LinkInUse[l]);
  v.EndLine();
  for (int i = 0; i <= 1; ++i) {
    for (int l = 1; l <= 15; ++l) v.Value(r.LinkErrorRange(i, l));
    v.EndLine();
  }
  for (int c = 1; c <= lastLinkedId; ++c) v.Value(r.LinkOfCondition[c], 0, 15);
  v.EndLine();
  // 13-17 points quadri
  for (int c = 1; c <= lastLinkedId; ++c) {
    for (int q = 1; q <= 15; ++q) v.Value(r.PointQuadroMembers(q, c));
    v.EndLine();
  }
  for (int q = 1; q <= 15; ++q) v.Value(r.PointQuadroInUse[q]);
  v.EndLine();
  for (int i = 0; i <= 1; ++i) {
    for (int q = 1; q <= 15; ++q) v.Value(r.PointQuadroRange(i, q));
    v.EndLine();
  }
  for (int c = 1; c <= lastLinkedId; ++c) v.Value(r.PointConditionUsed[c]);
  v.EndLine();
  // 18-19 digits
  for (int d = 0; d <= 9; ++d) {
    for (int n = 0; n <= 6; ++n) v.Value(k.DigitPresenceState(d, n));
    v.EndLine();
  }
  for (int n = 0; n <= 10; ++n) v.Value(k.DigitCountState[n]);
  v.EndLine();
  // 20 remainders
  for (int i = 0; i <= 9; ++i) {
    for (int n = 0; n <= 10; ++n) v.Value(k.RemainderTable(i, n));
    v.EndLine();
  }
  // 21-24 value tables (sums up to 240 only)
  for (int i = 1; i <= 4; ++i) {
    for (int n = 0; n <= 240; ++n) v.Value(k.SumTable(i, n));
    v.EndLine();
  }
  for (int i = 1; i <= 3; ++i) {
    for (int n = 0; n <= 55; ++n) v.Value(k.CentreTable(i, n));
    v.EndLine();
  }
  for (int i = 1; i <= 4; ++i) {
    for (int n = 0; n <= 55; ++n) v.Value(k.GapTable(i, n));
    v.EndLine();
  }
  for (int i = 1; i <= 5; ++i) {
    for (int n = 0; n <= 55; ++n) v.Value(k.BoxTable(i, n));
    v.EndLine();
  }
  // 25-26 patterns
  for (int i = 1; i <= 11; ++i) {
    // A length of 0..5 and symbols 0..3 (3 empty): nothing else is stored.
    for (int n = 0; n <= 5; ++n) v.Value(k.SequelaPatterns(i, n), 0, n == 0 ? 5 : 3);
    v.EndLine();
  }
  for (int i = 1; i <= 11; ++i) {
    for (int n = 1; n <= 5; ++n) v.Value(k.ParityPatterns(i, n), 0, 2);
    v.EndLine();
  }
  // 27-30 filter columns
  const int F = f.FilterColumnCount;
  if constexpr (!V::kReading) {
    if (F < 0 || F > kMaxFilterColumns)
      throw std::length_error("le colonne filtro sono piu di 20000.");
    if (k.PicchettoSumCount < 0 || k.PicchettoSumCount > 55)
      throw std::length_error("le somme picchetto sono piu di 55.");
  }
  if constexpr (V::kReading) {
    f.FilterColumnNumbers.Redim(0, F + 1, 0, 55);
    f.FilterColumnPoints.Redim(0, F + 1, 0, 5);
    f.FilterColumnConsecutives.Redim(0, F + 1, 0, 5);
  }
  for (int row = 0; row <= F; ++row) {
    for (int n = 1; n <= 55; ++n) Cell(v, f.FilterColumnNumbers, row, n);
    for (int i = 0; i < 4; ++i) v.Filler(56);
    v.EndLine();
  }
  for (int i = 0; i < 4; ++i) v.Filler(56);
  v.EndLine();
  for (int row = 1; row <= F; ++row) {
    for (int n = 0; n <= 5; ++n) {
      Cell(v, f.FilterColumnPoints, row, n);
      Cell(v, f.FilterColumnConsecutives, row, n);
      v.EndLine();
    }
    for (int i = 0; i < 4; ++i) v.Filler(6);
    v.EndLine();
  }
  for (int row = 1; row <= F; ++row) {
    for (int kind = 0; kind <= 1; ++kind) {
      for (int n = 0; n <= 5; ++n) v.Value(f.FilterColumnLevels(kind, row, n), 0, kMaxLevel);
      v.EndLine();
    }
  }
  // 31 quadri
  if constexpr (V::kReading) {
    ReadFilterQuadri(v.in, f);
  } else {
    if (!WriteFilterQuadri(v.out, f))
      throw std::length_error("un quadro contiene piu di 1000 colonne filtro.");
  }
  // 32-34 cell levels and what is in play
  for (int c = 0; c <= 87; ++c) {
    for (int n = 0; n <= 5; ++n) v.Value(k.ConditionCellLevel(c, n), 0, kMaxLevel);
    v.Value(k.ConditionActive[c]);
    v.EndLine();
  }
  const int lastDigit = current ? 9 : 5;
  for (int i = 0; i <= 9; ++i) {
    for (int n = 0; n <= lastDigit; ++n) v.Value(k.DigitPositionLevels(i, n), 0, kMaxLevel);
    v.Value(k.ConditionActive[88 + i]);
    v.EndLine();
  }
  const int lastTableId = current ? 200 : 150;
  for (int c = 100; c <= lastTableId; ++c) {
    v.Value(k.ConditionActive[c]);
    v.Value(k.ConditionLevel[c], 0, kMaxLevel);
  }
  v.EndLine();
  // 35-36 levels
  for (int l = 1; l <= 40; ++l) {
    v.Value(r.LevelMin[l]);
    v.Value(r.LevelMax[l]);
    v.Value(r.MixedLevelMin[l]);
    v.Value(r.MixedLevelMax[l]);
  }
  v.EndLine();
  for (int l = 1; l <= 40; ++l) {
    for (int g = 1; g <= 40; ++g) v.Value(r.MixedLevelMatrix(l, g));
    v.EndLine();
  }
  // 37 tens and units sums
  for (int i = 0; i <= 2; ++i)
    for (int n = 0; n <= 59; ++n) {
      v.Value(k.TensUnitsSumState(i, n));
      v.EndLine();
    }
  // 38-39 recent draws
  for (int n = 1; n <= 55; ++n) {
    v.Value(k.RecentDrawNumbers[n]);
    v.EndLine();
  }
  v.Value(k.RecentDrawsCompared);
  v.EndLine();
  // 40-41 link and points limits, equal-points limits
  v.Value(r.AllLinksErrorsMin);
  v.Value(r.AllLinksErrorsMax);
  v.Value(r.WrongLinksMin);
  v.Value(r.WrongLinksMax);
  v.Value(r.WrongPointQuadriMin);
  v.Value(r.WrongPointQuadriMax);
  v.EndLine();
  for (int n = 0; n <= 5; ++n) {
    v.Value(f.EqualPointsMin[n]);
    v.Value(f.EqualPointsMax[n]);
    v.Value(f.EqualConsecutivesMin[n]);
    v.Value(f.EqualConsecutivesMax[n]);
    v.EndLine();
  }
  if constexpr (V::kReading) {
    for (int n = 0; n <= 5; ++n) {
      if (f.EqualPointsMax[n] == 0) f.EqualPointsMax[n] = kNoLimit;
      if (f.EqualConsecutivesMax[n] == 0) f.EqualConsecutivesMax[n] = kNoLimit;
    }
  }
  // 42-44 digit tables
  for (int i = 0; i <= 9; ++i) {
    for (int n = 0; n <= 9; ++n) v.Value(k.DigitPositionState(i, n));
    v.EndLine();
  }
  for (int n = 0; n <= 10; ++n) v.Value(k.DigitCountLevels[n], 0, kMaxLevel);
  v.EndLine();
  for (int d = 0; d <= 9; ++d) {
    for (int n = 0; n <= 6; ++n) v.Value(k.DigitPresenceLevels(d, n), 0, kMaxLevel);
    v.EndLine();
  }
  // 45-47 picchetto
  for (int p = 1; p <= 10; ++p)
    for (int n = 1; n <= 55; ++n) {
      v.Value(k.PicchettoTable(p, n));
      v.EndLine();
    }
  v.Value(k.PicchettoSumCount, 0, 55);
  v.EndLine();
  for (int e = 1; e <= k.PicchettoSumCount; ++e) {
    v.Value(k.PicchettoSumMode[e], 0, 10);
    v.EndLine();
    for (int w = 1; w <= 5; ++w) {
      for (int b = 1; b <= 4; ++b) v.Value(k.PicchettoSumRanges(e, w, b));
      v.EndLine();
      v.Value(k.PicchettoSumLevels(e, w), 0, kMaxLevel);
      v.EndLine();
    }
    for (int n = 1; n <= 55; ++n) {
      v.Value(k.PicchettoSumNumbers(e, n));
      v.EndLine();
    }
  }
  // 48-49 delays
  for (int n = 0; n <= 210; ++n) v.Value(k.AmbataDelaySumState[n]);
  v.EndLine();
  for (int n = 0; n <= 55; ++n) v.Value(s.archive.CurrentDelays[n]);
  v.EndLine();
  // 50 different tens and units
  for (int n = 0; n <= 10; ++n) {
    v.Value(k.TensUnitsDiffSumLevels[n], 0, kMaxLevel);
    v.EndLine();
    v.Value(k.TensUnitsDiffSumState[n]);
    v.EndLine();
  }
  // 51 pair delays
  for (int i = 0; i <= 10; ++i) {
    for (int b = 1; b <= 8; ++b) {
      v.Value(k.PairDelayRanges(i, b));
      v.EndLine();
    }
    v.Value(k.PairDelayLevels[i], 0, kMaxLevel);
    v.EndLine();
  }
  // 52 number statistics: bounds in whole hundredths
  for (int i = 0; i <= 5; ++i) {
    for (int b = 1; b <= 8; ++b) {
      Currency& bound = k.NumberStatRanges(i, b);
      if constexpr (V::kReading) {
        Long hundredths;
        v.Value(hundredths);
        bound = Currency{static_cast<std::int64_t>(hundredths) * 100};
      } else {
        if (bound.tenThousandths % 100 == 0)
          AppendNumber(v.out, bound.tenThousandths / 100);
        else
          v.out += NumberItemReal(static_cast<double>(bound.tenThousandths) / 100.0);
      }
      v.EndLine();
    }
    v.Value(k.NumberStatLevels[i], 0, kMaxLevel);
    v.EndLine();
  }
  // 53 distance between numbers
  if (current) {
    for (int p = 1; p <= 10; ++p) {
      for (int n = 0; n <= 55; ++n) v.Value(k.PairDistanceTable(p, n));
      v.EndLine();
    }
  }
}

// A text item must stay on its line and must not be cut by a comma.
std::string TextItem(const std::string& utf8) {
  std::string t = Utf8ToCp1252(utf8);
  for (char& ch : t)
    if (ch == ',' || ch == '\r' || ch == '\n') ch = ' ';
  return t;
}

enum class ReadMode { Ordinary, ColumnsOnly, ConditionsOnly };

ReadMode ModeOf(Byte recomputeRequest) {
  if (recomputeRequest == 1) return ReadMode::ColumnsOnly;
  if (recomputeRequest >= 10) return ReadMode::ConditionsOnly;
  return ReadMode::Ordinary;
}

void ZeroHeaderCounts(ProgramState& s) {
  s.system.GuaranteeSetting = 0;
  s.filters.FilterColumnCount = 0;
  s.system.ReductionFactor = 0;
  s.system.QuotaCount = 0;
  s.columns.FinalColumnCount = 0;
  s.columns.PassedColumnCount = 0;
  s.columns.StoredColumnCount = 0;
  s.columns.TotalColumnCount = 0;
  s.system.OrthogonalChoice = 0;
  s.columns.RepresentedColumnCount = 0;
}

enum class BodyEnd { EndSteps, ColumnsOnlyDone };

// The index of the links names, for each condition, the highest link
// holding it; the engines go by the index alone. An index that disagrees
// with the members (a hand-edited file) would let a condition pass that its
// link should reject: it is rebuilt from the members, as the link editor
// does on "OK", and the user is told.
void MendLinkIndex(ProgramState& s) {
  RulesState& r = s.rules;
  bool agrees = true;
  for (int id = 1; id <= 200 && agrees; ++id) {
    int highest = 0;
    for (int l = 1; l <= kRuleGroupCount; ++l)
      if (r.LinkMembers(l, id) > 0) highest = l;
    agrees = r.LinkOfCondition[id] == highest;
  }
  if (agrees) return;
  RebuildRuleGroupIndex(r, RuleGroupKind::Links);
  s.Message(113, "Sistema corretto:", "", "L'indice dei link del sistema ( " + s.system.CurrentSystemName +
                                              ".sse )", "non corrispondeva ai link: e stato ricostruito.");
}

BodyEnd ReadBody(ItemReader& in, ProgramState& s, SystemFileLayout layout, ReadMode mode) {
  RecordReader rd{in};
  SystemState& sys = s.system;
  ColumnsState& c = s.columns;
  // 1 header
  rd.Value(sys.GuaranteeSetting);
  rd.Value(s.filters.FilterColumnCount, 0, kMaxFilterColumns);
  rd.Value(sys.ReductionFactor);
  rd.Value(sys.QuotaCount);
  rd.Value(c.FinalColumnCount);
  rd.Value(c.PassedColumnCount);
  in.NumberIn(kLongMin, kLongMax);
  rd.Value(c.StoredColumnCount, 0, kLongMax);
  rd.Value(c.TotalColumnCount, 0, kLongMax);
  rd.Value(sys.OrthogonalChoice);
  rd.Value(c.RepresentedColumnCount);
  for (int i = 12; i <= 20; ++i) in.NumberIn(kLongMin, kLongMax);
  // 2-3 prediction and extra values
  for (int n = 1; n <= 55; ++n) rd.Value(sys.Prediction[n], 0, 2);
  for (int n = 1; n <= 10; ++n) rd.Value(sys.EuroNumberChoice[n]);
  if (sys.GuaranteeSetting != 5) s.hooks->EnableToolbarButton(20, false);

  if (c.StoredColumnCount > c.StoreCapacity) c.StoredColumnCount = c.StoreCapacity;
  if (in.AtEnd()) {
    s.filters.FilterColumnCount = 0;
    return BodyEnd::EndSteps;
  }
  sys.SystemTitle = Cp1252ToUtf8(in.Text());
  if (in.AtEnd()) {  // a columnar system ends here
    s.filters.FilterColumnCount = 0;
    return BodyEnd::EndSteps;
  }
  // The mark of the columns this file goes with: the columns of a
  // conditions-only load are another system's.
  Byte columnsOutOfDate = 0;
  rd.Value(mode == ReadMode::ConditionsOnly ? columnsOutOfDate : s.conditions.ConditionsModified);

  if (mode == ReadMode::ColumnsOnly) {
    sys.QuotaCount = 1;
    sys.ReductionFactor = 0;
    sys.GuaranteeSetting = 0;
    sys.OrthogonalChoice = 0;
    c.RepresentedColumnCount = 0;
    s.filters.FilterColumnCount = 0;
    return BodyEnd::ColumnsOnlyDone;
  }

  // 6 cell states; a file ending inside them keeps no cells and no counts
  for (int id = 1; id <= 100; ++id) {
    if (in.AtEnd()) {
      s.conditions.ConditionCellLevel.Fill(0);
      s.conditions.ConditionCellState.Fill(0);
      ZeroHeaderCounts(s);
      return BodyEnd::EndSteps;
    }
    for (int n = 0; n <= 5; ++n) rd.Value(s.conditions.ConditionCellState(id, n));
  }
  // 7 reduction percentage
  double percent = Val(in.Text());
  if (percent > 100 || percent < 1) percent = 100;
  sys.ReductionPercent = static_cast<Single>(percent);
  // 8-53 (54 is not read)
  VisitConditionRecords(rd, s, layout);
  MendLinkIndex(s);
  CompactLinksAndPointQuadri(s.rules);
  return BodyEnd::EndSteps;
}

// What a conditions-only load leaves as it was: the columnar system's
// numbers, counts, development settings, shares and title, all that the
// board shows of it and that its columns file goes with.
struct ColumnarSystemKept {
  explicit ColumnarSystemKept(const ProgramState& s)
      : sys(s.system), stored(s.columns.StoredColumnCount), total(s.columns.TotalColumnCount),
        passed(s.columns.PassedColumnCount), finalCount(s.columns.FinalColumnCount),
        represented(s.columns.RepresentedColumnCount) {}
  void GiveBack(ProgramState& s) const {
    SystemState& y = s.system;
    y.GuaranteeSetting = sys.GuaranteeSetting;
    y.ReductionFactor = sys.ReductionFactor;
    y.ReductionPercent = sys.ReductionPercent;
    y.QuotaCount = sys.QuotaCount;
    y.OrthogonalChoice = sys.OrthogonalChoice;
    y.Prediction = sys.Prediction;
    y.EuroNumberChoice = sys.EuroNumberChoice;
    y.SystemTitle = sys.SystemTitle;
    s.columns.StoredColumnCount = stored;
    s.columns.TotalColumnCount = total;
    s.columns.PassedColumnCount = passed;
    s.columns.FinalColumnCount = finalCount;
    s.columns.RepresentedColumnCount = represented;
  }
  SystemState sys;
  Long stored, total, passed, finalCount, represented;
};

// The conditions part of the system file of the state as it is (empty when
// a count is beyond what the file holds).
std::string ConditionsText(ProgramState& s) {
  try {
    return BuildSystemFile(s);
  } catch (const std::length_error&) {
    return {};
  }
}

// The window effects of a read into a scratch system, shown only once the
// read is whole and the system it read is the current one; a refused read
// drops them, so that no board, menu or message shows what was not opened.
class DeferredEffects : public ShellHooks {
 public:
  explicit DeferredEffects(ShellHooks& shown) : shown_(shown) {}

  int ShowMessage(const MessageRequest& r) override {
    Later([r](ProgramState& s) { s.Message(r.style, r.caption, r.lines[0], r.lines[1], r.lines[2], r.lines[3]); });
    return EscAnswerOfStyle(r.style);
  }
  void DisableColumnCommands() override { Later([](ProgramState& s) { s.hooks->DisableColumnCommands(); }); }
  void EnableColumnCommands() override { Later([](ProgramState& s) { s.hooks->EnableColumnCommands(); }); }
  void LockMainWindow(bool locked) override { shown_.LockMainWindow(locked); }
  void RefreshPredictionBoard() override { Later([](ProgramState& s) { s.hooks->RefreshPredictionBoard(); }); }
  void RefreshConditionBoard() override { Later([](ProgramState& s) { s.hooks->RefreshConditionBoard(); }); }
  void SetBoardCounter(int index, const std::string& text) override {
    Later([index, text](ProgramState& s) { s.hooks->SetBoardCounter(index, text); });
  }
  std::string BoardCounter(int index) const override { return shown_.BoardCounter(index); }
  void SetReducedCounterColour(long colour) override {
    Later([colour](ProgramState& s) { s.hooks->SetReducedCounterColour(colour); });
  }
  void SetPredictionFrameCaption(const std::string& caption) override {
    Later([caption](ProgramState& s) { s.hooks->SetPredictionFrameCaption(caption); });
  }
  void SetStatusPanel(int panel, const std::string& text) override {
    Later([panel, text](ProgramState& s) { s.hooks->SetStatusPanel(panel, text); });
  }
  void SetConditionsModifiedLabelVisible(bool visible) override {
    Later([visible](ProgramState& s) { s.hooks->SetConditionsModifiedLabelVisible(visible); });
  }
  void EnableToolbarButton(int index, bool enabled) override {
    Later([index, enabled](ProgramState& s) { s.hooks->EnableToolbarButton(index, enabled); });
  }
  void CaptionsFollowName() override { Later([](ProgramState& s) { s.hooks->CaptionsFollowName(); }); }

  void ShowOn(ProgramState& s) {
    for (const auto& effect : effects_) effect(s);
    effects_.clear();
  }

 private:
  void Later(std::function<void(ProgramState&)> effect) { effects_.push_back(std::move(effect)); }
  ShellHooks& shown_;
  std::vector<std::function<void(ProgramState&)>> effects_;
};

// A system whose columns were not loaded: every count of them at 0.
void WithoutColumns(ProgramState& t) {
  ColumnsState& c = t.columns;
  c.StoredColumnCount = 0;
  c.TotalColumnCount = 0;
  c.ColumnsToSave = 0;
  c.FinalColumnCount = 0;
  c.PassedColumnCount = 0;
  c.ColumnsStore.Allocate(c.StoreCapacity);
}

bool ReadSystemFileIn(ProgramState& s, const std::string& name, SystemFileLayout layout,
                      const ColumnsProgressFn& progress) {
  const ReadMode mode = ModeOf(s.system.RecomputeRequest);
  // Nothing was opened: the current system stays as it was, whatever the
  // file is (missing, damaged, of another version).
  auto refused = [&] {
    ShowSystemDamagedMessage(s, name);
    return false;
  };
  // A save of this folder's pair cut short by a crash is finished first.
  FinishInterruptedSaves(s.Path("kvt"), s.home);
  std::string data;
  if (!IsValidUserFileName(name) || !ReadWholeFile(s.Path("kvt\\" + name + ".sse"), data)) return refused();

  DeferredEffects effects(*s.hooks);
  OpenedSystem opened(s, effects);
  ProgramState& t = opened.State();
  t.system.CurrentSystemName = name;
  const bool withColumns = mode != ReadMode::ConditionsOnly;
  bool emptyOverflow = false;
  std::optional<ReplacingFile> overflow;

  if (data.empty()) {
    ResetSystemSettings(t);
    t.hooks->RefreshConditionBoard();
  } else {
    DisableColumnCommands(t);
    if (mode != ReadMode::ConditionsOnly) ResetSystemSettings(t);
    std::optional<ColumnarSystemKept> kept;
    std::string conditionsBefore;
    if (mode == ReadMode::ConditionsOnly) {
      kept.emplace(t);
      conditionsBefore = ConditionsText(t);
    }
    ItemReader in(data);
    BodyEnd end = BodyEnd::EndSteps;
    try {
      end = ReadBody(in, t, layout, mode);
    } catch (const DamagedFile&) {
      return refused();
    }
    // A load of the columns alone stops before the conditions: the rest of
    // the file must read all the same, as every list of systems says.
    if (end == BodyEnd::ColumnsOnlyDone && !SystemFileBytesReadWhole(s, data, layout)) return refused();
    if (kept) {
      kept->GiveBack(t);
      // Other conditions make another system of these columns: Salva and F2
      // ask before they let it go.
      if (conditionsBefore.empty() || ConditionsText(t) != conditionsBefore) MarkSystemChanged(t);
    }
    if (withColumns) {
      const Long total = t.columns.TotalColumnCount;
      overflow.emplace(s.Path(kOverflowFileRelPath));
      WriteResult spill = WriteResult::Ok;
      switch (ReadColumnsFileApart(s, name, total, t.columns.ColumnsStore, *overflow, spill, progress)) {
        case ColumnsReadEnd::Read:
          t.columns.StoredColumnCount = std::min(total, t.columns.StoreCapacity);
          break;
        case ColumnsReadEnd::Cancelled:
        case ColumnsReadEnd::NoColumnsSaved:
          // Stopped by the user, or saved without columns: the system
          // opens without any.
          overflow.reset();
          WithoutColumns(t);
          emptyOverflow = true;
          break;
        case ColumnsReadEnd::Damaged:
          return refused();
        case ColumnsReadEnd::OverflowUnwritable:
          ReportSystemFileNotWritten(s, spill, name + ".cna", "non è stato caricato", "kvt.kvt");
          return false;
      }
      t.system.DevelopmentDone = -1;
      EnableColumnCommands(t);
    }
    if (end == BodyEnd::ColumnsOnlyDone) {
      t.hooks->RefreshConditionBoard();
      t.hooks->RefreshPredictionBoard();
    } else {
      t.hooks->RefreshConditionBoard();
      if (mode != ReadMode::ConditionsOnly) t.hooks->RefreshPredictionBoard();
      const Long g = t.system.GuaranteeSetting;
      t.hooks->SetReducedCounterColour(g != 0 && g != 5 ? kReducedCounterCyan : kReducedCounterPink);
    }
  }

  // The columns beyond the store are put in place last: until then the
  // current system's stay.
  if (overflow && overflow->IsOpen()) {
    const WriteResult committed = overflow->Commit();
    const Long total = t.columns.TotalColumnCount;
    if (committed != WriteResult::Ok && total > std::min(total, t.columns.StoreCapacity)) {
      ReportSystemFileNotWritten(s, committed, name + ".cna", "non è stato caricato", "kvt.kvt");
      return false;
    }
  }
  if (emptyOverflow) EmptyOverflowFile(s);
  opened.TakeAsCurrent(s, withColumns);
  effects.ShowOn(s);
  return true;
}

}  // namespace

std::string ReductionPercentText(Single percent) {
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, percent);
  std::string digits(buf, res.ptr);
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  std::string text = (negative ? "-" : " ") + digits;
  const double value = Val(text);
  if (value > 100 || value < 1) return "100";
  return text;
}

std::string BuildSystemFile(ProgramState& s, SystemFileLayout layout) {
  std::string out;
  out.reserve(160000 + static_cast<std::size_t>(s.filters.FilterColumnCount) * 400);
  RecordWriter w{out};
  SystemState& sys = s.system;
  ColumnsState& c = s.columns;
  const bool withCounts = sys.SaveColumnsWithSystem != 0;
  // 1 header
  AppendNumber(out, sys.GuaranteeSetting);
  AppendNumber(out, s.filters.FilterColumnCount);
  AppendNumber(out, sys.ReductionFactor);
  AppendNumber(out, sys.QuotaCount);
  AppendNumber(out, withCounts ? c.FinalColumnCount : 0);
  AppendNumber(out, c.PassedColumnCount);
  AppendNumber(out, 0);
  AppendNumber(out, withCounts ? c.StoredColumnCount : 0);
  AppendNumber(out, withCounts ? c.TotalColumnCount : 0);
  AppendNumber(out, sys.OrthogonalChoice);
  AppendNumber(out, c.RepresentedColumnCount);
  for (int i = 12; i <= 20; ++i) AppendNumber(out, 0);
  AppendLineEnd(out);
  // 2-5
  for (int n = 1; n <= 55; ++n) AppendNumber(out, sys.Prediction[n]);
  AppendLineEnd(out);
  for (int n = 1; n <= 10; ++n) AppendNumber(out, sys.EuroNumberChoice[n]);
  AppendLineEnd(out);
  out += TextItem(sys.SystemTitle);
  AppendLineEnd(out);
  AppendNumber(out, s.conditions.ConditionsModified);
  AppendLineEnd(out);
  // 6 cell states of ids 1..100
  for (int id = 1; id <= 100; ++id) {
    for (int n = 0; n <= 5; ++n) AppendNumber(out, s.conditions.ConditionCellState(id, n));
    AppendLineEnd(out);
  }
  // 7
  out += ReductionPercentText(sys.ReductionPercent);
  AppendLineEnd(out);
  // 8-53
  VisitConditionRecords(w, s, layout);
  // 54 reserved
  for (int i = 0; i < 55 * 55; ++i) out += " 0  0 \r\n";
  return out;
}

bool SystemFileBytesReadWhole(const ProgramState& s, const std::string& bytes, SystemFileLayout layout) {
  if (bytes.empty()) return true;  // a system of no columns
  // Read into a scratch system of its own, whose window effects go nowhere.
  ShellHooks silent;
  auto scratch = std::make_unique<ProgramState>();
  ProgramState& t = *scratch;
  t.home = s.home;
  t.hooks = &silent;
  ResetSystemSettings(t);
  ItemReader in(bytes);
  try {
    (void)ReadBody(in, t, layout, ReadMode::Ordinary);
  } catch (const DamagedFile&) {
    return false;
  }
  return true;
}

bool WriteSystemFile(ProgramState& s, const ColumnsProgressFn& progress, bool replacingDamaged) {
  const std::string name = s.system.CurrentSystemName;
  if (IsReservedSystemName(name)) {
    s.Message(113, "Avviso:", "Non e possibile salvare un sistema col nome ''archivio''",
              "Cambiare nome a questo sistema.. grazie!!",
              "L'archivio delle colonne vincenti, si puo caricare,",
              "e modificarlo, ma si deve salvare con un nome diverso!");
    return false;
  }
  std::string why;
  if (!IsValidUserFileName(name, &why)) {
    s.Message(113, "Avviso:", why);
    return false;
  }
  std::string bytes;
  try {
    bytes = BuildSystemFile(s);
  } catch (const std::length_error& e) {
    s.Message(113, "Avviso:", "Il sistema ( " + name + ".sse ) non e stato salvato:", e.what());
    return false;
  }

  // Columns already saved need not be written again, unless the columns
  // file beside is not theirs (a damaged one being replaced).
  const bool columnsInMemory = s.columns.TotalColumnCount > 0 && s.columns.StoredColumnCount > 0;
  const bool withColumns = s.system.SaveColumnsWithSystem == 1 &&
                           (s.columns.ColumnsToSave == -1 || (replacingDamaged && columnsInMemory));
  // Without a window of the caller's own, the save's progress goes to the
  // program's progress window.
  const ColumnsProgressFn shown = progress || !s.hooks ? progress : SaveProgressOfHooks(s);
  std::optional<ColumnsJobScope> scope;
  std::optional<ReplacingSet> set;
  set.emplace();
  auto outcomeOf = [](WriteResult r) {
    return r == WriteResult::DiskFull ? ColumnsWriteOutcome::DiskFull : ColumnsWriteOutcome::Failed;
  };
  auto fail = [&](ColumnsWriteOutcome outcome, const char* extension) {
    set.reset();
    scope.reset();
    ReportColumnsSaveFailure(s, outcome, extension);
    return false;
  };

  // The columns file and the system file are one set: a crash leaves the
  // old pair or the new pair, never one of each.
  if (withColumns) {
    scope.emplace(s, shown, SaveProgressBegin(s));
    ReplacingFile& columnsFile = set->Add(s.Path(ColumnsFileRelPath(s)));
    ColumnsWriteOutcome outcome = WriteColumnsContent(s, columnsFile, shown);
    if (outcome != ColumnsWriteOutcome::Ok) return fail(outcome, ".cna");
  }
  if (!set->AddBytes(s.Path("kvt\\" + name + ".sse"), bytes)) return fail(outcomeOf(set->Status()), ".sse");
  // A system of no columns leaves no columns file of an earlier save behind:
  // the pair must agree (it is asked first, ConfirmSaveOverSavedColumns).
  // Nor does a damaged pair keep its columns file beside a system file that
  // states no columns.
  const bool noColumns = s.columns.TotalColumnCount == 0 && s.columns.StoredColumnCount == 0;
  if (!withColumns && (noColumns || (replacingDamaged && s.system.SaveColumnsWithSystem == 0)))
    set->Remove(s.Path(ColumnsFileRelPath(s)));
  // The syncs may take long on a slow disk: "Annulla" is heard until the
  // renames.
  if (const WriteResult r = set->Prepare(); r != WriteResult::Ok)
    return fail(outcomeOf(r), withColumns ? ".cna" : ".sse");
  if (withColumns && !SaveGoesOnToCommit(s, shown)) return fail(ColumnsWriteOutcome::Cancelled, ".cna");
  if (const WriteResult r = set->Commit(); r != WriteResult::Ok) return fail(outcomeOf(r), withColumns ? ".cna" : ".sse");
  set.reset();
  scope.reset();

  // What was written is known: the lists need not read it again.
  KeepWrittenSystemFileVerdict(s, name, bytes);
  if (withColumns) {
    KeepWrittenColumnsVerdict(s);
    s.columns.UnsavedColumns = 0;
    s.columns.ColumnsToSave = 0;
  }
  MarkSystemUnchanged(s);
  return true;
}

bool OpenSystemFile(ProgramState& s, const std::string& name, SystemFileLayout layout,
                    const ColumnsProgressFn& progress) {
  return ReadSystemFileIn(s, name, layout, progress);
}

bool ReadSystemFile(ProgramState& s, const ColumnsProgressFn& progress) {
  return OpenSystemFile(s, s.system.CurrentSystemName, SystemFileLayout::Current, progress);
}

bool ReadPreviousSystemFile(ProgramState& s, const ColumnsProgressFn& progress) {
  return OpenSystemFile(s, s.system.CurrentSystemName, SystemFileLayout::Previous, progress);
}

void CompactLinksAndPointQuadri(RulesState& r) {
  // Links.
  {
    int map[16] = {};
    int next = 0;
    bool gap = false;
    for (int l = 1; l <= 15; ++l) {
      if (r.LinkInUse[l] == 0) continue;
      map[l] = ++next;
      if (next != l) gap = true;
    }
    if (gap) {
      for (int l = 1; l <= 15; ++l) {
        const int to = map[l];
        if (to == 0 || to == l) continue;
        for (int c = 0; c <= 200; ++c) r.LinkMembers(to, c) = r.LinkMembers(l, c);
        r.LinkInUse[to] = r.LinkInUse[l];
        r.LinkErrorRange(0, to) = r.LinkErrorRange(0, l);
        r.LinkErrorRange(1, to) = r.LinkErrorRange(1, l);
      }
      for (int l = next + 1; l <= 15; ++l) {
        for (int c = 0; c <= 200; ++c) r.LinkMembers(l, c) = 0;
        r.LinkInUse[l] = 0;
        r.LinkErrorRange(0, l) = 0;
        r.LinkErrorRange(1, l) = 0;
      }
      for (int c = 0; c <= 200; ++c) {
        const int l = r.LinkOfCondition[c];
        r.LinkOfCondition[c] = static_cast<Byte>(l >= 1 && l <= 15 ? map[l] : 0);
      }
    }
  }
  // Points quadri.
  {
    int map[16] = {};
    int next = 0;
    bool gap = false;
    for (int q = 1; q <= 15; ++q) {
      if (r.PointQuadroInUse[q] == 0) continue;
      map[q] = ++next;
      if (next != q) gap = true;
    }
    if (gap) {
      for (int q = 1; q <= 15; ++q) {
        const int to = map[q];
        if (to == 0 || to == q) continue;
        for (int c = 0; c <= 200; ++c) r.PointQuadroMembers(to, c) = r.PointQuadroMembers(q, c);
        r.PointQuadroInUse[to] = r.PointQuadroInUse[q];
        r.PointQuadroRange(0, to) = r.PointQuadroRange(0, q);
        r.PointQuadroRange(1, to) = r.PointQuadroRange(1, q);
      }
      for (int q = next + 1; q <= 15; ++q) {
        for (int c = 0; c <= 200; ++c) r.PointQuadroMembers(q, c) = 0;
        r.PointQuadroInUse[q] = 0;
        r.PointQuadroRange(0, q) = 0;
        r.PointQuadroRange(1, q) = 0;
      }
    }
  }
}

}  // namespace kvt
