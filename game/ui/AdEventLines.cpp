/*
 * Turns advert events into text for display through two handler makers, one for fixed lines and
 * one that puts a prefix before the event's message.
 */
#include "game/ui/AdEventLines.h"

namespace portlot {

void SubscribeEventLines(engine::ads::SecondAdvert& advert, const AdEventLines& lines,
                         std::function<void(const std::string&)> display) {
  // Handlers can run after this function has returned, so display and the text are captured by
  // value; the strings in `lines` are copied too and need not outlive the call.
  auto line = [display](std::string text) { return [display, text] { display(text); }; };
  auto withMessage = [display](std::string prefix) {
    return [display, prefix](const std::string& message) { display(prefix + message); };
  };
  advert.Loaded.Subscribe(line(lines.loaded));
  advert.FailedToLoad.Subscribe(withMessage(lines.failedToLoad));
  advert.ReturnedToApplication.Subscribe(line("HandleReturnedToApplication event received"));
  advert.LeftApplication.Subscribe(line("HandleLeftApplication event received"));
  advert.Clicked.Subscribe(line("HandleAdClicked event received"));
  advert.Shown.Subscribe(line(lines.shown));
  advert.Dismissed.Subscribe(line(lines.dismissed));
  // Impression data is optional; without it the line ends in "null".
  advert.Impression.Subscribe([display](const std::optional<std::string>& data) {
    display("HandleImpression event received with data: " + data.value_or("null"));
  });
  advert.FailedToShow.Subscribe(withMessage(lines.failedToShow));
}

}  // namespace portlot
