// assetgen: bakes every picture and sound of assets/manifest.tsv.
//   assetgen MANIFEST OUTDIR [--jobs N] [--only NAME]... [--stamp FILE] [--check] [--texts]
//   [--marks]
// --texts also prints every line of text drawn, one per line:
//   file <TAB> font family <TAB> bold|regular <TAB> text
// --marks prints every part that must be seen (texts, key figures), one per line:
//   file <TAB> "mark" <TAB> what <TAB> x0 <TAB> y0 <TAB> x1 <TAB> y1   (file pixels)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/render.h"
#include "tools/assetgen/sound.h"

namespace fs = std::filesystem;
using namespace assetgen;

int main(int argc, char** argv) {
  std::vector<std::string> pos, only;
  std::string stamp;
  bool check = false, listTexts = false, listMarks = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--jobs" && i + 1 < argc) jobs = unsigned(std::max(1, std::atoi(argv[++i])));
    else if (a == "--only" && i + 1 < argc) only.push_back(argv[++i]);
    else if (a == "--stamp" && i + 1 < argc) stamp = argv[++i];
    else if (a == "--check") check = true;
    else if (a == "--texts") listTexts = true;
    else if (a == "--marks") listMarks = true;
    else pos.push_back(a);
  }
  if (pos.size() != 2) {
    std::fprintf(stderr,
                 "usage: assetgen MANIFEST OUTDIR [--jobs N] [--only NAME] [--stamp FILE] "
                 "[--check] [--texts] [--marks]\n");
    return 2;
  }
  std::string err;
  auto m = loadManifest(pos[0], &err);
  if (!m) {
    std::fprintf(stderr, "assetgen: %s: %s\n", pos[0].c_str(), err.c_str());
    return 1;
  }
  fs::create_directories(pos[1]);
  initRenderer(*m);

  if (check) {  // list the pictures that fall back to the generic routine
    int n = 0;
    for (const Asset& a : m->assets)
      if (!a.isSound() && !hasOwnRoutine(a))
        std::printf("generic: %s (%s)\n", a.name.c_str(), a.subject.c_str()), ++n;
    return n ? 1 : 0;
  }
  std::vector<const Asset*> todo;
  for (const Asset& a : m->assets)
    if (only.empty() || std::find(only.begin(), only.end(), a.name) != only.end())
      todo.push_back(&a);
  // Longest first: the music and the big sheets start early.
  std::stable_sort(todo.begin(), todo.end(), [](const Asset* x, const Asset* y) {
    auto cost = [](const Asset* a) {
      return a->isSound() ? double(a->durationMs) * 60 : double(a->width) * a->height;
    };
    return cost(x) > cost(y);
  });

  auto t0 = std::chrono::steady_clock::now();
  std::vector<std::vector<DrawnText>> texts(todo.size());
  std::vector<std::vector<DrawnMark>> marks(todo.size());
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logMutex;
  auto worker = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      const Asset& a = *todo[i];
      std::string path = (fs::path(pos[1]) / a.name).string(), e;
      bool ok = a.isSound() ? renderSound(a, path, &e)
                            : renderPicture(a, path, &e, listTexts ? &texts[i] : nullptr,
                                            listMarks ? &marks[i] : nullptr);
      if (!ok) {
        std::lock_guard<std::mutex> l(logMutex);
        std::fprintf(stderr, "assetgen: %s: %s\n", a.name.c_str(), e.c_str());
        ++failures;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < std::min<size_t>(jobs, todo.size()); ++j) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("assetgen: %zu files in %.2f s (%u jobs)\n", todo.size(), secs, jobs);
  if (failures) return 1;
  for (const Asset& a : m->assets)  // in manifest order, whatever order the workers took
    for (size_t i = 0; i < todo.size(); ++i) {
      if (todo[i] != &a) continue;
      for (const DrawnText& t : texts[i])
        std::printf("%s\t%s\t%s\t%s\n", a.name.c_str(), t.family.c_str(),
                    t.bold ? "bold" : "regular", t.text.c_str());
      for (const DrawnMark& k : marks[i])
        std::printf("%s\tmark\t%s\t%.1f\t%.1f\t%.1f\t%.1f\n", a.name.c_str(), k.what.c_str(), k.x0,
                    k.y0, k.x1, k.y1);
    }
  if (only.empty()) {  // a full bake leaves no file of an earlier manifest behind
    for (const auto& e : fs::directory_iterator(pos[1])) {
      std::string n = e.path().filename().string(), ext = e.path().extension().string();
      if ((ext == ".png" || ext == ".jpg" || ext == ".ogg") && !m->find(n)) fs::remove(e.path());
    }
  }
  if (!stamp.empty()) std::ofstream(stamp) << todo.size() << " files\n";
  return 0;
}
