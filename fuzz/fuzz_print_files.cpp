// The print settings and calibrations (single, five-play, universal, panel
// shapes), the participants, the prize poster, the receipt and prospectus
// colour files, the receipt data and picture choices, the play distances,
// the listing font and the start-up's note of damaged print settings:
// what reads whole writes, reads and writes again to the same bytes; no
// reading changes a file; a picture named in a choice file stays inside its
// folder.
#include <algorithm>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_files.h"
#include "crossword/crossword_prospectus.h"
#include "crossword/crossword_receipt.h"
#include "fuzz_support.h"
#include "printing/participants.h"
#include "printing/listing_printer.h"
#include "printing/print_settings_files.h"
#include "printing/prize_poster.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_content.h"
#include "printing/receipt_pictures.h"
#include "printing/slip_calibration.h"
#include "printing/slip_positions.h"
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
  std::string damage;
  const std::vector<ParticipantRow> once = ReadParticipants(s, &damage);
  FUZZ_CHECK(Get(s.Path(kParticipantsFile)) == bytes);
  // A file that does not read whole gives no row at all.
  FUZZ_CHECK(damage.empty() || once.empty());
  const std::string written = ParticipantsBytes(once);
  Put(s.Path(kParticipantsFile), written);
  FUZZ_CHECK(ParticipantsBytes(ReadParticipants(s, &damage)) == written);
  FUZZ_CHECK(damage.empty());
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
  const ColourFileRead read = ReadColourFile(Home(), forms[k]);
  const std::vector<std::string>& lines = read.lines;
  FUZZ_CHECK(read.found);
  FUZZ_CHECK(static_cast<int>(lines.size()) <= ColourFileLineCount(forms[k]));
  // The crossword's file is also read by its receipt and its prospectus.
  ReadCrosswordColourValues(Home());
  double numberColour = 0, diagonalColour = 0;
  ReadProspectusColours(Home(), numberColour, diagonalColour);
  (void)LoadCrosswordReceiptColours(Home());
  FUZZ_CHECK(Get(s.Path(files[k])) == bytes);
  for (const std::string& l : lines) {
    // A colour read back from its written form is the same colour.
    if (const auto colour = ReadColourLine(forms[k], l))
      FUZZ_CHECK(ReadColourLine(forms[k], ColourNumberText(forms[k], *colour)) == colour);
  }
  FUZZ_CHECK(WriteColourFileLines(Home(), files[k], lines));
  // What a whole file's lines write reads whole again, to the same lines
  // (unless the lines themselves make a text of two bytes a character, which
  // is told as such and never read as lines).
  const ColourFileRead again = ReadColourFile(Home(), forms[k]);
  FUZZ_CHECK(again.lines == lines || again.damage == kTwoByteText);
  FUZZ_CHECK(!read.Whole() || again.Whole());
}

// The windows' readings over several files at once change none; `slipType`
// chooses the calibration the slip print window loads (five-play, single,
// universal).
void Windows(const std::string& bytes, int slipType) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  s.settings.UniversalCalibrationName = "prova";
  s.settings.SlipType = static_cast<decltype(s.settings.SlipType)>(slipType);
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
  // The start-up's note of damaged print settings names only those files
  // (the print options, the two slip calibrations, the draw choice), and
  // only when they are there.
  NoteDamagedPrintSettings(s);
  // Print options that their windows' check finds damaged are told by the start too.
  const bool optionsNoted = std::any_of(s.shell.DamagedFiles.begin(), s.shell.DamagedFiles.end(),
                                        [&](const auto& d) { return d.file == files[0]; });
  FUZZ_CHECK(optionsNoted || PrintOptionsDamage(s).empty());
  for (const auto& d : s.shell.DamagedFiles) {
    bool named = false;
    for (int k = 0; k < 4; ++k) named = named || (d.file == files[k] && !parts[static_cast<std::size_t>(k)].empty());
    FUZZ_CHECK(named);
  }
  FUZZ_CHECK(Snapshot() == before);
}

// The receipt data file and the receipt's texts made from it.
void Receipt(const std::string& bytes, unsigned char pick) {
  ClearHome();
  std::filesystem::create_directories(Home() / "giocate");
  ProgramState s;
  s.home = Home();
  s.settings.ReceiptQuotaCount = pick % 12;
  s.settings.ShopKind = static_cast<std::uint8_t>(pick / 12 % 7);
  s.system.ColumnPrice = Currency{pick % 3 * 5000};
  Put(s.Path(kReceiptDataFile), bytes);
  ReceiptData d;
  ReadReceiptData(s, d);
  FUZZ_CHECK(Get(s.Path(kReceiptDataFile)) == bytes);
  for (int n = 1; n <= 55; ++n) {
    const ReceiptCell cell = ReceiptCellOf(n, d.ReceiptNumbers[n]);
    FUZZ_CHECK(cell.text == "--" || cell.text == std::to_string(n));
  }
  for (ReceiptLayout layout : {ReceiptLayout::Paper, ReceiptLayout::OnSlip}) {
    const ReceiptTexts t = FillReceiptTexts(s, d, layout);
    FUZZ_CHECK(t.lines[1] == d.ReceiptTitle);
    if (t.shareBox) FUZZ_CHECK(s.settings.ReceiptQuotaCount >= 2);
  }
}

// A category's choice file and the current category: read, written, read
// again gives the same bytes; every picture path stays in the category.
void Pictures(const std::string& bytes, unsigned char pick) {
  ClearHome();
  const PictureChoiceForm forms[] = {kReceiptChoiceForm, kCrosswordChoiceForm, kSlipReceiptChoiceForm,
                                     kPyramidChoiceForm};
  const PictureChoiceForm& form = forms[pick % 4];
  const auto parts = Split(bytes, 3);
  std::filesystem::create_directories(Home() / "immagini/Natale");
  Put(Home() / "immagini/Cartella.txt", parts[0]);
  Put(Home() / "immagini/Natale" / form.fileName, parts[1]);
  Put(Home() / "immagini" / form.fileName, parts[1]);
  // Names of the files in the folder come from the input too.
  std::size_t made = 0;
  for (std::size_t at = 0; at < parts[2].size() && made < 24; ++made) {
    std::size_t end = parts[2].find('\n', at);
    if (end == std::string::npos) end = parts[2].size();
    std::string name = parts[2].substr(at, std::min<std::size_t>(end - at, 60));
    at = end + 1;
    std::erase_if(name, [](char c) { return c == '/' || c == '\0'; });
    if (name.empty() || name == "." || name == "..") continue;
    Put(Home() / "immagini/Natale" / name, "x");
  }
  const auto before = Snapshot();
  PictureState st(form);
  st.CategoryFolder = ReadCategoryFolder(Home());
  FUZZ_CHECK(st.CategoryFolder.empty() || IsCategoryFolder(st.CategoryFolder));
  const std::vector<std::string> listed = ListCategoryPictures(Home(), st.CategoryFolder);
  FUZZ_CHECK(listed.size() <= static_cast<std::size_t>(kListedFilesLimit));
  for (const std::string& name : listed) FUZZ_CHECK(IsPictureName(name));
  const std::string untouched = PictureChoiceBytes(st);
  std::string damage;
  if (!ReadPictureChoice(Home(), st, &damage)) {
    // A file that does not read whole gives nothing of it.
    FUZZ_CHECK(PictureChoiceBytes(st) == untouched);
    return;
  }
  FUZZ_CHECK(damage.empty());
  FUZZ_CHECK(Snapshot() == before);
  std::filesystem::path folder = Home() / "immagini";
  if (!st.CategoryFolder.empty()) folder /= st.CategoryFolder.substr(0, st.CategoryFolder.size() - 1);
  for (int i = 0; i < kPictureEntries; ++i) {
    const std::filesystem::path p = PicturePath(Home(), st, i);
    if (p.empty()) continue;
    FUZZ_CHECK(p.lexically_normal().parent_path() == folder);
    (void)st.PictureText(i);
  }
  FUZZ_CHECK(SavePictureChoice(Home(), st));
  const std::string once = PictureChoiceBytes(st);
  PictureState again(form);
  again.CategoryFolder = ReadCategoryFolder(Home());
  FUZZ_CHECK(again.CategoryFolder == st.CategoryFolder);
  FUZZ_CHECK(ReadPictureChoice(Home(), again));
  FUZZ_CHECK(PictureChoiceBytes(again) == once);
}

// The five-play window's play distances and the listing's font choice.
void DistancesAndFont(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "andor");
  const auto parts = Split(bytes, 2);
  ProgramState s;
  s.home = Home();
  Put(s.Path(kFiveSlipPositionsFile), parts[0]);
  Put(s.Path(kListingCharFile), parts[1]);
  const auto before = Snapshot();
  PlayDistances d;
  d.fill(-7);
  ReadPlayDistances(s, d);
  const int font = LoadListingCharSetting(Home());
  FUZZ_CHECK(Snapshot() == before);
  FUZZ_CHECK(ListingFontChoiceOf(font) != nullptr);
  // The distances written with the positions read back the same.
  Put(s.Path(kFiveSlipPositionsFile), FivePlayPositionsBytes(s.settings, d));
  PlayDistances e;
  e.fill(-7);
  ReadPlayDistances(s, e);
  FUZZ_CHECK(e == d);
  FUZZ_CHECK(SaveListingCharSetting(Home(), ListingFontChoiceOf(font)->fontSize));
  FUZZ_CHECK(LoadListingCharSetting(Home()) == font);
}

// The slip positions as the start-up reads them: a file read whole writes
// back to the same values; a damaged one keeps the values it gave.
void Positions(const std::string& bytes, bool fivePlay) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  const char* file = fivePlay ? kFiveSlipPositionsFile : kSingleSlipPositionsFile;
  Put(s.Path(file), bytes);
  const auto before = Snapshot();
  if (fivePlay) ReadFivePlayPositions(s);
  else ReadSinglePlayPositions(s);
  FUZZ_CHECK(Snapshot() == before);
  PlayDistances d{};
  if (fivePlay) ReadPlayDistances(s, d);
  const std::string once = fivePlay ? FivePlayPositionsBytes(s.settings, d) : SinglePlayPositionsBytes(s.settings);
  Put(s.Path(file), once);
  ProgramState t;
  t.home = Home();
  FUZZ_CHECK(fivePlay ? ReadFivePlayPositions(t) : ReadSinglePlayPositions(t));
  if (fivePlay) ReadPlayDistances(t, d);
  FUZZ_CHECK(once == (fivePlay ? FivePlayPositionsBytes(t.settings, d) : SinglePlayPositionsBytes(t.settings)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 13) {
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
    case 8: Windows(bytes, (data[0] / 13) % 3); break;
    case 9: Receipt(bytes, size > 1 ? data[1] : 0); break;
    case 10: Pictures(bytes, size > 1 ? data[1] : 0); break;
    case 11: DistancesAndFont(bytes); break;
    default: Positions(bytes, (data[0] / 13) & 1); break;
  }
  return 0;
}
