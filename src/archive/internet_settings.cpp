/*
 * Keeps the download and contact settings and checks the server text where it is used. Loading
 * overwrites values already in s.internet, so the defaults must stand there beforehand. The server
 * is stored as given; DownloadServerSet tells whether it names a usable host, and DownloadUrl
 * whether an address can be built from it. An export folder left empty falls back to one under the
 * program's home.
 */
#include "archive/internet_settings.h"

#include <cctype>
#include <filesystem>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void LoadInternetSettings(ProgramState& s) {
  TextReader r;
  if (!r.Open(s.Path(kInternetSettingsFile))) return;
  std::string line;
  while (r.ReadLine(line)) {
    // Only the first = separates, so a value may hold more of them. Keys match in any case, and
    // when a key comes twice the later accepted line wins.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Lower(TrimBlanks(std::string_view(line).substr(0, eq)));
    const std::string value = TrimBlanks(std::string_view(line).substr(eq + 1));
    if (key == "scarica") {
      if (!value.empty()) s.internet.DownloadServer = value;
    } else if (key == "sito") {
      if (!value.empty()) s.internet.HomePageAddress = value;
    } else if (key == "posta") {
      if (IsPlainMailAddress(value)) s.internet.SupportMailAddress = value;
    } else if (key == "esporta") {
      // Unlike the server and the home page, an empty value is taken: it selects the default
      // folder in DownloadExportFolderOf.
      s.internet.DownloadExportFolder = value;
    }
  }
}

bool SaveInternetSettings(const ProgramState& s) {
  TextWriter w;
  w.Line("Scarica=" + s.internet.DownloadServer);
  w.Line("Sito=" + s.internet.HomePageAddress);
  w.Line("Posta=" + s.internet.SupportMailAddress);
  w.Line("Esporta=" + s.internet.DownloadExportFolder);
  return WriteFileReplacing(s.Path(kInternetSettingsFile), w.Bytes()) == WriteResult::Ok;
}

std::string DownloadUrl(std::string_view server, std::string_view path) {
  std::string base = TrimBlanks(server);
  if (base.empty()) return "";
  for (char c : base) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7F || c == '\\') return "";
  }
  const std::string lower = Lower(base);
  const std::size_t scheme = lower.find("://");
  if (scheme == std::string::npos) {
    base = "https://" + base;
  } else if (lower.compare(0, scheme, "http") != 0 && lower.compare(0, scheme, "https") != 0) {
    return "";
  } else if (scheme + 3 >= base.size()) {
    return "";
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The slashes at the end are gone by now because the server paths begin with one: "host/" would
  // otherwise give "host//archivi".
  return base + std::string(path);
}

bool DownloadServerSet(std::string_view server) {
  std::string host = Lower(TrimBlanks(server));
  if (host.empty()) return false;
  const std::size_t scheme = host.find("://");
  // The scheme has to go first, or the cut at ":" below would leave just "https" as the host.
  if (scheme != std::string::npos) host.erase(0, scheme + 3);
  host = host.substr(0, host.find_first_of("/:?#"));
  auto endsWith = [&host](std::string_view tail) {
    return host.size() >= tail.size() && host.compare(host.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (std::string_view reserved : {"example.org", "example.com", "example.net"})
    if (host == reserved || endsWith("." + std::string(reserved))) return false;
  return !(endsWith(".example") || endsWith(".invalid"));
}

bool IsPlainMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  for (char c : address) {
    const auto b = static_cast<unsigned char>(c);
    // The test below 0x80 keeps accented letters out whatever the locale.
    if (b < 0x80 && std::isalnum(b)) continue;
    if (c != '.' && c != '-' && c != '_' && c != '+' && c != '@') return false;
  }
  return address.front() != '.' && address.back() != '.';
}

std::string DownloadExportFolderOf(const ProgramState& s) {
  if (!s.internet.DownloadExportFolder.empty()) return s.internet.DownloadExportFolder;
  return (s.home / "internet").string();
}

int FinishInterruptedExport(const ProgramState& s) {
  const std::filesystem::path folder = DownloadExportFolderOf(s);
  // The error code form keeps is_directory from throwing; an absent or unreachable folder counts
  // as nothing to finish.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return 0;
  // Only the program's own journals and temporaries are touched, and a
  // journal may name only files of this folder.
  const int finished = FinishInterruptedSaves(folder, folder);
  RemoveStaleTemporaries(folder);
  return finished;
}

}  // namespace kvt
