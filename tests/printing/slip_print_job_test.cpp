/*
 * Covers the way from stored columns to recorded slip pages. CountSlips works out how many slips
 * the columns need and refuses too many, MakeSlipJob takes a range of slips from the state,
 * FillSlipMarks turns one slip number into marks, and RecordSlips draws the range page by page and
 * returns the count, cost and label. SlipJobControl is shared with the running job and carries the
 * stop request, the last slip drawn and a callback after each slip. The device must have an open,
 * scaled document before recording, and the pages are read after it is closed.
 */
#include "printing/slip_print_job.h"

#include <gtest/gtest.h>

#include <memory>

#include "print_fakes.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"
#include "printing_fixture.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeUi;
using test::FixedMeasurer;

class SlipCounting : public test::PrintingHome {};

// Type 0 holds five columns and type 1 a single one; type 2 holds across times down, where a 0
// counts as 1. The last slip may be partial, so 13 columns at 6 per slip need 3 slips. 163750
// columns at 5 fill exactly the 32750 allowed, and one column more makes 32751 and aborts.
TEST_F(SlipCounting, ColumnsPerSlipBySlipTypeAndTheSlipLimit) {
  struct Case {
    int type, across, down;
    long long columns;
    int perSlip;
    long long slips;
    bool aborted;
  };
  const Case cases[] = {
      {0, 0, 0, 12, 5, 3, false},        {1, 0, 0, 1, 1, 1, false},
      {2, 3, 2, 13, 6, 3, false},        {2, 0, 4, 9, 4, 3, false},  // a panel count of 0 is 1
      {0, 0, 0, 163750, 5, 32750, false}, {0, 0, 0, 163751, 5, 32751, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    // All cases share one fixture, so the messages and the abort flag of the case before have to
    // be cleared.
    hooks_.shown.clear();
    state_.printing.PrintAborted = 0;
    state_.settings.SlipType = static_cast<std::int16_t>(c.type);
    state_.settings.PanelsAcross = c.across;
    state_.settings.PanelsDown = c.down;
    state_.columns.StoredColumnCount = static_cast<Long>(c.columns);
    const SlipCountResult r = CountSlips(state_);
    EXPECT_EQ(r.columnsPerSlip, c.perSlip);
    EXPECT_EQ(r.slipCount, c.slips);
    EXPECT_EQ(r.aborted, c.aborted);
    EXPECT_EQ(state_.printing.PrintAborted, c.aborted ? 1 : 0);
    // The count of 0 is corrected in the settings themselves, not only for the calculation, and
    // for slip types without panels too.
    EXPECT_GE(state_.settings.PanelsAcross, 1);
    ASSERT_EQ(hooks_.shown.size(), c.aborted ? 1u : 0u);
    if (c.aborted) {
      EXPECT_EQ(hooks_.shown[0].caption, "Troppe Schedine da stampare:");
      EXPECT_EQ(hooks_.shown[0].lines[1], "Troppe schedine da stampare:  32751");
      EXPECT_EQ(hooks_.shown[0].lines[3], "si possono stampare: = 32750");
    }
  }
}

// With no stored columns the call aborts before counting, sets the flag in both the result and the
// state, and names the system's file in its message.
TEST_F(SlipCounting, NoColumnsNamesTheSystem) {
  state_.system.CurrentSystemName = "kvt2";
  const SlipCountResult r = CountSlips(state_);
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(state_.printing.PrintAborted, 1);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 113);
  EXPECT_EQ(hooks_.shown[0].caption, "Colonne inesistenti:");
  EXPECT_EQ(hooks_.shown[0].lines[0], "Il sistema  ''kvt2.cna''");
  EXPECT_EQ(hooks_.shown[0].lines[1], "Non e stato sviluppato!");
}

// Currency counts ten-thousandths, so 10000 is 1,00. The cost is the price times both counts,
// doubled with extra: 1,00 * 1 * 5 * 2 = 10,00 and 0,50 * 3 * 2 = 3,00.
TEST(SlipLabel, CostOfThePlaysWithExtraDoubled) {
  EXPECT_EQ(SlipCostText(Currency{10000}, false, 1, 2), "2,00");
  EXPECT_EQ(SlipCostText(Currency{10000}, true, 1, 5), "10,00");
  EXPECT_EQ(SlipCostText(Currency{5000}, false, 3, 2), "3,00");
  EXPECT_EQ(SlipLabelText("alfa", 3, "2,00"), "alfa =3= €2,00");
}

// Slips recorded on the metafile device from a store of `columns` columns:
// column c holds c, c+1, c+2, c+3, c+4 (numbers wrap past 55).
class SlipRecording : public ::testing::Test {
 protected:
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  ProgramState state;
  // Held by pointer so that a test can replace it and record again without the pages of the run
  // before.
  std::unique_ptr<cPrinterPreview> device = std::make_unique<cPrinterPreview>(printer, ui, state);
  cPrinterPreview& dev() { return *device; }
  SlipJobControl control;

  void Store(int columns) {
    state.columns.ColumnsStore.Allocate(columns + 10);
    for (int c = 1; c <= columns; ++c) {
      // The remainder keeps numbers within 1 to 55: column 12 holds 12 to 16, and column 55 holds
      // 55, 1, 2, 3, 4.
      auto n = [c](int k) { return static_cast<std::uint8_t>((c + k - 1) % 55 + 1); };
      state.columns.ColumnsStore.SetColumn(c, n(0), n(1), n(2), n(3), n(4));
    }
    state.columns.StoredColumnCount = columns;
    state.system.CurrentSystemName = "alfa";
    // At a price of 1,00 and one draw, the cost on a label equals the number of plays on that
    // slip.
    state.system.ColumnPrice = Currency{10000};
    state.system.DrawsToPlay = 1;
  }
  SlipJob Job(int type, int perSlip, long long first, long long last) {
    // The type must be set before MakeSlipJob builds the job from the state. The mark sizes are
    // given afterwards because a mark without a size is not drawn.
    state.settings.SlipType = static_cast<std::int16_t>(type);
    SlipJob job = MakeSlipJob(state, perSlip, first, last);
    job.calibration.MarkWidth = 100;
    job.calibration.MarkHeight = 100;
    return job;
  }
  SlipJobResult Record(const SlipJob& job) {
    dev().StartDoc();
    dev().ScaleMode(0, 0, 20000, 28700);
    SlipJobResult r = RecordSlips(job, dev(), control);
    dev().EndDoc();
    return r;
  }
  int Pages() { return static_cast<int>(dev().RecordedPages().size()); }
};

TEST_F(SlipRecording, FivePlaySlipsEndWithThePartialSlipAndNoPageAfterTheLast) {
  Store(12);
  control.printSlipNumber = 1;
  SlipJobResult r = Record(Job(0, 5, 1, 3));
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.slipsDrawn, 3);
  EXPECT_EQ(Pages(), 3);
  EXPECT_EQ(r.label, "alfa =3= €2,00");
  EXPECT_EQ(r.costText, "2,00");
  // The label is the last text of the last page.
  const auto& ops = dev().RecordedPages().back().ops;
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.back().text, "alfa =3= €2,00");

  // Row 0 for the boxes and one row for each of up to 96 panels.
  MarkMatrix marks(97);
  bool ranOut = false;
  const SlipJob job = Job(0, 5, 1, 3);
  // Slip 3 would hold columns 11 to 15 but the store ends at 12. The return value counts the
  // columns placed, and ranOut reports that the store ended before the slip was full.
  EXPECT_EQ(FillSlipMarks(job, 3, marks, ranOut), 2);
  EXPECT_TRUE(ranOut);
  EXPECT_EQ(marks.Get(1, 11), 1);  // column 11 in play 1
  EXPECT_EQ(marks.Get(2, 16), 1);  // column 12 in play 2
  EXPECT_EQ(marks.Get(3, 13), 0);

  // A new device, so that Pages counts this run alone. Ten columns fill two slips exactly, the
  // case where a page turn after the last slip would leave a blank.
  device = std::make_unique<cPrinterPreview>(printer, ui, state);
  Store(10);
  EXPECT_EQ(Record(Job(0, 5, 1, 2)).slipsDrawn, 2);
  EXPECT_EQ(Pages(), 2);  // no blank page after a full last slip
}

TEST_F(SlipRecording, SlipsOfARangeTakeTheirOwnColumns) {
  Store(30);
  MarkMatrix marks(97);
  bool ranOut = false;
  // Five-play slip 3 holds columns 11 to 15.
  SlipJob five = Job(0, 5, 3, 3);
  EXPECT_EQ(FillSlipMarks(five, 3, marks, ranOut), 5);
  EXPECT_EQ(marks.Get(1, 11), 1);
  EXPECT_EQ(marks.Get(5, 15), 1);
  // Single-play slips 4 to 6: slip s holds column s.
  SlipJob single = Job(1, 1, 4, 6);
  for (int s = 4; s <= 6; ++s) {
    EXPECT_EQ(FillSlipMarks(single, s, marks, ranOut), 1);
    EXPECT_EQ(marks.Get(1, s), 1);
    // The same matrix is reused, so this shows that the previous slip's marks were cleared; column
    // s begins at number s and cannot set s - 1 itself.
    EXPECT_EQ(marks.Get(1, s - 1), 0);
  }
  // Universal 2 × 3: six columns in panels 1 to 6.
  SlipJob universal = Job(2, 6, 1, 5);
  // Slip 2 begins at column 7, so panel 1 starts with number 7 and panel 6, holding column 12,
  // with 12.
  EXPECT_EQ(FillSlipMarks(universal, 2, marks, ranOut), 6);
  EXPECT_EQ(marks.Get(1, 7), 1);
  EXPECT_EQ(marks.Get(6, 12), 1);
}

TEST_F(SlipRecording, ExtraAndDrawBoxesAndTheDoubledLabelCost) {
  Store(7);
  SlipJob job = Job(0, 5, 1, 2);
  job.extraIndex = 1;
  job.drawChoice = 3;
  job.drawsIndex = 2;
  MarkMatrix marks(97);
  bool ranOut = false;
  // Slip 2 has only columns 6 and 7, yet the extra boxes 9 to 13 are marked for all five plays.
  // Draw choice 3 marks both 14 and 15, and drawsIndex 2 marks box 2. On the single-play slip
  // below, extra is box 9 alone and choice 1 marks 14 only.
  FillSlipMarks(job, 2, marks, ranOut);  // a partial slip still has them
  for (int b = 9; b <= 15; ++b) EXPECT_EQ(marks.Get(0, b), 1) << b;
  EXPECT_EQ(marks.Get(0, 2), 1);
  EXPECT_EQ(marks.Get(0, 1), 0);
  const SlipJobResult r = Record(job);
  EXPECT_EQ(r.costText, "4,00");  // two plays at twice the price
  // Extra doubles the cost on the label only. Doubling the shared price itself would double it
  // again on the next slip or job.
  EXPECT_EQ(state.system.ColumnPrice.tenThousandths, 10000);

  job = Job(1, 1, 1, 1);
  job.extraIndex = 1;
  job.drawChoice = 1;
  FillSlipMarks(job, 1, marks, ranOut);
  EXPECT_EQ(marks.Get(0, 9), 1);
  EXPECT_EQ(marks.Get(0, 10), 0);
  EXPECT_EQ(marks.Get(0, 14), 1);
  EXPECT_EQ(marks.Get(0, 15), 0);
}

TEST_F(SlipRecording, AStopDuringSlipSevenStillDrawsSlipEightThenEnds) {
  Store(100);
  // The request takes effect one slip late: set after slip 7, it still lets slip 8 be drawn. The
  // label then carries the last slip drawn, not the last of the range.
  control.afterSlip = [this](long long s) {
    if (s == 7) control.stop = true;
  };
  const SlipJobResult r = Record(Job(0, 5, 1, 20));
  EXPECT_EQ(r.slipsDrawn, 8);
  EXPECT_EQ(control.lastDrawn.load(), 8);
  EXPECT_EQ(Pages(), 8);
  EXPECT_EQ(r.label.substr(0, 8), "alfa =8=");
}

TEST_F(SlipRecording, AUniversalWalkPastTheSlipsPanelsEndsOnTheStopRequest) {
  // Numbers 1 to 55 in four grid rows of sixteen.
  state.settings.PanelRows = 4;
  state.settings.PanelColumns = 16;
  // Row and column both count from 1: number 17 goes to row 2, column 1, and number 55 to row 4,
  // column 7.
  for (int n = 1; n <= 55; ++n) state.settings.PanelShape((n - 1) / 16 + 1, (n - 1) % 16 + 1) = n;
  auto rects = [this] {
    int count = 0;
    for (const auto& page : dev().RecordedPages())
      for (const MetaOp& op : page.ops) count += op.kind == MetaOp::Kind::Rect;
    return count;
  };
  control.printSlipNumber = 1;
  control.stop = true;  // pressed before the walk reaches the panels past 96

  // A layout no calibration allows: without the stop it would never end.
  Store(20);
  state.settings.PanelsAcross = 2000000000;
  state.settings.PanelsDown = 2000000000;
  SlipJobResult r = Record(Job(2, 1 << 20, 1, 3));
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.slipsDrawn, 1);
  EXPECT_EQ(Pages(), 1);
  // Five marks for each column, 100 in all. The stop ends the walk over empty panels, not the
  // drawing of columns already placed.
  EXPECT_EQ(rects(), 20 * 5);  // the twenty columns in panels 1 to 20 are drawn

  // The largest slip (12 x 8) is drawn whole, and the slip after the
  // request too, as between any two slips.
  device = std::make_unique<cPrinterPreview>(printer, ui, state);
  Store(200);
  state.settings.PanelsAcross = 12;
  state.settings.PanelsDown = 8;
  // The stop is still set from before. 200 columns would need three slips of 96, but only two are
  // drawn, giving 2 * 96 * 5 = 960 marks.
  r = Record(Job(2, 96, 1, 3));
  EXPECT_EQ(r.slipsDrawn, 2);
  EXPECT_EQ(rects(), 2 * 96 * 5);
  EXPECT_EQ(r.label.substr(0, 8), "alfa =2=");
}

TEST_F(SlipRecording, ALabelOnlyWhenAsked) {
  Store(5);
  control.printSlipNumber = 0;
  Record(Job(0, 5, 1, 1));
  for (const MetaOp& op : dev().RecordedPages().front().ops) EXPECT_NE(op.kind, MetaOp::Kind::TextRect);
}

// Slip 2 would begin at column 6, one past the store. The one page comes from opening the document
// and stays empty.
TEST_F(SlipRecording, ARangePastTheColumnsDrawsNothing) {
  Store(5);
  const SlipJobResult r = Record(Job(0, 5, 2, 3));
  EXPECT_EQ(r.slipsDrawn, 0);
  EXPECT_EQ(Pages(), 1);
  EXPECT_TRUE(dev().RecordedPages().front().ops.empty());
}

}  // namespace
}  // namespace kvt
