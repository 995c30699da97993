#pragma once
// The seven-slot inventory bar. Only the item names (inventory1ICO to inventory7ICO)
// outlive a room; the slots are rebuilt by every room's create.
#include <string>

#include "engine/display/display_object.h"
#include "engine/core/events.h"
#include "runtime/objects.h"

namespace quov {

void createInventory(engine::Group& group);
// Puts the item into the first free slot with its flight and returns true; with a full
// bar flashes it red for 200 ms and returns false.
bool newObjectInventory(const std::string& IcoName, engine::Group& group);
// Whether the item is selected in the bar; uses it up unless remove is false.
bool testInventory(const std::string& object, bool remove = true);
bool touchInventory(InventorySlot& slot, const engine::TouchEvent& e);

// Content position of slot n (1 to 7).
engine::Point slotPosition(int n);

}  // namespace quov
