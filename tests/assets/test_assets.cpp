// The baker's output matches the manifest.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <cstdlib>
#include <iterator>

#include "tools/assetgen/manifest.h"

namespace fs = std::filesystem;
using assetgen::Asset;
using assetgen::Manifest;

namespace {

const Manifest& manifest() {
    static const Manifest m = [] {
        std::string err;
        auto r = assetgen::loadManifest(QUOV_ASSET_MANIFEST, &err);
        if (!r) ADD_FAILURE() << err;
        return r.value_or(Manifest{});
    }();
    return m;
}

std::string pathOf(const Asset& a) { return (fs::path(QUOV_ASSET_DIR) / a.name).string(); }

bool pictureSize(const std::string& path, int& w, int& h) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
        if (ok) {
            w = cairo_image_surface_get_width(s);
            h = cairo_image_surface_get_height(s);
        }
        cairo_surface_destroy(s);
        return ok;
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

}  // namespace

TEST(AssetManifest, CoversEveryFileOfTheDesign) {
    const Manifest& m = manifest();
    // assets.md counts 298 files: 245 pictures, 52 sounds and the music.
    EXPECT_EQ(m.assets.size(), 298u);
    int pictures = 0, sounds = 0, music = 0, backgrounds = 0, icons = 0, hints = 0;
    for (const Asset& a : m.assets) {
        pictures += !a.isSound();
        sounds += a.kind == "sound";
        music += a.kind == "music";
        backgrounds += a.kind == "background";
        icons += a.kind == "icon";
        hints += a.kind == "hint";
    }
    EXPECT_EQ(pictures, 245);
    EXPECT_EQ(sounds, 52);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(backgrounds, 15);
    EXPECT_EQ(icons, 32);
    EXPECT_EQ(hints, 34);
}

TEST(AssetManifest, SheetsAreTheirGridTimesTheirFrame) {
    for (const Asset& a : manifest().assets) {
        if (a.isSound()) continue;
        SCOPED_TRACE(a.name);
        EXPECT_NEAR(a.cols * a.frameWidth, a.width, 0.01);
        EXPECT_NEAR(a.rows * a.frameHeight, a.height, 0.01);
        EXPECT_LE(a.frames, a.cols * a.rows);
        if (a.kind == "background") {
            EXPECT_EQ(a.cols, 5);
            EXPECT_EQ(a.rows, 5);
            EXPECT_EQ(a.frames, 25);
        }
        if (a.kind == "icon") {
            EXPECT_EQ(a.width * 1000 + a.height, 100100);
        }
        if (a.kind == "hint") {
            EXPECT_EQ(a.width * 1000 + a.height, 417250);
        }
        // "_stripN" names carry the frame count
        auto strip = a.name.rfind("_strip");
        if (strip != std::string::npos) {
            EXPECT_EQ(std::stoi(a.name.substr(strip + 6)), a.frames);
        }
    }
}

TEST(AssetManifest, DecisionOneSafeDials) {
    const Asset* d = manifest().find("seifPalochka_strip10.png");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 380);
    EXPECT_EQ(d->height, 78);
    EXPECT_EQ(d->frames, 10);
    EXPECT_EQ(manifest().find("seifPalochka_strip3.png"), nullptr);
}

TEST(AssetManifest, ParserRejectsMalformedLines) {
    std::string err;
    EXPECT_FALSE(assetgen::parseManifest("a.png\tpicture\t10x\t-\t-\t10x10\ts\tp\t-\td\n", &err));
    EXPECT_NE(err.find("line 1"), std::string::npos);
    EXPECT_FALSE(assetgen::parseManifest("a.png\tsheet\t20x10\t2x1\t3\t10x10\ts\tp\t-\td\n", &err));
    EXPECT_FALSE(assetgen::parseManifest("a.ogg\tsound\t-\t-\t-\t-\ts\tp\tx\td\n", &err));
    auto ok = assetgen::parseManifest(
        "name\tkind\tsize\tgrid\tframes\tframe\tsubject\tpalette\tduration_ms\tdescription\n"
        "b_strip2.png\tsheet\t20x10\t2x1\t2\t10x10\ts\tp\t-\td\n"
        "c.ogg\tsound\t-\t-\t-\t-\tclick\tdark\t90\tclick\n");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->assets.size(), 2u);
    EXPECT_EQ(ok->assets[0].stem(), "b");
    EXPECT_EQ(ok->assets[1].durationMs, 90);
}

TEST(AssetBake, EveryPictureHasItsPixelSize) {
    for (const Asset& a : manifest().assets) {
        if (a.isSound()) continue;
        SCOPED_TRACE(a.name);
        int w = 0, h = 0;
        ASSERT_TRUE(pictureSize(pathOf(a), w, h)) << "missing or unreadable: " << pathOf(a);
        EXPECT_EQ(w, a.width);
        EXPECT_EQ(h, a.height);
    }
}

TEST(AssetBake, EverySoundDecodesWithItsLength) {
    for (const Asset& a : manifest().assets) {
        if (!a.isSound()) continue;
        SCOPED_TRACE(a.name);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(pathOf(a).c_str(), &vf), 0) << "cannot decode " << pathOf(a);
        vorbis_info* vi = ov_info(&vf, -1);
        EXPECT_EQ(vi->channels, 1);
        double secs = ov_time_total(&vf, -1);
        EXPECT_NEAR(secs * 1000, a.durationMs, 2.0);
        // audible, never clipped to a flat line
        double sum = 0, peak = 0;
        long count = 0;
        for (;;) {
            float** ch;
            int bs;
            long n = ov_read_float(&vf, &ch, 4096, &bs);
            if (n <= 0) break;
            for (long i = 0; i < n; ++i) {
                sum += double(ch[0][i]) * ch[0][i];
                peak = std::max(peak, double(std::abs(ch[0][i])));
            }
            count += n;
        }
        ASSERT_GT(count, 0);
        EXPECT_GT(std::sqrt(sum / count), 0.01);
        EXPECT_LT(peak, 1.05);
        ov_clear(&vf);
    }
}

TEST(AssetBake, MusicLoopsWithoutAClick) {
    const Asset* a = manifest().find("musSpiritofthedead.ogg");
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->durationMs, 50000);
    EXPECT_LE(a->durationMs, 70000);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(pathOf(*a).c_str(), &vf), 0);
    std::vector<float> pcm;
    for (;;) {
        float** ch;
        int bs;
        long n = ov_read_float(&vf, &ch, 4096, &bs);
        if (n <= 0) break;
        pcm.insert(pcm.end(), ch[0], ch[0] + n);
    }
    ov_clear(&vf);
    ASSERT_GT(pcm.size(), 1000u);
    // The jump from the last sample to the first is no bigger than the
    // biggest step within the music's first and last tenth of a second.
    double maxStep = 0;
    for (size_t i = 1; i < 2205; ++i) maxStep = std::max(maxStep, double(std::abs(pcm[i] - pcm[i - 1])));
    for (size_t i = pcm.size() - 2205; i < pcm.size(); ++i)
        maxStep = std::max(maxStep, double(std::abs(pcm[i] - pcm[i - 1])));
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), maxStep * 1.5 + 0.01);
}

TEST(AssetBake, NothingBakedThatTheManifestLacks) {
    std::set<std::string> names;
    for (const Asset& a : manifest().assets) names.insert(a.name);
    for (const auto& e : fs::directory_iterator(QUOV_ASSET_DIR)) {
        std::string n = e.path().filename().string();
        if (n.empty() || n[0] == '.') continue;
        EXPECT_TRUE(names.count(n)) << n;
    }
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AssetBake, TheSameManifestGivesTheSameBytes) {
    // Bake a few files of every kind again, in one thread, and compare.
    const char* names[] = {"fonBedroom.png", "hero_strip12.png", "seifPalochka_strip10.png", "hintSeif.png",
                           "logo.jpg", "puzzleElementFon.png", "zanavesFire_strip4.png", "sndStep1.ogg",
                           "sndHorror.ogg", "musSpiritofthedead.ogg"};
    fs::path dir = fs::temp_directory_path() / ("quov_rebake_" + std::to_string(::getpid()));
    std::string cmd = std::string("\"") + QUOV_ASSETGEN + "\" \"" + QUOV_ASSET_MANIFEST + "\" \"" + dir.string() +
                      "\" --jobs 1";
    for (const char* n : names) cmd += std::string(" --only ") + n;
    cmd += " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* n : names) {
        SCOPED_TRACE(n);
        std::string a = slurp((fs::path(QUOV_ASSET_DIR) / n).string()), b = slurp((dir / n).string());
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == b);
    }
    fs::remove_all(dir);
}

// Names built at run time (an item's name + ".png", "fon" + a room) are checked
// by the game's own tests; this catches every name written out in full.
TEST(AssetManifest, EveryFileNameInTheGameSourcesIsInTheManifest) {
    std::set<std::string> names;
    for (const Asset& a : manifest().assets) names.insert(a.name);
    // quoted literals such as "bed_strip2.png"
    auto literals = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
            size_t e = q + 1;
            while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '_' || text[e] == '.')) ++e;
            if (e >= text.size() || text[e] != '"') continue;
            std::string lit = text.substr(q + 1, e - q - 1);
            for (const char* ext : {".png", ".jpg", ".ogg"})
                if (lit.size() > 4 && lit.compare(lit.size() - 4, 4, ext) == 0) out.push_back(lit);
            q = e;
        }
        return out;
    };
    int files = 0;
    for (const char* dir : {"runtime", "house", "screens", "hospital", "prison"}) {
        fs::path root = fs::path(QUOV_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::string text = slurp(e.path().string());
            for (const std::string& lit : literals(text))
                EXPECT_TRUE(names.count(lit)) << lit << " in " << e.path().string();
        }
    }
    EXPECT_GT(files, 0) << "no game sources under " << QUOV_SOURCE_DIR;
}

// ---- what the pictures show ---------------------------------------------

namespace {

struct Drawn {
    std::string file, family;
    bool bold = false;
    std::string text;
};

// The baker's report for `names` with `flag` (--texts, --marks), from a fresh
// bake into a folder of its own, one line of tab-separated fields a row.
std::vector<std::vector<std::string>> bakeReport(const std::string& flag, const std::vector<std::string>& names) {
    std::vector<std::vector<std::string>> out;
    fs::path dir = fs::temp_directory_path() / ("quov_report_" + std::to_string(::getpid()) + flag);
    std::string cmd = std::string("\"") + QUOV_ASSETGEN + "\" \"" + QUOV_ASSET_MANIFEST + "\" \"" + dir.string() +
                      "\" --jobs 4 " + flag;
    for (const std::string& n : names) cmd += " --only " + n;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot run " << cmd;
        return out;
    }
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        std::vector<std::string> f;
        for (size_t s = 0, t; s <= line.size(); s = t + 1) {
            t = line.find('\t', s);
            if (t == std::string::npos) t = line.size();
            f.push_back(line.substr(s, t - s));
        }
        out.push_back(f);
    }
    EXPECT_EQ(::pclose(p), 0) << cmd;
    fs::remove_all(dir);
    return out;
}

// Every line of text the baker draws, from a fresh bake of all pictures.
const std::vector<Drawn>& drawnTexts() {
    static const std::vector<Drawn> all = [] {
        std::vector<Drawn> out;
        std::vector<std::string> pictures;
        for (const Asset& a : manifest().assets)
            if (!a.isSound()) pictures.push_back(a.name);
        for (const auto& f : bakeReport("--texts", pictures))
            if (f.size() == 4) out.push_back({f[0], f[1], f[2] == "bold", f[3]});
        return out;
    }();
    return all;
}

// The characters of a UTF-8 string, each as its own UTF-8 bytes.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The characters of `text` that the font has no glyph for (they would show as boxes).
std::vector<std::string> missingGlyphs(const std::string& family, bool bold, const std::string& text) {
    cairo_font_face_t* face = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m, ctm;
    cairo_matrix_init_scale(&m, 20, 20);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_scaled_font_t* sf = cairo_scaled_font_create(face, &m, &ctm, o);
    std::vector<std::string> missing;
    for (const std::string& ch : characters(text)) {
        cairo_glyph_t* glyphs = nullptr;
        int n = 0;
        if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, ch.c_str(), int(ch.size()), &glyphs, &n, nullptr, nullptr,
                                             nullptr) != CAIRO_STATUS_SUCCESS ||
            n != 1 || glyphs[0].index == 0)
            missing.push_back(ch);
        cairo_glyph_free(glyphs);
    }
    cairo_scaled_font_destroy(sf);
    cairo_font_options_destroy(o);
    cairo_font_face_destroy(face);
    return missing;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(AssetText, TheFontCheckSeesABox) {
    EXPECT_TRUE(missingGlyphs("Noto Serif", true, "I - V 10").empty());
    EXPECT_EQ(missingGlyphs("Noto Sans", false, "a\u16dfb").size(), 1u);  // a rune
}

TEST(AssetText, EveryCharacterDrawnIsInItsFont) {
    ASSERT_FALSE(drawnTexts().empty());
    for (const Drawn& d : drawnTexts()) {
        auto missing = missingGlyphs(d.family, d.bold, d.text);
        std::string list;
        for (const std::string& ch : missing) list += " '" + ch + "'";
        EXPECT_TRUE(missing.empty()) << d.file << " draws \"" << d.text << "\" in " << d.family
                                     << (d.bold ? " bold" : "") << ", which lacks" << list;
    }
}

// The pictures once carried their file names for the art's first rounds; what a
// thing is shows in its drawing, and the texts left are the ones a player reads.
TEST(AssetText, NoPictureSpellsAFileName) {
    std::set<std::string> names;
    for (const Asset& a : manifest().assets) {
        if (a.isSound()) continue;
        names.insert(lower(a.stem()));
        names.insert(lower(a.subject.substr(0, a.subject.find_first_of("+>@"))));
    }
    for (const Drawn& d : drawnTexts()) {
        std::string word;
        for (size_t i = 0; i <= d.text.size(); ++i) {
            unsigned char c = i < d.text.size() ? static_cast<unsigned char>(d.text[i]) : ' ';
            if (std::isalnum(c) || c == '_' || c >= 0x80) {
                word += char(c);
                continue;
            }
            EXPECT_FALSE(word.size() > 1 && names.count(lower(word)))
                << d.file << " draws \"" << d.text << "\", a file or routine name";
            word.clear();
        }
    }
}

// The list above is complete only while every word goes through the one text
// routine that reports it.
TEST(AssetText, TheBakerDrawsTextInOnePlace) {
    fs::path dir = fs::path(QUOV_SOURCE_DIR) / "tools" / "assetgen";
    int calls = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string text = slurp(e.path().string());
        for (const char* fn : {"cairo_show_text", "cairo_text_path", "cairo_show_glyphs", "cairo_glyph_path"}) {
            for (size_t p = text.find(fn); p != std::string::npos; p = text.find(fn, p + 1)) {
                ++calls;
                EXPECT_EQ(e.path().filename(), "paint.cpp") << fn << " in " << e.path().string();
            }
        }
    }
    EXPECT_EQ(calls, 1);
}

namespace {

// A baked PNG's pixels, premultiplied ARGB as cairo reads them.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

Pixels readPng(const std::string& path) {
    Pixels p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.w = cairo_image_surface_get_width(s);
        p.h = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        p.px.resize(size_t(p.w) * size_t(p.h));
        for (int y = 0; y < p.h; ++y)
            std::memcpy(&p.px[size_t(y) * size_t(p.w)], d + size_t(y) * size_t(stride), size_t(p.w) * 4);
    }
    cairo_surface_destroy(s);
    return p;
}

}  // namespace

// Each frame of a sheet shows its own state: no two are the same picture, and
// none differs from another only in a small corner strip where a caption
// would stand. The eye on the television looks about and comes back to the
// same poses in its loop.
TEST(AssetBake, FramesOfASheetAreToldApartByTheirDrawing) {
    const std::set<std::string> loopsRepeatingPoses = {"tvGlaz_strip14.png"};
    int sheets = 0;
    for (const Asset& a : manifest().assets) {
        if (a.isSound() || a.kind == "background" || a.frames < 2) continue;
        SCOPED_TRACE(a.name);
        Pixels p = readPng(pathOf(a));
        ASSERT_EQ(p.w, a.width);
        ++sheets;
        int fw = int(a.frameWidth), fh = int(a.frameHeight);
        int stripTop = fh - 16, stripRight = fw * 3 / 4;
        for (int i = 0; i < a.frames; ++i) {
            for (int j = i + 1; j < a.frames; ++j) {
                int xi = (i % a.cols) * fw, yi = (i / a.cols) * fh, xj = (j % a.cols) * fw, yj = (j / a.cols) * fh;
                long inStrip = 0, elsewhere = 0;
                for (int y = 0; y < fh; ++y)
                    for (int x = 0; x < fw; ++x)
                        if (p.at(xi + x, yi + y) != p.at(xj + x, yj + y))
                            ++(y >= stripTop && x < stripRight ? inStrip : elsewhere);
                if (!loopsRepeatingPoses.count(a.name)) {
                    EXPECT_GT(inStrip + elsewhere, 0) << "frames " << i + 1 << " and " << j + 1 << " are the same";
                }
                EXPECT_FALSE(inStrip > 0 && elsewhere == 0)
                    << "frames " << i + 1 << " and " << j + 1 << " differ only in their bottom-left corner";
            }
        }
    }
    EXPECT_GT(sheets, 50);
}

// The teeth's lower row shows the sheet mirrored upside down, so each tooth's
// mark must read the same both ways up (a 6 would read as a 9), and no two
// teeth may show the same mark either way up.
TEST(AssetBake, EachToothReadsTheSameInBothRows) {
    const Asset* a = manifest().find("zubi_strip10.png");
    ASSERT_NE(a, nullptr);
    Pixels p = readPng(pathOf(*a));
    ASSERT_EQ(p.w, a->width);
    int fw = int(a->frameWidth), fh = int(a->frameHeight);
    // The mark: the solid dark red drawn on the bone, as offsets from its own middle.
    auto mark = [&](int frame) {
        std::vector<std::pair<int, int>> px;
        int top = fh, bottom = -1;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                uint32_t v = p.at((frame % a->cols) * fw + x, (frame / a->cols) * fh + y);
                double al = (v >> 24) / 255.0;
                if (al < 0.95) continue;
                double r = ((v >> 16) & 255) / 255.0 / al, g = ((v >> 8) & 255) / 255.0 / al;
                if (r > 0.3 && g < 0.25 && r > 2.5 * g) {
                    px.push_back({x, y});
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        std::set<std::pair<int, int>> centred;  // y doubled, so a half-pixel middle stays whole
        for (auto [x, y] : px) centred.insert({x, 2 * y - (top + bottom)});
        return centred;
    };
    auto mirrored = [](const std::set<std::pair<int, int>>& m) {
        std::set<std::pair<int, int>> out;
        for (auto [x, y] : m) out.insert({x, -y});
        return out;
    };
    // The share of m with no pixel of n within a pixel (rows count double), the
    // larger set's size the measure: what a pixel's rounding does not explain.
    auto unlike = [](const std::set<std::pair<int, int>>& m, const std::set<std::pair<int, int>>& n) {
        size_t shared = 0;
        for (auto [x, y] : m) {
            bool near = false;
            for (int dx = -1; dx <= 1 && !near; ++dx)
                for (int dy = -2; dy <= 2 && !near; ++dy) near = n.count({x + dx, y + dy}) > 0;
            shared += near;
        }
        return 1.0 - double(shared) / double(std::max(m.size(), n.size()));
    };
    std::vector<std::set<std::pair<int, int>>> marks;
    for (int f = 0; f < a->frames; ++f) {
        marks.push_back(mark(f));
        ASSERT_GT(marks.back().size(), 10u) << "tooth " << f + 1 << " shows no mark";
        EXPECT_LT(unlike(marks.back(), mirrored(marks.back())), 0.1) << "tooth " << f + 1 << " reads otherwise mirrored";
    }
    for (int i = 0; i < a->frames; ++i)
        for (int j = i + 1; j < a->frames; ++j)
            EXPECT_GT(unlike(marks[i], mirrored(marks[j])), 0.05) << "teeth " << i + 1 << " and " << j + 1 << " look alike";
}

// ---- what must be seen ---------------------------------------------------

namespace {

struct Mark {
    std::string file, what;
    double x0, y0, x1, y1;
};

// The must-see parts that the baker reports for `files`, from a fresh bake.
std::vector<Mark> drawnMarks(const std::vector<std::string>& files) {
    std::vector<Mark> out;
    for (const auto& f : bakeReport("--marks", files))
        if (f.size() == 7 && f[1] == "mark")
            out.push_back({f[0], f[2], std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[6])});
    return out;
}

double alphaAt(const Pixels& p, int x, int y) { return (p.at(x, y) >> 24) / 255.0; }

// Straight (not premultiplied) colour channels 0..1 of an opaque enough pixel.
void rgbAt(const Pixels& p, int x, int y, double& r, double& g, double& b) {
    uint32_t v = p.at(x, y);
    double a = std::max(1.0, double(v >> 24));
    r = ((v >> 16) & 255) / a, g = ((v >> 8) & 255) / a, b = (v & 255) / a;
}

double luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

}  // namespace

// The endings fill the screen at SCALE about its centre, so a screen of
// another shape than the picture's cuts its sides or its top and bottom.
// What a player must see lies in the part that every shape shows.
TEST(AssetMarks, EndingsKeepWhatMustBeSeenOnEveryScreenShape) {
    const double aspects[] = {4.0 / 3, 3.0 / 2, 16.0 / 9, 2340.0 / 1080, 19.5 / 9};
    std::vector<Mark> marks = drawnMarks({"theEnd.jpg", "theEndPart2.jpg", "theEnd2Part2.jpg"});
    for (const char* file : {"theEnd.jpg", "theEndPart2.jpg", "theEnd2Part2.jpg"}) {
        SCOPED_TRACE(file);
        std::set<std::string> seen;
        for (const Mark& m : marks) {
            if (m.file != file) continue;
            seen.insert(m.what.substr(0, m.what.find(' ')));
            for (double a : aspects) {
                // The design space is 960 x 640, letterboxed into the screen.
                double visW = a > 1.5 ? 640 * a : 960, visH = a > 1.5 ? 640 : 960 / a;
                double scale = std::max(visW / 960, visH / 640);
                double halfW = visW / scale / 2, halfH = visH / scale / 2;
                EXPECT_TRUE(m.x0 >= 480 - halfW && m.x1 <= 480 + halfW && m.y0 >= 320 - halfH && m.y1 <= 320 + halfH)
                    << m.what << " (" << m.x0 << ", " << m.y0 << ")-(" << m.x1 << ", " << m.y1
                    << ") is cut at aspect " << a << ": shown are x " << 480 - halfW << ".." << 480 + halfW << ", y "
                    << 320 - halfH << ".." << 320 + halfH;
            }
        }
        for (const char* what : {"text", "moon", "hero"}) EXPECT_TRUE(seen.count(what)) << "no " << what;
    }
}

// Each dial of the element panel has its element's sign beside it, where the
// dial's ring (and the tile turning on it) leaves it whole.
TEST(AssetMarks, ThePanelsSignsLieClearOfItsDials) {
    std::vector<Mark> dials, signs;
    for (const Mark& m : drawnMarks({"puzzleElementFon.png"}))
        (m.what == "dial" ? dials : signs).push_back(m);
    ASSERT_EQ(dials.size(), 4u);
    ASSERT_EQ(signs.size(), 4u);
    for (const Mark& s : signs) {
        EXPECT_TRUE(s.x0 >= 0 && s.y0 >= 0 && s.x1 <= 550 && s.y1 <= 404) << s.what;
        for (const Mark& d : dials)
            EXPECT_TRUE(s.x1 <= d.x0 || s.x0 >= d.x1 || s.y1 <= d.y0 || s.y0 >= d.y1)
                << s.what << " overlaps the dial at (" << d.x0 << ", " << d.y0 << ")";
    }
}

// Pictures that float over a screen or a room end in full transparency, so
// none shows a box or a part cut off flat at its frame's edge.
TEST(AssetBake, FloatingPicturesFadeOutBeforeTheirEdges) {
    for (const char* name : {"rat.png", "mainDoor_strip3.png", "intro3_strip2.png", "tittle.png"}) {
        SCOPED_TRACE(name);
        const Asset* a = manifest().find(name);
        ASSERT_NE(a, nullptr);
        Pixels p = readPng(pathOf(*a));
        ASSERT_EQ(p.w, a->width);
        int fw = int(a->frameWidth), fh = int(a->frameHeight);
        for (int f = 0; f < a->frames; ++f) {
            int x0 = (f % a->cols) * fw, y0 = (f / a->cols) * fh;
            double edge = 0;
            for (int x = 0; x < fw; ++x)
                edge = std::max({edge, alphaAt(p, x0 + x, y0), alphaAt(p, x0 + x, y0 + fh - 1)});
            for (int y = 0; y < fh; ++y)
                edge = std::max({edge, alphaAt(p, x0, y0 + y), alphaAt(p, x0 + fw - 1, y0 + y)});
            EXPECT_LT(edge, 0.02) << "frame " << f + 1 << " is opaque at its edge";
        }
    }
}

// The logo screen is black: the logo's edges are black too, so no box shows.
TEST(AssetBake, TheLogoMeetsItsBlackScreenWithoutAnEdge) {
    SDL_Surface* s = IMG_Load((fs::path(QUOV_ASSET_DIR) / "logo.jpg").string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* t = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(t, nullptr);
    int brightest = 0;
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x) {
            if (x >= 3 && y >= 3 && x < t->w - 3 && y < t->h - 3) continue;
            const unsigned char* px = static_cast<const unsigned char*>(t->pixels) + y * t->pitch + x * 3;
            brightest = std::max({brightest, int(px[0]), int(px[1]), int(px[2])});
        }
    SDL_FreeSurface(t);
    EXPECT_LE(brightest, 2);
}

// The room turns both hands about the middle of their left edges, set on the
// face's centre + (0, -22): the hands start there, and the hub is there.
TEST(AssetBake, TheClockHandsTurnOnTheHub) {
    for (const char* name : {"strelkaHour.png", "strelkaMinutes.png"}) {
        SCOPED_TRACE(name);
        Pixels p = readPng(pathOf(*manifest().find(name)));
        ASSERT_GT(p.w, 0);
        int mid = p.h / 2;
        EXPECT_GT(alphaAt(p, 0, mid), 0.9) << "the hand does not reach its pivot";
        // Mirror-symmetric about the middle row, so the pivot is on the hand's axis.
        double top = 0, bottom = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) (y < p.h / 2.0 ? top : bottom) += alphaAt(p, x, y) * std::abs(y + 0.5 - p.h / 2.0);
        EXPECT_NEAR(top, bottom, 0.05 * (top + bottom));
        EXPECT_LT(alphaAt(p, 0, 0) + alphaAt(p, 0, p.h - 1), 0.1);
    }
    Pixels face = readPng(pathOf(*manifest().find("bigClockHospital.png")));
    ASSERT_GT(face.w, 0);
    const double hx = face.w / 2.0, hy = face.h / 2.0 - 22;
    double sx = 0, sy = 0, n = 0;  // the brass within 30 px of where the hub belongs
    for (int y = int(hy) - 30; y <= int(hy) + 30; ++y)
        for (int x = int(hx) - 30; x <= int(hx) + 30; ++x) {
            double r, g, b;
            rgbAt(face, x, y, r, g, b);
            // brass by its hue, lit or in shade; the face round it is a pale grey
            if (alphaAt(face, x, y) > 0.9 && r > 0.12 && r >= g && g > b && (r - b) / r > 0.35)
                sx += x + 0.5, sy += y + 0.5, ++n;
        }
    ASSERT_GT(n, 100) << "no brass hub near (" << hx << ", " << hy << ")";
    EXPECT_NEAR(sx / n, hx, 1.0);
    EXPECT_NEAR(sy / n, hy, 1.0);
    EXPECT_LT(std::hypot(sx / n - hx, sy / n - hy), 1.0);
}

// The air element's gusts stand out from the stone face they are set in, on
// the panel's tile and on the curtain's medallion alike: a fair share of the
// face's middle reads at a contrast of 3 to 1 or more (thin pale strokes on the
// grey stone once covered about an eighth, and read as grey on grey).
TEST(AssetBake, TheAirSymbolReadsOnItsTileAndItsCurtain) {
    struct Face {
        const char* file;
        double cx, cy, r;  // the medallion's middle, as fractions of the picture's width and height
    };
    const Face faces[] = {{"airElement.png", 0.5, 0.55, 0.45}, {"zanavesAir.png", 0.5, 0.38, 0.42}};
    for (const Face& f : faces) {
        SCOPED_TRACE(f.file);
        Pixels p = readPng(pathOf(*manifest().find(f.file)));
        ASSERT_GT(p.w, 0);
        const double cx = p.w * f.cx, cy = p.h * f.cy, r = p.w * f.r * 0.7;
        std::vector<double> lum;
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r) continue;
                double cr, cg, cb;
                rgbAt(p, x, y, cr, cg, cb);
                lum.push_back(luminance(cr, cg, cb));
            }
        std::vector<double> sorted = lum;
        std::sort(sorted.begin(), sorted.end());
        double face = sorted[sorted.size() / 4];  // the stone is what most of the middle shows
        size_t legible = 0;
        for (double l : lum) legible += (std::max(l, face) + 0.05) / (std::min(l, face) + 0.05) >= 3.0;
        double share = double(legible) / double(lum.size());
        EXPECT_GT(share, 0.2);
    }
}

// ---- what the pictures must not say -----------------------------------------

namespace {

// The opaque pixels' box in one frame of a sheet: columns from x0 to x1 (file
// pixels, inclusive) over the rows y0..y1 of the frame; x1 < x0 when none.
struct Span {
    int x0 = 1 << 30, x1 = -1;
    int width() const { return x1 >= x0 ? x1 - x0 + 1 : 0; }
};
Span opaqueSpan(const Pixels& p, const Asset& a, int frame, int y0, int y1, double minAlpha) {
    const int fw = int(a.frameWidth), fh = int(a.frameHeight);
    const int ox = ((frame - 1) % a.cols) * fw, oy = ((frame - 1) / a.cols) * fh;
    Span s;
    for (int y = std::max(0, y0); y <= std::min(fh - 1, y1); ++y)
        for (int x = 0; x < fw; ++x)
            if (alphaAt(p, ox + x, oy + y) >= minAlpha) s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
    return s;
}

bool bloodRed(const Pixels& p, int x, int y) {
    if (alphaAt(p, x, y) < 0.5) return false;
    double r, g, b;
    rgbAt(p, x, y, r, g, b);
    return r > 0.3 && g < 0.25 && r > 2.5 * g;
}

}  // namespace

// The fridge's code is drawn at random each run, so the sofa rat, which only shows
// that it knows the code, spells no digits; its close-up shows the real ones.
TEST(AssetText, TheRatOnTheSofaSpellsNoCode) {
    int texts = 0;
    for (const Drawn& d : drawnTexts()) {
        if (d.file != "divanRat_strip3.png") continue;
        ++texts;
        EXPECT_EQ(d.text.find_first_of("0123456789"), std::string::npos) << "the rat shows \"" << d.text << "\"";
    }
    EXPECT_EQ(texts, 0) << "the rat's bubble needs no words";
}

// Frame 11 of each hero sheet is also his standing pose: his feet stand together
// under him, where the footfall at frame 12 has them a stride apart; and his eye
// shows its white and its pupil.
TEST(AssetBake, TheHeroStandsOnFrameElevenWithAnEyeThatReads) {
    for (const char* name : {"hero_strip12.png", "heroHospital_strip12.png", "heroPrison_strip12.png"}) {
        SCOPED_TRACE(name);
        const Asset& a = *manifest().find(name);
        Pixels p = readPng(pathOf(a));
        ASSERT_EQ(p.w, a.width);
        const int fh = int(a.frameHeight);
        // the feet: the lowest rows above the floor's soft shadow, opaque pixels only
        Span stand = opaqueSpan(p, a, 11, fh - 34, fh - 12, 0.9), stride = opaqueSpan(p, a, 12, fh - 34, fh - 12, 0.9);
        ASSERT_GT(stand.width(), 0);
        EXPECT_LT(stand.width(), a.frameWidth * 0.3) << "feet apart at frame 11";
        EXPECT_GT(stride.width(), stand.width() * 1.8) << "frame 12 should be a stride";
        // the eye: near-white pixels in the head (the top fifth of the frame)
        const int ox = (10 % a.cols) * int(a.frameWidth), oy = (10 / a.cols) * fh;
        int white = 0, dark = 0;
        for (int y = 0; y < fh / 5; ++y)
            for (int x = 0; x < int(a.frameWidth); ++x) {
                if (alphaAt(p, ox + x, oy + y) < 0.95) continue;
                double r, g, b;
                rgbAt(p, ox + x, oy + y, r, g, b);
                white += r > 0.8 && g > 0.8 && b > 0.75;
                dark += r < 0.08 && g < 0.08 && b < 0.08;
            }
        EXPECT_GE(white, 25) << "the eye's white is too small to read";
        EXPECT_GE(dark, 8) << "no pupil";
    }
}

// A pot has no handle on one side (that is a mug): its outline is the same
// mirrored, empty or full.
TEST(AssetBake, ThePotsAreRoundPotsNotMugs) {
    for (const char* name : {"icoGorshok.png", "icoGorshokRed.png", "icoGorshokGreen.png"}) {
        SCOPED_TRACE(name);
        Pixels p = readPng(pathOf(*manifest().find(name)));
        ASSERT_EQ(p.w, 100);
        long both = 0, either = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w / 2; ++x) {
                bool l = alphaAt(p, x, y) > 0.9, r = alphaAt(p, p.w - 1 - x, y) > 0.9;
                both += l && r;
                either += l || r;
            }
        ASSERT_GT(either, 500);
        EXPECT_GT(double(both) / double(either), 0.93);
    }
}

// The menu's frames carry no marks of blood on their rims.
TEST(AssetBake, TheMenuFramesHaveNoStrayMarks) {
    for (const char* name : {"ramka.png", "ramkaKvadrat.png", "pole.png"}) {
        SCOPED_TRACE(name);
        Pixels p = readPng(pathOf(*manifest().find(name)));
        ASSERT_GT(p.w, 0);
        int red = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) red += bloodRed(p, x, y);
        EXPECT_EQ(red, 0);
    }
}

// On the pupils' drawing each arrow stands beside its eye, whichever way it points.
TEST(AssetMarks, ThePupilsArrowsKeepClearOfTheEyes) {
    std::vector<Mark> eyes, arrows;
    for (const Mark& m : drawnMarks({"risunok1.png"})) (m.what == "eye" ? eyes : arrows).push_back(m);
    ASSERT_EQ(eyes.size(), 6u);
    ASSERT_EQ(arrows.size(), 6u);
    for (const Mark& a : arrows) {
        EXPECT_TRUE(a.x0 >= 0 && a.x1 <= 417 && a.y0 >= 0 && a.y1 <= 300);
        for (const Mark& e : eyes)
            EXPECT_TRUE(a.x1 <= e.x0 || a.x0 >= e.x1 || a.y1 <= e.y0 || a.y0 >= e.y1)
                << "the arrow at (" << a.x0 << ", " << a.y0 << ") runs into the eye at (" << e.x0 << ", " << e.y0 << ")";
    }
}

// In the garden's close-up the inner ring lies over the outer one out to radius
// 224. Just outside that edge the outer ring's green line may show only where it
// crosses on its way to the rim (the shaft, straight up and down), never as the
// stub of a line that ends there.
TEST(AssetBake, TheOuterRingsLinesDoNotEndAtTheInnerRingsEdge) {
    const Asset& a = *manifest().find("puzzleGarden3.png");
    Pixels p = readPng(pathOf(a));
    ASSERT_EQ(p.w, a.width);
    const double cx = a.width / 2.0, cy = a.height / 2.0;
    int shaft = 0, stray = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < 226 || d > 240 || alphaAt(p, x, y) < 0.9) continue;
            double r, g, b;
            rgbAt(p, x, y, r, g, b);
            bool green = g > 0.45 && g > r && g > 1.6 * b;
            if (!green) continue;
            ++(std::abs(x + 0.5 - cx) <= 9 ? shaft : stray);
        }
    EXPECT_GT(shaft, 20) << "the shaft should cross the band";
    EXPECT_EQ(stray, 0);
}

// Each hospital room is drawn with its own floor: no two of the six sheets have
// floors alike in colour and in texture (the middle tile, which is all floor).
TEST(AssetBake, EachHospitalRoomHasAFloorOfItsOwn) {
    struct Look {
        std::string name;
        double r = 0, g = 0, b = 0, contrast = 0;
    };
    std::vector<Look> looks;
    for (const char* name : {"fonHospitalPrihogka.png", "fonHospitalHall.png", "fonHospitalOperate.png",
                             "fonHospitalVanna.png", "fonHospitalProhod.png", "fonHospitalReanim.png"}) {
        SCOPED_TRACE(name);
        const Asset& a = *manifest().find(name);
        Pixels p = readPng(pathOf(a));
        ASSERT_EQ(p.w, a.width);
        Look l{name};
        const int x0 = int(a.frameWidth * 2), y0 = int(a.frameHeight * 2.2), w = int(a.frameWidth), h = int(a.frameHeight * 0.6);
        std::vector<double> lum;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                double r, g, b;
                rgbAt(p, x, y, r, g, b);
                l.r += r, l.g += g, l.b += b;
                lum.push_back(0.3 * r + 0.6 * g + 0.1 * b);
            }
        const double n = double(lum.size());
        l.r /= n, l.g /= n, l.b /= n;
        double mean = (0.3 * l.r + 0.6 * l.g + 0.1 * l.b), var = 0;
        for (double v : lum) var += (v - mean) * (v - mean);
        l.contrast = std::sqrt(var / n) / std::max(mean, 0.01);
        looks.push_back(l);
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const Look &a = looks[i], &b = looks[j];
            double colour = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            double texture = std::abs(a.contrast - b.contrast) / std::max(a.contrast, b.contrast);
            EXPECT_TRUE(colour > 0.02 || texture > 0.2)
                << a.name << " and " << b.name << " have floors alike: colour " << colour << ", texture " << texture;
        }
}
