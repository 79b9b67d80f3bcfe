// What the two receipt windows share: while a print job of the program runs
// (PrintJobName set) the window refuses to close; Escape is "Annulla" and
// Enter presses no button (the text boxes take it).
#pragma once

#include <QDialog>

#include <functional>

namespace kvt {

struct ProgramState;

class ReceiptDialog : public QDialog {
 public:
  ReceiptDialog(ProgramState& state, QWidget* parent) : QDialog(parent), jobState_(state) {}

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ProgramState& jobState_;
};

// Shows a receipt window; opened to print at once (MsgTitle "1") it prints
// through `print`, closes and leaves MsgTitle empty.
void RunReceiptWindow(ProgramState& state, QDialog& window, bool printsAtOnce, const std::function<void()>& print);

}  // namespace kvt
