// Window tests run offscreen, with one QApplication for the whole binary, and
// fail a test that leaves a process-wide hook set.
#include <QApplication>

#include <gtest/gtest.h>

#include "../support/hook_listener.h"
#include "app/sounds.h"
#include "archive/ui/collegamento_agg.h"
#include "archive/ui/ricerca_personale.h"
#include "core/worker_pool.h"
#include "platform/cancel_button.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/platform_message_box.h"
#include "platform/common_dialogs.h"
#include "platform/shell_open.h"
#include "platform/stand_in_hold.h"
#include "platform/units.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace {

// Each check puts the hook's default back and says whether it was there.
std::vector<kvt::testing::HookCheck> HookChecks() {
  using namespace kvt;
  auto checks = kvt::testing::CoreHookChecks();
  checks.push_back({"SetShellOpenResponder", [] { return !SetShellOpenResponder({}); }});
  checks.push_back({"SetFileDialogResponder", [] { return !SetFileDialogResponder({}); }});
  checks.push_back({"SetPrintSetupResponder", [] { return !SetPrintSetupResponder({}); }});
  checks.push_back({"SetSoundPlayer", [] { return !SetSoundPlayer({}); }});
  checks.push_back({"SetPrimarySelectionSource", [] { return !SetPrimarySelectionSource({}); }});
  checks.push_back({"SetStandInHoldMs", [] { return SetStandInHoldMs(kStandInHoldMs) == kStandInHoldMs; }});
  checks.push_back({"SetWindowFrameSource", [] { return !SetWindowFrameSource({}); }});
  checks.push_back({"CollegamentoAgg::SetFailureNotice", [] { return !CollegamentoAgg::SetFailureNotice({}); }});
  checks.push_back({"Ricercapersonale::SetNamePrompt", [] { return !Ricercapersonale::SetNamePrompt({}); }});
  checks.push_back({"QtPrintUi::TestResponder", [] { return !std::exchange(QtPrintUi::TestResponder(), nullptr); }});
  checks.push_back({"QtPrinter::SetupDialogHook", [] { return !std::exchange(QtPrinter::SetupDialogHook(), nullptr); }});
  return checks;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  kvt::SetApplicationDefaultFont();  // as the program does at start-up
  kvt::RouteEscapeToCancel();
  kvt::RouteFocusKeys();
  kvt::NoteControlsActedIn();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new kvt::testing::HookListener(HookChecks()));
  const int failed = RUN_ALL_TESTS();
  kvt::WorkerPool::Shared().Retire();  // as the program does at its end
  return failed;
}
