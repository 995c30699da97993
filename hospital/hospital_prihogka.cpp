/*
 * Runs the entrance room, whose door to the hall is held by a monster with ten numbered teeth. The
 * hand on the monster opens a close-up; a lifted finger on a tooth leads from touchZub through
 * pullZub to zubOut, which checks that the teeth come out in the order 1 to 10. After the last one
 * teethSolved closes the close-up and fades the monster, and only then does handDoor let the door
 * open. The opened door is all that is saved, in FEARDOOR_FRAME, so teeth solved without opening
 * it are to be done again when the room is rebuilt.
 */
#include "hospital/hospital_prihogka.h"

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "hospital/layouts.h"
#include "hospital/pieces.h"
#include "runtime/joystick.h"
#include "runtime/mathx.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {{"DoorUp", "hospitalHall"}};

// Picture, place and scale of each piece of furniture; none of them answers the hand.
struct Furniture {
  const char* name;
  const char* file;
  // Picture size in its own units, then the offset from the room's centre.
  float w, h, dx, dy;
  // Chooses the body as well: sorted pieces take kSideChairBody, the pot included, and the others
  // kChairBody.
  bool sorted;
};
constexpr Furniture kChairs[] = {
    {"stulHospital", "stulHospital1.png", 68, 102, 170, -180, false},
    {"stulHospital", "stulHospital1.png", 68, 102, 215, -180, false},
    {"stulHospital", "stulHospital1.png", 68, 102, 260, -180, false},
    {"stulHospital2", "stulHospital2.png", 61, 109, -370, -70, true},
    {"stulHospital2", "stulHospital2.png", 61, 109, -370, -40, true},
    {"stulHospital2", "stulHospital2.png", 61, 109, -370, -10, true},
    {"gorshokHospital", "gorshokHospital.png", 69, 115, -160, -180, true},
};
constexpr float kFurnitureScale = 0.7f;
constexpr Point kChairBody[] = {{-35, -10}, {35, -10}, {35, 45}, {-35, 45}};
constexpr Point kSideChairBody[] = {{-30, -2}, {30, -2}, {30, 45}, {-30, 45}};

constexpr Point kDoorAt{2, -218};
constexpr float kDoorScale = 0.91f;
constexpr Point kDoorBody[] = {{-64, 10}, {60, 10}, {60, 46}, {-64, 46}};
// The last of the door's five frames, where its swing also ends.
constexpr int kDoorOpenFrame = 5;
constexpr Point kMonsterOnDoor{-1, 3};
constexpr float kMonsterSmallScale = 0.9f;

// The close-up: the teeth stand 50 apart about the centre, the lower row mirrored.
constexpr float kMouthScale = 1.7f;
constexpr float kZubScale = 0.91f;
constexpr float kUpperRowY = 22, kLowerRowY = 172;
constexpr float kZubW = 52, kZubH = 102;
// The tooth's place in its row, 1 to 5, to its x from the centre.
constexpr float kZubX(int num) { return 50.0f * num - 150; }
// Multiplied by the close-up's scale when used, unlike kBackFrom below.
constexpr float kPullDistance = 50;
constexpr double kPullMs = 500, kFadeMs = 800, kBackMs = 800;
constexpr float kBackFrom = 100;  // content units, not times SCALE
constexpr double kMonsterGoesMs = 1000;

RoomSetup prihogkaSetup() {
  return {.scene = "hospitalPrihogka",
          .background = "fonHospitalPrihogka.png",
          .sheetWidth = 800,
          .sheetHeight = 622,
          .stepX = 160,
          .stepY = 124,
          .walls = kHospitalPrihogkaWalls,
          .exits = kExits,
          .hero = HeroKind::Hospital,
          .start = Point{0, 150},
          .reach = 120,
          .respawnAfter = "gameOver2"};
}
}  // namespace

HospitalPrihogka::HospitalPrihogka() : RoomScene(prihogkaSetup()) {
  door_ = sheet("doorHospital_strip5.png", 147, 112, 5, 735, 112);
  zubi_ = sheet("zubi_strip10.png", kZubW, kZubH, kTeeth, 520, 102);
  sndZub_ = loadSound("sndZub.ogg");
  sndOpenPodval_ = loadSound("sndOpenPodval.ogg");
  sndGhostSuccess_ = loadSound("sndGhostSuccess.ogg");
  // Filled once per scene object and used up by the ten calls of newZub, so createWindows can run
  // only once for each object.
  for (int n = 1; n <= kTeeth; ++n) zubNumbers_.push_back(n);
}

void HospitalPrihogka::createObjects(engine::Group& level) {
  GameState& g = G();
  // Any value but 2 builds the door shut, with its body and with the monster in front.
  const bool open = g.FEARDOOR_FRAME == 2;
  auto& door = placeSprite(level, "doorHospital", door_,
                         {{.name = "play", .start = 1, .count = 5, .timeMs = 500, .loopCount = 1}},
                         centre(kDoorAt.x, kDoorAt.y), kDoorScale * S());
  door.setFrame(open ? kDoorOpenFrame : 1);
  if (!open) addPolygonBody(door, kDoorBody, door.startScale);
  doorRef_ = door;

  auto& monster = placePicture(level, "fearMonsterSmall", "fearMonsterSmall.png", 171, 126,
                             centre(kDoorAt.x + kMonsterOnDoor.x, kDoorAt.y + kMonsterOnDoor.y),
                             kMonsterSmallScale * S());
  if (open) {
    // Made invisible as well as transparent, because handDoor looks at isVisible alone to decide
    // whether the monster is still in the way.
    monster.alpha = 0;
    monster.isVisible = false;
  }
  monsterSmall_ = monster;

  for (const Furniture& f : kChairs) {
    auto& pic = placePicture(level, f.name, f.file, f.w, f.h, centre(f.dx, f.dy), kFurnitureScale * S());
    addPolygonBody(pic, f.sorted ? std::span<const Point>(kSideChairBody) : std::span<const Point>(kChairBody),
                   kFurnitureScale * S());
    if (f.sorted) addToSort(pic);
  }

  auto& sign = placePicture(level, "znakElementsPuzzle", "znakElementsPuzzle.png", 83, 83,
                          centre(335, -260), 0.48f * S());
  // The field is used as the sign's rotation, not as a frame.
  sign.rotation = static_cast<float>(g.AIR_ELEMENT_FRAME);
  placePicture(level, "zanavesAir", "zanavesAir.png", 52, 170, centre(377, -243), 0.84f * S());
}

void HospitalPrihogka::createWindows(engine::Group& v) {
  Point c = centre();
  // The mouth is drawn larger than the screen; the window that must stay on it is the
  // two rows of teeth.
  constexpr float kHalfZubW = kZubW / 2 * kZubScale, kHalfZubH = kZubH / 2 * kZubScale;
  // The window reaches half a scaled tooth beyond the outer teeth: 26 * 0.91 = 23.66 gives x from
  // -123.66 to 123.66, and 51 * 0.91 = 46.41 gives y from -24.41 to 218.41.
  closeUp_ = closeUpScale(engine::Bounds{kZubX(1) - kHalfZubW, kUpperRowY - kHalfZubH,
                                         kZubX(kTeeth / 2) + kHalfZubW, kLowerRowY + kHalfZubH});
  // Placed in the order black backing, teeth, mouth picture, so the teeth lie between the two and
  // their roots can slide out of sight under the gums.
  auto& rot = v.add<engine::Rect>(608, 523);
  rot.name = "rotFearMonster";
  rot.fill = engine::Paint::solid({0, 0, 0, 1});
  rot.x = c.x;
  rot.y = c.y;
  rot.setScale(kMouthScale * closeUp_.scale);
  rot.isVisible = false;
  rot_ = rot;
  addToCloseList(rot);

  for (int i = 0; i < kTeeth; ++i) {
    // The first five are the upper row and the rest the lower: i = 7 is the lower row's third
    // tooth, at x 0.
    const bool up = i < 5;
    addClosePiece<&HospitalPrihogka::touchZub>(newZub(v, up, i % 5 + 1), teeth_[i]);
  }

  auto& mouth = placePicture(v, "fearMonster", "fearMonster.png", 608, 523, c,
                             kMouthScale * closeUp_.scale);
  mouth.isVisible = false;
  fearMonster_ = mouth;
  addToCloseList(mouth);
}

// Each tooth takes one of the numbers left, so the ten carry 1 to 10 in a fresh order
// at every entry.
Zub& HospitalPrihogka::newZub(engine::Group& v, bool up, int num) {
  auto& zub = placeSprite<Zub>(v, "zub", zubi_, {{.name = "play", .start = 1, .count = kTeeth}},
                               closeUp_.at(kZubX(num), up ? kUpperRowY : kLowerRowY),
                               kZubScale * closeUp_.scale);
  // Only yScale is negated; startScale stays positive.
  if (!up) zub.yScale = -zub.startScale;
  zub.up = up;
  zub.num = num;
  // The resting place, to which zubOut and handMonster bring the tooth back.
  zub.startX = zub.x;
  zub.startY = zub.y;
  // RANDOM's result is used counting from 1, hence the - 1. From 1 to 10 a draw of 4 takes number
  // 4 and removes it; a second draw of 4 then takes number 5, so no number is dealt twice.
  const int at = RANDOM(static_cast<int>(zubNumbers_.size()));
  zub.setFrame(zubNumbers_[at - 1]);
  zubNumbers_.erase(zubNumbers_.begin() + (at - 1));
  zub.isVisible = false;
  return zub;
}

// Pulls on the lift, not on the press, and a cancelled touch counts as a lift. The tooth must
// still be visible, since the close-up may have been shut under the finger, and no other tooth may
// be on its way out.
bool HospitalPrihogka::touchZub(Zub& zub, const engine::TouchEvent& e) {
  auto& input = app().input();
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(zub, e.id);
      zub.isFocus = true;
      break;
    case engine::TouchPhase::Moved: break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (zub.isFocus) {
        input.clearFocus(e.id);
        zub.isFocus = false;
        if (zub.isVisible && zubBusy_ == 0) pullZub(zub);
      }
      break;
  }
  return true;
}

void HospitalPrihogka::pullZub(Zub& zub) {
  // Held until zubOut, 500 + 800 = 1300 ms later, so teeth come out one at a time and are checked
  // in the order they were pulled.
  zubBusy_ = 1;
  playSound(sndZub_);
  engine::Ref<Zub> ref(zub);
  // Upper teeth move down and lower ones up, away from their gums.
  const float away = (zub.up ? kPullDistance : -kPullDistance) * closeUp_.scale;
  tween(zub, {.y = zub.startY + away, .time = kPullMs, .onComplete = [this, ref] {
                if (auto* z = ref.get()) {
                  tween(*z, {.alpha = 0.01f, .time = kFadeMs, .onComplete = [this, ref] {
                               if (auto* zz = ref.get()) zubOut(*zz);
                             }});
                }
              }});
}

// A right tooth stays hidden and moves zubNext_ on. A wrong one does not set the count back: after
// 1, 2, 3 a pulled 7 returns and 4 is still the next.
void HospitalPrihogka::zubOut(Zub& zub) {
  zub.isVisible = false;
  zubBusy_ = 0;
  if (zub.frame() == zubNext_) {
    // Tooth 10 raises the count to 11, which means that all are out.
    if (++zubNext_ == kTeeth + 1) teethSolved();
    return;
  }
  // A wrong tooth grows back into its gum; it costs only the time. Once the close-up is
  // shut it stays out of sight until the close-up opens again.
  auto* mouth = fearMonster_.get();
  if (!mouth || !mouth->isVisible) return;
  // Starts 100 inside the gum, above the resting place for an upper tooth and below it for a lower
  // one, and slides out to startY.
  zub.y = zub.startY + (zub.up ? -kBackFrom : kBackFrom);
  zub.x = zub.startX;
  zub.alpha = 1;
  zub.isVisible = true;
  tween(zub, {.y = zub.startY, .time = kBackMs});
}

void HospitalPrihogka::teethSolved() {
  GameState& g = G();
  auto* mouth = fearMonster_.get();
  // Only close the close-up if it is still the window that is open.
  const bool ours = mouth && mouth->isVisible;
  if (mouth) mouth->isVisible = false;
  if (auto* r = rot_.get()) r->isVisible = false;
  if (ours) {
    g.OKNO = 0;
    SbrosAktivButton();
    if (auto* c = g.btnCloseWindow.get()) c->isVisible = false;
  }
  playSound(sndGhostSuccess_);
  if (auto* small = monsterSmall_.get()) {
    engine::Ref<engine::Image> ref(*small);
    // The monster stays visible through this second, so the door cannot be opened before it has
    // gone.
    tween(*small, {.alpha = 0.01f, .time = kMonsterGoesMs, .onComplete = [ref] {
                     if (auto* s = ref.get()) s->isVisible = false;
                   }});
  }
}

void HospitalPrihogka::onHand(engine::DisplayObject& child) {
  if (child.name == "fearMonsterSmall") {
    // Alpha is exactly 1 only while no fade has begun, so a press on the fading monster does not
    // bring the teeth back.
    if (child.isVisible && child.alpha == 1.0f) handMonster();
  } else if (child.name == "doorHospital") {
    if (auto* door = dynamic_cast<RoomSprite*>(&child)) handDoor(*door);
  }
}

void HospitalPrihogka::handMonster() {
  if (G().OKNO != 0) return;
  // Each opening starts over: the count returns to 1 and teeth already pulled are put back. Their
  // numbers stay the same, so what the player has learned still holds.
  zubNext_ = 1;
  for (auto& ref : teeth_) {
    if (auto* z = ref.get()) {
      z->x = z->startX;
      z->y = z->startY;
      z->alpha = 1;
    }
  }
  // A fixed list does not do here: the backing, the mouth and the ten teeth make twelve parts.
  std::vector<engine::DisplayObject*> parts{rot_.get(), fearMonster_.get()};
  for (auto& ref : teeth_) parts.push_back(ref.get());
  openWindow(parts);
}

void HospitalPrihogka::handDoor(RoomSprite& door) {
  auto* small = monsterSmall_.get();
  if (small && small->isVisible) return;
  // Ignores the hand during the swing and afterwards, when the door rests at frame 5. A door built
  // open is at frame 5 too.
  if (door.isPlaying() || door.frame() != 1) return;
  door.play();
  // The hero may pass while the door still swings.
  door.removeBody();
  playSound(sndOpenPodval_);
  // Saved as the swing starts, so leaving before it ends still finds the door open next time.
  G().FEARDOOR_FRAME = 2;
}

}  // namespace quov
