// A program folder of its own with an "andor" folder, level codes filled,
// and hooks whose message boxes answer from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../../../scripted_message_box.h"
#include "../../../support/temp_home.h"

namespace kvt::testing_filters {

class FilterHooks : public kvt::testing::ScriptedMessageBox<ShellHooks> {
 public:
  std::vector<std::string> platformTitles;
  std::deque<int> platformAnswers;
  // Each message is recorded before it is answered. Answers are taken from the front of the queue,
  // and once it is empty PlatformEscAnswer gives one for the style.
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformTitles.push_back(title + "|" + text);
    if (platformAnswers.empty()) return PlatformEscAnswer(style);
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

class FilterTest : public ::testing::Test {
 protected:
  // The state keeps a pointer to hooks_, a member of the same object, so s_ must not be used
  // beyond the fixture's life.
  FilterTest() {
    home_ = folder_.path();
    std::filesystem::create_directories(home_ / "andor");
    s_.home = home_;
    s_.hooks = &hooks_;
    FillStartupSystemTables(s_);
    LettereLivello(s_.tables);
  }
  // Row r holds `numbers` and the value cells given (columns 2..7).
  void Fill(int r, std::initializer_list<int> numbers, std::string pa = "", std::string pr = "",
            std::string pl = "", std::string ca = "", std::string cr = "", std::string cl = "") {
    std::array<Byte, 56> n{};
    for (int x : numbers) n[static_cast<std::size_t>(x)] = 1;
    FilterColumnRowText& t = rows_.Row(r);
    t.numbers = FilterNumbersText(n);
    // Cells not given become empty, so filling a row again keeps nothing of its former values.
    t.pointsAccepted = pa;
    t.pointsRecovery = pr;
    t.pointsLevels = pl;
    t.consecutivesAccepted = ca;
    t.consecutivesRecovery = cr;
    t.consecutivesLevels = cl;
  }
  // Binary mode keeps the line ends as they are on disk. A file that does not open gives an empty
  // string.
  std::string ReadFile(const std::string& rel) {
    std::ifstream in(home_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the file but makes no folder: the folder must exist, or nothing is written and no
  // error is raised.
  void WriteFile(const std::string& rel, const std::string& bytes) {
    std::ofstream out(home_ / rel, std::ios::binary);
    out << bytes;
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home_;
  FilterHooks hooks_;
  ProgramState s_;
  FilterColumnList rows_{kAndFilterGrid};
};

}  // namespace kvt::testing_filters
