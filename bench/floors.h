#pragma once
// The floors a software frame is read against, timed in the same run as what they
// measure: a plain (unblended) full-screen texture copy, and the same copy blended
// from a picture with soft alpha, both onto an ARGB8888 software target of the frame's
// size (960 × 640 unless told).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

class Floors {
 public:
  explicit Floors(int width = 960, int height = 640) : w_(width), h_(height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    r_ = SDL_CreateSoftwareRenderer(target_);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(src->pixels);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) px[y * (src->pitch / 4) + x] = uint32_t((x + y) % 255) << 24 | 0x336699u;
    plain_ = SDL_CreateTextureFromSurface(r_, src);
    blended_ = SDL_CreateTextureFromSurface(r_, src);
    SDL_SetTextureBlendMode(plain_, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(blended_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(src);
  }
  ~Floors() {
    SDL_DestroyTexture(plain_);
    SDL_DestroyTexture(blended_);
    SDL_DestroyRenderer(r_);
    SDL_FreeSurface(target_);
  }
  Floors(const Floors&) = delete;
  Floors& operator=(const Floors&) = delete;

  // Milliseconds per copy: the fastest of a few short batches, so a neighbour's burst
  // on a shared machine does not lift the floor.
  double plainMs() { return best(plain_, 40); }
  double blendedMs() { return best(blended_, 8); }
  // Milliseconds per plain copy over one batch of n, timed now: the floor paired with
  // the batch of frames timed just before it.
  double plainBatchMs(int copies) { return batch(plain_, copies); }

 private:
  double best(SDL_Texture* t, int perBatch) {
    double ms = 1e9;
    for (int i = 0; i < 5; ++i) ms = std::min(ms, batch(t, perBatch));
    return ms;
  }
  double batch(SDL_Texture* t, int copies) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
      SDL_RenderCopy(r_, t, nullptr, nullptr);
      SDL_RenderFlush(r_);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
           std::max(1, copies);
  }
  int w_, h_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  SDL_Texture* plain_ = nullptr;
  SDL_Texture* blended_ = nullptr;
};

// One line of the closing table: a frame's cost and the floors timed beside it.
struct Row {
  std::string name;
  double ms, plainMs, blendedMs;
};

inline std::vector<Row>& rows() {
  static std::vector<Row> r;
  return r;
}

// Replaces an earlier row of the same name (a repeated run keeps its last).
inline void record(const std::string& name, double ms, double plainMs, double blendedMs) {
  for (Row& r : rows())
    if (r.name == name) {
      r = {name, ms, plainMs, blendedMs};
      return;
    }
  rows().push_back({name, ms, plainMs, blendedMs});
}

inline void printTable(const char* title) {
  if (rows().empty()) return;
  std::printf("\n%s\n%-34s %9s %9s %9s %8s %8s\n", title, "frame", "ms", "plain ms", "blend ms",
              "plain×", "blend×");
  for (const Row& r : rows())
    std::printf("%-34s %9.3f %9.3f %9.3f %8.1f %8.2f\n", r.name.c_str(), r.ms, r.plainMs,
                r.blendedMs, r.ms / r.plainMs, r.ms / r.blendedMs);
}

}  // namespace bench
