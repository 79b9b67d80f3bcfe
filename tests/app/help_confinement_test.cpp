// The help reads only its own files: the search lists only the pages the
// viewer would show, and the start-up's refresh of the shipped pages never
// goes through a link that leads out of the program folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/file_bytes.h"
#include "../support/pipe_watchdog.h"
#include "../support/temp_home.h"
#include "app/guida.h"
#include "app/help_search.h"
#include "app/startup.h"
#include "core/settings_files.h"
#include "fresh_program.h"

namespace fs = std::filesystem;
using kvt::testing::WriteBytes;

namespace {

// Pages that hold the searched word but that the viewer refuses: a link to
// a page outside the help, a link to a device that never ends, a page over
// the size bound, a named pipe. The search lists none of them, reads none of
// them whole, and never waits.
TEST(HelpConfinement, TheSearchListsOnlyThePagesTheViewerShows) {
  kvt::testing::TempHome home;
  const fs::path help = home / "help", outside = home / "fuori";
  WriteBytes(help / "guide" / "propria.html", "<html><head><title>Propria</title></head><p>mirtillo</p></html>");
  WriteBytes(outside / "altrui.html", "<html><head><title>Altrui</title></head><p>mirtillo</p></html>");
  fs::create_symlink(outside / "altrui.html", help / "guide" / "collegata.html");
  fs::create_symlink("/dev/zero", help / "guide" / "zero.html");
  WriteBytes(help / "guide" / "grande.html", "<p>mirtillo</p>" + std::string(kvt::kMaxHelpFileBytes, 'a'));
  ASSERT_TRUE(kvt::testing::MakePipe(help / "guide" / "pipe.html"));
  kvt::testing::PipeWatchdog watchdog({help / "guide" / "pipe.html"});

  EXPECT_EQ(kvt::FindHelpPages(help, "mirtillo"), std::vector<std::string>{"guide/propria.html"});
  std::vector<std::string> read;
  for (const kvt::HelpPageText& p : kvt::ReadHelpPages(help)) read.push_back(p.page);
  EXPECT_EQ(read, std::vector<std::string>{"guide/propria.html"});
  EXPECT_FALSE(watchdog.Stop()) << "the search waited on a pipe";
}

// A help subfolder that is a link to a folder outside the program folder:
// the start-up writes none of its shipped pages there and tells the user.
TEST(HelpConfinement, TheStartUpWritesNoPageThroughAFolderLinkLeavingTheProgramFolder) {
  kvt::testing::FreshProgram p;
  const fs::path help = p.state.home / "help", outside = fs::path(p.dir.path().toStdString()) / "vuota";
  ASSERT_TRUE(fs::is_directory(help / "finestre"));
  fs::remove_all(help / "finestre");
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, help / "finestre");
  p.hooks.shown.clear();
  kvt::PrepareProgramState(p.state);  // the next start
  kvt::ReportDamagedFiles(p.state);
  EXPECT_TRUE(fs::is_empty(outside));
  ASSERT_EQ(p.hooks.shown.size(), 1u);
  std::string text;
  for (const auto& l : p.hooks.shown[0].lines) text += l + "\n";
  EXPECT_NE(text.find("help\\finestre: un collegamento che porta fuori dalla cartella del programma"),
            std::string::npos)
      << text;
}

}  // namespace
