#include "engine/platform/BrowserPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// The page's side, in JavaScript (left as written by the layout tool).
// clang-format off

// The first language of the browser's list, "" when it gives none.
EM_JS(char*, portlot_browser_language, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
  var first = String(list[0] || "");
  var size = lengthBytesUTF8(first) + 1;
  var text = _malloc(size);
  stringToUTF8(first, text, size);
  return text;
});

// 0 offline, 1 a mobile connection, 2 any other.
EM_JS(int, portlot_browser_online, (), {
  if (typeof navigator.onLine == "boolean" && !navigator.onLine) return 0;
  var c = navigator.connection;
  if (c && c.type == "cellular") return 1;
  return 2;
});

EM_JS(int, portlot_browser_open, (const char* url), {
  var opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return !opened ? 0 : 1;
});

// clang-format on

}  // namespace

std::string BrowserPlatform::SystemLanguage() {
  std::unique_ptr<char, decltype(&std::free)> text(portlot_browser_language(), &std::free);
  std::string code = text ? text.get() : "";
  // "ru-RU" and "ru" alike: the language, not the region.
  code = code.substr(0, code.find_first_of("-_"));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

Reachability BrowserPlatform::InternetReachability() {
  switch (portlot_browser_online()) {
    case 0:
      return Reachability::NotReachable;
    case 1:
      return Reachability::ViaCarrierDataNetwork;
    default:
      return Reachability::ViaLocalAreaNetwork;
  }
}

bool BrowserPlatform::OpenUrl(const std::string& url) {
  lastUrl_ = url;
  if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
  // A popup blocker may refuse a tab not opened from a tap: false tells the caller.
  return portlot_browser_open(url.c_str()) != 0;
}

}  // namespace engine
#endif
