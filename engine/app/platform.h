#pragma once
// The desktop bootstrap: command line, services, app, the game's start-up, then the
// frame loop (or a harness script). runtime/main.cpp is a call to runMain.
#include <functional>
#include <string>

#include "engine/app/app.h"

namespace engine {
namespace testing {
class Script;
}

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

// Parses the command line (status 2 and a one-line error on a bad one), builds the app,
// runs boot (the game's start-up), opens --scene when boot opened nothing, and runs
// frames until quit or --frames. With --script, runs the script in a harness instead;
// addVerbs lets the game add its verbs to it. A --scene that names no registered scene,
// or a script that cannot be read, ends the run with one line and status 2.
int runMain(int argc, char** argv, std::function<void(App&)> boot,
            std::function<void(testing::Script&)> addVerbs = {});

}  // namespace engine
