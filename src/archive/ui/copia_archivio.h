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

  QComboBox* Drive1() const { return Drive1_; }
  QListWidget* Dir1() const { return Dir1_; }
  QListWidget* File1() const { return File1_; }
  QPushButton* CommEseg() const { return CommEseg_; }
  QPushButton* Command1() const { return Command1_; }
  QLabel* DirPath() const { return DirPath_; }

  bool BackupMode() const;
  QString Folder() const { return folder_; }
  // Moves the folder list (and with it the file list) to `path`; false when
  // it cannot be read.
  bool SetFolder(const QString& path);

 public slots:
  void done(int result) override;

 private:
  QComboBox* Drive1_ = nullptr;
  QListWidget* Dir1_ = nullptr;
  QListWidget* File1_ = nullptr;
  QPushButton* CommEseg_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QLabel* DirPath_ = nullptr;
  void RefreshFiles();
  void DriveChanged(int index);
  void Copy();

  ProgramState& s_;
  QString folder_;
  bool closed_ = false;
};

void OpenCopiaArchivio(ProgramState& state, QWidget* parent);

}  // namespace kvt
