// The strip at the bottom tells the player, for a few seconds, that the save deleted during
// play was written again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/content/Content.h"
#include "game/state/SaveWarning.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveWarningTest, ASaveWrittenAgainIsToldForAFewSecondsThenTheStripGoes) {
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(3);
  auto* warning = t->world.FindComponent<portlot::SaveWarning>();
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->Strip && warning->Text);
  EXPECT_FALSE(warning->Strip->ActiveSelf());

  const fs::path save = t->StoreFile();
  for (const char* suffix : {"", "-wal", "-shm"})
    fs::remove(save.string() + suffix);
  // The game looks at its save folder once a second of real time.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  t.Frames(2);
  EXPECT_EQ(t->store().TimesWrittenAnew(), 1u);
  EXPECT_TRUE(fs::exists(save));
  EXPECT_TRUE(warning->Strip->ActiveSelf());
  const auto& texts = portlot::content::Get().texts;
  const std::string shown = warning->Text->text;
  EXPECT_TRUE(shown == texts.Text("saveWrittenAnew", false) || shown == texts.Text("saveWrittenAnew", true)) << shown;

  t.Frames(static_cast<int>(warning->writtenAnewSeconds * 60) + 10);
  EXPECT_FALSE(warning->Strip->ActiveSelf());
}

}  // namespace
