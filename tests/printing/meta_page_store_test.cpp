// The store of finished pages gives every page back as it was recorded, and
// the device reads its pages from it one at a time.
#include "printing/meta_page_store.h"

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "print_fakes.h"
#include "printing/printer_preview.h"

namespace kvt {
namespace {

// The checks are EXPECT, so one differing field does not hide the others. Numbers are compared
// with no tolerance, and the image by pointer, so a page must come back holding the very image
// object it was recorded with, not an equal copy.
void ExpectSameOp(const MetaOp& a, const MetaOp& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.font, b.font);
  EXPECT_EQ(a.textColor, b.textColor);
  EXPECT_EQ(a.bkColor, b.bkColor);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.pen, b.pen);
  EXPECT_EQ(a.brush, b.brush);
  EXPECT_EQ(a.image, b.image);
  EXPECT_EQ(a.srcX, b.srcX);
  EXPECT_EQ(a.srcH, b.srcH);
}

// The text, font and brush vary with n so that a neighbour cannot pass for the right page. Page
// 150 is Arial, 100 high, with 150 % 7 = 3 and so 120 dashes; page 299 is Courier New, 102 high,
// with 200 dashes. The changing text length also makes the pages differ in size.
MetaPage SamplePage(int n, const std::shared_ptr<const PrintImage>& image) {
  MetaPage p{4724, 6780, {}};
  MetaOp text;
  text.kind = MetaOp::Kind::TextRect;
  text.x1 = 12.25 + n;
  text.y1 = 1e-3;
  text.x2 = -4;
  text.y2 = 6780;
  text.text = "Pagina " + std::to_string(n) + " · è " + std::string(static_cast<std::size_t>(n % 7) * 40, '-');
  text.font.face = n % 2 ? "Courier New" : "Arial";
  text.font.heightPx = 100 + n % 3;
  text.font.weight = 400;
  text.textColor = 255;
  text.flags = 256;
  p.ops.push_back(text);
  MetaOp rect;
  rect.kind = MetaOp::Kind::Rect;
  rect.pen = MetaPen{1, 3, 0xC00000};
  rect.brush = MetaBrush{0x80FFFF, n % 2 == 0};
  p.ops.push_back(rect);
  MetaOp picture;
  picture.kind = MetaOp::Kind::Bitmap;
  picture.image = image;
  picture.srcX = 1.5;
  picture.srcH = 33;
  p.ops.push_back(picture);
  p.ops.push_back(MetaOp{});  // an empty text, default look
  return p;
}

TEST(MetaPageStore, PagesComeBackAsRecordedAndClearStartsAfresh) {
  const auto image = std::make_shared<test::FakeImage>(10, 20, 96);
  MetaPageStore store;
  for (int n = 0; n < 300; ++n) store.Append(SamplePage(n, image));
  store.Append(MetaPage{});  // a page with nothing on it
  ASSERT_EQ(store.Count(), 301u);
  for (int n : {299, 0, 7, 150}) {  // any order
    const MetaPage expected = SamplePage(n, image);
    const MetaPage got = store.Load(static_cast<std::size_t>(n));
    EXPECT_EQ(got.widthPx, expected.widthPx);
    EXPECT_EQ(got.heightPx, expected.heightPx);
    ASSERT_EQ(got.ops.size(), expected.ops.size());
    for (std::size_t i = 0; i < got.ops.size(); ++i) ExpectSameOp(got.ops[i], expected.ops[i]);
  }
  // The samples take indexes 0 to 299, so 300 is the empty page. It loads just like an index past
  // the end; only Count tells the two apart.
  EXPECT_TRUE(store.Load(300).ops.empty());
  EXPECT_TRUE(store.Load(301).ops.empty());  // beyond the last page
  store.Clear();
  EXPECT_EQ(store.Count(), 0u);
  store.Append(SamplePage(5, image));
  // Index 0 must now give sample 5. A position left over from before Clear could bring back sample
  // 0 here.
  EXPECT_EQ(store.Load(0).ops[0].text, SamplePage(5, image).ops[0].text);
}

TEST(MetaPageStore, TheDeviceShowsAndPrintsPagesReadBack) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  ProgramState state;
  struct View : MetaPageView {
    void ShowMetaPage(const MetaPage& page) override { texts.push_back(page.ops.empty() ? "" : page.ops[0].text); }
    std::vector<std::string> texts;
  } view;
  // Declared after the view, printer, ui and state it is given, so it is destroyed before them.
  cPrinterPreview dev{printer, ui, state};
  dev.RegisterPicture(0, &view);
  dev.StartDoc();
  for (int p = 1; p <= 3; ++p) {
    // StartDoc opens the first page, so NewPage comes only between pages: two calls for three
    // pages, each finishing the page before it.
    if (p > 1) dev.NewPage();
    dev.DrawText(0, 0, 100, 100, "pagina " + std::to_string(p), dt::kNoClip);
  }
  EXPECT_EQ(dev.RecordedPageCount(), 2);  // the third is still being recorded
  dev.EndDoc();
  ASSERT_EQ(dev.RecordedPageCount(), 3);
  // RecordedPage counts from 0, while ShowPage below counts from 1.
  EXPECT_EQ(dev.RecordedPage(1).ops[0].text, "pagina 2");
  dev.ShowPage(3);
  dev.ShowPage(1);
  // The view was registered before recording began, so this exact list also proves that recording
  // by itself showed nothing.
  EXPECT_EQ(view.texts, (std::vector<std::string>{"pagina 3", "pagina 1"}));
  EXPECT_EQ(dev.RecordedPages().size(), 3u);
  // Printing reads every page back in order.
  dev.PrintReport();
  ASSERT_EQ(printer.metaPages.size(), 3u);
  for (std::size_t p = 0; p < 3; ++p)
    EXPECT_EQ(printer.metaPages[p].ops[0].text, "pagina " + std::to_string(p + 1));
}

}  // namespace
}  // namespace kvt
