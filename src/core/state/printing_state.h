// Printing choices shared by the windows that print.
#pragma once

#include <cstdint>
#include <string>

namespace kvt {

struct PrintingState {
  // Device name of the printer for the next print job ("PDF" writes a file).
  std::string CurrentPrinterName;
  // 1 = the current print job must not go on.
  std::int32_t PrintAborted = 0;
  // Which metafile preview window a new document binds to: 0 general, 1 listing.
  std::uint8_t PreviewWindowSelector = 0;
};

}  // namespace kvt
