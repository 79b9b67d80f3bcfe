// The box "Casella", distance "Distanza", centre "Baricentro" and pair
// distance "Distanza Tra Numeri" editors, driven like a user: the reachable
// cells of the prediction, the headers and bulk buttons with their rules,
// the kind lists, the opening rules, the statistics panel and its exports.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../../support/temp_home.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/editors/value_grid_conditions.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"

using namespace kvt;

namespace {

// Marks values the current prediction can't reach; in the boxes list it is also the colour of a
// row that was left.
constexpr std::int32_t kBlack = FlexGrid::kBlack;

// Each test sets the prediction, the archive and the shell state on `s` first and opens an editor
// afterwards, since most checks look at what the window shows straight after opening. `s` is
// declared before `services`, which is built from it.
struct ValueGridEditorTest : ::testing::Test {
  kvt::testing::TempHome home;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  testing_rules::FakeRuleServices services{s};
  BoxCondition boxes;
  GapCondition gaps;
  CentreCondition centres;
  PairDistanceCondition pairs;
  // The window works on `s` and `services`, so it has to go first. As the last member it would be
  // destroyed first anyway; the destructor's reset makes that order explicit and keeps it if a
  // member is added below.
  std::unique_ptr<ValueTableEditor> w;

  ValueGridEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home.path();
    // An ofstream creates no folders, so without this one WriteArchive would silently write
    // nothing.
    std::filesystem::create_directories(home.path() / "zemo");
    // Picks the first row of the kind list by default. Selecting a row writes this id, so a test
    // that opens a second window after moving the selection has to set it again.
    s.shell.CurrentConditionId = 1;
  }
  ~ValueGridEditorTest() override { w.reset(); }
  // Clears all 55 numbers first, so a fixed number (value 2) has to be written after this call or
  // it is lost.
  void Play(std::initializer_list<int> numbers) {
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 0;
    for (int n : numbers) s.system.Prediction[n] = 1;
  }
  void PlayRange(int from, int to) {
    // The conditional binds last: the whole range test chooses between 1 and 0.
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = n >= from && n <= to ? 1 : 0;
  }
  // Tests call w.reset() before opening again: the assignment builds the new window before it
  // deletes the old one, so otherwise both would exist over the same state for a while.
  void Open(const ValueTableCondition& c) {
    w = std::make_unique<ValueTableEditor>(s, services, c);
    w->show();
    // ASSERT_TRUE only returns from Open. The calling test goes on, so a window that is never
    // exposed shows up as this failure followed by others.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->MSFlexGrid2(); }
  // The click goes to the viewport because that is where an item view takes its mouse events, and
  // visualRect gives its result in viewport coordinates. The cell must be scrolled into view for
  // its centre to be hit.
  static void ClickCell(FlexGrid* g, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(g->viewport(), button, {}, g->visualRect(g->model()->index(row, col)).center());
  }
  void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The values 0..55 whose colour in the value grid is `colour`.
  std::vector<int> Coloured(std::int32_t colour) {
    std::vector<int> v;
    for (int x = 0; x <= 55; ++x) {
      const auto [r, c] = w->CellOf(x);
      // A value without a cell of its own is skipped; in the box, distance and pair grids this is
      // value 0, which is why their full range is Span(1, 55) and that of the centres Span(0, 55).
      if (r < 1 || r >= Grid()->Rows() || c < 1 || c >= Grid()->Cols()) continue;
      // The text must match as well as the colour, so a wrong mapping from value to cell can't
      // pass unnoticed.
      if (Grid()->TextMatrix(r, c) == QString::number(x) && Grid()->CellBackColorAt(r, c) == colour) v.push_back(x);
    }
    return v;
  }
  // Reads the condition's stored states, not the grid, so it also reports value 0 where the grid
  // has no cell for it. Any state but 0 counts, accepted and recovery alike.
  std::vector<int> Marked(const ValueTableCondition& c, int kind) {
    std::vector<int> v;
    for (int x = 0; x <= 55; ++x)
      if (c.State(s.conditions, kind, x) != 0) v.push_back(x);
    return v;
  }
  static std::vector<int> Span(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int x = from; x <= to; x += step) v.push_back(x);
    return v;
  }
  // Each entry is one draw, oldest first. The file alone isn't enough: the draw count is set along
  // with it.
  void WriteArchive(const std::vector<std::string>& numbers) {
    std::ofstream f(home.path() / "zemo" / "archivio2.cna", std::ios::binary);
    int day = 0;
    for (const std::string& n : numbers) {
      // The day runs from 01 to 28 and starts again, so the 29th line is dated 01-01-2020 once
      // more and the date stays valid for any number of lines.
      char date[16];
      std::snprintf(date, sizeof date, "%02d-01-2020", 1 + day++ % 28);
      f << n << "    " << date << "\r\n";
    }
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(numbers.size());
  }
  // The lines of the text export.
  std::vector<std::string> ExportText() {
    const std::filesystem::path path = home.path() / "statistica.txt";
    // The responder must be in place before the click, which asks for the file name. It holds
    // `path` by reference, so the previous one is put back before this function returns.
    auto previous =
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return path.string(); });
    Click(w->ComandiF(2));
    SetFileDialogResponder(previous);
    // Binary reading keeps the carriage return, and getline removes only the line feed: an empty
    // line arrives as "\r" and a table line of 111 characters as 112.
    std::ifstream f(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
  struct Placed {
    double y;
    std::string text;
  };
  // The texts of the printed table, page by page.
  std::vector<std::vector<Placed>> Print() {
    std::vector<std::vector<Placed>> pages;
    // The hook receives the finished document in place of a preview and copies out what the tests
    // need. It refers to the local `pages`, so it too is taken off before the return.
    auto previous = SetStatisticsPreviewHook([&](EasyPrint& doc) {
      for (const ClsPagina& p : doc.Pages()) {
        pages.emplace_back();
        for (const ClsComandi& c : p.Param)
          if (c.Comando == cmd::kPrintLeft)
            pages.back().push_back({std::get<double>(c.P2), std::get<std::string>(c.P3)});
      }
    });
    Click(w->ComandiF(3));
    SetStatisticsPreviewHook(previous);
    return pages;
  }
};

// ------------------------------------------------------------- boxes

TEST_F(ValueGridEditorTest, BoxesReachOnlyTheirNumbersAndTheListPaintsTheBoxLeftBlack) {
  // With exactly five numbers in play each box can hold just one of them in ascending order: box 1
  // only 3, box 2 only 9, up to 44 in box 5.
  Play({3, 9, 17, 30, 44});
  // The level slots follow the box: 119 belongs to box 1 and 120 to box 2, so the list of levels
  // must show 3 at the opening and 21 after the move.
  s.conditions.ConditionLevel[119] = 3;
  s.conditions.ConditionLevel[120] = 21;
  Open(boxes);
  EXPECT_EQ(w->windowTitle(), "Casella");
  EXPECT_EQ(w->MSFlexGrid1()->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(4, 0), "5° Casella");
  EXPECT_EQ(Grid()->Rows(), 6);
  EXPECT_EQ(Grid()->Cols(), 12);
  EXPECT_EQ(Grid()->TextMatrix(1, 1), "1");
  EXPECT_EQ(Grid()->TextMatrix(5, 11), "55");
  EXPECT_EQ(Grid()->TextMatrix(0, 0), "");
  EXPECT_EQ(w->ComConRec(6)->toolTip(), " Solo bianche ");
  EXPECT_EQ(w->Combos()->currentIndex(), 3);  // the box's level from the opening
  EXPECT_EQ(Coloured(kValueFreeColour), std::vector<int>{3});
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(0, 0), kValueAcceptedColour);

  const int only[] = {3, 9, 17, 30, 44};
  for (int box = 2; box <= 5; ++box) {
    // Rows count from 0 and boxes from 1.
    w->MSFlexGrid1()->SetRow(box - 1);
    EXPECT_EQ(Coloured(kValueFreeColour), std::vector<int>{only[box - 1]}) << box;
    EXPECT_EQ(s.shell.CurrentConditionId, box);
    if (box == 2) {
      EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(0, 0), kBlack);
      EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(1, 0), kValueAcceptedColour);
      EXPECT_EQ(w->Combos()->currentIndex(), 21);
    }
  }

  // Hiding the statistics brings the window back to its least size.
  Click(w->Cancella(2));
  // One pixel of slack allows for rounding from twips to pixels.
  EXPECT_GE(w->width(), TwipsToPixelsX(13575) - 1);
  Click(w->Cancella(2));
  // Its own width, a little more so that "OK" and the value grid stand whole inside it.
  EXPECT_GE(w->width(), TwipsToPixelsX(7845) - 1);
  EXPECT_LE(w->width(), TwipsToPixelsX(7845 + 240));
  EXPECT_LE(w->Cancella(1)->geometry().right(), w->width());
  EXPECT_LE(w->MSFlexGrid2()->geometry().right(), w->width());
  EXPECT_NEAR(w->height(), TwipsToPixelsY(6885), 1);
}

TEST_F(ValueGridEditorTest, BoxRangesOfOtherPredictions) {
  // Box k needs k - 1 smaller numbers before it and 5 - k larger ones after it, so with 1 to 10 in
  // play it runs from k to k + 5: box 3 from 3 to 8. The fixed 2 counts as one more number in play
  // and leaves these ranges as they are.
  PlayRange(1, 10);
  s.system.Prediction[2] = 2;
  Open(boxes);
  for (int box = 1; box <= 5; ++box) {
    w->MSFlexGrid1()->SetRow(box - 1);
    EXPECT_EQ(Coloured(kValueFreeColour), Span(box, box + 5)) << box;
  }
  w.reset();
  // Four numbers plus the fixed 2 make five, so box 1 can only be the smallest, 2. Were the fixed
  // one left out of the count, the whole grid would be black.
  Play({20, 21, 22, 23});
  s.system.Prediction[2] = 2;  // fixed
  s.shell.CurrentConditionId = 1;
  Open(boxes);
  EXPECT_EQ(Coloured(kValueFreeColour), std::vector<int>{2});
}

TEST_F(ValueGridEditorTest, BoxesWithFourNumbersAreAllBlackAndSbChangesNothing) {
  // Four numbers can't fill five boxes, so no value is reachable and the buttons and headers below
  // have nothing to mark.
  Play({5, 10, 15, 20});
  Open(boxes);
  EXPECT_EQ(Coloured(kBlack), Span(1, 55));
  Click(w->ComConRec(6));  // "SB"
  Click(w->ComConRec(5));  // "T"
  Click(w->ComConRec(1));  // "P"
  ClickCell(Grid(), 2, 0);
  ClickCell(Grid(), 0, 3);
  EXPECT_TRUE(Marked(boxes, 1).empty());
  EXPECT_EQ(Coloured(kBlack), Span(1, 55));
  Click(w->ComConRec(7));  // "TC": every value of the box, 0 included
  Click(w->ComConRec(5));
  EXPECT_EQ(Marked(boxes, 1), Span(0, 55));
}

TEST_F(ValueGridEditorTest, BoxHeadersMarkTheirValuesAndLeaveTheCursorOnTheFirst) {
  PlayRange(1, 55);
  Open(boxes);
  Click(w->ComConRec(7));  // "TC"
  // A row holds 11 values, so row 2 starts at 11 + 1 = 12 and ends at 22; column 3 further down
  // steps by 11: 3, 14, 25, 36, 47.
  ClickCell(Grid(), 2, 0);
  EXPECT_EQ(Marked(boxes, 1), Span(12, 22));
  EXPECT_EQ(Grid()->Row(), 2);
  EXPECT_EQ(Grid()->Col(), 1);
  EXPECT_EQ(Coloured(kValueAcceptedColour), Span(12, 22));
  // The right button on the same header takes the marks away again, so the column check that
  // follows sees its own values only.
  ClickCell(Grid(), 2, 0, Qt::RightButton);
  ClickCell(Grid(), 0, 3);
  EXPECT_EQ(Marked(boxes, 1), Span(3, 47, 11));
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(Grid()->Col(), 3);
}

TEST_F(ValueGridEditorTest, BoxStatisticsFollowTheSelectedBoxAndExport) {
  // The smallest number of ten draws, that is, box 1. The other four are the same in every draw,
  // which makes box 2 always 20.
  const int first[] = {2, 5, 2, 2, 7, 5, 2, 9, 2, 5};
  std::vector<std::string> lines;
  for (int n : first) {
    char line[32];
    std::snprintf(line, sizeof line, "%02d-20-30-40-50", n);
    lines.push_back(line);
  }
  WriteArchive(lines);
  // Index 5 stands for box 2 here; the figure must appear in column 0 of value 20 once that box is
  // selected.
  s.developmentStatistics.ValueGridDistribution(5, 20) = 42;  // box 2
  PlayRange(1, 55);
  Open(boxes);
  Click(w->Cancella(2));
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(g->Rows(), 56);
  EXPECT_EQ(g->TextMatrix(0, 7), "%Uscit");
  EXPECT_EQ(g->TextMatrix(2, 1), "2");
  // The 2 comes in draws 1, 3, 4, 7 and 9. Five of ten gives 50,0 percent, 10 / 5 gives 2,00, one
  // draw has passed since the last, and the longest wait was two draws, 5 and 6.
  const char* want[] = {" 5", "2,00", " 1", " 2", "0,50", "50,0"};
  for (int col = 2; col <= 7; ++col) EXPECT_EQ(g->TextMatrix(2, col).toStdString(), want[col - 2]) << col;

  // Sorted by "Usciti", then another box: its figures, in value order.
  const QRect title = g->visualRect(g->model()->index(0, 2));
  // Sorting by count brings the 2, with five draws, to the first row. In value order that row
  // would hold 1.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(g->TextMatrix(1, 1), "2");
  w->MSFlexGrid1()->SetRow(1);
  // An ASSERT, because the checks below use the value as the row number and mean nothing in any
  // other order.
  for (int v = 1; v <= 55; ++v) ASSERT_EQ(g->TextMatrix(v, 1), QString::number(v)) << v;
  EXPECT_EQ(g->TextMatrix(20, 2), " 10");
  EXPECT_EQ(g->TextMatrix(2, 2), " 0");
  EXPECT_EQ(g->TextMatrix(20, 0), "42");

  const std::vector<std::string> text = ExportText();
  // Three lines before the table, the titles and 55 values. The length check starts at the titles.
  ASSERT_EQ(text.size(), 59u);
  EXPECT_EQ(text[0].substr(0, 24), "KVT-Marvendo  Versione: ");
  EXPECT_EQ(text[1], "\r");
  for (std::size_t i = 3; i < text.size(); ++i) ASSERT_EQ(text[i].size(), 112u) << i;  // 111 and the CR
  const auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].back().y, 173.0, 1e-3);
}

// ------------------------------------------------------------- distances

TEST_F(ValueGridEditorTest, DistanceRangesPerKind) {
  PlayRange(1, 55);
  Open(gaps);
  EXPECT_EQ(w->windowTitle(), "Distanza");
  EXPECT_EQ(w->ComConRec(6)->toolTip(), " Solo Evidenziati ");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(3, 0), "Distanza Media");
  // Between 1 and 55 lie 54, shared by the four steps between five numbers: 54 / 4 = 13.5 stops
  // kind 2 at 13 and the average, kind 4, at 14. For kind 3, three steps of 1 leave 54 - 3 = 51.
  const int highest[] = {54, 13, 51, 14};
  for (int kind = 1; kind <= 4; ++kind) {
    w->MSFlexGrid1()->SetRow(kind - 1);
    EXPECT_EQ(Coloured(kValueFreeColour), Span(1, highest[kind - 1])) << kind;
  }
  w.reset();
  PlayRange(10, 14);
  Open(gaps);
  const int narrow[] = {4, 1, 55, 1};
  for (int kind = 1; kind <= 4; ++kind) {
    w->MSFlexGrid1()->SetRow(kind - 1);
    EXPECT_EQ(Coloured(kValueFreeColour), Span(1, narrow[kind - 1])) << kind;
  }
  // With "SB" the columns that exist are all marked: 13 with all 55 in play.
  w.reset();
  PlayRange(1, 55);
  // The loop above ended on kind 4, so the id has to name kind 2 again before the window opens.
  s.shell.CurrentConditionId = 2;
  Open(gaps);
  Click(w->ComConRec(6));
  Click(w->ComConRec(5));
  EXPECT_EQ(Marked(gaps, 2), Span(1, 13));
}

TEST_F(ValueGridEditorTest, DistanceHeadersReturnToTheHeaderAndValueZeroStaysClear) {
  PlayRange(1, 55);
  // The grid has no cell for value 0, so this mark can't be clicked away: it stays beside the
  // values of the column header until the reset of the kind clears it.
  s.conditions.GapTable(1, 0) = 1;  // as an old system file may hold it
  Open(gaps);
  Click(w->ComConRec(7));
  ClickCell(Grid(), 0, 2);
  EXPECT_EQ(Marked(gaps, 1), (std::vector<int>{0, 2, 13, 24, 35, 46}));
  // Unlike in the boxes, the cursor stays on the header that was clicked.
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Grid()->Col(), 2);
  Click(w->Cancella(3));  // reset of the kind: value 0 too
  EXPECT_TRUE(Marked(gaps, 1).empty());
  ClickCell(Grid(), 3, 0);
  EXPECT_EQ(Grid()->Col(), 0);
  Click(w->Cancella(0));  // "Annulla": the copies back, value 0 clear
  EXPECT_TRUE(Marked(gaps, 1).empty());
}

// ------------------------------------------------------------- centres

TEST_F(ValueGridEditorTest, CentresOpenOnTheKindNamedAndFollowTheirRanges) {
  PlayRange(1, 10);
  s.shell.CurrentConditionId = 2;
  Open(centres);
  EXPECT_EQ(w->windowTitle(), "Baricentro");
  EXPECT_EQ(w->MSFlexGrid1()->Row(), 1);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(2, 0), "Baricentro Dispari");
  // Value 0 takes a cell here, so 56 values fill 4 rows of 14, with one header row and one header
  // column besides.
  EXPECT_EQ(Grid()->Rows(), 5);
  EXPECT_EQ(Grid()->Cols(), 15);
  EXPECT_EQ(Grid()->TextMatrix(1, 1), "0");
  EXPECT_EQ(Grid()->TextMatrix(4, 14), "55");
  EXPECT_EQ(Coloured(kValueFreeColour), Span(0, 10));
  w->MSFlexGrid1()->SetRow(0);
  // The centre is the mean of the five numbers: 1 to 5 give 15 / 5 = 3 and 6 to 10 give 40 / 5 =
  // 8.
  EXPECT_EQ(Coloured(kValueFreeColour), Span(3, 8));
  w->MSFlexGrid1()->SetRow(2);
  // The largest odd number in play is 9, as 10 is the largest even one for the kind before. Both
  // ranges start at 0.
  EXPECT_EQ(Coloured(kValueFreeColour), Span(0, 9));
  w.reset();

  PlayRange(1, 4);  // fewer than five: every value
  Open(centres);
  EXPECT_EQ(Coloured(kValueFreeColour), Span(0, 55));
  w.reset();
  Play({1, 3, 5, 7, 9, 11});  // no even number: the even kind all black
  s.shell.CurrentConditionId = 2;
  Open(centres);
  EXPECT_EQ(Coloured(kBlack), Span(0, 55));
}

TEST_F(ValueGridEditorTest, CentreButtonsAndHeadersWithSb) {
  PlayRange(1, 10);
  Open(centres);
  Click(w->ComConRec(6));  // "SB"
  Click(w->ComConRec(5));  // "T" in accept mode: the range only
  EXPECT_EQ(Marked(centres, 1), Span(3, 8));
  Click(w->ComConRec(3));  // "Cancella"
  ClickCell(Grid(), 1, 0);  // a row header marked in accept mode: the cursor stays on it
  EXPECT_EQ(Marked(centres, 1), Span(3, 8));
  EXPECT_EQ(Grid()->Col(), 0);
  // Column 5 of the first row is value 4, since the values start at 0; the right button takes it
  // out of 3 to 8. The column's other values, 18, 32 and 46, weren't marked.
  ClickCell(Grid(), 0, 5, Qt::RightButton);  // a column header: then its first row
  EXPECT_EQ(Marked(centres, 1), (std::vector<int>{3, 5, 6, 7, 8}));
  EXPECT_EQ(Grid()->Row(), 1);
  Click(w->ComConRec(0));  // recovery mode
  // The same header as before, but in recovery mode the cursor moves on to the first value of the
  // row.
  ClickCell(Grid(), 1, 0);
  EXPECT_EQ(Grid()->Col(), 1);
  w.reset();

  Play({1, 3, 5, 7, 9, 11});
  s.shell.CurrentConditionId = 2;
  Open(centres);
  Click(w->ComConRec(0));  // recovery without a range: nothing changes
  Click(w->ComConRec(5));
  EXPECT_TRUE(Marked(centres, 2).empty());
}

TEST_F(ValueGridEditorTest, CentreStatisticsAndExportsWithoutTheVersionLine) {
  // The sums are 25, 155 and 25, so the centres are 5, 31 and 5. Value 0 fills row 1, which puts
  // centre 5 in row 6 and 31 in row 32; one draw follows the 31, hence its delay of 1.
  WriteArchive({"02-03-05-06-09", "10-20-30-40-55", "02-03-05-06-09"});
  PlayRange(1, 10);
  Open(centres);
  Click(w->Cancella(2));
  FlexGrid* g = w->MSFlexGrid3();
  EXPECT_EQ(g->Rows(), 57);
  EXPECT_EQ(g->TextMatrix(0, 7), "%");
  EXPECT_EQ(g->TextMatrix(1, 1), "0");
  EXPECT_EQ(g->TextMatrix(6, 2), " 2");   // centre 5 twice
  EXPECT_EQ(g->TextMatrix(32, 2), " 1");  // 31 once
  EXPECT_EQ(g->TextMatrix(32, 4), " 1");

  const std::vector<std::string> text = ExportText();
  // Two empty lines, the titles and 56 values. Without the version line the table starts at index
  // 2.
  ASSERT_EQ(text.size(), 59u);
  EXPECT_EQ(text[0], "\r");
  EXPECT_EQ(text[1], "\r");
  EXPECT_EQ(text[2].substr(0, 13), "Distr.Sistema");
  for (std::size_t i = 2; i < text.size(); ++i) ASSERT_EQ(text[i].size(), 112u) << i;
  const auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 2u + 56u + 1u);  // rule, titles, rows, closing rule
  EXPECT_EQ(pages[0][1].text.substr(18, 4), "Val ");
  EXPECT_NE(pages[0][1].text.find("%Uscita"), std::string::npos);
  // One row more than the 55 of the other tables, which end at 173.0: a printed row is 2.8 high.
  EXPECT_NEAR(pages[0].back().y, 175.8, 1e-3);

  // GTEST_SKIP leaves the test at once, so the workbook check comes last, after everything that
  // doesn't need unzip.
  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip not available";
  const std::filesystem::path book = home.path() / "baricentro.xlsx";
  auto previous =
      SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return book.string(); });
  Click(w->ComandiF(0));
  SetFileDialogResponder(previous);
  std::string sheet;
  // The sheet is read straight from the archive's XML. If the command can't be started, `sheet`
  // stays empty and the check below fails.
  if (FILE* p = popen(("unzip -p '" + book.string() + "' xl/worksheets/sheet1.xml").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) sheet.append(buf, n);
    pclose(p);
  }
  // Eight columns, A to H, and 57 rows: the titles and the 56 values.
  EXPECT_NE(sheet.find("<dimension ref=\"A1:H57\"/>"), std::string::npos);
}

// ------------------------------------------------------------- pair distances

TEST_F(ValueGridEditorTest, PairsOpenOnTheFirstForAnIdOutOfRangeAndPaintTheSelectedRowOnly) {
  PlayRange(1, 10);
  // Five numbers form ten pairs, so 11 names none of them; the window falls back to the first and
  // writes 1 back to the id.
  s.shell.CurrentConditionId = 11;
  s.conditions.ConditionLevel[154] = 5;
  Open(pairs);
  EXPECT_EQ(w->windowTitle(), "Distanza Tra Numeri");
  EXPECT_EQ(w->MSFlexGrid1()->Rows(), 10);
  EXPECT_EQ(w->MSFlexGrid1()->Row(), 0);
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(4, 0), "dal N° 2 al N° 3");
  EXPECT_EQ(s.shell.CurrentConditionId, 1);
  EXPECT_EQ(Coloured(kValueFreeColour), Span(1, 7));
  // Stopping at row 4 on the way gives two rows that were left. Both must return to the free
  // colour, where the boxes list paints such a row black.
  for (int row : {4, 9}) w->MSFlexGrid1()->SetRow(row);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(0, 0), kValueFreeColour);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(4, 0), kValueFreeColour);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(9, 0), kValueAcceptedColour);
  EXPECT_EQ(w->Combos()->currentIndex(), 5);
  w->MSFlexGrid1()->SetRow(3);
  EXPECT_EQ(Coloured(kValueFreeColour), Span(1, 10));
  w.reset();

  PlayRange(1, 5);  // five numbers: pair 1 reaches 1..2
  s.shell.CurrentConditionId = 1;
  Open(pairs);
  EXPECT_EQ(Coloured(kValueFreeColour), Span(1, 2));
  Click(w->ComConRec(6));
  Click(w->ComConRec(5));
  EXPECT_EQ(Marked(pairs, 1), Span(1, 2));
  w.reset();

  PlayRange(1, 4);  // no range: "T" with "SB" sets distance 0 alone
  Open(pairs);
  w->MSFlexGrid1()->SetRow(1);
  Click(w->ComConRec(0));  // in recovery mode as well
  Click(w->ComConRec(5));
  // Distance 0 has no cell in this grid, so only the stored states can show the mark, while every
  // visible value stays black.
  EXPECT_EQ(Marked(pairs, 2), std::vector<int>{0});
  EXPECT_EQ(Coloured(kBlack), Span(1, 55));
}

TEST_F(ValueGridEditorTest, PairProgressFrameAtOpening) {
  // The settings build up from one opening to the next: each step changes a few fields and relies
  // on the rest, such as the nine stored columns that the last window shows.
  PlayRange(1, 10);
  s.system.ImmediateRecount = 1;
  s.system.OrthogonalChoice = 3;
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 9;
  Open(pairs);
  EXPECT_FALSE(w->FramSviluppo()->isVisible());
  EXPECT_FALSE(w->Frame1()->isVisible());
  w.reset();

  s.system.OrthogonalChoice = 0;
  s.system.RecalcMode = 2;
  // Differs from the stored count of 9, so the label proves which of the two counts was read.
  s.columns.ForecastColumnCount = 12;
  Open(pairs);
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Previsioni 12");
  EXPECT_TRUE(w->Frame1()->isVisible());
  w.reset();

  s.system.ReductionFactor = 2;  // a reduction: no live recount from here
  Open(pairs);
  EXPECT_FALSE(w->FramSviluppo()->isVisible());
  w.reset();

  // The other windows show the stored columns even with an orthogonal choice.
  s.system.ReductionFactor = 1;
  s.system.OrthogonalChoice = 3;
  Open(boxes);
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 9");
}

TEST_F(ValueGridEditorTest, PairStatisticsExportWithoutTheVersionLine) {
  // Pair 4 runs from the first number to the fifth: 55 - 5 = 50 in the first draw and 41 - 3 = 38
  // in the second. The 50 is therefore one draw old and the 38 has no delay.
  WriteArchive({"05-10-20-30-55", "03-08-12-40-41"});
  PlayRange(1, 10);
  s.shell.CurrentConditionId = 4;
  Open(pairs);
  Click(w->Cancella(2));
  FlexGrid* g = w->MSFlexGrid3();
  EXPECT_EQ(g->Rows(), 56);
  EXPECT_EQ(g->TextMatrix(50, 2), " 1");  // pair 4 of the first draw
  EXPECT_EQ(g->TextMatrix(50, 4), " 1");
  EXPECT_EQ(g->TextMatrix(38, 4), " 0");
  const std::vector<std::string> text = ExportText();
  // Two empty lines, the titles and 55 values, one fewer than for the centres because distance 0
  // has no row.
  ASSERT_EQ(text.size(), 58u);
  EXPECT_EQ(text[0], "\r");
  EXPECT_EQ(text[2].substr(101, 6), "%Uscit");
  const auto pages = Print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].back().y, 173.0, 1e-3);
}

}  // namespace
