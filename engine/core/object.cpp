#include "engine/core/object.h"

namespace engine {

std::vector<Registry::Entry>& Registry::entries() {
  static std::vector<Entry> e(1);  // slot 0 reserved
  return e;
}
std::vector<uint32_t>& Registry::freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}

Handle Registry::add(Object* obj) {
  auto& e = entries();
  auto& f = freeSlots();
  uint32_t slot;
  if (!f.empty()) {
    slot = f.back();
    f.pop_back();
  } else {
    slot = static_cast<uint32_t>(e.size());
    e.emplace_back();
    // The free list has room for every slot, so that removing objects (a whole room
    // as the next one takes over) never allocates.
    if (f.capacity() < e.capacity()) f.reserve(e.capacity());
  }
  e[slot].obj = obj;
  return {slot, e[slot].generation};
}

void Registry::release(Handle h) {
  auto& e = entries();
  if (h.slot == 0 || h.slot >= e.size() || e[h.slot].generation != h.generation) return;
  e[h.slot].obj = nullptr;
  // Releasing {3, 1} moves slot 3 to generation 2, so old copies of {3, 1} stop resolving and a
  // second release of it returns early.
  ++e[h.slot].generation;
  if (e[h.slot].generation == 0) e[h.slot].generation = 1;
  freeSlots().push_back(h.slot);
}

Object* Registry::resolve(Handle h) {
  auto& e = entries();
  if (h.slot == 0 || h.slot >= e.size()) return nullptr;
  const Entry& en = e[h.slot];
  return en.generation == h.generation ? en.obj : nullptr;
}

size_t Registry::liveCount() { return entries().size() - 1 - freeSlots().size(); }

}  // namespace engine
