#pragma once
// The shorter consent screen, in English and Russian: Yes stores consent and opens the
// logo directly; Exit quits the game. No scene change leads to it.
#include "screens/consent_form.h"
#include "screens/screen.h"

namespace quov {

class Gdpr2 final : public Screen {
 public:
  Gdpr2() { name = "gdpr2"; }
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  ConsentForm form_;
};

}  // namespace quov
