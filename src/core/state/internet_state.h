// The maker's addresses and the download server, kept in zemo\internet.txt
// (see archive/internet_settings.h), and the program's own version as the
// update check and the download export give it.
#pragma once

#include <string>

namespace kvt {

struct InternetState {
  // Server of the draw files and of the version files: a host name, or a
  // full address with http:// or https:// (https when none is given).
  std::string DownloadServer = "kvt-serovanta.example.org";
  std::string HomePageAddress = "https://kvt-serovanta.example.org";
  std::string SupportMailAddress = "assistenza@kvt-serovanta.example.org";
  // Where the archive editor's hidden export writes the server's files;
  // empty means the folder "internet" of the program folder.
  std::string DownloadExportFolder;
  // Limits of one transfer.
  int TransferTimeoutMs = 30000;
  long long TransferMaxBytes = 16LL * 1024 * 1024;
#ifdef KVT_VERSION_MAJOR
  int VersionMajor = KVT_VERSION_MAJOR;
  int VersionMinor = KVT_VERSION_MINOR;
  int VersionRevision = KVT_VERSION_PATCH;
#else
  int VersionMajor = 1, VersionMinor = 0, VersionRevision = 0;
#endif
};

}  // namespace kvt
