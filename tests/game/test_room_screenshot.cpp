// The device's screenshot of a room: a JPEG of the screen's size in the data folder.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/device/device.h"
#include "game_harness.h"

namespace quov {
namespace {

TEST(Screenshot, ARoomIsSavedAsAJpegOfTheScreensSize) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{960, 640}, Case{1280, 720}}) {
    SCOPED_TRACE(c.w);
    testing::Game game({.draw = true, .windowWidth = c.w, .windowHeight = c.h});
    game.enter("bedroom");
    game.h().step(1);
    auto& device = game.app().device();
    ASSERT_TRUE(device.saveScreenshot("ss_test.jpg"));
    // The same name again replaces the file.
    ASSERT_TRUE(device.saveScreenshot("ss_test.jpg"));
    auto path = std::filesystem::path(device.dataDir()) / "ss_test.jpg";
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* img = IMG_Load(path.string().c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, c.w);
    EXPECT_EQ(img->h, c.h);
    SDL_FreeSurface(img);
    // JPEG's own magic, not a PNG under another name.
    FILE* f = std::fopen(path.string().c_str(), "rb");
    unsigned char magic[3] = {};
    ASSERT_EQ(std::fread(magic, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);
  }
}

// The garden's share names its file "ss_<time>.jpg" in the data folder; a link planted
// there under that name is replaced by the picture, and the file it points at is kept.
TEST(Screenshot, ALinkPlantedUnderTheNameIsReplacedNotFollowed) {
  namespace fs = std::filesystem;
  testing::Game game({.draw = true});
  game.enter("bedroom");
  game.h().step(1);
  auto& device = game.app().device();
  const fs::path outside = fs::path(device.dataDir()).parent_path() /
                           ("quov-outside-" + std::to_string(::getpid()));
  { std::ofstream(outside) << "kept"; }
  const fs::path shot = fs::path(device.dataDir()) / "ss_20260101120000.jpg";
  fs::create_symlink(outside, shot);

  EXPECT_TRUE(device.saveScreenshot(shot.filename().string()));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  EXPECT_FALSE(fs::is_symlink(shot));
  SDL_Surface* img = IMG_Load(shot.string().c_str());
  EXPECT_NE(img, nullptr) << IMG_GetError();
  SDL_FreeSurface(img);
  fs::remove(outside);
}

}  // namespace
}  // namespace quov
