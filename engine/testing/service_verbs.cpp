/*
 * Lets a script inspect what the game asked of audio, device and adverts, and play the part of
 * those services in reply. The print and expect functions read the records kept by the harness's
 * services and change nothing, while adVerb and alertAnswer act on the fakes. addServiceVerbs
 * binds them all to a Script, fetching the service from the harness at each call, so one Script
 * does not depend on a particular harness.
 */
#include "engine/testing/service_verbs.h"

#include <cstdio>

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/testing/harness.h"

namespace engine::testing {
namespace {

// Rounds to whole milliseconds, so a frame time such as 16.67 prints as 17 and script output stays
// easy to compare.
std::string ms(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", t);
  return buf;
}

// The last few names, for a failed expect: enough to see what happened instead.
std::string recent(const std::vector<std::string>& names) {
  // With ten names, from is 2: the text starts with "..., " and lists the third to the tenth. With
  // eight or fewer, all are listed and there is no leading mark.
  if (names.empty()) return "none";
  constexpr size_t kShown = 8;
  std::string out;
  size_t from = names.size() > kShown ? names.size() - kShown : 0;
  if (from > 0) out = "..., ";
  for (size_t i = from; i < names.size(); ++i) out += (i > from ? ", " : "") + names[i];
  return out;
}

// Wraps a plain print function as a Verb that refuses arguments, so a stray word is reported as a
// bad line and not ignored. It takes a function pointer, so the lambdas passed to it must not
// capture anything.
Verb printing(void (*fn)(VerbCall&)) {
  return [fn](VerbCall& c) {
    if (!c.args.empty()) return VerbResult::bad("takes no arguments");
    fn(c);
    return VerbResult::ok();
  };
}

}  // namespace

void printSounds(const Audio& audio, std::ostream& out) {
  using K = AudioRecord::Kind;
  for (const AudioRecord& r : audio.records()) {
    out << ms(r.timeMs) << ' ';
    switch (r.kind) {
      case K::Play: out << "play " << r.file; break;
      case K::Music: out << "music " << r.file; break;
      case K::StopAll: out << "stop all"; break;
      case K::StopMusic: out << "stop music"; break;
      case K::DisposeMusic: out << "dispose music"; break;
      case K::Pause: out << "pause"; break;
      case K::Resume: out << "resume"; break;
    }
    // The loop count is printed for the two kinds that start playback, and then just when it is
    // not 0, which keeps the lines for plain sounds short.
    if ((r.kind == K::Play || r.kind == K::Music) && r.loops != 0) out << " loops " << r.loops;
    out << '\n';
  }
}

void printLinks(const Device& device, std::ostream& out) {
  for (const LinkRecord& l : device.links()) {
    out << ms(l.timeMs) << ' ' << l.url << (l.opened ? " opened" : " refused") << '\n';
  }
}

void printVibrations(const Device& device, std::ostream& out) {
  for (double t : device.vibrations()) out << ms(t) << " vibrate\n";
}

void printAds(const AdService& ads, std::ostream& out) {
  for (const std::string& line : ads.calls()) out << line << '\n';
}

// Searches the whole record from the start of the run, not just what followed the previous line,
// so a sound played long ago still satisfies it. Music counts as well as effects, and the file
// name must match exactly.
VerbResult expectSound(const Audio& audio, const std::string& file) {
  if (file.empty()) return VerbResult::bad("expected: expect sound NAME");
  std::vector<std::string> played;
  for (const AudioRecord& r : audio.records()) {
    if (r.kind != AudioRecord::Kind::Play && r.kind != AudioRecord::Kind::Music) continue;
    if (r.file == file) return VerbResult::ok();
    played.emplace_back(r.file);
  }
  return VerbResult::failed("not played; played: " + recent(played));
}

VerbResult expectLink(const Device& device, const std::string& url) {
  if (url.empty()) return VerbResult::bad("expected: expect link URL");
  std::vector<std::string> asked;
  for (const LinkRecord& l : device.links()) {
    if (l.url == url) {
      // The first record with this URL decides the result. A refused link gets its own message, to
      // tell it apart from one the game did not ask for.
      return l.opened ? VerbResult::ok() : VerbResult::failed("asked for but refused");
    }
    asked.push_back(l.url);
  }
  return VerbResult::failed("not opened; links: " + recent(asked));
}

// The second word of the verb arrives as what and the words after it as args. Each branch checks
// args before it calls the fake, so a bad line raises no advert event.
VerbResult adVerb(ScriptedAds& ads, const std::string& what, const std::vector<std::string>& args) {
  if (what == "ready") {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "error")) return VerbResult::bad("expected: ad ready [error]");
    // The flag is true for "ad ready error" and false for plain "ad ready"; the check above has
    // let no other form through.
    ads.ready(args.size() == 1);
    return VerbResult::ok();
  }
  if (what == "loaded") {
    // A wrong number of words and an unknown kind both end up as an empty optional, so one message
    // covers the two.
    std::optional<AdKind> kind = args.size() == 1 ? adKindFromName(args[0]) : std::nullopt;
    if (!kind) return VerbResult::bad("expected: ad loaded interstitial|banner|rewardedVideo");
    ads.loaded(*kind);
    return VerbResult::ok();
  }
  if (what == "end") {
    if (!args.empty()) return VerbResult::bad("expected: ad end");
    return ads.end() ? VerbResult::ok() : VerbResult::failed("no advert is shown");
  }
  // Scripts do not get here through the verbs registered below, since those pass just the three
  // known words; it answers direct callers.
  return VerbResult::bad("expected: ad ready|loaded KIND|end");
}

VerbResult alertAnswer(RecordingDevice& device, const std::vector<std::string>& args) {
  long long index = 0;
  // toInt accepts a minus sign, which "alert answer -1" needs in order to dismiss the alert.
  if (args.size() != 1 || !Script::toInt(args[0], index)) return VerbResult::bad("expected: alert answer N");
  if (device.answerAlert(static_cast<int>(index))) return VerbResult::ok();
  return VerbResult::failed("no open alert has a button " + args[0]);
}

void addServiceVerbs(Script& script) {
  script.addVerb("print sounds", printing([](VerbCall& c) { printSounds(c.harness.audio(), c.out); }));
  script.addVerb("print links", printing([](VerbCall& c) { printLinks(c.harness.device(), c.out); }));
  script.addVerb("print vibrations", printing([](VerbCall& c) { printVibrations(c.harness.device(), c.out); }));
  script.addVerb("print ads", printing([](VerbCall& c) { printAds(c.harness.ads(), c.out); }));
  // The expect verbs take the rest of the line as written, so a sound name with spaces stays in
  // one piece.
  script.addVerb("expect sound", [](VerbCall& c) { return expectSound(c.harness.audio(), c.rest); });
  script.addVerb("expect link", [](VerbCall& c) { return expectLink(c.harness.device(), c.rest); });
  for (const char* what : {"ready", "loaded", "end"}) {
    // Each lambda owns a copy of its word as a string, because the Script keeps the verb long
    // after this loop has ended.
    script.addVerb(std::string("ad ") + what,
                   [what = std::string(what)](VerbCall& c) { return adVerb(c.harness.ads(), what, c.args); });
  }
  script.addVerb("alert answer", [](VerbCall& c) { return alertAnswer(c.harness.device(), c.args); });
}

}  // namespace engine::testing
