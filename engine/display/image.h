#pragma once
// Pictures and sprites. A picture is drawn at its declared size whatever its file's
// resolution; the same file may be declared at several sizes.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

class Image : public DisplayObject {
 public:
  Image(std::string file, float w, float h) : file_(std::move(file)) {
    width = w;
    height = h;
  }
  Kind kind() const override { return Kind::Image; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// A file cut into equal frames, numbered 1.. left to right, then top to bottom. The
// layout follows from the frame size and the sheet's content size, never from the
// file name; frame sizes may be fractional (a fifth of the sheet).
class ImageSheet {
 public:
  ImageSheet(std::string file, float frameW, float frameH, int frameCount, float sheetW,
             float sheetH);
  const std::string& file() const { return file_; }
  float frameWidth() const { return frameW_; }
  float frameHeight() const { return frameH_; }
  int frameCount() const { return count_; }
  int columns() const { return columns_; }
  float sheetWidth() const { return sheetW_; }
  float sheetHeight() const { return sheetH_; }
  // Source rectangle of frame n (1-based) in the sheet's content units.
  Bounds frameRect(int n) const;

 private:
  std::string file_;
  float frameW_, frameH_;
  int count_;
  float sheetW_, sheetH_;
  int columns_;
};

struct Sequence {
  std::string name;
  int start = 1;             // first sheet frame (1-based)
  int count = 1;             // frames from start
  std::vector<int> frames;   // explicit sheet frames (with repeats); overrides start/count
  double timeMs = 0;         // one pass; 0: one frame per displayed frame when played
  int loopCount = 0;         // 0 forever, 1 once (then rests on the last frame), N passes
  bool bounce = false;       // forward then backward (ping-pong)

  int length() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
  int sheetFrame(int i) const { return frames.empty() ? start + i - 1 : frames[i - 1]; }
};

class Sprite : public DisplayObject {
 public:
  Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<Sequence> sequences);
  Kind kind() const override { return Kind::Sprite; }

  // Shows the named sequence's first frame, not playing. Unknown names are logged.
  void setSequence(std::string_view name);
  // Rests on frame i (1-based) of the current sequence, not playing.
  void setFrame(int i);
  // Plays from the frame that is shown.
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const;
  // 1-based index within the current sequence.
  int frame() const { return frame_; }
  // 1-based frame of the sheet that is shown.
  int sheetFrame() const;
  const ImageSheet& sheet() const { return *sheet_; }
  const std::shared_ptr<const ImageSheet>& sheetPtr() const { return sheet_; }

  // Moves the animation to the time given (ms on the app clock). Called once per frame
  // by the app for every sprite in the tree.
  void advance(double nowMs);

 private:
  const Sequence& seq() const { return sequences_[current_]; }
  std::shared_ptr<const ImageSheet> sheet_;
  std::vector<Sequence> sequences_;
  size_t current_ = 0;
  int frame_ = 1;
  bool playing_ = false;
  double playStartMs_ = -1;  // set at the first advance after play()
  int playStartFrame_ = 1;   // frame shown when play() was called
  long long stepsPlayed_ = 0;  // for sequences without a time
};

}  // namespace engine
