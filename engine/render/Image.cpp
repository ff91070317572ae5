/*
 * Turns encoded images into RGBA8 pixels and RGBA8 pixels into PNG, in memory or through a file.
 * Loading a file reads all of its bytes and passes them to DecodeImage, which checks the header,
 * decodes and flips the rows. Writing goes the other way: TopDown checks and flips a copy of the
 * pixels, EncodePng compresses it, and WritePng puts the result on disk. Failures come back as
 * false with a reason in the error string, and the file functions put the path in front of it.
 */
#include "engine/render/Image.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Format.h"

namespace Engine {

namespace {

// Images larger than this are refused before decoding (a corrupt header must
// not make us allocate gigabytes).
constexpr int kMaxSide = 16384;

// Swaps rows from both ends towards the middle through one spare row. With an odd height the
// middle row stays: for height 5, rows 0 and 4 and rows 1 and 3 change places. The buffer must
// hold at least width * height * 4 bytes.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool TopDown(int width, int height, std::span<const std::uint8_t> rgba, bool opaque, std::vector<std::uint8_t>& out,
             std::string& error) {
    // Checked before multiplying: with both sides at most 16384, the byte count below is at most
    // 16384 * 16384 * 4, or 1 GiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = Format("bad image size {0}x{1}", width, height);
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (rgba.size() < need) {
        error = Format("{0} bytes of pixels for a {1}x{2} image", rgba.size(), width, height);
        return false;
    }
    // Works on a copy, so the caller's pixels keep their order and alpha. Bytes beyond the needed
    // count are ignored.
    out.assign(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(need));
    FlipRows(out, width, height);
    if (opaque) {
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
        for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    }
    return true;
}

// Write callback for stb_image_write. The output may arrive in several pieces, so each is appended
// to the vector passed as context.
void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, ImageData& out, std::string& error) {
    // stb_image takes the length as an int, so a larger buffer is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    int w = 0;
    int h = 0;
    int comp = 0;
    const int len = static_cast<int>(bytes.size());
    // Reads the dimensions without decoding the pixels, so the size limit applies before memory
    // for them is allocated.
    if (stbi_info_from_memory(bytes.data(), len, &w, &h, &comp) == 0) {
        error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "not an image";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = Format("image of {0}x{1} pixels is too large", w, h);
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds; comp only reports the file's own channel
    // count and is not used for sizes.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), len, &w, &h, &comp, 4);
    if (pixels == nullptr) {
        error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "cannot decode";
        return false;
    }
    // The output is first written here, so a failed decode leaves the caller's image as it was.
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(pixels);
    // Files are top-down; textures keep row 0 at the bottom.
    FlipRows(out.rgba, w, h);
    return true;
}

bool LoadImageFile(const std::string& path, ImageData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Format("{0}: cannot open ({1})", path, std::strerror(errno));
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives an empty vector, which DecodeImage reports.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    if (!DecodeImage(bytes, out, reason)) {
        error = Format("{0}: {1}", path, reason);
        return false;
    }
    return true;
}

// The flipped copy is made before out is cleared, and a bad size or a short buffer returns with
// out untouched. Rows are packed, so the stride is width * 4.
bool EncodePng(int width, int height, std::span<const std::uint8_t> rgba, bool opaque, std::vector<std::uint8_t>& out,
               std::string& error) {
    std::vector<std::uint8_t> rows;
    if (!TopDown(width, height, rgba, opaque, rows, error)) return false;
    out.clear();
    if (stbi_write_png_to_func(&AppendToVector, &out, width, height, 4, rows.data(), width * 4) == 0) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba, bool opaque,
              std::string& error) {
    std::vector<std::uint8_t> png;
    // Encoding comes before any file is opened, so bad input leaves the disk alone.
    if (!EncodePng(width, height, rgba, opaque, png, error)) {
        error = Format("{0}: {1}", path, error);
        return false;
    }
    // Written beside and renamed over, so a failed write leaves no half file.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        error = Format("{0}: cannot write ({1})", path, std::strerror(errno));
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered bytes and can fail even after fwrite succeeded, so its result
    // counts too.
    const bool closed = std::fclose(f) == 0;
    // The rename is tried only if both the write and the close succeeded. The target path is
    // therefore replaced by a complete PNG or not at all, and on failure the temporary file is
    // removed.
    if (!ok || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Format("{0}: cannot write ({1})", path, std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
