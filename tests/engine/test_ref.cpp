/*
 * Checks how object handles behave as display objects are removed, freed, moved and reordered.
 * Removal works in two steps: removeSelf() takes the object out of its group and empties the
 * handles to it, while its memory stays in a shared queue until freeRemovedObjects() runs. The
 * tests look at handles on both sides of that call, and at detach() with insert(), which moves an
 * object without emptying them.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/core/events.h"

using engine::Group;
using engine::Rect;
using engine::Ref;

namespace {

struct Fixture : ::testing::Test {
  // The queue outlives a test, so it is emptied here; a leftover object would upset the exact
  // pending counts checked below.
  ~Fixture() override { engine::freeRemovedObjects(); }
  Group root;
};

TEST_F(Fixture, RefReadsNoneOnceItsObjectIsRemoved) {
  auto& r = root.add<Rect>(10, 10);
  Ref<Rect> ref(r);
  ASSERT_TRUE(ref);
  r.removeSelf();
  EXPECT_FALSE(ref) << "removal must empty the handle at once, before the memory goes";
  engine::freeRemovedObjects();
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Fixture, RemovingAGroupEmptiesRefsToItsWholeSubtree) {
  auto& g = root.add<Group>();
  auto& inner = g.add<Group>();
  auto& leaf = inner.add<Rect>(1, 1);
  Ref<Rect> leafRef(leaf);
  Ref<Group> innerRef(inner);
  g.removeSelf();
  EXPECT_FALSE(leafRef);
  EXPECT_FALSE(innerRef);
}

TEST_F(Fixture, AStaleRefStaysEmptyWhenItsSlotIsReused) {
  auto& a = root.add<Rect>(1, 1);
  Ref<Rect> old(a);
  auto slot = old.handle().slot;
  a.removeSelf();
  engine::freeRemovedObjects();
  // The registry hands out freed slots first, so the next object takes the same one.
  auto& b = root.add<Rect>(2, 2);
  // Stops the test if the slot was not reused, since the stale handle's emptiness would then prove
  // nothing about reuse.
  ASSERT_EQ(Ref<Rect>(b).handle().slot, slot);
  EXPECT_FALSE(old) << "a new object in the same slot must not answer for the old one";
  EXPECT_TRUE(Ref<Rect>(b));
}

TEST_F(Fixture, DefaultRefIsEmptyAndTypedCastChecksTheKind) {
  Ref<Rect> none;
  EXPECT_FALSE(none);
  auto& r = root.add<Rect>(1, 1);
  Ref<engine::DisplayObject> base(r);
  EXPECT_TRUE(base.as<Rect>());
  EXPECT_FALSE(base.as<Group>());
}

TEST_F(Fixture, AnObjectRemovedInsideItsOwnListenerIsFreedOnlyAfterTheCall) {
  auto& r = root.add<Rect>(10, 10);
  int calls = 0;
  r.setTouchListener([&r, &calls](const engine::TouchEvent&) {
    r.removeSelf();
    ++calls;  // still safe: the listener and its object outlive this call
    return true;
  });
  engine::TouchEvent e;
  EXPECT_TRUE(r.dispatchTouch(e));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(root.numChildren(), 0u);
  EXPECT_EQ(engine::pendingRemovedObjects(), 1u);
  engine::freeRemovedObjects();
  EXPECT_EQ(engine::pendingRemovedObjects(), 0u);
}

TEST_F(Fixture, DrawingOrderFollowsInsertToFrontAndInsertAt) {
  auto& a = root.add<Rect>(1, 1);
  a.name = "a";
  auto& b = root.add<Rect>(1, 1);
  b.name = "b";
  // Index 0 is the back, so the order goes from "ab" to "cab"; moving a to the front gives "cba",
  // then to the back "acb".
  auto& c = root.insertAt(0, std::make_unique<Rect>(1, 1));
  c.name = "c";
  auto order = [&] {
    std::string s;
    for (size_t i = 0; i < root.numChildren(); ++i) s += root.child(i)->name;
    return s;
  };
  EXPECT_EQ(order(), "cab");
  a.toFront();
  EXPECT_EQ(order(), "cba");
  a.toBack();
  EXPECT_EQ(order(), "acb");
}

TEST_F(Fixture, MovingAChildToAnotherGroupKeepsItAliveAndItsRotation) {
  auto& from = root.add<Group>();
  auto& to = root.add<Group>();
  auto& r = from.add<Rect>(5, 5);
  // Above a full turn on purpose: wrapping to 140 would fail the check below.
  r.rotation = 500;
  Ref<Rect> ref(r);
  to.insert(from.detach(r));
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref->parent(), &to);
  EXPECT_FLOAT_EQ(ref->rotation, 500);
  EXPECT_EQ(from.numChildren(), 0u);
}

}  // namespace
