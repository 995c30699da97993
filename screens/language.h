#pragma once
// The language chooser: twelve flags; a tap stores that language and leads to the
// consent screen.
#include <vector>

#include "runtime/objects.h"
#include "screens/screen.h"

namespace quov {

class Language final : public Screen {
 public:
  Language() { name = "language"; }
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  void choose(std::string_view code);
  struct Flag {
    engine::Ref<GameButton> button;
    std::string_view code;
  };
  std::vector<Flag> flags_;
};

}  // namespace quov
