/*
 * Copies the archive into a chosen folder or restores it from there, depending on
 * shell.FormArgument, which is read anew at each use. Opening, the drive box and the folder list
 * all go through SetFolder, which records the folder and refreshes both lists. Copy() then works
 * on that folder and closes the window on success. The argument has to be set before the window is
 * built, and done() clears it.
 */
#include "archive/ui/copia_archivio.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "archive/archive_backup.h"
#include "archive/archive_files.h"
#include "core/program_state.h"

namespace kvt {

namespace {
constexpr const char* kBackupArgument = "DuplicaArchivio";
// Holds an entry's full path, since its visible text is a bare folder name or "..".
constexpr int kPathRole = Qt::UserRole + 1;
}  // namespace

CopiaArchivio::CopiaArchivio(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("CopiaArchivio");
  auto* top = new QVBoxLayout(this);
  Drive1_ = new QComboBox;
  Drive1_->setObjectName("Drive1");
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid()) continue;
    // A root path that is mounted more than once is listed once.
    if (Drive1_->findData(v.rootPath()) < 0) Drive1_->addItem(v.rootPath(), v.rootPath());
  }
  // Guarantees at least one entry even if no volume was reported.
  if (Drive1_->findData("/") < 0) Drive1_->insertItem(0, "/", "/");
  top->addWidget(Drive1_);
  auto* lists = new QHBoxLayout;
  auto* dirs = new QVBoxLayout;
  DirPath_ = new QLabel;
  dirs->addWidget(DirPath_);
  Dir1_ = new QListWidget;
  Dir1_->setObjectName("Dir1");
  dirs->addWidget(Dir1_);
  lists->addLayout(dirs);
  File1_ = new QListWidget;
  File1_->setObjectName("File1");
  lists->addWidget(File1_);
  top->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  CommEseg_ = new QPushButton("Copia");
  Command1_ = new QPushButton("Chiudi");
  CommEseg_->setAutoDefault(false);
  Command1_->setAutoDefault(false);
  buttons->addWidget(CommEseg_);
  buttons->addWidget(Command1_);
  top->addLayout(buttons);

  connect(Dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
    SetFolder(it->data(kPathRole).toString());
  });
  // activated is sent for the user's choices and not for setCurrentIndex, so SetFolder can adjust
  // the box without coming back here.
  connect(Drive1_, &QComboBox::activated, this, [this](int i) { DriveChanged(i); });
  connect(CommEseg_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(Command1_, &QPushButton::clicked, this, [this] { close(); });

  if (BackupMode()) {
    setWindowTitle("Copia di riserva Dell'archivio:");
  } else {
    setWindowTitle("Ripristina Archivio:");
  }
  // The lists start at the program folder, where the file routines stay.
  SetFolder(QString::fromStdString(s_.home.string()));
}

// Any other argument, an empty one included, means restoring.
bool CopiaArchivio::BackupMode() const { return s_.shell.FormArgument == kBackupArgument; }

// Tests the folder before changing anything, so false leaves folder_ and both lists as they were;
// DriveChanged relies on that.
bool CopiaArchivio::SetFolder(const QString& path) {
  QDir d(path);
  if (!d.exists() || !d.isReadable()) return false;
  folder_ = d.absolutePath();
  DirPath_->setText(folder_);
  Dir1_->clear();
  if (!d.isRoot()) {
    auto* up = new QListWidgetItem("..");
    // From /home/a this entry leads to /home; the root has no parent and gets no such entry.
    up->setData(kPathRole, QFileInfo(folder_).dir().absolutePath());
    Dir1_->addItem(up);
  }
  for (const QFileInfo& fi : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* it = new QListWidgetItem(fi.fileName());
    it->setData(kPathRole, fi.absoluteFilePath());
    Dir1_->addItem(it);
  }
  // A folder on a volume that is not listed leaves the drive box as it is.
  const int drive = Drive1_->findData(QStorageInfo(folder_).rootPath());
  if (drive >= 0) Drive1_->setCurrentIndex(drive);
  RefreshFiles();
  return true;
}

void CopiaArchivio::RefreshFiles() {
  File1_->clear();
  QDir d(folder_);
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // Letter case is ignored, so ARCHIVIO.CNA is found as well. With this filter, the number of
    // entries tells whether there is something to restore.
    if (!BackupMode() && fi.fileName().compare("archivio.cna", Qt::CaseInsensitive) != 0) continue;
    File1_->addItem(fi.fileName());
  }
  // Restoring needs a copy in the folder; a backup can always be made.
  CommEseg_->setVisible(BackupMode() || File1_->count() > 0);
}

void CopiaArchivio::DriveChanged(int index) {
  const QString drive = Drive1_->itemData(index).toString();
  if (SetFolder(drive)) return;
  s_.Message(113, "Unita non Valida:", "", "Unita non Valida: = " + Drive1_->itemText(index).toStdString());
  // The box already shows the refused drive, so it is put back to the volume of the folder still
  // in use.
  const int back = Drive1_->findData(QStorageInfo(folder_).rootPath());
  if (back >= 0) Drive1_->setCurrentIndex(back);
}

// Failures leave the window open for another try or another folder; success closes it.
void CopiaArchivio::Copy() {
  const std::filesystem::path folder(folder_.toStdString());
  if (BackupMode()) {
    switch (BackupArchiveTo(s_, folder)) {
      case BackupResult::Copied: break;
      case BackupResult::Failed:
        s_.Message(113, "Copia Fallita", "", "Copia Non effettuata:", "Riprova:");
        return;
      case BackupResult::NotRestorable:
        s_.Message(113, "Copia Fallita", "", "Copia Non effettuata:",
                   "L'archivio in uso ha righe che non sono estrazioni: la copia non si potrebbe ripristinare.");
        return;
    }
    RefreshFiles();
    // The name of the file written, in its own letter case.
    s_.Message(113, "Copia:", "", "Copia effettuata con successo:", ArchiveFileIn(folder).string());
    close();
    return;
  }
  switch (RestoreArchiveFrom(s_, folder)) {
    case RestoreCheck::Empty:
      // Ends without a message, and the window stays open.
      return;
    case RestoreCheck::NotArchive:
      s_.Message(113, "Errore:", "", "Ripristino non effettuato:", "L'archivio in questione non è del Serovanta.");
      return;
    case RestoreCheck::Unreadable:
      s_.Message(113, "Copia Fallita", "", "Copia Non effettuata:", "Riprova:");
      return;
    case RestoreCheck::Ok:
      break;
  }
  RefreshFiles();
  s_.Message(113, "Ripristico:", "", "Ripristino effettuato con successo:",
             s_.Path(kArchiveInUse).string());
  close();
}

void CopiaArchivio::done(int result) {
  if (!closed_) {
    // Clears the argument once, so a repeated call does not touch one that has been set since.
    closed_ = true;
    s_.shell.FormArgument.clear();
  }
  QDialog::done(result);
}

void OpenCopiaArchivio(ProgramState& state, QWidget* parent) {
  CopiaArchivio w(state, parent);
  w.exec();
}

}  // namespace kvt
