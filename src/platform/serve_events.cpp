/*
 * Spins a local event loop on the calling thread while a worker runs the job, then joins the
 * worker before reading its exception.
 */
#include "platform/serve_events.h"

#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <thread>

namespace kvt {

void RunServingEvents(const std::function<void()>& work, int tickMs, const std::function<void()>& tick) {
  QEventLoop loop;
  QTimer timer;
  if (tick) QObject::connect(&timer, &QTimer::timeout, &loop, tick);
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued, so a job that ends before exec() starts still stops the loop once it runs.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  timer.start(tickMs);
  loop.exec();
  worker.join();
  timer.stop();
  if (tick) tick();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kvt
