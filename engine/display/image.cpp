/*
 * Works out where a sheet's numbered frames lie and which one a sprite shows. play() only records
 * where the run starts; advance() then computes the frame afresh from elapsed time or a step
 * count, so a late timed update skips frames instead of drifting. Choosing a sequence or a frame
 * stops playback, so play() has to come after it.
 */
#include "engine/display/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

ImageSheet::ImageSheet(std::string file, float frameW, float frameH, int frameCount, float sheetW,
                       float sheetH)
    : file_(std::move(file)), frameW_(frameW), frameH_(frameH), count_(frameCount),
      sheetW_(sheetW), sheetH_(sheetH) {
  // A small tolerance: five frames of 160 × 124.4 fill 622 exactly, up to rounding.
  columns_ = std::max(1, static_cast<int>(std::floor(sheetW / frameW + 1e-3f)));
}

// Numbers out of range give the nearest frame. With 3 columns, frame 5 lands in column 4 % 3 = 1
// and row 4 / 3 = 1, both counted from 0.
Bounds ImageSheet::frameRect(int n) const {
  n = std::clamp(n, 1, std::max(1, count_));
  int col = (n - 1) % columns_;
  int row = (n - 1) / columns_;
  float x0 = static_cast<float>(col) * frameW_, y0 = static_cast<float>(row) * frameH_;
  return {x0, y0, x0 + frameW_, y0 + frameH_};
}

Sprite::Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<Sequence> sequences)
    : sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
  if (sequences_.empty()) {
    sequences_.push_back({.name = "play", .start = 1, .count = sheet_->frameCount()});
  }
  width = sheet_->frameWidth();
  height = sheet_->frameHeight();
}

const std::string& Sprite::sequence() const { return seq().name; }

int Sprite::sheetFrame() const { return seq().sheetFrame(std::clamp(frame_, 1, seq().length())); }

// An unknown name leaves the sequence, frame and playback as they were.
void Sprite::setSequence(std::string_view n) {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == n) {
      current_ = i;
      frame_ = 1;
      playing_ = false;
      return;
    }
  }
  logOnce(std::string("sequence:") + std::string(n),
          "sprite of " + sheet_->file() + " has no sequence \"" + std::string(n) + "\"");
}

void Sprite::setFrame(int i) {
  frame_ = std::clamp(i, 1, seq().length());
  playing_ = false;
}

void Sprite::play() {
  if (playing_) return;
  playing_ = true;
  playStartMs_ = -1;
  playStartFrame_ = frame_;
  stepsPlayed_ = 0;
}

void Sprite::pause() { playing_ = false; }

void Sprite::advance(double nowMs) {
  if (!playing_) return;
  const Sequence& s = seq();
  const int n = s.length();
  if (n <= 1 && s.loopCount == 0) return;
  // Position along the whole animation, in frame steps since play() began.
  long long steps;
  if (s.timeMs > 0) {
    if (playStartMs_ < 0) playStartMs_ = nowMs;
    double perFrame = s.timeMs / n;
    // The tiny addition keeps rounding just below a whole step from showing the previous frame
    // again.
    steps = static_cast<long long>(std::floor((nowMs - playStartMs_) / perFrame + 1e-9));
  } else {
    steps = stepsPlayed_++;
  }
  // One pass: n frames forward, or for bounce n forward then n-2 back.
  const long long pass = s.bounce ? std::max(1, 2 * n - 2) : n;
  long long pos = (playStartFrame_ - 1) + steps;
  // The starting frame counts towards the passes: played once from frame 3 of 4, the run ends at
  // step 2, not 4. A bounce rests on frame 1, where its way back leads.
  if (s.loopCount > 0 && pos >= pass * s.loopCount) {
    frame_ = s.bounce ? 1 : n;
    playing_ = false;
    return;
  }
  long long inPass = pos % pass;
  // For a bounce of 4 frames a pass is 6 steps, showing 1 2 3 4 3 2; the end frames are not
  // doubled.
  frame_ = static_cast<int>(inPass < n ? inPass + 1 : 2 * n - 1 - inPass);
}

}  // namespace engine
