// The download server and the maker's addresses: kept in zemo\internet.txt
// as "Name=value" lines, so that a moved server needs no new program.
#pragma once

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

inline constexpr const char* kInternetSettingsFile = "zemo\\internet.txt";

// Reads zemo\internet.txt into s.internet; a missing file or an unknown or
// empty line keeps the value there.
void LoadInternetSettings(ProgramState& s);
bool SaveInternetSettings(const ProgramState& s);

// The address of a file of the server: "host" or "host/base" gets https://;
// http:// and https:// are kept; any other scheme, blanks or control
// characters give an empty text (nothing is fetched).
std::string DownloadUrl(std::string_view server, std::string_view path);

// False for a server left blank or still naming a host reserved for
// examples (as the shipped settings do): there is no server to ask.
bool DownloadServerSet(std::string_view server);

// The folder the archive editor's export writes to.
std::string DownloadExportFolderOf(const ProgramState& s);

}  // namespace kvt
