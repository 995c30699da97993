// The memory a chapter takes: each chapter toured in a process of its own, drawn
// offscreen at 960 × 640 as the headless game draws it, and the process's peak
// resident size read from the system (getrusage's max RSS) when it ends.
//
// A tour enters every room of the chapter by a slide from the room before, as its
// doors do, lets the hero walk about in it, then dies in the last room (the death's
// zoom and the game-over screen) and plays the chapter's endings through their zooms,
// back to the menu. That is every picture and every kept copy a playthrough makes,
// without its puzzles.
//
//   bench_playthrough            every chapter, one child process each, and a table
//   bench_playthrough CHAPTER    one chapter in this process (house, hospital, prison)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "game/play.h"
#include "game/register_scenes.h"
#include "runtime/runtime.h"
#include "game_options.h"

namespace {

constexpr double kTargetMB = 120;

struct Chapter {
  const char* name;
  const char* roomPrefix;  // its rooms' names begin so ("" for the house: the rest)
  std::vector<const char*> endings;
};

const Chapter kChapters[] = {
    {"house", "", {"end"}},
    {"hospital", "hospital", {"endPart2", "end2Part2"}},
    {"prison", "prison", {}},
};

bool inChapter(const Chapter& c, const std::string& room) {
  if (*c.roomPrefix) return room.rfind(c.roomPrefix, 0) == 0;
  return room.rfind("hospital", 0) != 0 && room.rfind("prison", 0) != 0;
}

void untilSettled(engine::testing::Harness& h) {
  for (int i = 0; i < 400 && h.app().scenes().isChanging(); ++i) h.step(1);
}

// Plays the tour; returns the largest the renderer's textures grew, in bytes.
size_t tour(const Chapter& c) {
  engine::testing::Harness h(bench::gameOptions());
  engine::App& app = h.app();
  size_t peakTextures = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      h.step(1);
      peakTextures = std::max(peakTextures, app.renderer().textureMemoryBytes());
    }
  };
  h.step(1);
  std::string last;
  for (const quov::RoomEntry& e : quov::everyRoom()) {
    if (!inChapter(c, e.room)) continue;
    quov::G().HEROspawnXY = e.key;
    app.scenes().gotoScene(e.room, last.empty() ? engine::Effect::None : engine::Effect::SlideLeft);
    untilSettled(h);
    frames(30);
    // About the room and back: the level scrolls and every picture is drawn moving.
    quov::play::joystick(h, 50, 50, 600);
    quov::play::joystick(h, -50, -50, 600);
    frames(10);
    last = e.room;
  }
  if (auto* hero = quov::G().HERO.get()) hero->KILL = 1;
  frames(60);
  untilSettled(h);
  frames(60);
  for (const char* ending : c.endings) {
    app.scenes().gotoScene(ending, engine::Effect::Fade);
    untilSettled(h);
    frames(260);
  }
  app.scenes().gotoScene("menu", engine::Effect::Fade);
  untilSettled(h);
  frames(30);
  return peakTextures;
}

int runOne(const char* name) {
  for (const Chapter& c : kChapters) {
    if (std::strcmp(c.name, name) != 0) continue;
    size_t textures = tour(c);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%s: peak RSS %.1f MB, textures at most %.1f MB\n", c.name, static_cast<double>(u.ru_maxrss) / 1024.0,
                static_cast<double>(textures) / (1 << 20));
    return 0;
  }
  std::fprintf(stderr, "bench_playthrough: no chapter named \"%s\"\n", name);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return runOne(argv[1]);
  std::printf("Peak resident memory of each chapter's tour, a process each (target %.0f MB)\n", kTargetMB);
  int status = 0;
  std::vector<std::string> table;
  for (const Chapter& c : kChapters) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) {
      std::perror("fork");
      return 1;
    }
    if (pid == 0) {
      int s = runOne(c.name);
      std::fflush(nullptr);
      _exit(s);
    }
    int ws = 0;
    rusage u{};
    char line[128];
    if (wait4(pid, &ws, 0, &u) < 0 || !WIFEXITED(ws) || WEXITSTATUS(ws) != 0) {
      std::snprintf(line, sizeof line, "%-10s %12s", c.name, "failed");
      status = 1;
    } else {
      double mb = static_cast<double>(u.ru_maxrss) / 1024.0;
      std::snprintf(line, sizeof line, "%-10s %12.1f %8s", c.name, mb, mb > kTargetMB ? "over" : "");
    }
    table.push_back(line);
  }
  std::printf("\n%-10s %12s %8s\n", "chapter", "peak RSS MB", "over");
  for (const std::string& l : table) std::printf("%s\n", l.c_str());
  return status;
}
