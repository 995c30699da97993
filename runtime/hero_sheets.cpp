/*
 * Pairs each strip image of the hero with the frame sequences played on it and returns the lot in
 * one struct. The three walking sets share one sequence list, so code asking for "play" or "stand"
 * works with whichever of them it is given. The sheets built through once() have no "stand", just
 * a "play" that runs through a single time.
 */
#include "runtime/hero_sheets.h"

namespace quov {
namespace {
using engine::ImageSheet;
using engine::Sequence;

// fw and fh measure one frame, sw and sh the whole image: 500 / 125 gives 4 columns and 660 / 220
// gives 3 rows, which hold the 12 frames.
SheetWithSequences sheet(const char* file, float fw, float fh, int frames, float sw, float sh,
                         std::vector<Sequence> seqs) {
  return {std::make_shared<ImageSheet>(file, fw, fh, frames, sw, sh), std::move(seqs)};
}

// Walking: "play" loops all twelve frames in 600 ms; "stand" is frame 11 alone.
std::vector<Sequence> walking() {
  return {{.name = "play", .start = 1, .count = 12, .timeMs = 600, .loopCount = 0},
          {.name = "stand", .start = 11, .count = 1}};
}

std::vector<Sequence> once(int frames, double ms) {
  return {{.name = "play", .start = 1, .count = frames, .timeMs = ms, .loopCount = 1}};
}
}  // namespace

HeroSheets buildHeroSheets() {
  HeroSheets s;
  s.heroSet = sheet("hero_strip12.png", 125, 220, 12, 500, 660, walking());
  s.heroHospitalSet = sheet("heroHospital_strip12.png", 126, 220, 12, 504, 660, walking());
  s.heroPrisonSet = sheet("heroPrison_strip12.png", 126, 220, 12, 504, 660, walking());
  s.heroSleepSet = sheet("heroSleep_strip12.png", 220, 201, 12, 880, 603, once(12, 800));
  s.heroDeadSet = sheet("heroDead_strip12.png", 226, 220, 12, 904, 660, once(12, 800));
  s.heroDeadRazrezSet =
      sheet("heroDeadRazrez_strip12.png", 249, 220, 12, 996, 660, once(12, 900));
  s.heroDownSet = sheet("heroDown_strip6.png", 93, 220, 6, 558, 220, once(6, 1400));
  // 200 by 910 makes 2 x 7 = 14 cells for 13 frames, so one cell stays unused. "up" runs once over
  // frames 1 to 6; "play" loops over 7 to 13.
  s.shupalciSet = sheet("shupalci_strip13.png", 100, 130, 13, 200, 910,
                        {{.name = "up", .start = 1, .count = 6, .timeMs = 400, .loopCount = 1},
                         {.name = "play", .start = 7, .count = 7, .timeMs = 400, .loopCount = 0}});
  s.heroRazrez2Set = sheet("heroRazrez2_strip12.png", 236, 220, 12, 944, 660, once(12, 800));
  s.heroSoskaSet = sheet("heroSoska_strip12.png", 218, 220, 12, 872, 660, once(12, 800));
  return s;
}

}  // namespace quov
