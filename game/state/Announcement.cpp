/*
 * Watches the pending message slot each frame and turns a message into a visible banner. Showing
 * empties the slot, raises the panel and starts a routine that lowers it again.
 */
#include "game/state/Announcement.h"

#include "engine/core/Reflection.h"

namespace portlot {

void Announcement::OnCreate() {
  if (AnnouncementMenu) AnnouncementMenu->SetActive(false);
}

void Announcement::OnFrame() {
  if (takeText()) Show();
}

void Announcement::Show() {
  // The empty fallback covers a call to Show while no message is pending.
  if (AnnouncementText) AnnouncementText->text = takeText().value_or("");
  // Emptied here, or OnFrame would show the same message again every frame.
  takeText().reset();
  if (AnnouncementMenu) AnnouncementMenu->SetActive(true);
  StartRoutine(Hide());
}

// Each message shown hides the banner five seconds after it appeared, whatever the banner shows
// by then.
engine::Routine Announcement::Hide() {
  co_await engine::Wait(kShowSeconds);
  if (AnnouncementMenu) AnnouncementMenu->SetActive(false);
}

namespace {
const auto reflectedAnnouncement = engine::Reflect<Announcement>("Announcement")
                                       .Static("takeText", &Announcement::takeText)
                                       .Field("AnnouncementMenu", &Announcement::AnnouncementMenu)
                                       .Field("AnnouncementText", &Announcement::AnnouncementText)
                                       .Method("Show", &Announcement::Show);
}

}  // namespace portlot
