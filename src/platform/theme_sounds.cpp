#include "platform/theme_sounds.h"

#include <canberra.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace kvt {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// One context for the program's life: playing is asynchronous, and the
// context must outlive the sound.
ca_context* Context() {
  static std::once_flag once;
  static ca_context* context = nullptr;
  std::call_once(once, [] {
    if (ca_context_create(&context) != CA_SUCCESS) {
      context = nullptr;
      return;
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "KVT-Serovanta", nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
      ca_context_destroy(context);
      context = nullptr;
    }
  });
  return context;
}

}  // namespace

std::string ThemeSoundEvent(const std::string& windowsSound) {
  const std::string key = Lower(windowsSound);
  if (key == "notify.wav") return "complete";
  if (key == "ding.wav") return "bell";
  if (key == "recycle.wav") return "trash-empty";
  return {};
}

std::string ThemeSoundFile(const std::string& windowsSound) {
  const std::string event = ThemeSoundEvent(windowsSound);
  if (event.empty()) return {};
  std::error_code ec;
  for (const char* dir : {"/usr/share/sounds/freedesktop/stereo", "/usr/local/share/sounds/freedesktop/stereo"}) {
    for (const char* ext : {".oga", ".ogg", ".wav"}) {
      const std::filesystem::path p = std::filesystem::path(dir) / (event + ext);
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

bool PlayThemeSound(const std::string& windowsSound) {
  const std::string file = ThemeSoundFile(windowsSound);
  if (file.empty()) return false;
  ca_context* context = Context();
  if (!context) return false;
  return ca_context_play(context, 0, CA_PROP_EVENT_ID, ThemeSoundEvent(windowsSound).c_str(),
                         CA_PROP_MEDIA_FILENAME, file.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile",
                         nullptr) == CA_SUCCESS;
}

}  // namespace kvt
