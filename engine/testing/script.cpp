/*
 * Reads a script line by line and drives a Harness with it, stopping at the first line that does
 * not succeed. Script::run finds the verb in a map that the constructor fills and addVerb can
 * extend, packs the rest of the line into a VerbCall, and turns the returned VerbResult into an
 * exit status. Verbs check their own arguments, using the strict number parsers here, before they
 * touch the harness, so a bad line leaves the game as it was. readFile is separate, because run
 * takes a stream and does not care where the text came from.
 */
#include "engine/testing/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/display/display_object.h"
#include "engine/testing/harness.h"

namespace engine::testing {
namespace {

// The second search cannot fail: the first has already found a character that is not blank.
// Stripping '\r' here is also what lets scripts with CRLF line ends work.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "tap X Y", "press ID X Y": the verb's numbers, or a bad-line result.
VerbResult needArgs(const VerbCall& c, size_t n, const char* usage) {
  if (c.args.size() != n) return VerbResult::bad(std::string("expected: ") + usage);
  return VerbResult::ok();
}

// Press, move and release differ in just the Harness method called, so it comes in as a member
// pointer. The id and both coordinates must all parse before that call.
VerbResult touchVerb(VerbCall& c, void (Harness::*fn)(int64_t, float, float), const char* usage) {
  if (auto r = needArgs(c, 3, usage); r.status != VerbResult::Status::Ok) return r;
  long long id;
  float x, y;
  if (!Script::toInt(c.args[0], id) || !Script::toFloat(c.args[1], x) || !Script::toFloat(c.args[2], y)) {
    return VerbResult::bad(std::string("expected: ") + usage);
  }
  (c.harness.*fn)(id, x, y);
  return VerbResult::ok();
}

// The name after "expect visible" may hold spaces; "bedroom OLD" is one module name.
VerbResult expectVisibility(VerbCall& c, bool wantVisible) {
  if (c.rest.empty()) return VerbResult::bad("expected an object name");
  // Several objects may share a name, and one visible object outweighs the others: "expect
  // visible" needs one of them showing, "expect hidden" needs all of them hidden. A name that
  // matches nothing fails both, so a misspelt name cannot pass as hidden.
  std::vector<DisplayObject*> all = c.harness.findAll(c.rest);
  if (all.empty()) return VerbResult::failed("no object named \"" + c.rest + "\"");
  bool anyVisible = false;
  for (DisplayObject* o : all) anyVisible = anyVisible || o->visibleInTree();
  if (anyVisible == wantVisible) return VerbResult::ok();
  return VerbResult::failed(std::string("\"") + c.rest + "\" is " + (anyVisible ? "visible" : "hidden"));
}

}  // namespace

bool Script::toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The end pointer must reach the end of the word, so "12px" is refused. The finite check turns
  // away "nan", "inf" and values too large for a float, such as "1e99", which strtof would
  // otherwise hand on.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

bool Script::toInt(const std::string& s, long long& out) {
  // from_chars reads a minus sign but no plus sign, so "-1" parses and "+1" does not. A number too
  // large for long long sets ec and is refused as well.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool Script::toWaitMs(const std::string& s, float& out) {
  return toFloat(s, out) && out >= 0 && out <= kMaxWaitMs;
}

Script::Script() {
  addVerb("step", [](VerbCall& c) {
    long long n;
    // The order matters: n has no value until toInt succeeds, so the range tests come after it.
    // The upper limit also makes the narrowing to int below exact.
    if (c.args.size() != 1 || !toInt(c.args[0], n) || n < 0 || n > kMaxFrames) {
      return VerbResult::bad("expected: step N, N from 0 to " + std::to_string(kMaxFrames));
    }
    c.harness.step(static_cast<int>(n));
    return VerbResult::ok();
  });
  addVerb("wait", [](VerbCall& c) {
    float ms;
    if (c.args.size() != 1 || !toWaitMs(c.args[0], ms)) {
      // The cast makes the message read 600000; to_string on the float would add six decimals.
      return VerbResult::bad("expected: wait MS, MS from 0 to " + std::to_string(static_cast<long>(kMaxWaitMs)));
    }
    c.harness.advance(ms);
    return VerbResult::ok();
  });
  addVerb("tap", [](VerbCall& c) {
    float x, y;
    if (c.args.size() != 2 || !toFloat(c.args[0], x) || !toFloat(c.args[1], y)) {
      return VerbResult::bad("expected: tap X Y");
    }
    c.harness.tap(x, y);
    return VerbResult::ok();
  });
  addVerb("press", [](VerbCall& c) { return touchVerb(c, &Harness::press, "press ID X Y"); });
  addVerb("move", [](VerbCall& c) { return touchVerb(c, &Harness::move, "move ID X Y"); });
  addVerb("release", [](VerbCall& c) { return touchVerb(c, &Harness::release, "release ID X Y"); });
  addVerb("key", [](VerbCall& c) {
    if (c.args.size() != 1) return VerbResult::bad("expected: key NAME");
    c.harness.key(c.args[0]);
    return VerbResult::ok();
  });
  addVerb("screenshot", [](VerbCall& c) {
    // Uses the text after the verb, not the word list, so a file name may hold spaces.
    if (c.rest.empty()) return VerbResult::bad("expected: screenshot FILE");
    if (!c.harness.screenshot(c.rest)) return VerbResult::failed("could not write " + c.rest);
    return VerbResult::ok();
  });
  addVerb("print scene", [](VerbCall& c) {
    if (!c.args.empty()) return VerbResult::bad("expected: print scene");
    c.out << "scene " << c.harness.currentScene() << '\n';
    return VerbResult::ok();
  });
  addVerb("print objects", [](VerbCall& c) {
    if (!c.args.empty()) return VerbResult::bad("expected: print objects");
    c.out << c.harness.describeObjects();
    return VerbResult::ok();
  });
  // Compares the whole remaining text, because a scene name can hold a space, as "bedroom OLD"
  // does.
  addVerb("expect scene", [](VerbCall& c) {
    if (c.rest.empty()) return VerbResult::bad("expected: expect scene NAME");
    const std::string& now = c.harness.currentScene();
    if (now == c.rest) return VerbResult::ok();
    return VerbResult::failed("the scene is \"" + now + "\"");
  });
  addVerb("expect visible", [](VerbCall& c) { return expectVisibility(c, true); });
  addVerb("expect hidden", [](VerbCall& c) { return expectVisibility(c, false); });
}

void Script::addVerb(const std::string& name, Verb verb) { verbs_[name] = std::move(verb); }

// Blank and comment lines still count, so reported numbers match the script file. Each verb
// finishes, with the frames it steps, before the next line is read.
int Script::run(Harness& h, std::istream& in, std::ostream& out, std::ostream& err) {
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);  // a UTF-8 byte-order mark
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> w = words(line);
    // Two-word verbs first: "print scene" is not "print" with an argument.
    const Verb* verb = nullptr;
    size_t used = 0;
    if (w.size() >= 2) {
      auto it = verbs_.find(w[0] + " " + w[1]);
      if (it != verbs_.end()) {
        verb = &it->second;
        used = 2;
      }
    }
    if (!verb) {
      // Reached for one-word verbs even when arguments follow: "tap 480 320" is first looked up as
      // "tap 480", which is not found, and then as "tap".
      auto it = verbs_.find(w[0]);
      if (it != verbs_.end()) {
        verb = &it->second;
        used = 1;
      }
    }
    if (!verb) {
      err << "line " << number << ": unknown verb: " << shown(line) << '\n';
      return 2;
    }
    // The rest of the line after the verb's words, as written.
    std::string rest = line;
    // Cuts the verb's words off the front one at a time and keeps the spacing inside what remains.
    // For "expect visible bedroom OLD" the text becomes "visible bedroom OLD" and then "bedroom
    // OLD".
    for (size_t i = 0; i < used; ++i) rest = trim(rest.substr(rest.find(w[i]) + w[i].size()));
    VerbCall call{h, std::vector<std::string>(w.begin() + static_cast<std::ptrdiff_t>(used), w.end()),
                  rest, out};
    VerbResult r = (*verb)(call);
    // Flushed before anything goes to err, so that printed output comes ahead of the failure that
    // followed it when both streams share a terminal.
    out.flush();
    if (r.status == VerbResult::Status::Failed) {
      err << "line " << number << ": " << shown(line) << ": " << shown(r.message) << '\n';
      return 1;
    }
    if (r.status == VerbResult::Status::BadLine) {
      err << "line " << number << ": bad line: " << shown(line) << " (" << shown(r.message) << ")\n";
      return 2;
    }
    // The game asked to end (the system's back key, an Exit button): the run ends here,
    // as the game would.
    if (h.app().quitting()) {
      out << "quit at line " << number << '\n';
      return 0;
    }
  }
  return 0;
}

bool Script::readFile(const std::string& path, std::string& text, std::string& error) {
  // read(2) tells a folder (EISDIR) from a file, where a stream would read it as empty.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0;
  // Cleared even when the open failed, so the caller's old text does not survive. After a read
  // error partway through, text holds the part already read, and the return value must be checked.
  text.clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data arrived; this is not an error, so the read is
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero bytes means the end of the file and success; a negative count is a real error.
      ok = n == 0;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  // The message is built before close, which may change errno.
  if (!ok) error = "cannot read script " + path + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace engine::testing
