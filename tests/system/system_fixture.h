// A program folder of its own with an empty kvt folder, and window hooks
// that record what the core asks of the windows.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shared_tables.h"
#include "../scripted_message_box.h"
#include "core/scoped_hook.h"
#include "../support/spoiled_systems.h"
#include "../support/temp_home.h"

namespace kvt::testing {

class RecordingHooks : public ScriptedMessageBox<ShellHooks> {
 public:
  std::vector<MessageRequest>& messages = shown;
  int disableCommands = 0, enableCommands = 0, locks = 0, unlocks = 0;
  int predictionRefreshes = 0, conditionRefreshes = 0;
  std::vector<std::pair<int, bool>> toolbar;
  long reducedColour = -1;
  int recycleSounds = 0;
  int captionUpdates = 0;

  void DisableColumnCommands() override { ++disableCommands; }
  void EnableColumnCommands() override { ++enableCommands; }
  void LockMainWindow(bool locked) override { ++(locked ? locks : unlocks); }
  void RefreshPredictionBoard() override { ++predictionRefreshes; }
  void RefreshConditionBoard() override { ++conditionRefreshes; }
  void EnableToolbarButton(int index, bool enabled) override { toolbar.emplace_back(index, enabled); }
  void SetReducedCounterColour(long colour) override { reducedColour = colour; }
  void PlayRecycleSound() override { ++recycleSounds; }
  void CaptionsFollowName() override { ++captionUpdates; }
};

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = folder_.path();
    std::filesystem::create_directories(home_ / "kvt");
    s_.home = home_;
    s_.hooks = &hooks_;
    s_.columns.StoreCapacity = 5000;  // small: the tests need no 17 MB store
    FillStartupSystemTables(s_);
    s_.system.CurrentSystemName = "prova";
  }

  std::filesystem::path File(const std::string& rel) const { return home_ / rel; }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  static void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
  }
  // A system header with its ninth item, the column count, given as `text`.
  static std::string WithColumnCount(const std::string& header, const std::string& text) {
    std::size_t at = 0;
    for (int k = 1; k <= 9; ++k) {
      at = header.find_first_not_of(" \r\n", at);
      const std::size_t end = header.find_first_of(" \r\n", at);
      if (k == 9) return header.substr(0, at) + text + header.substr(end);
      at = end;
    }
    return header;
  }
  // The same text as UTF-16 with its byte-order mark, as some editors save it.
  static std::string Utf16(const std::string& text) { return TwoByteForm(text); }
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t e = bytes.find("\r\n", at);
      if (e == std::string::npos) {
        lines.push_back(bytes.substr(at));
        break;
      }
      lines.push_back(bytes.substr(at, e - at));
      at = e + 2;
    }
    return lines;
  }

  // Puts `count` distinct ascending columns into the store.
  void FillStore(Long count, unsigned seed = 7) {
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    std::mt19937 rng(seed);
    for (Long c = 1; c <= count; ++c) {
      int n[5];
      int a = 1 + static_cast<int>(rng() % 11);
      for (int k = 0; k < 5; ++k) {
        n[k] = a;
        a += 1 + static_cast<int>(rng() % 10);
      }
      s_.columns.ColumnsStore.SetColumn(c, n[0], n[1], n[2], n[3], n[4]);
    }
    s_.columns.StoredColumnCount = count;
    s_.columns.TotalColumnCount = count;
    s_.columns.PassedColumnCount = count;
    s_.columns.ColumnsToSave = -1;
    s_.columns.UnsavedColumns = -1;
  }

  // Every column of 55 numbers (3,478,761) in the store, in the order of
  // the integral development, the store as large as the program's.
  void FillEveryColumn() {
    s_.columns.StoreCapacity = kFullStoreCapacity;
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    Long c = 0;
    for (int a = 1; a <= 51; ++a)
      for (int b = a + 1; b <= 52; ++b)
        for (int d = b + 1; d <= 53; ++d)
          for (int e = d + 1; e <= 54; ++e)
            for (int f = e + 1; f <= 55; ++f) s_.columns.ColumnsStore.SetColumn(++c, a, b, d, e, f);
    s_.columns.StoredColumnCount = c;
    s_.columns.TotalColumnCount = c;
    s_.columns.PassedColumnCount = c;
    s_.columns.ColumnsToSave = -1;
    s_.columns.UnsavedColumns = -1;
  }

  using Spoil = SystemSpoil;
  // kvt\<to>.sse and .cna copied from kvt\<from>, then spoiled.
  void CopySpoiled(const std::string& from, const std::string& to, const Spoil& spoil) {
    CopySpoiledSystem(File("kvt"), from, to, spoil);
  }
  // kvt\<to> a copy of kvt\<from>; with `cutLastColumn`, its columns file
  // short of its last line (17 bytes), a column fewer than its head states.
  void CopySystem(const std::string& from, const std::string& to, bool cutLastColumn = false) {
    static const Spoil whole{"whole", [](const std::filesystem::path&, const std::string&) {}};
    static const Spoil cut{"its .cna short of its last column", [](const std::filesystem::path& kvt, const std::string& n) {
                             const std::filesystem::path cna = kvt / (n + ".cna");
                             std::filesystem::resize_file(cna, std::filesystem::file_size(cna) - 17);
                           }};
    CopySpoiled(from, to, cutLastColumn ? cut : whole);
  }

  TempHome folder_;
  std::filesystem::path home_;
  RecordingHooks hooks_;
  ProgramState s_;
};

}  // namespace kvt::testing
