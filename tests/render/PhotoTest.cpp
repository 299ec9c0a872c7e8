// Photos: where they go (the environment, the desktop's user-dirs.dirs, the save folder), and
// that a photo never writes over anything already at its name.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/render/Photo.h"
#include "engine/render/Png.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::render::PhotoFolder;
using engine::render::PicturesFromUserDirs;
using engine::render::RgbImage;

// The tests hand FakeEnv over as a plain function with no state of its own, so the variables reach
// it through this pointer. It borrows a map owned by the running test and must be set before any
// lookup, since FakeEnv dereferences it unchecked.
std::map<std::string, std::string>* fakeEnv = nullptr;
// Like getenv, an unset name gives null, while a name set to an empty value gives "". The text
// returned belongs to the map entry and is good only until that entry is changed or erased.
const char* FakeEnv(const char* name) {
  auto it = fakeEnv->find(name);
  return it == fakeEnv->end() ? nullptr : it->second.c_str();
}

// All 4 * 2 * 3 = 24 bytes are 200, so each call gives an equal picture and a file read back can
// be compared with a fresh one.
RgbImage Picture() {
  RgbImage image;
  image.width = 4;
  image.height = 2;
  image.rgb.assign(4 * 2 * 3, 200);
  return image;
}

TEST(PhotoFolderTest, FollowsTheEnvironmentThenUserDirsThenTheSaveFolder) {
  testing_support::TempDir dir;
  const fs::path home = dir.Path() / "home", save = dir.Path() / "save";
  fs::create_directories(home / ".config");
  std::map<std::string, std::string> env{{"HOME", home.string()}};
  // FakeEnv sees the map itself, not a copy, so the later edits to env take effect on the next
  // call.
  fakeEnv = &env;
  // Nothing set and no user-dirs.dirs: the save folder.
  EXPECT_EQ(PhotoFolder(save, FakeEnv), save);
  // The desktop's file names the pictures folder under $HOME.
  std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // The same arguments gave the save folder a moment ago: the file is read anew on each call, not
  // remembered.
  EXPECT_EQ(PhotoFolder(save, FakeEnv), home / "Bilder" / "Portlot");
  // The environment comes first; a relative value there is no folder and is passed over.
  env["XDG_PICTURES_DIR"] = "relative/pics";
  EXPECT_EQ(PhotoFolder(save, FakeEnv), home / "Bilder" / "Portlot");
  env["XDG_PICTURES_DIR"] = (dir.Path() / "pics").string();
  EXPECT_EQ(PhotoFolder(save, FakeEnv), dir.Path() / "pics" / "Portlot");
  // The map dies with this test, so the pointer must not outlive it.
  fakeEnv = nullptr;
}

TEST(PhotoFolderTest, ReadsOnlyAWellFormedPicturesLine) {
  const fs::path home = "/home/ann";
  const struct {
    const char* text;
    fs::path expected;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},      // neither $HOME/ nor absolute
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},  // no closing quote
      {"#XDG_PICTURES_DIR=\"/srv/photos\"\n", ""},  // a comment
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PicturesFromUserDirs(c.text, home), c.expected) << c.text;
}

TEST(PhotoWriteTest, NeverReplacesAFileOrFollowsALink) {
  testing_support::TempDir dir;
  // This folder does not exist yet; the first WritePhoto has to create it.
  const fs::path folder = dir.Path() / "Portlot";
  const auto first = engine::render::WritePhoto(folder, "Portlot-1", Picture());
  ASSERT_TRUE(first.error.empty()) << first.error;
  EXPECT_EQ(first.file, folder / "Portlot-1.png");
  // The same name again: the next free one; what stood there is untouched.
  std::ofstream(folder / "Portlot-1-2.png") << "someone's file";
  const fs::path outside = dir.Path() / "outside.txt";
  std::ofstream(outside) << "keep";
  // Opening this name for writing would follow the link and overwrite outside.txt, so a link has
  // to count as a taken name.
  fs::create_symlink(outside, folder / "Portlot-1-3.png");
  const auto second = engine::render::WritePhoto(folder, "Portlot-1", Picture());
  ASSERT_TRUE(second.error.empty()) << second.error;
  // The plain name, -2 (a file) and -3 (a link) are all taken, which leaves -4.
  EXPECT_EQ(second.file, folder / "Portlot-1-4.png");
  std::ifstream kept(folder / "Portlot-1-2.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's file");
  std::ifstream untouched(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(untouched), {}), "keep");
  RgbImage back;
  std::string error;
  ASSERT_TRUE(engine::render::ReadPng(second.file, back, error)) << error;
  EXPECT_EQ(back.width, 4);
  EXPECT_EQ(back.rgb, Picture().rgb);
}

TEST(PhotoWriteTest, SaysWhyWhenTheFolderCannotBeMade) {
  testing_support::TempDir dir;
  // A regular file where a parent directory is needed makes creating the folder fail whatever the
  // user's permissions are.
  std::ofstream(dir.Path() / "file") << "x";
  const auto result = engine::render::WritePhoto(dir.Path() / "file" / "Portlot", "p", Picture());
  EXPECT_TRUE(result.file.empty());
  EXPECT_NE(result.error.find("cannot make the folder"), std::string::npos) << result.error;
}

TEST(PhotoRequestTest, ServesTheLatestRequestOnce) {
  testing_support::TempDir dir;
  engine::render::RequestPhoto(dir.Path(), "a");
  // The second request replaces the first while it is still waiting, so a.png is never written.
  const int latest = engine::render::RequestPhoto(dir.Path(), "b");
  EXPECT_TRUE(engine::render::PhotoRequested());
  engine::render::ServePhoto(Picture());
  EXPECT_FALSE(engine::render::PhotoRequested());
  // This must stop the test on failure, because the next lines dereference the result.
  ASSERT_TRUE(engine::render::LastPhoto());
  EXPECT_EQ(engine::render::LastPhoto()->request, latest);
  EXPECT_EQ(engine::render::LastPhoto()->file, dir.Path() / "b.png");
  EXPECT_FALSE(fs::exists(dir.Path() / "a.png"));
  // Nothing asked: a drawn frame writes nothing.
  engine::render::ServePhoto(Picture());
  EXPECT_EQ(engine::render::LastPhoto()->request, latest);
}

}  // namespace
