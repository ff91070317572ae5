/*
 * Shows a still picture instead of a video: a colour computed from the file's bytes, with the
 * file's name written on it. Prepare only notes the request, and the next Update reads the file.
 * Play draws once prepared, and Update draws again whenever a playing still has not reached its
 * target. Stop and disabling drop the preparation.
 */
#include "sdk/standins/VideoPlayerStandIn.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"

namespace ZentiqSDK::StandIns {

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Copies the setup only; a copy does not take over the preparation or playback state.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour(other), url(other.url), renderMode(other.renderMode), _target(other._target) {}

void VideoPlayer::SetTargetTexture(Engine::RenderTexture* target) {
    if (_target.Get() == target) return;
    _target = target;
    // Makes the next Update draw into the new target if the player is playing.
    _drawn = false;
}

// The same bytes give the same colour, since it is the first three bytes of their SHA-256, fully
// opaque.
Engine::Color32 VideoPlayer::ColorOf(std::span<const std::uint8_t> bytes) {
    const auto digest = Engine::Crypto::Sha256(bytes);
    return {digest[0], digest[1], digest[2], 255};
}

void VideoPlayer::Prepare() {
    // The url is taken now, so changing it before the next Update does not affect this
    // preparation.
    _preparing = url;
    _prepareAsked = true;
    _prepared = false;
    _playing = false;
}

void VideoPlayer::Play() {
    if (!_prepared) {
        // As the platform's player does: playing asks for preparation first.
        if (!_prepareAsked) Prepare();
        // The wish to play is not remembered: call Play again once the file is prepared.
        return;
    }
    _playing = true;
    _drawn = false;
    Draw();
}

void VideoPlayer::Stop() {
    _playing = false;
    _prepared = false;
    _prepareAsked = false;
}

void VideoPlayer::Update() {
    if (_prepareAsked && !_prepared) {
        // Cleared before the read, so a file that cannot be opened is reported once and not on
        // every frame. A later Play asks again.
        _prepareAsked = false;
        Engine::FileReadResult file = Engine::ReadFile(_preparing, kMaxFileBytes);
        if (!file.Ok()) {
            Engine::Log::Warning("[VideoPlayer] Cannot open " + FileName(_preparing) + ": " + file.Describe());
            return;
        }
        _color = ColorOf(file.bytes);
        _name = FileName(_preparing);
        _prepared = true;
    }
    if (_playing && !_drawn) Draw();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Draw() {
    Engine::RenderTexture* target = renderMode == RenderMode::RenderTexture ? _target.Get() : nullptr;
    if (target == nullptr) return;
    const Engine::Color fill(_color);
    // Without a display nothing is drawn: the still counts as shown all the same.
    _drawn = true;
    if (!Engine::Graphics::ClearRenderTarget(target, true, fill)) return;

    Engine::Font* font = Engine::Font::GetDefault();
    if (font == nullptr || _name.empty()) return;
    const float w = static_cast<float>(target->Width());
    const float h = static_cast<float>(target->Height());
    // Picks the readable text colour: pure yellow gives 0.299 + 0.587 = 0.886 and black text, pure
    // blue 0.114 and white text.
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    Engine::TextLayoutSettings settings;
    settings.font = font;
    // A target 480 high gives size 40; one 60 high would give 5 and is raised to 8.
    settings.fontSize = std::max(8, static_cast<int>(h / 12.0f));
    settings.alignment = Engine::TextAnchor::LowerCenter;
    settings.color = luminance > 0.5f ? Engine::Color::Black() : Engine::Color::White();
    settings.rect = {w * 0.05f, 0.0f, w * 0.9f, h * 0.3f};
    if (!_layout.Populate(_name, settings) || _layout.VisibleCharacterCount() == 0) return;

    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector4> uvs;
    std::vector<int> triangles;
    for (const Engine::TextCharInfo& c : _layout.Characters()) {
        // Stops before a character whose four vertices would pass the mesh limit, so no quad is
        // cut in half.
        if (positions.size() + 4 > static_cast<std::size_t>(Engine::Mesh::kMaxVertices)) break;
        const int base = static_cast<int>(positions.size());
        for (int k = 0; k < 4; ++k) {
            positions.push_back({c.corners[k].x, c.corners[k].y, 0.0f});
            colors.emplace_back(c.color);
            uvs.push_back(c.uvs[k]);
        }
        // Two triangles share the corners 0 and 2; the second character, with base 4, gives 4, 5,
        // 6 and 6, 7, 4.
        for (int q : {0, 1, 2, 2, 3, 0}) triangles.push_back(base + q);
    }
    if (!_mesh) _mesh = std::make_unique<Engine::Mesh>("VideoPlayer Placeholder");
    _mesh->Clear();
    _mesh->SetVertices(positions);
    _mesh->SetColors(colors);
    _mesh->SetUVs(0, std::span<const Engine::Vector4>(uvs));
    _mesh->SetTriangles(triangles, 0, false);
    Engine::Material* material = font->GetMaterial();
    // One unit is one pixel of the target, so the layout's coordinates are used unchanged.
    const Engine::Matrix4x4 viewProjection = Engine::Matrix4x4::Ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
    Engine::Graphics::DrawMesh(target, viewProjection, *_mesh, Engine::Matrix4x4::Identity(), material);
}

}  // namespace ZentiqSDK::StandIns
