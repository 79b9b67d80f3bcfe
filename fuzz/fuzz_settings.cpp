// Every settings file: what is read, written and read again gives the same
// bytes, and the start-up's reading changes no file.
#include "archive/archive_files.h"
#include "archive/internet_settings.h"
#include "archive/search_settings.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

// parse(bytes, state) then write(state): the second round gives the first
// round's bytes.
template <typename Parse, typename Write>
void RoundTrip(const std::string& bytes, Parse parse, Write write) {
  ProgramState a;
  parse(bytes, a);
  const std::string once = write(a);
  ProgramState b;
  parse(once, b);
  FUZZ_CHECK(write(b) == once);
}

// A file loaded from the folder and saved, twice: the two saves agree.
template <typename Load, typename Save>
void FileRoundTrip(const char* rel, const std::string& bytes, Load load, Save save) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  Put(s.Path(rel), bytes);
  load(s);
  FUZZ_CHECK(Get(s.Path(rel)) == bytes);  // reading changed nothing
  FUZZ_CHECK(save(s));
  const std::string once = Get(s.Path(rel));
  ProgramState t;
  t.home = Home();
  load(t);
  FUZZ_CHECK(save(t));
  FUZZ_CHECK(Get(t.Path(rel)) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseWindowPositions(b, s.positions); },
                [](const ProgramState& s) { return WindowPositionsBytes(s.positions); });
      break;
    case 1:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParsePrinterChoice(b, s); },
                [](const ProgramState& s) { return PrinterChoiceBytes(s); });
      break;
    case 2:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseThreeSettings(b, s.settings); },
                [](const ProgramState& s) { return ThreeSettingsBytes(s.settings); });
      break;
    case 3:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseShopData(b, s.settings); },
                [](const ProgramState& s) { return ShopDataBytes(s.settings); });
      break;
    case 4:
      RoundTrip(bytes, [](const std::string& b, ProgramState& s) { ParseMiscSettings(b, s); },
                [](const ProgramState& s) { return MiscSettingsBytes(s); });
      break;
    case 5:
      FileRoundTrip(
          kSearchSettingsFile, bytes, [](ProgramState& s) { LoadSearchSettings(s, s.archive.Search); },
          [](ProgramState& s) { return SaveSearchSettings(s, s.archive.Search); });
      break;
    case 6:
      FileRoundTrip(kInternetSettingsFile, bytes, [](ProgramState& s) { LoadInternetSettings(s); },
                    [](ProgramState& s) { return SaveInternetSettings(s); });
      break;
    default: {
      // The start-up's readers over several files at once change none.
      ClearHome();
      const auto parts = Split(bytes, 8);
      const char* files[] = {kWindowPositionsFile, kPrinterChoiceFile, kThreeSettingsFile, kShopDataFile,
                             kMiscSettingsFile,    kArchiveChoiceFile, kSingleSlipPositionsFile,
                             kFiveSlipPositionsFile};
      ProgramState s;
      s.home = Home();
      for (int k = 0; k < 8; ++k)
        if (!parts[k].empty()) Put(s.Path(files[k]), parts[k]);
      const auto before = Snapshot();
      ReadArchiveChoice(s);
      LoadSettingsFiles(s);
      LoadMiscSettings(s);
      ReadPanelShape(s);
      TaratStampa(s);
      FUZZ_CHECK(Snapshot() == before);
      ReportDamagedFiles(s);
      FUZZ_CHECK(s.shell.DamagedFiles.empty());
      break;
    }
  }
  return 0;
}
