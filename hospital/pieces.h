#pragma once
// Placing the hospital rooms' pictures and sprites: a room names the place (content
// units) and the scale already multiplied by SCALE, or in a close-up by its own scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "runtime/objects.h"

namespace quov {

inline engine::Image& placePicture(engine::Group& group, std::string name, std::string file,
                                 float w, float h, engine::Point at, float scale) {
  auto& pic = group.add<engine::Image>(std::move(file), w, h);
  pic.name = std::move(name);
  pic.x = at.x;
  pic.y = at.y;
  pic.setScale(scale);
  return pic;
}

// A sprite with sequences of its own, resting on the first frame of the first one.
template <class T = RoomSprite>
T& placeSprite(engine::Group& group, std::string name,
             std::shared_ptr<const engine::ImageSheet> sheet,
             std::vector<engine::Sequence> sequences, engine::Point at, float scale) {
  auto& s = group.add<T>(std::move(sheet), std::move(sequences));
  s.name = std::move(name);
  s.x = at.x;
  s.y = at.y;
  s.startScale = scale;
  s.setScale(scale);
  return s;
}

}  // namespace quov
