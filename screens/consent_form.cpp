/*
 * Stacks the texts and buttons of a consent screen from top to bottom, each placed from the
 * measured height of what is above it, then moves the whole column to the middle. The caller
 * receives references to the three buttons and attaches the handlers itself; until then a release
 * has no action from here. storeConsent writes the answer to the preferences.
 */
#include "screens/consent_form.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/device/device.h"
#include "runtime/runtime.h"

namespace quov {
namespace {

// With anchorY at 0 a text's y is its top edge, so the next item's place is this y plus the
// height.
engine::Text& addText(engine::Group& view, std::string_view s, float size, bool bold, float wrap,
                      const char* name) {
  auto& t = view.add<engine::Text>(std::string(s), engine::Font{size, bold}, wrap,
                                   engine::Align::Center);
  t.name = name;
  t.anchorY = 0;
  return t;
}

// bold chooses more than the font weight: it also selects the 26 size instead of 20 and the fill
// shown while pressed.
engine::PushButton& addButton(engine::Group& view, std::string_view label, float w, float h,
                              bool bold, engine::Color fill, const char* name) {
  engine::PushButtonStyle st;
  st.width = w;
  st.height = h;
  st.cornerRadius = 10;
  st.label = std::string(label);
  st.font = {bold ? 26.0f : 20.0f, bold};
  st.fillDefault = fill;
  // The answers keep their look whether pressed or not.
  st.fillPressed = bold ? fill : engine::Color{0.55f, 0.55f, 0.6f, 1};
  auto& b = view.add<engine::PushButton>(st);
  b.name = name;
  return b;
}

}  // namespace

ConsentForm buildConsentForm(engine::Group& view, const ConsentTexts& t,
                             std::string_view secondTip, const char* secondName) {
  const Metrics& m = M();
  const float cx = static_cast<float>(m.WIDTH / 2);
  // The column leaves 60 units free and stops growing at WIDTH + 40: with WIDTH 960 and realWIDTH
  // 1200, min gives 1060 and the column is 1000.
  const float column = static_cast<float>(std::min(m.realWIDTH, m.WIDTH + 100)) - 60;
  const float top = static_cast<float>(m.HEIGHT / 2) - 300;

  auto& title = addText(view, t.title, 32, true, column, "txtTitle");
  title.setPosition(cx, top);
  auto& body = addText(view, t.body, 19, false, column, "txtBody");
  // A title lower than 36 counts as 36, so the body starts at least 50 below top.
  body.setPosition(cx, title.y + std::max(title.height, 36.0f) + 14);

  float y = body.y + std::max(body.height, 120.0f) + 16;
  ConsentForm f;
  auto& privacy = addButton(view, t.privacy, column, 46, false, {0.85f, 0.87f, 0.92f, 1},
                            "btnPrivacy");
  // Buttons are placed by their middle: 23 is half of the height 46. The age note at y + 60 then
  // leaves a gap of 14.
  privacy.setPosition(cx, y + 23);
  f.privacy = engine::Ref<engine::PushButton>(privacy);

  auto& age = addText(view, t.age, 19, false, column, "txtAge");
  age.setPosition(cx, y + 60);
  y = age.y + std::max(age.height, 24.0f) + 18;

  auto& yes = addButton(view, t.yes, column, 58, true, {0.24f, 0.7f, 0.3f, 1}, "btnYes");
  yes.setPosition(cx, y + 29);
  yes.tip = "yes";
  f.yes = engine::Ref<engine::PushButton>(yes);

  auto& second = addButton(view, t.second, column, 58, true, {1, 1, 1, 1}, secondName);
  // 72 is the height 58 of the first answer plus a gap of 14.
  second.setPosition(cx, y + 29 + 72);
  second.tip = std::string(secondTip);
  f.second = engine::Ref<engine::PushButton>(second);

  // The column's height depends on the language; centre it on the screen.
  const float used = second.y + 29 - top;
  // As top is 300 above the middle, this is 300 - used / 2: a column of 500 moves down by 50,
  // while one over 600 stays at top and runs on downwards.
  const float shift = std::max(0.0f, static_cast<float>(m.HEIGHT / 2) - used / 2 - top);
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(&title), static_cast<engine::DisplayObject*>(&body),
                                   static_cast<engine::DisplayObject*>(&privacy), static_cast<engine::DisplayObject*>(&age),
                                   static_cast<engine::DisplayObject*>(&yes), static_cast<engine::DisplayObject*>(&second)}) {
    o->y += shift;
  }
  return f;
}

void storeConsent(bool agreed) {
  app().device().preferences().set(kConsentCategory, kConsentKey, agreed);
}

}  // namespace quov
