// Sprite sequences on the test clock: what frame rests or shows at each moment.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/image.h"

using namespace engine;

namespace {

// Ten frames of 38 by 78 lie in one row, as 10 × 38 = 380, so sheet frame numbers run from 1 to
// 10.
std::shared_ptr<const ImageSheet> sheet10() {
  return std::make_shared<ImageSheet>("strip.png", 38, 78, 10, 380, 78);
}

// The time t is in milliseconds since play began. The frame is a position within the sequence,
// counted from 1, and not a frame of the sheet.
struct Sample {
  double t;
  int frame;
  bool playing;
};

struct SequenceCase {
  const char* what;
  Sequence seq;
  int startFrame;  // set before play (1: as set by setSequence)
  std::vector<Sample> samples;
};

// The time of a sequence is that of one forward pass, so 400 ms over 4 frames gives 100 ms each.
// At 1450 ms the endless case is 250 ms into its fourth pass and shows frame 3. A bounce doesn't
// repeat its end frames: three frames run 1, 2, 3, 2 and start again at 400 ms. Starting at frame
// 3 of 7 leaves five frames to show, so that pass ends at 500 ms.
const SequenceCase kCases[] = {
    {"range forever, 100 ms a frame",
     {.name = "s", .start = 3, .count = 4, .timeMs = 400},
     1,
     {{0, 1, true}, {99, 1, true}, {100, 2, true}, {350, 4, true}, {400, 1, true}, {1450, 3, true}}},
    {"once: rests on the last frame",
     {.name = "s", .start = 3, .count = 4, .timeMs = 400, .loopCount = 1},
     1,
     {{0, 1, true}, {399, 4, true}, {400, 4, false}, {5000, 4, false}}},
    {"two passes",
     {.name = "s", .start = 1, .count = 4, .timeMs = 400, .loopCount = 2},
     1,
     {{0, 1, true}, {450, 1, true}, {799, 4, true}, {800, 4, false}}},
    {"a frame list with repeats",
     {.name = "eat", .frames = {1, 2, 3, 3, 2, 1}, .timeMs = 600},
     1,
     {{0, 1, true}, {250, 3, true}, {350, 4, true}, {550, 6, true}, {600, 1, true}}},
    {"bounce: forward then back, endlessly",
     {.name = "play", .start = 2, .count = 3, .timeMs = 300, .bounce = true},
     1,
     {{0, 1, true}, {100, 2, true}, {200, 3, true}, {300, 2, true}, {400, 1, true}, {500, 2, true}}},
    {"plays on from the frame that is set",
     {.name = "throne", .start = 1, .count = 7, .timeMs = 700, .loopCount = 1},
     3,
     {{0, 3, true}, {100, 4, true}, {399, 6, true}, {400, 7, true}, {500, 7, false}}},
    {"a long frame may skip an index",
     {.name = "s", .start = 1, .count = 10, .timeMs = 1000},
     1,
     {{0, 1, true}, {350, 4, true}, {700, 8, true}}},
};

TEST(Sprite, SequencesOnTheClock) {
  for (const SequenceCase& c : kCases) {
    Sprite s(sheet10(), {c.seq});
    s.setSequence(c.seq.name);
    // A start frame of 1 needs no call, because setSequence already rests there.
    if (c.startFrame != 1) s.setFrame(c.startFrame);
    s.play();
    for (const Sample& at : c.samples) {
      // Play takes no time of its own; the first advance after it fixes the start. Each case
      // therefore needs a first sample at 0, and later samples in rising order.
      s.advance(1000 + at.t);  // play began at 1000 ms on the app clock
      EXPECT_EQ(s.frame(), at.frame) << c.what << " at +" << at.t << " ms";
      EXPECT_EQ(s.isPlaying(), at.playing) << c.what << " at +" << at.t << " ms";
    }
  }
}

TEST(Sprite, FrameListMapsToSheetFrames) {
  Sprite s(sheet10(), {{.name = "eat", .frames = {1, 2, 3, 3, 2, 1}, .timeMs = 600}});
  s.setSequence("eat");
  // Position 4 of the list holds sheet frame 3, and position 6 holds sheet frame 1.
  s.setFrame(4);
  EXPECT_EQ(s.sheetFrame(), 3);
  s.setFrame(6);
  EXPECT_EQ(s.sheetFrame(), 1);
}

TEST(Sprite, SetSequenceAndSetFrameRestWithoutPlaying) {
  Sprite s(sheet10(), {{.name = "play", .start = 1, .count = 10, .timeMs = 1000},
                       {.name = "stand", .start = 1, .count = 1},
                       {.name = "down", .start = 5, .count = 3}});
  // No sequence has been set, so the first one in the list plays. At 100 ms a frame, 500 ms leads
  // to frame 6.
  s.play();
  s.advance(0);
  s.advance(500);
  EXPECT_EQ(s.frame(), 6);
  s.setSequence("down");
  EXPECT_EQ(s.sequence(), "down");
  EXPECT_EQ(s.frame(), 1);
  // For a range the sheet frame is start + frame - 1: here 5 + 1 - 1 = 5, and 7 once frame 3 is
  // set below.
  EXPECT_EQ(s.sheetFrame(), 5);
  EXPECT_FALSE(s.isPlaying());
  s.setFrame(3);
  s.advance(5000);
  EXPECT_EQ(s.frame(), 3);
  EXPECT_EQ(s.sheetFrame(), 7);
  s.setFrame(99);  // clamped to the sequence
  EXPECT_EQ(s.frame(), 3);
}

// With no time given, each advance moves one frame on, however many milliseconds have passed. The
// call after the last frame ends the single pass and stays on that frame.
TEST(Sprite, SequenceWithoutTimeStepsOnceEachDisplayedFrame) {
  Sprite s(sheet10(), {{.name = "strike", .start = 1, .count = 2, .loopCount = 1}});
  s.setSequence("strike");
  s.play();
  s.advance(0);
  EXPECT_EQ(s.frame(), 1);
  s.advance(16);
  EXPECT_EQ(s.frame(), 2);
  s.advance(33);
  EXPECT_EQ(s.frame(), 2);
  EXPECT_FALSE(s.isPlaying());
}

TEST(Sprite, PauseHoldsAndPlayResumesFromTheShownFrame) {
  Sprite s(sheet10(), {{.name = "walk", .start = 1, .count = 10, .timeMs = 1000}});
  s.play();
  s.advance(0);
  s.advance(300);
  EXPECT_EQ(s.frame(), 4);
  s.pause();
  s.advance(900);
  EXPECT_EQ(s.frame(), 4);
  s.play();
  // The first advance after resuming starts the clock again at the shown frame, so the time spent
  // paused isn't caught up. Frame 5 follows 100 ms later, at 2100.
  s.advance(2000);
  EXPECT_EQ(s.frame(), 4);
  s.advance(2100);
  EXPECT_EQ(s.frame(), 5);
}

TEST(ImageSheet, GridsPartialGridsAndFractionalFrames) {
  // Frames are numbered from 1, along each row and then down. With two columns, frame 3 opens the
  // second row at (0, 80), and the fourth cell stays unused.
  ImageSheet safe("seif.png", 100, 80, 3, 200, 160);  // 2 × 2 with 3 frames
  EXPECT_EQ(safe.columns(), 2);
  Bounds f3 = safe.frameRect(3);
  EXPECT_FLOAT_EQ(f3.xMin, 0);
  EXPECT_FLOAT_EQ(f3.yMin, 80);

  ImageSheet column("tvGlaz.png", 50, 40, 14, 50, 560);  // 1 × 14
  EXPECT_EQ(column.columns(), 1);
  EXPECT_FLOAT_EQ(column.frameRect(14).yMin, 13 * 40);

  // The height 622 / 5 = 124.4 isn't a whole number, so frame edges may fall between pixels. Frame
  // 25 starts at 4 × 160 = 640 and 4 × 124.4 = 497.6. The checks allow a small error because 124.4
  // has no exact float value.
  ImageSheet fifth("fon.png", 160, 124.4f, 25, 800, 622);  // 5 × 5 of a fifth
  EXPECT_EQ(fifth.columns(), 5);
  Bounds last = fifth.frameRect(25);
  EXPECT_NEAR(last.xMin, 640, 1e-3);
  EXPECT_NEAR(last.yMin, 4 * 124.4, 1e-3);
  EXPECT_NEAR(last.yMax, 622, 1e-3);
}

}  // namespace
