#pragma once
// The software compositor: every frame drawn without a real GPU (headless runs,
// screenshots, tests, and a window whose only renderer is a software rasteriser) is
// composited by pixman onto one CPU surface, the offscreen surface or the window's own.
#include <memory>

#include "engine/render/renderer.h"

namespace engine {

// What decides a picture's or a shape's route, as the compositor finds it.
struct RouteFacts {
  bool shape = false;      // a shape (its source is its base copy), not a picture
  bool plainRect = false;  // a solid, unstroked, unturned rectangle
  bool oneToOne = false;   // a picture unturned, unmirrored, untinted, at its own size on whole pixels
  bool tinted = false;     // a picture times a colour (a text's)
  bool caching = true;     // kept copies allowed (tests turn them off to compare)
  bool kept = false;       // its kept copy at this exact scale is ready
  bool askedLastFrame = false;  // the same copy was asked for on the frame before
  bool fits = false;       // a copy of it fits the budget and this frame's making allowance
  bool hasSource = true;   // a shape: its base copy is ready to be scaled from
};

// The one place a route is chosen. In order, first match wins:
//
//   plain rectangle                          -> Fill      (filled straight onto the screen)
//   picture one to one                       -> Plain     (its source's pixels, copied)
//   caching off: shape                       -> Rastered  (filled into the scratch)
//   caching off: picture, tinted / not       -> Tinted / Scaled
//   kept copy ready                          -> Kept      (copied, cut where it lands)
//   asked for last frame too, and it fits    -> Kept      (its copy is made now)
//   shape with a base copy                   -> Scaled    (from the base, by pixman)
//   shape                                    -> Rastered
//   picture, tinted / not                    -> Tinted / Scaled (from the source)
//
// A copy is made only for what is drawn alike on two frames running, so a zoom or a
// jitter (a new scale every frame) never makes one and is scaled from its source.
Route chooseRoute(const RouteFacts& f);

// window: draws into the window's surface and presents it; nullptr when the window
// has no usable surface (logged).
std::unique_ptr<Renderer> makeCompositor(SDL_Window* window, Assets& assets, TextEngine& text);

}  // namespace engine
