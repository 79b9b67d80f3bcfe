// "CollegamentoAgg": fetches the server's version file when it opens and
// says whether another version of the program is published.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace kvt {

struct ProgramState;
class HttpFetch;

class CollegamentoAgg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLeftSlot = 75;
  static constexpr int kTopSlot = 76;

  CollegamentoAgg(ProgramState& state, QWidget* parent = nullptr);

  // The message box of a failed check (title, text): the program's platform
  // box; tests replace it, an empty notice puts the box back. Returns the
  // previous one.
  using FailureNotice = std::function<void(QWidget* owner, const std::string& title, const std::string& text)>;
  static FailureNotice SetFailureNotice(FailureNotice notice);

  QLabel* Label1() const { return Label1_; }
  QLabel* Label2() const { return Label2_; }
  QLabel* Label3() const { return Label3_; }
  QPushButton* Command1() const { return Command1_; }

  bool CheckDone() const { return checkDone_; }
  int UpdateAvailable() const { return updateAvailable_; }
  const std::string& NewVersionText() const { return newVersionText_; }
  std::string UpdatePageAddress() const;

 signals:
  void CheckFinished();

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label3_ = nullptr;
  QPushButton* Command1_ = nullptr;
  void FetchUpdateVersionFile(int attempt);
  void CompareProgramVersion();

  ProgramState& s_;
  HttpFetch* fetch_ = nullptr;
  std::string newVersionText_;
  int updateAvailable_ = 0;
  bool started_ = false;
  bool checkDone_ = false;
  bool closed_ = false;
};

void OpenCollegamentoAgg(ProgramState& state, QWidget* parent);

}  // namespace kvt
