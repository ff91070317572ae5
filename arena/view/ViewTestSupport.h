#pragma once
// Snakes with a view and a body mesh for the view and mesh tests: a scene
// object holding SnakeRender, SnakeView and SnakeFast (the order the snake
// template has), laid out straight with the fixed test tuning, wearing a
// skin whose body sprite is 64 x 32 texels of a 128 x 64 sheet.
#include <memory>
#include <vector>

#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "shell/skins/SkinDef.h"

namespace Arena::Testing {

struct TestSkin {
    std::unique_ptr<Engine::Texture2D> sheet;
    std::unique_ptr<Engine::Sprite> body;
    std::unique_ptr<Engine::Sprite> head;
    std::unique_ptr<Engine::Sprite> back;
    std::unique_ptr<Shell::SkinDef> def;

    TestSkin() {
        sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "sheet");
        body = Engine::Sprite::Create(sheet.get(), {0, 0, 64, 32}, {32, 16}, 1.0f);
        head = Engine::Sprite::Create(sheet.get(), {64, 0, 32, 32}, {16, 16}, 1.0f);
        back = Engine::Sprite::Create(sheet.get(), {96, 0, 32, 32}, {16, 16}, 1.0f);
        def = std::make_unique<Shell::SkinDef>();
        def->SetSkinTexture(body.get());
        def->SetHeadTexture(head.get());
        def->SetBackTexture(back.get());
        def->OnInit();
    }
    ~TestSkin() {
        def.reset();
        back.reset();
        head.reset();
        body.reset();
        sheet.reset();
    }
};

struct ViewedSnake {
    Engine::SceneObject* object = nullptr;
    SnakeRender* render = nullptr;
    SnakeView* view = nullptr;
    SnakeFast* snake = nullptr;

    static ViewedSnake Make(const char* name = "Snake") {
        ViewedSnake s;
        s.object = Engine::SceneObject::Create(name);
        s.render = s.object->AddComponent<SnakeRender>();
        s.view = s.object->AddComponent<SnakeView>();
        s.snake = s.object->AddComponent<SnakeFast>();
        return s;
    }

    // n points from `head` back along -x (heading +x), one spacing (10) apart, with the skin.
    void LayOut(TestTuning& tuning, int n, Shell::SkinDef* skin, Engine::Vector2 head = {0.0f, 0.0f},
                float shieldTime = 0.0f, float angle = 0.0f) {
        Testing::LayOut(*snake, tuning, n, head, angle);
        RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
        runtime->skinDef = Engine::Ref<Shell::SkinDef>(skin);
        snake->Initialize(shieldTime, runtime);
        // The box the ticks keep, as it stands after a move.
        snake->BodyAabb().Clear();
        for (int i = 0; i < snake->NumBodyPoints(); ++i) snake->BodyAabb().Add(snake->Body()[i]->Position(), snake->Radius());
    }

    Engine::Mesh& BodyMesh() const { return *render->BodyMesh().mesh; }
    Engine::MeshRenderer& BodyRenderer() const { return *render->BodyMesh().renderer; }
    Engine::Mesh& LightsMesh() const { return *render->LightsMesh().mesh; }
};

}  // namespace Arena::Testing
