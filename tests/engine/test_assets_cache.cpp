// The asset folder: paths, presence and picture sizes, each asked for once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/picture_header.h"
#include "test_render_util.h"

namespace engine {
namespace {

// Drives an `Assets` object over scratch folders that the tests fill themselves, and checks that
// its first answer about a file stays its answer. Pictures come from real PNG and JPEG files, some
// with doctored headers, so that a declared size can be far larger than the data behind it. A
// `LogCapture` made before the `Assets` object counts the complaints, which ties the caching to
// the log: a failure that is remembered is also reported once.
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
    // This file exists but holds no picture data, so the failure comes from reading it;
    // `gone_for_good.png` covers the other path, where there is nothing to open.
    std::FILE* f = std::fopen(dir.file("broken.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  test::LogCapture logs;
  Assets a(dir.str());
  // Both methods ask for the missing file in each of three rounds, six requests in all, and they
  // must share a single log line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(a.pictureSize("gone_for_good.png"));
    EXPECT_EQ(a.loadPicture("gone_for_good.png"), nullptr);
    EXPECT_EQ(a.loadPicture("broken.png"), nullptr);
  }
  EXPECT_EQ(logs.count("gone_for_good.png"), 1);
  EXPECT_EQ(logs.count("broken.png"), 1);
}

TEST(AssetsCache, APictureDeclaringMorePixelsThanTheGameUsesIsNotDecoded) {
  test::ScratchDir dir("assets_oversized");
  struct Case {
    const char* file;
    uint32_t w, h;
    bool fixCrc;
  };
  // 8193 × 16 is only 131,088 pixels, so its width has to be what refuses it, while 8192 × 8192
  // has shorter sides but 67,108,864 pixels. The stale checksum shows that the size is refused
  // even when the header's CRC does not match.
  const Case refused[] = {
      {"sixty_thousand.png", 60000, 60000, true},
      {"twenty_thousand_stale_crc.png", 20000, 20000, false},
      {"too_wide.png", 8193, 16, true},
      {"too_many_pixels.png", 8192, 8192, true},
  };
  for (const Case& c : refused) test::writePngDeclaring(dir.file(c.file), c.w, c.h, c.fixCrc);
  // A JPEG whose start of frame declares 20000 × 20000.
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(s, dir.file("huge.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    auto real = declaredPictureSize(dir.file("huge.jpg"));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->width, 8u);
    EXPECT_EQ(real->height, 8u);
    std::fstream f(dir.file("huge.jpg"), std::ios::in | std::ios::out | std::ios::binary);
    // Stream buffer iterators leave the stream's own state alone, so reaching the end here does
    // not make the later `seekp` fail.
    std::string bytes{std::istreambuf_iterator<char>(f), {}};
    size_t sof = bytes.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // starts at offset 5 and the width at 7, both big-endian: 0x4e20 is 20000.
    f.seekp(static_cast<std::streamoff>(sof + 5));
    f.write("\x4e\x20\x4e\x20", 4);  // height, width: 20000
  }

  test::LogCapture logs;
  Assets a(dir.str());
  for (const char* file : {"sixty_thousand.png", "twenty_thousand_stale_crc.png", "too_wide.png",
                           "too_many_pixels.png", "huge.jpg"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(a.loadPicture(file), nullptr);
    EXPECT_FALSE(a.pictureSize(file));
    EXPECT_EQ(logs.count(file), 1);
    EXPECT_EQ(logs.count(std::string("picture too large: ") + file), 1);
  }
  // Real pictures within the bounds read as they are, from the header as from the decoder.
  test::writePng(dir.file("strip.png"), 1968, 3, [](int, int) { return 0xffffffffu; });
  auto declared = declaredPictureSize(dir.file("strip.png"));
  ASSERT_TRUE(declared);
  EXPECT_EQ(declared->width, 1968u);
  EXPECT_EQ(declared->height, 3u);
  EXPECT_EQ(a.pictureSize("strip.png")->x, 1968);
  EXPECT_EQ(logs.count("strip.png"), 0);
}

}  // namespace
}  // namespace engine
