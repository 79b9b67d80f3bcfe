/*
 * Applies its checks in turn: the first one that fails writes its message to `why`, when given,
 * and ends the test, while a good name leaves `why` untouched.
 */
#include "core/user_names.h"

namespace kvt {

bool IsValidUserFileName(std::string_view name, std::string* why) {
  auto fail = [&](const char* msg) {
    if (why) *why = msg;
    return false;
  };
  // An empty name and one made only of blanks both give npos here.
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return fail("Il nome non può essere vuoto.");
  for (char c : name) {
    // Where char is signed, the bytes of "è" (C3 A8) would be negative and fall under 0x20 without
    // this cast.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return fail("Il nome contiene caratteri non ammessi.");
    if (c == '/' || c == '\\') return fail("Il nome non può contenere \\ o /.");
    if (c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      return fail("Il nome contiene caratteri non ammessi: \\ / : * ? \" < > |");
  }
  if (name.find("..") != std::string_view::npos) return fail("Il nome non può contenere \"..\".");
  // Windows drops trailing dots and blanks: "." or ". ." would name the
  // folder itself.
  if (name.find_first_not_of(". ") == std::string_view::npos)
    return fail("Il nome non può essere fatto solo di punti e spazi.");
  return true;
}

}  // namespace kvt
