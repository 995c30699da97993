#pragma once
// Kept copies: pictures and shapes made once at the scale they are drawn at and
// copied, cut where they land, every frame after. Named only by what decides their
// pixels (a CacheKey), held within a byte budget, the least recently drawn going
// first when a new one needs the room.
//
// Making a copy in play takes nothing from the heap once the first frames are past:
// its pixels come from one arena reserved up front (pages touched only as copies use
// them) in size classes whose blocks go back on their class's list when a copy is
// dropped, and the names' table takes its nodes from a pool of its own. Only pixman's
// small image header is still allocated for a new copy.
#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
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
  void* pixels = nullptr;  // the arena's block under image; nullptr when pixman holds them
  long long lastFrame = 0;
  bool ready() const { return rowsMade >= h; }
};

class KeptCopies {
 public:
  static constexpr size_t kBudgetBytes = size_t(64) << 20;
  // One copy may take at most this share of the budget; a larger picture is drawn
  // from its source every frame.
  static constexpr size_t kLargestBytes = kBudgetBytes / 4;

  KeptCopies();
  KeptCopies(const KeptCopies&) = delete;
  KeptCopies& operator=(const KeptCopies&) = delete;
  ~KeptCopies();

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
  // The arena the copies' pixels come from: blocks of rounded sizes, each class's
  // freed blocks listed through their first word and handed out again first.
  class PixelArena {
   public:
    PixelArena();
    ~PixelArena();
    PixelArena(const PixelArena&) = delete;
    PixelArena& operator=(const PixelArena&) = delete;
    // A block of at least bytes, zeroed; nullptr when the arena has none left. A freed
    // block stays in its class (its pages kept: handing them back and touching them
    // again costs a frame more than the copy's making).
    void* take(size_t bytes);
    void give(void* p, size_t bytes);
    bool owns(const void* p) const { return base_ && p >= base_ && p < base_ + size_; }

   private:
    static constexpr int kClasses = 160;
    static int classOf(size_t bytes, size_t& rounded);
    uint8_t* base_ = nullptr;
    size_t size_ = 0, used_ = 0;
    std::array<void*, kClasses> free_{};
  };

  bool evictOne();
  void release(KeptCopy& c);

  // Room for the table's nodes and buckets, taken once with the copies.
  static constexpr size_t kTableBytes = size_t(512) << 10;
  static constexpr size_t kTableBuckets = 4096;
  PixelArena arena_;
  std::vector<std::byte> tableRoom_;
  std::pmr::monotonic_buffer_resource tableBuffer_;
  std::pmr::unsynchronized_pool_resource tablePool_;
  std::pmr::unordered_map<CacheKey, KeptCopy, CacheKeyHash> copies_;
  std::vector<Asked> asked_, askedBefore_;  // this frame's, and last frame's sorted by hash
  long long frame_ = 0;
  size_t bytes_ = 0, peak_ = 0;
};

}  // namespace engine
