// Names typed by the user that become file names (systems, archives, sheets,
// schemes) must stay inside their folder.
#pragma once

#include <string>
#include <string_view>

namespace kvt {

// True when `name` can be used as a file name: not empty, no "/" or "\",
// no "..", not only dots and blanks, no control characters, none of the characters Windows forbids
// (: * ? " < > |). `why` receives an Italian message when it cannot.
bool IsValidUserFileName(std::string_view name, std::string* why = nullptr);

}  // namespace kvt
