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
constexpr int kPathRole = Qt::UserRole + 1;
}  // namespace

CopiaArchivio::CopiaArchivio(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {
  setObjectName("CopiaArchivio");
  auto* top = new QVBoxLayout(this);
  Drive1 = new QComboBox;
  Drive1->setObjectName("Drive1");
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid()) continue;
    if (Drive1->findData(v.rootPath()) < 0) Drive1->addItem(v.rootPath(), v.rootPath());
  }
  if (Drive1->findData("/") < 0) Drive1->insertItem(0, "/", "/");
  top->addWidget(Drive1);
  auto* lists = new QHBoxLayout;
  auto* dirs = new QVBoxLayout;
  DirPath = new QLabel;
  dirs->addWidget(DirPath);
  Dir1 = new QListWidget;
  Dir1->setObjectName("Dir1");
  dirs->addWidget(Dir1);
  lists->addLayout(dirs);
  File1 = new QListWidget;
  File1->setObjectName("File1");
  lists->addWidget(File1);
  top->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  CommEseg = new QPushButton("Copia");
  Command1 = new QPushButton("Chiudi");
  CommEseg->setAutoDefault(false);
  Command1->setAutoDefault(false);
  buttons->addWidget(CommEseg);
  buttons->addWidget(Command1);
  top->addLayout(buttons);

  connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
    SetFolder(it->data(kPathRole).toString());
  });
  connect(Drive1, &QComboBox::activated, this, [this](int i) { DriveChanged(i); });
  connect(CommEseg, &QPushButton::clicked, this, [this] { Copy(); });
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });

  if (BackupMode()) {
    setWindowTitle("Copia di riserva Dell'archivio:");
  } else {
    setWindowTitle("Ripristina Archivio:");
  }
  // The lists start at the program folder, where the file routines stay.
  SetFolder(QString::fromStdString(s_.home.string()));
}

bool CopiaArchivio::BackupMode() const { return s_.shell.FormArgument == kBackupArgument; }

bool CopiaArchivio::SetFolder(const QString& path) {
  QDir d(path);
  if (!d.exists() || !d.isReadable()) return false;
  folder_ = d.absolutePath();
  DirPath->setText(folder_);
  Dir1->clear();
  if (!d.isRoot()) {
    auto* up = new QListWidgetItem("..");
    up->setData(kPathRole, QFileInfo(folder_).dir().absolutePath());
    Dir1->addItem(up);
  }
  for (const QFileInfo& fi : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* it = new QListWidgetItem(fi.fileName());
    it->setData(kPathRole, fi.absoluteFilePath());
    Dir1->addItem(it);
  }
  const int drive = Drive1->findData(QStorageInfo(folder_).rootPath());
  if (drive >= 0) Drive1->setCurrentIndex(drive);
  RefreshFiles();
  return true;
}

void CopiaArchivio::RefreshFiles() {
  File1->clear();
  QDir d(folder_);
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (!BackupMode() && fi.fileName().compare("archivio.cna", Qt::CaseInsensitive) != 0) continue;
    File1->addItem(fi.fileName());
  }
  // Restoring needs a copy in the folder; a backup can always be made.
  CommEseg->setVisible(BackupMode() || File1->count() > 0);
}

void CopiaArchivio::DriveChanged(int index) {
  const QString drive = Drive1->itemData(index).toString();
  if (SetFolder(drive)) return;
  s_.Message(113, "Unita non Valida:", "", "Unita non Valida: = " + Drive1->itemText(index).toStdString());
  const int back = Drive1->findData(QStorageInfo(folder_).rootPath());
  if (back >= 0) Drive1->setCurrentIndex(back);
}

void CopiaArchivio::Copy() {
  const std::filesystem::path folder(folder_.toStdString());
  if (BackupMode()) {
    if (!BackupArchiveTo(s_, folder)) {
      s_.Message(113, "Copia Fallita", "", "Copia Non effettuata:", "Riprova:");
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
