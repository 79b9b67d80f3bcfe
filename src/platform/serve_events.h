// Long work of a window done on a thread of its own while the window's
// thread keeps serving its events (repaints, moves, a stop button).
#pragma once

#include <functional>

namespace kvt {

// Runs `work` on a worker and returns once it is done, calling `tick` on
// the calling thread every `tickMs` meanwhile and once at the end. The work
// touches no widget; an exception it throws is thrown here.
void RunServingEvents(const std::function<void()>& work, int tickMs, const std::function<void()>& tick);

}  // namespace kvt
