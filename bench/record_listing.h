// A listing recorded on the metafile device as the listing window records it.
#pragma once

#include <atomic>

#include "core/program_state.h"
#include "printing/listing_printer.h"
#include "printing/listing_sections.h"
#include "printing/printer_preview.h"

namespace kvt::bench {

// Records the listing of `request` at font choice `font` on `device` (the
// document ended); the outcome of the recording.
inline ListingOutcome RecordWholeListing(ProgramState& s, cPrinterPreview& device, int font,
                                         const ListingRequest& request) {
  device.SetOrientation(1);
  device.StartDoc();
  ListingPrinter out(device, *ListingFontChoiceOf(font));
  out.SetUpPage();
  const ListingPlan plan = PrepareListing(s, request);
  std::atomic<bool> stop{false};
  const ListingOutcome outcome = RecordListing(s, out, plan, request, stop);
  device.EndDoc();
  return outcome;
}

}  // namespace kvt::bench
