// The help's topics: every window's form name has its topic number, and every
// topic its page in the help folder. The pages of the windows are
// "finestre/<form name>.html", the contents page "index.html", the task pages
// "guide/<name>.html"; all of them are UTF-8 HTML under the help folder of the
// program folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// The help folder, relative to the program folder.
inline constexpr const char* kHelpFolder = "help";
inline constexpr const char* kHelpContentsPage = "index.html";

struct HelpTopicEntry {
  int topic;
  const char* form;  // the window the topic shows
};

// The whole table. A form may hold several topics (a window whose topic
// follows what it shows); its own topic is its first entry.
const std::vector<HelpTopicEntry>& HelpTopics();

// The form's own topic; 0 when the form has none.
int HelpTopicOfForm(std::string_view form);
// The page of a topic, relative to the help folder: the contents for topic 0,
// empty for a topic the help does not hold.
std::string HelpPageOfTopic(int topic);
// The page F1 opens in the window `form` asking for `topic` (0: the window's
// own): the topic's page, else the window's, else the contents.
std::string HelpPageFor(int topic, std::string_view form);

}  // namespace kvt
