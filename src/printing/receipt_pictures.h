// The pictures of the receipts: the 16 picture categories (folders under
// immagini), the pictures of a category, the per-category choice file, the
// current category (Immagini\Cartella.txt) and the sizing of a picture on a
// receipt.
//
// One piece serves every window that shows a receipt picture; each window
// configures it:
//   - PictureChoiceForm: the choice file's name and layout. The shop receipt
//     uses kReceiptChoiceForm (cartac.txt, personal texts of 40 characters),
//     the receipts on slips kSlipReceiptChoiceForm (nomefoto.txt, the slip
//     offsets on lines 2..4), the crossword receipt kCrosswordChoiceForm
//     (cartac.txt, texts of 20), the pyramid window kPyramidChoiceForm
//     (cartpir.txt, bare names).
//   - PictureFit: the growing and shrinking limits, the centre line and the
//     divisors of the sizing steps, in the window's own unit (twips on the
//     receipts, millimetres on the pyramid window): kReceiptPictureFit and
//     the others below.
// The window side (lists, option buttons, image) is PictureChoice in
// printing/ui/picture_choice.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

class ProgramRandom;

inline constexpr std::array<const char*, 16> kPictureCategories = {
    "Calcio",   "Carnevale", "Compleanno", "Epifania", "Natale",  "San Valentino", "Vacanze", "Vincite",
    "Zodiaco1", "Zodiaco2",  "Zodiaco3",   "Varie",    "Varie2",  "Varie3",        "Varie4",  "Varie5"};
inline constexpr const char* kCategoryFile = "Immagini\\Cartella.txt";
inline constexpr const char* kPicturesFolder = "immagini";
inline constexpr int kPictureEntries = 151;      // entries 0..150
inline constexpr int kPictureNameWidth = 20;
inline constexpr int kListedFilesLimit = 150;   // files of a folder examined

struct PictureChoiceForm {
  const char* fileName = "cartac.txt";
  int textWidth = 40;        // width of the personal text field; 0 for none
  bool slipOffsets = false;  // lines 2..4 keep the four slip offsets
  bool bareNames = false;    // entry lines hold the names without padding
  int keptWidth = 0;         // characters after the text written back as read
};
inline constexpr PictureChoiceForm kReceiptChoiceForm{"cartac.txt", 40, false, false};
// The crossword receipt shows 20 characters of the shop receipt's texts of
// 40 in the same file and keeps the other 20.
inline constexpr PictureChoiceForm kCrosswordChoiceForm{"cartac.txt", 20, false, false, 20};
inline constexpr PictureChoiceForm kSlipReceiptChoiceForm{"nomefoto.txt", 0, true, false};
inline constexpr PictureChoiceForm kPyramidChoiceForm{"cartpir.txt", 0, false, true};

// A fixed field of the choice files: cut to its width or padded with blanks;
// a field never filled holds characters of code 0. Fields hold the file's
// single-byte text.
std::string FixedField(std::string_view bytes, int width);
inline std::string EmptyField(int width) { return std::string(static_cast<std::size_t>(width), '\0'); }

// The picture state of one window.
struct PictureState {
  explicit PictureState(const PictureChoiceForm& form = kReceiptChoiceForm);
  PictureChoiceForm form;
  std::string CategoryFolder;          // "Natale\", or empty for none
  std::int32_t PictureNumber = 0;
  std::int32_t KeptPictureNumber = 0;
  std::int32_t PictureMode = 0;        // 0 new picture each receipt, 1 always the same
  std::uint8_t PictureLoading = 0;
  std::array<std::string, kPictureEntries> PictureNames;
  std::array<std::string, kPictureEntries> PictureTexts;
  std::array<std::string, kPictureEntries> KeptTexts;  // form.keptWidth characters each
  std::array<std::int32_t, 4> SlipOffsets{};  // top, left, top X, left X

  void ClearNames();
  // Texts and kept texts never filled (a category without a choice file).
  void ClearTexts();
  // The personal text of entry i as the window shows it (UTF-8, blanks and
  // code-0 characters dropped at both ends), and set from a typed text.
  std::string PictureText(int i) const;
  void SetPictureText(int i, std::string_view utf8);
};

// The category read from Immagini\Cartella.txt: one of the 16 names and a
// backslash, or empty (anything else means no category).
std::string ReadCategoryFolder(const std::filesystem::path& home);
bool IsCategoryFolder(std::string_view folder);

// A picture's file name: lower case, ending in "gif" or "bmp", at most 20
// characters.
bool IsPictureName(std::string_view lowerName);
// The pictures of a category folder ("" for immagini itself): of the first
// 150 files in alphabetical order, those that are pictures, in lower case.
std::vector<std::string> ListCategoryPictures(const std::filesystem::path& home, std::string_view categoryFolder);

// Reads the category's choice file into the state (KeptPictureNumber,
// PictureMode, offsets, names, texts). False when there is no file, or when
// it does not read whole: its 155 lines, each ended, line 1 the kept
// picture (0 to 150) and the mode (0 or 1), lines 2 to 4 four whole numbers
// each; then nothing of it is taken and `damage` says why.
bool ReadPictureChoice(const std::filesystem::path& home, PictureState& state, std::string* damage = nullptr);
// "immagini\<category>\<file>": the choice file of the state's category.
std::string PictureChoiceFile(const PictureState& state);
// The whole choice file, and its saving with Immagini\Cartella.txt as one set
// (both replaced, or neither).
std::string PictureChoiceBytes(const PictureState& state);
[[nodiscard]] bool SavePictureChoice(const std::filesystem::path& home, const PictureState& state);

// The file of entry `number`, or empty when its name is not a plain file
// name (a path, "..", control characters, an empty field).
std::filesystem::path PicturePath(const std::filesystem::path& home, const PictureState& state, int number);

// The random pick of a new picture: the generator seeded from the clock,
// then the whole part of count × [0, 1).
std::int32_t DrawPictureNumber(ProgramRandom& random, int count);

// Sizing of a picture: grow while the height is below minHeight, shrink
// while it is above maxHeight, narrow while the width is above maxWidth;
// each step is the size rounded, divided and rounded again (halves to
// even), at least one unit, so the loops always end.
struct PictureFit {
  double minHeight, maxHeight, maxWidth, centreX;
  int growDivisor = 10, shrinkDivisor = 20, narrowDivisor = 10;
};
inline constexpr PictureFit kReceiptPictureFit{2940, 3175, 3600, 8000};
inline constexpr PictureFit kSlipPortraitPictureFit{2500, 2500, 3600, 2000};
inline constexpr PictureFit kSlipLandscapePictureFit{2900, 3000, 2800, 6400};
// The crossword receipt's picture frame is 4,085 twips wide.
inline constexpr PictureFit kCrosswordPictureFit{2700, 2700, 3900, 4085 / 2.0};
inline constexpr PictureFit kPyramidPictureFit{55, 65, 65, 155, 5, 5, 5};  // millimetres
struct FittedPicture {
  double width = 0, height = 0, left = 0;
  std::vector<std::pair<double, double>> steps;  // width, height after each step
};
FittedPicture FitPicture(double width, double height, const PictureFit& fit);

}  // namespace kvt
