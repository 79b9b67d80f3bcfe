// The system's text forms: numbers written as a sign blank, digits and one
// trailing blank; items read back field by field; Windows-1252 in files,
// UTF-8 in memory; CR LF on writing, CR LF or LF on reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

// Conversions at the file boundary. Characters outside Windows-1252 become
// '?'; the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read
// as U+0081… and write back as the same bytes.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// True when the text goes into a file and back unchanged (every character is
// one of Windows-1252's).
bool FitsCp1252(std::string_view utf8);

// Str(n): a blank (or "-") then the digits, no trailing blank.
std::string Str(long long value);
// Str of a non-integer value: like Str, shortest form, no leading zero before
// the point (" .5", "-1.25"), "." as decimal point.
std::string StrReal(double value);
// The number item of a text file: Str(n) followed by one blank (" 12 ", "-3 ").
std::string NumberItem(long long value);
std::string NumberItemReal(double value);

// Trim: without the leading and trailing blanks; TrimBlanks also drops tabs.
std::string Trim(std::string_view text);
std::string TrimBlanks(std::string_view text);
// LTrim: without the leading blanks.
std::string TrimLeft(std::string_view text);

// Val: skips leading blanks, reads an optional sign, digits, one "." and
// digits, an optional exponent; stops at the first other character; 0 when
// nothing numeric is found.
double Val(std::string_view text);

// What a read of a file found.
enum class FileReadStatus { Ok, Missing, Folder, NotAFile, TooLarge, Failed };

// Opens a file to read it, never waiting: only a regular file opens (a pipe
// or a device in its place never blocks the caller). The descriptor, or -1
// with `status` telling what stands there.
int OpenFileToRead(const std::filesystem::path& path, FileReadStatus* status = nullptr);

// What stands at `path` for a reader (Ok: a regular file that opens), found
// the same way, without waiting.
FileReadStatus ProbeFileToRead(const std::filesystem::path& path);

// The whole content of a regular file of at most `maxBytes` (TooLarge when
// larger, whatever it grows to while read); `bytes` is set only on Ok.
FileReadStatus ReadRegularFile(const std::filesystem::path& path, std::string& bytes,
                               std::uintmax_t maxBytes = UINTMAX_MAX);

// The whole content of a regular file; false when it is missing, cannot be
// read, or is a folder or anything else than a file.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

// For the user, what stands where a file was expected ("una cartella", "una
// pipe o un dispositivo"); empty when that is no reason to name.
std::string NotAFileWords(FileReadStatus status);

// The longest line a settings file may hold; a longer one is damage.
inline constexpr std::size_t kMaxSettingsLine = 64 * 1024;
// The offset of the first line longer than kMaxSettingsLine, or npos.
std::size_t OverlongLineAt(std::string_view bytes);

// Builds a text file in memory (UTF-8 in, Windows-1252 out) and writes it in
// one piece through WriteFileReplacing.
class TextWriter {
 public:
  TextWriter& Number(long long value);   // " 12 "
  TextWriter& Real(double value);        // " 1.5 "
  TextWriter& Text(std::string_view utf8);  // as held, without quotes
  TextWriter& Line(std::string_view utf8);  // text then CR LF
  TextWriter& EndLine();                     // CR LF
  // Blanks up to the next print zone of the current line (zones of 14
  // characters, starting at columns 1, 15, 29, ...).
  TextWriter& NextZone();
  const std::string& Bytes() const { return bytes_; }
  std::string& MutableBytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a text file item by item or line by line.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // Loads a whole file; false when it cannot be opened or read.
  bool Open(const std::filesystem::path& path);

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // Next number item: leading blanks and line ends are skipped; the number
  // ends at a blank, comma or line end; false at the end of the data.
  // A field that is not numeric reads as Val of its text.
  bool ReadNumber(double& value);
  bool ReadInt(long long& value);  // the number rounded halves to even
  // The next number as a whole number within [lo, hi]; false at the end of
  // the data or when it does not fit (the item is read either way).
  bool ReadIntIn(long long lo, long long hi, long long& value);
  // Next text item: leading blanks skipped; ends at the first comma or line
  // end; a text beginning with a double quote runs to the next double quote.
  bool ReadText(std::string& utf8);
  // The rest of the current line (without CR LF / LF); false at the end.
  bool ReadLine(std::string& utf8);
  // Same, without conversion (bytes as in the file).
  bool ReadRawLine(std::string& bytes);

  std::size_t Position() const { return pos_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  void SkipDelimiterAfterItem();
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Counts the lines of a file (a last line without its end counts); 0 when
// the file cannot be read.
long long CountFileLines(const std::filesystem::path& path);

}  // namespace kvt
