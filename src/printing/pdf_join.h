// One PDF document made of several, each a run of whole pages drawn apart
// (the pages of a long job drawn on several workers at once): their objects
// renumbered into one file, their pages in the order of the parts under one
// page tree, the first part's document information kept. Streams are copied
// as they are, so every page shows exactly as in its part.
#pragma once

#include <atomic>
#include <filesystem>
#include <vector>

namespace kvt {

enum class PdfJoin { Joined, Stopped, Failed };

// Writes `out` from `parts` (classic cross-reference tables, as the print
// engine writes them), streamed: no document is held whole in memory. On
// Failed `error` is the errno of a failed write (0 when a part could not be
// read as a document) and `out` is left empty (as it was when it could not
// be opened); `stop` is looked at between objects (Stopped, `out` left
// empty too).
PdfJoin JoinPdfDocuments(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& out,
                         const std::atomic<bool>* stop, int& error);

}  // namespace kvt
