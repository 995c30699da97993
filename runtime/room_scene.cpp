/*
 * Builds a playable room from a RoomSetup and runs it until the next scene takes over. The
 * constructor readies the world, create lays down level, mask, bar, hero and controls, show
 * attaches the listeners, and the first hide after it cancels the room's timers and tweens and
 * detaches them again. Touches reach named buttons through touchButton and buttonAction, and level
 * objects through touchRuka and onHand, while door contacts go through heroCollision to leaveRoom.
 * The shared GameState holds the handles that hero, inventory and frame loop work with, and its
 * OKNO is nonzero while a window or the dialog is open, which blocks the hand, menu and hint
 * buttons.
 */
#include "runtime/room_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "runtime/dialog_texts.h"
#include "runtime/frame_loop.h"
#include "runtime/game_button.h"
#include "runtime/hero.h"
#include "runtime/hints.h"
#include "runtime/inventory.h"
#include "runtime/joystick.h"
#include "runtime/runtime.h"

namespace quov {
using engine::DisplayObject;
using engine::Group;
using engine::Phase;
using engine::Point;
using engine::TouchEvent;
using engine::TouchPhase;

// Offsets run from the screen centre, and each door lies in a gap between two walls. The upper
// walls cover -480 to -50 and 51 to 481 across, with DoorUp from -40 to 40 between them; the left
// walls cover -320 to -20 and 60 to 360 down, with DoorLeft from -10 to 50. Moving a wall edge
// into a door's span would put a solid body in the doorway.
const WallRect kFourDoorFrame[12] = {
    {"", -480, -320, 430, 128},         {"DoorUp", -40, -320, 80, 105},
    {"", 51, -320, 430, 128},           {"", -480, 264, 420, 100},
    {"DoorDown", -40, 310, 80, 40},     {"", 51, 264, 420, 100},
    {"", -480, -320, 80, 300},          {"DoorLeft", -480, -10, 20, 60},
    {"", -480, 60, 80, 300},            {"", 400, -320, 80, 300},
    {"DoorRight", 460, -10, 20, 60},    {"", 400, 60, 80, 300},
};

namespace {
// Friction and bounce of every static body of a room.
constexpr float kFriction = 0.1f;
constexpr float kBounce = 0.1f;

engine::BodyDef staticBody() {
  return {.type = engine::BodyDef::Type::Static, .friction = kFriction, .bounce = kBounce};
}
}  // namespace

RoomScene::RoomScene(RoomSetup setup) : setup_(std::move(setup)) {
  // The room's module load: memory nothing holds any more is let go, the scene is named,
  // the sheets are made and the world is readied, paused until show.
  app().renderer().releaseUnused();
  name = std::string(setup_.scene);
  G().sceneName = name;
  // The sheet is cut 5 by 5, so the default 960 by 640 gives 25 frames of 192 by 128. create
  // relies on this count and on the frames running row by row.
  background_ = sheet(std::string(setup_.background), setup_.sheetWidth / 5,
                      setup_.sheetHeight / 5, 25, setup_.sheetWidth, setup_.sheetHeight);
  auto& physics = app().physics();
  physics.setDebugDraw(setup_.drawBodies);
  physics.start();
  physics.pause();
  physics.setGravity(0, 0);
  // A window left open in the last room would otherwise keep the hand, menu and hint buttons of
  // this one blocked.
  G().OKNO = 0;
}

RoomScene::~RoomScene() = default;

float RoomScene::S() const { return SCALE(); }

// WIDTH and HEIGHT are the design size whatever the window is, so the centre is always (480, 320)
// and only the offset is scaled. With S() at 1.5, centre(230, -150) gives 480 + 345 = 825 and 320
// - 225 = 95.
Point RoomScene::centre(float dx, float dy) const {
  return {static_cast<float>(M().WIDTH / 2) + dx * S(), static_cast<float>(M().HEIGHT / 2) + dy * S()};
}

float RoomScene::closeUpScale(const engine::Bounds& extent) const {
  const Metrics& m = M();
  float scale = S();
  // The farther side counts on each axis, because the window keeps its centre and cannot shift to
  // use spare room on the other side. An extent from -300 to 200 therefore needs 300 units of half
  // screen, not 250.
  const float reachX = std::max(-extent.xMin, extent.xMax);
  const float reachY = std::max(-extent.yMin, extent.yMax);
  // The scale only ever goes down from S(). With S() at 4/3 on a 1280 by 640 screen, a centred 960
  // by 640 picture gets 640 / 480 = 4/3 across but 320 / 320 = 1 down, so it is drawn at 1. A
  // reach of zero or less sets no limit and is never divided by.
  if (reachX > 0) scale = std::min(scale, static_cast<float>(m.realWIDTH / 2) / reachX);
  if (reachY > 0) scale = std::min(scale, static_cast<float>(m.realHEIGHT / 2) / reachY);
  return scale;
}

float RoomScene::closeUpScale(float width, float height, Point offset) const {
  return closeUpScale(engine::Bounds{offset.x - width / 2, offset.y - height / 2,
                                     offset.x + width / 2, offset.y + height / 2});
}

Point RoomScene::closeUpAt(float scale, float dx, float dy) const {
  const Point c = centre();
  return {c.x + dx * scale, c.y + dy * scale};
}

std::shared_ptr<const engine::ImageSheet> RoomScene::sheet(const std::string& file, float frameW,
                                                           float frameH, int frames,
                                                           float sheetW, float sheetH) {
  // Every call makes a new sheet object; sprites that are to share one must be given the same
  // pointer, as the background tiles are.
  return std::make_shared<engine::ImageSheet>(file, frameW, frameH, frames, sheetW, sheetH);
}

RoomSprite& RoomScene::addSprite(Group& group, std::string objName,
                                 std::shared_ptr<const engine::ImageSheet> sh,
                                 std::vector<engine::Sequence> sequences, float dx, float dy,
                                 float startScale) {
  auto& s = group.add<RoomSprite>(std::move(sh), std::move(sequences));
  s.name = std::move(objName);
  Point p = centre(dx, dy);
  s.x = p.x;
  s.y = p.y;
  // The stored resting scale already includes S(), so code that animates about startScale must not
  // multiply by S() again.
  s.startScale = startScale * S();
  s.setScale(s.startScale);
  return s;
}

engine::Image& RoomScene::addPicture(Group& group, std::string objName, std::string file, float w,
                                     float h, float dx, float dy, float startScale) {
  auto& img = group.add<engine::Image>(std::move(file), w, h);
  img.name = std::move(objName);
  Point p = centre(dx, dy);
  img.x = p.x;
  img.y = p.y;
  img.setScale(startScale * S());
  return img;
}

RoomSprite& RoomScene::addObject(Group& group, std::string objName,
                                 std::shared_ptr<const engine::ImageSheet> sh, float dx, float dy,
                                 float startScale, int frame) {
  // The count is read before sh is moved into addSprite; afterwards the pointer may be empty.
  const int n = sh->frameCount();
  auto& s = addSprite(group, std::move(objName), std::move(sh),
                      {{.name = "play", .start = 1, .count = n}}, dx, dy, startScale);
  s.setFrame(frame);
  return s;
}

void RoomScene::addPolygonBody(DisplayObject& obj, std::span<const Point> points, float scale) {
  app().physics().addBody(obj, staticBody(), engine::BodyShape::polygon(points, scale));
}

engine::Rect& RoomScene::addWallRect(Group& group, const WallRect& w) {
  auto& r = group.add<engine::Rect>(w.width * S(), w.height * S());
  r.fill = engine::Paint::none();
  r.isVisible = false;
  // With the anchor at the top-left corner, x and y are the corner that WallRect gives, not the
  // middle of the rectangle.
  r.anchorX = 0;
  r.anchorY = 0;
  Point p = centre(w.left, w.top);
  r.x = p.x;
  // topUnscaled is added after scaling. With S() at 1.5, a top of -10 and a topUnscaled of 20 give
  // 320 - 15 + 20 = 325; scaled along with the top it would have been 335.
  r.y = p.y + w.topUnscaled;
  r.name = std::string(w.name);
  app().physics().addBody(r, staticBody(), engine::BodyShape::box());
  return r;
}

// The table is shared between rooms and emptied by hide, so a room has to add its objects again
// each time it is created.
void RoomScene::addToSort(DisplayObject& obj) { G().sortTable.push_back(obj); }

GameButton& RoomScene::addButton(Group& group, std::string btnName, std::string file, float x,
                                 float y, float startScale) {
  auto& b = group.add<GameButton>(std::move(file), 178, 178);
  b.name = std::move(btnName);
  b.x = x;
  b.y = y;
  b.startScale = startScale * S();
  b.setScale(b.startScale);
  return b;
}

void RoomScene::listen(DisplayObject& obj, engine::TouchListener fn) {
  // Only remembers the pair. attachListeners sets the listener when the room shows, so a piece
  // registered after that gets no touches during this showing.
  pieces_.emplace_back(obj, std::move(fn));
}

void RoomScene::openWindow(std::initializer_list<DisplayObject*> parts) {
  openWindow(std::span<DisplayObject* const>(parts.begin(), parts.size()));
}

// Null parts are skipped, so a room can pass handles whose objects are gone. Only the parts given
// here are shown, but the close button hides the whole close list, so each part must also be on
// that list to disappear again.
void RoomScene::openWindow(std::span<DisplayObject* const> parts) {
  G().OKNO = 1;
  for (DisplayObject* p : parts) {
    if (p) p->isVisible = true;
  }
  if (auto* c = G().btnCloseWindow.get()) c->isVisible = true;
  // A finger that steers now may lift while the window ignores it: let go at once.
  SbrosAktivButton();
}

engine::TimerId RoomScene::after(double ms, std::function<void()> fn) {
  // The room is the timer's owner, which is what lets hide cancel it. A callback may therefore use
  // the room's own members without checking that the room still exists.
  return app().timers().after(ms, std::move(fn), engine::Ref<engine::Object>(this));
}

engine::TweenId RoomScene::tween(DisplayObject& obj, engine::TweenParams p) {
  // Replaces any owner the caller put in the params, so hide can end every tween started through
  // here.
  p.owner = engine::Ref<engine::Object>(this);
  return app().tweens().to(obj, std::move(p));
}

engine::SoundHandle RoomScene::loadSound(const std::string& file) {
  return app().audio().loadSound(file);
}

// The order of the steps is the drawing order, back to front: level, mask, body outlines,
// inventory, controls. What goes into level scrolls with the world, while what goes straight into
// the view stays fixed on the screen.
void RoomScene::create(Group& v) {
  GameState& g = G();
  const float s = S();
  // A room builds its own doors; a handle left from the last room must never place
  // this room's hero.
  g.DoorUp.reset();
  g.DoorDown.reset();
  g.DoorLeft.reset();
  g.DoorRight.reset();

  auto& level = v.add<Group>();
  g.levelBox = level;

  for (int row = 1; row <= 5; ++row) {
    for (int col = 1; col <= 5; ++col) {
      auto& tile = level.add<engine::Sprite>(
          background_, std::vector<engine::Sequence>{{.name = "play", .start = 1, .count = 25}});
      tile.name = "kusok";
      // Frames count from 1, row by row: row 2, column 3 shows frame (2 - 1) * 5 + 3 = 8. Its
      // offset is (0, -stepY), since row 3, column 3 is the tile at the centre.
      tile.setFrame((row - 1) * 5 + col);
      tile.setScale(s);
      Point p = centre((col - 3) * setup_.stepX, (row - 3) * setup_.stepY);
      tile.x = p.x;
      tile.y = p.y;
    }
  }

  // The darkness belongs to the view, not the level, so it stays centred on the screen while the
  // level moves beneath it.
  auto& mask = v.add<engine::Image>("mask.png", 990, 990);
  Point c = centre();
  mask.x = c.x;
  mask.y = c.y;
  mask.setScale(2.1f * s);
  g.MASK = mask;

  // The bodies' outlines lie over the room and its darkness, under the bar and controls.
  if (setup_.drawBodies) {
    auto& outlines = v.add<engine::BodyOutlines>(engine::kOutlineColor, 1.5f);
    outlines.name = "bodyOutlines";
    app().physics().setOutlineLayer(outlines);
  }

  createInventory(v);

  // The rectangles go into the level so that their bodies travel with it. A layout without some
  // door leaves that door's handle empty, as reset above.
  for (const WallRect& w : setup_.walls) {
    auto& r = addWallRect(level, w);
    if (w.name == "DoorUp") g.DoorUp = r;
    if (w.name == "DoorDown") g.DoorDown = r;
    if (w.name == "DoorLeft") g.DoorLeft = r;
    if (w.name == "DoorRight") g.DoorRight = r;
  }

  createObjects(level);

  std::optional<Point> start;
  // The setup gives the start as a design offset, and the hero's creation receives it as a point
  // in level coordinates. Without one it receives an empty optional.
  if (setup_.start) start = centre(setup_.start->x, setup_.start->y);
  switch (setup_.hero) {
    case HeroKind::House: createHERO(start); break;
    case HeroKind::Hospital: createHERO2(start); break;
    case HeroKind::Prison: createHERO3(start); break;
  }
  if (auto* hero = g.HERO.get()) {
    // Shifts the level so the hero stands at the screen centre from the first frame. A hero at
    // (700, 400) gives a level at (480 - 700, 320 - 400) = (-220, -80). This has to follow the
    // hero's creation, as his position is read here.
    level.x = static_cast<float>(M().WIDTH / 2) - hero->x;
    level.y = static_cast<float>(M().HEIGHT / 2) - hero->y;
  }

  // Added after the objects and the hero, so effects start out above them while still scrolling
  // with the level.
  g.EffectsGroup = level.add<Group>();
  createControls(v);
}

void RoomScene::createControls(Group& v) {
  GameState& g = G();
  const Metrics& m = M();
  const float s = S();
  // These are the true screen edges, beyond the design area on a wide or tall screen. Controls
  // hang from them at scaled distances and so keep to the corners in any window shape.
  const float L = static_cast<float>(m.LEFT), T = static_cast<float>(m.TOP);
  const float R = static_cast<float>(m.RIGHT), B = static_cast<float>(m.BOTTOM);

  auto& base = v.add<engine::Circle>(70 * s);
  base.name = "ControlCircle";
  base.fill = engine::Paint::solid(engine::Color::grey(0.5f, 0.2f));
  base.x = L + 100 * s;
  base.y = B - 100 * s;
  g.ControlCircle = base;
  auto& knob = v.add<engine::Circle>(30 * s);
  knob.fill = engine::Paint::solid(engine::Color::grey(0.5f, 0.3f));
  knob.x = base.x;
  knob.y = base.y;
  g.TouchCircle = knob;

  // Built by hand because its picture is 200 by 200, while addButton assumes 178 by 178.
  auto& ruka = v.add<GameButton>("btnRuka.png", 200, 200);
  ruka.name = "btnRuka";
  ruka.startScale = 0.5f * s;
  ruka.setScale(ruka.startScale);
  ruka.x = R - 100 * s;
  ruka.y = B - 100 * s;
  g.btnRuka = ruka;

  // The room's windows come before the close button so that the button lies over them and can be
  // pressed.
  createWindows(v);

  Point c = centre(230, -150);
  auto& close = addButton(v, "btnCloseWindow", "btnNo.png", c.x, c.y, 0.3f);
  close.isVisible = false;
  g.btnCloseWindow = close;

  auto& snd = addButton(v, "btnSound", "btnSound.png", L + setup_.soundButton.x * s,
                        T + setup_.soundButton.y * s, 0.25f);
  snd.alpha = g.SOUND == 0 ? 0.4f : 1.0f;
  btnSound_ = snd;
  auto& mus = addButton(v, "btnMusic", "btnMusic.png", L + setup_.musicButton.x * s,
                        T + setup_.musicButton.y * s, 0.25f);
  mus.alpha = g.MUSIC == 0 ? 0.4f : 1.0f;
  btnMusic_ = mus;
  btnMenu_ = addButton(v, "btnMenu", "btnMenu.png", R - 30 * s, T + 30 * s, 0.25f);
  auto& hint = addButton(v, "btnPodskazka", "btnVopros.png", R - 90 * s, T + 30 * s, 0.25f);
  // The room keeps its own handle in either case, for touches and for hideControls. Only a shared
  // button starts hidden and is published in GameState.
  hintButton_ = hint;
  if (!setup_.ownHintButton) {
    hint.isVisible = false;
    g.btnPodskazka = hint;
  }

  // The group sits at the screen centre and its children are placed relative to it, so popIn can
  // spin and grow the whole dialog about its middle by changing the group alone.
  auto& menu = v.add<Group>();
  Point mc = centre();
  menu.x = mc.x;
  menu.y = mc.y;
  menuGroup_ = menu;
  g.MenuGroup = menu;
  auto& panel = menu.add<engine::RoundedRect>(500 * s, 250 * s, 12 * s);
  panel.fill = engine::Paint::gradient({0.34f, 0.12f, 0.12f, 1}, {0.1f, 0.1f, 0.1f, 1});
  panel.strokeColor = {0, 0, 0, 1};
  panel.strokeWidth = setup_.panelStroke * s;
  panel.isVisible = false;
  menuPanel_ = panel;
  auto& text = menu.add<engine::Text>("", engine::Font{25 * s, true}, 450 * s, engine::Align::Center);
  text.color = engine::Color::grey(0.9f);
  text.y = -60 * s;
  text.isVisible = false;
  menuText_ = text;
  auto& no = addButton(menu, "btnNo", "btnNo.png", -100 * s, 50 * s, 0.6f);
  no.isVisible = false;
  btnNo_ = no;
  auto& yes = addButton(menu, "btnYes", "btnYes.png", 100 * s, 50 * s, 0.6f);
  yes.isVisible = false;
  btnYes_ = yes;
  createDialogExtras(menu);

  auto& dbg = v.add<engine::Text>("", engine::Font{44, false}, 0, engine::Align::Left);
  dbg.x = static_cast<float>(m.WIDTH / 2) + 50;
  dbg.y = T + 100;
  dbg.isVisible = false;
  g.TextDebug = dbg;
}

void RoomScene::show(Phase phase) {
  // The work waits for the Did phase; Will is ignored.
  if (phase != Phase::Did) return;
  GameState& g = G();
  auto& a = app();
  a.physics().start();
  a.input().setMultitouch(true);
  if (auto* circle = g.HeroCircle.get()) {
    circle->setCollisionListener([this](const engine::CollisionEvent& e) { heroCollision(e); });
  }
  if (!setup_.respawnAfter.empty()) {
    a.ads().hide(engine::AdKind::Banner);
    // Music is started here only when the room is entered from its game-over screen and the player
    // has not turned music off.
    if (a.scenes().previous() == setup_.respawnAfter && g.MUSIC == 1) startMusic();
  }
  const std::string prev = a.scenes().previous();
  // The scene just left is dropped so that entering it again builds it afresh. The name check
  // keeps a room that was entered from itself from removing itself.
  if (!prev.empty() && prev != moduleName()) a.scenes().removeScene(prev);
  attachListeners();
  // Tells hide that there is something to undo. A room that was created but never shown skips the
  // teardown.
  shown_ = true;
}

void RoomScene::attachListeners() {
  GameState& g = G();
  auto& a = app();
  // Runs before the pieces are attached, so a piece that a room registers in onShow still gets its
  // listener.
  onShow();
  for (auto& [obj, fn] : pieces_) {
    if (auto* o = obj.get()) o->setTouchListener(fn);
  }
  for (auto& slot : g.inventory) {
    if (auto* s = slot.get()) {
      // The listener holds a handle rather than the slot itself; if the slot has been removed, the
      // touch is simply taken.
      engine::Ref<InventorySlot> ref(s);
      s->setTouchListener([ref](const TouchEvent& e) {
        if (auto* sl = ref.get()) return touchInventory(*sl, e);
        return true;
      });
    }
  }
  if (auto* r = g.btnRuka.get()) r->setTouchListener([this](const TouchEvent& e) { return touchRuka(e); });
  if (auto* c = g.ControlCircle.get()) c->setTouchListener([](const TouchEvent& e) { return touchControl(e); });
  auto bind = [this](engine::Ref<GameButton> ref) {
    if (auto* b = ref.get()) {
      b->setTouchListener([this, ref](const TouchEvent& e) {
        if (auto* bb = ref.get()) return touchButton(*bb, e);
        return true;
      });
    }
  };
  // Empty handles are passed over by bind. The hand button is not in this list because it has its
  // own handler, touchRuka, instead of the common button convention.
  for (auto ref : {g.btnCloseWindow, btnMenu_, hintButton_, btnSound_, btnMusic_, btnYes_, btnNo_}) bind(ref);
  for (auto& ref : extraButtons_) bind(ref);
  touchAll_ = a.input().addTouchListener([](const TouchEvent& e) { return touchALL(e); });
  // The choice is copied into the listener, so the frame loop does not reach back into the room.
  // Hospital and prison heroes share GameEnterFrame2.
  const bool house = setup_.hero == HeroKind::House;
  frameListener_ = a.addFrameListener([house] { house ? GameEnterFrame() : GameEnterFrame2(); });
  keys_ = a.input().addKeyListener([this](const engine::KeyEvent& e) { return onKeyEvent(e); });
  system_ = a.input().addSystemListener([this](const engine::SystemEvent& e) { onSystemEvent(e); });
}

// The teardown runs once, at the first Will after a show. Any other call, such as the later Did,
// only passes the phase on to the room's onHidePhase.
void RoomScene::hide(Phase phase) {
  if (phase != Phase::Will || !shown_) {
    onHidePhase(phase);
    return;
  }
  shown_ = false;
  GameState& g = G();
  auto& a = app();
  a.input().setMultitouch(false);
  while (!g.sortTable.empty()) g.sortTable.pop_back();
  a.physics().stop();
  a.tweens().cancelOwner(*this);
  // Every delayed step of this room ends with it: nothing of it acts in the next room.
  a.timers().cancelOwner(*this);
  // What the room drew over itself on the stage's overlay (a hint picture, the ghost's
  // face) goes with it, so none of it is drawn over the next scene.
  a.overlay().removeAll();
  // The hint picture was on the overlay just cleared. With the handle emptied, the close button of
  // the next room will not take its hint-picture branch.
  g.PODSKAZKA.reset();
  if (auto* circle = g.HeroCircle.get()) circle->clearCollisionListener();
  detachListeners();
  onHidePhase(phase);
}

void RoomScene::detachListeners() {
  GameState& g = G();
  auto& a = app();
  // By now the room's timers and tweens are already cancelled, so one started from onHide would
  // not be ended by this hide.
  onHide();
  for (auto& [obj, fn] : pieces_) {
    if (auto* o = obj.get()) o->clearTouchListener();
  }
  for (auto& slot : g.inventory) {
    if (auto* s = slot.get()) s->clearTouchListener();
  }
  for (auto ref : {g.btnRuka, g.btnCloseWindow, btnMenu_, hintButton_, btnSound_, btnMusic_, btnYes_, btnNo_}) {
    if (auto* b = ref.get()) b->clearTouchListener();
  }
  for (auto& ref : extraButtons_) {
    if (auto* b = ref.get()) b->clearTouchListener();
  }
  if (auto* c = g.ControlCircle.get()) c->clearTouchListener();
  a.input().removeTouchListener(touchAll_);
  a.removeFrameListener(frameListener_);
  a.input().removeKeyListener(keys_);
  a.input().removeSystemListener(system_);
  // The ids are spent once removed; zero marks that nothing is registered.
  touchAll_ = keys_ = system_ = 0;
  frameListener_ = 0;
}

// Answers true for the back key and takes no other action on it; all other keys get false.
bool RoomScene::onKeyEvent(const engine::KeyEvent& e) { return e.keyName == "back"; }

// --- Buttons and the dialog ---

bool RoomScene::touchButton(GameButton& b, const TouchEvent& e) {
  // While the dialog spins in, Yes and No take no touch: it goes on as if they were not
  // there.
  if (dialogSpinning_ && (btnYes_.is(&b) || btnNo_.is(&b))) return false;
  // The release may come after the button has been removed, so the handler keeps a handle and then
  // does nothing.
  engine::Ref<GameButton> ref(b);
  return gameButtonTouch(b, e, {.onRelease = [this, ref] { if (auto* bb = ref.get()) buttonAction(*bb); },
                                .onReleaseNoFocus = [e] { releaseFinger(e); }});
}

// Leaves OKNO alone: btnNo and btnYes clear it themselves before calling this.
void RoomScene::hideDialog() {
  // Whatever a finger did while the dialog was open, the joystick starts free; so does
  // the video that a Yes may start.
  SbrosAktivButton();
  for (DisplayObject* o : {static_cast<DisplayObject*>(menuPanel_.get()),
                           static_cast<DisplayObject*>(btnNo_.get()),
                           static_cast<DisplayObject*>(btnYes_.get()),
                           static_cast<DisplayObject*>(menuText_.get())}) {
    if (o) o->isVisible = false;
  }
}

void RoomScene::showDialog(std::string_view text, const char* type) {
  GameState& g = G();
  // Remembered until Yes is pressed, when buttonAction uses it to tell leaving the chapter from
  // asking for a hint.
  g.OKNO_TYPE = type;
  g.OKNO = 1;
  for (DisplayObject* o : {static_cast<DisplayObject*>(menuPanel_.get()),
                           static_cast<DisplayObject*>(btnNo_.get()),
                           static_cast<DisplayObject*>(btnYes_.get()),
                           static_cast<DisplayObject*>(menuText_.get())}) {
    if (o) o->isVisible = true;
  }
  if (auto* t = menuText_.get()) t->setText(std::string(text));
  popIn();
  SbrosAktivButton();
}

std::string RoomScene::dialogQuestion(std::string_view type) const {
  const std::string& lang = G().LANGUAGE;
  // Any type other than "exit" gets the hint question.
  return std::string(type == "exit" ? pick(kExitQuestion, lang) : pick(kHintQuestion, lang));
}

void RoomScene::popIn() {
  auto* menu = menuGroup_.get();
  // Returning before the flag is set matters: with no group there is no tween to clear it, and Yes
  // and No would stay locked.
  if (!menu) return;
  // The last opening left the rotation at 720. Without the reset, the tween to 720 would have
  // nothing to turn through and the dialog would only grow.
  menu->rotation = 0;
  menu->setScale(0.1f);
  menu->toFront();
  // Yes and No wait for the spin to end: while it turns, the spinning Yes passes over
  // No's place, and a quick No must never leave the chapter.
  dialogSpinning_ = true;
  tween(*menu, {.xScale = 1, .yScale = 1, .rotation = 720, .time = 300,
                .onComplete = [this] { dialogSpinning_ = false; }});
}

// Buttons are told apart by name alone, so a room's own button must not reuse one of the names
// below or its onButton will not be reached.
void RoomScene::buttonAction(GameButton& b) {
  GameState& g = G();
  auto& a = app();
  const std::string& n = b.name;
  if (n == "btnCloseWindow") {
    // The close button serves two cases. An open hint picture is removed by itself; otherwise
    // everything on the close list is hidden, whichever window was open.
    if (auto* pic = g.PODSKAZKA.get()) {
      pic->removeSelf();
      g.PODSKAZKA.reset();
    } else {
      for (auto& ref : closeList_) {
        if (auto* o = ref.get()) o->isVisible = false;
      }
    }
    b.isVisible = false;
    g.OKNO = 0;
    SbrosAktivButton();
  } else if (n == "btnNo") {
    g.OKNO = 0;
    hideDialog();
  } else if (n == "btnYes") {
    g.OKNO = 0;
    hideDialog();
    // The scene change waits 1 ms so that it does not run inside the touch handler of a button
    // belonging to the scene being left.
    if (g.OKNO_TYPE == "exit") {
      stopAllAudio();
      app().timers().after(1, [] { app().scenes().gotoScene("menu"); }, engine::Ref<engine::Object>(this));
    } else if (g.OKNO_TYPE == "podskazka" && a.ads().isLoaded(engine::AdKind::RewardedVideo)) {
      // Reached only when a video is already loaded; otherwise Yes just closes the dialog.
      a.ads().show(engine::AdKind::RewardedVideo);
    }
  } else if (n == "btnMenu") {
    if (g.OKNO == 0) showDialog(dialogQuestion("exit"), "exit");
  } else if (n == "btnPodskazka") {
    if (g.OKNO == 0) {
      // A false result opens no dialog and dims the button to 0.4 instead.
      if (showPodskazka(0)) {
        showDialog(dialogQuestion("podskazka"), "podskazka");
      } else {
        b.alpha = 0.4f;
      }
    }
  } else if (n == "btnSound") {
    toggleSound(b);
  } else if (n == "btnMusic") {
    toggleMusic(b);
  } else {
    onButton(b);
  }
}

// --- The hand button, doors and leaving ---

bool RoomScene::touchRuka(const TouchEvent& e) {
  GameState& g = G();
  auto* ruka = g.btnRuka.get();
  // While a window is open even the release is swallowed here, so a hold begun earlier could not
  // end by itself. That is why openWindow and showDialog let go of all holds.
  if (g.OKNO != 0 || !ruka) return true;
  auto& input = app().input();
  switch (e.phase) {
    case TouchPhase::Began:
      input.setFocus(*ruka, e.id);
      ruka->isFocus = true;
      ruka->alpha = 0.5f;
      break;
    case TouchPhase::Moved:
      if (input.focus(e.id) != ruka) return false;  // another finger passing over, as for the slots
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (ruka->isFocus) {
        ruka->alpha = 1;
        auto* level = g.levelBox.get();
        if (level && setup_.nearestOnly) {
          // In this mode at most one object is acted on per press, and none when nothing lies
          // within reach.
          if (auto* chosen = nearestInReach(*level)) onHand(*chosen);
        } else if (level) {
          // Collect first: an action may add or remove children while the walk goes on.
          std::vector<engine::Ref<DisplayObject>> children;
          // Handles are collected instead of plain pointers, so a child removed by an earlier
          // action reads as null below and is skipped.
          for (size_t i = level->numChildren(); i-- > 0;) children.emplace_back(level->child(i));
          const float reach = setup_.reach * S();
          for (auto& ref : children) {
            auto* child = ref.get();
            auto* hero = g.HERO.get();
            if (!child || !hero) continue;
            // Nothing is filtered by name here, so a background tile whose centre is in reach is
            // also passed on; onHand has to pick out the objects it knows. An object exactly at
            // the reach distance does not count.
            if (std::hypot(child->x - hero->x, child->y - hero->y) < reach) onHand(*child);
          }
        }
        input.clearFocus(e.id);
        // Read again from GameState because an action above may have removed the button.
        if (auto* r = g.btnRuka.get()) r->isFocus = false;
      } else {
        // The button was not being held, so this finger was pressed elsewhere and lifted here;
        // releaseFinger handles it as it does for the other buttons.
        releaseFinger(e);
      }
      break;
  }
  return true;
}

// Gives null when there is no hero or nothing suitable is in reach. Distances are measured to each
// child's own position, not to its edges.
DisplayObject* RoomScene::nearestInReach(Group& level) const {
  auto* hero = G().HERO.get();
  if (!hero) return nullptr;
  // From the hero's feet: half his frame below his centre, at his resting scale.
  const float fx = hero->x;
  // A frame 200 high at a startScale of 0.5 puts the feet 50 below the centre. Using startScale
  // rather than the current scale keeps the point steady while his scale is animated.
  const float fy = hero->y + hero->height / 2 * hero->startScale;
  const float reach = setup_.reach * S();
  DisplayObject* best = nullptr;
  float bestDist = 0;
  // Goes from the last child to the first, so of two at the same distance the one later in the
  // group is chosen.
  for (size_t i = level.numChildren(); i-- > 0;) {
    DisplayObject* c = level.child(i);
    if (!c || c == hero || c->name == "kusok" || c->name == "HeroCircle") continue;
    if (std::find(setup_.handSkips.begin(), setup_.handSkips.end(), c->name) != setup_.handSkips.end()) continue;
    const float d = std::hypot(c->x - fx, c->y - fy);
    if (d >= reach) continue;
    // Only a strictly nearer one replaces the choice: of equals, the first met wins.
    if (!best || d < bestDist) {
      best = c;
      bestDist = d;
    }
  }
  return best;
}

void RoomScene::heroCollision(const engine::CollisionEvent& e) {
  // The room sees every contact first, ended ones included, and a true answer stops the door rule.
  if (onCollision(e)) return;
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  auto* other = e.other.get();
  if (!other) return;
  struct Rule {
    const char* door;
    const char* key;
    engine::Effect effect;
  };
  // The spawn key names the opposite side: going out through DoorUp stores "down" in HEROspawnXY,
  // DoorLeft stores "right", and so on. The slide effect carries the same direction as the key.
  static constexpr Rule kRules[] = {{"DoorUp", "down", engine::Effect::SlideDown},
                                    {"DoorDown", "up", engine::Effect::SlideUp},
                                    {"DoorLeft", "right", engine::Effect::SlideRight},
                                    {"DoorRight", "left", engine::Effect::SlideLeft}};
  for (const Rule& r : kRules) {
    if (other->name != r.door) continue;
    // A door without an entry in exits does nothing. If a door had two, only the first would
    // count, since leaveRoom ignores later calls.
    for (const DoorExit& x : setup_.exits) {
      if (x.door == r.door) leaveRoom(x.target, r.key, r.effect);
    }
  }
}

void RoomScene::hideControls() {
  // Set for good: nothing here clears it, so it holds until the room object is gone.
  controlsHidden_ = true;
  GameState& g = G();
  for (DisplayObject* o : {static_cast<DisplayObject*>(g.btnRuka.get()),
                           static_cast<DisplayObject*>(g.ControlCircle.get()),
                           static_cast<DisplayObject*>(g.TouchCircle.get()),
                           static_cast<DisplayObject*>(btnSound_.get()),
                           static_cast<DisplayObject*>(btnMusic_.get()),
                           static_cast<DisplayObject*>(btnMenu_.get()),
                           static_cast<DisplayObject*>(hintButton_.get())}) {
    if (o) o->isVisible = false;
  }
  for (auto& slot : g.inventory) {
    if (auto* s = slot.get()) s->isVisible = false;
  }
}

void RoomScene::leaveRoom(std::string_view target, std::string_view spawnKey, engine::Effect effect,
                          bool keepFacing) {
  // A second door touched on the way out must not queue a second change.
  if (leaving_) return;
  leaving_ = true;
  GameState& g = G();
  hideControls();
  // Keeps only the sign of xScale, as 1 or -1, so the next room can apply its own size. With no
  // hero, the stored facing stays as it was.
  if (auto* hero = g.HERO.get(); hero && !keepFacing) g.HEROspawnXscale = hero->xScale >= 0 ? 1 : -1;
  g.HEROspawnXY = std::string(spawnKey);
  // The delayed call needs a string of its own, as the text behind the view may be gone by the
  // time it runs.
  std::string to(target);
  // The change must not run inside the collision or touch callback that led here, because it tears
  // down the room those callbacks are working on.
  after(1, [to, effect] { app().scenes().gotoScene(to, effect); });
}

}  // namespace quov
