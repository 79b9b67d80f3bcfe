/*
 * Places the listing's lines on pages and draws them, and reads and saves the font choice that
 * sets their size. A caller fills the line, style and lines to keep, and PrintListingLine turns
 * these into a position, a page break if needed and a drawing call; Line and PrintListingRule both
 * end there. The vertical position lives in the printer and is the position of the last line, so
 * the order of calls is the order on paper. SetUpPage has to follow each new page.
 */
#include "printing/listing_printer.h"

#include "core/program_folder.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "printing/listing_texts.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"

namespace kvt {

namespace {

// Each entry's file value equals its index, which lets LoadListingCharSetting return the number
// read as an index. The columns section has rules only for 35, 25 and 20 columns.
constexpr ListingFontChoice kChoices[3] = {
    {0, 9, 3, 35},
    {1, 12, 4, 25},
    {2, 14, 5, 20},
};

constexpr std::uint32_t kRed = 255;

}  // namespace

const ListingFontChoice* ListingFontChoiceOf(int index) {
  if (index < 0 || index > 2) return nullptr;
  return &kChoices[index];
}

int ListingFontFileValue(int fontSize) {
  switch (fontSize) {
    case 9: return 0;
    case 14: return 2;
    default: return 1;
  }
}

int LoadListingCharSetting(const std::filesystem::path& home) {
  TextReader in;
  std::string line;
  if (!in.Open(ResolvePath(home, kListingCharFile)) || !in.ReadRawLine(line)) return 1;
  // One whole number; anything else (a word, a fraction, an empty line) is
  // no choice at all.
  const std::string text = TrimBlanks(line);
  // Steps over a minus sign; a lone "-" has no digits left and gives 1. The limit of 12 characters
  // keeps the value within what stoll can hold.
  std::size_t i = text.rfind('-', 0) == 0 ? 1 : 0;
  if (i >= text.size() || text.size() > 12) return 1;
  for (std::size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return 1;
  const long long value = std::stoll(text);
  return value < 0 || value > 2 ? 1 : static_cast<int>(value);
}

bool SaveListingCharSetting(const std::filesystem::path& home, int fontSize) {
  TextWriter out;
  out.Number(ListingFontFileValue(fontSize)).EndLine();
  const std::filesystem::path path = ResolvePath(home, kListingCharFile);
  std::error_code ec;
  // An error here is not reported by itself; the result depends only on whether the file is
  // written.
  std::filesystem::create_directories(path.parent_path(), ec);
  return WriteFileReplacing(path, out.Bytes()) == WriteResult::Ok;
}

ListingPrinter::ListingPrinter(cPrinterPreview& device, const ListingFontChoice& font)
    : ListingFontSize(font.fontSize),
      ListingLineHeight(font.lineHeight),
      ListingColumnsPerLine(font.columnsPerLine),
      device_(device) {}

void ListingPrinter::SetUpPage() {
  device_.ScaleMode(0, 0, 210, 297);
  device_.SetFontName("Courier New");
  device_.SetFontSize(ListingFontSize);
  device_.SetForeColor(kBlack);
  device_.SetBackColor(kWhite);
  device_.SetFontItalic(false);
  device_.SetFontStrikethru(false);
  device_.SetOrientation(1);
}

// Breaks the page first, then moves down and draws, so ListingKeepLines must be set before the
// line that opens a block and reset by the caller afterwards.
void ListingPrinter::PrintListingLine() {
  // ListingY is still the previous line's position. At 4 mm a line and 6 kept, 248 gives 272 and
  // stays, 252 gives 276 and opens a page.
  if (ListingY + ListingKeepLines * ListingLineHeight > kListingPageBottom || ListingY > kListingPageBottom) {
    ListingY = 0;
    device_.NewPage();
    // Relaxed order is enough: the counter is read on its own and guards no other data.
    ListingPageNumber.fetch_add(1, std::memory_order_relaxed);
    SetUpPage();
  }
  ListingY += ListingLineHeight;
  // Shortens ListingLine itself, so printing again without refilling it would cut three more
  // characters.
  if (ListingFontSize == 9 && ListingTrimFlag == 1) ListingLine = DropChars(ListingLine, 3);
  struct Look {
    bool bold;
    std::uint32_t colour;
    int x;
    int format;
  };
  // Indexed by ListingLineStyle, so the entries must keep the order of the ListingStyle values.
  static constexpr Look kLooks[7] = {
      {false, kBlack, 1, dt::kNoClip}, {true, kBlack, 1, dt::kNoClip},   {true, kBlack, 1, dt::kCenter},
      {false, kBlack, 6, dt::kNoClip}, {false, kBlack, 148, dt::kNoClip}, {true, kRed, 1, dt::kNoClip},
      {false, kRed, 1, dt::kNoClip},
  };
  // An unknown style draws nothing, yet the line has already used up its height on the page.
  if (ListingLineStyle < 0 || ListingLineStyle > 6) return;
  const Look& look = kLooks[ListingLineStyle];
  device_.SetFontBold(look.bold);
  device_.DrawText(look.x, ListingY, 210, 297, ListingLine, look.format, look.colour);
}

void ListingPrinter::PrintListingRule() {
  const std::size_t hyphens = ListingFontSize == 14 ? 73 : ListingFontSize == 12 ? 82 : 117;
  ListingLine = " " + std::string(hyphens, '-');
  PrintListingLine();
}

// Resets the style but not ListingKeepLines, which stays in force for later lines.
void ListingPrinter::Line(std::string text, int style) {
  ListingLine = std::move(text);
  ListingLineStyle = style;
  PrintListingLine();
  ListingLineStyle = kStyleRegular;
}

}  // namespace kvt
