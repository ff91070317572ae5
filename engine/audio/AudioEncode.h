#pragma once
// Ogg Vorbis encoding for the asset generator and the tests (the game itself
// only decodes). The same samples and serial number give the same bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::Audio {

// Interleaved float samples → Ogg Vorbis at a VBR quality in -0.1..1.
// False with a reason when the encoder refuses the shape.
bool EncodeVorbis(int channels, int frequency, std::span<const float> samples, float quality, int serialNumber,
                  std::vector<std::uint8_t>& out, std::string& error);

}  // namespace Engine::Audio
