#pragma once
// The bundle file: named assets behind an index. Standard library only, so
// the asset generator writes bundles with the same code the game reads them.
//
//   0   "SABN"                     magic
//   4   u32 version                1
//   8   u32 entry count
//   12  entries, each:
//         u32 offset, u32 length   the asset's bytes, from the file start
//         u8 kind, u8 0, u16 name length, name (UTF-8)
//   ... asset bytes
//
// Numbers are little-endian. Every range is checked against the file: the
// data of an entry lies after the index and inside the file, names are
// unique and not empty.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::AssetBundleFormat {

inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kEntryFixedSize = 12;
inline constexpr std::size_t kMaxNameLength = 1024;

enum class AssetKind : std::uint8_t {
    // Raw bytes: settings JSON, anything read as text or bytes.
    Bytes = 1,
    // A PNG image, made into a texture and a whole-image sprite.
    Sprite = 2,
    // A WAV or Ogg Vorbis file, made into a sound clip.
    AudioClip = 3,
};

struct Asset {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::vector<std::uint8_t> bytes;
};

struct IndexEntry {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// False with the reason when an asset cannot be written (empty, long or
// repeated name, a file over 4 GiB).
bool Write(const std::vector<Asset>& assets, std::vector<std::uint8_t>& out, std::string& error);

// The index of a bundle file, every entry checked; false with the reason.
bool ReadIndex(std::span<const std::uint8_t> file, std::vector<IndexEntry>& out, std::string& error);

}  // namespace Engine::AssetBundleFormat
