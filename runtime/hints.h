#pragma once
// Hint pictures behind a rewarded video.
#include <string_view>

namespace quov {

// True when a hint applies to the current room (sceneName) in its current state. With
// show 1 it also opens that hint's picture (only while a room is shown, no window is
// open, no picture is open already and the hero is not dying).
bool showPodskazka(int show);
// The end of a video's playback, whichever advert and however it ended: a room lets
// go of the joystick, then the hint picture opens if one applies.
void videoEnded();
// Opens the hint picture above the whole room: PODSKAZKA, the close button, OKNO 1.
void newPodskazka(std::string_view name);
// The hint button's step in the frame loops (OKNO 0): shown with a pulse while a
// rewarded video is ready and a hint applies, hidden while none is ready.
void hintButtonStep();

}  // namespace quov
