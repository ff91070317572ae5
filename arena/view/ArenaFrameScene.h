/*
 * Builds a complete, repeatable arena picture out of real engine objects and takes it down again.
 * The constructor sets up pool, camera, floor, skin and snake content in that order, since each
 * snake is instantiated from that content through the pool. A frame is then a call of UpdateViews
 * followed by an engine step, and the public vectors let a test look at the snakes and views in
 * matching order. A global quality switch is changed for the scene's lifetime, and the destructor
 * puts it back.
 */
#pragma once
// A full arena frame for the draw-call test and the bench: the lit floor on
// Background and N drawn snakes from the pooled snake template, all of one
// skin and on screen, each boosting (lights on every second point with the
// quality switch at 2), shielded and named. Needs a started runtime drawing
// on the headless display; a runtime step after UpdateViews draws the frame.
#include <memory>
#include <string>
#include <vector>

#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "content/arena/SnakeContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/graphics/TileScroller.h"
#include "framework/pooling/PoolManager.h"
#include "framework/view/CameraEx.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/floor/GroundStyles.h"
#include "gameplay/food/FoodServices.h"
#include "shell/skins/SkinDef.h"

namespace Arena::Testing {

class ArenaFrameScene {
public:
    // The camera's view in world units, centred on the origin.
    static constexpr float kViewWidth = 1280.0f;
    static constexpr float kViewHeight = 720.0f;
    // A body reaches 19 gaps of 10, or 190 units, behind its head, which is also the distance
    // between two columns of snakes.
    static constexpr int kPointsPerSnake = 20;
    static constexpr float kPointSpacing = 10.0f;

    ArenaFrameScene(SnakeConfig& config, SnakeViewConfig& viewConfig, int snakeCount) {
        Framework::View::CameraEx::ReInitStatic();
        // Saved before the overwrite on the next line and written back by the destructor; a scene
        // made while this one lives has to end first, or the old value is lost.
        _savedEveryN = Gameplay::QualitySettings::drawBoostLightEveryNPart;
        Gameplay::QualitySettings::drawBoostLightEveryNPart = 2;
        _pool = Engine::SceneObject::Create("PoolManager");
        _pool->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();

        _camera = Engine::SceneObject::Create("Camera");
        _camera->SetTag("MainCamera");
        _camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = _camera->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the view's height, 360 here; the width of 1280 follows
        // only on a 16:9 display.
        camera->SetOrthographicSize(kViewHeight / 2.0f);
        camera->SetBackgroundColor(Engine::Color::Black());

        MakeFloor();
        MakeSkin();
        auto light = std::make_unique<Engine::Texture2D>(16, 16, Engine::TextureFormat::RGBA32, "boost_light");
        std::vector<Engine::Color32> glow(16 * 16, Engine::Color32{255, 255, 255, 128});
        light->SetPixels32(glow);
        light->Apply();
        // The light texture is handed over, while the shield sprite stays owned here, so MakeSkin
        // has to come first and _shield has to outlive _drawn.
        _drawn = std::make_unique<Content::DrawnSnakes>(_shield.get(), std::move(light));

        // Rows of snakes heading +x, all on screen.
        const int columns = 6;
        for (int i = 0; i < snakeCount; ++i) {
            // Heads start at x = -380 and step by 190, with rows from y = -280 stepping by 120.
            // Snake 29 is column 5 of row 4, so its head is at (570, 200), and the leftmost tails
            // end at x = -570, inside the half width of 640.
            const float x = -kViewWidth / 2.0f + 260.0f + 190.0f * static_cast<float>(i % columns);
            const float y = -kViewHeight / 2.0f + 80.0f + 120.0f * static_cast<float>(i / columns);
            AddSnake(config, viewConfig, {x, y}, i);
        }
    }

    // Goes from users to what they use: snakes, their content, scene objects, then the skin before
    // its sprites and the sprites before their textures. Turning that round would leave an object
    // with a pointer to a destroyed asset.
    ~ArenaFrameScene() {
        // Back to their pool, which the drawn snakes' content empties as it goes.
        for (SnakeFast* s : snakes) Framework::ObjectPooling::PoolManager::Destroy(s->GetSceneObject());
        snakes.clear();
        views.clear();
        _drawn.reset();
        Engine::DestroyImmediate(_floor);
        Engine::DestroyImmediate(_camera);
        Engine::DestroyImmediate(_pool);
        _skin.reset();
        _shield.reset();
        _body.reset();
        _head.reset();
        _sheet.reset();
        _styles.reset();
        _palette.reset();
        _floorMaterial.reset();
        _tile.reset();
        _grey.reset();
        SnakeRender::InitStatic();
        Framework::View::CameraEx::ReInitStatic();
        Gameplay::QualitySettings::drawBoostLightEveryNPart = _savedEveryN;
    }

    ArenaFrameScene(const ArenaFrameScene&) = delete;
    ArenaFrameScene& operator=(const ArenaFrameScene&) = delete;

    // What the world does for drawing each frame: every snake's view, then the floor under the camera.
    void UpdateViews(float dt) {
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            // Boosting is asked for again before each view update, so that the lights are on in
            // the frame about to be drawn.
            snakes[i]->Accelerate();
            views[i]->UpdateView(dt);
        }
        _ground->UpdateOffset(0.0f, 0.0f, true);
    }

    std::vector<SnakeFast*> snakes;
    std::vector<SnakeView*> views;

private:
    void MakeFloor() {
        // A flat grey tile 100 units wide through the floor shader.
        _grey = std::make_unique<Engine::Texture2D>(16, 16, Engine::TextureFormat::RGBA32, "grey");
        std::vector<Engine::Color32> px(16 * 16, Engine::Color32{128, 128, 128, 255});
        _grey->SetPixels32(px);
        _grey->Apply();
        // 16 pixels at 0.16 pixels per unit make the 100 units.
        _tile = Engine::Sprite::Create(_grey.get(), {0, 0, 16, 16}, {8, 8}, 0.16f);
        _floorMaterial = std::make_unique<Engine::Material>("Arena/Floor", "floor");
        _styles = std::make_unique<Gameplay::GroundStyles>();
        _styles->styles.push_back(
            {Engine::Ref<Engine::Material>(_floorMaterial.get()), Engine::Ref<Engine::Sprite>(_tile.get())});
        _styles->currentStyle = 0;
        _palette = std::make_unique<Gameplay::GameColorsDef>();
        // Created inactive, so the scroller and ground have their size, layer, style and colours
        // before the activation further down.
        _floor = Engine::SceneObject::Create("Floor", nullptr, false);
        auto* scroller = _floor->AddComponent<Framework::Graphics::TileScroller>();
        scroller->SetTileType(Framework::Graphics::TileScroller::TypeOfTheTile::Sprite);
        scroller->SetWidth(kViewWidth);
        scroller->SetHeight(kViewHeight);
        scroller->SetLayer("Background");
        _ground = _floor->AddComponent<Gameplay::GroundNew>();
        _ground->_groundStyles = Engine::Ref<Gameplay::GroundStyles>(_styles.get());
        _ground->gameColors = Engine::Ref<Gameplay::GameColorsDef>(_palette.get());
        _floor->SetActive(true);
        _ground->InitGround();
    }

    // One sheet: the body tile, the head and the shield.
    void MakeSkin() {
        _sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "sheet");
        std::vector<Engine::Color32> px(128 * 64, Engine::Color32{200, 120, 60, 255});
        _sheet->SetPixels32(px);
        _sheet->Apply();
        // The pivots are in pixels at the centre of each rectangle, and one pixel per unit makes
        // the body tile 64 by 32 units. All three sprites share the sheet's texture.
        _body = Engine::Sprite::Create(_sheet.get(), {0, 0, 64, 32}, {32, 16}, 1.0f);
        _head = Engine::Sprite::Create(_sheet.get(), {64, 0, 32, 32}, {16, 16}, 1.0f);
        _shield = Engine::Sprite::Create(_sheet.get(), {0, 32, 32, 32}, {16, 16}, 1.0f);
        _skin = std::make_unique<Shell::SkinDef>();
        _skin->SetSkinTexture(_body.get());
        _skin->SetHeadTexture(_head.get());
        _skin->OnInit();
    }

    // Repeats the setup order of LayOut in SnakeTestSupport.h on a pooled object: reset, configs,
    // early initialisation, points, then Initialize, here with a skin. The index fixes the name,
    // the sorting order and the place in both vectors, so views[i] shows Bot i + 1.
    void AddSnake(SnakeConfig& config, SnakeViewConfig& viewConfig, Engine::Vector2 head, int index) {
        Engine::SceneObject* object = Framework::ObjectPooling::PoolManager::Instantiate(_drawn->SnakeTemplate());
        object->SetActive(true);
        auto* snake = object->GetComponent<SnakeFast>();
        auto* view = object->GetComponent<SnakeView>();
        snake->ResetSnake();
        snake->SetSnakeConfig(&config);
        snake->SetSnakeViewConfig(&viewConfig);
        snake->EarlyInitialize();
        for (int i = 0; i < kPointsPerSnake; ++i) {
            SnakePoint* p = Pools::snakePart().Get();
            p->spawning = false;
            // Head first, each point one spacing further towards -x, so that the tail end is added
            // last.
            p->SetPosition({head.x - kPointSpacing * static_cast<float>(i), head.y});
            p->SetPrevPos(p->Position());
            p->SetHeadAngle(0.0f);
            snake->AddTailPoint(p);
        }
        RuntimeSnakeSkin* skin = RuntimeSnakeSkin::pool().Get();
        skin->skinDef = Engine::Ref<Shell::SkinDef>(_skin.get());
        snake->Initialize(60.0f, skin);  // shielded for the whole run
        snake->SetSnakeName("Bot " + std::to_string(index + 1));
        snake->SetWeightScore(500.0f);  // weight to boost with
        // The points were placed by hand, so the body's box is refilled from them, with the radius
        // given for each.
        snake->BodyAabb().Clear();
        for (int i = 0; i < snake->NumBodyPoints(); ++i) snake->BodyAabb().Add(snake->Body()[i]->Position(), snake->Radius());
        view->SetSortingOrder(index + 1);
        snakes.push_back(snake);
        views.push_back(view);
    }

    int _savedEveryN = 0;
    Engine::SceneObject* _pool = nullptr;
    Engine::SceneObject* _camera = nullptr;
    Engine::SceneObject* _floor = nullptr;
    Gameplay::GroundNew* _ground = nullptr;
    std::unique_ptr<Engine::Texture2D> _grey;
    std::unique_ptr<Engine::Sprite> _tile;
    std::unique_ptr<Engine::Material> _floorMaterial;
    std::unique_ptr<Gameplay::GroundStyles> _styles;
    std::unique_ptr<Gameplay::GameColorsDef> _palette;
    std::unique_ptr<Engine::Texture2D> _sheet;
    std::unique_ptr<Engine::Sprite> _body;
    std::unique_ptr<Engine::Sprite> _head;
    std::unique_ptr<Engine::Sprite> _shield;
    std::unique_ptr<Shell::SkinDef> _skin;
    std::unique_ptr<Content::DrawnSnakes> _drawn;
};

}  // namespace Arena::Testing
