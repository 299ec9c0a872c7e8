// The device and the advert networks as a scenario sets them, and pictures of the screen:
// platform, ads, screenshot.
#include <fmt/format.h>

#include "app/Window.h"
#include "app/scenario/Runner.h"

namespace portlot::app::scenario {

namespace {

// What the headless device reports from now on: its system language, its reachability.
void Platform(const Line& l) {
  // Exactly three tokens, so both the setting and its value can be read below without further
  // checks.
  l.Need(3);
  // The settings are fields of HeadlessPlatform. The pointer cast gives null for any other
  // platform, and the command then fails without stopping the file.
  auto* device = dynamic_cast<engine::HeadlessPlatform*>(&l.run.Game().platform());
  if (!device) throw RuntimeFailure{"this run asks a real device, which a scenario cannot set"};
  const auto& t = l.t;
  if (t[1].text == "language") {
    device->language = t[2].text;
  } else if (t[1].text == "reachability") {
    auto r = engine::ReachabilityFromName(t[2].text);
    // An unknown reachability name is a mistake in the line itself and stops the file; the
    // language code above is stored as written, with no check.
    if (!r) throw SyntaxError{"platform reachability is none, carrier or local"};
    device->reachability = *r;
  } else {
    throw SyntaxError{fmt::format("unknown platform setting \"{}\" (language or reachability)", t[1].text)};
  }
}

// What an advert network's next loads do, and how a shown rewarded advert ends.
void Ads(const Line& l) {
  // The words watch and skip are taken only after second, present and absent only after player; a
  // line that fits no branch ends in the usage message.
  l.Need(3);
  const std::string& network = l.t[1].text;
  const std::string& what = l.t[2].text;
  if (network != "first" && network != "second" && network != "player") l.Misuse();
  auto& house = l.run.Game().adverts.house;
  const auto which = network == "first" ? engine::ads::Network::First : engine::ads::Network::Second;
  if (what == "fill")
    house.SetFill(which, engine::ads::Fill::Fill);
  else if (what == "nofill")
    house.SetFill(which, engine::ads::Fill::NoFill);
  else if (what == "slow")
    house.SetFill(which, engine::ads::Fill::Slow);
  else if (network == "second" && (what == "watch" || what == "skip"))
    house.SetWatch(what == "watch");
  else if (network == "player" && (what == "present" || what == "absent"))
    house.SetPlayerPresent(what == "present");
  else
    l.Misuse();
}

void Screenshot(const Line& l) {
  const auto& t = l.t;
  // A width without a height makes three tokens and is refused.
  if (t.size() != 2 && t.size() != 4) l.Misuse();
  int64_t w = 1280, h = 720;
  if (t.size() == 4) {
    w = l.Integer(t[2]);
    h = l.Integer(t[3]);
    // The limits are tested on the 64-bit values, before they are narrowed to int: 4294967312
    // would otherwise typically turn into 16 and pass.
    if (w < 16 || h < 16 || w > 4096 || h > 4096) throw SyntaxError{"a screenshot is 16 to 4096 pixels a side"};
  }
  std::string error;
  // A picture that cannot be made is a RuntimeFailure, so the file goes on, whereas a size out of
  // range stops it.
  if (!TakeScreenshot(t[1].text, static_cast<int>(w), static_cast<int>(h), error))
    throw RuntimeFailure{fmt::format("screenshot {}: {}", t[1].text, error)};
}

// Each command has a single entry here, so platform and ads tell their second words apart in their
// own handlers, unlike store, which has an entry for each form.
const Command kPlatformCommands[] = {
    {"screenshot", "", "screenshot FILE [WIDTH HEIGHT]",
     "draw the screen as it is now into a PNG (default 1280 720),\n"
     "offscreen; needs OpenGL (Mesa's software renderer will do)",
     Screenshot},
    {"platform", "", "platform language CODE | platform reachability none|carrier|local",
     "the system language the device reports (ru, uk, be, en, de ...;\n"
     "default en), or its internet reachability (default local)",
     Platform},
    {"ads", "", "ads first|second fill|nofill|slow, ads second watch|skip, or ads player present|absent",
     "what that advert network's next loads do: fill by the next frame\n"
     "(default), find no advert and fail, or take five seconds; or whether\n"
     "a shown rewarded advert is watched to its reward (default) or closed\n"
     "before it; headless, every shown advert ends in the next frame unless\n"
     "a player is present: then it stays up until its close button (on\n"
     "/Advert/Close) is pressed or clicked, as in the window",
     Ads},
};

}  // namespace

// Hands out a view of the static table above; nothing is copied.
std::span<const Command> PlatformCommands() {
  return kPlatformCommands;
}

}  // namespace portlot::app::scenario
