/*
 * Builds a bathroom from frame numbers kept in GameState and turns the hand action into changes of
 * those frames. createObjects gives objects the names that onHand later matches, so the two must
 * agree on the strings. The bath, curtain and air element handlers write their new state back, and
 * a rebuilt room shows it again. The corpse saves nothing: touching it leads to the game-over
 * scene.
 */
#include "hospital/hospital_vanna.h"

#include <algorithm>

#include "engine/device/device.h"
#include "hospital/layouts.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {{"DoorLeft", "hospitalHall"}};

// Bodies in each object's own pixels, about its centre.
constexpr Point kPotBody[] = {{-30, -2}, {30, -2}, {30, 45}, {-30, 45}};
constexpr Point kCorpseBody[] = {{-29, 30}, {29, 30}, {29, 110}, {-29, 110}};
constexpr Point kSinkBody[] = {{-25, 5}, {25, 5}, {25, 50}, {-25, 50}};
constexpr Point kBathBody[] = {{-80, 10}, {60, 10}, {60, 55}, {-80, 55}};

constexpr Point kPot{410, 240};
constexpr Point kBath{50, 120};

// The bath's frames: as found, unblocked, the skull showing, the brain taken.
constexpr int kBathFound = 1, kBathUnblocked = 2, kBathSkull = 3, kBathEmpty = 4;
// The last frame of the four-frame curtain strip; handCurtain goes no further.
constexpr int kCurtainOpen = 4;

RoomSetup vannaSetup() {
  return {.scene = "hospitalVanna",
          .background = "fonHospitalVanna.png",
          .sheetWidth = 952,
          .sheetHeight = 662,
          .stepX = 190,
          .stepY = 132,
          .walls = kHospitalVannaWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 0},
          .reach = 120};
}

// Leaves the name unset, so a caller whose picture must be recognised later has to name it.
engine::Image& placePicture(engine::Group& level, const char* file, float w, float h, Point at,
                          float scale) {
  auto& img = level.add<engine::Image>(file, w, h);
  img.x = at.x;
  img.y = at.y;
  img.setScale(scale);
  return img;
}
}  // namespace

HospitalVanna::HospitalVanna() : RoomScene(vannaSetup()) {
  zanaves_ = sheet("zanavesWater_strip4.png", 141, 170, 4, 564, 170);
  corpse_ = sheet("heroUnitazDead_strip13.png", 86, 220, 13, 1118, 220);
  zerkalo_ = sheet("zerkalo_strip4.png", 94, 114, 4, 376, 114);
  rakovina_ = sheet("rakovina_strip4.png", 71, 103, 4, 284, 103);
  bath_ = sheet("vannaDeath_strip4.png", 200, 137, 4, 800, 137);
  sndVantuz_ = loadSound("sndVantuz.ogg");
  sndVannaSkull_ = loadSound("sndVannaSkull.ogg");
  sndZanaves_ = loadSound("sndZanaves.ogg");
}

void HospitalVanna::createObjects(engine::Group& level) {
  GameState& g = G();
  const float s = S();

  auto& pot = placePicture(level, "gorshokHospital.png", 69, 115, centre(kPot.x, kPot.y), 0.7f * s);
  pot.name = "gorshokHospital";
  // The body takes the same 0.7 × SCALE as the picture, so the two stay aligned: 60 pixels of body
  // width become 42 design units.
  addPolygonBody(pot, kPotBody, 0.7f * s);
  addToSort(pot);

  // 1 means the element still lies on the pot. handAirElement stores 2, which keeps it from being
  // built again.
  if (g.ICOAIRELEMENT_FRAME == 1) {
    auto& air = placePicture(level, "icoAirElement.png", 100, 100, centre(kPot.x - 1, kPot.y - 7),
                           0.24f * s);
    air.name = "icoAirElement";
    addToSort(air);
  }

  auto& sign = placePicture(level, "znakElementsPuzzle.png", 83, 83, centre(400, -265), 0.48f * s);
  sign.name = "znakElementsPuzzle";
  // The saved water value is used directly as the angle; nothing in this room turns the sign.
  sign.rotation = static_cast<float>(g.WATER_ELEMENT_FRAME);

  // Added after the sign at nearly the same place, so the curtain is drawn over it until its later
  // frames.
  addObject(level, "zanavesWater", zanaves_, 403, -254, 0.9f, g.ZANAVESWATER_FRAME);

  // The corpse stirs until the hand reaches it, then lunges once.
  auto& corpse = level.add<RoomSprite>(
      corpse_, std::vector<engine::Sequence>{
                   {.name = "parazit", .start = 1, .count = 3, .timeMs = 800, .loopCount = 0},
                   {.name = "play", .start = 4, .count = 10, .timeMs = 800, .loopCount = 1}});
  corpse.name = "heroUnitazDead";
  Point p = centre(220, -240);
  corpse.x = p.x;
  corpse.y = p.y;
  // startScale is kept beside the live scale because the body below is built from it.
  corpse.startScale = 0.6f * s;
  corpse.setScale(corpse.startScale);
  corpse.setSequence("parazit");
  corpse.play();
  addPolygonBody(corpse, kCorpseBody, corpse.startScale);

  // The frame is fixed at 4 rather than read from GameState, and onHand has no case for this
  // object.
  addObject(level, "zerkalo", zerkalo_, 22, -250, 0.7f, 4);

  auto& sink = level.add<RoomSprite>(
      rakovina_, std::vector<engine::Sequence>{{.name = "stop", .start = 1, .count = 1}});
  sink.name = "rakovina";
  p = centre(-220, -220);
  sink.x = p.x;
  sink.y = p.y;
  sink.startScale = 0.8f * s;
  sink.setScale(sink.startScale);
  sink.setSequence("stop");
  addPolygonBody(sink, kSinkBody, sink.startScale);

  auto& bath = addObject(level, "vannaDeath", bath_, kBath.x, kBath.y, 0.65f, g.VANNADEATH_FRAME);
  addPolygonBody(bath, kBathBody, bath.startScale);
  addToSort(bath);

  // Placed relative to kBath, so it moves with the bath: 50 - 20 and 120 + 45 give (30, 165).
  auto& clock = placePicture(level, "timeVanna.png", 52, 37, centre(kBath.x - 20, kBath.y + 45),
                           0.7f * s);
  clock.name = "timeVanna";
}

void HospitalVanna::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  // Null for plain pictures. The air element is one, so its case takes the child itself and needs
  // no sprite.
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "vannaDeath" && sprite) handBath(*sprite);
  else if (n == "zanavesWater" && sprite) handCurtain(*sprite);
  else if (n == "heroUnitazDead" && sprite) handCorpse(*sprite);
  else if (n == "icoAirElement") handAirElement(child);
}

// One step per press: 1 to 2 needs icoVantuz, 2 to 3 needs nothing, 3 to 4 needs the brain to be
// taken, and 4 is final.
void HospitalVanna::handBath(RoomSprite& bath) {
  switch (bath.frame()) {
    case kBathFound:
      if (testInventory("icoVantuz")) {
        bath.setFrame(kBathUnblocked);
        playSound(sndVantuz_);
      }
      break;
    case kBathUnblocked:
      bath.setFrame(kBathSkull);
      playSound(sndVannaSkull_);
      break;
    case kBathSkull:
      // The frame moves on only if the inventory reports success; otherwise the skull stays and
      // the next press tries again.
      if (newObjectInventory("icoBrain", view())) bath.setFrame(kBathEmpty);
      break;
    default: break;
  }
  // Runs after every case, so a press that changed nothing just stores the same frame.
  G().VANNADEATH_FRAME = bath.frame();
}

void HospitalVanna::handCurtain(RoomSprite& curtain) {
  // Tested before the sound, so an open curtain stays silent. From frame 1 it takes three presses:
  // 2, 3, 4.
  if (curtain.frame() >= kCurtainOpen) return;
  playSound(sndZanaves_);
  curtain.setFrame(curtain.frame() + 1);
  G().ZANAVESWATER_FRAME = curtain.frame();
}

void HospitalVanna::handCorpse(RoomSprite& corpse) {
  // The idle sequence doubles as a latch: once "play" is set, further presses return here and the
  // scene change is scheduled once.
  if (corpse.sequence() != "parazit") return;
  // Must come before the cry, which it would otherwise cut off.
  stopAllAudio();
  playSound(rt().snd.sndDeathCry);
  corpse.setSequence("play");
  corpse.play();
  if (auto* hero = G().HERO.get()) hero->isVisible = false;
  app().device().vibrate();
  // The change starts 500 ms into the 800 ms lunge, so it does not wait for the last frame.
  after(kDeathMs, [] { app().scenes().gotoScene("gameOver2", engine::Effect::ZoomInOut, 1800); });
}

void HospitalVanna::handAirElement(engine::DisplayObject& element) {
  if (!newObjectInventory("icoAirElement", view())) return;
  auto& sorted = G().sortTable;
  // Drop the sort entry before removeSelf, while the element still exists to be compared by
  // address; the table then keeps no reference to a removed object.
  std::erase_if(sorted, [&](const engine::Ref<engine::DisplayObject>& r) { return r.get() == &element; });
  element.removeSelf();
  G().ICOAIRELEMENT_FRAME = 2;
}

}  // namespace quov
