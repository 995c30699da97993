#pragma once
// The story screens intro, intro2 and intro3: a picture above a short story. The one
// tap plays the picture and a sound; 1000 ms later the screen hands over to the
// chapter's first room, starting the music as it goes.
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "screens/screen.h"

namespace quov {

struct StorySpec {
  std::string_view scene;
  std::string_view pictureName;
  std::string_view sheet;       // "" for the hero's sleeping sheet
  float frameW, frameH, sheetW, sheetH;
  int frames;
  double timeMs;
  std::string_view sound;       // "" for the sound bank's sndAwake
  std::string_view (*text)(std::string_view code);
  std::string_view firstRoom;
};

class StoryScreen final : public Screen {
 public:
  explicit StoryScreen(const StorySpec& desc);
  void create(engine::Group& view) override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

 private:
  void onTap();
  const StorySpec& spec_;
  engine::SoundHandle sound_;
  engine::Ref<engine::Rect> background_;
  engine::Ref<engine::Sprite> picture_;
  int tapped_ = 0;  // the one-tap flag
};

// "intro", "intro2" or "intro3"; n from 1 to 3.
engine::SceneFactory makeStoryScene(int n);

}  // namespace quov
