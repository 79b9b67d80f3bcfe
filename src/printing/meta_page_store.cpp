/*
 * Turns each recorded page into a compact run of bytes and back, keeping the bytes in a temporary
 * file or in memory. Append encodes under the lock and writes at the end of the stored bytes,
 * while Load finds the page by its index, reads its bytes and decodes them. The bytes name fonts,
 * looks and images by their position in tables shared by all pages, so those tables only grow
 * until Clear drops them together with the pages.
 */
#include "printing/meta_page_store.h"

#include <cstring>
#include <stdexcept>

namespace kvt {

namespace {

// Copies the value's raw bytes with no tag or length, so Decode must read the same types in the
// same order as Encode put them.
template <class T>
void Put(std::string& out, const T& v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

// Keeps a reference to the bytes, so the string must outlive the reader. A read past the end
// throws instead of returning a partial value.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}
  template <class T>
  T Get() {
    T v{};
    if (at_ + sizeof(T) > s_.size()) throw std::runtime_error("recorded page damaged");
    std::memcpy(&v, s_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  std::string Text(std::size_t n) {
    if (at_ + n > s_.size()) throw std::runtime_error("recorded page damaged");
    std::string t = s_.substr(at_, n);
    at_ += n;
    return t;
  }

 private:
  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace

MetaPageStore::~MetaPageStore() {
  if (file_) std::fclose(file_);
}

// The file stays open and is reused: with stored_ at 0 the next page overwrites the old bytes from
// the start.
void MetaPageStore::Clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  pages_.clear();
  inMemory_.clear();
  fonts_.clear();
  looks_.clear();
  images_.clear();
  stored_ = 0;
  if (file_) std::rewind(file_);
}

// Called with the lock held, through Encode. An index once given out must keep its meaning, since
// stored pages refer to it.
std::uint32_t MetaPageStore::FontIndex(const MetaFont& f) {
  // Few fonts per document: the last ones used are searched first.
  for (std::size_t i = fonts_.size(); i-- > 0;)
    if (fonts_[i] == f) return static_cast<std::uint32_t>(i);
  fonts_.push_back(f);
  return static_cast<std::uint32_t>(fonts_.size() - 1);
}

std::uint32_t MetaPageStore::LookIndex(const Look& l) {
  for (std::size_t i = looks_.size(); i-- > 0;)
    if (looks_[i] == l) return static_cast<std::uint32_t>(i);
  looks_.push_back(l);
  return static_cast<std::uint32_t>(looks_.size() - 1);
}

// Writes a 12-byte head (width, height, operation count), so the result is not empty even for a
// page without operations; Load relies on that.
void MetaPageStore::Encode(const MetaPage& page, std::string& out) {
  out.clear();
  Put(out, static_cast<std::int32_t>(page.widthPx));
  Put(out, static_cast<std::int32_t>(page.heightPx));
  Put(out, static_cast<std::uint32_t>(page.ops.size()));
  for (const MetaOp& op : page.ops) {
    Put(out, static_cast<std::uint8_t>(op.kind));
    Put(out, op.x1);
    Put(out, op.y1);
    Put(out, op.x2);
    Put(out, op.y2);
    Put(out, FontIndex(op.font));
    Put(out, LookIndex(Look{op.textColor, op.bkColor, op.flags, op.pen, op.brush}));
    Put(out, static_cast<std::uint32_t>(op.text.size()));
    out += op.text;
    const bool image = op.image != nullptr;
    Put(out, static_cast<std::uint8_t>(image ? 1 : 0));
    if (image) {
      // Images are kept as shared pointers in memory, and only their index goes into the bytes.
      images_.push_back(op.image);
      Put(out, static_cast<std::uint32_t>(images_.size() - 1));
      Put(out, op.srcX);
      Put(out, op.srcY);
      Put(out, op.srcW);
      Put(out, op.srcH);
    }
  }
}

MetaPage MetaPageStore::Decode(const std::string& bytes) const {
  Reader r(bytes);
  MetaPage page;
  page.widthPx = r.Get<std::int32_t>();
  page.heightPx = r.Get<std::int32_t>();
  const auto count = r.Get<std::uint32_t>();
  page.ops.resize(count);
  for (MetaOp& op : page.ops) {
    op.kind = static_cast<MetaOp::Kind>(r.Get<std::uint8_t>());
    op.x1 = r.Get<double>();
    op.y1 = r.Get<double>();
    op.x2 = r.Get<double>();
    op.y2 = r.Get<double>();
    // A number outside the table makes at() throw.
    op.font = fonts_.at(r.Get<std::uint32_t>());
    const Look& look = looks_.at(r.Get<std::uint32_t>());
    op.textColor = look.textColor;
    op.bkColor = look.bkColor;
    op.flags = look.flags;
    op.pen = look.pen;
    op.brush = look.brush;
    op.text = r.Text(r.Get<std::uint32_t>());
    if (r.Get<std::uint8_t>() == 1) {
      op.image = images_.at(r.Get<std::uint32_t>());
      op.srcX = r.Get<double>();
      op.srcY = r.Get<double>();
      op.srcW = r.Get<double>();
      op.srcH = r.Get<double>();
    }
  }
  return page;
}

void MetaPageStore::Append(const MetaPage& page) {
  const std::lock_guard<std::mutex> lock(mutex_);
  Encode(page, buffer_);
  if (!fileTried_) {
    fileTried_ = true;
    file_ = std::tmpfile();  // removed by the system when closed
  }
  Where where{stored_, static_cast<std::uint32_t>(buffer_.size())};
  if (file_) {
    if (std::fseek(file_, static_cast<long>(stored_), SEEK_SET) != 0 ||
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      // The disk refused: this page and the next ones stay in memory; the
      // pages already written stay readable from the file.
      inMemory_.resize(pages_.size());
      // The resize before this fills the slots of pages held in the file with empty strings, so
      // that indexes agree: with pages 0 to 2 in the file, page 3 lands in inMemory_[3].
      inMemory_.push_back(buffer_);
      pages_.push_back(Where{0, 0});
      stored_ += buffer_.size();
      return;
    }
  } else {
    inMemory_.push_back(buffer_);
  }
  pages_.push_back(where);
  stored_ += buffer_.size();
}

MetaPage MetaPageStore::Load(std::size_t index) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (index >= pages_.size()) return MetaPage{};
  // An empty slot stands for a page held in the file.
  if (index < inMemory_.size() && !inMemory_[index].empty()) return Decode(inMemory_[index]);
  const Where& w = pages_[index];
  readBuffer_.resize(w.size);
  if (std::fflush(file_) != 0 || std::fseek(file_, static_cast<long>(w.offset), SEEK_SET) != 0 ||
      std::fread(readBuffer_.data(), 1, w.size, file_) != w.size)
    throw std::runtime_error("recorded page unreadable");
  return Decode(readBuffer_);
}

}  // namespace kvt
