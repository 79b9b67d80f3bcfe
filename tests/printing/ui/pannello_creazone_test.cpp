// The universal calibration panel driven as a user does: the panel grid and
// its numbering, the panel counts and the flag at closing, the calibration
// view with its preview, and opening and saving calibrations.
#include "printing/ui/pannello_creazone.h"

#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/file_lines.h"
#include "../../support/focus_keys.h"
#include "../../support/wait_for.h"
#include "../printing_fixture.h"
#include "core/scoped_hook.h"
#include "pdf_tools.h"
#include "platform/flex_grid.h"
#include "core/settings_files.h"
#include "printing/print_settings_files.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

class UniversalPanel : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("panel.pdf");
    printer.SetPdfOutputFile(pdf.toStdString());
    state_.settings.SlipPrinterName = kPdfPrinterName;
  }
  std::unique_ptr<PannelloCreazone> Open() {
    PanelLinks links;
    links.openPicker = [this] {
      ++pickerShown;
      EXPECT_EQ(state_.shell.ChosenFileName, ".txx");
      state_.shell.ChosenFileName = pickerAnswer;
    };
    links.askName = [this] { state_.shell.FormArgument = typedName; };
    return std::make_unique<PannelloCreazone>(state_, printer, ui, links);
  }
  QString Cell(PannelloCreazone& w, int row, int col) { return w.MSFlStampa()->TextMatrix(row, col); }

  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  int pickerShown = 0;
  std::string pickerAnswer;
  std::string typedName;
};

TEST_F(UniversalPanel, FirstOpeningWithoutFiles) {
  auto w = Open();
  EXPECT_EQ(state_.settings.UniversalCalibrationName, "Prova");
  EXPECT_EQ(w->windowTitle(), "Taratura Universale  -  Nome taratura = Prova");
  EXPECT_EQ(Cell(*w, 0, 0), "");
  EXPECT_EQ(state_.settings.PanelsAcross, 6);
  EXPECT_EQ(state_.settings.PanelsDown, 1);
  // Both were out of range: replaced, no option selected.
  EXPECT_FALSE(w->OptPannelli(6)->isChecked());
  EXPECT_FALSE(w->OptRighe(1)->isChecked());
  EXPECT_EQ(w->LabFinestre(5)->text(), "280");
  EXPECT_FALSE(w->CalibrationChanged());
  EXPECT_FALSE(w->Frame2()->isVisibleTo(w.get()));
}

TEST_F(UniversalPanel, TheGridNumbersInWritingOrderAroundBlockedCells) {
  auto w = Open();
  w->OptVerOri(0)->click();
  w->OptScrittaN(1)->click();
  w->CombNumeri()->setCurrentText("20");
  for (int c = 0; c < 16; ++c) EXPECT_EQ(Cell(*w, 0, c), QString::number(c + 1));
  EXPECT_EQ(Cell(*w, 1, 3), "20");
  EXPECT_EQ(Cell(*w, 1, 4), "");
  w->OptScrittaN(0)->click();
  EXPECT_EQ(Cell(*w, 0, 15), "1");
  EXPECT_EQ(w->OptScrittaN(0)->text(), "da Destra a Sinistra");
  w->OptScrittaN(1)->click();

  w->ClickCell(0, 1);
  EXPECT_EQ(w->MSFlStampa()->CellBackColorAt(0, 1), 0xC0C0C0);
  EXPECT_EQ(Cell(*w, 0, 0), "1");
  EXPECT_EQ(Cell(*w, 0, 1), "");
  for (int c = 2; c < 16; ++c) EXPECT_EQ(Cell(*w, 0, c), QString::number(c));
  EXPECT_EQ(Cell(*w, 1, 4), "20");
  EXPECT_TRUE(w->CalibrationChanged());

  // Vertical: the blocked entry shows transposed, and the captions follow.
  w->OptVerOri(1)->click();
  EXPECT_EQ(w->MSFlStampa()->CellBackColorAt(1, 0), 0xC0C0C0);
  EXPECT_EQ(Cell(*w, 1, 0), "");
  EXPECT_EQ(Cell(*w, 2, 0), "2");
  EXPECT_EQ(w->OptScrittaN(1)->text(), "Dall'alto in Basso");

  // A key pressed in the grid toggles the current cell again.
  w->MSFlStampa()->SetRow(1);
  w->MSFlStampa()->SetCol(0);
  QTest::keyClick(w->MSFlStampa(), Qt::Key_Space);
  EXPECT_EQ(Cell(*w, 1, 0), "2");
  w->CommOkAnn(4)->click();
  EXPECT_EQ(w->Document().blocked, PanelTable{});
}

// Tab and Shift+Tab back into "Forma del Pannello" leave every cell as it
// was: cell 12 keeps its number, and so do the cells after it.
TEST_F(UniversalPanel, TabsIntoThePanelGridToggleNothing) {
  auto w = Open();
  w->OptVerOri(0)->click();
  w->OptScrittaN(1)->click();
  w->CombNumeri()->setCurrentText("20");
  w->show();
  w->activateWindow();
  FlexGrid* grid = w->MSFlStampa();
  grid->SetRow(0);
  grid->SetCol(11);
  ASSERT_EQ(Cell(*w, 0, 11), "12");
  grid->setFocus();
  ASSERT_TRUE(testing::WaitFor([&] { return grid->hasFocus(); }, 5000));
  const auto untouched = [&] {
    for (int c = 0; c < 16; ++c)
      if (Cell(*w, 0, c) != QString::number(c + 1)) return false;
    return Cell(*w, 1, 3) == "20";
  };
  testing::TabFrom(grid);
  ASSERT_NE(w->focusWidget(), grid);
  testing::TabFrom(w->focusWidget(), true);
  ASSERT_EQ(w->focusWidget(), grid);
  EXPECT_TRUE(untouched()) << "Shift+Tab";
  EXPECT_EQ(Cell(*w, 0, 11), "12");
  testing::TabFrom(grid, true);
  testing::TabFrom(w->focusWidget());
  ASSERT_EQ(w->focusWidget(), grid);
  EXPECT_TRUE(untouched()) << "Tab";
  for (int round = 1; round <= 6; ++round) {
    testing::TabRound(w.get(), 1);
    EXPECT_TRUE(untouched()) << round;
  }
}

TEST_F(UniversalPanel, ClosingSetsTheSlipsLieFromThePanelCounts) {
  struct Case {
    int down, across, flag;
  };
  for (const Case& c : {Case{3, 2, 1}, Case{3, 3, 0}, Case{2, 1, 0}}) {
    auto w = Open();
    w->OptRighe(c.down)->click();
    w->OptPannelli(c.across)->click();
    w->CommOkAnn(0)->click();  // Annulla: no question
    EXPECT_EQ(state_.settings.SlipPrintFlag, c.flag) << c.down << " " << c.across;
  }
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/Prova.txx"));
}

TEST_F(UniversalPanel, OkAsksToSaveAndCancelKeepsTheWindow) {
  auto w = Open();
  w->show();
  w->OptPannelli(2)->click();
  hooks_.answers = {3};
  w->CommOkAnn(1)->click();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 120);
  EXPECT_EQ(hooks_.shown[0].lines[2], "Salvare la Taratura?  Prova");
  EXPECT_TRUE(w->isVisible());
  hooks_.answers = {1};
  w->CommOkAnn(1)->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/Prova.txx"));
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/Prova.txr"));
}

// A calibration file that does not read whole is told as the panel opens,
// and its save asks "Sostituire il file?" before it: "No" leaves it byte
// for byte, "Sì" writes the calibration whole.
TEST_F(UniversalPanel, ADamagedCalibrationIsToldAndReplacedOnlyWhenAsked) {
  {
    auto w = Open();
    w->show();
    w->OptPannelli(2)->click();
    hooks_.answers = {1};
    w->CommOkAnn(1)->click();
  }
  const std::string sound = Read("zemo/Prova.txx");
  ASSERT_FALSE(sound.empty());
  for (const auto& [form, bytes] : kvt::testing::DamagedForms(sound, 2)) {
    if (form == "its first three lines") continue;  // the file has two lines
    SCOPED_TRACE(form);
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      Write("zemo/Prova.txx", bytes);
      hooks_.shown.clear();
      hooks_.answers = {1, 1, answer};  // the notice, "Salvare la Taratura?", the question
      auto w = Open();
      w->show();
      ASSERT_EQ(hooks_.shown.size(), 1u);
      EXPECT_EQ(hooks_.shown[0].caption, "Taratura non leggibile:");
      EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\Prova.txx");
      w->OptPannelli(3)->click();
      w->OptPannelli(4)->click();  // a change, whatever the damaged file gave
      w->CommOkAnn(1)->click();
      ASSERT_EQ(hooks_.shown.size(), 3u);
      EXPECT_EQ(hooks_.shown[2].lines[3], "Sostituire il file?");
      if (answer == 2) {
        EXPECT_EQ(Read("zemo/Prova.txx"), bytes);
      } else {
        SlipCalibration c;
        EXPECT_TRUE(ReadUniversalCalibration(state_, c));
      }
    }
  }
}

// The panel shape file (one cell blocked, 20 numbers written vertically)
// damaged: told as the panel opens, nothing of it shown (no cell blocked,
// the count and the writing as before), and the save asks before it
// replaces it. Its first three lines alone, a shape stopped after two
// records, are read as far as they go with no word.
TEST_F(UniversalPanel, ADamagedPanelShapeIsToldShowsNothingAndIsReplacedOnlyWhenAsked) {
  {
    auto w = Open();
    w->show();
    w->CombNumeri()->setCurrentText("20");
    w->OptVerOri(1)->click();
    w->ClickCell(0, 1);
    hooks_.answers = {1};
    w->CommOkAnn(1)->click();
  }
  const std::string sound = Read("zemo/Prova.txr");
  ASSERT_EQ(PanelShapeDamage(sound), "");
  {
    hooks_.shown.clear();
    auto w = Open();
    EXPECT_TRUE(hooks_.shown.empty());
    EXPECT_EQ(w->CombNumeri()->currentText(), "20");
    EXPECT_NE(w->Document().blocked, PanelTable{});
  }
  for (const auto& [form, bytes] : kvt::testing::DamagedForms(sound, 2)) {
    SCOPED_TRACE(form);
    if (form == "its first three lines") {
      Write("zemo/Prova.txr", bytes);
      hooks_.shown.clear();
      auto w = Open();
      EXPECT_TRUE(hooks_.shown.empty());
      continue;
    }
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      Write("zemo/Prova.txr", bytes);
      hooks_.shown.clear();
      hooks_.answers = {1, 1, answer};  // the notice, "Salvare la Taratura?", the question
      auto w = Open();
      w->show();
      ASSERT_EQ(hooks_.shown.size(), 1u);
      EXPECT_EQ(hooks_.shown[0].caption, "Taratura non leggibile:");
      EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\Prova.txr");
      EXPECT_EQ(w->Document().blocked, PanelTable{});
      EXPECT_NE(w->CombNumeri()->currentText(), "20");
      EXPECT_FALSE(w->OptVerOri(1)->isChecked());
      w->OptPannelli(3)->click();
      w->OptPannelli(4)->click();  // a change
      w->CommOkAnn(1)->click();
      ASSERT_EQ(hooks_.shown.size(), 3u);
      EXPECT_EQ(hooks_.shown[2].lines[3], "Sostituire il file?");
      if (answer == 2) {
        EXPECT_EQ(Read("zemo/Prova.txr"), bytes);
      } else {
        EXPECT_EQ(PanelShapeDamage(Read("zemo/Prova.txr")), "");
      }
    }
  }
}

TEST_F(UniversalPanel, TheViewStepsValuesAndShowsAtMostSixHundredMarkers) {
  SlipCalibration c{1340, -995, 450, 400, 0, 1000, 1, 210};
  state_.settings.UniversalCalibrationName = "grande";
  state_.settings.PanelGapX = 5;
  state_.settings.PanelGapY = 400;
  state_.settings.PanelsAcross = 9;
  state_.settings.PanelsDown = 6;
  Write("zemo/grande.txx", UniversalCalibrationBytes(c, {5, 400, 9, 6}));
  auto w = Open();
  EXPECT_EQ(w->LabFinestre(5)->text(), "280");
  EXPECT_EQ(w->LabFinestre(6)->text(), "210");
  EXPECT_TRUE(w->OptPannelli(9)->isChecked());
  w->CombNumeri()->setCurrentText("55");
  w->CommOkAnn(2)->click();
  EXPECT_EQ(w->CommOkAnn(2)->text(), "Chiudi Imposta Taratura");
  EXPECT_TRUE(w->Frame2()->isVisibleTo(w.get()));
  EXPECT_FALSE(w->CommOkAnn(4)->isVisibleTo(w.get()));
  // 55 numbers in four rows of 16: 9 × 6 panels hold far more than 600.
  EXPECT_EQ(w->VisibleMarkers(), 600);
  const QPointF label = w->LabelMarkerPlace();
  w->ComPosStampa(3)->click();
  EXPECT_EQ(w->LabFinestre(1)->text(), "-1000");
  w->ComSpazAB(14)->click();
  EXPECT_EQ(w->LabFinestre(7)->text(), "1");
  w->Slider1(2)->setValue(3000);
  EXPECT_EQ(w->LabelMarkerPlace(), label);  // the 601st mark ended the drawing

  w->OptRighe(1)->click();
  w->OptPannelli(1)->click();
  w->ComSpazAB(0)->click();  // no value: only the redraw
  EXPECT_EQ(w->VisibleMarkers(), 55);
  EXPECT_EQ(w->LabelMarkerPlace(), QPointF(3000, 1));
  w->CommOkAnn(3)->click();
  EXPECT_EQ(w->LabFinestre(1)->text(), "1590");
  EXPECT_EQ(w->LabFinestre(7)->text(), "400");
}

TEST_F(UniversalPanel, ProvaStampaPrintsOnePageToPdf) {
  state_.settings.PanelsAcross = 9;
  state_.settings.PanelsDown = 6;
  auto w = Open();
  w->CombNumeri()->setCurrentText("55");
  w->CommOkAnn(6)->click();
  EXPECT_EQ(w->LastTestPages(), 1);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  int previews = 0;
  ScopedHook hook(PannelloCreazone::TestPreviewHook(), [&](frm_PrinterPreview&) { ++previews; });
  w->CommOkAnn(5)->click();
  EXPECT_EQ(previews, 1);
}

TEST_F(UniversalPanel, OpeningTakesThePickedNameOrRereadsTheCurrentOne) {
  SlipCalibration c{1340, 1590, 450, 400, 170, 1000, 1, 210};
  Write("zemo/banco.txx", UniversalCalibrationBytes(c, {400, 400, 3, 2}));
  PanelShapeFile shape;
  shape.PanelNumberCount = 0;  // reads as 55
  shape.orientation = 1;
  Write("zemo/banco.txr", PanelShapeBytes(shape));
  auto w = Open();
  w->OptPannelli(4)->click();
  hooks_.answers = {2};  // do not save
  pickerAnswer = "banco.txx";
  w->TastiColViveo(0)->click();
  EXPECT_EQ(pickerShown, 1);
  EXPECT_EQ(state_.settings.UniversalCalibrationName, "banco");
  EXPECT_EQ(w->windowTitle(), "Taratura Universale  -  Nome taratura = banco");
  EXPECT_EQ(state_.settings.PanelsAcross, 3);
  EXPECT_EQ(w->Document().PanelNumberCount, 55);
  EXPECT_EQ(w->OptScrittaN(1)->text(), "Dall'alto in Basso");
  EXPECT_EQ(Cell(*w, 15, 0), "16");
  EXPECT_FALSE(w->CalibrationChanged());
  EXPECT_EQ(state_.settings.PanelRows, 16);

  // An empty or unsafe pick is no choice.
  for (std::string answer : {"", ".txx", "../x.txx"}) {
    pickerAnswer = answer;
    w->TastiColViveo(0)->click();
    EXPECT_EQ(state_.settings.UniversalCalibrationName, "banco") << answer;
  }
}

TEST_F(UniversalPanel, SaveAsAsksBeforeReplacingAndNoKeepsTheName) {
  Write("zemo/altra.txx", "keep");
  auto w = Open();
  typedName = "altra";
  hooks_.answers = {2};
  w->TastiColViveo(2)->click();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 100);
  EXPECT_EQ(hooks_.shown[0].lines[1], "File gia esistente     =  altra");
  EXPECT_EQ(Read("zemo/altra.txx"), "keep");
  EXPECT_EQ(state_.settings.UniversalCalibrationName, "Prova");
  EXPECT_TRUE(state_.shell.FormArgument.empty());

  typedName = "a/b";
  w->TastiColViveo(2)->click();
  EXPECT_EQ(state_.settings.UniversalCalibrationName, "Prova");

  typedName = "nuova";
  w->TastiColViveo(2)->click();
  EXPECT_EQ(state_.settings.UniversalCalibrationName, "nuova");
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/nuova.txx"));
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/nuova.txr"));
  EXPECT_EQ(w->windowTitle(), "Taratura Universale  -  Nome taratura = nuova");
  w->TastiColViveo(1)->click();
  EXPECT_FALSE(w->CalibrationChanged());
}

TEST_F(UniversalPanel, AFullDiskIsToldAndTheCalibrationStaysChangedAndShown) {
  auto w = Open();
  w->show();
  w->TastiColViveo(1)->click();  // "Salva" on a disk with room
  const auto files = [this] { return Read("zemo/Prova.txx") + "|" + Read("zemo/Prova.txr"); };
  const std::string saved = files();
  ASSERT_GT(saved.size(), 1u);
  w->OptPannelli(2)->click();
  ASSERT_TRUE(w->CalibrationChanged());
  hooks_.shown.clear();
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    w->TastiColViveo(1)->click();
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, "Disco pieno:");
    EXPECT_EQ(files(), saved);
    EXPECT_TRUE(w->CalibrationChanged());
    EXPECT_TRUE(w->OptPannelli(2)->isChecked());

    // OK with "Sì" on the full disk: told again, and the window stays on it.
    hooks_.answers = {1};
    w->CommOkAnn(1)->click();
    ASSERT_EQ(hooks_.shown.size(), 3u);
    EXPECT_EQ(hooks_.shown[2].caption, "Disco pieno:");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->OptPannelli(2)->isChecked());
    EXPECT_EQ(files(), saved);
  }
  hooks_.answers = {1};
  w->CommOkAnn(1)->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_NE(files(), saved);
}

}  // namespace
}  // namespace kvt
