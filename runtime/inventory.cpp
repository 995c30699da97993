/*
 * Fills the item bar, moves items into and out of it, and handles taps on its slots. An item is
 * held twice: its name in inventoryICO, from which createInventory rebuilds the bar, and its icon
 * and icoName on the slot object. Adding an item or using it up therefore changes both sides
 * together. A tap marks a slot through press, and testInventory reads that mark to tell whether an
 * item is in hand.
 */
#include "runtime/inventory.h"

#include <memory>

#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/app/app.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Filter;

// A new icon goes on top of the group; with a window open, just above the bar instead,
// so that it lies and flies under the window (a gift from a delayed step).
engine::Image& makeIcon(engine::Group& group, const std::string& item, float x, float y) {
  auto made = std::make_unique<engine::Image>(item + ".png", 100, 100);
  auto* last = G().inventory[6].get();
  // Slot 7 is inserted after the other slots, so the place just past it lies above them all. -1
  // selects the plain insert on top.
  const int below = G().OKNO != 0 && last ? group.indexOf(*last) : -1;
  auto& ico = static_cast<engine::Image&>(
      below >= 0 ? group.insertAt(static_cast<size_t>(below) + 1, std::move(made))
                 : group.insert(std::move(made)));
  ico.name = item;
  ico.x = x;
  ico.y = y;
  ico.setScale(0.5f * SCALE());
  return ico;
}

void deselect(InventorySlot& s) {
  s.press = 0;
  s.filter = {};
}

engine::Ref<engine::Object> currentScene() { return engine::Ref<engine::Object>(app().scenes().currentScene()); }
}  // namespace

// Slot 4 sits at the centre: slot 1 is 210 * SCALE() to its left, slot 7 as far to its right.
engine::Point slotPosition(int n) {
  return {static_cast<float>(M().WIDTH / 2) + static_cast<float>(n - 4) * 70 * SCALE(),
          static_cast<float>(M().BOTTOM) - 50 * SCALE()};
}

void createInventory(engine::Group& group) {
  GameState& g = G();
  for (int n = 1; n <= 7; ++n) {
    auto& slot = group.add<InventorySlot>();
    slot.name = "inventory" + std::to_string(n);
    slot.num = n;
    slot.startScale = 0.5f * SCALE();
    slot.setScale(slot.startScale);
    engine::Point p = slotPosition(n);
    slot.x = p.x;
    slot.y = p.y;
    g.inventory[n - 1] = slot;
    // An item carried over from an earlier room appears in its slot at once, without the flight.
    if (const auto& item = g.inventoryICO[n - 1]) {
      slot.icoName = *item;
      slot.ico = makeIcon(group, *item, p.x, p.y);
    }
  }
}

bool newObjectInventory(const std::string& IcoName, engine::Group& group) {
  GameState& g = G();
  auto& a = app();
  InventorySlot* free = nullptr;
  int index = 0;
  for (int n = 0; n < 7; ++n) {
    auto* s = g.inventory[n].get();
    // A missing icon is what marks a slot as free: with slots 1 and 3 filled, the item goes to
    // slot 2, index 1.
    if (s && !s->ico) {
      free = s;
      index = n;
      break;
    }
  }
  if (!free) {
    for (auto& ref : g.inventory) {
      if (auto* s = ref.get()) s->filter = {.type = Filter::Type::Monotone, .color = {1, 0, 0, 1}};
    }
    a.timers().after(200, [] {
      for (auto& ref : G().inventory) {
        if (auto* s = ref.get()) s->filter = {};
      }
    }, currentScene());
    return false;
  }
  playSound(rt().snd.sndButton);
  auto& ico = makeIcon(group, IcoName, static_cast<float>(M().WIDTH / 2), static_cast<float>(M().HEIGHT / 2));
  // The slot is claimed before the 800 ms flight starts, so a second item gained meanwhile takes
  // another slot.
  free->ico = ico;
  free->icoName = IcoName;
  g.inventoryICO[index] = IcoName;
  engine::Ref<engine::Image> icoRef(ico);
  engine::Ref<InventorySlot> slotRef(free);
  auto owner = currentScene();
  a.tweens().to(ico, {.xScale = 0.9f * SCALE(), .yScale = 0.9f * SCALE(), .time = 450,
                      .onComplete = [icoRef, slotRef, owner] {
                        auto* i = icoRef.get();
                        auto* s = slotRef.get();
                        // The item may be used up while its icon still flies, hence the weak
                        // references and this check before the second leg.
                        if (!i || !s) return;
                        app().tweens().to(*i, {.x = s->x, .y = s->y, .xScale = s->xScale,
                                               .yScale = s->yScale, .time = 350, .owner = owner});
                      },
                      .owner = owner});
  return true;
}

bool testInventory(const std::string& object, bool remove) {
  GameState& g = G();
  for (int n = 0; n < 7; ++n) {
    // An empty slot holds no string and so differs from every name, even an empty one.
    if (g.inventoryICO[n] != object) continue;
    auto* s = g.inventory[n].get();
    if (!s || s->press != 1) return false;
    // Were the stored name left behind, the next createInventory would bring the used item back.
    if (remove) {
      if (auto* i = s->ico.get()) i->removeSelf();
      s->ico.reset();
      s->icoName.reset();
      g.inventoryICO[n].reset();
      deselect(*s);
    }
    return true;
  }
  return false;
}

bool touchInventory(InventorySlot& slot, const engine::TouchEvent& e) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(slot, e.id);
      slot.isFocus = true;
      break;
    case engine::TouchPhase::Moved:
      // Another finger passing over the slot (the joystick's, on a tall screen) is not
      // the slot's to stop: it goes on to the all-touch listener.
      if (input.focus(e.id) != &slot) return false;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (slot.isFocus) {
        // A tap on an empty slot leaves the current selection as it is.
        if (slot.ico) {
          if (slot.press == 0) {
            slot.press = 1;
            slot.filter = {.type = Filter::Type::Brightness, .intensity = 0.3f};
          } else {
            deselect(slot);
          }
          // With slot 2 selected, a tap on slot 5 leaves only 5 selected; another tap on 5 leaves
          // none.
          for (auto& ref : G().inventory) {
            auto* other = ref.get();
            if (other && other != &slot) deselect(*other);
          }
        }
        input.clearFocus(e.id);
        slot.isFocus = false;
      } else {
        // The touch is consumed here and won't reach touchALL, so a joystick finger lifted over
        // the bar has to stop the hero now.
        releaseFinger(e);
      }
      break;
  }
  return true;
}

}  // namespace quov
