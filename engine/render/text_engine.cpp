// Text through fontconfig, SDL_ttf and HarfBuzz.
//
// A string is cut into runs of one font and one script: each letter goes to the first
// font of fontconfig's sorted list for "sans-serif" that has it, while spaces,
// punctuation and combining marks stay with the run they follow when its font has
// them (a Thai mark must be shaped with its base letter). Each run is shaped by
// SDL_ttf with its script set, so Devanagari conjuncts and Thai marks come out right.
//
// Layout (line breaks, sizes in content units) is done once at a reference size and
// scaled, so a text measures the same whatever the output resolution; rasterising
// is done at the output's pixel size for sharpness.
#include "engine/render/text_engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/core/log.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps what it parsed of its configuration files for the whole process
// and never frees some of it; that is not ours to fix, so the leak checker skips it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace engine {
namespace {

// Layout is measured at this pixel size and scaled to the font's size: large enough
// that hinting barely bends the widths.
constexpr int kLayoutPx = 64;
constexpr size_t kLayoutCacheMax = 512;
constexpr size_t kFontCacheMax = 48;

struct Face {
  std::string file;
  int index = 0;
  FcCharSet* charset = nullptr;  // owned reference
};

struct Char {
  uint32_t cp;
  size_t begin, end;  // byte range in the string
};

std::vector<Char> decode(const std::string& s) {
  std::vector<Char> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      bool good = i + len <= n;
      uint32_t v = c & (0xFF >> (len + 1));
      for (size_t k = 1; good && k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 0x2) good = false;
        v = (v << 6) | (cc & 0x3F);
      }
      if (good) {
        cp = v;
      } else {
        len = 1;
      }
    }
    out.push_back({cp, i, i + len});
    i += len;
  }
  return out;
}

bool inRange(uint32_t c, uint32_t a, uint32_t b) { return c >= a && c <= b; }

// Scripts written without spaces between words, where a line may end after any
// character (Korean uses spaces, so it is not among them).
bool breaksAnywhere(uint32_t c) {
  return inRange(c, 0x3000, 0x30FF) || inRange(c, 0x31F0, 0x31FF) || inRange(c, 0x3400, 0x4DBF) ||
         inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xF900, 0xFAFF) || inRange(c, 0xFF00, 0xFFEF) ||
         inRange(c, 0x20000, 0x2FFFF);
}

// Closing punctuation and small kana never start a line; opening brackets never end one.
bool noBreakBefore(uint32_t c) {
  static const char32_t kList[] =
      U"、。，．！？）」』】〉》〕ー・：；ゃゅょっぁぃぅぇぉャュョッァィゥェォ,.!?;:)]}%";
  for (char32_t k : kList)
    if (k && c == k) return true;
  return false;
}
bool noBreakAfter(uint32_t c) {
  static const char32_t kList[] = U"（「『【〈《〔([{¿¡";
  for (char32_t k : kList)
    if (k && c == k) return true;
  return false;
}

bool isMark(uint32_t c) {
  auto gc = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200D || c == 0x200C ||
         inRange(c, 0xFE00, 0xFE0F);
}

// Where a too-long word may still be cut: between grapheme clusters, and not inside
// a Thai syllable's leading vowel or a Devanagari conjunct.
bool clusterBoundary(uint32_t prev, uint32_t next) {
  if (isMark(next)) return false;
  if (prev == 0x200D || prev == 0x094D) return false;              // joiner, virama
  if (next == 0x0E33 || next == 0x0EB3) return false;              // sara am
  if (inRange(prev, 0x0E40, 0x0E44) || inRange(prev, 0x0EC0, 0x0EC4)) return false;  // leading vowels
  return true;
}

bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

std::string scriptName(hb_script_t s) {
  char tag[5] = {0};
  hb_tag_to_string(hb_script_to_iso15924_tag(s), tag);
  return tag;
}

struct Run {
  int face;
  hb_script_t script;
  size_t begin, end;  // bytes
};

struct Layout {
  std::vector<std::string> lines;
  float width = 0, height = 0, lineHeight = 0;  // content units
};

}  // namespace

struct TextEngine::Impl {
  bool ok = false;
  std::vector<Face> faces[2];  // regular, bold
  std::unordered_map<uint64_t, TTF_Font*> fonts;
  std::unordered_map<std::string, Layout> layouts;
  size_t missing = 0;

  ~Impl() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    for (auto& list : faces)
      for (Face& f : list) FcCharSetDestroy(f.charset);
    if (ok) TTF_Quit();
  }

  void loadFaces(int bold) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &res);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* cs = nullptr;
        FcBool scalable = FcFalse;
        int index = 0;
        if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch) continue;
        if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        faces[bold].push_back({reinterpret_cast<const char*>(file), index, FcCharSetCopy(cs)});
      }
      FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
  }

  bool has(int bold, int face, uint32_t cp) const {
    return FcCharSetHasChar(faces[bold][face].charset, cp);
  }
  int firstWith(int bold, uint32_t cp) const {
    for (int i = 0; i < int(faces[bold].size()); ++i)
      if (has(bold, i, cp)) return i;
    return -1;
  }

  TTF_Font* font(int bold, int face, int px) {
    uint64_t key = (uint64_t(bold) << 48) | (uint64_t(face) << 24) | uint64_t(px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (fonts.size() >= kFontCacheMax) {
      for (auto& [k, f] : fonts) TTF_CloseFont(f);
      fonts.clear();
    }
    const Face& f = faces[bold][face];
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), px, f.index);
    if (!font) {
      logOnce("font-open:" + f.file, "font not opened: " + f.file + " (" + TTF_GetError() + ")");
    } else {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      TTF_SetFontKerning(font, 1);
    }
    fonts.emplace(key, font);
    return font;
  }

  std::vector<Run> runs(const std::string& s, int bold) {
    std::vector<Run> out;
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    for (const Char& c : decode(s)) {
      if (c.cp < 0x20) continue;  // controls draw nothing
      hb_script_t script = hb_unicode_script(uf, c.cp);
      bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
                     script == HB_SCRIPT_UNKNOWN;
      bool attach = neutral || isMark(c.cp);
      Run* cur = out.empty() ? nullptr : &out.back();
      if (cur && attach && has(bold, cur->face, c.cp)) {
        cur->end = c.end;
        continue;
      }
      int face = firstWith(bold, c.cp);
      if (face < 0) {
        ++missing;
        char key[32];
        std::snprintf(key, sizeof key, "U+%04X", c.cp);
        logOnce(std::string("missing-glyph:") + key,
                std::string("missing glyph: no installed font has ") + key);
        face = cur ? cur->face : 0;  // drawn as the font's box; nothing has better
      }
      if (cur && cur->face == face &&
          (neutral || cur->script == script || cur->script == HB_SCRIPT_COMMON)) {
        // Punctuation that opened the run takes the script of the letters after it.
        if (!neutral) cur->script = script;
        cur->end = c.end;
        continue;
      }
      out.push_back({face, neutral ? HB_SCRIPT_COMMON : script, c.begin, c.end});
    }
    return out;
  }

  TTF_Font* prepared(int bold, const Run& r, int px) {
    TTF_Font* f = font(bold, r.face, px);
    if (!f) return nullptr;
    TTF_SetFontScriptName(f, scriptName(r.script).c_str());
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    return f;
  }

  // Width in pixels at px of s[begin, end) given the string's runs.
  int width(const std::string& s, const std::vector<Run>& rs, size_t begin, size_t end, int bold,
            int px) {
    int total = 0;
    for (const Run& r : rs) {
      size_t b = std::max(begin, r.begin), e = std::min(end, r.end);
      if (b >= e) continue;
      TTF_Font* f = prepared(bold, r, px);
      if (!f) continue;
      int w = 0, h = 0;
      if (TTF_SizeUTF8(f, s.substr(b, e - b).c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  // Ascent, descent (positive) and line height in pixels over the faces used.
  void metrics(const std::vector<Run>& rs, int bold, int px, int& ascent, int& descent,
               int& line) {
    ascent = descent = line = 0;
    auto take = [&](int face) {
      if (face < 0 || face >= int(faces[bold].size())) return;
      TTF_Font* f = font(bold, face, px);
      if (!f) return;
      ascent = std::max(ascent, TTF_FontAscent(f));
      descent = std::max(descent, -TTF_FontDescent(f));
      line = std::max(line, TTF_FontLineSkip(f));
    };
    take(0);
    for (const Run& r : rs) take(r.face);
    line = std::max(line, ascent + descent);
  }

  // Lines of one paragraph wrapped to maxPx.
  void wrap(const std::string& para, int bold, int maxPx, std::vector<std::string>& out) {
    std::vector<Char> cs = decode(para);
    std::vector<Run> rs = runs(para, bold);
    struct Break {
      size_t lineEnd, nextStart;  // bytes
    };
    std::vector<Break> breaks;
    for (size_t k = 1; k < cs.size(); ++k) {
      uint32_t p = cs[k - 1].cp, c = cs[k].cp;
      if (isSpace(c) && !isSpace(p)) {
        size_t j = k;
        while (j < cs.size() && isSpace(cs[j].cp)) ++j;
        if (j < cs.size()) breaks.push_back({cs[k].begin, cs[j].begin});
      } else if (!isSpace(c) && !isSpace(p) && (breaksAnywhere(p) || breaksAnywhere(c)) &&
                 !noBreakBefore(c) && !noBreakAfter(p) && !isMark(c)) {
        breaks.push_back({cs[k].begin, cs[k].begin});
      }
    }
    size_t start = 0, bi = 0;
    while (start < para.size()) {
      if (width(para, rs, start, para.size(), bold, kLayoutPx) <= maxPx) {
        out.push_back(para.substr(start));
        return;
      }
      while (bi < breaks.size() && breaks[bi].lineEnd <= start) ++bi;
      size_t best = breaks.size();
      for (size_t j = bi; j < breaks.size(); ++j) {
        if (width(para, rs, start, breaks[j].lineEnd, bold, kLayoutPx) > maxPx) break;
        best = j;
      }
      if (best < breaks.size()) {
        out.push_back(para.substr(start, breaks[best].lineEnd - start));
        start = breaks[best].nextStart;
        continue;
      }
      // The first word alone is too wide: cut it between clusters, as far as fits,
      // and at least one cluster so that the loop always moves on.
      size_t first = 0;
      while (first < cs.size() && cs[first].begin < start) ++first;
      size_t wordEnd = para.size();
      for (size_t k = first; k < cs.size(); ++k)
        if (isSpace(cs[k].cp)) {
          wordEnd = cs[k].begin;
          break;
        }
      size_t cut = 0, firstCluster = wordEnd;
      for (size_t k = first + 1; k < cs.size() && cs[k].begin < wordEnd; ++k) {
        if (!clusterBoundary(cs[k - 1].cp, cs[k].cp)) continue;
        if (noBreakBefore(cs[k].cp) || noBreakAfter(cs[k - 1].cp)) continue;
        if (firstCluster == wordEnd) firstCluster = cs[k].begin;
        if (width(para, rs, start, cs[k].begin, bold, kLayoutPx) > maxPx) break;
        cut = cs[k].begin;
      }
      if (!cut) cut = firstCluster;
      out.push_back(para.substr(start, cut - start));
      start = cut;
      while (start < para.size() && para[start] == ' ') ++start;
    }
  }

  const Layout& layout(const std::string& text, const Font& fnt, float wrapWidth) {
    char keyTail[64];
    std::snprintf(keyTail, sizeof keyTail, "\x01%.3f %d %.3f", fnt.size, fnt.bold ? 1 : 0, wrapWidth);
    std::string key = text + keyTail;
    auto it = layouts.find(key);
    if (it != layouts.end()) return it->second;
    if (layouts.size() >= kLayoutCacheMax) layouts.clear();

    int bold = fnt.bold ? 1 : 0;
    float k = fnt.size / kLayoutPx;  // content units per layout pixel
    Layout l;
    size_t pos = 0;
    while (true) {
      size_t nl = text.find('\n', pos);
      std::string para = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
      if (!para.empty() && para.back() == '\r') para.pop_back();
      if (wrapWidth > 0 && !para.empty()) {
        wrap(para, bold, std::max(1, int(std::floor(wrapWidth / k))), l.lines);
      } else {
        l.lines.push_back(para);
      }
      if (nl == std::string::npos) break;
      pos = nl + 1;
    }
    int widest = 0, asc, desc, line;
    std::vector<Run> all = runs(text, bold);
    for (const std::string& s : l.lines) {
      std::vector<Run> rs = runs(s, bold);
      widest = std::max(widest, width(s, rs, 0, s.size(), bold, kLayoutPx));
    }
    metrics(all, bold, kLayoutPx, asc, desc, line);
    l.lineHeight = line * k;
    l.width = wrapWidth > 0 ? wrapWidth : widest * k;
    l.height = l.lineHeight * float(l.lines.size());
    return layouts.emplace(std::move(key), std::move(l)).first->second;
  }
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) {
    log(std::string("text: SDL_ttf not started: ") + TTF_GetError());
    return;
  }
  impl_->ok = true;  // TTF_Quit is owed from here on
  if (!FcInit()) log("text: fontconfig not started");
  impl_->loadFaces(0);
  impl_->loadFaces(1);
  if (impl_->faces[0].empty()) {
    log("text: no system font found through fontconfig");
    TTF_Quit();
    impl_->ok = false;
    return;
  }
}

TextEngine::~TextEngine() = default;

bool TextEngine::ok() const { return impl_->ok; }

size_t TextEngine::missingGlyphs() const { return impl_->missing; }

Point TextEngine::measure(const std::string& text, const Font& font, float wrapWidth) {
  if (!ok()) return {wrapWidth > 0 ? wrapWidth : 0.5f * font.size * float(text.size()), 1.2f * font.size};
  Font f = font;
  if (impl_->faces[1].empty()) f.bold = false;
  const Layout& l = impl_->layout(text, f, wrapWidth);
  return {l.width, l.height};
}

std::vector<std::string> TextEngine::lines(const std::string& text, const Font& font,
                                           float wrapWidth) {
  if (!ok()) return {text};
  Font f = font;
  if (impl_->faces[1].empty()) f.bold = false;
  return impl_->layout(text, f, wrapWidth).lines;
}

SDL_Surface* TextEngine::render(const std::string& text, const Font& font, float wrapWidth,
                                Align align, float pixelScale) {
  if (!ok() || text.empty() || !(pixelScale > 0) || !(font.size > 0)) return nullptr;
  Font f = font;
  if (impl_->faces[1].empty()) f.bold = false;
  int bold = f.bold ? 1 : 0;
  const Layout l = impl_->layout(text, f, wrapWidth);  // a copy: rasterising may evict
  int px = std::max(1, int(std::lround(f.size * pixelScale)));

  std::vector<std::vector<Run>> lineRuns;
  std::vector<int> widths;
  int widest = 0;
  for (const std::string& s : l.lines) {
    lineRuns.push_back(impl_->runs(s, bold));
    widths.push_back(impl_->width(s, lineRuns.back(), 0, s.size(), bold, px));
    widest = std::max(widest, widths.back());
  }
  int asc, desc, lineH;
  impl_->metrics(impl_->runs(text, bold), bold, px, asc, desc, lineH);
  int w = std::max(widest, int(std::ceil(l.width * pixelScale)));
  int h = lineH * int(l.lines.size());
  if (w <= 0 || h <= 0) return nullptr;

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Transparent white, so blending the glyphs in keeps their edges white rather than
  // darkening them towards the background's black.
  SDL_FillRect(out, nullptr, 0x00FFFFFFu);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const std::string& s = l.lines[i];
    int x = align == Align::Left ? 0 : align == Align::Right ? w - widths[i] : (w - widths[i]) / 2;
    int top = int(i) * lineH;
    for (const Run& r : lineRuns[i]) {
      TTF_Font* font = impl_->prepared(bold, r, px);
      if (!font) continue;
      std::string chunk = s.substr(r.begin, r.end - r.begin);
      SDL_Surface* g = TTF_RenderUTF8_Blended(font, chunk.c_str(), white);
      int rw = 0, rh = 0;
      TTF_SizeUTF8(font, chunk.c_str(), &rw, &rh);
      if (g) {
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, top + asc - TTF_FontAscent(font), g->w, g->h};
        SDL_BlitSurface(g, nullptr, out, &dst);
        SDL_FreeSurface(g);
      }
      x += rw;
    }
  }
  return out;
}

}  // namespace engine
