#include "engine/platform/BrowserPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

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

// Hands the file to the player as a download.
EM_JS(int, portlot_browser_offer, (const char* path), {
  try {
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    var blob = new Blob([bytes], {type: "application/json"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name.split("/").pop();
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
    return 1;
  } catch (e) {
    console.error("portlot: the file could not be offered: " + e);
    return 0;
  }
});

// The browser's file picker: the chosen file is written to `into` (read whole, with a bound on
// its size that no real save comes near), then the game is told.
EM_JS(void, portlot_browser_pick, (const char* into, int limit), {
  var path = UTF8ToString(into);
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.style.display = "none";
  var told = false;
  function tell(written) {
    if (told) return;
    told = true;
    input.remove();
    Module["_portlot_web_picked"](written);
  }
  input.addEventListener("change", function () {
    var file = input.files && input.files[0];
    if (!file) return tell(0);
    if (file.size > limit) {
      // Too large to be a save: what is written says so when it is read.
      FS.writeFile(path, new Uint8Array(0));
      return tell(2);
    }
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile(path, new Uint8Array(buffer));
      tell(1);
    }, function () { tell(0); });
  });
  input.addEventListener("cancel", function () { tell(0); });
  document.body.appendChild(input);
  input.click();
});

// clang-format on

std::function<void()> whenPicked;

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

bool BrowserPlatform::OfferFile(const std::filesystem::path& file) {
  return portlot_browser_offer(file.c_str()) != 0;
}

bool BrowserPlatform::PickFile(const std::filesystem::path& into, std::function<void()> picked) {
  whenPicked = std::move(picked);
  // A save is a few kilobytes; a file of many megabytes is no save (the import says so).
  constexpr int kLargestFile = 64 << 20;
  portlot_browser_pick(into.c_str(), kLargestFile);
  return true;
}

void BrowserPlatform::Picked(int written) {
  std::function<void()> picked = std::exchange(whenPicked, nullptr);
  if (written != 0 && picked) picked();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void portlot_web_picked(int written) {
  engine::BrowserPlatform::Picked(written);
}
#endif
