// The shared message box: one window serving every style code of the
// message-box protocol. The caller hands a style, a caption and up to four
// lines; the answer is the number of the button pressed (1..3), plus 10 when
// "Non visualizzare questo messaggio" was ticked.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <string>

#include "core/shell_hooks.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvt {

// Where everything goes for a style, in twips; plain data so it can be
// checked without a window.
struct AvvisoLayout {
  int boxWidth = 5040;
  std::array<int, 4> lineLeft{};      // lines 1..4
  std::array<bool, 3> buttonShown{};  // buttons 1..3
  std::array<int, 3> buttonLeft{};
  std::array<std::string, 3> buttonCaption{"Sì", "No", "Annulla"};
  int escButton = 2;
  int focusButton = 2;
  int icon = 0;  // 0 question mark, 1 exclamation mark, 2 skull
  bool checkBox = false;
  std::string captionOverride;  // set for style 114
};

// `titleWidthTwips`: the width the box's title needs in its title bar.
AvvisoLayout LayOutAvviso(int style, const std::array<int, 4>& lineWidthsTwips, int titleWidthTwips = 0);

// The three icons, 32 by 32, drawn in code.
QPixmap AvvisoIcon(int index);

class Avviso : public QDialog {
  Q_OBJECT
 public:
  explicit Avviso(QWidget* parent = nullptr);
  ~Avviso() override;

  // Shows the box modally and returns the answer.
  int Ask(const MessageRequest& request);
  // Lays the box out and shows it window-modal without waiting; the answer
  // arrives through Answered and Answer().
  void Present(const MessageRequest& request);
  int Answer() const { return answer_; }

  QLabel* LabAvviso1(int i) const { return lines_[static_cast<size_t>(i - 1)]; }
  QPushButton* CommAvv(int i) const { return buttons_[static_cast<size_t>(i - 1)]; }
  QCheckBox* CheckAvv() const { return check_; }
  QLabel* ImagAvv(int i) const { return icons_[static_cast<size_t>(i)]; }
  int BoxWidthTwips() const { return boxWidthTwips_; }
  int EscButton() const { return escButton_; }

 signals:
  void Answered(int answer);

 public slots:
  void reject() override;  // Esc and the window's close: the Esc button

 private:
  void LayOut(const MessageRequest& request);
  void Press(int index);
  void ResetForNextUse();

  std::array<QLabel*, 4> lines_{};
  std::array<QPushButton*, 3> buttons_{};
  std::array<QLabel*, 3> icons_{};
  QCheckBox* check_ = nullptr;
  int escButton_ = 2;
  int boxWidthTwips_ = 5040;
  int answer_ = 0;
  bool hadOverrideCursor_ = false;
  Qt::CursorShape savedCursor_ = Qt::ArrowCursor;
};

}  // namespace kvt
