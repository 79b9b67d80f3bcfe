// The core test program has no main of its own: its hook listener joins
// before the tests run.
#include "hook_listener.h"

namespace kvt::testing {
namespace {

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new HookListener(CoreHookChecks()));
  return true;
}();

}  // namespace
}  // namespace kvt::testing
