// The download window "Collegamento": backs up the three archives on
// opening, fetches the server's version file and draw files, merges a newer
// 20:30 archive, and on closing keeps the merged archives (rebuilding the
// archive as a system and showing the search window) or puts the backups
// back.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvt {

struct ProgramState;
class HttpFetch;
struct FetchResult;

class Collegamento : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 75;
  static constexpr int kTopSlot = 76;

  Collegamento(ProgramState& state, QWidget* parent = nullptr);
  ~Collegamento() override;

  QGroupBox* Frams() const { return Frams_; }
  QCheckBox* CheckToto(std::size_t i) const { return CheckToto_[i]; }
  QPushButton* Command2() const { return Command2_; }
  QPushButton* Command1(std::size_t i) const { return Command1_[i]; }
  QLabel* Label2() const { return Label2_; }
  QPlainTextEdit* TextInf() const { return TextInf_; }
  QLabel* Label3() const { return Label3_; }
  QLabel* Label4() const { return Label4_; }
  QLabel* ImageHelp() const { return ImageHelp_; }

  bool Opened() const { return opened_; }
  bool DownloadBusy() const { return busy_; }
  int ArchiveStatus() const { return archiveStatus_; }
  const std::string& InfoText() const { return infoText_; }
  const std::string& MergeKey() const { return mergeKey_; }

  // The closing work, whichever way the window goes.
  void RunClosing();

 signals:
  void DownloadFinished();

 public slots:
  void reject() override;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QGroupBox* Frams_ = nullptr;
  std::array<QCheckBox*, 3> CheckToto_{};
  QPushButton* Command2_ = nullptr;
  std::array<QPushButton*, 3> Command1_{};
  QLabel* Label2_ = nullptr;
  QPlainTextEdit* TextInf_ = nullptr;
  QLabel* Label3_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* ImageHelp_ = nullptr;
  void Download();
  void DownloadVersionFile(int attempt, std::function<void()> next);
  void DownloadArchives(int attempt, std::function<void()> next);
  void CheckAndMerge();
  void Finish();
  void UpdateCommand2();
  void Fetch(const char* path, std::function<void(const FetchResult&)> done);
  // The failure message: what was not done, its cause, what to do, the number.
  void TellFailure(const char* caption, const char* what, int error);

  ProgramState& s_;
  HttpFetch* fetch_ = nullptr;
  std::string mergeKey_;
  std::string infoText_;
  int archiveStatus_ = 0;
  bool busy_ = false;
  bool unreachable_ = false;  // this press found the server out of reach
  bool opened_ = false;
  bool backupsMade_ = false;
  bool closed_ = false;
};

// Shows the download window modally (after the opening message when the
// 20:30 archive is empty). The caller recounts the working archive and the
// current delays afterwards.
void OpenCollegamento(ProgramState& state, QWidget* parent);

}  // namespace kvt
