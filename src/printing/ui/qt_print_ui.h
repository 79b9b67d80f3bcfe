// The windows' side of the print devices: the platform message box, the
// preview window of a recorded document and the hourglass.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "printing/print_types.h"

namespace kvt {

class QtPrintUi : public PrintUi {
 public:
  explicit QtPrintUi(QWidget* parent = nullptr) : parent_(parent) {}
  int MsgBox(const std::string& text, int style, const std::string& title) override;
  void ShowPreview(EasyPrint& doc) override;
  void SetBusy(bool busy) override;

  // Test hook: answers every message box instead of showing it.
  using Responder = std::function<int(const std::string& text, int style, const std::string& title)>;
  static Responder& TestResponder();

 private:
  QWidget* parent_;
};

}  // namespace kvt
