// The page and line printer of the listing: every line of every section goes
// through PrintListingLine, which places it on an A4 page in millimetres,
// starts a new page when the line (or a block kept together) would pass
// 275 mm, and draws it in one of seven styles in "Courier New". The font
// choice of the listing window and its settings file live here too.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "core/state/basic_types.h"

namespace kvt {

class cPrinterPreview;

// The three font choices: "Piccolo", "Normale", "Grande".
struct ListingFontChoice {
  int fileValue = 1;
  int fontSize = 12;        // points
  int lineHeight = 4;       // millimetres
  int columnsPerLine = 25;  // columns of the system side by side
};
// Index 0, 1 or 2; nullptr for any other.
const ListingFontChoice* ListingFontChoiceOf(int index);
// The file value of a font size: 9 gives 0, 14 gives 2, any other 1.
int ListingFontFileValue(int fontSize);

// The settings file andor\caratt.txt: one number 0, 1 or 2, written " 1 " CR
// LF. Reading gives the font choice's index: a missing, unreadable or short
// file, or a value outside 0..2, gives 1 ("Normale").
inline constexpr const char* kListingCharFile = "andor\\caratt.txt";
int LoadListingCharSetting(const std::filesystem::path& home);
// Replaces the file; false when it could not be written.
[[nodiscard]] bool SaveListingCharSetting(const std::filesystem::path& home, int fontSize);

// Line styles: weight, colour, left edge and placing.
enum ListingStyle : int {
  kStyleRegular = 0,
  kStyleBold = 1,
  kStyleBoldCentred = 2,
  kStyleIndented = 3,
  kStyleRightBox = 4,
  kStyleBoldRed = 5,
  kStyleRed = 6,
};

inline constexpr int kListingPageBottom = 275;

class ListingPrinter {
 public:
  ListingPrinter(cPrinterPreview& device, const ListingFontChoice& font);

  cPrinterPreview& Device() { return device_; }

  // Scale, font and colours of a fresh page, as at the start of the run.
  void SetUpPage();
  // Prints ListingLine in ListingLineStyle below the line printed last.
  void PrintListingLine();
  // A dashed rule as long as the font allows (74, 83 or 118 characters).
  void PrintListingRule();
  // ListingLine := text, in `style`, printed; the style goes back to 0.
  void Line(std::string text, int style = kStyleRegular);

  std::string ListingLine;
  int ListingLineStyle = 0;
  Long ListingY = 0;
  Long ListingKeepLines = 0;
  // Pages begun after the first; read by the window's timer while a run records.
  std::atomic<Long> ListingPageNumber{0};
  Byte ListingTrimFlag = 0;
  int ListingFontSize;
  int ListingLineHeight;
  int ListingColumnsPerLine;

 private:
  cPrinterPreview& device_;
};

}  // namespace kvt
