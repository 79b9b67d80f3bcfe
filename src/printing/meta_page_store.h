// Where the metafile print device keeps its finished pages: each page is
// written in a compact form (fonts and pen / brush / colour sets stored once
// and named by number) to a temporary file that is removed when the store
// goes, and read back one page at a time, so a document of thousands of
// pages costs a few bytes of memory per page. When no temporary file can be
// made the compact pages stay in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "printing/meta_page.h"

namespace kvt {

class MetaPageStore {
 public:
  MetaPageStore() = default;
  ~MetaPageStore();
  MetaPageStore(const MetaPageStore&) = delete;
  MetaPageStore& operator=(const MetaPageStore&) = delete;

  // Drops every page.
  void Clear();
  void Append(const MetaPage& page);
  std::size_t Count() const { return pages_.size(); }
  // Page `index` (0-based) as it was appended. A job prints the pages on a
  // worker while the window may show one: reads and appends take turns.
  MetaPage Load(std::size_t index) const;

  bool OnDisk() const { return file_ != nullptr; }
  // The compact bytes of every page (in the file or in memory).
  std::uint64_t StoredBytes() const { return stored_; }

 private:
  struct Look {
    std::uint32_t textColor = 0, bkColor = 0;
    int flags = 0;
    MetaPen pen;
    MetaBrush brush;
    friend bool operator==(const Look&, const Look&) = default;
  };
  struct Where {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
  };
  std::uint32_t FontIndex(const MetaFont& f);
  std::uint32_t LookIndex(const Look& l);
  void Encode(const MetaPage& page, std::string& out);
  MetaPage Decode(const std::string& bytes) const;

  std::FILE* file_ = nullptr;
  bool fileTried_ = false;
  std::vector<Where> pages_;
  std::vector<std::string> inMemory_;  // without a file: the compact pages
  std::vector<MetaFont> fonts_;
  std::vector<Look> looks_;
  std::vector<std::shared_ptr<const PrintImage>> images_;
  std::uint64_t stored_ = 0;
  std::string buffer_;
  mutable std::string readBuffer_;
  mutable std::mutex mutex_;
};

}  // namespace kvt
