// The PDF printer holding each page at its door until the test lets it
// through: a test sees what the window does while the pages are drawn.
#pragma once

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include "printing/ui/qt_printer.h"

namespace kvt::test {

class GatedPdfPrinter : public QtPrinter {
 public:
  GatedPdfPrinter() : QtPrinter(kPdfPrinterName) {}
  std::atomic<int> allowed{1 << 30};
  std::atomic<int> drawn{0};
  std::atomic<int> passed{0};  // pages let through the door
  std::atomic<bool> onWindowThread{false};

 protected:
  void PlayPage(QPainter& painter, MetaPagePlayer& player, const MetaPage& page, const QRectF& target) override {
    // Drawn on the window's thread, a held page would hold the window too.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      onWindowThread = true;
    } else {
      // A page passes once a place of the `allowed` is its own: pages drawn
      // on several workers at once never pass more.
      int n = passed.load();
      while (n >= allowed.load() || !passed.compare_exchange_weak(n, n + 1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = passed.load();
      }
    }
    QtPrinter::PlayPage(painter, player, page, target);
    ++drawn;
  }
};

}  // namespace kvt::test
