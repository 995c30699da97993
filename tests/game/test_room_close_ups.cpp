// Every puzzle window of both chapters opened as a player opens it, on a screen wider
// than the design and on a taller one: the window and each of its controls lie wholly
// on the screen, and a tap at a control's drawn centre reaches that control.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "room_stubs.h"

namespace quov {
namespace {
using engine::Point;
using testing::Game;
using testing::GameOptions;

// A control of a window. band 0: tapped at its drawn centre; otherwise a ring, tapped on
// its band, band × its drawn half height above its centre.
struct Control {
  const char* name;
  float band = 0;
};

struct CloseUpCase {
  const char* label;
  const char* scene;
  const char* spawn;
  std::vector<std::pair<const char*, const char*>> state;
  std::vector<Point> path;  // walked in turn before the hand button is pressed
  std::vector<const char*> pictures;  // by object name, or by file for a picture with none
  std::vector<Control> controls;
};

const std::vector<CloseUpCase>& cases() {
  static const std::vector<CloseUpCase> c = {
      {"Safe", "bedroom", "coordinates", {}, {{-320, -140}}, {"bigSeif"}, {{"seifPalochka"}}},
      {"BedroomDrawing", "bedroom", "coordinates", {}, {{-200, 200}}, {"risunok2"}, {}},
      {"PupilBoard", "prihogka", "left", {}, {{280, -125}}, {"shkafTablo"}, {{"shkafZrachok"}}},
      {"EntranceDrawing", "prihogka", "left", {}, {{200, 175}}, {"risunok1"}, {}},
      {"GardenRings", "garden", "up", {{"PUZZLEGARDEN_FRAME", "2"}}, {{0, 30}, {250, 30}},
       {"puzzleGarden1", "puzzleGarden3"}, {{"puzzleGarden2", 0.8f}, {"puzzleGarden3", 0.85f}}},
      {"BasementTiles", "podval", "coordinates", {{"GHOST_FRAME", "2"}}, {{0, 0}, {-230, 185}},
       {"puzzlePodval.png"}, {{"kvadratPuzzle"}}},
      {"RatNumbers", "hospitalHall", "coordinates", {{"DIVANRAT_FRAME", "3"}},
       {{150, -100}, {242, -140}}, {"bigRat", "ratNumber1", "ratNumber2", "ratNumber3"}, {}},
      {"CodeDials", "hospitalOperate", "right", {}, {{280, -130}}, {"fonHolodHospital"},
       {{"holodNumber"}}},
      // The monster's mouth is drawn larger than the screen; the teeth are the window.
      {"Teeth", "hospitalPrihogka", "coordinates", {}, {{0, -150}}, {}, {{"zub"}}},
      {"ElementPanel", "hospitalProhod", "down",
       {{"KARTINA_DAY_NIGHT_FRAME", "1"}, {"PUZZLEELEMENT_FRAME", "2"}},
       {{-160, 200}, {-160, -120}, {115, -185}}, {"puzzleElementFon"},
       {{"fireElement"}, {"waterElement"}, {"airElement"}, {"groundElement"}}},
      {"WallClock", "hospitalReanim", "down", {{"CLOCKHOSPITAL_FRAME", "2"}},
       {{150, 150}, {200, -185}}, {"bigClockHospital", "strelkaHour", "strelkaMinutes"},
       {{"clockButton"}, {"clockSwitch"}}},
  };
  return c;
}

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{2340, 1080}, {1024, 768}};

class CloseUps : public ::testing::TestWithParam<std::tuple<Shape, size_t>> {
 protected:
  CloseUps() : game(GameOptions{.windowWidth = shape().w, .windowHeight = shape().h}) {}
  Shape shape() const { return std::get<0>(GetParam()); }
  const CloseUpCase& closeUp() const { return cases()[std::get<1>(GetParam())]; }

  void open() {
    const CloseUpCase& c = closeUp();
    for (auto& [name, value] : c.state) ASSERT_TRUE(G().set(name, value)) << name;
    G().HEROspawnXY = c.spawn;
    game.enter(c.scene);
    ASSERT_EQ(game.h().currentScene(), c.scene);
    for (Point p : c.path) {
      testing::walkTo(game.h(), p);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(play::hand(game.h()));
    ASSERT_EQ(G().OKNO, 1);
  }

  // Every shown object of that name, or every shown picture of that file; at least one.
  std::vector<engine::DisplayObject*> shown(const std::string& name) {
    std::vector<engine::DisplayObject*> out;
    std::vector<engine::DisplayObject*> found = game.h().findAll(name);
    if (name.ends_with(".png")) {
      found.clear();
      collectPictures(game.app().stage(), name, found);
    }
    for (auto* o : found) {
      if (o->visibleInTree()) out.push_back(o);
    }
    EXPECT_FALSE(out.empty()) << name << " is not shown";
    return out;
  }

  static void collectPictures(engine::Group& g, const std::string& file,
                              std::vector<engine::DisplayObject*>& out) {
    for (size_t i = 0; i < g.numChildren(); ++i) {
      auto* c = g.child(i);
      if (auto* img = dynamic_cast<engine::Image*>(c); img && img->file() == file) out.push_back(c);
      if (auto* sub = dynamic_cast<engine::Group*>(c)) collectPictures(*sub, file, out);
    }
  }

  void expectOnScreen(engine::DisplayObject& o) {
    const Metrics& m = M();
    const engine::Bounds b = o.contentBounds();
    constexpr float kSlack = 0.01f;
    EXPECT_GE(b.xMin, m.LEFT - kSlack) << o.name << " leaves the screen on the left";
    EXPECT_LE(b.xMax, m.RIGHT + kSlack) << o.name << " leaves the screen on the right";
    EXPECT_GE(b.yMin, m.TOP - kSlack) << o.name << " leaves the screen at the top";
    EXPECT_LE(b.yMax, m.BOTTOM + kSlack) << o.name << " leaves the screen at the bottom";
  }

  void expectAnswersAt(engine::DisplayObject& o, float band) {
    Point p = o.contentCentre();
    p.y -= band * o.height / 2 * o.yScale;
    auto hits = game.app().input().hitTest(p.x, p.y);
    ASSERT_FALSE(hits.empty()) << o.name << ": nothing takes a tap at " << p.x << " " << p.y;
    auto* top = hits.front().get();
    EXPECT_EQ(top, &o) << o.name << ": a tap at " << p.x << " " << p.y << " reaches "
                       << (top ? top->name : "nothing");
  }

  Game game;
};

TEST_P(CloseUps, TheWindowAndEveryControlLieOnTheScreenAndAnswerWhereDrawn) {
  open();
  if (HasFatalFailure()) return;
  const CloseUpCase& c = closeUp();
  for (const char* name : c.pictures) {
    for (auto* o : shown(name)) expectOnScreen(*o);
  }
  std::vector<Control> controls = c.controls;
  controls.push_back({"btnCloseWindow"});
  for (const Control& control : controls) {
    for (auto* o : shown(control.name)) {
      expectOnScreen(*o);
      expectAnswersAt(*o, control.band);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CloseUps,
    ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Range<size_t>(0, cases().size())),
    [](const auto& info) {
      const Shape s = std::get<0>(info.param);
      return std::string(cases()[std::get<1>(info.param)].label) + "_" + std::to_string(s.w) + "x" +
             std::to_string(s.h);
    });

// A window shrinks only where it must, and then only as far as it must: the safe fills
// the height of a wide screen exactly; where it fits, it keeps SCALE, as the room does.
TEST(CloseUpScale, AWindowKeepsScaleWhereItFitsAndShrinksExactlyToTheEdgeWhereNot) {
  struct Row {
    Shape shape;
    bool shrinks;
  };
  for (Row row : {Row{{2340, 1080}, true}, Row{{1024, 768}, false}, Row{{960, 640}, false}}) {
    Game game(GameOptions{.windowWidth = row.shape.w, .windowHeight = row.shape.h});
    G().HEROspawnXY = "coordinates";
    game.enter("bedroom");
    auto* safe = game.h().find("bigSeif");
    auto* room = game.h().find("kusok");
    ASSERT_TRUE(safe && room);
    EXPECT_FLOAT_EQ(room->xScale, SCALE()) << row.shape.w;
    if (row.shrinks) {
      EXPECT_LT(safe->xScale, SCALE());
      const engine::Bounds b = safe->contentBounds();
      EXPECT_NEAR(b.yMax - b.yMin, M().realHEIGHT, 0.01) << row.shape.w;
    } else {
      EXPECT_FLOAT_EQ(safe->xScale, SCALE()) << row.shape.w;
    }
  }
}

}  // namespace
}  // namespace quov
