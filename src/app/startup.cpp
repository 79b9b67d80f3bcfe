#include "app/startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/help_topics.h"
#include "archive/startup_statistics.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "platform/platform_message_box.h"
#include "system/system_file.h"

namespace kvt {

void PrepareProgramState(ProgramState& s) {
  if (s.home.empty()) s.home = DefaultProgramHome();
  EnsureProgramFolder(s.home, DefaultsFolder());
  // The help follows the program's version, but keeps the pages the user changed.
  RefreshShippedFolder(s.home, DefaultsFolder(), kHelpFolder);
  // Sets of files whose save a crash cut short are finished, then the
  // temporaries that no running copy of the program owns are removed.
  CleanUpInterruptedSaves(s.home);
}

std::unique_ptr<QTranslator> InstallQtItalianTranslations() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

ShellServices DefaultShellServices() {
  ShellServices s;
  s.ArchivioF = kvt::ArchivioF;
  s.AmbataC = kvt::AmbataC;
  s.AmboSx = kvt::AmboSx;
  s.RitardiVari = kvt::RitardiVari;
  s.ComputeCurrentDelays = kvt::ComputeCurrentDelays;
  s.AskSaveModifiedSystem = [](ProgramState& state, std::int32_t& cancel) {
    kvt::AskSaveModifiedSystem(state, cancel);
  };
  s.WriteSystemFile = [](ProgramState& state) { return kvt::WriteSystemFile(state); };
  s.ShowPlatformMessage = [](ProgramState& state, QWidget* owner) {
    return ShowPlatformMessage(state.shell, owner);
  };
  s.EndProcess = [] { QCoreApplication::exit(0); };
  return s;
}

}  // namespace kvt
