#include "archive/ui/colonne_uscite.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "archive/ui/ricerca.h"
#include "archive_ui_fixture.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

using namespace testing_archive;

struct EditorHome : UiHome {
  std::vector<std::string> draws;
  explicit EditorHome(int n = 120) : draws(Lines(MakeDraws(n))) {
    WriteLines(P(kArchiveInUse), draws);
    WriteLines(P(kArchive2030), draws);
    WriteLines(P(kWorkingArchive), draws);
    s.archive.ArchiveChoice = 2;
  }
};

void TypeDraw(ColonneUscite& w, std::array<const char*, 3> date, std::array<const char*, 5> numbers) {
  for (int i = 0; i < 3; ++i) QTest::keyClicks(w.TextNumUsc(i), date[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= 5; ++i) QTest::keyClicks(w.TextNumCol(i), numbers[static_cast<std::size_t>(i - 1)]);
}

QString Cell(ColonneUscite& w, int gridRow, int col) {
  return w.MSFlexGrid6()->model()->index(gridRow - 1, col).data().toString();
}

TEST(ColonneUscite, OpensOnTheLatestDrawWithItsCaption) {
  EditorHome t;
  ColonneUscite w(t.s);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Aggiornamento Archivio ore 20,30");
  EXPECT_EQ(w.EditorRowCount(), 120);
  EXPECT_EQ(w.CurrentGridRow(), 120);
  EXPECT_EQ(w.CurrentCol(), 1);
  EXPECT_EQ(w.MSFlexGrid6()->model()->headerData(51, Qt::Horizontal).toString(), "Somma ritardi");
  EXPECT_EQ(Cell(w, 120, 1).toStdString(), t.draws.back().substr(0, 14));
  EXPECT_EQ(w.Frame1()->title(), "Numeri usciti   --    Num.Col.120");
  EXPECT_EQ(w.MSFlexGrid1()->Rows(), 56);
  w.close();
}

// Every heading of the draws' grid shows whole: broken at its blanks it
// takes at most two lines of its column (no wider than it) ("Consecutivita Max." too), and the
// heading row is as tall as those lines.
TEST(ColonneUscite, EveryHeadingShowsWholeInItsColumn) {
  EditorHome t;
  // A desktop's larger font (the designed widths fit only small ones).
  const QFont kept = QApplication::font();
  QFont large = kept;
  large.setPointSizeF(kept.pointSizeF() * 1.4);
  QApplication::setFont(large);
  struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{kept};
  ColonneUscite w(t.s);
  w.show();
  const QHeaderView* heading = w.MSFlexGrid6()->horizontalHeader();
  const QFontMetrics m(heading->font());
  for (int c = 0; c < w.MSFlexGrid6()->model()->columnCount(); ++c) {
    const QString text = w.MSFlexGrid6()->model()->headerData(c, Qt::Horizontal).toString();
    SCOPED_TRACE(text.toStdString());
    const int room = w.MSFlexGrid6()->columnWidth(c) - 8;
    const QRect need = m.boundingRect(QRect(0, 0, room, 1000), Qt::AlignCenter | Qt::TextWordWrap, text);
    EXPECT_LE(need.width(), room);
    EXPECT_LE(need.height(), m.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, "Ag\nAg").height());
    EXPECT_GE(heading->height(), need.height() + 4);
  }
  w.close();
}

TEST(ColonneUscite, AddsACheckedDrawAndRefusesAWrongOne) {
  EditorHome t;
  ColonneUscite w(t.s);
  w.show();
  TypeDraw(w, {"7", "6", "2016"}, {"5", "12", "12", "30", "41"});
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  ASSERT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.hooks.asked[0].caption, "Informazione:");
  EXPECT_EQ(t.hooks.asked[0].lines[0], "Inserire nel campo data la data = Es. 16  6  2016");
  EXPECT_EQ(w.EditorRowCount(), 120);
  EXPECT_EQ(w.TextNumCol(3)->text(), "12");  // the fields keep what was typed
  EXPECT_EQ(w.DrawsChanged(), 0);

  w.TextNumCol(3)->clear();
  QTest::keyClicks(w.TextNumCol(3), "2x3");  // only digits reach the field
  EXPECT_EQ(w.TextNumCol(3)->text(), "23");
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  ASSERT_EQ(w.EditorRowCount(), 121);
  EXPECT_EQ(Cell(w, 121, 1), "05-12-23-30-41");
  EXPECT_EQ(Cell(w, 121, 0), "07-06-2016");
  EXPECT_EQ(w.CurrentGridRow(), 121);
  EXPECT_EQ(w.TextNumUsc(0)->text(), "");
  EXPECT_EQ(w.DrawsChanged(), 1);
  // The statistics beside the grid count the new draw: 121 rows, and 41
  // drawn once more.
  EXPECT_EQ(w.Frame1()->title().toStdString(), "Numeri usciti   --    Num.Col.121");
  EXPECT_EQ(w.MSFlexGrid1()->TextMatrix(41, 3).toStdString(), "0");  // "Ritardo" of 41

  // Annulla after a change writes nothing and asks nothing.
  const std::string before = t.ReadBytes(P(kArchiveInUse));
  QTest::mouseClick(w.AggElim(2), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), before);
}

TEST(ColonneUscite, RemovingTheLatestDrawNeedsSi) {
  EditorHome t(3);
  ColonneUscite w(t.s);
  w.show();
  QTest::mouseClick(w.AggElim(0), Qt::LeftButton);  // the box is closed: nothing goes
  ASSERT_EQ(t.hooks.asked.size(), 1u);
  EXPECT_EQ(t.hooks.asked[0].caption, "Eliminazione:");
  EXPECT_EQ(t.hooks.asked[0].lines[2], "Eliminare la colonna con Data = " + t.draws[2].substr(18));
  EXPECT_EQ(w.EditorRowCount(), 3);
  t.hooks.answers = {2};
  QTest::mouseClick(w.AggElim(0), Qt::LeftButton);
  EXPECT_EQ(w.EditorRowCount(), 3);
  EXPECT_EQ(w.DrawsChanged(), 0);
  t.hooks.answers = {1, 1, 1};
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w.AggElim(0), Qt::LeftButton);
  EXPECT_EQ(w.EditorRowCount(), 0);
  QTest::mouseClick(w.AggElim(0), Qt::LeftButton);  // nothing left: no question
  EXPECT_EQ(t.hooks.asked.size(), 5u);
  TypeDraw(w, {"1", "1", "2020"}, {"1", "2", "3", "4", "5"});
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  EXPECT_EQ(w.EditorRowCount(), 1);
  EXPECT_EQ(Cell(w, 1, 51), "0");
  w.close();
}

TEST(ColonneUscite, SavingWithNoChangeRewritesTheArchiveByteForByte) {
  EditorHome t(4600);
  const std::string before = t.ReadBytes(P(kArchiveInUse));
  t.WriteLines(P(kWorkingArchive), {t.draws[0]});
  ColonneUscite w(t.s);
  w.show();
  // A draw added and removed again: the rows are as loaded, yet changed.
  TypeDraw(w, {"7", "6", "2016"}, {"5", "12", "23", "30", "41"});
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  t.hooks.answers = {1, 1};  // remove it; then save
  QTest::mouseClick(w.AggElim(0), Qt::LeftButton);
  ASSERT_EQ(w.EditorRowCount(), 4500);
  bool searchShown = false;
  testing::OnNextModal<Ricerca>([&](Ricerca& r) {
    searchShown = true;
    EXPECT_EQ(t.s.shell.MessageCode, 12345);
    QTest::mouseClick(r.Cancella(1), Qt::LeftButton);
  });
  QTest::mouseClick(w.AggElim(3), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(searchShown);
  EXPECT_EQ(t.hooks.asked[1].caption, "Colonne vincenti:");
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), before);
  EXPECT_EQ(t.ReadBytes(P(kArchive2030)), before);
  EXPECT_EQ(t.s.shell.MessageCode, 0);
  // The search window under the editor's mode rebuilt every draw.
  EXPECT_EQ(t.ReadLines(P(kWorkingArchive)), t.draws);
  EXPECT_EQ(t.ReadBytes(P(kArchiveSystemFile)), ArchiveSystemHeader(4600));
}

TEST(ColonneUscite, SaveQuestionAnnullaKeepsTheWindowAndNoWritesNothing) {
  EditorHome t;
  const std::string before = t.ReadBytes(P(kArchiveInUse));
  ColonneUscite w(t.s);
  w.show();
  TypeDraw(w, {"7", "6", "2016"}, {"5", "12", "23", "30", "41"});
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  t.hooks.answers = {3};
  QTest::mouseClick(w.AggElim(3), Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.EditorRowCount(), 121);
  t.hooks.answers = {2};
  QTest::mouseClick(w.AggElim(3), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), before);
}

TEST(ColonneUscite, AnArchiveChangedUnderTheEditorIsNotOverwritten) {
  EditorHome t(4510);
  ColonneUscite w(t.s);
  w.show();
  TypeDraw(w, {"7", "6", "2016"}, {"5", "12", "23", "30", "41"});
  QTest::mouseClick(w.AggElim(1), Qt::LeftButton);
  std::vector<std::string> other(t.draws.begin() + 1, t.draws.end());
  t.WriteLines(P(kArchiveInUse), other);
  const std::string changed = t.ReadBytes(P(kArchiveInUse));
  t.hooks.answers = {1};
  QTest::mouseClick(w.AggElim(3), Qt::LeftButton);
  EXPECT_TRUE(t.hooks.WasAsked("Salvataggio non effettuato:"));
  EXPECT_TRUE(w.isVisible());  // the added draw is still there to note
  EXPECT_EQ(t.ReadBytes(P(kArchiveInUse)), changed);
  w.close();
}

TEST(ColonneUscite, ColumnStatisticsAndChartFollowTheSelection) {
  EditorHome t(40);
  ColonneUscite w(t.s);
  w.show();
  w.SetCurrentCell(40, 11);  // "Dispari": counts 0..5 with a chart
  EXPECT_TRUE(w.Frame1()->isVisible());
  EXPECT_EQ(w.Frame1()->title(), "Dispari   --    Num.Col.40");
  const auto counts = w.ChartCounts();
  int sum = 0;
  for (int c : counts) sum += c;
  EXPECT_EQ(sum, 40);
  int tallest = 0;
  for (int h : w.ChartHeights()) tallest = std::max(tallest, h);
  EXPECT_EQ(tallest, 1100);
  w.SelectRows(20, 10, 11);
  EXPECT_EQ(w.Frame1()->title(), "Dispari   --    Num.Col.11");
  w.SetCurrentCell(40, 48);
  EXPECT_EQ(w.MSFlexGrid1()->Rows(), 267);
  EXPECT_EQ(w.ChartHeights(), (std::array<int, 6>{}));
  w.SetCurrentCell(40, 0);
  EXPECT_FALSE(w.Frame1()->isVisible());
  w.close();
}

TEST(ColonneUscite, ExportWritesTheServerFiles) {
  EditorHome t(2200);
  const std::filesystem::path folder = t.File("internet");
  std::filesystem::create_directories(folder);
  t.s.internet.DownloadExportFolder = folder.string();
  t.WriteBytes("internet/versione.txt", "1000\r\n2000\r\nTesto informativo\r\n01/01/2016\r\n");
  t.WriteLines(P(kArchive1300), Lines(MakeDraws(300, 2)));
  ColonneUscite w(t.s);
  w.show();
  t.hooks.answers = {2};
  w.ExportDownloadFiles();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(t.ReadLines("internet/versione.txt")[2], "Testo informativo");
  t.hooks.answers = {1};
  QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(t.ReadLines("internet/arch2030.txt"), std::vector<std::string>(t.draws.begin() + 2155, t.draws.end()));
  const auto version = t.ReadLines("internet/versione.txt");
  ASSERT_EQ(version.size(), 4u);
  EXPECT_EQ(version[1], "2200");
  EXPECT_EQ(version[2], "Testo informativo");
}

}  // namespace
}  // namespace kvt
