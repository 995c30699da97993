// The asset folder: paths, presence and picture sizes, each asked for once.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_render_util.h"

namespace engine {
namespace {

TEST(AssetsCache, PathsPresenceAndPictureSizes) {
  test::ScratchDir dir("assets_cache");
  test::writePng(dir.file("door.png"), 38, 78, [](int, int) { return 0xff808080u; });
  std::filesystem::create_directories(dir.file("sub"));
  test::writePng(dir.file("sub/key.png"), 3, 2, [](int, int) { return 0xffffffffu; });
  Assets a(dir.str());
  EXPECT_EQ(a.path("door.png"), dir.file("door.png"));
  EXPECT_EQ(a.path("/abs/door.png"), "/abs/door.png");
  EXPECT_TRUE(a.exists("door.png"));
  EXPECT_TRUE(a.exists("sub/key.png"));
  EXPECT_FALSE(a.exists("sub"));  // a folder is not a file
  EXPECT_FALSE(a.exists(""));
  auto size = a.pictureSize("door.png");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 38);
  EXPECT_EQ(size->y, 78);
  EXPECT_EQ(a.pictureSize("sub/key.png")->x, 3);
  // Answers are kept: deleting the file later changes nothing until a new folder object.
  std::filesystem::remove(dir.file("door.png"));
  EXPECT_TRUE(a.exists("door.png"));
  EXPECT_EQ(a.pictureSize("door.png")->y, 78);
  EXPECT_FALSE(Assets(dir.str()).exists("door.png"));
}

TEST(AssetsCache, MissingAndUnreadablePicturesAreLoggedOnceAndNeverCrash) {
  test::ScratchDir dir("assets_missing");
  {
    std::FILE* f = std::fopen(dir.file("broken.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  test::LogCapture logs;
  Assets a(dir.str());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(a.pictureSize("gone_for_good.png"));
    EXPECT_EQ(a.loadPicture("gone_for_good.png"), nullptr);
    EXPECT_EQ(a.loadPicture("broken.png"), nullptr);
  }
  EXPECT_EQ(logs.count("gone_for_good.png"), 1);
  EXPECT_EQ(logs.count("broken.png"), 1);
}

}  // namespace
}  // namespace engine
