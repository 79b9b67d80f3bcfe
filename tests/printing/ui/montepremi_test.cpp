// The prize poster window, driven as a user does: texts kept by "OK:", left
// alone by "Annulla" and the close box, and the poster previewed.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kvt
