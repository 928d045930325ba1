// Lighting presets: what a style sets on the ambient light, the sun, the fog and the painted sky,
// and how the sky picture lines up with the sphere it wraps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/data/Data.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/RenderSettings.h"
#include "support/GameFixture.h"
#include "world/AmbientManager.h"
#include "world/SkyDome.h"
#include "world/SkyPainter.h"

namespace brakk::test {
namespace {

// Applies the lighting styles in this table through AmbientManager and reads the results back from
// RenderSettings, the sun light and the skybox material. SetUp loads the table and builds the two
// scene objects, and a test then switches styles by name and compares numbers with the records
// here. The SkyPainter tests need none of that: they call the painter directly, with the dome's
// mesh or with a SkyData filled in by hand. Lighting state is static, so the fixture's tests apply
// Bright first and compare later changes against it.
constexpr const char* kStyles =
    "AmbientStyle_Begin\r\n"
    "Bright [#ALC:[0.4, 0.5, 0.6], #SBT:Clear, #SLC:[255, 200, 100], #SLI:0.7, #HSS:0.3, #SLR:[30.0, 90.0, 0.0], "
    "#FC:[0.2, 0.3, 0.4], #FSD:10.0, #FED:200.0, #FD:0.01]\r\n"
    "Dark [#ALC:[0.1, 0.1, 0.2], #SBT:Clear, #SLC:[0.5, 0.5, 0.9], #SLI:0.2, #HSS:0.6, #SLR:[40.0, -60.0, 0.0], "
    "#FC:[0.0, 0.0, 0.1], #FSD:5.0, #FED:100.0, #FD:0.02, #WG:1.0]\r\n"
    "Pictureless [#SBT:Nowhere]\r\n"
    "AmbientStyle_End\r\n"
    "Skies_Begin\r\n"
    "Clear [#zenith:[0.1, 0.3, 0.8], #horizon:[0.7, 0.8, 0.9], #below:[0.5, 0.5, 0.5], #sun:[1.0, 1.0, 0.0], "
    "#sunSize:3.0, #halo:[0.0, 0.0, 0.0], #clouds:0.0]\r\n"
    "Skies_End\r\n";

class AmbientManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The styles are appended to the shared test text, so records from both can be looked up
        // after one Initialize.
        Data::Initialize(TestGlobals(), std::string(kTestShared) + kStyles);
        sun = eng::GameObject::Create("SunLight")->AddComponent<eng::Light>();
        auto* sky = eng::GameObject::Create("Skybox_Prefab");
        sky->AddComponent<eng::MeshFilter>()->primitive = "Sphere";
        skybox = sky->AddComponent<eng::MeshRenderer>();
    }
    eng::Light* sun = nullptr;
    eng::MeshRenderer* skybox = nullptr;
};

// Compares red, green and blue but not alpha. The default tolerance of 0.005 is a little more than
// one step of an 8-bit channel, 1/255 or about 0.0039, so rounding to bytes passes.
void ExpectColor(const eng::Color& a, const eng::Color& b, float within = 0.005f) {
    EXPECT_NEAR(a.r, b.r, within);
    EXPECT_NEAR(a.g, b.g, within);
    EXPECT_NEAR(a.b, b.b, within);
}

TEST_F(AmbientManagerTest, AStyleSetsAmbientSunFogAndSky) {
    AmbientManager::SetAmbientStyle("Bright");
    const AmbientManager::State& s = AmbientManager::state();
    EXPECT_EQ(s.ambientStyleString, "Bright");
    ExpectColor(eng::RenderSettings::ambientLight, {0.4f, 0.5f, 0.6f});
    // Bright gives its sun colour in bytes and its ambient colour in fractions, so this also
    // covers the reading of values above 1 as bytes.
    ExpectColor(sun->color, eng::Color::FromBytes(255, 200, 100));
    EXPECT_FLOAT_EQ(sun->intensity, 0.7f);
    EXPECT_FLOAT_EQ(sun->shadowStrength, 0.3f);
    EXPECT_FLOAT_EQ(sun->shadowBias, 0.15f);
    EXPECT_LT(eng::Quat::Angle(sun->transform().rotation(), eng::Quat::Euler(30, 90, 0)), 0.01f);
    EXPECT_TRUE(eng::RenderSettings::fog) << "kept on: the far city fades into the sky through it";
    EXPECT_EQ(eng::RenderSettings::fogMode, eng::FogMode::Linear);
    ExpectColor(eng::RenderSettings::fogColor, {0.2f, 0.3f, 0.4f});
    EXPECT_FLOAT_EQ(eng::RenderSettings::fogStartDistance, 10);
    EXPECT_FLOAT_EQ(eng::RenderSettings::fogEndDistance, 200);
    EXPECT_FLOAT_EQ(eng::RenderSettings::fogDensity, 0.01f);
    EXPECT_FLOAT_EQ(eng::RenderSettings::selfIllumination, 0) << "windows dark by day";

    // The sky is painted with its sun where the light comes from.
    ASSERT_TRUE(s.skyboxTexture);
    EXPECT_EQ(skybox->sharedMaterial()->mainTexture, s.skyboxTexture);
    // The light's forward is the way its rays travel, so the sun is seen in the opposite
    // direction. Without the minus sign the pixel would come from the far side of the sky.
    eng::Vec2 uv = SkyPainter::TextureCoordinate(-sun->transform().forward());
    // The coordinate runs from 0 to 1 and is scaled to the picture's size, then cut down to a
    // whole pixel. The sun disc has to be wider than that rounding for its pure colour to be
    // found.
    eng::Color atSun = s.skyboxTexture->GetPixel(static_cast<int>(uv.x * AmbientManager::kSkyWidth),
                                                 static_cast<int>(uv.y * AmbientManager::kSkyHeight));
    ExpectColor(atSun, {1, 1, 0}, 0.02f);
    // The painted picture can be found under a texture name that contains the sky's name, Clear,
    // and not the style's name.
    EXPECT_EQ(eng::FindTexture("Textures/World/SkyboxClear_Texture"), s.skyboxTexture);

    AmbientManager::SetAmbientStyle("Dark");
    ExpectColor(eng::RenderSettings::ambientLight, {0.1f, 0.1f, 0.2f});
    EXPECT_FLOAT_EQ(sun->intensity, 0.2f);
    EXPECT_FLOAT_EQ(eng::RenderSettings::selfIllumination, 1) << "lit windows at night";
    // Dark names the same sky as Bright but turns the sun to another angle, so the coordinate is
    // worked out again. A picture kept from Bright would still have its sun in the old place and
    // fail here.
    uv = SkyPainter::TextureCoordinate(-sun->transform().forward());
    ExpectColor(AmbientManager::state().skyboxTexture->GetPixel(static_cast<int>(uv.x * AmbientManager::kSkyWidth),
                                                                static_cast<int>(uv.y * AmbientManager::kSkyHeight)),
                {1, 1, 0}, 0.02f);
}

TEST_F(AmbientManagerTest, AStyleThatIsNotThereLeavesTheLightingAndSaysSoOnce) {
    AmbientManager::SetAmbientStyle("Bright");
    // Capturing starts after Bright is applied, so only messages from the failed lookups and later
    // calls are counted.
    eng::LogCapture log;
    AmbientManager::SetAmbientStyle("Nowhere");
    AmbientManager::SetAmbientStyle("Nowhere");
    EXPECT_EQ(log.Count("[AmbientManager] No ambient style Nowhere"), 1);
    EXPECT_EQ(AmbientManager::state().ambientStyleString, "Bright");
    ExpectColor(eng::RenderSettings::ambientLight, {0.4f, 0.5f, 0.6f});
    EXPECT_FLOAT_EQ(sun->intensity, 0.7f);

    // A sky that is neither painted nor a picture leaves the sky without one.
    AmbientManager::SetAmbientStyle("Pictureless");
    // Pictureless follows Bright, which had set a picture, so an empty texture here means the old
    // one was taken off and not merely never set.
    EXPECT_FALSE(AmbientManager::state().skyboxTexture);
    EXPECT_FALSE(skybox->sharedMaterial()->mainTexture);
}

TEST(SkyPainter, ThePictureLinesUpWithTheSphereItWraps) {
    // Every corner of the dome shows the direction it lies in.
    const eng::MeshPtr& mesh = SkyDome::Mesh();
    const auto& vertices = mesh->vertices();
    const auto& uvs = mesh->uv();
    ASSERT_EQ(vertices.size(), uvs.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The dome is centred on its origin, so a corner's position, scaled to length 1, is also
        // the direction in which it is seen.
        eng::Vec3 d = vertices[i].Normalized();
        if (std::abs(d.y) > 0.999f) continue;  // the poles have every u
        eng::Vec3 shown = SkyPainter::Direction(uvs[i].x, uvs[i].y);
        // A dot product of 0.9999 between unit vectors allows an angle of about 0.8 degrees.
        EXPECT_GT(eng::Vec3::Dot(shown, d), 0.9999f) << i;
    }
    // Going from direction to coordinate and back must return the same direction. The samples lie
    // above and below the horizon and on different sides, so a flipped or shifted axis shows up.
    for (eng::Vec3 d : {eng::Vec3{0.3f, 0.5f, -0.8f}, {-1, 0.1f, 0.2f}, {0, -0.4f, 1}}) {
        eng::Vec2 uv = SkyPainter::TextureCoordinate(d.Normalized());
        EXPECT_GT(eng::Vec3::Dot(SkyPainter::Direction(uv.x, uv.y), d.Normalized()), 0.9999f);
    }
}

TEST(SkyPainter, GradientSunCloudsAndStars) {
    SkyData sky;
    sky.zenith = {0.1f, 0.2f, 0.7f};
    sky.horizon = {0.7f, 0.8f, 0.9f};
    sky.below = {0.3f, 0.3f, 0.3f};
    // Halo and glow would tint the sky around the sun, so they are black here and the gradient
    // colours can be compared exactly.
    sky.halo = sky.glow = {0, 0, 0};
    sky.clouds = 0;
    const eng::Vec3 toSun = eng::Vec3{1, 1, 0}.Normalized();
    ExpectColor(SkyPainter::Look(sky, toSun, {0, 1, 0}), sky.zenith);
    // Just above the horizon the blend has already moved slightly towards the zenith colour, hence
    // the wider tolerance. The direction is nearly at right angles to the sun, well away from its
    // disc.
    ExpectColor(SkyPainter::Look(sky, toSun, {0, 0.001f, -1}), sky.horizon, 0.02f);
    ExpectColor(SkyPainter::Look(sky, toSun, {0, -1, 0}), sky.below);
    ExpectColor(SkyPainter::Look(sky, toSun, toSun), sky.sun);

    // About as much of the upper sky is under cloud as the record says, and clouds are whiter.
    auto cloudShare = [&](float clouds) {
        sky.clouds = clouds;
        // White clouds in light and shade alike make red a measure of cover: the zenith has 0.1
        // and a cloud nears 1, with 0.6 as the limit between them.
        sky.cloudLight = sky.cloudShade = {1, 1, 1};
        int covered = 0, total = 0;
        for (int i = 0; i < 4000; ++i) {
            // The 4000 samples form 80 columns by 50 rows. The last one, i = 3999, has u = 79/80
            // and v = 0.62 + 0.36 * 49/50 = 0.9728. Starting at 0.62 keeps clear of the horizon,
            // whose own red of 0.7 would count as cloud.
            eng::Vec3 d = SkyPainter::Direction(float(i % 80) / 80, 0.62f + 0.36f * float(i / 80) / 50);
            ++total;
            // The sun is straight down, so its disc cannot be mistaken for cloud in the upper sky.
            if (SkyPainter::Look(sky, {0, -1, 0}, d).r > 0.6f) ++covered;
        }
        return float(covered) / float(total);
    };
    EXPECT_LT(cloudShare(0.0f), 0.01f);
    float some = cloudShare(0.35f), most = cloudShare(0.95f);
    EXPECT_GT(some, 0.1f);
    EXPECT_LT(some, 0.6f);
    EXPECT_GT(most, 0.85f);

    // Stars only where the record asks for them, never under the horizon.
    sky.clouds = 0;
    // With a black sky and no clouds, a pixel with red above 0.2 can only be a star. The cloud
    // amount has to be reset first, because cloudShare leaves its last value, 0.95, in the same
    // record.
    sky.zenith = sky.horizon = sky.below = {0, 0, 0};
    auto bright = [&](float stars, float v0, float v1) {
        sky.stars = stars;
        int n = 0;
        auto picture = SkyPainter::Paint(sky, {0, -1, 0}, 256, 128);
        // Rows count upwards from the bottom of the sky: 0.55 to 1 covers rows 70 to 127, above
        // the horizon, and 0 to 0.5 covers rows 0 to 63, below it.
        for (int y = int(v0 * 128); y < int(v1 * 128); ++y)
            for (int x = 0; x < 256; ++x) n += picture->GetPixel(x, y).r > 0.2f;
        return n;
    };
    EXPECT_EQ(bright(0.0f, 0.55f, 1.0f), 0);
    EXPECT_GT(bright(1.0f, 0.55f, 1.0f), 10);
    EXPECT_EQ(bright(1.0f, 0.0f, 0.5f), 0);
}

}  // namespace
}  // namespace brakk::test
