/*
 * Reports a failed step on standard error, flushing after each line.
 */
#include "app/pass_over.h"

#include <iostream>

namespace kvt {

void ReportPassedOverStep(std::string_view step, std::string_view what) {
  std::cerr << "kvt-serovanta: step " << step << " failed: " << what << std::endl;
}

}  // namespace kvt
