#include "system/saved_systems.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_names.h"
#include "core/worker_pool.h"
#include "system/columns_file.h"
#include "system/item_reader.h"
#include "system/system_file.h"

namespace kvt {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void RemoveQuietly(const ProgramState& s, const std::filesystem::path& path) {
  (void)RemoveProgramFile(s.home, path);  // a file left in place loses nothing
}

std::string SystemFileQuestion(SystemFileLayout layout) {
  return layout == SystemFileLayout::Current ? "system" : "system, previous layout";
}

bool SystemFileReadsWhole(const ProgramState& s, const std::filesystem::path& sse, SystemFileLayout layout) {
  std::string bytes;
  return ReadWholeFile(sse, bytes) && SystemFileBytesReadWhole(s, bytes, layout);
}

}  // namespace

bool IsReservedSystemName(std::string_view name) { return Lower(name) == kArchiveSystemName; }

std::string SavedSystemTotalText(Long total) { return Str(total); }

bool ReadSavedSystemSummaryAt(const std::filesystem::path& sse, SavedSystem& out) {
  out.name = Lower(sse.stem().string());
  out.total = 0;
  out.totalRead = false;
  out.headerDamaged = false;
  out.title = std::string(kUnknownSystemTitle);
  // Only the first four lines matter; the rest of a system file is large.
  std::vector<std::string> lines;
  if (!ReadFirstLines(sse, 4, lines)) return false;
  out.empty = lines.empty();
  if (!lines.empty()) {
    ItemReader header(lines[0]);
    try {
      for (int i = 1; i <= 20; ++i) {
        const long long v = header.Number();
        if (i == 9) {
          out.total = static_cast<Long>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
          out.totalRead = v >= 0 && v <= INT32_MAX;
        }
      }
    } catch (const DamagedFile&) {
      // a short header keeps the total at 0 when it ends before it
      out.headerDamaged = true;
    }
  }
  if (lines.size() >= 4) {
    std::string_view title = lines[3];
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
    if (!title.empty()) out.title = Cp1252ToUtf8(title);
  }
  return true;
}

bool ReadSavedSystemSummary(const ProgramState& s, const std::string& name, SavedSystem& out,
                            SystemFileLayout layout, VerdictReading reading) {
  out = SavedSystem{};
  out.name = name;
  out.title = std::string(kUnknownSystemTitle);
  if (!IsValidUserFileName(name)) return false;
  const bool opened = ReadSavedSystemSummaryAt(s.Path("kvt\\" + name + ".sse"), out);
  out.name = name;
  if (!opened) return false;
  if (reading == VerdictReading::AsKnown) {
    const std::optional<bool> known = KnownSavedSystemVerdict(s, name, out, layout);
    out.whole = known.value_or(false);
    out.pending = !known;
  } else {
    out.whole = SavedSystemReadsWhole(s, name, out, layout);
  }
  return true;
}

bool SavedSystemHeadReads(const SavedSystem& summary) {
  return summary.empty || (!summary.headerDamaged && summary.totalRead);
}

bool SavedSystemReadsWhole(const ProgramState& s, const std::string& name, const SavedSystem& summary,
                           SystemFileLayout layout) {
  if (!IsValidUserFileName(name) || !SavedSystemHeadReads(summary)) return false;
  // The columns file first: a cut or spoiled one is the common damage, and
  // the system file's head already gave the count it must hold. An empty
  // system file is a system of no columns, which the open reads without its
  // columns file.
  if (!summary.empty && !ColumnsFileHoldsColumns(s, name, summary.total)) return false;
  const std::filesystem::path sse = s.Path("kvt\\" + name + ".sse");
  return s.readVerdicts.Judged(sse, SystemFileQuestion(layout), [&] { return SystemFileReadsWhole(s, sse, layout); });
}

std::optional<bool> KnownSavedSystemVerdict(const ProgramState& s, const std::string& name,
                                            const SavedSystem& summary, SystemFileLayout layout) {
  if (!IsValidUserFileName(name) || !SavedSystemHeadReads(summary)) return false;
  // The same order and the same answers as SavedSystemReadsWhole.
  if (!summary.empty) {
    const std::filesystem::path cna = s.Path("kvt\\" + name + ".cna");
    if (const std::optional<FileStamp> stamp = StampOfFile(cna)) {
      const std::optional<bool> kept = s.readVerdicts.Find(cna, ColumnsFileQuestion(s, summary.total), *stamp);
      if (!kept || !*kept) return kept;
    } else if (summary.total != 0) {
      return false;  // no columns file holds no columns
    }
  }
  const std::filesystem::path sse = s.Path("kvt\\" + name + ".sse");
  const std::optional<FileStamp> stamp = StampOfFile(sse);
  if (!stamp) return false;
  return s.readVerdicts.Find(sse, SystemFileQuestion(layout), *stamp);
}

void KeepWrittenSystemVerdicts(const ProgramState& s, const std::string& name) {
  SavedSystem summary;
  if (!IsValidUserFileName(name) || !ReadSavedSystemSummaryAt(s.Path("kvt\\" + name + ".sse"), summary)) return;
  if (!SavedSystemHeadReads(summary)) return;
  if (!summary.empty) {
    const std::filesystem::path cna = s.Path("kvt\\" + name + ".cna");
    if (StampOfFile(cna))
      s.readVerdicts.JudgedWritten(cna, ColumnsFileQuestion(s, summary.total),
                                   [&] { return ColumnsFileHoldsColumns(s, name, summary.total); });
  }
  const std::filesystem::path sse = s.Path("kvt\\" + name + ".sse");
  s.readVerdicts.JudgedWritten(sse, SystemFileQuestion(SystemFileLayout::Current),
                               [&] { return SystemFileReadsWhole(s, sse, SystemFileLayout::Current); });
}

void KeepWrittenSystemFileVerdict(const ProgramState& s, const std::string& name, const std::string& bytes) {
  if (!IsValidUserFileName(name)) return;
  s.readVerdicts.JudgedWritten(s.Path("kvt\\" + name + ".sse"), SystemFileQuestion(SystemFileLayout::Current),
                               [&] { return SystemFileBytesReadWhole(s, bytes, SystemFileLayout::Current); });
}

std::unique_ptr<ProgramState> SavedSystemsScratch(const ProgramState& s) {
  auto scratch = std::make_unique<ProgramState>();
  scratch->home = s.home;
  scratch->columns.StoreCapacity = s.columns.StoreCapacity;
  scratch->readVerdicts = s.readVerdicts;
  return scratch;
}

bool IsReadableSavedSystem(const SavedSystem& summary) { return summary.whole; }

std::string SavedSystemTotalText(const SavedSystem& summary) {
  return IsReadableSavedSystem(summary) ? SavedSystemTotalText(summary.total) : std::string();
}

namespace {

// The lower-case names, less their extension, of the files of `folder`
// ending in `tail`, sorted and without repeats.
std::vector<std::string> NamesEndingIn(const std::filesystem::path& folder, std::string_view tail) {
  std::error_code ec;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string file = Lower(it->path().filename().string());
    if (!EndsWith(file, tail) || file.size() < 4) continue;
    const std::string name = file.substr(0, file.size() - 4);
    if (!IsValidUserFileName(name)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool IsCurrentPicchettoFile(std::string_view name) {
  const std::string lower = Lower(name);
  return lower == "picchetto" || lower == "salvpicchetto";
}

}  // namespace

std::vector<std::string> ListFileNamesEndingIn(const std::filesystem::path& folder, std::string_view tail) {
  return NamesEndingIn(folder, Lower(tail));
}

std::vector<std::string> ListColumnsFileNames(const ProgramState& s) { return NamesEndingIn(s.Path("kvt"), "cna"); }

std::vector<SavedSystem> ListColumnarSystems(const ProgramState& s, VerdictReading reading) {
  std::vector<SavedSystem> list;
  for (const std::string& name : ListColumnsFileNames(s)) {
    SavedSystem entry;
    const bool current = name == s.system.CurrentSystemName;
    // What a pick hands over is what the files hold: the current system's
    // count in memory, changed since its save, is none of theirs. Only its
    // columns saved without a system file have no other count.
    if (!ReadSavedSystemSummary(s, name, entry, SystemFileLayout::Current, reading)) {
      std::error_code ec;
      if (!current || std::filesystem::exists(s.Path("kvt\\" + name + ".sse"), ec)) continue;
      entry.name = name;
      entry.total = s.columns.TotalColumnCount;
      entry.title = s.system.SystemTitle.empty() ? std::string(kUnknownSystemTitle) : s.system.SystemTitle;
      entry.whole = true;
    }
    list.push_back(std::move(entry));
  }
  return list;
}

std::vector<std::string> ListSavedPicchettoFiles(const ProgramState& s) {
  std::vector<std::string> names = NamesEndingIn(s.Path("picchetto"), ".txt");
  std::erase_if(names, [](const std::string& n) { return IsCurrentPicchettoFile(n); });
  return names;
}

void DeleteSavedPicchettoFile(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name) || IsCurrentPicchettoFile(name)) return;
  RemoveQuietly(s, s.Path("picchetto\\" + name + ".txt"));
}

std::vector<SavedSystem> ListSavedSystems(const ProgramState& s, SystemFileLayout layout, VerdictReading reading) {
  std::vector<SavedSystem> list;
  const std::vector<std::string> names = NamesEndingIn(s.Path("kvt"), "sse");
  for (const std::string& name : names) {
    SavedSystem entry;
    ReadSavedSystemSummary(s, name, entry, layout, reading);
    list.push_back(std::move(entry));
  }
  return list;
}

SavedSystemsJudgedAhead::SavedSystemsJudgedAhead(const ProgramState& s)
    : scratch_(SavedSystemsScratch(s)), names_(NamesEndingIn(s.Path("kvt"), "sse")) {
  WorkerPool::Shared().Post([this] { JudgeNext(); });
}

SavedSystemsJudgedAhead::~SavedSystemsJudgedAhead() {
  stop_ = true;
  std::unique_lock lock(mutex_);
  finishedWake_.wait(lock, [this] { return finished_; });
}

bool SavedSystemsJudgedAhead::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void SavedSystemsJudgedAhead::JudgeNext() {
  if (!stop_ && next_ < names_.size()) {
    SavedSystem entry;
    (void)ReadSavedSystemSummary(*scratch_, names_[next_++], entry);
    // One system a task: an engine's job queued meanwhile waits for no more.
    WorkerPool::Shared().Post([this] { JudgeNext(); });
    return;
  }
  std::lock_guard lock(mutex_);
  finished_ = true;
  finishedWake_.notify_all();
}

namespace {

std::mutex gCheckHookMutex;
SavedSystemCheckHook gCheckHook;

void RunCheckHook(const std::string& name) {
  SavedSystemCheckHook hook;
  {
    std::lock_guard lock(gCheckHookMutex);
    hook = gCheckHook;
  }
  if (hook) hook(name);
}

}  // namespace

SavedSystemCheckHook SetSavedSystemCheckHook(SavedSystemCheckHook hook) {
  std::lock_guard lock(gCheckHookMutex);
  return std::exchange(gCheckHook, std::move(hook));
}

struct SavedSystemChecks::Shared {
  std::mutex mutex;
  std::vector<SavedSystem> judged;
  int asked = 0;  // not collected yet
};

SavedSystemChecks::SavedSystemChecks(const ProgramState& s)
    : scratch_(SavedSystemsScratch(s)), shared_(std::make_shared<Shared>()) {}

SavedSystemChecks::~SavedSystemChecks() = default;

void SavedSystemChecks::Ask(const std::string& name, SystemFileLayout layout) {
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->asked;
  }
  WorkerPool::Shared().Post([scratch = scratch_, shared = shared_, name, layout] {
    RunCheckHook(name);
    SavedSystem entry;
    (void)ReadSavedSystemSummary(*scratch, name, entry, layout);  // one not opened: whole is false
    std::lock_guard lock(shared->mutex);
    shared->judged.push_back(std::move(entry));
  });
}

std::vector<SavedSystem> SavedSystemChecks::Collect() {
  std::lock_guard lock(shared_->mutex);
  std::vector<SavedSystem> out;
  out.swap(shared_->judged);
  shared_->asked -= static_cast<int>(out.size());
  return out;
}

bool SavedSystemChecks::Waiting() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->asked > 0;
}

void DeleteSavedSystemFiles(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name)) return;
  RemoveQuietly(s, s.Path("kvt\\" + name + ".cna"));
  RemoveQuietly(s, s.Path("kvt\\" + name + ".sse"));
}

}  // namespace kvt
