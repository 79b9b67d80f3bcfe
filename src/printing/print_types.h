// Shared vocabulary of the print devices: colours, fonts, pictures, text
// measurement and the dialogs a device asks of the windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvt {

// Colours are 0x00BBGGRR: red in the low byte.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0;
inline int RedOf(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// The face of a font. Its size is given apart: a point size is the em (the
// character height), as on screen; the drawing primitives carry the cell
// height (ascent plus descent) that the measurer derives from it.
struct FontFace {
  std::string name = "Arial";
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Text measurement. Every answer is in the unit of `cellHeight`.
class FontMeasurer {
 public:
  virtual ~FontMeasurer() = default;
  virtual double TextWidth(const FontFace& face, std::string_view text, double cellHeight) = 0;
  virtual double AverageCharWidth(const FontFace& face, double cellHeight) = 0;
  virtual double ExternalLeading(const FontFace& face, double cellHeight) = 0;
  // Cell height over em height of the face: a font of N points (its em)
  // takes N times this of line.
  virtual double CellPerEm(const FontFace& /*face*/) { return 1.0; }
};

// A picture handed to the devices: pixels and the resolution they were made at.
class PrintImage {
 public:
  virtual ~PrintImage() = default;
  virtual int WidthPx() const = 0;
  virtual int HeightPx() const = 0;
  virtual double DotsPerInch() const = 0;
  double WidthMm() const { return WidthPx() * 25.4 / DotsPerInch(); }
  double HeightMm() const { return HeightPx() * 25.4 / DotsPerInch(); }
};

// An object holding a picture, as a picture box does: a page that recorded
// it paints whatever picture it holds when the page is drawn.
struct PictureObject {
  std::shared_ptr<const PrintImage> Picture;
  // Own size in millimetres (0 without a picture).
  double Width() const { return Picture ? Picture->WidthMm() : 0.0; }
  double Height() const { return Picture ? Picture->HeightMm() : 0.0; }
};

// An error of a print member, with the numbers users know from the program.
struct PrintError : std::runtime_error {
  PrintError(int number, const std::string& description)
      : std::runtime_error(description), number(number) {}
  int number;
};

// Message box styles and answers of the platform box (icon + buttons).
namespace msg {
constexpr int kOkOnly = 0;
constexpr int kYesNo = 4;
constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace msg

class EasyPrint;

// How a window follows a print job it started: the pages drawn so far, and
// a stop it asks for (its own "Annulla:"). Without a stop of its own the job
// offers one.
struct PrintJobWatch {
  std::function<void(int drawn, int pages)> show;  // on the window's thread
  const std::atomic<bool>* stop = nullptr;
};

// The drawing of a print job: every page sent to the printer, `drawn`
// counting them; it ends early (the document dropped) once `stop` is set.
using PrintJobDrawing = std::function<void(const std::atomic<bool>& stop, std::atomic<int>& drawn)>;

// What the print devices ask of the windows.
class PrintUi {
 public:
  virtual ~PrintUi() = default;
  // The platform message box; returns msg::kOk, kYes or kNo.
  virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
  // Shows the preview window of a recorded document modally.
  virtual void ShowPreview(EasyPrint& /*doc*/) {}
  // The hourglass while a page is drawn.
  virtual void SetBusy(bool /*busy*/) {}
  // Runs the drawing of a job of `pages` pages and returns when it is over.
  // The windows draw on a worker while their events are served, showing the
  // pages drawn and taking a stop; here it runs at once.
  virtual void RunPrintJob(int /*pages*/, const PrintJobWatch& watch, const PrintJobDrawing& drawing) {
    const std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    drawing(watch.stop ? *watch.stop : stop, drawn);
  }
};

}  // namespace kvt
