// Fixed-metrics stand-ins for the printer, the fonts and the message boxes.
#pragma once

#include <string>
#include <vector>

#include "printing/meta_page.h"
#include "printing/print_surface.h"
#include "printing/print_types.h"

namespace kvt::test {

// Every character is half as wide as the cell is high; no leading; the
// average character is as wide as a character.
class FixedMeasurer : public FontMeasurer {
 public:
  // Counts characters, not bytes, of UTF-8 text by skipping continuation bytes, whose top two bits
  // are 10. "è" is C3 A8: C3 & C0 is C0 and counts, A8 & C0 is 80 and does not, so the result is
  // 1.
  static std::size_t Chars(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
      if ((c & 0xC0) != 0x80) ++n;
    return n;
  }
  // The width comes out in the unit of cell: "Roma" in a cell of 4 is 0.5 * 4 * 4 = 8. The font is
  // ignored, so changing the face or weight never changes a layout.
  double TextWidth(const FontFace&, std::string_view text, double cell) override { return 0.5 * cell * Chars(text); }
  double AverageCharWidth(const FontFace&, double cell) override { return avgRatio * cell; }
  double ExternalLeading(const FontFace&, double) override { return 0; }
  // Raise or lower it to make the average width differ from the real one; TextWidth keeps its own
  // fixed 0.5.
  double avgRatio = 0.5;
};

// One drawing call, its numbers read according to kind. A line has its two ends in x1, y1 and x2,
// y2; an arc has its centre, then the radius twice; a picture has its corner, then width and
// height; a text uses only x1, y1. Fields that a kind does not use keep empty or zero values.
struct Drawn {
  std::string kind;  // "text", "line", "arc", "picture"
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
  TextLook look;
  PenLook pen;
  double start = 0, end = 0;
  int page = 1;
};

// A printer that records what it is asked to draw, in millimetres from the
// printable area's corner.
class FakePrinter : public PrinterSurface {
 public:
  explicit FakePrinter(FontMeasurer& m, double widthMm = 200, double heightMm = 287, double offX = 5,
                       double offY = 5, double dpi = 600)
      : PrinterSurface(m), w_(widthMm), h_(heightMm), offX_(offX), offY_(offY), dpi_(dpi) {}

  std::vector<std::string> InstalledPrinters() const override { return names; }
  std::string DeviceName() const override { return name; }
  std::string DefaultPrinterName() const override {
    return defaultName.empty() ? PrinterSurface::DefaultPrinterName() : defaultName;
  }
  // The fake never sets or clears its failure: a test sets it by hand, and drawing goes on
  // recording all the same.
  PrintFailure LastFailure() const override { return failure; }
  std::string FailedFile() const override { return failedFile; }
  // A printer bears its name: the first entry with it is the one selected.
  bool SelectPrinter(const std::string& n) override {
    // With two printers of the same name, the first one wins. An unknown name returns false and
    // leaves name, selectedIndex and selections as they were. Selecting the current printer again
    // still counts as a selection.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) {
        name = n;
        selectedIndex = static_cast<int>(i);
        ++selections;
        return true;
      }
    return false;
  }
  bool ShowSetupDialog(const std::string& deviceName) override {
    // The printer is selected before the dialog is noted, so an unknown name returns false with no
    // dialog recorded. For the current printer SelectPrinter is skipped and selections does not
    // grow. The new printer stays selected even when setupAnswer is false.
    if (deviceName != name && !SelectPrinter(deviceName)) return false;
    setupDialogs.push_back(deviceName);
    return setupAnswer;
  }
  bool IsUsable() const override { return usable; }
  int Orientation() const override { return orientation; }
  void SetOrientation(int o) override { orientation = o; }
  int PaperSize() const override { return paper; }
  bool SetPaperSize(int c) override {
    // Only these two codes are accepted; any other is refused and the paper stays as it was, which
    // lets a test follow the refusal.
    if (c != 9 && c != 1) return false;
    paper = c;
    return true;
  }
  int Copies() const override { return copies; }
  void SetCopies(int n) override { copies = n; }
  int PrintQuality() const override { return quality; }
  void SetPrintQuality(int q) override { quality = q; }
  int ColorMode() const override { return colorMode; }
  void SetColorMode(int m) override { colorMode = m; }
  double PhysicalOffsetXMm() const override { return offX_; }
  double PhysicalOffsetYMm() const override { return offY_; }
  // The offset counts on both sides: with the defaults the paper is 200 + 2 * 5 = 210 wide and 287
  // + 2 * 5 = 297 high.
  double PaperWidthMm() const override { return w_ + 2 * offX_; }
  double PaperHeightMm() const override { return h_ + 2 * offY_; }
  double DotsPerInch() const override { return dpi_; }
  double WidthMm() const override { return w_; }
  double HeightMm() const override { return h_; }
  std::vector<std::string> FontList() const override { return {"Arial", "Courier New"}; }
  void NewPage() override {
    ++page;
    ++newPages;
  }
  int PageNumber() const override { return page; }
  // Only the page number starts again. newPages keeps its total, and drawn and metaPages are kept
  // so that a test can read them after the document ends.
  void EndDoc() override {
    ++endDocs;
    page = 1;
  }
  // Leaves no trace: page, endDocs and what was drawn stay unchanged.
  void KillDoc() override {}
  // Keeps a copy of the whole page, apart from drawn, and does not move the page number.
  void DrawMetaPage(const MetaPage& p) override { metaPages.push_back(p); }

  std::vector<Drawn> drawn;
  std::vector<MetaPage> metaPages;
  std::vector<std::string> names{"Laser", "PDF"};
  std::string name = "Laser";
  std::string defaultName;  // empty: the first installed printer
  // Kept in step with name by SelectPrinter only; a test that assigns names or name directly must
  // set this too if it reads it.
  int selectedIndex = 0;
  int selections = 0;
  std::vector<std::string> setupDialogs;
  bool setupAnswer = false;
  PrintFailure failure = PrintFailure::None;
  std::string failedFile;
  bool usable = true;
  int orientation = 1, paper = 9, copies = 1, quality = -4, colorMode = 1;
  int page = 1, newPages = 0, endDocs = 0;

  // Copies of the texts in drawing order over all pages; the page field tells which page each was
  // on.
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    for (auto& d : drawn)
      if (d.kind == "text") out.push_back(d);
    return out;
  }

 protected:
  void DoText(double x, double y, std::string_view text, const TextLook& look) override {
    // The text is copied because the view need not outlive the call, and the current page number
    // is stamped on the record.
    Drawn d{"text", x, y, 0, 0, std::string(text), look, {}, 0, 0, page};
    drawn.push_back(d);
  }
  void DoLine(double x1, double y1, double x2, double y2, const PenLook& pen) override {
    drawn.push_back(Drawn{"line", x1, y1, x2, y2, "", {}, pen, 0, 0, page});
  }
  void DoArc(double cx, double cy, double r, double s, double e, const PenLook& pen) override {
    drawn.push_back(Drawn{"arc", cx, cy, r, r, "", {}, pen, s, e, page});
  }
  // Only the place and size are kept; which image was drawn is not recorded.
  void DoPicture(double x, double y, double w, double h, const PrintImage&) override {
    drawn.push_back(Drawn{"picture", x, y, w, h, "", {}, {}, 0, 0, page});
  }

 private:
  double w_, h_, offX_, offY_, dpi_;
};

// A surface that stands for a preview picture.
class FakeScreen : public PrintSurface {
 public:
  explicit FakeScreen(FontMeasurer& m) : PrintSurface(m) {}
  double DotsPerInch() const override { return 96; }
  double WidthMm() const override { return widthMm; }
  double HeightMm() const override { return heightMm; }
  // Public so that a test can give the preview another size.
  double widthMm = 210, heightMm = 297;
  std::vector<Drawn> drawn;

 protected:
  void DoText(double x, double y, std::string_view text, const TextLook& look) override {
    drawn.push_back(Drawn{"text", x, y, 0, 0, std::string(text), look, {}, 0, 0, 1});
  }
  void DoLine(double x1, double y1, double x2, double y2, const PenLook& pen) override {
    drawn.push_back(Drawn{"line", x1, y1, x2, y2, "", {}, pen, 0, 0, 1});
  }
  // Arcs and pictures leave no record on the screen, so drawn holds only texts and lines.
  void DoArc(double, double, double, double, double, const PenLook&) override {}
  void DoPicture(double, double, double, double, const PrintImage&) override {}
};

// Message boxes answered from a script; every box is kept.
class FakeUi : public PrintUi {
 public:
  struct Box {
    std::string text;
    int style;
    std::string title;
  };
  int MsgBox(const std::string& text, int style, const std::string& title) override {
    boxes.push_back({text, style, title});
    // The low three bits of the style choose the buttons, so icon bits added to kYesNo do not
    // change the answer. Any other set of buttons is answered with kOk, even one that offers a
    // cancel.
    if ((style & 7) == msg::kYesNo) return yesNoAnswer;
    return msg::kOk;
  }
  // Only counts the call; the document is not touched.
  void ShowPreview(EasyPrint&) override { ++previews; }
  std::vector<Box> boxes;
  int yesNoAnswer = msg::kYes;
  int previews = 0;
};

// An image with a size and a resolution but no pixels, enough for code that works out lengths: 96
// pixels at 96 dots per inch make one inch.
class FakeImage : public PrintImage {
 public:
  FakeImage(int w, int h, double dpi) : w_(w), h_(h), dpi_(dpi) {}
  int WidthPx() const override { return w_; }
  int HeightPx() const override { return h_; }
  double DotsPerInch() const override { return dpi_; }

 private:
  int w_, h_;
  double dpi_;
};

}  // namespace kvt::test
