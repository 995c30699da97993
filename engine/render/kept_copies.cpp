/*
 * Keeps drawn pixels by name under a byte budget, so that later frames can copy them. beginFrame
 * sets the frame number that find and make stamp on a copy, and evictOne passes over copies
 * bearing the current one. askedLastFrame compares two lists of requested names, this frame's and
 * the last one's. Copies leave through release, which gives their block back to the arena and
 * keeps the byte count right.
 */
#include "engine/render/kept_copies.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// The budget and an eighth, as a block is at most an eighth larger than its copy: the
// copies the budget holds fit whatever sizes they are. Pages are touched only as copies
// use them; a copy that finds no room here (the arena's blocks are held by other size
// classes) takes its pixels from the heap.
constexpr size_t kArenaBytes = KeptCopies::kBudgetBytes + KeptCopies::kBudgetBytes / 8;
constexpr size_t kSmallest = 256;
}  // namespace

KeptCopies::PixelArena::PixelArena() {
  void* p = mmap(nullptr, kArenaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // With no mapping base_ stays null, so take always returns nullptr and pixman allocates the
  // pixels.
  if (p == MAP_FAILED) return;
  base_ = static_cast<uint8_t*>(p);
  size_ = kArenaBytes;
}

KeptCopies::PixelArena::~PixelArena() {
  if (base_) munmap(base_, size_);
}

// Eight classes to each doubling, so a block is at most an eighth larger than asked.
int KeptCopies::PixelArena::classOf(size_t bytes, size_t& rounded) {
  size_t n = std::max(bytes, kSmallest);
  int e = 63 - __builtin_clzll(n);
  size_t step = size_t(1) << (e - 3);
  size_t m = (n + step - 1) / step;  // 8..16
  // For 1000 bytes e is 9, step is 64 and m comes to 16, which is the next doubling's 8: a block
  // of 1024 bytes, class 16.
  if (m == 16) {
    ++e;
    m = 8;
    step <<= 1;
  }
  rounded = m * step;
  return (e - 8) * 8 + int(m - 8);
}

void* KeptCopies::PixelArena::take(size_t bytes) {
  if (!base_) return nullptr;
  size_t rounded;
  int c = classOf(bytes, rounded);
  if (c < 0 || c >= kClasses) return nullptr;
  // The link in the first word must be read before the memset wipes it. The wipe is needed because
  // a freed block still holds old pixels.
  if (void* p = free_[c]) {
    std::memcpy(&free_[c], p, sizeof(void*));
    std::memset(p, 0, bytes);
    return p;
  }
  if (size_ - used_ < rounded) return nullptr;
  void* p = base_ + used_;  // never touched before: zero
  used_ += rounded;
  return p;
}

// bytes must give the same class as when the block was taken, or take would later hand it out at
// the wrong size.
void KeptCopies::PixelArena::give(void* p, size_t bytes) {
  size_t rounded;
  int c = classOf(bytes, rounded);
  std::memcpy(p, &free_[c], sizeof(void*));
  free_[c] = p;
}

KeptCopies::KeptCopies()
    : tableRoom_(kTableBytes),
      tableBuffer_(tableRoom_.data(), tableRoom_.size()),
      tablePool_(&tableBuffer_),
      copies_(&tablePool_) {
  copies_.reserve(kTableBuckets);
  asked_.reserve(kTableBuckets / 4);
  askedBefore_.reserve(kTableBuckets / 4);
}

// KeptCopy has no destructor, so its images must be let go here, while the arena still stands.
KeptCopies::~KeptCopies() { clear(); }

void KeptCopies::beginFrame(long long frame) {
  frame_ = frame;
  // Swapping reuses both lists' storage, and the sort is what allows askedLastFrame its binary
  // search.
  std::swap(asked_, askedBefore_);
  asked_.clear();
  std::sort(askedBefore_.begin(), askedBefore_.end(),
            [](const Asked& a, const Asked& b) { return a.hash < b.hash; });
}

KeptCopy* KeptCopies::find(const CacheKey& k) {
  auto it = copies_.find(k);
  if (it == copies_.end()) return nullptr;
  it->second.lastFrame = frame_;
  return &it->second;
}

bool KeptCopies::askedLastFrame(const CacheKey& k) {
  size_t h = k.hash();
  asked_.push_back({h, k});
  auto it = std::lower_bound(askedBefore_.begin(), askedBefore_.end(), h,
                             [](const Asked& a, size_t v) { return a.hash < v; });
  for (; it != askedBefore_.end() && it->hash == h; ++it)
    if (it->key == k) return true;
  return false;
}

KeptCopy* KeptCopies::make(const CacheKey& k, int w, int h, pixman_format_code_t format) {
  if (w <= 0 || h <= 0) return nullptr;
  size_t bytes = size_t(PIXMAN_FORMAT_BPP(format) / 8) * size_t(w) * size_t(h);
  // An a8 row 5 pixels wide counts as 8 bytes, the same as its stride below.
  if (format == PIXMAN_a8) bytes = size_t((w + 3) & ~3) * size_t(h);
  if (bytes > kLargestBytes) return nullptr;
  // Goes before the eviction loop so its bytes count as room; if the making then fails, the old
  // copy is gone too.
  drop(k);
  while (bytes_ + bytes > kBudgetBytes)
    if (!evictOne()) return nullptr;
  // A copy's rows are a whole number of words, as pixman's own are.
  int stride = int(((size_t(w) * size_t(PIXMAN_FORMAT_BPP(format)) + 31) / 32) * 4);
  size_t blockBytes = size_t(stride) * size_t(h);
  void* pixels = arena_.take(blockBytes);
  pixman_image_t* img = pixels ? pixman_image_create_bits_no_clear(format, w, h, static_cast<uint32_t*>(pixels), stride)
                               : pixman_image_create_bits(format, w, h, nullptr, 0);
  if (!img) {
    if (pixels) arena_.give(pixels, blockBytes);
    return nullptr;
  }
  KeptCopy& c = copies_[k];
  c = {};
  c.image = img;
  c.w = w;
  c.h = h;
  c.shadow = format == PIXMAN_a8;
  c.bytes = bytes;
  c.pixels = pixels;
  c.lastFrame = frame_;
  bytes_ += bytes;
  peak_ = std::max(peak_, bytes_);
  return &c;
}

void KeptCopies::release(KeptCopy& c) {
  if (c.sampler) pixman_image_unref(c.sampler);
  if (c.image) {
    // The stride is read while the image lives, and the block goes back only after both unrefs,
    // since the next take may reuse it.
    size_t blockBytes = size_t(pixman_image_get_stride(c.image)) * size_t(c.h);
    pixman_image_unref(c.image);
    if (c.pixels) arena_.give(c.pixels, blockBytes);
  }
  bytes_ -= c.bytes;
  c = {};
}

void KeptCopies::drop(const CacheKey& k) {
  auto it = copies_.find(k);
  if (it == copies_.end()) return;
  release(it->second);
  copies_.erase(it);
}

bool KeptCopies::evictOne() {
  auto oldest = copies_.end();
  // On frame 9, with copies last drawn on 7, 8 and 9, the one from 7 goes; if all were drawn on 9,
  // nothing does.
  for (auto it = copies_.begin(); it != copies_.end(); ++it)
    if (it->second.lastFrame < frame_ && (oldest == copies_.end() || it->second.lastFrame < oldest->second.lastFrame))
      oldest = it;
  if (oldest == copies_.end()) return false;
  release(oldest->second);
  copies_.erase(oldest);
  return true;
}

void KeptCopies::dropOlderThan(long long age) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (age == 0 || frame_ - it->second.lastFrame >= age) {
      release(it->second);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
