#include "system/saved_systems.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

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
                            SystemFileLayout layout) {
  out = SavedSystem{};
  out.name = name;
  out.title = std::string(kUnknownSystemTitle);
  if (!IsValidUserFileName(name)) return false;
  const bool opened = ReadSavedSystemSummaryAt(s.Path("kvt\\" + name + ".sse"), out);
  out.name = name;
  out.whole = opened && SavedSystemReadsWhole(s, name, out, layout);
  return opened;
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
  const std::string question = layout == SystemFileLayout::Current ? "system" : "system, previous layout";
  return s.readVerdicts.Judged(sse, question, [&] {
    std::string bytes;
    return ReadWholeFile(sse, bytes) && SystemFileBytesReadWhole(s, bytes, layout);
  });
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

std::vector<SavedSystem> ListColumnarSystems(const ProgramState& s) {
  std::vector<SavedSystem> list;
  for (const std::string& name : ListColumnsFileNames(s)) {
    SavedSystem entry;
    const bool current = name == s.system.CurrentSystemName;
    // The current system's columns may be saved without its system file.
    if (!ReadSavedSystemSummary(s, name, entry) && !current) continue;
    std::error_code ec;
    if (current && (IsReadableSavedSystem(entry) || !std::filesystem::exists(s.Path("kvt\\" + name + ".sse"), ec))) {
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

std::vector<SavedSystem> ListSavedSystems(const ProgramState& s, SystemFileLayout layout) {
  std::vector<SavedSystem> list;
  const std::vector<std::string> names = NamesEndingIn(s.Path("kvt"), "sse");
  for (const std::string& name : names) {
    SavedSystem entry;
    ReadSavedSystemSummary(s, name, entry, layout);
    list.push_back(std::move(entry));
  }
  return list;
}

SavedSystemsJudgedAhead::SavedSystemsJudgedAhead(const ProgramState& s)
    : scratch_(std::make_unique<ProgramState>()), names_(NamesEndingIn(s.Path("kvt"), "sse")) {
  scratch_->home = s.home;
  scratch_->columns.StoreCapacity = s.columns.StoreCapacity;
  scratch_->readVerdicts = s.readVerdicts;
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

void DeleteSavedSystemFiles(const ProgramState& s, const std::string& name) {
  if (!IsValidUserFileName(name)) return;
  RemoveQuietly(s, s.Path("kvt\\" + name + ".cna"));
  RemoveQuietly(s, s.Path("kvt\\" + name + ".sse"));
}

}  // namespace kvt
