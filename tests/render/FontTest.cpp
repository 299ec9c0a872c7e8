// The game's font: it ships in the content folder the program reads, holds every letter of the
// Russian alphabet and of every text the game shows in either language, and a font file that is
// missing or no font stops the window with the file's name instead of a picture without Russian.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/Font.h"
#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
namespace content = portlot::content;
using engine::render::Font;

// The content folder beside the test program, as the build lays it out for the game.
fs::path BuiltContent() {
  return content::DirBeside(fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(Font, ShipsWithTheContentAndHasEveryLetterTheTextsUse) {
  const fs::path file = BuiltContent() / engine::render::kFontFileName;
  ASSERT_TRUE(fs::is_regular_file(file)) << file << " is not in the built content";
  std::string error;
  const auto font = Font::Load(file, error);
  ASSERT_TRUE(font) << error;

  std::string alphabet;
  for (char32_t c = U'А'; c <= U'я'; ++c) {
    // UTF-8 of a two-byte letter: 110xxxxx 10xxxxxx.
    alphabet += static_cast<char>(0xC0 | (c >> 6));
    alphabet += static_cast<char>(0x80 | (c & 0x3F));
  }
  EXPECT_TRUE(font->Covers(alphabet));
  EXPECT_TRUE(font->Covers("Вы достигли 3 уровень Марафона"));
  EXPECT_FALSE(font->Covers("\u4e2d")) << "a letter it does not have is told apart";

  const content::Content& shipped = content::Load(BuiltContent());
  for (const auto& [key, text] : shipped.texts.entries) {
    EXPECT_TRUE(font->Covers(text.en)) << key << ": " << text.en;
    EXPECT_TRUE(font->Covers(text.ru)) << key << ": " << text.ru;
  }
}

TEST(Font, AFontFileThatCannotServeStopsWithItsName) {
  testing_support::TempDir dir;
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
    return dir.Path() / name;
  };
  struct Case {
    const char* what;
    fs::path file;
    const char* says;
  };
  const Case cases[] = {
      {"missing", dir.Path() / "DejaVuSans.ttf", "is missing"},
      {"a folder", dir.Path(), "is missing"},
      {"empty", write("empty.ttf", ""), "is not a font file"},
      {"a text", write("text.ttf", "this is not a font at all, only words"), "is not a font file"},
      {"a font's tag and nothing behind it", write("cut.ttf", std::string("\0\1\0\0\0\0\0\0\0\0\0\0\0\0", 14)),
       "cannot be used"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Font::Load(c.file, error)) << c.what;
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

// The font is looked for in the game's content folder, or where the player's setting points.
TEST(Font, FileIsTheContentsOrTheSettings) {
  const char* before = std::getenv("PORTLOT_FONT");
  const std::string saved = before ? before : "";
  unsetenv("PORTLOT_FONT");
  EXPECT_EQ(engine::render::FontFile("/games/portlot/content"), fs::path("/games/portlot/content/DejaVuSans.ttf"));
  setenv("PORTLOT_FONT", "/fonts/Other.ttf", 1);
  EXPECT_EQ(engine::render::FontFile("/games/portlot/content"), fs::path("/fonts/Other.ttf"));
  if (before)
    setenv("PORTLOT_FONT", saved.c_str(), 1);
  else
    unsetenv("PORTLOT_FONT");
}

}  // namespace
