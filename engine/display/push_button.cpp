#include "engine/display/push_button.h"

#include "engine/core/events.h"

namespace engine {

PushButton::PushButton(PushButtonStyle style) : style_(std::move(style)) {
  if (style_.cornerRadius > 0) {
    shape_ = &add<RoundedRect>(style_.width, style_.height, style_.cornerRadius);
  } else {
    shape_ = &add<Rect>(style_.width, style_.height);
  }
  shape_->strokeColor = style_.strokeColor;
  shape_->strokeWidth = style_.strokeWidth;
  label_ = &add<Text>(style_.label, style_.font, 0.0f, Align::Center);
  setPressed(0);
  setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void PushButton::setLabel(std::string text) { label_->setText(std::move(text)); }

void PushButton::setPressed(int64_t id) {
  pressedBy_ = id;
  shape_->fill = Paint::solid(id ? style_.fillPressed : style_.fillDefault);
  label_->color = id ? style_.labelPressed : style_.labelDefault;
}

bool PushButton::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
      // The router offers moves only while the finger is over us; the observer below
      // restores the look when it leaves, since we never hold the focus.
      if (!observing_ && e.router) {
        observing_ = true;
        e.router->addTouchObserver(*this, [this](const TouchEvent& ev) { watch(ev); });
      }
      setPressed(e.id);
      return true;
    case TouchPhase::Ended:
      setPressed(0);
      if (onRelease) {
        auto fn = onRelease;  // the handler may replace it or remove the button
        fn(*this);
      }
      return true;
    case TouchPhase::Cancelled:
      setPressed(0);
      return true;
  }
  return false;
}

void PushButton::watch(const TouchEvent& e) {
  if (e.id != pressedBy_) return;
  bool ours = e.target.is(this);
  if (!ours || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) setPressed(0);
}

}  // namespace engine
