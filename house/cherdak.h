#pragma once
// The attic: the goat that takes the two eyes and gives the big key, the pentagram with
// its five candles, and the throne that kills, or with the ritual complete releases the
// ghost and ends the chapter.
#include "runtime/room_scene.h"

namespace quov {

class Cherdak : public RoomScene {
 public:
  Cherdak();

 protected:
  void createObjects(engine::Group& levelBox) override;
  void createDialogExtras(engine::Group& menuGroup) override;
  void onHand(engine::DisplayObject& child) override;
  void onButton(GameButton& button) override;

 private:
  RoomSprite& newCandle(engine::Group& level, const char* name, float dx, float dy, int state);
  RoomSprite& newGhostFigure(engine::Group& level);
  engine::Image& layGhostPicture(engine::Group& level);

  void handKozel(RoomSprite& kozel);
  void kozelScare();
  void handPentagramma();
  void handCandle(RoomSprite& candle, int& state);
  void handTron(RoomSprite& tron);
  void throneTest();
  void ghostRelease();
  void ghostAppears();
  void girlAppears();
  void theEnd();

  engine::SoundHandle sndKozel_, sndTronDeath_, sndShowGhost_, sndGhostSuccess_, sndSpichka_;
  std::shared_ptr<const engine::ImageSheet> kozel_, tron_, ruslo_, svecha_, ghost_;
  engine::Ref<engine::Image> pentagramma_, ghostKartina_, scaryFaceKozel_, girlFigura_, textTheEnd_;
  engine::Ref<RoomSprite> tronSprite_, rusloSprite_, ghostFigura_;
  engine::Ref<GameButton> btnNext_;
  bool toMenu_ = false;
};

}  // namespace quov
