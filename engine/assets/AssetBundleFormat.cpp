/*
 * Packs named assets into one byte buffer and reads back the index of such a buffer. Write checks
 * the names, kinds and total size before it appends anything, then lays down the header, the
 * entries and the data, so data offsets can be worked out while the index is written. ReadIndex
 * walks the entries with one cursor, tests the bytes left ahead of the reads, and checks the data
 * ranges once the end of the index is known. The two share the kind test and the magic, and
 * neither keeps state between calls.
 */
#include "engine/assets/AssetBundleFormat.h"

#include <limits>
#include <set>
#include <string_view>

namespace Engine::AssetBundleFormat {

namespace {

constexpr std::uint8_t kMagic[4] = {'S', 'A', 'B', 'N'};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu));
}

// The caller must have checked that four bytes follow at. The bytes are widened to 32 bits before
// the shift, so a top byte of 0x80 or more does not run into the sign bit of an int.
std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool KnownKind(std::uint8_t kind) {
    return kind == static_cast<std::uint8_t>(AssetKind::Bytes) || kind == static_cast<std::uint8_t>(AssetKind::Sprite) ||
           kind == static_cast<std::uint8_t>(AssetKind::AudioClip);
}

}  // namespace

// All checks come before the first append, so out is empty after a failure.
bool Write(const std::vector<Asset>& assets, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    // Holds views of the names inside assets, which stay valid because the vector is not changed
    // during the call.
    std::set<std::string_view> names;
    // Summed in 64 bits so that it cannot wrap before the size test. One asset named "ab" with 5
    // bytes gives an index of 12 + 12 + 2 = 26 and a total of 31.
    std::uint64_t indexSize = kHeaderSize;
    for (const Asset& a : assets) {
        if (a.name.empty() || a.name.size() > kMaxNameLength || a.name.find('\0') != std::string::npos) {
            error = "Bad asset name '" + a.name + "'";
            return false;
        }
        if (!names.insert(a.name).second) {
            error = "Asset name '" + a.name + "' is used twice";
            return false;
        }
        if (!KnownKind(static_cast<std::uint8_t>(a.kind))) {
            error = "Asset '" + a.name + "' has an unknown kind";
            return false;
        }
        indexSize += kEntryFixedSize + a.name.size();
    }
    std::uint64_t total = indexSize;
    for (const Asset& a : assets) total += a.bytes.size();
    // This limit also makes the narrowing casts below lossless: offsets, lengths and the entry
    // count are all no larger than the total.
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        error = "Bundle is larger than 4 GiB";
        return false;
    }
    out.reserve(static_cast<std::size_t>(total));
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    // The data starts right after the index and is packed without gaps, so the last loop must
    // append the bytes in the same order as this one lists them.
    std::uint64_t offset = indexSize;
    for (const Asset& a : assets) {
        PutU32(out, static_cast<std::uint32_t>(offset));
        PutU32(out, static_cast<std::uint32_t>(a.bytes.size()));
        out.push_back(static_cast<std::uint8_t>(a.kind));
        out.push_back(0);
        PutU16(out, static_cast<std::uint16_t>(a.name.size()));
        out.insert(out.end(), a.name.begin(), a.name.end());
        offset += a.bytes.size();
    }
    for (const Asset& a : assets) out.insert(out.end(), a.bytes.begin(), a.bytes.end());
    return true;
}

// Entries are gathered in a local vector and moved to out at the very end, so a refused file
// leaves out empty instead of half filled.
bool ReadIndex(std::span<const std::uint8_t> file, std::vector<IndexEntry>& out, std::string& error) {
    out.clear();
    if (file.size() < kHeaderSize) {
        error = "File is too short for a bundle header";
        return false;
    }
    if (file[0] != kMagic[0] || file[1] != kMagic[1] || file[2] != kMagic[2] || file[3] != kMagic[3]) {
        error = "Not a bundle file (bad magic)";
        return false;
    }
    const std::uint32_t version = GetU32(file, 4);
    if (version != kVersion) {
        error = "Unsupported bundle version " + std::to_string(version);
        return false;
    }
    const std::uint32_t count = GetU32(file, 8);
    // Each entry takes at least its fixed part: a count the file cannot hold is refused before any allocation.
    if (count > (file.size() - kHeaderSize) / kEntryFixedSize) {
        error = "Entry count " + std::to_string(count) + " does not fit the file";
        return false;
    }
    std::vector<IndexEntry> entries;
    entries.reserve(count);
    std::set<std::string> names;
    std::size_t at = kHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The cursor never passes the end of the file, so the subtraction cannot wrap. The count
        // test above allows for the fixed parts alone; names take room too, so a later entry can
        // still run out of bytes.
        if (file.size() - at < kEntryFixedSize) {
            error = "Index entry " + std::to_string(i) + " is cut off";
            return false;
        }
        IndexEntry e;
        e.offset = GetU32(file, at);
        e.length = GetU32(file, at + 4);
        const std::uint8_t kind = file[at + 8];
        const std::uint8_t reserved = file[at + 9];
        const std::uint16_t nameLength = GetU16(file, at + 10);
        at += kEntryFixedSize;
        if (!KnownKind(kind) || reserved != 0) {
            error = "Index entry " + std::to_string(i) + " has an unknown kind";
            return false;
        }
        // The cursor already stands on the first byte of the name, so the room left is compared
        // with the name length alone.
        if (nameLength == 0 || nameLength > kMaxNameLength || nameLength > file.size() - at) {
            error = "Index entry " + std::to_string(i) + " has a bad name length";
            return false;
        }
        e.kind = static_cast<AssetKind>(kind);
        e.name.assign(reinterpret_cast<const char*>(file.data() + at), nameLength);
        at += nameLength;
        if (e.name.find('\0') != std::string::npos) {
            error = "Index entry " + std::to_string(i) + " has a bad name";
            return false;
        }
        // The set keeps its own copy of the name because e is moved away just below; the insert
        // has to come before that move.
        if (!names.insert(e.name).second) {
            error = "Asset name '" + e.name + "' is listed twice";
            return false;
        }
        entries.push_back(std::move(e));
    }
    const std::uint64_t indexEnd = at;
    for (const IndexEntry& e : entries) {
        // Added in 64 bits: offset 0xFFFFFFFF with length 2 would wrap to 1 in 32 bits and pass as
        // inside the file.
        const std::uint64_t end = static_cast<std::uint64_t>(e.offset) + e.length;
        // An empty asset may start exactly at the end of the file, since its end then equals the
        // file size.
        if (e.offset < indexEnd || end > file.size()) {
            error = "Asset '" + e.name + "' lies outside the file";
            return false;
        }
    }
    out = std::move(entries);
    return true;
}

}  // namespace Engine::AssetBundleFormat
