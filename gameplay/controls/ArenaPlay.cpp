/*
 * Runs one arena game from a component's life cycle. Awake loads and starts the game, Start adds
 * the on-screen controls, and Update passes the input actions to the world before advancing it. If
 * loading fails, _arena stays null and the later callbacks do nothing with the game.
 */
#include "gameplay/controls/ArenaPlay.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/io/Folders.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/controls/PlayerControlsReader.h"

namespace Gameplay {

ArenaPlay::ArenaPlay() = default;
// Only the public settings are copied. The game, the input, the frame count and the built controls
// start out empty, and the copy makes its own when it wakes.
ArenaPlay::ArenaPlay(const ArenaPlay& other)
    : Behaviour(other),
      assetsFolder(other.assetsFolder),
      logEveryFrames(other.logEveryFrames),
      buildControls(other.buildControls),
      controlMode(other.controlMode),
      drawSnakes(other.drawSnakes),
      montage(other.montage),
      playerStartWeight(other.playerStartWeight),
      playerInvincible(other.playerInvincible) {}
// Defined here because the header only forward-declares ArenaHarness and GameInput, and unique_ptr
// needs the complete types to delete them.
ArenaPlay::~ArenaPlay() = default;

void ArenaPlay::Awake() {
    GameInputMaker::RegisterInServices();
    auto arena = std::make_unique<Arena::ArenaHarness>();
    arena->drawSnakes = drawSnakes;
    arena->withMontage = montage;
    std::string error;
    const std::string folder = assetsFolder.empty() ? Engine::Folders::StreamingAssetsPath() : assetsFolder;
    if (!arena->Load(folder, error)) {
        Engine::Log::Error("[ArenaPlay] cannot start the arena: " + error);
        return;
    }
    // The play state's own actions: the whole map, then the non-portal pair.
    _input = std::make_unique<GameInput>();
    _input->Player().Enable();
    _input->Player().Movement().Enable();
    // These have to follow the map-wide Enable, which would otherwise switch the pair on again.
    _input->Player().PokiBoost().Disable();
    _input->Player().PokiMovement().Disable();
    arena->StartGame(false);
    if (playerInvincible) arena->world->Debug().playerInvincible = true;
    if (playerStartWeight > 0.0f) {
        if (Arena::ISnake* player = arena->world->PlayerSnake()) player->SetWeight(playerStartWeight);
    }
    // Handed over only once the game is running, so a non-null _arena means a started game.
    _arena = std::move(arena);
    Engine::Log::Info("[ArenaPlay] arena started: steer with the keys, a stick or the mouse; boost with shift or space");
}

void ArenaPlay::Start() {
    // Runs after Awake, so a caller can still clear buildControls right after adding the
    // component.
    if (!_arena || !buildControls) return;
    _settings.mode = controlMode;
    _controls = ArenaControls::Build(_settings);
}

void ArenaPlay::Update() {
    if (!_arena) return;
    Arena::GameWorldNew& world = *_arena->world;
    const float dt = Engine::Time::DeltaTime();
    // Input goes in before the frame advances, so the snake reacts in this frame and not in the
    // next.
    PlayerControlsReader::Apply(world, _input->Player().Movement(), _input->Player().Boost());
    _arena->Frame(dt);
    ++_frames;
    if (const Engine::Touchscreen* touchscreen = Engine::Touchscreen::current(); touchscreen != nullptr && logEveryFrames > 0) {
        for (const Engine::Touch& t : touchscreen->touches()) {
            if (t.phase != Engine::TouchPhase::Began) continue;
            Engine::Log::Info(Engine::Format("[ArenaPlay] touch {0} began at ({1}, {2})", t.id, t.position.x, t.position.y));
        }
    }
    // The first test also guards the modulo against a zero divisor. With the default of 30, lines
    // appear at frames 30, 60, 90 and so on.
    if (logEveryFrames > 0 && _frames % logEveryFrames == 0) {
        if (const Arena::ISnake* player = world.PlayerSnake()) {
            const Arena::SnakePoint& head = player->Head();
            Engine::Log::Info(Engine::Format("[ArenaPlay] frame {0} heading {1} target {2} boost {3} head ({4}, {5})",
                                             _frames, head.Angle(), player->HeadTargetAngle(),
                                             player->IsAccelerating() ? "on" : "off", head.posX, head.posY));
        }
    }
}

void ArenaPlay::OnDestroy() {
    // The images go first because they draw sprites that the atlas owns. The destruction is
    // immediate, so they are gone before the atlas is released on the next line.
    if (Engine::SceneObject* root = _controls.root.Get()) Engine::DestroyImmediate(root);
    _controls.atlas.reset();
    _arena.reset();
    if (_input) _input->Dispose();
    _input.reset();
}

}  // namespace Gameplay
