#pragma once
// The desktop bootstrap: command line, services, app, the game's start-up, then the
// frame loop (or the script runner the game hands over). game/main.cpp calls runMain.
#include <functional>
#include <string>

#include "engine/app/app.h"

namespace engine {

// "assets" beside the executable; the data folder under $XDG_DATA_HOME (or
// ~/.local/share), created if missing.
std::string defaultAssetsDir();
std::string defaultDataDir();

// A window of `asked` size shrunk, shape kept, to fit within `usable` (the screen's
// usable part); a window that fits already keeps its size.
Point fitWindowTo(Point asked, Point usable);

// A window (or, with --headless, offscreen drawing), SDL_mixer audio (recording when
// headless), the desktop device and the stand-in advertising service. The renderer is
// empty when no window could be opened (logged).
AppServices makeDesktopServices(const Options& options);

// --scene must name a scene the game registered; else says so in one line and is false.
bool sceneKnown(App& app, const Options& options);

// Runs a --script in place of the frame loop, with boot as the game's start-up; returns
// the exit status.
using ScriptRunner = std::function<int(const Options& options, std::function<void(App&)> boot)>;

// Parses the command line (status 2 and a one-line error on a bad one), builds the app,
// runs boot (the game's start-up), opens --scene when boot opened nothing, and runs
// frames until quit or --frames. With --script, hands the run to runScript instead (a
// build without one ends with status 2). A --scene that names no registered scene ends
// the run with one line and status 2.
int runMain(int argc, char** argv, std::function<void(App&)> boot, ScriptRunner runScript = {});

}  // namespace engine
