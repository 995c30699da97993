#pragma once
// A ready-made push button: a rectangle (or rounded rectangle) with a label. It acts
// on every touch end that reaches it while the finger is over it, without taking the
// touch focus; a cancelled touch does nothing. Its pressed colours are its only
// feedback (no growth, no sound).
#include <functional>
#include <string>

#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace engine {

struct PushButtonStyle {
  float width = 300, height = 60;
  float cornerRadius = 0;  // 0: a plain rectangle
  std::string label;
  Font font{24, false};
  Color fillDefault{0.9f, 0.9f, 0.9f, 1};
  Color fillPressed{0.6f, 0.6f, 0.6f, 1};
  Color labelDefault{0, 0, 0, 1};
  Color labelPressed{0, 0, 0, 1};
  Color strokeColor{0, 0, 0, 1};
  float strokeWidth = 0;
};

class PushButton : public Group {
 public:
  explicit PushButton(PushButtonStyle style);

  // Called on release over the button; the button may be removed inside it.
  std::function<void(PushButton&)> onRelease;
  // A free tag for the handler ("yes", "no", ...); games with more fields subclass.
  std::string tip;

  void setLabel(std::string text);
  const std::string& label() const { return label_->text(); }
  bool pressed() const { return pressedBy_ != 0; }
  Shape& shape() const { return *shape_; }
  Text& labelText() const { return *label_; }
  const PushButtonStyle& style() const { return style_; }

 private:
  bool onTouch(const TouchEvent& e);
  void watch(const TouchEvent& e);
  void setPressed(int64_t id);

  PushButtonStyle style_;
  Shape* shape_;
  Text* label_;
  int64_t pressedBy_ = 0;  // the gesture that shows the pressed look
  bool observing_ = false;
};

}  // namespace engine
