// The download server and the maker's addresses: kept in zemo\internet.txt
// as "Name=value" lines, so that a moved server needs no new program.
#pragma once

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

inline constexpr const char* kInternetSettingsFile = "zemo\\internet.txt";

// Reads zemo\internet.txt into s.internet; a missing file or an unknown or
// empty line keeps the value there, and so does a support address that is
// not a plain mail address.
void LoadInternetSettings(ProgramState& s);
[[nodiscard]] bool SaveInternetSettings(const ProgramState& s);

// The address of a file of the server: "host" or "host/base" gets https://;
// http:// and https:// are kept; any other scheme, blanks or control
// characters give an empty text (nothing is fetched).
std::string DownloadUrl(std::string_view server, std::string_view path);

// False for a server left blank or still naming a host reserved for
// examples (as the shipped settings do): there is no server to ask.
bool DownloadServerSet(std::string_view server);

// A mail address alone ("nome@dominio.it"): letters, digits and ". - _ +"
// around one "@", nothing that a mail link would read as its query (a "?"
// bringing an attachment or a header), a fragment or a second address.
bool IsPlainMailAddress(std::string_view address);

// The folder the archive editor's export writes to.
std::string DownloadExportFolderOf(const ProgramState& s);

// The export folder may lie outside the program folder, where the start-up's
// clean-up does not look: an export there that a crash cut short is finished
// (its three files all new) and the temporaries it left are removed. Returns
// how many sets were finished.
int FinishInterruptedExport(const ProgramState& s);

}  // namespace kvt
