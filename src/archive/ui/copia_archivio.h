// "CopiaArchivio": copies the archive in use to a folder of the user's
// choice ("Backup Archivio", FormArgument "DuplicaArchivio") or back from
// such a copy ("Ripristina Archivio", any other FormArgument).
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;
class QLabel;

namespace kvt {

struct ProgramState;

class CopiaArchivio : public QDialog {
  Q_OBJECT
 public:
  CopiaArchivio(ProgramState& state, QWidget* parent = nullptr);

  QComboBox* Drive1 = nullptr;
  QListWidget* Dir1 = nullptr;
  QListWidget* File1 = nullptr;
  QPushButton* CommEseg = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* DirPath = nullptr;

  bool BackupMode() const;
  QString Folder() const { return folder_; }
  // Moves the folder list (and with it the file list) to `path`; false when
  // it cannot be read.
  bool SetFolder(const QString& path);

 public slots:
  void done(int result) override;

 private:
  void RefreshFiles();
  void DriveChanged(int index);
  void Copy();

  ProgramState& s_;
  QString folder_;
  bool closed_ = false;
};

void OpenCopiaArchivio(ProgramState& state, QWidget* parent);

}  // namespace kvt
