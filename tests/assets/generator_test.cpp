#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "tools/assetgen/Generator.h"
#include "tools/manifest/Manifest.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Generator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        TTF_Quit();
    }

    assetgen::Report run(const std::string& manifest) {
        writeFile(folder / "manifest/area.txt", manifest);
        assetgen::Options options;
        options.manifestFolder = folder / "manifest";
        options.filesFolder = folder / "files";
        options.outFolder = folder / "out";
        options.fontPath = LQT_PLACEHOLDER_FONT;
        options.stampPath = folder / "stamp";
        return assetgen::generate(options);
    }

    std::string out(const std::string& path) { return (fs::path(folder / "out") / path).string(); }

    TempFolder folder;
};

struct PictureCase {
    const char* line;
    const char* path;
    int pixelWidth, pixelHeight;
};

TEST_F(Generator, PicturesAreHalfTheirDesignSize) {
    const PictureCase cases[] = {
        {"demo/background.png | 640x960 | picture rect #3a6ea5", "demo/background.png", 320, 480},
        {"common/jiantou 2.png | 120x80 | picture diamond #ff8800", "common/jiantou 2.png", 60, 40},
        {"a b/c d e.png | 2x2 | picture ellipse #00ff0080", "a b/c d e.png", 1, 1},
        {"button.png | 240x96 | picture round #2e86ab", "button.png", 120, 48},
        {"map_k.jpg | 300x200 | picture ellipse #ffffff", "map_k.jpg", 150, 100},
        {"tall.png | 20x700 | picture rect #000000", "tall.png", 10, 350},
    };
    std::string manifest;
    for (const PictureCase& c : cases) manifest += std::string(c.line) + "\n";
    auto report = run(manifest);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    EXPECT_EQ(report.made, 6);

    for (const PictureCase& c : cases) {
        SDL_Surface* picture = IMG_Load(out(c.path).c_str());
        ASSERT_NE(picture, nullptr) << c.path << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, c.pixelWidth) << c.path;
        EXPECT_EQ(picture->h, c.pixelHeight) << c.path;
        SDL_FreeSurface(picture);
    }
}

TEST_F(Generator, APictureIsItsColourInsideAndClearOutsideItsShape) {
    auto report = run("ball.png | 200x200 | picture ellipse #ff0000\nbox.png | 200x200 | picture rect #0000ff\n");
    ASSERT_TRUE(report.ok()) << report.errors.front();

    auto pixel = [](SDL_Surface* s, int x, int y) {
        SDL_Color c{};
        Uint32 value = 0;
        std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    SDL_Surface* ball = IMG_Load(out("ball.png").c_str());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(pixel(ball, 0, 0).a, 0);  // the corner is outside the ellipse
    SDL_Color inside = pixel(ball, 50, 12);  // inside, above the name
    EXPECT_EQ(inside.a, 255);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    SDL_FreeSurface(ball);

    SDL_Surface* box = IMG_Load(out("box.png").c_str());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(pixel(box, 0, 0).a, 255);  // a rectangle fills its corners
    EXPECT_EQ(pixel(box, 50, 20).b, 255);
    SDL_FreeSurface(box);
}

TEST_F(Generator, SoundsAreWavDataWhateverTheirName) {
    auto report = run("sub_button.mp3 | - | sound\nmusic/game loop.mp3 | - | sound 1.5\nback.wav | - | sound 0.1\n");
    ASSERT_TRUE(report.ok()) << report.errors.front();
    const std::pair<const char*, double> cases[] = {{"sub_button.mp3", 0.2}, {"music/game loop.mp3", 1.5}, {"back.wav", 0.1}};
    for (const auto& [path, seconds] : cases) {
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(out(path).c_str(), &spec, &data, &bytes), nullptr) << path << ": " << SDL_GetError();
        EXPECT_EQ(spec.channels, 1);
        EXPECT_NEAR(bytes / 2.0 / spec.freq, seconds, 0.001) << path;
        SDL_FreeWAV(data);
    }
}

TEST_F(Generator, HandMadeFilesAreCopiedByteForByte) {
    writeFile(folder / "files/pop.plist", "<plist>pop</plist>");
    writeFile(folder / "files/skeletons/Pillow Fight.json", "{\"bones\": []}");
    auto report = run("pop.plist | - | copy\nSkeletal_animation/PillowFight/PillowFight.json | - | copy skeletons/Pillow Fight.json\n");
    ASSERT_TRUE(report.ok()) << report.errors.front();
    EXPECT_EQ(readFile(out("pop.plist")), "<plist>pop</plist>");
    EXPECT_EQ(readFile(out("Skeletal_animation/PillowFight/PillowFight.json")), "{\"bones\": []}");
}

TEST_F(Generator, AHandMadePictureMustBeHalfItsDesignSize) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    fs::create_directories(folder / "files");
    ASSERT_EQ(IMG_SavePNG(picture, (folder / "files/atlas.png").c_str()), 0);
    SDL_FreeSurface(picture);

    EXPECT_TRUE(run("atlas.png | 60x40 | copy\n").ok());
    auto report = run("atlas.png | 60x60 | copy\n");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("area.txt:1: "), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("30x20 pixels"), std::string::npos) << report.errors[0];
}

TEST_F(Generator, AMissingHandMadeFileNamesItsLine) {
    auto report = run("\nnot_there.plist | - | copy\n");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].rfind("area.txt:2: ", 0), 0u) << report.errors[0];
    EXPECT_FALSE(fs::exists(folder / "stamp"));
}

TEST_F(Generator, ABadManifestWritesNothing) {
    auto report = run("good.png | 20x20 | picture rect #000000\nbad.png | 21x20 | picture rect #000000\n");
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].rfind("area.txt:2: ", 0), 0u) << report.errors[0];
    EXPECT_FALSE(fs::exists(out("good.png")));
    EXPECT_FALSE(fs::exists(folder / "stamp"));
}

TEST_F(Generator, ARunRedoesOnlyWhatChangedAndDropsWhatLeft) {
    writeFile(folder / "files/a.json", "1");
    const std::string base = "a.png | 20x20 | picture rect #000000\nb.png | 20x20 | picture rect #000000\n"
                             "s.mp3 | - | sound\na.json | - | copy\n";
    auto first = run(base);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.made, 4);
    EXPECT_TRUE(fs::exists(folder / "stamp"));

    auto again = run(base);
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.kept, 4);

    // A changed line, a changed hand-made file, a deleted output and a dropped entry.
    writeFile(folder / "files/a.json", "2");
    fs::remove(out("s.mp3"));
    auto changed = run("a.png | 40x20 | picture rect #000000\ns.mp3 | - | sound\na.json | - | copy\n");
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(changed.made, 3);
    EXPECT_EQ(changed.kept, 0);
    EXPECT_EQ(changed.removed, 1);
    EXPECT_FALSE(fs::exists(out("b.png")));
    EXPECT_EQ(readFile(out("a.json")), "2");
    SDL_Surface* a = IMG_Load(out("a.png").c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->w, 20);
    SDL_FreeSurface(a);
}

} // namespace
