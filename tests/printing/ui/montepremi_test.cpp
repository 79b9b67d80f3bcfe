// The prize poster window, driven as a user does: texts kept by "OK:", left
// alone by "Annulla" and the close box, and the poster previewed.
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/file_lines.h"
#include "../print_fakes.h"
#include "../printing_fixture.h"
#include "core/scoped_hook.h"
#include "printing/printer_preview.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/montepremi.h"

namespace kvt {
namespace {

class PosterWindow : public test::PrintingHome {
 protected:
  std::unique_ptr<Montepremi> Open() { return std::make_unique<Montepremi>(state_, nullptr, &printer, &ui); }
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
};

TEST_F(PosterWindow, OkKeepsTheTextsAndAnEmptiedBoxReopensWithItsDesignText) {
  {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Prospetto Montepremio:");
    EXPECT_EQ(w->Text1(1)->text(), "Realizzate in questa Ricevitoria!!!");
    EXPECT_EQ(w->Text1(1)->maxLength(), 39);
    w->Text1(0)->setText("16-12-2026");
    w->Text1(2)->clear();
    w->TextQ(1)->setText("3");
    w->PulsanteGiu(1)->click();  // "OK:"
  }
  const std::string bytes = Read("zemo/montepremi.txt");
  EXPECT_EQ(bytes.substr(0, 17), "\"16-12-2026\"\r\n\"Re");
  EXPECT_NE(bytes.find("\r\n\"\"\r\n"), std::string::npos);
  auto again = Open();
  EXPECT_EQ(again->Text1(0)->text(), "16-12-2026");
  EXPECT_EQ(again->Text1(2)->text(), "Per Vincere bisogna Giocare!!!");
  EXPECT_EQ(again->TextQ(1)->text(), "3");
}

TEST_F(PosterWindow, AnnullaAndTheCloseBoxWriteNothing) {
  for (int way = 0; way < 2; ++way) {
    auto w = Open();
    w->Text1(0)->setText("cambiato");
    if (way == 0) w->PulsanteGiu(2)->click();
    else w->close();
    EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/montepremi.txt")) << way;
  }
}

TEST_F(PosterWindow, EveryPreviewIsANewOnePageDocument) {
  int previews = 0;
  ScopedHook hook{Montepremi::TestPreviewHook(), [&](frm_PrinterPreview& p) {
                    ++previews;
                    EXPECT_EQ(p.Preview()->RecordedPageCount(), 1);
                  }};
  auto w = Open();
  w->PulsanteGiu(0)->click();
  w->PulsanteGiu(0)->click();
  EXPECT_EQ(previews, 2);  // the window stays open between them
}

// Counts and amounts are numbers or refused in words, the window staying
// open with what was typed; a winners' box shows "1.000" whole.
TEST_F(PosterWindow, CountsAndAmountsAreNumbersOrRefusedInWords) {
  struct Case {
    int box;  // 1..4 count (TextQ), 5..8 amount (TextT)
    const char* text;
    bool taken;
  } cases[] = {
      {2, "2,5", false},   {3, "x", false},     {1, "1.000", true},      {4, "12", true},
      {5, "€.abc", false}, {6, "€.0.10", false}, {7, "0.10", true},      {8, "1.234.567", true},
      {6, "12,50", true},  {5, "1.234,5", true}, {7, "1.23.4", false},   {8, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove(home_ / "zemo/montepremi.txt");
    hooks_.platform.clear();
    auto w = Open();
    w->show();
    QLineEdit* box = c.box <= 4 ? w->TextQ(c.box) : w->TextT(c.box - 4);
    box->setText(QString::fromUtf8(c.text));
    w->PulsanteGiu(1)->click();  // "OK:"
    EXPECT_EQ(std::filesystem::exists(home_ / "zemo/montepremi.txt"), c.taken);
    EXPECT_EQ(hooks_.platform.size(), c.taken ? 0u : 1u);
    if (!c.taken) {
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(box->text().toStdString(), c.text);  // nothing lost
      EXPECT_NE(hooks_.platform[0].text.find(c.text), std::string::npos) << hooks_.platform[0].text;
    }
  }
  auto w = Open();
  w->TextQ(1)->setText("1.000");
  const QFontMetrics m(w->TextQ(1)->font());
  EXPECT_LE(m.horizontalAdvance("1.000"), w->TextQ(1)->contentsRect().width() - 8);
}

// A poster's file that does not read whole (each damaged form of the one
// "OK:" wrote) is told as the window opens, none of it reaches a box, and
// "OK:" replaces it only after "Sostituire il file?": "No" leaves it byte
// for byte, "Sì" writes the twelve lines the window shows.
TEST_F(PosterWindow, ADamagedFileIsToldShownInNoBoxAndReplacedOnlyWhenAsked) {
  {
    auto w = Open();
    for (int k = 0; k < 4; ++k) w->TextQ(k + 1)->setText(QString::number(k + 1));
    w->Text1(0)->setText("16-12-2026");
    w->PulsanteGiu(1)->click();
  }
  const std::string sound = Read("zemo/montepremi.txt");
  for (const auto& [form, bytes] : kvt::testing::DamagedForms(sound, 2)) {
    SCOPED_TRACE(form);
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      Write("zemo/montepremi.txt", bytes);
      hooks_.shown.clear();
      hooks_.answers = {1, answer};  // the notice's OK, then the question
      {
        auto w = Open();
        ASSERT_EQ(hooks_.shown.size(), 1u);
        EXPECT_EQ(hooks_.shown[0].caption, "Montepremi:");
        EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\montepremi.txt");
        EXPECT_EQ(w->Text1(0)->text(), "17-12-2026");  // the design text, not the file's
        EXPECT_EQ(w->TextQ(1)->text(), "0");
        w->PulsanteGiu(1)->click();  // "OK:"
        ASSERT_EQ(hooks_.shown.size(), 2u);
        EXPECT_EQ(hooks_.shown[1].lines.back(), "Sostituire il file?");
      }
      if (answer == 2) {
        EXPECT_EQ(Read("zemo/montepremi.txt"), bytes);
      } else {
        const std::string written = Read("zemo/montepremi.txt");
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 12);
        EXPECT_EQ(written.substr(0, 14), "\"17-12-2026\"\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace kvt
