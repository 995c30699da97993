#pragma once
// Kept copies: pictures and shapes made once at the scale they are drawn at and
// copied, cut where they land, every frame after. Named only by what decides their
// pixels (a CacheKey), held within a byte budget, the least recently drawn going
// first when a new one needs the room.
#include <pixman.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/render/pixel_box.h"

namespace engine {

struct KeptCopy {
  pixman_image_t* image = nullptr;  // premultiplied; a8 for a picture of shadow only
  pixman_image_t* sampler = nullptr;  // the same pixels, read through transforms
  int w = 0, h = 0;
  int rowsMade = 0;  // a large copy is made a band of rows a frame; drawn once whole
  bool opaque = false;
  bool shadow = false;
  float scaleX = 0, scaleY = 0;  // a shape's base copy: the scale it was made at
  size_t bytes = 0;
  long long lastFrame = 0;
  bool ready() const { return rowsMade >= h; }
};

class KeptCopies {
 public:
  static constexpr size_t kBudgetBytes = size_t(64) << 20;
  // One copy may take at most this share of the budget; a larger picture is drawn
  // from its source every frame.
  static constexpr size_t kLargestBytes = kBudgetBytes / 4;

  KeptCopies() = default;
  KeptCopies(const KeptCopies&) = delete;
  KeptCopies& operator=(const KeptCopies&) = delete;
  ~KeptCopies() { clear(); }

  // Starts a frame: what was asked for on the frame now ending becomes "last frame's".
  void beginFrame(long long frame);
  // The copy named k (made or being made), marked drawn on this frame; else nullptr.
  KeptCopy* find(const CacheKey& k);
  // Records that k is asked for on this frame; true when it was also asked for on the
  // frame before, which is when a copy is worth making. Only k's own history counts.
  bool askedLastFrame(const CacheKey& k);
  // A new empty copy named k, w × h of format, making room in the budget by dropping
  // the least recently drawn copies not drawn on this frame. Nullptr when it cannot
  // fit or be made. A copy already named k is replaced.
  KeptCopy* make(const CacheKey& k, int w, int h, pixman_format_code_t format);
  void drop(const CacheKey& k);
  // Drops copies not drawn for age frames (0: all).
  void dropOlderThan(long long age);
  void clear() { dropOlderThan(0); }

  size_t bytes() const { return bytes_; }
  size_t peakBytes() const { return peak_; }

 private:
  struct Asked {
    size_t hash;
    CacheKey key;
  };
  bool evictOne();
  void release(KeptCopy& c);

  std::unordered_map<CacheKey, KeptCopy, CacheKeyHash> copies_;
  std::vector<Asked> asked_, askedBefore_;  // this frame's, and last frame's sorted by hash
  long long frame_ = 0;
  size_t bytes_ = 0, peak_ = 0;
};

}  // namespace engine
