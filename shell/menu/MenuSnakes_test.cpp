// The menus' live snakes over a small fixture catalogue (skins 0, 1 and 32):
// the spline snake's length from the best score, its crawl and drawing, what
// it does without a spline, a skin or colours; the straight preview's point
// counts and fit offsets; warm frames allocate nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/menu/MenuServices.h"
#include "shell/menu/UISnakePreview.h"
#include "shell/menu/UISplineMovementSnake.h"
#include "shell/skins/SkinsDb.h"
#include "ui/UISpline.h"

namespace Shell {
namespace {

using Framework::UI::UISpline;
using Px = std::array<int, 4>;

// The registry is handed this object's address, so a test can change best after registering it and
// the next read of BestScore sees the new number.
class FixedBestScore : public Engine::Typed, public IPlayerBestScore {
public:
    int best = 0;
    int BestScore() const override { return best; }
};

// Gives each test a 256 x 128 screen, a freshly loaded catalogue, registered gameplay constants
// and an empty canvas. SetUp and TearDown mirror each other: whatever the snakes on the canvas
// refer to is made before them and released after them. The tests add snakes under canvasObject
// and move time on with Step.
class MenuSnakesTest : public Engine::Testing::DrawingFixture {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    // The constructor runs before SetUp, so the size is already in place when
    // DrawingFixture::SetUp runs.
    MenuSnakesTest() {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }
    void Register(Engine::Runtime& rt) override {
        DrawingFixture::Register(rt);
        Framework::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        // An ASSERT that fails inside LoadCatalogue leaves only that helper. The rest of SetUp
        // still runs, and gtest then skips the test body.
        LoadCatalogue();
        bodyMaterial = std::make_unique<Engine::Material>("Snake/Body", "SnakeBody");
        // A layer of this test's own marks its registrations, and TearDown names the same layer to
        // take back just those.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), &constants, layer);
        canvasObject = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvasObject->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        // gtest calls TearDown even after a fatal failure in SetUp, so the canvas may still be
        // null. It goes first because the snakes under it refer to the material, the catalogue and
        // the registered services.
        if (canvasObject != nullptr) Engine::DestroyImmediate(canvasObject);
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), layer);
            hub->UnregisterService(Engine::TypeOf<IPlayerBestScore>(), layer);
        }
        // The catalogue's sprites were resolved from the atlas, so the catalogue is released
        // before the atlas.
        db.reset();
        atlas.reset();
        bodyMaterial.reset();
        DrawingFixture::TearDown();
    }

    // The fixture catalogue over one sheet: red and green bodies, a blue head,
    // a yellow tail end (the menus' snakes take their look from the sprites).
    void LoadCatalogue() {
        const auto atlasText = Engine::ReadText(Arena::Testing::SourcePath("shell/menu/testdata/snake_atlas.json"));
        ASSERT_TRUE(atlasText.Ok());
        std::string error;
        atlas = Engine::SpriteAtlas::Parse(
            atlasText.text,
            [](const std::string&, std::string&) {
                // The atlas asks for its texture through this callback, so the sheet is painted in
                // code and no image file is needed.
                auto sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "snake");
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 128; ++x) {
                        Engine::Color32 c{0, 0, 0, 0};
                        // Four opaque blocks on a transparent sheet: red at x 0 to 31 and green at
                        // x 32 to 63, both 16 high, then blue at x 64 to 95 and yellow at x 96 to
                        // 127, both 32 high. Pure colours let one channel tell which sprite a
                        // pixel came from.
                        if (y < 16 && x < 32) c = {255, 0, 0, 255};
                        if (y < 16 && x >= 32 && x < 64) c = {0, 255, 0, 255};
                        if (y < 32 && x >= 64 && x < 96) c = {0, 0, 255, 255};
                        if (y < 32 && x >= 96) c = {255, 255, 0, 255};
                        sheet->SetPixel(x, y, c);
                    }
                }
                // Point filtering keeps neighbouring blocks from blending into each other where
                // they touch.
                sheet->SetFilterMode(Engine::FilterMode::Point);
                sheet->Apply();
                return sheet;
            },
            error);
        ASSERT_NE(atlas, nullptr) << error;
        db = std::make_unique<SkinsDb>();
        ASSERT_TRUE(Arena::Testing::LoadTuning("shell/menu/testdata/SkinsDb.json", *db));
        ASSERT_EQ(db->ResolveSprites(*atlas), 3);
    }

    // A rect lying over the whole screen, its local units the screen's pixels.
    Engine::SceneObject* FullScreenChild(const char* name) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, canvasObject->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {kWidth, kHeight});
        return o;
    }

    // A closed straight-edged loop round the screen, 40 pixels in, and the snake on it.
    UISplineMovementSnake* SplineSnake(int pointsOnSpline = 4) {
        Engine::SceneObject* o = FullScreenChild("Snake");
        // The member follows the latest call: after a second SplineSnake, spline is the new
        // snake's path and the first one can no longer be reached through it.
        spline = o->AddComponent<UISpline>();
        spline->mode = UISpline::SplineType::Linear;
        spline->automaticallyResizePoints = false;
        // On the 256 x 128 screen the loop is 176 wide and 48 high, so one lap is 448 units,
        // longer than the longest snake (400).
        const Engine::Vector3 corners[] = {{40, 40, 0}, {216, 40, 0}, {216, 88, 0}, {40, 88, 0}};
        // corners has four entries, so pointsOnSpline must be 0 to 4. Fewer than two leaves the
        // snake without a path, which one test relies on.
        for (int i = 0; i < pointsOnSpline; ++i) spline->points.emplace_back(corners[i]);
        auto* snake = o->AddComponent<UISplineMovementSnake>();
        snake->_skinsDb = Engine::Ref<SkinsDb>(db.get());
        snake->particleRadius = 8.0f;
        snake->snakeMaterial = Engine::Ref<Engine::Material>(bodyMaterial.get());
        return snake;
    }

    // True when the channel (0 red, 1 green, 2 blue) is at least 200 and the other two are at most
    // 60; alpha is not looked at. Yellow (255, 255, 0) is neither red nor green here, because its
    // second bright channel is over 60.
    static bool Coloured(const Px& p, int channel) {
        for (int c = 0; c < 3; ++c) {
            if (c == channel ? p[c] < 200 : p[c] > 60) return false;
        }
        return true;
    }

    // Registered by address, so it is a member: it outlives the registration that TearDown
    // removes.
    Game::Scripts::Data::GameplayConstants constants;
    std::unique_ptr<Engine::Material> bodyMaterial;
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    std::unique_ptr<SkinsDb> db;
    Engine::SceneObject* canvasObject = nullptr;
    // Not owned: it lives on a scene object under the canvas and dies with it.
    UISpline* spline = nullptr;
    int layer = 0;
};

// Id 7 is not in the catalogue and comes back as skin 0. With no skins there is nothing to fall
// back to, so the result is null and callers have to check for it.
TEST_F(MenuSnakesTest, TheCatalogueFallsBackToItsFirstSkinForAnUnknownId) {
    EXPECT_EQ(db->GetSkinOrDefault(32)->ID(), 32);
    EXPECT_EQ(db->GetSkinOrDefault(1)->ID(), 1);
    EXPECT_EQ(db->GetSkinOrDefault(7)->ID(), 0);
    SkinsDb empty;
    empty.OnInit();
    EXPECT_EQ(empty.GetSkinOrDefault(0), nullptr);
}

// Dividing by the larger end and not by the width of the range moves the point of full length: a
// best of 40,000 gives 39,000 / 40,000 = 0.975, and only 41,000 reaches 1. The length is then 150
// + k x 250, so 0.4875 gives 271.875. LengthForScore is static, so no fixture is needed.
TEST(MenuSnakeLength, GrowsWithTheBestScoreDividedByTheLargerEndOfTheScoreRange) {
    const Framework::RangedFloat lengths{150.0f, 400.0f};
    const Framework::RangedFloat scores{1000.0f, 40000.0f};
    struct Row {
        float best;
        float length;
    };
    // k = (best - 1000) / 40000, clamped: 20,500 gives 19,500 / 40,000 = 0.4875.
    for (const Row row : {Row{0, 150}, Row{-50, 150}, Row{1000, 150}, Row{20500, 271.875f}, Row{41000, 400},
                          Row{90000, 400}}) {
        EXPECT_FLOAT_EQ(UISplineMovementSnake::LengthForScore(row.best, lengths, scores), row.length)
            << "best " << row.best;
    }
}

// The length is taken up when the component is enabled, so each change of score is followed by
// switching it off and on before the length is read.
TEST_F(MenuSnakesTest, TheSplineSnakeTakesItsLengthFromTheRegisteredBestScoreWhenEnabled) {
    UISplineMovementSnake* snake = SplineSnake();
    EXPECT_FLOAT_EQ(snake->SnakeLength(), 150.0f);  // none registered: a best of 0
    FixedBestScore best;
    best.best = 20500;
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IPlayerBestScore>(), &best, layer);
    snake->SetEnabled(false);
    snake->SetEnabled(true);
    EXPECT_FLOAT_EQ(snake->SnakeLength(), 271.875f);
    // The score changes while the snake is off; enabling it must ask the service again and not
    // reuse the earlier answer.
    snake->SetEnabled(false);
    best.best = 41000;
    snake->SetEnabled(true);
    EXPECT_FLOAT_EQ(snake->SnakeLength(), 400.0f);
    snake->SetEnabled(false);
}

// After one frame the head has backed just past the spline's start, onto the left edge, and the
// body trails along the bottom edge. That makes the expected colour, height and direction of a
// middle point easy to work out by hand.
TEST_F(MenuSnakesTest, TheSplineSnakeCrawlsBackAlongThePathAndDrawsInItsSkinsColour) {
    UISplineMovementSnake* snake = SplineSnake();
    snake->skinId = 1;  // green
    Step();
    // One point per body spacing (2 x 8 x 0.15 = 2.4) over 150 units.
    const float step = 2.0f * 8.0f * constants.snakeParticlesIntervalFrac;
    // 150 / 2.4 = 62.5, rounded up to 63 points.
    EXPECT_EQ(snake->NumRenderPoints(), static_cast<int>(std::ceil(150.0f / step)));
    // One frame of 1/60 s at 100 units a second, backwards: about -1.667. The position is negative
    // here, not wrapped to the end of the lap.
    EXPECT_FLOAT_EQ(snake->posOnSpline, -100.0f / 60.0f);
    ASSERT_GE(snake->NumRenderPoints(), 2);
    const auto& points = snake->RenderPoints();
    // Point 31 of 63 is 31 x 2.4 = 74.4 units behind the head, well away from both corners of the
    // bottom edge and from both ends of the snake.
    const int mid = snake->NumRenderPoints() / 2;
    const Engine::Vector2 body = points[static_cast<std::size_t>(mid)].pos;
    {
        const Px px = PixelAt(static_cast<int>(body.x), static_cast<int>(body.y));
        EXPECT_TRUE(Coloured(px, 1)) << body.x << ", " << body.y << ": " << px[0] << " " << px[1] << " " << px[2]
                                     << " " << px[3] << " verts " << snake->Mesh().CurrentVertCount();
    }
    // The body lies on the bottom edge (y 40) going right from the last corner round the loop.
    EXPECT_NEAR(body.y, 40.0f, 0.01f);
    EXPECT_EQ(snake->MeshInput().numRenderPoints, snake->NumRenderPoints());
    EXPECT_FLOAT_EQ(snake->MeshInput().radius, 8.0f);
    // The size is the diameter, twice the radius of 8.
    EXPECT_FLOAT_EQ(snake->MeshInput().size, 16.0f);
    // Inside the body each point faces the next one toward the tail (along +x here).
    const float angle = points[static_cast<std::size_t>(mid)].angle;
    // The cosine is compared because pi and -pi are the same direction, and both give -1.
    EXPECT_NEAR(std::cos(angle), -1.0f, 1e-3f) << angle;
    // Nothing far from the path.
    EXPECT_FALSE(Coloured(PixelAt(128, 64), 1));

    // An id the catalogue lacks wears its first skin (red).
    snake->skinId = 99;
    Step();
    EXPECT_TRUE(Coloured(PixelAt(static_cast<int>(points[static_cast<std::size_t>(mid)].pos.x),
                                 static_cast<int>(points[static_cast<std::size_t>(mid)].pos.y)),
                         0));
}

// Covers three snakes that cannot draw: one that loses its path after drawing, one that never had
// a path and one without a skin. The log count runs on through the test, so it must rise by
// exactly one for each snake, however many frames follow.
TEST_F(MenuSnakesTest, WithoutTwoSplinePointsOrASkinNothingNewIsDrawnAndTheReasonIsLoggedOnce) {
    UISplineMovementSnake* snake = SplineSnake();
    Step();
    const int drawn = snake->Mesh().CurrentVertCount();
    ASSERT_GT(drawn, 0);
    const float pos = snake->posOnSpline;

    // One point is no path. Over the next three frames the snake keeps its position and its last
    // mesh, and logs a single line.
    spline->points.resize(1);
    Step(3);
    EXPECT_EQ(snake->posOnSpline, pos);
    EXPECT_EQ(snake->Mesh().CurrentVertCount(), drawn);
    EXPECT_EQ(log.CountTagged("[UISplineMovementSnake] "), 1u);

    SplineSnake(1);  // never had a path: draws nothing at all
    Step();

    // An empty catalogue: no skin at all.
    Engine::SceneObject* o = FullScreenChild("Bare");
    auto* bare = o->AddComponent<UISplineMovementSnake>();
    // Two points make a valid path, so the empty catalogue is the only reason left for drawing
    // nothing.
    o->AddComponent<UISpline>()->points = {UISpline::SplinePoint({0, 0, 0}), UISpline::SplinePoint({50, 0, 0})};
    SkinsDb empty;
    empty.OnInit();
    bare->_skinsDb = Engine::Ref<SkinsDb>(&empty);
    Step(2);
    EXPECT_EQ(bare->Mesh().CurrentVertCount(), 0);
    // One line each for the shortened path, the one-point path and the missing skin; the two
    // earlier snakes stay silent although they are still stepped.
    EXPECT_EQ(log.CountTagged("[UISplineMovementSnake] "), 3u);
    // The catalogue is local to this test, so the snake that refers to it is destroyed before it
    // goes out of scope.
    Engine::DestroyImmediate(o);
}

// Unlike a lost path, which leaves the last mesh standing, a skin without colours empties the
// mesh. The snake draws once first, so that a count of 0 afterwards shows the mesh was cleared.
TEST_F(MenuSnakesTest, ASkinWithoutColoursDrawsNothingAndSaysSoOnce) {
    UISplineMovementSnake* snake = SplineSnake();
    snake->skinId = 32;
    Step();
    ASSERT_GT(snake->Mesh().CurrentVertCount(), 0);
    // Changes only this test's catalogue; SetUp loads a new one for each test.
    db->GetSkin(32)->colors.clear();
    Step(3);
    EXPECT_EQ(snake->Mesh().CurrentVertCount(), 0);
    EXPECT_EQ(log.CountTagged("[UISplineMovementSnake] "), 1u);
    // The screen is checked besides the mesh. Point 5 is 5 x 2.4 = 12 units behind the head.
    EXPECT_FALSE(Coloured(PixelAt(static_cast<int>(snake->RenderPoints()[5].pos.x),
                                  static_cast<int>(snake->RenderPoints()[5].pos.y)),
                          2));
}

// The rows expect (length - across) / 20 points, truncated and never below 2: a rectangle 20 long
// and 40 across gives -1 and still gets 2 points. The spacing of 20 stays the same while the
// radius follows the rectangle.
TEST_F(MenuSnakesTest, TheStraightPreviewFillsItsRectangle) {
    struct Row {
        UISnakePreview::AlignAxis axis;
        UISnakePreview::RectFitMode fit;
        bool inverse;
        float width;
        float height;
        int points;
        float head;  // along the main axis
    };
    using A = UISnakePreview::AlignAxis;
    using F = UISnakePreview::RectFitMode;
    // Middle: the head at e d n / 2 - e r / 2 (d 20, r = across / 2, e -1 inverted).
    const Row rows[] = {
        {A::Vertical, F::Middle, false, 40, 40, 2, 10.0f},      // square: r 20, 20 x 2 / 2 - 20 / 2
        {A::Vertical, F::Middle, false, 40, 20, 2, 10.0f},      // wider than long
        {A::Horizontal, F::Middle, false, 20, 40, 2, 10.0f},    // wider than long
        {A::Vertical, F::Middle, false, 20, 100, 4, 35.0f},     // (100 - 20) / 20 = 4, r 10: 40 - 5
        {A::Vertical, F::Middle, true, 20, 110, 4, -35.0f},     // 4.5 truncated, inverted
        {A::Horizontal, F::Middle, false, 130, 20, 5, 45.0f},   // 5.5 truncated; 5 / 2 not rounded: 50 - 5
        {A::Horizontal, F::HeadAtCenter, false, 130, 20, 5, 0.0f},
        {A::Vertical, F::HeadAtCenter, true, 20, 100, 4, 0.0f},
    };
    SkinDef* skin = db->GetSkin(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(row.axis) << " fit "
                                        << static_cast<int>(row.fit) << " inverse " << row.inverse << " "
                                        << row.width << "x" << row.height);
        Engine::SceneObject* o = Engine::SceneObject::Create("Preview", canvasObject->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {row.width, row.height});
        auto* preview = o->AddComponent<UISnakePreview>();
        preview->mainAxis = row.axis;
        preview->fitMode = row.fit;
        preview->inverseDirection = row.inverse;
        preview->snakeMaterial = Engine::Ref<Engine::Material>(bodyMaterial.get());
        // No frame is stepped between this call and the checks, so the axis, fit, direction and
        // material have to be set before it.
        preview->SetSkin(skin, nullptr);
        // Across is the side at right angles to the main axis: the width for a vertical snake, the
        // height for a horizontal one.
        const float across = row.axis == A::Vertical ? row.width : row.height;
        EXPECT_EQ(preview->NumSnakePoints(), row.points);
        EXPECT_FLOAT_EQ(preview->SnakeRadius(), across / 2.0f);
        EXPECT_FLOAT_EQ(UISnakePreview::HeadOffset(row.fit, row.inverse, 20.0f, row.points, across / 2.0f), row.head);
        ASSERT_EQ(preview->NumRenderPoints(), row.points);
        // Inverting mirrors the whole row of points about the centre, the head offset included.
        const float e = row.inverse ? -1.0f : 1.0f;
        const float start = row.head;
        for (int i = 0; i < row.points; ++i) {
            const Engine::Vector2 p = preview->RenderPoints()[static_cast<std::size_t>(i)].pos;
            const float along = row.axis == A::Vertical ? p.y : p.x;
            // From the head the points run back 20 apart: for the 20 x 100 row 35, 15, -5, -25,
            // and inverted at 20 x 110 -35, -15, 5, 25.
            EXPECT_FLOAT_EQ(along, start - e * static_cast<float>(i) * 20.0f) << "point " << i;
        }
        EXPECT_GT(preview->Mesh().CurrentVertCount(), 0);
        // Each row's preview is removed, so the canvas carries one at a time.
        Engine::DestroyImmediate(o);
    }
}

// Both snakes run together, so a single measured frame covers the two update and mesh paths.
TEST_F(MenuSnakesTest, WarmFramesOfBothSnakesAllocateNothing) {
    UISplineMovementSnake* snake = SplineSnake();
    Engine::SceneObject* o = Engine::SceneObject::Create("Preview", canvasObject->GetTransform(), true, true);
    PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {20, 100});
    auto* preview = o->AddComponent<UISnakePreview>();
    // A swing amplitude other than zero keeps the swing part of the measured frame.
    preview->swingAmplitude = Engine::AnimationCurve{Engine::Keyframe(0.0f, 4.0f)};
    preview->snakeMaterial = Engine::Ref<Engine::Material>(bodyMaterial.get());
    preview->SetSkin(db->GetSkin(1), nullptr);
    // The first frames may allocate while buffers grow to their working size; five frames settle
    // that before counting begins.
    Step(5);
    Engine::Testing::AllocationScope scope;
    Step();
    EXPECT_EQ(scope.Allocations(), 0u);
    // Guards the zero above: a snake that had stopped laying out points would also allocate
    // nothing.
    EXPECT_GT(snake->NumRenderPoints(), 2);
}

}  // namespace
}  // namespace Shell
