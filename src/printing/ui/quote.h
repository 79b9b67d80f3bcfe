// The shares window "Quote:": the cost of the current system, the number of
// shares it is divided into (QuotaCount) and the cost of one share.
#pragma once

#include <QDialog>
#include <array>

#include "core/numeric.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace kvt {

struct ProgramState;

class Quote : public QDialog {
  Q_OBJECT
 public:
  explicit Quote(ProgramState& state, QWidget* parent = nullptr);

  QLineEdit* Quotes() const { return quotes_; }
  QScrollBar* HScrSequele2() const { return scroll_; }
  QLabel* Labba(int i) const { return labba_[static_cast<std::size_t>(i)]; }
  QPushButton* CommQuote(int i) const { return i == 0 ? ok_ : cancel_; }
  QToolButton* ImageHelp() const { return help_; }
  Currency CostToDivide() const { return costToDivide_; }

  // Writes the cost of one share into Labba(4).
  void ShowShareCost();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnScroll(int value);
  void OnOk();

  ProgramState& s_;
  Currency costToDivide_;
  long long sharesFound_ = 0;  // the share count the window opened with
  bool scrollGuard_ = false;
  QGroupBox* frame1_ = nullptr;
  QLineEdit* quotes_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::array<QLabel*, 5> labba_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QToolButton* help_ = nullptr;
};

// Shows the shares window modally.
void ShowQuote(ProgramState& state, QWidget* parent);

}  // namespace kvt
