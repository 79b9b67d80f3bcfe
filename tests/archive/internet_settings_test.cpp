// zemo\internet.txt: what its addresses may hold, and the export folder it
// names, which may lie outside the program folder.
#include "archive/internet_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "../support/file_bytes.h"

namespace kvt {
namespace {

using testing_archive::TempHome;

// The support address goes into a mail link: only an address alone is
// taken, anything a link would read as a query, a header or a second
// address keeps the one already there.
TEST(InternetSettings, TheSupportAddressIsTakenOnlyAsAPlainAddress) {
  struct Case {
    const char* posta;
    bool taken;
  };
  const Case cases[] = {
      {"assistenza@ricevitoria.it", true},
      {"mario.rossi+kvt@posta-1.example.it", true},
      {"x@y.it?attach=/etc/passwd", false},
      {"x@y.it&attach=/etc/passwd", false},
      {"x@y.it#frammento", false},
      {"x@y.it,altro@z.it", false},
      {"x@y.it%3Fattach=/etc/passwd", false},
      {"mailto:x@y.it", false},
      {"x@y.it/../../etc", false},
      {"nessuna-chiocciola.it", false},
      {"due@chiocciole@y.it", false},
      {"con spazio@y.it", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posta);
    TempHome t;
    const std::string before = t.s.internet.SupportMailAddress;
    t.WriteBytes("zemo/internet.txt", std::string("Posta=") + c.posta + "\r\nSito=www.esempio.it\r\n");
    LoadInternetSettings(t.s);
    EXPECT_EQ(t.s.internet.SupportMailAddress, c.taken ? std::string(c.posta) : before);
    EXPECT_EQ(t.s.internet.HomePageAddress, "www.esempio.it");  // the rest of the file still read
  }
}

// An export of the server files into a folder outside the program folder,
// cut short after its journal: the files are all new afterwards, and no
// journal or temporary is left; a temporary of a running copy stays.
TEST(InternetSettings, AnExportCutShortOutsideTheFolderIsFinished) {
  TempHome t;
  kvt::testing::TempHome exportFolder;
  const std::filesystem::path out = exportFolder.path();
  t.WriteBytes("zemo/internet.txt", "Esporta=" + out.string() + "\r\n");
  LoadInternetSettings(t.s);
  ASSERT_EQ(DownloadExportFolderOf(t.s), out.string());
  using kvt::testing::ReadBytes;
  using kvt::testing::WriteBytes;
  // arch2030.txt already renamed; the other two still wait.
  WriteBytes(out / "arch2030.txt", "nuovo 2030");
  WriteBytes(out / "arch1300.txt", "vecchio 1300");
  WriteBytes(out / "versione.txt", "vecchia versione");
  WriteBytes(out / ".arch1300.txt.kvt-tmp-999999999-2", "nuovo 1300");
  WriteBytes(out / ".versione.txt.kvt-tmp-999999999-3", "nuova versione");
  WriteBytes(out / ".kvt-set-999999999-4",
             "kvt-set 1\narch2030.txt\t.arch2030.txt.kvt-tmp-999999999-1\n"
             "arch1300.txt\t.arch1300.txt.kvt-tmp-999999999-2\nversione.txt\t.versione.txt.kvt-tmp-999999999-3\nend\n");
  WriteBytes(out / ".note.txt.kvt-tmp-999999999-9", "resto");
  const std::string running = ".note.txt.kvt-tmp-" + std::to_string(::getpid()) + "-1";
  WriteBytes(out / running, "di una copia in corso");
  // The program folder's own clean-up does not look there.
  CleanUpInterruptedSaves(t.s.home);
  EXPECT_EQ(ReadBytes(out / "versione.txt"), "vecchia versione");

  EXPECT_EQ(FinishInterruptedExport(t.s), 1);
  EXPECT_EQ(ReadBytes(out / "arch2030.txt"), "nuovo 2030");
  EXPECT_EQ(ReadBytes(out / "arch1300.txt"), "nuovo 1300");
  EXPECT_EQ(ReadBytes(out / "versione.txt"), "nuova versione");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(out)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{running, "arch1300.txt", "arch2030.txt", "versione.txt"}));
}

}  // namespace
}  // namespace kvt
