// The about box "Forum": title, version, the maker's home page and mail
// address (both open through the desktop when clicked). It doubles as the
// wait notice while the background picture is prepared: then it is pinned,
// taller, without "OK", and refuses to close.
#pragma once

#include <QDialog>
#include <QLabel>

#ifndef KVT_HOME_PAGE_ADDRESS
#define KVT_HOME_PAGE_ADDRESS "https://kvt-serovanta.example.org"
#endif
#ifndef KVT_SUPPORT_MAIL_ADDRESS
#define KVT_SUPPORT_MAIL_ADDRESS "assistenza@kvt-serovanta.example.org"
#endif

class QPushButton;
class QFrame;

namespace kvt {

struct ProgramState;

// Build-time settings: the maker's home page and support mail address.
inline constexpr const char* HomePageAddress = KVT_HOME_PAGE_ADDRESS;
inline constexpr const char* SupportMailAddress = KVT_SUPPORT_MAIL_ADDRESS;

// A label that answers a click.
class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class Forum : public QDialog {
  Q_OBJECT
 public:
  explicit Forum(ProgramState& state, QWidget* parent = nullptr);

  // Wait notice: pinned, no "OK", tall enough to show "Attendi:".
  void ShowAsWaitNotice();
  void reject() override;  // Esc: refused while pinned

  QLabel* lblTitle() const { return lblTitle_; }
  QLabel* lblVersion() const { return lblVersion_; }
  ClickableLabel* lblDescription() const { return lblDescription_; }
  ClickableLabel* lblDisclaimer() const { return lblDisclaimer_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QLabel* picIcon() const { return picIcon_; }
  QFrame* Line1(std::size_t i) const { return Line1_[i]; }
  QPushButton* ComAttesa() const { return ComAttesa_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QFrame* Line1_[2]{};
  QLabel* lblTitle_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  ClickableLabel* lblDescription_ = nullptr;
  ClickableLabel* lblDisclaimer_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QLabel* picIcon_ = nullptr;
  QPushButton* ComAttesa_ = nullptr;
  void lblDescription_Click();
  void lblDisclaimer_Click();
  ProgramState& state_;
};

}  // namespace kvt
