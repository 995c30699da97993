#pragma once
// The cross-promotion screens info1 to info5: a promotion text, a button that opens a
// link outside the game, and a close button on to the menu through the transit scene.
#include <string_view>

#include "runtime/objects.h"
#include "screens/screen.h"

namespace quov {

struct PromoSpec {
  std::string_view scene;
  std::string_view button;   // "btnGame" or "btnGroup"
  std::string_view picture;
  float width, height;       // the picture's own size
  float scale;               // its resting scale in design units
  std::string_view link;
  // The text for a language code.
  std::string_view (*text)(std::string_view code);
  bool russianOnly;          // info1: everyone else goes straight on to the menu
};

class PromoScreen final : public Screen {
 public:
  explicit PromoScreen(const PromoSpec& desc) : spec_(desc) { name = std::string(desc.scene); }
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  bool touch(GameButton& b, const engine::TouchEvent& e);
  const PromoSpec& spec_;
  engine::Ref<GameButton> close_, link_;
};

// The Russian-speaking group of language codes.
bool isRussianSpeaking(std::string_view code);
// What "info1" to "info5" show; n from 1 to 5.
const PromoSpec& promoSpec(int n);

// The factory that registers "info1" to "info5".
engine::SceneFactory makePromoScene(int n);

}  // namespace quov
