// What the two receipt windows share: while a print job of the program runs
// (PrintJobName set) the window refuses to close; Escape is "Annulla" and
// Enter presses no button (the text boxes take it).
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QFont;
class QLabel;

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

// The receipt areas' controls, coloured and placed in twips.
namespace receipt_ui {
void SetText(QWidget* w, std::int32_t colour);
void SetBack(QWidget* w, std::int32_t colour);
// A white area at its place.
QWidget* WhiteArea(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A label placed at its corner and sized to its text.
QLabel* TextLabel(QWidget* parent, const QString& name, int left, int top, const QFont& font, const QString& text = {});
void SetLabel(QLabel* l, const std::string& text);
}  // namespace receipt_ui

}  // namespace kvt
