#pragma once
// The shared random generator. Seedable; tests seed it to make draws repeatable.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // An integer from 1 to n, both included (n >= 1).
  int upTo(int n) { return range(1, n); }
  // An integer from a to b, both included (a <= b).
  int range(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
  // A real number in [0, 1).
  double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
