/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "engine/testing/TempFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Engine::Testing {

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/sa-test-XXXXXX";
    // mkdtemp overwrites the X's in its buffer; working on a copy keeps pattern intact for the
    // error message.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    _path = buf.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Gives the owner full rights back first, in case a test made the folder read-only. Errors
    // land in ec, so the destructor does not throw for them.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
}

std::string TempFolder::File(std::string_view name) const { return _path + "/" + std::string(name); }

}  // namespace Engine::Testing
