// The system merge and the download merge are two different things with
// results of their own: one file may include both headers. That this file
// compiles is the check.
#include <type_traits>

#include "archive/download_merge.h"
#include "system/system_merge.h"

namespace kvt::testing {

static_assert(std::is_class_v<SystemMergeResult>);
static_assert(std::is_enum_v<MergeOutcome>);
static_assert(std::is_enum_v<DownloadMergeOutcome>);

}  // namespace kvt::testing
