#include "engine/render/kept_copies.h"

#include <algorithm>

namespace engine {

void KeptCopies::beginFrame(long long frame) {
  frame_ = frame;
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
  if (format == PIXMAN_a8) bytes = size_t((w + 3) & ~3) * size_t(h);
  if (bytes > kLargestBytes) return nullptr;
  drop(k);
  while (bytes_ + bytes > kBudgetBytes)
    if (!evictOne()) return nullptr;
  pixman_image_t* img = pixman_image_create_bits(format, w, h, nullptr, 0);
  if (!img) return nullptr;
  KeptCopy& c = copies_[k];
  c = {};
  c.image = img;
  c.w = w;
  c.h = h;
  c.shadow = format == PIXMAN_a8;
  c.bytes = bytes;
  c.lastFrame = frame_;
  bytes_ += bytes;
  peak_ = std::max(peak_, bytes_);
  return &c;
}

void KeptCopies::release(KeptCopy& c) {
  if (c.sampler) pixman_image_unref(c.sampler);
  if (c.image) pixman_image_unref(c.image);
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
