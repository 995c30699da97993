#pragma once
// The room framework. Every room of every chapter is a RoomScene: the framework builds
// the world group, the background tiles, the mask, the inventory bar, walls and doors,
// the hero, the camera and the controls, and runs the buttons, the hand button, the
// doors and the dialog; a room supplies its setup and its own objects and actions.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/app/app.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene.h"
#include "runtime/objects.h"

namespace quov {

// A wall or door rectangle: top-left corner as an offset from the screen centre and a
// size, in design units.
struct WallRect {
  std::string_view name;  // "DoorUp", "DoorDown", "DoorLeft", "DoorRight" or "" for a wall
  float left, top, width, height;
  // Content units added to the top edge as they stand, not times SCALE (the hospital's
  // side doors sit a fixed distance off their scaled place).
  float topUnscaled = 0;
};

// The wall-and-door layout shared by the four-door rooms.
extern const WallRect kFourDoorFrame[12];

enum class HeroKind { House, Hospital, Prison };

// Where a door leads.
struct DoorExit {
  std::string_view door;    // "DoorUp", ...
  std::string_view target;  // the scene it leads to
};

struct RoomSetup {
  std::string_view scene;                 // the room's scene name, also sceneName
  std::string_view background;            // the 5 × 5 background sheet
  float sheetWidth = 960, sheetHeight = 640;
  float stepX = 192, stepY = 128;         // the tiles' whole-unit step
  std::span<const WallRect> walls = kFourDoorFrame;
  std::span<const DoorExit> exits;
  HeroKind hero = HeroKind::House;
  // The hero's point for "coordinates", an offset from the screen centre.
  std::optional<engine::Point> start;
  float reach = 70;                       // the hand's reach, design units
  // The hand acts only on the one child nearest the hero's feet within reach (the
  // attic), instead of on every child within reach of the hero's centre.
  bool nearestOnly = false;
  // Names the nearest-object rule passes over (scenery lying among the objects).
  std::span<const std::string_view> handSkips;
  engine::Point soundButton{50, 45};      // from (LEFT, TOP), design units
  engine::Point musicButton{120, 45};
  float panelStroke = 10;
  bool drawBodies = false;
  // The hint button is the room's own, visible from creation, and the shared
  // btnPodskazka is left as it was (the older bedroom).
  bool ownHintButton = false;
  // A chapter's first room: the game-over screen it is entered from ("gameOver").
  std::string_view respawnAfter;
};

// A close-up window's scale and where its pieces go: made by RoomScene::closeUpScale,
// so a window and the pieces on it always share one scale.
struct CloseUp {
  float scale = 1;         // content units per design unit inside the window
  float pictureScale = 1;  // the window picture's own scale at scale 1
  engine::Point centre;    // the screen centre
  // The screen centre plus (dx, dy) design units at the window's scale.
  engine::Point at(float dx, float dy) const {
    return {centre.x + dx * scale, centre.y + dy * scale};
  }
  // The window picture's drawn scale.
  float picture() const { return pictureScale * scale; }
};

// The class a member function belongs to: `MemberOf<decltype(&Room::f)>::Class` is Room.
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};

class RoomScene : public engine::Scene {
 public:
  explicit RoomScene(RoomSetup setup);  // the module's load
  ~RoomScene() override;

  void create(engine::Group& view) final;
  void show(engine::Phase phase) final;
  void hide(engine::Phase phase) final;

  const RoomSetup& setup() const { return setup_; }

  // The framework's listeners, public so the harness and tests can drive them.
  bool touchButton(GameButton& button, const engine::TouchEvent& e);
  bool touchRuka(const engine::TouchEvent& e);
  void heroCollision(const engine::CollisionEvent& e);
  bool onKeyEvent(const engine::KeyEvent& e);
  void onSystemEvent(const engine::SystemEvent&) {}
  // Leaves by a door or a passage: hides the controls, writes the spawn pair and
  // changes scene 1 ms later with the effect.
  // keepFacing leaves HEROspawnXscale as it was (the basement's ladder).
  void leaveRoom(std::string_view target, std::string_view spawnKey, engine::Effect effect,
                 bool keepFacing = false);
  // From a door's contact or a passage's hand action until the room is gone.
  bool leaving() const { return leaving_; }
  // From leaveRoom or an ending that took the controls away: the hint button stays hidden.
  bool controlsHidden() const { return controlsHidden_; }

  // The dialog's parts, for tests.
  engine::Group* menuGroup() const { return menuGroup_.get(); }
  engine::Text* menuText() const { return menuText_.get(); }
  engine::RoundedRect* menuPanel() const { return menuPanel_.get(); }

 protected:
  // --- What a room supplies ---
  // Its objects, into levelBox, after the walls and before the hero.
  virtual void createObjects(engine::Group& levelBox) {}
  // Its puzzle windows, into the view between the hand button and the close button.
  virtual void createWindows(engine::Group& view) {}
  // Its own pieces of the dialog group, after the dialog's buttons (the garden's share
  // button).
  virtual void createDialogExtras(engine::Group& menuGroup) {}
  // The hand reached this child of levelBox.
  virtual void onHand(engine::DisplayObject& child) {}
  // The hero's circle touched something (phase began or ended). Return true when the
  // room handled it (a trap, a blocked door), so the door rule is skipped.
  virtual bool onCollision(const engine::CollisionEvent& e) { return false; }
  // A button of the room's own (btnNext, btnShare) was released with focus.
  virtual void onButton(GameButton& button) {}
  virtual void onShow() {}
  // After the framework's own work, at each phase of the room's hide.
  virtual void onHidePhase(engine::Phase phase) {}
  // The dialog's question for "exit" or "podskazka" in the current language.
  virtual std::string dialogQuestion(std::string_view type) const;
  virtual void onHide() {}

  // --- Helpers for rooms ---
  float S() const;
  // The screen centre plus an offset in design units.
  engine::Point centre(float dx = 0, float dy = 0) const;
  // A close-up window's own scale, which its pictures, pieces, offsets and distances
  // use in place of SCALE: SCALE, unless SCALE would put part of the window past the
  // screen edge (screens wider or taller than the design), and then the largest scale
  // at which the whole window lies on the screen about the same centre. `extent` is the
  // window's box as drawn at scale 1, in design units from the screen centre.
  CloseUp closeUpScale(const engine::Bounds& extent) const;
  // A window picture of width × height (its own size) drawn at pictureScale (at scale 1),
  // whose centre stands `offset` from the screen centre.
  CloseUp closeUpScale(float width, float height, float pictureScale = 1,
                       engine::Point offset = {}) const;
  // An image sheet of equal frames with a "play" sequence over all of them.
  static std::shared_ptr<const engine::ImageSheet> sheet(const std::string& file, float frameW,
                                                         float frameH, int frames, float sheetW,
                                                         float sheetH);
  // A sprite with sequences of its own, at centre + (dx, dy) × SCALE, at startScale ×
  // SCALE, resting on the first frame of its first sequence.
  RoomSprite& addSprite(engine::Group& group, std::string name,
                        std::shared_ptr<const engine::ImageSheet> sheet,
                        std::vector<engine::Sequence> sequences, float dx, float dy,
                        float startScale);
  // A picture at centre + (dx, dy) × SCALE, shown at startScale × SCALE.
  engine::Image& addPicture(engine::Group& group, std::string name, std::string file, float w,
                            float h, float dx, float dy, float startScale);
  // A stateful object: a sprite of the sheet resting on `frame`, at centre + (dx, dy),
  // at startScale × SCALE, inserted into group.
  RoomSprite& addObject(engine::Group& group, std::string name,
                        std::shared_ptr<const engine::ImageSheet> sheet, float dx, float dy,
                        float startScale, int frame);
  // A static polygon body given in the object's own pixels, times its startScale.
  void addPolygonBody(engine::DisplayObject& obj, std::span<const engine::Point> points,
                      float scale);
  // An invisible rectangle with a static box body, placed by its top-left corner.
  engine::Rect& addWallRect(engine::Group& group, const WallRect& w);
  void addToSort(engine::DisplayObject& obj);
  // A button following the button convention, into group, at (x, y) content units.
  GameButton& addButton(engine::Group& group, std::string name, std::string file, float x,
                        float y, float startScale);
  // Buttons of the room's own: they get touchButton while the room is shown.
  void addExtraButton(GameButton& b) { extraButtons_.push_back(b); }
  // The close list: hidden together by the close button.
  void addToCloseList(engine::DisplayObject& obj) { closeList_.push_back(obj); }
  // A close-up's own picture of w × h: at the screen centre and the window's picture
  // scale, hidden until the window opens, kept in `handle` and hidden again with the
  // window by the close button.
  engine::Image& addWindowPicture(engine::Group& group, std::string name, std::string file, float w,
                                  float h, const CloseUp& k, engine::Ref<engine::Image>& handle);
  // A touch listener attached by show and removed by hide (puzzle pieces).
  void listen(engine::DisplayObject& obj, engine::TouchListener fn);
  // A close-up's piece: kept in `handle`, hidden with the window by the close button,
  // and given its touches by the room's `Touch` through a handle of its own, so a piece
  // that is gone is never touched. `Touch` is a template argument rather than a value the
  // listener carries, so the listener stays small enough to be copied without the heap
  // when the room shows.
  template <auto Touch, class T>
  T& addClosePiece(T& piece, engine::Ref<T>& handle) {
    handle = piece;
    addToCloseList(piece);
    using Room = typename MemberOf<decltype(Touch)>::Class;
    Room* room = static_cast<Room*>(this);
    listen(piece, [room, ref = engine::Ref<T>(piece)](const engine::TouchEvent& e) {
      if (T* p = ref.get()) return (room->*Touch)(*p, e);
      return true;
    });
    return piece;
  }
  // Opens a close-up: OKNO 1, the parts and the close button shown, the joystick and
  // the hand button let go.
  void openWindow(std::initializer_list<engine::DisplayObject*> parts);
  void openWindow(std::span<engine::DisplayObject* const> parts);
  // Timers and transitions owned by this room: they end with it.
  engine::TimerId after(double ms, std::function<void()> fn);
  engine::TweenId tween(engine::DisplayObject& obj, engine::TweenParams p);
  engine::SoundHandle loadSound(const std::string& file);
  engine::Group& view() const { return engine::Scene::view(); }
  GameButton* hintButton() const { return hintButton_.get(); }
  // Hides the joystick, the hand, the sound, music, menu and hint buttons and the bar.
  void hideControls();

  RoomSetup setup_;

 private:
  void createControls(engine::Group& view);
  void popIn();
  void attachListeners();
  void detachListeners();
  void buttonAction(GameButton& b);
  engine::DisplayObject* nearestInReach(engine::Group& level) const;
  void hideDialog();
  void showDialog(std::string_view text, const char* type);

  std::shared_ptr<const engine::ImageSheet> background_;
  engine::Ref<GameButton> btnSound_, btnMusic_, btnMenu_, btnNo_, btnYes_, hintButton_;
  engine::Ref<engine::RoundedRect> menuPanel_;
  engine::Ref<engine::Text> menuText_;
  engine::Ref<engine::Group> menuGroup_;
  std::vector<engine::Ref<GameButton>> extraButtons_;
  std::vector<engine::Ref<engine::DisplayObject>> closeList_;
  std::vector<std::pair<engine::Ref<engine::DisplayObject>, engine::TouchListener>> pieces_;
  engine::ListenerId frameListener_ = 0;
  engine::InputListenerId touchAll_ = 0, keys_ = 0, system_ = 0;
  bool shown_ = false;
  bool dialogSpinning_ = false;  // the dialog's pop-in runs: its buttons take no touch
  bool leaving_ = false;
  bool controlsHidden_ = false;
};

}  // namespace quov
