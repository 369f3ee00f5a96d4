// What the renderer shows in a real window: shadows where the light throws them, textures
// on their surfaces, and a blast that is gone once its particles have lived.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "prefs/temp_dir.h"
#include "window/game_process.h"
#include "window/xvfb.h"

namespace {

// A 320 x 200 window looking straight down from 10 m at a white floor; 1 m on the floor is
// about 17 pixels, world +x to the right of the picture.
std::string topDownScene(const std::string& sunRotation, const std::string& extra) {
    return R"(
objects:
  - name: RenderSettings
    components:
      - {type: RenderSettings, ambientColor: [0.3, 0.3, 0.3, 1]}
  - name: Sun
    rotation: )" +
           sunRotation + R"(
    components:
      - {type: Light, color: [1, 1, 1, 1]}
  - name: Main Camera
    tag: MainCamera
    position: [0, 10, 0]
    rotation: [90, 0, 0]
    components:
      - {type: Camera, fieldOfView: 60, backgroundColor: [0, 0, 0, 1]}
)" + extra;
}

const char* kFloor = R"(
  - name: Floor
    scale: [30, 1, 30]
    components:
      - {type: MeshFilter, mesh: plane}
      - {type: MeshRenderer, specular: 0}
)";

// A red crate 2 m above the floor.
const char* kCrate = R"(
  - name: Crate
    position: [0, 2, 0]
    components:
      - {type: MeshFilter, mesh: box}
      - {type: MeshRenderer, color: [1, 0, 0, 1]}
)";

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    int brightness(int x, int y) const {  // x, y from the top-left corner
        const unsigned char* p =
            &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    }
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    }
};

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
        xvfb_ = std::make_unique<Xvfb>();
        ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
        std::filesystem::create_directories(content_.file("scenes"));
        std::filesystem::create_directories(content_.file("textures"));
    }

    void scene(const std::string& name, const std::string& yaml) {
        std::ofstream(content_.file("scenes/" + name + ".yaml")) << yaml;
    }
    // The last of `frames` frames of the scene.
    Shot shoot(const std::string& name, int frames, const std::string& options = "") {
        const std::string png = content_.file(name + ".png");
        GameProcess game(xvfb_->display(), "--content '" + content_.file("") + "' --scene " + name +
                                               " --screen 320x200 --msaa 0 --prefs :memory: --frames " +
                                               std::to_string(frames) + " --screenshot '" + png + "' --log '" +
                                               content_.file(name + ".log") + "' " + options);
        Shot shot;
        EXPECT_EQ(game.wait(), 0) << readFile(content_.file(name + ".log"));
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 3);
        if (!pixels) {
            ADD_FAILURE() << "no screenshot of " << name;
            return shot;
        }
        shot.rgb.assign(pixels, pixels + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
        stbi_image_free(pixels);
        return shot;
    }

    std::unique_ptr<Xvfb> xvfb_;
    TempDir content_;
};

TEST_F(LookTest, AShadowFallsWhereTheLightSays) {
    // The sun 45 degrees high throws the crate's shadow 2 m along its way.
    struct Case {
        const char* what;
        const char* sun;
        int shadowX, litX;  // pixel columns 2 m either side of the middle
    };
    const Case table[] = {
        {"sun travelling towards +x", "[45, 90, 0]", 195, 125},
        {"sun travelling towards -x", "[45, -90, 0]", 125, 195},
    };
    for (const Case& c : table) {
        const std::string name = std::string("Shadow") + (c.shadowX > 160 ? "East" : "West");
        scene(name, topDownScene(c.sun, std::string(kFloor) + kCrate));
        const Shot shot = shoot(name, 3);
        if (shot.rgb.empty()) continue;
        EXPECT_LT(shot.brightness(c.shadowX, 100), 110) << c.what << ": the floor in the shadow";
        EXPECT_GT(shot.brightness(c.litX, 100), 200) << c.what << ": the floor in the sun";
        EXPECT_GT(shot.at(160, 100)[0], 150) << c.what << ": the red crate itself";
    }

    std::string noShadows = topDownScene("[45, 90, 0]", std::string(kFloor) + kCrate);
    noShadows.replace(noShadows.find("ambientColor"), 0, "shadows: false, ");
    scene("NoShadow", noShadows);
    const Shot plain = shoot("NoShadow", 3);
    ASSERT_FALSE(plain.rgb.empty());
    EXPECT_GT(plain.brightness(195, 100), 200) << "a scene without shadows has none";
}

TEST_F(LookTest, AViewDrawnAtAnotherScaleFillsTheWindowWithTheSamePicture) {
    scene("Scaled", topDownScene("[45, 90, 0]", std::string(kFloor) + kCrate));
    for (const char* scale : {"0.5", "1.5"}) {
        const Shot shot = shoot("Scaled", 3, std::string("--render-scale ") + scale);
        if (shot.rgb.empty()) continue;
        EXPECT_LT(shot.brightness(195, 100), 110) << "at " << scale << ": the shadow";
        EXPECT_GT(shot.brightness(125, 100), 200) << "at " << scale << ": the floor in the sun";
        EXPECT_GT(shot.at(160, 100)[0], 150) << "at " << scale << ": the red crate";
        EXPECT_GT(shot.brightness(5, 5), 200) << "at " << scale << ": the floor reaches the corners";
        EXPECT_GT(shot.brightness(314, 194), 200) << "at " << scale << ": the floor reaches the corners";
    }
    // At half the size each texel of the view covers a square of 2 x 2 pixels, unblended.
    const Shot half = shoot("Scaled", 3, "--render-scale 0.5");
    ASSERT_FALSE(half.rgb.empty());
    int blended = 0, edges = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 320; x += 2) {
            blended += !std::equal(half.at(x, y), half.at(x, y) + 3, half.at(x + 1, y + 1));
            edges += x > 0 && half.brightness(x, y) != half.brightness(x - 2, y);
        }
    EXPECT_GT(edges, 50) << "the picture has edges to blend";
    EXPECT_EQ(blended, 0);
}

TEST_F(LookTest, ATexturedMaterialShowsItsTexture) {
    // A checker picture of 2 x 2 squares, 4 x 4 texels each, tiled every 4 m across the floor.
    unsigned char checker[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 4; ++k) checker[(y * 8 + x) * 4 + k] = k == 3 || (x < 4) != (y < 4) ? 255 : 0;
    ASSERT_TRUE(stbi_write_png(content_.file("textures/checker.png").c_str(), 8, 8, 4, checker, 32));
    scene("Checker", topDownScene("[90, 0, 0]", R"(
  - name: Floor
    scale: [30, 1, 30]
    components:
      - {type: MeshFilter, mesh: plane}
      - {type: MeshRenderer, texture: checker, worldTiling: 4, specular: 0}
)"));
    const Shot shot = shoot("Checker", 3);
    ASSERT_FALSE(shot.rgb.empty());
    // Along a row the floor changes between black and white squares every 2 m (about 35 pixels).
    int dark = 0, light = 0;
    for (int x = 10; x < 310; x += 5) {
        const int b = shot.brightness(x, 117);  // 1 m off a row of square edges
        dark += b < 60;
        light += b > 180;
    }
    EXPECT_GT(dark, 15) << "black squares";
    EXPECT_GT(light, 15) << "white squares";
}

TEST_F(LookTest, PlusXIsOnTheRightAndPicturesReadTheRightWayRoundAndShiftByTheirOffset) {
    // A picture red on its left half, blue on its right, on a box straight ahead of a camera
    // looking along +z; a green box further on at +x.
    unsigned char halves[4 * 2 * 4];
    for (int i = 0; i < 8; ++i) {
        const bool left = i % 4 < 2;
        const unsigned char texel[4] = {static_cast<unsigned char>(left ? 255 : 0), 0,
                                        static_cast<unsigned char>(left ? 0 : 255), 255};
        std::copy(texel, texel + 4, halves + i * 4);
    }
    ASSERT_TRUE(stbi_write_png(content_.file("textures/halves.png").c_str(), 4, 2, 4, halves, 16));
    // Half a repeat of offset along u swaps the halves.
    for (const char* offset : {"[0, 0]", "[0.5, 0]"}) {
        const bool shifted = std::string_view(offset) != "[0, 0]";
        scene("Handed", std::string(R"(
objects:
  - name: RenderSettings
    components:
      - {type: RenderSettings, ambientColor: [1, 1, 1, 1], shadows: false}
  - name: Main Camera
    tag: MainCamera
    components:
      - {type: Camera, fieldOfView: 60, backgroundColor: [0, 0, 0, 1]}
  - name: Picture
    position: [0, 0, 4]
    scale: [2, 2, 2]
    components:
      - {type: MeshFilter, mesh: box}
      - {type: MeshRenderer, texture: halves, specular: 0, offset: )") +
                            offset + R"(}
  - name: Right
    position: [6, 0, 10]
    scale: [2, 2, 2]
    components:
      - {type: MeshFilter, mesh: box}
      - {type: MeshRenderer, color: [0, 1, 0, 1], specular: 0}
)");
        const Shot shot = shoot("Handed", 3);
        ASSERT_FALSE(shot.rgb.empty());
        auto dominant = [&](int x, int y) {
            const unsigned char* p = shot.at(x, y);
            return p[0] > 150 && p[1] < 80 && p[2] < 80 ? 'r'
                   : p[2] > 150 && p[0] < 80            ? 'b'
                   : p[1] > 150 && p[0] < 80            ? 'g'
                                                        : '-';
        };
        EXPECT_EQ(dominant(140, 100), shifted ? 'b' : 'r') << offset << ": the left of the picture";
        EXPECT_EQ(dominant(180, 100), shifted ? 'r' : 'b') << offset << ": the right of the picture";
        int greenRight = 0, greenLeft = 0;
        for (int x = 0; x < 320; x += 4)
            if (dominant(x, 100) == 'g') ++(x < 160 ? greenLeft : greenRight);
        EXPECT_GT(greenRight, 3) << "the box at +x on the right";
        EXPECT_EQ(greenLeft, 0);
    }
}

TEST_F(LookTest, APicturesClearTexelsShowWhatIsBehind) {
    // A red picture, clear on its left half, on a square 1 m above the white floor.
    unsigned char halfClear[4 * 2 * 4];
    for (int i = 0; i < 8; ++i) {
        const unsigned char texel[4] = {255, 0, 0, static_cast<unsigned char>(i % 4 < 2 ? 0 : 255)};
        std::copy(texel, texel + 4, halfClear + i * 4);
    }
    ASSERT_TRUE(stbi_write_png(content_.file("textures/halfclear.png").c_str(), 4, 2, 4, halfClear, 16));
    scene("Clear", topDownScene("[90, 0, 0]", std::string(kFloor) + R"(
  - name: Sign
    position: [0, 1, 0]
    scale: [6, 1, 6]
    components:
      - {type: MeshFilter, mesh: plane}
      - {type: MeshRenderer, texture: halfclear, specular: 0}
)"));
    const Shot shot = shoot("Clear", 3);
    ASSERT_FALSE(shot.rgb.empty());
    const unsigned char* clear = shot.at(130, 100);
    const unsigned char* opaque = shot.at(190, 100);
    EXPECT_GT(clear[1], 200) << "the floor shows through the clear half";
    EXPECT_GT(opaque[0], 200) << "the opaque half is red";
    EXPECT_LT(opaque[1], 80);
}

TEST_F(LookTest, StandingThingsThatMoveOrGoAwayAreDrawnAsTheyAreNow) {
    // Boxes standing long enough to be drawn in one batch with the floor; after half a second
    // the red one drives from -3 m to +3 m, the green one is destroyed, the yellow one is
    // switched off; the blue one stays.
    auto box = [](const char* name, const char* position, const char* color, const std::string& extra) {
        return std::string("  - name: ") + name + "\n    position: " + position +
               "\n    components:\n      - {type: MeshFilter, mesh: box}\n      - {type: MeshRenderer, color: " +
               color + ", specular: 0}\n" + extra;
    };
    const std::string goesAfterHalfASecond =
        "      - {type: ParticleEmitter, playOnAwake: true, burst: 0, rate: 0, duration: 0.5, endAction: ";
    scene("Batched",
          topDownScene("[90, 0, 0]",
                       std::string(kFloor) +
                           box("Mover", "[-3, 2, 0]", "[1, 0, 0, 1]",
                               "      - {type: PathFollower, points: [[3, 2, 0]], speed: 40, "
                               "startDelay: 0.5, mode: once, faceForward: false}\n") +
                           box("Goner", "[0, 2, -3]", "[0, 1, 0, 1]", goesAfterHalfASecond + "destroy}\n") +
                           box("Sleeper", "[0, 2, 3]", "[1, 1, 0, 1]", goesAfterHalfASecond + "deactivate}\n") +
                           box("Stayer", "[3, 2, 3]", "[0, 0, 1, 1]", "")));
    const Shot early = shoot("Batched", 3);
    const Shot late = shoot("Batched", 90);
    ASSERT_FALSE(early.rgb.empty());
    ASSERT_FALSE(late.rgb.empty());
    auto colour = [](const Shot& shot, int x, int y) {
        const unsigned char* p = shot.at(x, y);
        const auto high = [](unsigned char c) { return c > 150; };
        const auto low = [](unsigned char c) { return c < 80; };
        return high(p[0]) && high(p[1]) && high(p[2])  ? 'w'
               : high(p[0]) && high(p[1]) && low(p[2]) ? 'y'
               : high(p[0]) && low(p[1])               ? 'r'
               : high(p[1]) && low(p[0])               ? 'g'
               : high(p[2]) && low(p[0])               ? 'b'
                                                       : '-';
    };
    // The boxes' tops are 7.5 m below the camera: 3 m is about 68 pixels; +z is up the picture.
    const struct {
        const char* what;
        int x, y;
        char early, late;
    } table[] = {
        {"the mover's first place", 92, 100, 'r', 'w'}, {"the mover's last place", 228, 100, 'w', 'r'},
        {"the destroyed box", 160, 168, 'g', 'w'},      {"the switched-off box", 160, 32, 'y', 'w'},
        {"the box that stays", 228, 32, 'b', 'b'},
    };
    for (const auto& c : table) {
        EXPECT_EQ(colour(early, c.x, c.y), c.early) << c.what << " at the start";
        EXPECT_EQ(colour(late, c.x, c.y), c.late) << c.what << " after a second and a half";
    }
}

TEST_F(LookTest, ABlastHasEndedAfterItsLife) {
    // A bright blast in the middle of the view, 0.1 s of sparks that live 0.3 s at most.
    const std::string blast = R"(
  - name: blast
    position: [0, 2, 0]
    components:
      - {type: ParticleEmitter, playOnAwake: true, burst: 30, rate: 60, duration: 0.1, life: [0.2, 0.3], speed: [0, 1],
         startSize: 2, endSize: 2, startColor: [1, 0.8, 0.3, 1], endColor: [1, 0.8, 0.3, 1], additive: true,
         endAction: destroy}
)";
    scene("Blast", topDownScene("[90, 0, 0]", blast));
    const Shot during = shoot("Blast", 3);
    const Shot after = shoot("Blast", 90);
    ASSERT_FALSE(during.rgb.empty());
    ASSERT_FALSE(after.rgb.empty());
    EXPECT_GT(during.brightness(160, 100), 150) << "the blast shows while it lives";
    EXPECT_LT(after.brightness(160, 100), 10) << "after its life only the black background is left";
}

}  // namespace
