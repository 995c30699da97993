#pragma once
// The ending screens: a full-screen picture that zooms into place over 4000 ms; a tap
// returns to the menu. Leaving stops all audio and releases the toggled music.
#include <string_view>

#include "engine/display/image.h"
#include "screens/screen.h"

namespace quov {

struct EndingSpec {
  std::string_view scene, picture;
  bool drifts;  // "end" drifts in from the lower right; the others shrink in place
};

class Ending final : public Screen {
 public:
  explicit Ending(const EndingSpec& desc);
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  const EndingSpec& spec_;
  engine::Ref<engine::Image> picture_;
};

// "end", "endPart2" or "end2Part2"; n from 1 to 3.
engine::SceneFactory makeEndingScene(int n);

}  // namespace quov
