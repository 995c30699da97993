/*
 * Builds each story screen from one row of a constant table, so the three differ only in data:
 * picture, sound, text and next room. The constructor picks the sound, create() lays out
 * background, text and picture, and show() arms the touch and back-key listeners once the screen
 * is up. A completed tap sets tapped_, which shuts out further touches while a timer runs towards
 * the loading scene. hide() takes the listeners down again.
 */
#include "screens/story_screen.h"

#include <memory>

#include "engine/anim/timers.h"
#include "engine/app/app.h"
#include "engine/display/text.h"
#include "runtime/runtime.h"
#include "screens/screen_texts.h"

namespace quov {
namespace {

std::string_view introText(std::string_view c) { return pick(texts::kIntro, c); }
std::string_view intro2Text(std::string_view c) { return pick(texts::kIntro2, c); }
// Only Russian has its own text here; any other code gets the English one.
std::string_view intro3Text(std::string_view c) { return c == "ru" ? texts::kIntro3Ru : texts::kIntro3En; }

// Frame size times grid gives the sheet size: 3 frames of 199 x 200 fill 597 x 200. The first row
// names no sheet, so create() uses the shared sleeping set and leaves that row's sizes and timing
// unread.
const StorySpec kSpecs[] = {
    {"intro",  "heroSleeping", "",                    220, 201, 880, 603, 12, 800, "",                     introText,  "bedroom"},
    {"intro2", "mainDoor",     "mainDoor_strip3.png", 199, 200, 597, 200, 3,  400, "sndMainDoorClose.ogg", intro2Text, "hospitalPrihogka"},
    {"intro3", "mainDoor",     "intro3_strip2.png",   200, 200, 400, 200, 2,  400, "sndMainDoorClose.ogg", intro3Text, "prisonTalk"},
};

}  // namespace

// n counts from 1, so 1 picks kSpecs[0]; it is not range-checked, and the caller must keep it
// within 1 to 3.
engine::SceneFactory makeStoryScene(int n) {
  return [n] { return std::make_unique<StoryScreen>(kSpecs[n - 1]); };
}

// spec_ is a reference, so the row must outlive the screen, as the static table does.
StoryScreen::StoryScreen(const StorySpec& desc) : spec_(desc) {
  name = std::string(desc.scene);
  seedRandomFromClock();
  sound_ = desc.sound.empty() ? rt().snd.sndAwake : app().audio().loadSound(std::string(desc.sound));
}

void StoryScreen::create(engine::Group& view) {
  auto& bg = addBackground(view, {0.1f, 0.09f, 0.12f, 1}, {0.0f, 0.0f, 0.01f, 1}, true);
  background_ = engine::Ref<engine::Rect>(bg);
  const Metrics& m = M();
  const float s = SCALE();
  const float cx = static_cast<float>(m.WIDTH / 2), cy = static_cast<float>(m.HEIGHT / 2);

  auto& text = view.add<engine::Text>(std::string(spec_.text("en")), engine::Font{26 * s, true},
                                      860 * s, engine::Align::Center);
  text.setText(std::string(spec_.text(G().LANGUAGE)));
  text.name = "txtStory";
  text.anchorY = 0;
  text.setPosition(cx, cy + 60 * s);

  std::shared_ptr<const engine::ImageSheet> sheet;
  std::vector<engine::Sequence> sequences;
  if (spec_.sheet.empty()) {
    sheet = rt().sheets.heroSleepSet.sheet;
    sequences = rt().sheets.heroSleepSet.sequences;
  } else {
    sheet = std::make_shared<const engine::ImageSheet>(std::string(spec_.sheet), spec_.frameW, spec_.frameH,
                                                       spec_.frames, spec_.sheetW, spec_.sheetH);
    sequences = {{.name = "play", .start = 1, .count = spec_.frames, .timeMs = spec_.timeMs, .loopCount = 1}};
  }
  // Without a sheet the screen still works: picture_ stays empty and onTap() skips the animation.
  if (!sheet) return;
  auto& pic = view.add<engine::Sprite>(sheet, sequences);
  pic.name = std::string(spec_.pictureName);
  pic.setSequence("play");
  pic.setScale(s);
  pic.setPosition(cx, cy - 120 * s);
  picture_ = engine::Ref<engine::Sprite>(pic);
}

void StoryScreen::show(engine::Phase phase) {
  if (phase != engine::Phase::Did) return;
  removePreviousScene();
  if (auto* bg = background_.get()) {
    engine::Ref<engine::Rect> ref = background_;
    bg->setTouchListener([this, ref](const engine::TouchEvent& e) {
      engine::Rect* target = ref.get();
      if (tapped_ != 0 || !target) return true;
      if (e.phase == engine::TouchPhase::Began) playSound(rt().snd.sndButton);
      return tapTouch(*target, e, [this] { onTap(); });
    });
  }
  listenForBackKey();
}

void StoryScreen::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  if (G().MUSIC == 1) startMusic();
  if (auto* bg = background_.get()) bg->clearTouchListener();
  stopListeningForKeys();
}

void StoryScreen::onTap() {
  if (auto* pic = picture_.get()) pic->play();
  playSound(sound_);
  tapped_ = 1;
  const std::string_view room = spec_.firstRoom;
  app().timers().after(1000, [this, room] {
    // If leaveOnce() refuses, ROOM_LOAD stays untouched and no scene change is requested.
    if (!leaveOnce()) return;
    G().ROOM_LOAD = std::string(room);
    auto& scenes = app().scenes();
    scenes.preload("loading");
    scenes.gotoScene("loading", engine::Effect::Fade, 300);
  }, engine::Ref<engine::Object>(*this));
}

}  // namespace quov
