// The print settings and calibrations (single, five-play, universal, panel
// shapes), the participants, the prize poster and the receipt and prospectus
// colour files:
// what reads whole writes, reads and writes again to the same bytes; no
// reading changes a file.
#include <string>
#include <vector>

#include "core/program_state.h"
#include "crossword/crossword_prospectus.h"
#include "fuzz_support.h"
#include "printing/participants.h"
#include "printing/print_settings_files.h"
#include "printing/prize_poster.h"
#include "printing/receipt_colours.h"
#include "printing/slip_calibration.h"
#include "printing/universal_calibration.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

// parse(bytes, value) true: bytes(value) reads back to the same bytes.
template <typename Value, typename Parse, typename Bytes>
void RoundTrip(const std::string& bytes, Parse parse, Bytes write) {
  Value v{};
  if (!parse(bytes, v)) return;
  const std::string once = write(v);
  Value w{};
  FUZZ_CHECK(parse(once, w));
  FUZZ_CHECK(write(w) == once);
}

struct Calibration {
  SlipCalibration c;
  std::int16_t discrepancy = 0;
  PanelLayout layout;
};

void Participants(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  Put(s.Path(kParticipantsFile), bytes);
  const std::vector<ParticipantRow> once = ReadParticipants(s);
  FUZZ_CHECK(Get(s.Path(kParticipantsFile)) == bytes);
  const std::string written = ParticipantsBytes(once);
  Put(s.Path(kParticipantsFile), written);
  FUZZ_CHECK(ParticipantsBytes(ReadParticipants(s)) == written);
}

void Poster(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  Put(s.Path(kPrizePosterFile), bytes);
  auto texts = [&] {
    PosterTexts t;
    const auto read = ReadPrizePoster(Home());
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = read[k].value_or("");
    return t;
  };
  const PosterTexts once = texts();
  FUZZ_CHECK(Get(s.Path(kPrizePosterFile)) == bytes);
  const std::string written = PrizePosterBytes(once);
  Put(s.Path(kPrizePosterFile), written);
  FUZZ_CHECK(PrizePosterBytes(texts()) == written);
}

void Colours(const std::string& bytes, unsigned char pick) {
  ClearHome();
  std::filesystem::create_directories(Home() / "piramide");
  const ReceiptColourForm forms[] = {ReceiptColourForm::Receipt, ReceiptColourForm::SlipReceipt,
                                     ReceiptColourForm::Crossword};
  const char* files[] = {kReceiptColoursFile, kSlipReceiptColoursFile, kCrosswordColoursFile};
  const std::size_t k = pick % 3;
  ProgramState s;
  s.home = Home();
  Put(s.Path(files[k]), bytes);
  const std::vector<std::string> lines = ReadColourFileLines(Home(), files[k]);
  // The crossword's file is also read by its receipt and its prospectus.
  ReadCrosswordColourValues(Home());
  double numberColour = 0, diagonalColour = 0;
  ReadProspectusColours(Home(), numberColour, diagonalColour);
  FUZZ_CHECK(Get(s.Path(files[k])) == bytes);
  for (const std::string& l : lines) {
    // A colour read back from its written form is the same colour.
    if (const auto colour = ReadColourLine(forms[k], l))
      FUZZ_CHECK(ReadColourLine(forms[k], ColourNumberText(forms[k], *colour)) == colour);
  }
  FUZZ_CHECK(WriteColourFileLines(Home(), files[k], lines));
  FUZZ_CHECK(ReadColourFileLines(Home(), files[k]) == lines);
}

// The windows' readings over several files at once change none.
void Windows(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  s.settings.UniversalCalibrationName = "prova";
  const auto parts = Split(bytes, 6);
  const std::string files[] = {kPrintOptionsFile, kSingleSlipCalibrationFile, kFiveSlipCalibrationFile,
                               kDrawChoiceFile,   "zemo\\prova.txx",          "zemo\\prova.txr"};
  for (int k = 0; k < 6; ++k)
    if (!parts[static_cast<std::size_t>(k)].empty()) Put(s.Path(files[k]), parts[static_cast<std::size_t>(k)]);
  const auto before = Snapshot();
  PrintSettings w;
  LoadPrintSettings(s, w);
  for (bool five : {false, true}) {
    SlipCalibrationValues v;
    ReadSlipCalibrationFiles(s, five, v);
    CheckCalibrationValues(five, v);
  }
  UniversalCalibrationDocument d;
  ReadUniversalOptions(s, d);
  ReadUniversalShape(s, d);
  SlipCalibration c;
  ReadUniversalCalibration(s, c);
  PanelShapeFile f;
  ReadPanelShapeForPanel(s, f);
  FUZZ_CHECK(Snapshot() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 9) {
    case 0:
      RoundTrip<PrintOptions>(bytes, [](const std::string& b, PrintOptions& o) { return ParsePrintOptions(b, o); },
                              [](const PrintOptions& o) { return PrintOptionsBytes(o); });
      break;
    case 1:
      RoundTrip<Calibration>(
          bytes, [](const std::string& b, Calibration& v) { return ParseSlipCalibration(b, v.c, v.discrepancy); },
          [](const Calibration& v) { return SlipCalibrationBytes(v.c, v.discrepancy); });
      break;
    case 2:
      RoundTrip<int>(bytes, [](const std::string& b, int& i) { return ParseDrawChoice(b, i); },
                     [](int i) { return DrawChoiceBytes(i); });
      break;
    case 3:
      RoundTrip<Calibration>(
          bytes, [](const std::string& b, Calibration& v) { return ParseUniversalCalibration(b, v.c, v.layout); },
          [](const Calibration& v) { return UniversalCalibrationBytes(v.c, v.layout); });
      break;
    case 4: {
      // The panel's reading drops the numbers: what it keeps survives a
      // write and a second reading.
      PanelShapeFile f;
      const PanelShapeReading r = ParsePanelShapeForPanel(bytes, f);
      if (!r.recordsWhole || !r.lastLine) break;
      const std::string once = PanelShapeBytes(f);
      PanelShapeFile g;
      const PanelShapeReading again = ParsePanelShapeForPanel(once, g);
      FUZZ_CHECK(again.recordsWhole && again.lastLine);
      FUZZ_CHECK(g.blocked == f.blocked && g.PanelNumberCount == f.PanelNumberCount &&
                 g.orientation == f.orientation && g.direction == f.direction);
      break;
    }
    case 5: Participants(bytes); break;
    case 6: Poster(bytes); break;
    case 7: Colours(bytes, size > 1 ? data[1] : 0); break;
    default: Windows(bytes); break;
  }
  return 0;
}
