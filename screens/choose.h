#pragma once
// The chapter chooser: three frames; the first two start chapters 1 and 2 anew
// through their story screens, the third starts nothing.
#include <vector>

#include "runtime/objects.h"
#include "screens/screen.h"

namespace quov {

class Choose final : public Screen {
 public:
  Choose();
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  bool touch(GameButton& b, const engine::TouchEvent& e);
  void startChapter(std::string_view story);
  std::vector<engine::Ref<GameButton>> frames_;
};

}  // namespace quov
