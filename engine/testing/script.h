#pragma once
// Harness scripts: one verb a line ("tap 480 320", "expect scene menu"), '#' comments
// and blank lines. Points are content units, times ms on the test clock. A failed
// expect stops the run with status 1; a line that cannot be read stops it with 2.
// The game and the services add verbs of their own ("print state", "ad ready").
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine::testing {

class Harness;

struct VerbCall {
  Harness& harness;
  std::vector<std::string> args;  // the words after the verb
  std::string rest;               // the text after the verb, trimmed (names with spaces)
  std::ostream& out;
};

struct VerbResult {
  enum class Status { Ok, Failed, BadLine };
  Status status = Status::Ok;
  std::string message;  // what was found (Failed) or what is wrong (BadLine)
  static VerbResult ok() { return {}; }
  static VerbResult failed(std::string m) { return {Status::Failed, std::move(m)}; }
  static VerbResult bad(std::string m) { return {Status::BadLine, std::move(m)}; }
};

using Verb = std::function<VerbResult(VerbCall&)>;

class Script {
 public:
  Script();  // with the engine's verbs

  // A verb of one or two words; a later verb of the same name replaces the earlier.
  void addVerb(const std::string& name, Verb verb);
  bool hasVerb(const std::string& name) const { return verbs_.count(name) != 0; }

  // The longest run a verb may ask for: ten minutes of the test clock. A number beyond
  // it is a bad line, not a run that never ends.
  static constexpr long long kMaxFrames = 36000;
  static constexpr float kMaxWaitMs = 600000;

  // Runs every line in order; returns 0, 1 (a failed expect) or 2 (a bad line). When
  // the game asks to quit, the run stops after that line with "quit at line N" and 0.
  // Printing verbs write to out; failures are reported on err with the line (a long
  // one cut short). A byte-order mark before the first line is skipped.
  int run(Harness& h, std::istream& in, std::ostream& out, std::ostream& err);
  // The whole script file; false with the reason when it cannot be read (a folder, no
  // permission, no such file).
  static bool readFile(const std::string& path, std::string& text, std::string& error);

  // Number parsing for verbs: false unless the whole word is a number.
  static bool toFloat(const std::string& s, float& out);
  static bool toInt(const std::string& s, long long& out);
  // A duration in ms from 0 to kMaxWaitMs.
  static bool toWaitMs(const std::string& s, float& out);

 private:
  std::map<std::string, Verb> verbs_;
};

}  // namespace engine::testing
