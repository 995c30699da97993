// The asset folder: paths, presence and picture sizes, each asked for once.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string bigEndian32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (24 - 8 * i));
  return out;
}

// A chunk with its length and a right checksum.
std::string pngChunk(const std::string& type, const std::string& data) {
  std::string chunk = bigEndian32(static_cast<uint32_t>(data.size())) + type + data;
  return chunk + bigEndian32(test::pngCrc(chunk, 4, 4 + data.size()));
}

std::string jpegOf(const test::ScratchDir& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  IMG_SaveJPG(s, dir.file("made.jpg").c_str(), 90);
  SDL_FreeSurface(s);
  return readBytes(dir.file("made.jpg"));
}

// Damage the decoder would choke on (one PNG chunk length made 0x007F0006 read forever
// at full CPU) is found by walking the file first: one line, and the placeholder.
TEST(AssetsCache, ADamagedPictureIsRefusedBeforeItsDecoderSeesIt) {
  test::ScratchDir dir("assets_damaged");
  test::writePng(dir.file("plain.png"), 6, 5, [](int, int) { return 0xff336699u; });
  const std::string plain = readBytes(dir.file("plain.png"));
  // A background chunk after the header (signature 8, IHDR 25): it starts at byte 33.
  const std::string withBackground = plain.substr(0, 33) + pngChunk("bKGD", std::string(6, '\0')) + plain.substr(33);
  const size_t idat = withBackground.find("IDAT") - 4;
  ASSERT_NE(idat, std::string::npos);
  std::string longBackground = withBackground;
  longBackground.replace(33, 4, bigEndian32(0x007F0006));  // its checksum does not cover the length
  std::string staleIdat = withBackground;
  staleIdat[idat + 9] ^= 0x20;
  const std::string jpeg = jpegOf(dir);
  std::string longSegment = jpeg;
  longSegment[4] = longSegment[5] = '\xff';  // the first segment after the start of image

  const struct {
    const char* file;
    std::string bytes;
    std::string fault;
  } damaged[] = {
      {"long_bkgd.png", longBackground, "the bKGD chunk at byte 33 runs past the end of the file"},
      {"stale_idat.png", staleIdat, "the IDAT chunk at byte " + std::to_string(idat) + " fails its checksum"},
      {"cut.png", withBackground.substr(0, withBackground.size() / 2), "runs past the end of the file"},
      {"no_iend.png", withBackground.substr(0, withBackground.size() - 12), "the file ends without its IEND chunk"},
      {"background_first.png", plain.substr(0, 8) + pngChunk("bKGD", std::string(6, '\0')) + plain.substr(8),
       "the file does not begin with its IHDR chunk"},
      {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "runs past the end of the file"},
      {"cut_in_data.jpg", jpeg.substr(0, jpeg.size() - 3), "the file ends inside its image data"},
      {"no_end.jpg", jpeg.substr(0, jpeg.size() - 2), "the file ends inside its image data"},
      {"long_segment.jpg", longSegment, "the segment at byte 2 runs past the end of the file"},
  };
  for (const auto& d : damaged) writeBytes(dir.file(d.file), d.bytes);
  writeBytes(dir.file("background.png"), withBackground);

  test::LogCapture logs;
  Assets a(dir.str());
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.file);
    EXPECT_EQ(a.loadPicture(d.file), nullptr);
    EXPECT_FALSE(a.pictureSize(d.file));
    EXPECT_EQ(logs.count(d.file), 1);
    ASSERT_FALSE(logs.lines.empty());
    const std::string& line = logs.lines.back();
    EXPECT_EQ(line.rfind("damaged picture: " + std::string(d.file) + " (", 0), 0u) << line;
    EXPECT_NE(line.find(d.fault + "); not decoded"), std::string::npos) << line;
  }
  // The same files whole decode as they are.
  EXPECT_EQ(a.pictureSize("background.png")->x, 6);
  writeBytes(dir.file("whole.jpg"), jpeg);
  EXPECT_EQ(a.pictureSize("whole.jpg")->x, 16);
  EXPECT_EQ(logs.count("background.png") + logs.count("whole.jpg"), 0);
}

// A file of another format under a picture's name bypassed the size bound: a 35-byte
// GIF declaring 16000 × 16000 decoded to 2 GB.
TEST(AssetsCache, OnlyPngAndJpegAreDecodedChosenByTheFirstBytes) {
  test::ScratchDir dir("assets_formats");
  std::string gif = "GIF89a";
  gif += std::string("\x80\x3e\x80\x3e\x00\x00\x00", 7);  // 16000 × 16000, no colour table
  gif += std::string("\x2c\x00\x00\x00\x00\x80\x3e\x80\x3e\x00\x02\x02\x44\x01\x00\x3b", 16);
  std::string bmp = "BM" + std::string(12, '\0');
  bmp += std::string("\x28\x00\x00\x00\x30\x75\x00\x00\x30\x75\x00\x00\x01\x00\x18\x00", 16);  // 30000²
  bmp += std::string(4096, '\0');
  const std::pair<const char*, std::string> others[] = {
      {"gif.png", gif},
      {"svg.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"23000\" height=\"23000\"></svg>"},
      {"bmp.png", bmp},
      {"empty.png", ""},
  };
  for (const auto& [file, bytes] : others) writeBytes(dir.file(file), bytes);
  writeBytes(dir.file("jpeg_named.png"), jpegOf(dir));

  test::LogCapture logs;
  Assets a(dir.str());
  for (const auto& [file, bytes] : others) {
    SCOPED_TRACE(file);
    EXPECT_EQ(a.loadPicture(file), nullptr);
    EXPECT_EQ(logs.count(std::string("unreadable picture: ") + file + " (not a PNG or JPEG file); not decoded"), 1);
  }
  // Between the two formats the content chooses, whatever the name says.
  EXPECT_EQ(a.pictureSize("jpeg_named.png")->x, 16);
}

// A pipe under a picture's name held the game before its first frame; a folder was
// called a missing file; a link to /dev/zero was read until memory ran out.
TEST(AssetsCache, WhatIsNoFileUnderAPictureNameIsRefusedAtOnceAndSaysWhatItIs) {
  test::ScratchDir dir("assets_not_files");
  std::filesystem::create_directory(dir.file("folder.png"));
  ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.png"));
  test::writePng(dir.file("real.png"), 2, 2, [](int, int) { return 0xffffffffu; });
  std::filesystem::create_symlink(dir.file("real.png"), dir.file("linked.png"));
  test::LogCapture logs;
  Assets a(dir.str());
  const std::pair<const char*, const char*> cases[] = {
      {"folder.png", "unreadable picture: folder.png is a folder, not a file"},
      {"pipe.png", "unreadable picture: pipe.png is a named pipe, not a file"},
      {"zero.png", "unreadable picture: zero.png is a device, not a file"},
      {"nowhere.png", "missing file: nowhere.png"},
  };
  for (const auto& [file, line] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(a.loadPicture(file), nullptr);
    EXPECT_EQ(logs.count(file), 1);
    EXPECT_EQ(logs.count(line), 1);
  }
  EXPECT_EQ(logs.count("missing file"), 1);
  // A link to a picture inside the assets is read as the picture (packagers use them).
  EXPECT_EQ(a.pictureSize("linked.png")->x, 2);
}

// A name of megabytes (from a script) puts a readable line on the console, cut as the
// script runner cuts its lines.
TEST(AssetsCache, AHugeNameIsLoggedCutShort) {
  test::ScratchDir dir("assets_long_name");
  test::LogCapture logs;
  Assets a(dir.str());
  const std::string name = std::string(10'000'000, 'n') + ".png";
  EXPECT_EQ(a.loadPicture(name), nullptr);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_LT(logs.lines[0].size(), 200u);
  EXPECT_EQ(logs.lines[0], "missing file: " + std::string(100, 'n') + "... (10000004 bytes)");
  // A whole line of megabytes is cut too, never inside a character.
  log(std::string(kMaxLogLine - 1, 'x') + "\xc3\xa9" + std::string(5000, 'y'));
  ASSERT_EQ(logs.lines.size(), 2u);
  EXPECT_EQ(logs.lines[1], std::string(kMaxLogLine - 1, 'x') + "... (" + std::to_string(kMaxLogLine + 5001) + " bytes)");
}

}  // namespace
}  // namespace engine
