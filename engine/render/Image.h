#pragma once
// PNG decode and encode (stb_image, stb_image_write). Pixels are RGBA8,
// tightly packed; `rowsFromBottom` is how GL and textures keep them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom
};

// False with a reason when the bytes are not a readable image.
bool DecodeImage(std::span<const std::uint8_t> bytes, ImageData& out, std::string& error);
// The file at `path`; the reason names the path.
bool LoadImageFile(const std::string& path, ImageData& out, std::string& error);

// Writes a PNG of `rgba` (rows from the bottom, as read back from GL) with
// the rows turned top-down. `opaque` forces alpha to 255 (screenshots).
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba, bool opaque,
              std::string& error);
// The same PNG into memory.
bool EncodePng(int width, int height, std::span<const std::uint8_t> rgba, bool opaque, std::vector<std::uint8_t>& out,
               std::string& error);

}  // namespace Engine
