// A program folder of its own with a zemo folder, and window hooks that
// record both message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "../scripted_message_box.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "../support/temp_home.h"

namespace kvt::test {

// One recorded call of ShowPlatformMessage, with its arguments unchanged.
struct PlatformBox {
  int style;
  std::string title, text;
};

class BoxHooks : public kvt::testing::ScriptedMessageBox<ShellHooks> {
 public:
  std::vector<PlatformBox> platform;
  // Opens no window, so a test never waits for an answer; the caller always gets 1.
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platform.push_back({style, title, text});
    return 1;
  }
};

class PrintingHome : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = folder_.path();
    // Write relies on this folder, since opening an output stream does not create directories.
    std::filesystem::create_directories(home_ / "zemo");
    state_.home = home_;
    state_.hooks = &hooks_;
  }
  // Replaces an existing file. Binary mode keeps CR LF exactly as given, which the byte
  // comparisons need.
  void Write(const char* rel, const std::string& bytes) {
    std::ofstream(home_ / rel, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so a test that must tell the two apart has to check
  // for the file itself.
  std::string Read(const char* rel) const {
    std::ifstream in(home_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home_;
  ProgramState state_;
  BoxHooks hooks_;
};

}  // namespace kvt::test
