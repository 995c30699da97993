#pragma once
// The older form of the bedroom: the same room, with a hint button of its own that is
// always shown, dialog questions in Russian or English only, and the music started
// after the story screen as well as after the game-over screen. No door leads to it.
#include "house/bedroom.h"

namespace quov {

class BedroomOld : public Bedroom {
 public:
  BedroomOld();

 protected:
  void createDialogExtras(engine::Group& menuGroup) override;
  void onShow() override;
  std::string dialogQuestion(std::string_view type) const override;
};

}  // namespace quov
