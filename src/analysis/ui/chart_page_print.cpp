#include "analysis/ui/chart_page_print.h"

#include "analysis/win_distribution_export.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/program_state.h"
#include "printing/easy_print.h"

namespace kvt {

void PrintChartPage(ProgramState& state, QWidget* owner, const std::shared_ptr<PictureObject>& picture) {
  const std::string name = state.system.CurrentSystemName;
  PrintWithPreview(state, owner, [&](EasyPrint& doc) {
    doc.SetPrintQuality(-4);
    doc.SetColorMode(1);
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    doc.Anteprima(true);
    doc.SetFontBold(true);
    doc.SetFontSize(8);
    doc.PrintLeft(30, 13, "Nome Sistema = " + name);
    doc.PrintLeft(100, 14, TodayItalianLongDate());
    doc.PrintPicture(30, 20, picture);
  });
}

}  // namespace kvt
