#include "house/kitchen.h"

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "runtime/inventory.h"
#include "runtime/runtime.h"

namespace quov {
namespace {
using engine::Point;

constexpr DoorExit kExits[] = {
    {"DoorUp", "prihogka"},
    {"DoorDown", "garden"},
    {"DoorLeft", "prihogka"},
    {"DoorRight", "bedroom"},
};

// Where things stand: design units from the screen centre, scale in units of SCALE.
struct Place {
  float x, y, scale;
};
constexpr Place kKartinaTrubi{280, -260, 0.8f};
constexpr Place kHolodilnik{160, -220, 0.6f};
constexpr Place kPlita{-330, -210, 0.6f};
constexpr Place kRakovina{-370, -130, 0.6f};
// Tied to the sink, so that moving the sink moves the matches: -370 - 5 = -375 and -130 + 20 =
// -110.
constexpr Place kSpichki{kRakovina.x - 5, kRakovina.y + 20, 0.2f};
constexpr Place kKitchenShkaf{-214, -203, 0.6f};
constexpr Place kKitchenStol{0, 0, 0.65f};
constexpr Place kTaburet{170, 0, 0.5f};
constexpr Place kStolMeat{-350, 140, 0.45f};
// The trap: a post 10 × 15 centred 60 below the blade table's centre.
constexpr WallRect kStolKnopka{"stolKnopka", kKitchenStol.x - 5, kKitchenStol.y + 60 - 7.5f, 10, 15};

// Bodies in the pictures' own pixels about their centres.
constexpr Point kHolodilnikBody[] = {{-80, 20}, {1, 20}, {1, 78}, {-80, 78}};
constexpr Point kPlitaBody[] = {{-113, 10}, {113, 10}, {113, 60}, {-113, 60}};
constexpr Point kRakovinaBody[] = {{-45, -135}, {45, -135}, {45, 135}, {-45, 135}};
constexpr Point kKitchenShkafBody[] = {{-80, 3}, {80, 3}, {80, 53}, {-80, 53}};
constexpr Point kKitchenStolBody[] = {{-95, 10}, {95, 10}, {95, 55}, {-95, 55}};
constexpr Point kTaburetBody[] = {{-35, 10}, {35, 10}, {35, 40}, {-35, 40}};
constexpr Point kStolMeatBody[] = {{-95, 10}, {55, 10}, {55, 75}, {-95, 75}};

constexpr double kBladeSoundAfterMs = 1;

RoomSetup kitchenSetup() {
  return {.scene = "kitchen", .background = "fonKitchen.png", .exits = kExits, .reach = 70};
}
}  // namespace

Kitchen::Kitchen() : RoomScene(kitchenSetup()) {
  kartinaTrubi_ = sheet("kartinaTrubi_strip4.png", 136, 97, 4, 544, 97);
  holodilnik_ = sheet("holodilnik_strip4.png", 174, 163, 4, 696, 163);
  kitchenShkaf_ = sheet("kitchenShkaf_strip3.png", 229, 159, 3, 687, 159);
  stolMeat_ = sheet("stolMeat_strip2.png", 225, 170, 2, 450, 170);
  // The one strip stacked downwards: 200 wide and 6 × 119 = 714 high, where the others run
  // sideways, as in 4 × 136 = 544.
  kitchenStol_ = sheet("kitchenStol_strip6.png", 200, 119, 6, 200, 714);
  sndHolodilnik_ = loadSound("sndHolodilnik.ogg");
  sndKitchenShkaf_ = loadSound("sndKitchenShkaf.ogg");
  sndOtkrutil_ = loadSound("sndOtkrutil.ogg");
  sndKartinaTrubi_ = loadSound("sndKartinaTrubi.ogg");
  sndBlade_ = loadSound("sndBlade.ogg");
}

void Kitchen::createObjects(engine::Group& level) {
  GameState& g = G();
  addObject(level, "kartinaTrubi", kartinaTrubi_, kKartinaTrubi.x, kKartinaTrubi.y,
            kKartinaTrubi.scale, g.KARTINATRUBI_FRAME);
  auto& fridge = addObject(level, "holodilnik", holodilnik_, kHolodilnik.x, kHolodilnik.y,
                           kHolodilnik.scale, g.HOLODILNIK_FRAME);
  addPolygonBody(fridge, kHolodilnikBody, fridge.startScale);
  auto& stove = addPicture(level, "", "kitchenPlita.png", 234, 137, kPlita.x, kPlita.y, kPlita.scale);
  addPolygonBody(stove, kPlitaBody, kPlita.scale * S());
  auto& sink = addPicture(level, "", "kitchenRakovina.png", 100, 289, kRakovina.x, kRakovina.y,
                          kRakovina.scale);
  addPolygonBody(sink, kRakovinaBody, kRakovina.scale * S());
  // State 1 means the matches still lie here; handMatches stores 2, so a later entry does not lay
  // them out again.
  if (g.SPICHKI_FRAME == 1) {
    addPicture(level, "spichki", "icoSpichki.png", 100, 100, kSpichki.x, kSpichki.y,
               kSpichki.scale);
  }
  auto& cupboard = addObject(level, "kitchenShkaf", kitchenShkaf_, kKitchenShkaf.x,
                             kKitchenShkaf.y, kKitchenShkaf.scale, g.KITCHENSHKAF_FRAME);
  addPolygonBody(cupboard, kKitchenShkafBody, cupboard.startScale);

  // The blade table keeps no state: still on its first frame at every entry.
  auto& table = level.add<RoomSprite>(
      kitchenStol_, std::vector<engine::Sequence>{
                        {.name = "play", .start = 1, .count = 6, .timeMs = 400, .loopCount = 1}});
  table.name = "kitchenStol";
  Point p = centre(kKitchenStol.x, kKitchenStol.y);
  table.x = p.x;
  table.y = p.y;
  table.startScale = kKitchenStol.scale * S();
  table.setScale(table.startScale);
  table.setFrame(1);
  addPolygonBody(table, kKitchenStolBody, table.startScale);
  // The blade table, the stool and the grinder table stand out on the floor and go to addToSort;
  // the sink and the furniture along the back do not.
  addToSort(table);
  bladeTable_ = table;
  // The post spans y 52.5 to 67.5. The table's own body ends at 55 × 0.65 = 35.75, so a hero
  // coming from below meets the trap first.
  addWallRect(level, kStolKnopka);

  auto& stool = addPicture(level, "", "taburet.png", 77, 98, kTaburet.x, kTaburet.y,
                           kTaburet.scale);
  addPolygonBody(stool, kTaburetBody, kTaburet.scale * S());
  addToSort(stool);
  auto& grinder = addObject(level, "stolMeat", stolMeat_, kStolMeat.x, kStolMeat.y,
                            kStolMeat.scale, g.STOLMEAT_FRAME);
  addPolygonBody(grinder, kStolMeatBody, grinder.startScale);
  addToSort(grinder);
}

void Kitchen::onHand(engine::DisplayObject& child) {
  const std::string& n = child.name;
  // The matches are a plain picture and need no cast; the other handlers work on frames and are
  // skipped if the child is no RoomSprite. A name without a branch is ignored.
  auto* sprite = dynamic_cast<RoomSprite*>(&child);
  if (n == "kartinaTrubi" && sprite) handPicture(*sprite);
  else if (n == "holodilnik" && sprite) handFridge(*sprite);
  else if (n == "spichki") handMatches(child);
  else if (n == "kitchenShkaf" && sprite) handCupboard(*sprite);
  else if (n == "stolMeat" && sprite) handGrinderTable(*sprite);
}

// The empty frame sounds on every press, and once more when the right piece goes in.
void Kitchen::handPicture(RoomSprite& picture) {
  auto fit = [&](int frame) {
    picture.setFrame(frame);
    G().KARTINATRUBI_FRAME = frame;
  };
  // Frame 1 holds neither piece, 2 the left, 3 the right, 4 both. A press fits at most one: from 1
  // the right is tried first and gives 3, then a later press with the left gives 4.
  switch (picture.frame()) {
    case 1:
      if (testInventory("icoKartinaTrubiRight")) {
        fit(3);
        playSound(sndKartinaTrubi_);
      } else if (testInventory("icoKartinaTrubiLeft")) {
        fit(2);
      }
      playSound(sndKartinaTrubi_);
      break;
    case 2:
      if (testInventory("icoKartinaTrubiRight")) {
        fit(4);
        playSound(sndKartinaTrubi_);
      }
      break;
    case 3:
      if (testInventory("icoKartinaTrubiLeft")) {
        fit(4);
        playSound(sndKartinaTrubi_);
      }
      break;
    default: break;
  }
}

// One press moves the fridge at most one stage: the handle takes 1 to 2, the door opens to 3, and
// taking the hand gives 4. The early returns leave the frame alone, so the store at the end is
// skipped only when nothing changed.
void Kitchen::handFridge(RoomSprite& fridge) {
  GameState& g = G();
  switch (fridge.frame()) {
    case 1:
      if (!testInventory("icoRuchkaHolodilnika")) return;
      fridge.setFrame(2);
      playSound(rt().snd.sndButton);
      break;
    case 2:
      fridge.setFrame(3);
      playSound(sndHolodilnik_);
      break;
    case 3:
      if (!newObjectInventory("icoHolodilnikRuka", view())) return;
      fridge.setFrame(4);
      break;
    default: return;
  }
  g.HOLODILNIK_FRAME = fridge.frame();
}

void Kitchen::handMatches(engine::DisplayObject& matches) {
  // The inventory is asked first: if it refuses, the matches stay where they are and can be tried
  // again.
  if (!newObjectInventory("icoSpichki", view())) return;
  matches.removeSelf();
  G().SPICHKI_FRAME = 2;
}

// Opening and taking the key are separate presses, since the second branch needs a frame that was
// already 2 on entry. A refused key leaves the cupboard open at 2.
void Kitchen::handCupboard(RoomSprite& cupboard) {
  if (cupboard.frame() == 1) {
    cupboard.setFrame(2);
    playSound(sndKitchenShkaf_);
  } else if (cupboard.frame() == 2 && newObjectInventory("icoWaterKey", view())) {
    cupboard.setFrame(3);
  }
  G().KITCHENSHKAF_FRAME = cupboard.frame();
}

// The key's slot is emptied before the handle is given, so a full bar cannot refuse it.
void Kitchen::handGrinderTable(RoomSprite& table) {
  if (table.frame() != 1 || !testInventory("icoWaterKey")) return;
  newObjectInventory("icoMyasorubkaRuchka", view());
  table.setFrame(2);
  G().STOLMEAT_FRAME = 2;
  playSound(sndOtkrutil_);
}

bool Kitchen::onCollision(const engine::CollisionEvent& e) {
  auto* other = e.other.get();
  if (!other || other->name != "stolKnopka") return false;
  if (e.phase == engine::CollisionEvent::Phase::Began) springTrap();
  return true;
}

void Kitchen::springTrap() {
  if (auto* table = bladeTable_.get()) {
    // A run that has just begun still shows frame 1, so isPlaying is needed as well to keep a
    // second contact from restarting it.
    if (table->frame() == 1 && !table->isPlaying()) table->play();
  }
  if (auto* hero = G().HERO.get()) hero->KILL = 2;
  after(kBladeSoundAfterMs, [this] { playSound(sndBlade_); });
}

// The kitchen, alone of the rooms, says in the log when it is put away: one line at each
// phase of its hide, after the framework's own work ("HIDE will" as the change away
// begins, "HIDE did" once it has ended), so a log of a play session shows when the
// player left it. Nothing reads these lines but a test that pins them.
void Kitchen::onHidePhase(engine::Phase phase) {
  engine::log(phase == engine::Phase::Will ? "HIDE will" : "HIDE did");
}

}  // namespace quov
