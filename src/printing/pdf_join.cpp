/*
 * Joins several PDF documents into one by copying their objects under new numbers and writing a
 * new cross-reference table and trailer. OpenPart first reads each document's table, trailer and
 * page tree, and all parts must pass before the output is opened. JoinPdfDocuments then gives out
 * the new numbers, and AppendRenumbered rewrites the references in each object as it is copied.
 * The first part supplies the header, catalog, information and page tree, and its tree is
 * rewritten to list the pages of all parts. Objects are read one at a time, so whole documents are
 * not held in memory.
 */
#include "printing/pdf_join.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/safe_file.h"

namespace kvt {

namespace {

// Lets File close its stream on every way out, including the early returns of OpenPart.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
      return true;
    default:
      return false;
  }
}

// Open and Close stand for arrays, dictionaries and braces alike, so callers can count nesting
// without matching the kinds of bracket. Word covers numbers and keywords.
enum class Tok { End, Name, Word, Open, Close, String };
// Positions in the lexed text rather than a copy; Lexer::Text turns them into a view, and an End
// token gives an empty one.
struct Token {
  Tok kind = Tok::End;
  std::size_t begin = 0, end = 0;
};

// The tokens of an object's text, strings and names taken whole so that
// nothing inside them passes for a reference.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}
  std::string_view Text(const Token& t) const { return s_.substr(t.begin, t.end - t.begin); }
  // Moves past one token, skipping blanks and comments before it. The lexer is only a view and a
  // position, so callers look ahead by copying it and keep the copy only if what follows fits.
  Token Next() {
    while (at_ < s_.size()) {
      if (IsSpace(s_[at_])) {
        ++at_;
      } else if (s_[at_] == '%') {
        while (at_ < s_.size() && s_[at_] != '\n' && s_[at_] != '\r') ++at_;
      } else {
        break;
      }
    }
    const std::size_t b = at_;
    if (at_ >= s_.size()) return {Tok::End, b, b};
    const char c = s_[at_];
    if (c == '/') {
      ++at_;
      while (at_ < s_.size() && !IsSpace(s_[at_]) && !IsDelimiter(s_[at_])) ++at_;
      return {Tok::Name, b, at_};
    }
    if (c == '(') {
      // Parentheses may nest inside a string, and a backslash takes the next character with it:
      // "(a(b)\))" is one token, ending at the last parenthesis.
      int depth = 0;
      while (at_ < s_.size()) {
        const char d = s_[at_++];
        if (d == '\\') {
          if (at_ < s_.size()) ++at_;
        } else if (d == '(') {
          ++depth;
        } else if (d == ')' && --depth == 0) {
          break;
        }
      }
      return {Tok::String, b, at_};
    }
    if (c == '<') {
      if (at_ + 1 < s_.size() && s_[at_ + 1] == '<') {
        at_ += 2;
        return {Tok::Open, b, at_};
      }
      while (at_ < s_.size() && s_[at_] != '>') ++at_;
      if (at_ < s_.size()) ++at_;
      return {Tok::String, b, at_};
    }
    if (c == '>') {
      // A lone ">" is still passed as one byte, so the lexer always moves on.
      at_ += at_ + 1 < s_.size() && s_[at_ + 1] == '>' ? 2 : 1;
      return {Tok::Close, b, at_};
    }
    if (c == '[' || c == '{') return ++at_, Token{Tok::Open, b, at_};
    if (c == ']' || c == '}' || c == ')') return ++at_, Token{Tok::Close, b, at_};
    while (at_ < s_.size() && !IsSpace(s_[at_]) && !IsDelimiter(s_[at_])) ++at_;
    return {Tok::Word, b, at_};
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
};

std::optional<long long> Integer(std::string_view s) {
  // Eighteen digits always fit in a long long, so the sum below cannot overflow. Signs are
  // refused, so a result is never negative.
  if (s.empty() || s.size() > 18) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The object a reference starting at `first` names ("12 0 R"), the lexer
// left after it; nothing when the tokens are not one.
std::optional<long long> ReferenceAt(const Lexer& lex, const Token& first, Lexer& after, Token& last) {
  if (first.kind != Tok::Word) return std::nullopt;
  const auto number = Integer(lex.Text(first));
  if (!number) return std::nullopt;
  // Works on a copy, so a failed match uses up nothing. In "[1 2 3 0 R]" the tries at 1 and 2
  // fail, and the one at 3 still finds the reference to object 3.
  Lexer look = lex;
  const Token gen = look.Next();
  if (gen.kind != Tok::Word || !Integer(look.Text(gen))) return std::nullopt;
  last = look.Next();
  if (last.kind != Tok::Word || look.Text(last) != "R") return std::nullopt;
  after = look;
  return number;
}

// The value after `key` (a name) among the tokens of `text`: a reference's
// number, else nothing.
std::optional<long long> ReferenceOf(std::string_view text, std::string_view key) {
  Lexer lex(text);
  for (Token t = lex.Next(); t.kind != Tok::End; t = lex.Next()) {
    // The first name equal to the key decides: if no reference follows it, the search ends with
    // nothing.
    if (t.kind != Tok::Name || lex.Text(t) != key) continue;
    Lexer after = lex;
    Token last;
    const Token first = lex.Next();
    return ReferenceAt(lex, first, after, last);
  }
  return std::nullopt;
}

// The page tree's own entries swapped for those of the joined document.
struct TreeSwap {
  std::string_view kids;  // "n 0 R" of every page, in order
  long long count = 0;
};

// Appends `body` (an object's text after its "n g obj") to `out`, every
// reference renumbered by `renumber` (false for one naming an object it has
// not); from a stream's keyword on the bytes are copied as they are.
template <class Renumber>
bool AppendRenumbered(std::string_view body, const Renumber& renumber, const TreeSwap* swap, std::string& out) {
  Lexer lex(body);
  // Everything before this position is already in `out` or has been replaced. Text is copied only
  // when a replacement is due, so the spacing and all other tokens stay as written: with 5
  // becoming 12, "/Font 5 0 R /X" gives "/Font ", then "12 0 R", then the rest.
  std::size_t copied = 0;
  auto copyTo = [&](std::size_t at) {
    out.append(body.substr(copied, at - copied));
    copied = at;
  };
  for (Token t = lex.Next(); t.kind != Tok::End; t = lex.Next()) {
    const std::string_view text = lex.Text(t);
    // The data of a stream is arbitrary bytes that could look like references, so reading tokens
    // stops here and the tail is appended whole after the loop. The stream's dictionary comes
    // before the keyword and has been renumbered by then.
    if (t.kind == Tok::Word && (text == "stream" || text == "endobj")) break;
    if (swap && t.kind == Tok::Name && text == "/Kids") {
      Lexer look = lex;
      Token open = look.Next();
      if (open.kind != Tok::Open || look.Text(open) != "[") return false;
      int depth = 1;
      Token close;
      // Finds the bracket that closes the list, counting nested ones; running out of tokens first
      // means a broken object.
      while (depth > 0) {
        close = look.Next();
        if (close.kind == Tok::End) return false;
        if (close.kind == Tok::Open) ++depth;
        if (close.kind == Tok::Close) --depth;
      }
      copyTo(open.begin);
      out += "[\n";
      out += swap->kids;
      out += ']';
      copied = close.end;
      // Resumes after the old list, so its references are not renumbered a second time into the
      // output.
      lex = look;
      continue;
    }
    if (swap && t.kind == Tok::Name && text == "/Count") {
      Lexer look = lex;
      const Token n = look.Next();
      if (n.kind != Tok::Word || !Integer(look.Text(n))) return false;
      copyTo(n.begin);
      out += std::to_string(swap->count);
      copied = n.end;
      lex = look;
      continue;
    }
    Lexer after = lex;
    Token last;
    if (const auto number = ReferenceAt(lex, t, after, last)) {
      const long long renumbered = renumber(*number);
      // Zero marks an object that is left out or does not exist. Failing is better than writing a
      // reference to nothing or to the wrong object.
      if (renumbered <= 0) return false;
      copyTo(t.begin);
      out += std::to_string(renumbered);
      out += " 0 R";
      copied = last.end;
      lex = after;
    }
  }
  out.append(body.substr(copied));
  return true;
}

// One document to join: where its objects are, and what they become.
struct Part {
  File file;
  std::uint64_t xrefAt = 0;
  std::vector<std::uint64_t> offset;                   // by object number; 0 none
  std::vector<std::pair<std::uint64_t, long long>> order;  // (offset, number) in file order
  std::vector<std::size_t> place;                      // by number: its index in `order`
  long long catalog = 0, info = 0, tree = 0;
  std::string id;  // the trailer's identifier, as written
  std::vector<long long> kids;
  long long count = 0;
  std::vector<long long> renumbered;  // by old number; 0 left out
};

// A short read counts as failure, so on success `buf` holds exactly `size` bytes.
bool ReadAt(std::FILE* f, std::uint64_t at, std::size_t size, std::string& buf) {
  buf.resize(size);
  if (fseeko(f, static_cast<off_t>(at), SEEK_SET) != 0) return false;
  return std::fread(buf.data(), 1, size, f) == size;
}

// The text of object `index` (of the file order), from its number on.
bool ReadObject(Part& part, std::size_t index, std::string& buf) {
  // An object is taken to reach to the start of the next one in the file, or to the
  // cross-reference table for the last one. This avoids working out stream lengths, and it needs
  // `order` sorted by offset with every offset before xrefAt.
  const std::uint64_t begin = part.order[index].first;
  const std::uint64_t end = index + 1 < part.order.size() ? part.order[index + 1].first : part.xrefAt;
  return end > begin && ReadAt(part.file.get(), begin, static_cast<std::size_t>(end - begin), buf);
}

// The text after "n g obj" of the object `number`, which it must begin with.
std::optional<std::string_view> BodyOf(std::string_view object, long long number) {
  Lexer lex(object);
  // The three tokens are read in this order because each declarator is finished before the next
  // begins. Comparing the number found with the one expected catches a table entry that points at
  // another object.
  const Token n = lex.Next(), g = lex.Next(), obj = lex.Next();
  if (Integer(lex.Text(n)) != number || !Integer(lex.Text(g)) || lex.Text(obj) != "obj") return std::nullopt;
  return object.substr(obj.end);
}

// On success `body` is a view into `buf`, so it lasts only until `buf` is filled again. Numbers of
// 0, beyond the table or without an offset are refused before they are used as an index.
bool ReadNumbered(Part& part, long long number, std::string& buf, std::string_view& body) {
  if (number <= 0 || static_cast<std::size_t>(number) >= part.offset.size() || part.offset[number] == 0) return false;
  if (!ReadObject(part, part.place[number], buf)) return false;
  const auto b = BodyOf(buf, number);
  if (!b) return false;
  body = *b;
  return true;
}

// Fills `part` from the end of the file backwards: the startxref position, the table, the trailer,
// then the catalog and page tree. On false the part may be half filled and must not be used.
bool OpenPart(const std::filesystem::path& path, Part& part) {
  part.file.reset(std::fopen(path.c_str(), "rb"));
  std::FILE* f = part.file.get();
  if (!f || fseeko(f, 0, SEEK_END) != 0) return false;
  const off_t size = ftello(f);
  if (size <= 0) return false;
  std::string buf;
  // The position of the table is looked for in the last 1024 bytes, or in the whole file if it is
  // shorter. The last "startxref" found counts.
  const std::size_t tail = static_cast<std::size_t>(std::min<off_t>(size, 1024));
  if (!ReadAt(f, static_cast<std::uint64_t>(size) - tail, tail, buf)) return false;
  const auto mark = buf.rfind("startxref");
  if (mark == std::string::npos) return false;
  {
    // 9 is the length of "startxref".
    Lexer lex(std::string_view(buf).substr(mark + 9));
    const auto at = Integer(lex.Text(lex.Next()));
    if (!at || *at <= 0 || *at >= size) return false;
    part.xrefAt = static_cast<std::uint64_t>(*at);
  }
  // The table and the trailer after it.
  if (!ReadAt(f, part.xrefAt, static_cast<std::size_t>(size - static_cast<off_t>(part.xrefAt)), buf)) return false;
  Lexer lex(buf);
  // Only the plain text table is read; a document whose startxref leads to anything else, such as
  // a cross-reference stream, is refused.
  if (lex.Text(lex.Next()) != "xref") return false;
  for (;;) {
    const Token t = lex.Next();
    if (lex.Text(t) == "trailer") break;
    // Each section starts with its first object number and its entry count: "3 2" is followed by
    // the entries of objects 3 and 4, and the vector grows to 5. At the end of the text Integer
    // gets an empty view and gives nothing, so a table cut short ends in failure rather than an
    // endless loop.
    const auto first = Integer(lex.Text(t));
    const auto count = Integer(lex.Text(lex.Next()));
    // Limits how far a damaged count can make the vector grow.
    if (!first || !count || *first + *count > 50'000'000) return false;
    if (part.offset.size() < static_cast<std::size_t>(*first + *count))
      part.offset.resize(static_cast<std::size_t>(*first + *count), 0);
    for (long long i = 0; i < *count; ++i) {
      const auto at = Integer(lex.Text(lex.Next()));
      const auto gen = Integer(lex.Text(lex.Next()));
      const std::string_view kind = lex.Text(lex.Next());
      if (!at || !gen || (kind != "n" && kind != "f")) return false;
      if (kind == "n" && *first + i > 0) {
        // Output objects are all written with generation 0, so other generations are refused. The
        // offset must lie before the table because ReadObject uses the table as the end of the
        // last object.
        if (*gen != 0 || *at <= 0 || static_cast<std::uint64_t>(*at) >= part.xrefAt) return false;
        part.offset[static_cast<std::size_t>(*first + i)] = static_cast<std::uint64_t>(*at);
      }
    }
  }
  // The trailer: a document of its own, not an update of another.
  const std::string_view trailer = std::string_view(buf).substr(std::string_view(buf).find("trailer"));
  // A /Prev would mean that more objects are listed in an earlier table, which is not followed
  // here.
  if (trailer.find("/Prev") != std::string_view::npos || trailer.find("/Encrypt") != std::string_view::npos)
    return false;
  part.catalog = ReferenceOf(trailer, "/Root").value_or(0);
  part.info = ReferenceOf(trailer, "/Info").value_or(0);
  // The information object is optional: a number the table does not hold is treated as none, while
  // a missing catalog fails further down.
  if (part.info < 0 || static_cast<std::size_t>(part.info) >= part.offset.size() || part.offset[part.info] == 0)
    part.info = 0;
  {
    Lexer t(trailer);
    for (Token k = t.Next(); k.kind != Tok::End; k = t.Next()) {
      if (k.kind != Tok::Name || t.Text(k) != "/ID") continue;
      const Token open = t.Next();
      Token close = open;
      for (int depth = open.kind == Tok::Open ? 1 : 0; depth > 0;) {
        close = t.Next();
        if (close.kind == Tok::End) return false;
        if (close.kind == Tok::Open) ++depth;
        if (close.kind == Tok::Close) --depth;
      }
      // Copied out as a string because `trailer` looks into `buf`, which is read over when the
      // catalog is fetched.
      part.id = std::string(trailer.substr(open.begin, close.end - open.begin));
      break;
    }
  }
  for (std::size_t n = 1; n < part.offset.size(); ++n)
    if (part.offset[n] != 0) part.order.emplace_back(part.offset[n], static_cast<long long>(n));
  std::sort(part.order.begin(), part.order.end());
  if (part.order.empty()) return false;
  part.place.assign(part.offset.size(), 0);
  for (std::size_t i = 0; i < part.order.size(); ++i) {
    // Two numbers at one offset would leave the first with no length, as an object ends where the
    // next begins.
    if (i > 0 && part.order[i].first == part.order[i - 1].first) return false;
    // The reverse of `order`: from an object number to its position in the file, so that
    // ReadNumbered can find where the object ends.
    part.place[static_cast<std::size_t>(part.order[i].second)] = i;
  }
  // The page tree, from the catalog.
  std::string_view body;
  if (!ReadNumbered(part, part.catalog, buf, body)) return false;
  // Keep the number before the next call, which refills `buf` and makes `body` look at the page
  // tree instead.
  part.tree = ReferenceOf(body, "/Pages").value_or(0);
  if (!ReadNumbered(part, part.tree, buf, body)) return false;
  Lexer tree(body);
  for (Token t = tree.Next(); t.kind != Tok::End; t = tree.Next()) {
    if (t.kind == Tok::Name && tree.Text(t) == "/Count") {
      part.count = Integer(tree.Text(tree.Next())).value_or(-1);
    } else if (t.kind == Tok::Name && tree.Text(t) == "/Kids") {
      if (tree.Text(tree.Next()) != "[") return false;
      // Every element must be a reference. The End token is not one, so a list without its closing
      // bracket returns false instead of looping.
      for (Token k = tree.Next(); k.kind != Tok::Close; k = tree.Next()) {
        Lexer after = tree;
        Token last;
        const auto kid = ReferenceAt(tree, k, after, last);
        if (!kid) return false;
        part.kids.push_back(*kid);
        tree = after;
      }
    }
  }
  return part.count >= 0 && !part.kids.empty();
}

// Writes what it is given, counting the bytes and keeping the first failure.
class Output {
 public:
  explicit Output(std::FILE* f) : f_(f) {}
  void Write(std::string_view s) {
    if (error_ != 0 || s.empty()) return;
    // Falls back to EIO so that a failed write is never recorded as 0, which means no error.
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size()) error_ = errno != 0 ? errno : EIO;
    at_ += s.size();
  }
  std::uint64_t At() const { return at_; }
  int Error() const { return error_; }
  void Fail(int error) {
    if (error_ == 0) error_ = error;
  }

 private:
  std::FILE* f_;
  std::uint64_t at_ = 0;
  int error_ = 0;
};

}  // namespace

// Result Failed with `error` 0 means that no system error code is known, for instance when an
// input cannot be parsed. Once the output has been opened and taken over by `file`, failing or
// stopping leaves it empty, not half written.
PdfJoin JoinPdfDocuments(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& out,
                         const std::atomic<bool>* stop, int& error) {
  error = 0;
  File file;
  auto leaveEmpty = [&](PdfJoin result) {
    file.reset();  // what it holds back written first, then emptied
    (void)EmptyProgramFile(out.parent_path(), out);
    return result;
  };
  if (paths.empty()) return leaveEmpty(PdfJoin::Failed);
  std::vector<Part> parts(paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (!OpenPart(paths[k], parts[k])) return leaveEmpty(PdfJoin::Failed);

  // New numbers in the order the objects are written; the later parts'
  // catalogs, information and page trees give way to the first part's.
  long long next = 1;
  // Numbers run on from part to part. With two parts of five objects, the first takes 1 to 5; the
  // second loses its catalog, information and page tree, so its other two become 6 and 7 and
  // `next` ends at 8.
  for (std::size_t k = 0; k < parts.size(); ++k) {
    Part& part = parts[k];
    part.renumbered.assign(part.offset.size(), 0);
    for (const auto& [at, number] : part.order) {
      if (k > 0 && (number == part.catalog || number == part.info || number == part.tree)) continue;
      part.renumbered[static_cast<std::size_t>(number)] = next++;
    }
    // The pages of a later part name their old page tree as parent; sending that number to the
    // first part's tree ties them to the joined one. The dropped catalog and information stay 0,
    // so a reference to either makes the join fail.
    if (k > 0) part.renumbered[static_cast<std::size_t>(part.tree)] = parts[0].renumbered[parts[0].tree];
  }
  std::string kids;
  long long count = 0;
  for (const Part& part : parts) {
    for (long long kid : part.kids) {
      if (kid <= 0 || static_cast<std::size_t>(kid) >= part.renumbered.size() || part.renumbered[kid] == 0)
        return leaveEmpty(PdfJoin::Failed);
      kids += std::to_string(part.renumbered[kid]);
      kids += " 0 R\n";
    }
    // The joined total is the sum of the counts the parts state, not the number of kids, since a
    // kid may itself be a node with several pages.
    count += part.count;
  }

  // A fresh temporary of the caller's: its folder stands for the program's.
  // Opened without emptying, then emptied only once the file opened is the
  // one at its name: a link put there meanwhile is never written through.
  ProgramFileStatus status = ProgramFileStatus::Ok;
  const int fd = OpenProgramFileToWrite(out.parent_path(), out, WriteOpening::Append, &status);
  if (fd < 0) {
    error = status == ProgramFileStatus::DiskFull ? ENOSPC : 0;
    return PdfJoin::Failed;
  }
  // Device and inode together identify a file. lstat looks at the name itself without following a
  // link, so a link there fails the regular file test.
  struct stat opened {}, named {};
  if (::fstat(fd, &opened) != 0 || ::lstat(out.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
      opened.st_dev != named.st_dev || opened.st_ino != named.st_ino || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return PdfJoin::Failed;
  }
  // From here on `file` owns the descriptor and closes it; only if fdopen fails must it be closed
  // by hand. The "w" of fdopen does not empty the file, which is why ftruncate did so above.
  file.reset(::fdopen(fd, "wb"));
  if (!file) {
    error = errno;
    ::close(fd);
    return PdfJoin::Failed;
  }
  // The buffer must be set before anything is written to the stream.
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);
  Output o(file.get());
  // One slot for each new number, with slot 0 unused, so the size is the highest number plus one.
  std::vector<std::uint64_t> placed(static_cast<std::size_t>(next), 0);
  std::string buf, text;
  // The header (the version and the binary mark) as the first part has it.
  if (!ReadAt(parts[0].file.get(), 0, static_cast<std::size_t>(parts[0].order[0].first), buf) ||
      !buf.starts_with("%PDF-"))
    return leaveEmpty(PdfJoin::Failed);
  o.Write(buf);
  const TreeSwap swap{kids, count};
  for (std::size_t k = 0; k < parts.size() && o.Error() == 0; ++k) {
    Part& part = parts[k];
    // Gives 0 for a number outside the part's table, which AppendRenumbered takes as failure.
    const auto renumber = [&part](long long n) {
      return n > 0 && static_cast<std::size_t>(n) < part.renumbered.size() ? part.renumbered[n] : 0;
    };
    for (std::size_t i = 0; i < part.order.size() && o.Error() == 0; ++i) {
      // Asked before each object, so a stop takes effect within one object's work.
      if (stop && stop->load()) return leaveEmpty(PdfJoin::Stopped);
      const long long number = part.order[i].second;
      const long long renumbered = part.renumbered[static_cast<std::size_t>(number)];
      // Left out, or a later part's page tree standing for the joined one.
      if (renumbered == 0 || (k > 0 && number == part.tree)) continue;
      if (!ReadObject(part, i, buf)) return leaveEmpty(PdfJoin::Failed);
      const auto body = BodyOf(buf, number);
      if (!body) return leaveEmpty(PdfJoin::Failed);
      // The body starts right after the old "obj" and brings its own white space or bracket, so
      // nothing is added between them.
      text = std::to_string(renumbered) + " 0 obj";
      if (!AppendRenumbered(*body, renumber, k == 0 && number == part.tree ? &swap : nullptr, text))
        return leaveEmpty(PdfJoin::Failed);
      // The offset must be taken before the object is written, as it points at the object's
      // number.
      placed[static_cast<std::size_t>(renumbered)] = o.At();
      o.Write(text);
    }
  }
  // Taken before the table is written, because startxref must name the place where "xref" begins.
  const std::uint64_t xrefAt = o.At();
  text = "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  char entry[32];
  for (long long n = 1; n < next; ++n) {
    // The format wants entries of exactly 20 bytes: ten digits, a blank, five digits, a blank, the
    // letter and a two-byte line end, here a blank and a newline. Offset 1234 becomes "0000001234
    // 00000 n ".
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(placed[n]));
    text += entry;
    // Written out in pieces above 64 KiB so a long table does not pile up in memory; what remains
    // goes out with the trailer.
    if (text.size() > (1 << 16)) o.Write(text), text.clear();
  }
  const auto renumberedOf = [&](long long n) { return std::to_string(parts[0].renumbered[n]) + " 0 R\n"; };
  // /Size is the highest object number plus one, which is what `next` holds, as the free entry 0
  // counts too.
  text += "trailer\n<<\n/Size " + std::to_string(next) + "\n";
  if (parts[0].info > 0) text += "/Info " + renumberedOf(parts[0].info);
  text += "/Root " + renumberedOf(parts[0].catalog);
  if (!parts[0].id.empty()) text += "/ID " + parts[0].id + "\n";
  text += ">>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  o.Write(text);
  // Much of the output may still be in the buffer, so a full disk can show up only here or on
  // closing. Both results are checked before the join counts as done.
  if (std::fflush(file.get()) != 0) o.Fail(errno != 0 ? errno : EIO);
  // release() gives up ownership first, so the stream is not closed a second time when `file` goes
  // or leaveEmpty resets it.
  if (std::fclose(file.release()) != 0) o.Fail(errno != 0 ? errno : EIO);
  if (o.Error() != 0) {
    error = o.Error();
    return leaveEmpty(PdfJoin::Failed);
  }
  return PdfJoin::Joined;
}

}  // namespace kvt
