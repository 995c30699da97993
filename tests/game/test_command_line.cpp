// The real executable's answer to a command line or a script it cannot carry out: one
// line on the error output and status 2, never a run that does nothing or never ends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The tests start the built game as a process of its own and judge it from outside, by its exit
// status, its error text and the files it leaves. The fixture makes a fresh temporary folder for
// each test and removes it afterwards; scripts, data and captured output live in it. A test writes
// its scripts with script(), hands the paths to runGame and checks the Outcome that comes back.
// One test runs a table of command lines that must end with status 2, the other two runs that must
// end with status 0.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// A status of -1 means the process was never started; no real exit gives it, so a check for 0 or 2
// fails then.
struct Outcome {
  int status = -1;
  std::string err;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the game with args, its output and error output into files of dir.
Outcome runGame(const fs::path& dir, const std::vector<std::string>& args) {
  // The first entry serves twice, as the path to start and as the program's own argv[0].
  std::vector<std::string> all = {QUOVAND};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must stay alive and unchanged until the
  // spawn. The null pushed after them ends the list for posix_spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The files are opened in the child in place of descriptors 1 and 2. O_TRUNC matters because the
  // cases of a table share one folder: without it a short message could be followed by the rest of
  // an earlier, longer one.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome r;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus its number, so signal 11 reads as 139 and a crash cannot
    // pass for the expected 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  // Read only after waitpid, when the child has written all it will.
  r.err = readAll(err);
  // The leak checker's summary of suppressed reports is no word of the game's.
  if (size_t at = r.err.find("-----------------------------------------------------\nSuppressions used");
      at != std::string::npos) {
    // Cut from the dashed line to the end, or the summary's own lines would upset the count of
    // exactly one line.
    r.err.erase(at);
  }
  return r;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/quov-cli-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns the full path, ready to be an argument. The temporary stream closes at the end of its
  // statement, so the text is on disk before a game starts; binary mode keeps the bytes as given.
  std::string script(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(CommandLine, WhatCannotBeDoneEndsWithOneLineAndStatusTwo) {
  const std::string data = (dir_ / "data").string();
  // 100006 characters in all, far over the 300 that the whole message may take.
  const std::string longLine = "tap " + std::string(100000, '7') + " 1";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"--scene of no scene", {"--headless", "--frames", "5", "--data", data, "--scene", "nowhere"},
       "no scene named \"nowhere\""},
      {"--scene of no scene in a script run",
       {"--data", data, "--scene", "nowhere", "--script", script("ok.txt", "step 1\n")},
       "no scene named \"nowhere\""},
      {"a folder as the script", {"--data", data, "--script", dir_.string()}, "Is a directory"},
      {"no such script", {"--data", data, "--script", (dir_ / "none.txt").string()},
       "No such file or directory"},
      {"more frames than an int", {"--data", data, "--script", script("a.txt", "step 3000000000\n")},
       "line 1: bad line: step 3000000000"},
      {"frames that never end", {"--data", data, "--script", script("b.txt", "step 2147483647\n")},
       "line 1: bad line: step 2147483647"},
      {"a wait that never ends", {"--data", data, "--script", script("c.txt", "step 1\nwait 1e30\n")},
       "line 2: bad line: wait 1e30"},
      {"a joystick hold that never ends",
       {"--data", data, "--script", script("d.txt", "joystick 10 0 1e30\n")},
       "line 1: bad line: joystick 10 0 1e30"},
      {"a huge line", {"--data", data, "--script", script("e.txt", longLine + "\n")},
       "line 1: bad line: tap 7777"},
      {"a huge unknown verb",
       {"--data", data, "--script", script("f.txt", std::string(100000, 'z') + "\n")},
       "line 1: unknown verb: zzzz"},
      {"a goto of no scene", {"--data", data, "--script", script("g.txt", "step 1\ngoto nowhere\nstep 1\n")},
       "line 2: bad line: goto nowhere (no scene named \"nowhere\")"},
      {"a goto of a huge name",
       {"--data", data, "--script", script("h.txt", "goto " + std::string(100000, 'q') + "\n")},
       "line 1: bad line: goto qqqq"},
      {"--assets of no folder", {"--headless", "--frames", "5", "--data", data, "--assets", (dir_ / "none").string()},
       "--assets names no folder"},
      {"--assets of a file in a script run",
       {"--data", data, "--assets", script("i.txt", "step 1\n"), "--script", script("j.txt", "step 1\n")},
       "--assets names no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome r = runGame(dir_, c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_LT(r.err.size(), 300u) << "a long line is cut short";
  }
}

// A data folder that cannot be made (its parent is a file) says so once, instead of
// SQLite's "unable to open database file"; the game runs on its defaults.
TEST_F(CommandLine, ADataFolderThatCannotBeMadeSaysSo) {
  // An empty regular file stands where the parent folder should be, so creating the folder fails
  // whatever the user's rights.
  const fs::path data = fs::path(script("a_file", "")) / "data";
  Outcome r = runGame(dir_, {"--headless", "--frames", "5", "--data", data.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("settings: there is no data folder " + data.string() + " (it could not be made)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("unable to open"), std::string::npos) << r.err;
}

TEST_F(CommandLine, AScriptWithAByteOrderMarkRunsAndItsDataFolderIsMade) {
  // Neither "new" nor "data" exists yet, so the game has to make both levels.
  const fs::path data = dir_ / "new" / "data";
  // EF BB BF is the UTF-8 byte order mark; taken as part of the first verb it would make "step"
  // unknown. The escape ends at the s because that is no hex digit; a following letter from a to f
  // would be swallowed into it.
  Outcome r = runGame(dir_, {"--data", data.string(), "--script",
                         script("bom.txt", "\xEF\xBB\xBFstep 2\nprint scene\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(data / "quov.db")) << "the settings were stored";
}

}  // namespace
