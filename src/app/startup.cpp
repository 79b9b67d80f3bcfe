#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "app/help_topics.h"
#include "archive/internet_settings.h"
#include "archive/startup_statistics.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "platform/platform_message_box.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// What the installing of the shipped files left undone, told with the
// damaged files once the main window is up (a full disk as such).
void TellShippedFiles(ProgramState& s, const ShippedFilesReport& r) {
  for (const std::string& folder : r.foldersMissing) {
    const bool help = folder == kHelpFolder;
    std::error_code ec;
    const bool notFound =
        std::filesystem::symlink_status(ResolvePath(s.home, folder), ec).type() == std::filesystem::file_type::not_found;
    NoteDamagedFile(s, folder,
                    std::string(notFound ? "la cartella manca e non si può creare" : "un file al posto della cartella") +
                        (help ? ": la guida non si può mostrare" : ": i suoi file non sono installati"));
  }
  // The readers follow such a link (the user may keep files elsewhere); the
  // writers and the installing never do.
  for (const std::string& link : r.throughLinks) {
    std::error_code ec;
    const std::filesystem::path reached = std::filesystem::weakly_canonical(ResolvePath(s.home, link), ec);
    NoteDamagedFile(s, link,
                    "un collegamento che porta fuori dalla cartella del programma: letto da " + reached.string() +
                        ", mai scritto ne installato");
  }
  for (const auto& f : r.notFiles)
    NoteDamagedFile(s, f.file,
                    NotAFileWords(f.what) + " al posto del file: lasciato com'e, il file del programma non e installato");
  if (r.diskFull) {
    s.shell.NotInstalledForRoom.insert(s.shell.NotInstalledForRoom.end(), r.notInstalled.begin(), r.notInstalled.end());
  } else {
    for (const std::string& file : r.notInstalled)
      NoteDamagedFile(s, file, "non installato: il file non si può scrivere");
  }
}

}  // namespace

void PrepareProgramState(ProgramState& s, DefaultsCheck check) {
  if (s.home.empty()) s.home = DefaultProgramHome();
  // Nothing is written through a link that leaves the program folder.
  SetProgramFolder(s.home);
  // Every shipped file installed whole, or told; the help follows the
  // program's version but keeps the pages the user changed.
  const bool firstStart = IsNewProgramFolder(s.home);
  const std::filesystem::path defaults = DefaultsFolder();
  ShippedFilesReport shipped;
  EnsureProgramFolder(s.home, defaults, &shipped);
  TellShippedFiles(s, shipped);
  // Defaults that lack part of what was installed fill a folder without it
  // (the help, a reduced table): the start says which.
  if (firstStart || check == DefaultsCheck::Always) {
    s.shell.DefaultsMissing = MissingDefaults(defaults);
    s.shell.DefaultsMissingFrom = s.shell.DefaultsMissing.empty() ? std::string() : defaults.string();
  }
  // Sets of files whose save a crash cut short are finished, then the
  // temporaries that no running copy of the program owns are removed.
  CleanUpInterruptedSaves(s.home);
  // And so in the export folder of the server files, wherever it lies.
  LoadInternetSettings(s);
  FinishInterruptedExport(s);
}

std::unique_ptr<QTranslator> InstallQtItalianTranslations() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

namespace {

// Qt's file dialog writes sizes and dates in the system's locale, not the
// program's, and calls a folder "Folder" (its Italian catalogue lacks the
// word): these columns follow the program's Italian.
class ItalianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
      case 1:
        if (!files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
        break;
      case 2:
        if (files->isDir(source)) return QStringLiteral("Cartella");
        break;
      case 3: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
      default: break;
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Gives every file dialog the columns above as it first shows.
class ItalianFileDialogs : public QObject {
 public:
  explicit ItalianFileDialogs(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
  ~ItalianFileDialogs() override {
    if (qApp) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched);
          dialog && dialog->testOption(QFileDialog::DontUseNativeDialog) &&
          !dynamic_cast<ItalianFileColumns*>(dialog->proxyModel()))
        dialog->setProxyModel(new ItalianFileColumns(dialog));
    return false;
  }
};

}  // namespace

std::unique_ptr<QObject> UseItalianLocale() {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  auto keeper = std::make_unique<QObject>();
  new ItalianFileDialogs(keeper.get());
  return keeper;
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
  s.SaveCurrentSystem = [](ProgramState& state) { return kvt::SaveCurrentSystem(state); };
  s.ShowPlatformMessage = [](ProgramState& state, QWidget* owner) {
    return ShowPlatformMessage(state.shell, owner);
  };
  s.EndProcess = [] { QCoreApplication::exit(0); };
  return s;
}

}  // namespace kvt
