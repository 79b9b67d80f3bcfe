// The windows' side of the print devices: the platform message box, the
// preview window of a recorded document, the hourglass and the print jobs
// drawn on a worker.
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
  // Draws on a worker; without a window's own watch a progress window
  // ("Stampa in corso:") shows the pages and offers "Annulla:".
  void RunPrintJob(int pages, const PrintJobWatch& watch, const PrintJobDrawing& drawing) override;

  // Test hook: answers every message box instead of showing it.
  using Responder = std::function<int(const std::string& text, int style, const std::string& title)>;
  static Responder& TestResponder();

 private:
  QWidget* parent_;
};

}  // namespace kvt
