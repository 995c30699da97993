// Ready-made push buttons: act on a touch end over them, never capture, show pressed.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/display/push_button.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The button is 400 by 80 and centred on (480, 400), so it covers x 280 to 680 and y 360 to 440.
// The pointer doesn't own it: the overlay does, and a test that removes the button must not use
// the pointer afterwards.
struct ButtonFixture : ::testing::Test {
  Harness h{{.draw = false}};
  PushButton* button = nullptr;
  int releases = 0;
  std::vector<std::string> fallThrough;

  ButtonFixture() {
    button = &h.app().overlay().add<PushButton>(PushButtonStyle{
        .width = 400, .height = 80, .label = "Yes, i agree", .font = {28, true},
        .fillDefault = {0.1f, 0.6f, 0.1f, 1}, .fillPressed = {0.05f, 0.3f, 0.05f, 1},
        .labelDefault = {1, 1, 1, 1}, .labelPressed = {0.8f, 0.8f, 0.8f, 1}});
    button->setPosition(480, 400);
    button->tip = "yes";
    button->onRelease = [this](PushButton& b) {
      EXPECT_EQ(b.tip, "yes");
      ++releases;
    };
    // Hears only what the button left unconsumed, so an empty fallThrough means that the button
    // took every touch.
    h.app().input().addTouchListener([this](const TouchEvent& e) {
      fallThrough.push_back(std::to_string(static_cast<int>(e.phase)));
      return false;
    });
  }
  // Green is 0.6 by default and 0.3 when pressed, which lets tests tell the two looks apart by one
  // channel.
  Color fill() const { return button->shape().fill.top; }
};

using PushButtonTest = ButtonFixture;

TEST_F(PushButtonTest, ReleaseOverItActsOnceAndShowsThePressedLookMeanwhile) {
  h.press(1, 480, 400);
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(fill().g, 0.3f);
  EXPECT_FLOAT_EQ(button->labelText().color.r, 0.8f);
  EXPECT_EQ(h.app().input().focus(h.app().input().lastTouchId()), nullptr) << "no capture";
  h.move(1, 600, 420);  // still over it
  EXPECT_EQ(releases, 0);
  h.release(1, 600, 420);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(fill().g, 0.6f);
  EXPECT_TRUE(fallThrough.empty()) << "the button consumes what reaches it";
}

// Without capture the move to y 100 isn't routed to the button, yet its pressed look must still go
// away, before the finger lifts.
TEST_F(PushButtonTest, AnEndOutsideDoesNothingAndRestoresTheLook) {
  h.press(1, 480, 400);
  h.move(1, 480, 100);  // off the button: it never sees this, the observer does
  EXPECT_FALSE(button->pressed());
  h.release(1, 480, 100);
  EXPECT_EQ(releases, 0);
}

// The press at (100, 100) misses the button. What counts is where the touch ends, not where it
// began.
TEST_F(PushButtonTest, ATouchThatBeganElsewhereActsWhenItEndsOverIt) {
  h.press(1, 100, 100);
  h.move(1, 480, 400);
  EXPECT_TRUE(button->pressed());
  h.release(1, 480, 400);
  EXPECT_EQ(releases, 1);
}

// The cancel comes at a point where a release would have acted, so only the phase makes the
// difference.
TEST_F(PushButtonTest, CancelledTouchDoesNothing) {
  h.press(1, 480, 400);
  h.cancel(1, 480, 400);
  EXPECT_EQ(releases, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(PushButtonTest, EveryTapActsAndTheHandlerMayRemoveTheButton) {
  h.tap(480, 400);
  h.tap(300, 380);
  EXPECT_EQ(releases, 2);
  // The new handler no longer counts, and the Ref shows the removal without touching the raw
  // pointer. The last tap then falls through as one began and one ended, hence the size of 2; the
  // three earlier taps added nothing.
  Ref<PushButton> ref(button);
  button->onRelease = [](PushButton& b) { b.removeSelf(); };
  h.tap(480, 400);
  EXPECT_FALSE(ref);
  h.tap(480, 400);  // nothing left there
  EXPECT_EQ(fallThrough.size(), 2u);
}

TEST_F(PushButtonTest, LabelChangesKeepTheButtonCentred) {
  // The new text has a different width, so the label must be laid out again around the button's
  // centre.
  button->setLabel("Да, я согласен");
  EXPECT_EQ(button->label(), "Да, я согласен");
  Point c = button->labelText().contentCentre();
  EXPECT_NEAR(c.x, 480, 1e-3);
  EXPECT_NEAR(c.y, 400, 1e-3);
}

}  // namespace
