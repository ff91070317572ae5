/*
 * Turns render points laid out by a subclass into a drawn snake. The subclass calls ClearPoints,
 * then AddPoint for each point, then FillInputAndUpdate, which fills the builder's input and runs
 * UpdateMesh to generate, modify and hand over the geometry. Head sprite, texture and material are
 * all derived from the skin drawn last. The vertex builder and the material copies come from
 * Shared(), and Awake and OnDestroy keep the instance count that decides when the copies are
 * freed.
 */
#include "shell/menu/UISnakeMeshGraphic.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/skins/SkinDef.h"

namespace Shell {

namespace {
constexpr const char* kExternalAlphaKeyword = "ETC1_EXTERNAL_ALPHA";
constexpr const char* kEnableExternalAlpha = "_EnableExternalAlpha";
constexpr const char* kAlphaTex = "_AlphaTex";
}  // namespace

UISnakeMeshGraphic::UISnakeMeshGraphic() { _renderPoints.reserve(RenderPointsCapacity); }

// Takes over only the base part and snakeMaterial. Points, mesh, drawn skin and the counted flag
// start fresh, so the copy registers itself in its own Awake.
UISnakeMeshGraphic::UISnakeMeshGraphic(const UISnakeMeshGraphic& other)
    : CustomMeshGraphic(other), snakeMaterial(other.snakeMaterial) {
    _renderPoints.reserve(RenderPointsCapacity);
}

UISnakeMeshGraphic::~UISnakeMeshGraphic() = default;

void UISnakeMeshGraphic::Awake() {
    CustomMeshGraphic::Awake();
    if (!_snakeMesh) _snakeMesh = std::make_unique<Arena::SnakeMesh>();
    // The flag pairs each increment with one decrement: an object destroyed without having been
    // counted cannot lower the count and free materials that others still use.
    if (!_counted) {
        _counted = true;
        ++Shared().instances;
    }
    // The engine's canvas draws transparent meshes anyway: no culling to switch off.
}

void UISnakeMeshGraphic::OnDestroy() {
    if (_counted) {
        _counted = false;
        ClassShared& shared = Shared();
        // With two instances the first destruction leaves 1 and keeps the copies; the second
        // reaches 0 and frees them. An instance created later copies its own snakeMaterial afresh.
        if (--shared.instances == 0) {
            shared.bodyMaterial.reset();
            shared.bodyMaterialEtc1.reset();
        }
    }
    CustomMeshGraphic::OnDestroy();
}

// Null until FillInputAndUpdate has run once, since that is where _drawnSkin is set.
const Engine::Sprite* UISnakeMeshGraphic::MainSprite() const {
    return _drawnSkin != nullptr ? _drawnSkin->HeadTexture() : nullptr;
}

const Engine::Texture* UISnakeMeshGraphic::mainTexture() const {
    const Engine::Sprite* s = MainSprite();
    return s != nullptr ? s->GetTexture() : nullptr;
}

Engine::Material* UISnakeMeshGraphic::material() {
    const Engine::Sprite* s = MainSprite();
    return GetBodyMaterial(s != nullptr ? s->AssociatedAlphaTexture() : nullptr);
}

// Each copy is made once, from the snakeMaterial of the first instance that needs it; a different
// snakeMaterial on a later instance has no effect while the copy lives.
Engine::Material* UISnakeMeshGraphic::GetBodyMaterial(const Engine::Texture* alphaTexture) {
    ClassShared& shared = Shared();
    const Engine::Material* source = snakeMaterial.Get();
    if (alphaTexture != nullptr) {
        if (!shared.bodyMaterialEtc1 && source != nullptr) {
            shared.bodyMaterialEtc1 = std::make_unique<Engine::Material>(*source);
            shared.bodyMaterialEtc1->EnableKeyword(kExternalAlphaKeyword);
            shared.bodyMaterialEtc1->SetFloat(kEnableExternalAlpha, 1.0f);
        }
        if (!shared.bodyMaterialEtc1) return nullptr;
        // Set on every call, not just at creation, because the copy outlives the skin it was first
        // made for.
        shared.bodyMaterialEtc1->SetTexture(kAlphaTex, const_cast<Engine::Texture*>(alphaTexture));
        return shared.bodyMaterialEtc1.get();
    }
    if (!shared.bodyMaterial && source != nullptr) {
        shared.bodyMaterial = std::make_unique<Engine::Material>(*source);
        shared.bodyMaterial->DisableKeyword(kExternalAlphaKeyword);
    }
    return shared.bodyMaterial.get();
}

// After ClearPoints the old entries stay in the vector: with 30 of them, the next 30 calls
// overwrite and the 31st appends. An append beyond the capacity moves the storage, so don't hold
// the returned reference across another call.
Arena::SnakeRenderPoint& UISnakeMeshGraphic::AddPoint(Engine::Vector2 pos, float angle, float renderRadius) {
    if (static_cast<std::size_t>(_numRenderPoints) >= _renderPoints.size()) _renderPoints.emplace_back();
    Arena::SnakeRenderPoint& p = _renderPoints[static_cast<std::size_t>(_numRenderPoints++)];
    p.pos = pos;
    p.angle = angle;
    p.scale = 1.0f;
    p.renderRadius = renderRadius;
    return p;
}

bool UISnakeMeshGraphic::CheckSkinDrawable(const SkinDef& skin) {
    if (!skin.colors.empty()) return true;
    // DrawNothing uses the same flag, so whichever reason comes first is the only one this
    // instance logs.
    if (!_warned) {
        _warned = true;
        Tag().Warning(Engine::Format("{0}: skin {1} has no colours; the snake is not drawn", Path(), skin.ID()));
    }
    ClearMesh();
    return false;
}

void UISnakeMeshGraphic::DrawNothing(const char* why) {
    if (!_warned) {
        _warned = true;
        Tag().Warning(Engine::Format("{0}: {1}; the snake is not drawn", Path(), why));
    }
}

// Keeps plain pointers to the skin and the hat after returning, so both must stay alive while this
// graphic may still draw or be asked for its material.
void UISnakeMeshGraphic::FillInputAndUpdate(const SkinDef& skin, const HatChallenge* hat, float radius) {
    if (!_snakeMesh) _snakeMesh = std::make_unique<Arena::SnakeMesh>();
    Arena::SnakeMesh::InputData& in = _snakeMeshInputData;
    _drawnSkin = &skin;
    in.skin = &skin;
    in.hat = hat;
    in.radius = radius;
    in.size = 2.0f * radius;
    // The builder gets the count separately because the vector can hold stale entries past it from
    // a longer earlier frame.
    in.renderPoints = &_renderPoints;
    in.numRenderPoints = _numRenderPoints;
    in.lightPhase = 0.0f;
    in.speedFactor = 0.0f;
    // Kept across frames, so an animated head keeps turning.
    skin.GetHeadRotation(in.headVisualRotation);
    in.dead = false;
    UpdateMesh();
}

void UISnakeMeshGraphic::UpdateMesh() {
    ClassShared& shared = Shared();
    Engine::VertexHelper& vh = shared.vertexBuilder;
    // The builder is shared by the whole class and still holds the geometry of whichever instance
    // drew last.
    vh.Clear();
    if (!_snakeMesh) _snakeMesh = std::make_unique<Arena::SnakeMesh>();
    _snakeMesh->GenerateMesh(_snakeMeshInputData, false, 0.0f);
    // A static call that is not given the mesh object, so it must directly follow GenerateMesh,
    // before another snake is generated.
    Arena::SnakeMesh::FillVertexHelperWithBodyInfo(vh);
    ApplyModifiers(vh);
    SetMesh(vh);
    const Engine::Sprite* head = MainSprite();
    const Engine::Texture* alpha = head != nullptr ? head->AssociatedAlphaTexture() : nullptr;
    SetRendererMaterial(GetBodyMaterial(alpha));
    SetRendererTexture(mainTexture(), alpha);
}

}  // namespace Shell
