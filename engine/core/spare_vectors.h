#pragma once
// Working lists that a frame fills and empties again, lent out and given back so that
// their storage outlives the call: once they have grown to what play needs, a steady
// frame allocates nothing for them. Each call borrows its own list, so a handler that
// reaches the same code again (a touch routed from inside a touch listener) gets
// another list and never sees the outer one change under it.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class SpareVectors {
 public:
  // An empty list for the lifetime of this object, handed back when it goes.
  class Lent {
   public:
    explicit Lent(SpareVectors& owner) : owner_(owner) {
      if (!owner_.spare_.empty()) {
        list_ = std::move(owner_.spare_.back());
        owner_.spare_.pop_back();
      }
    }
    ~Lent() {
      list_.clear();
      owner_.spare_.push_back(std::move(list_));
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    SpareVectors& owner_;
    std::vector<T> list_;
  };

  Lent lend() { return Lent(*this); }

  // Makes `lists` lists of room for `each` up front, so that even the first frames
  // that need them allocate nothing.
  void reserve(size_t lists, size_t each) {
    spare_.reserve(lists);
    while (spare_.size() < lists) {
      spare_.emplace_back();
      spare_.back().reserve(each);
    }
  }

 private:
  std::vector<std::vector<T>> spare_;
};

}  // namespace engine
