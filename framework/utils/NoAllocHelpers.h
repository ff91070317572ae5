#pragma once
// A list's storage seen as an array, and its count set without a copy.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Errors.h"

namespace Framework::Utils {

class NoAllocHelpers {
public:
    // The list's own elements (empty for no list). Only the live entries are
    // exposed: slots past the count hold no objects in a std::vector.
    template <typename T>
    static std::span<T> ExtractArrayFromListT(std::vector<T>* list) {
        if (list == nullptr) return {};
        return {list->data(), list->size()};
    }

    // Sets the count within the capacity, so it never allocates; new entries
    // are value-initialised.
    template <typename T>
    static void ResizeList(std::vector<T>* list, int size) {
        if (list == nullptr) throw Engine::ArgumentNullError("Value cannot be null.", "list");
        if (size < 0 || static_cast<std::size_t>(size) > list->capacity()) {
            throw Engine::ArgumentError("invalid size to resize.", "list");
        }
        if (static_cast<std::size_t>(size) == list->size()) return;
        list->resize(static_cast<std::size_t>(size));
    }
};

}  // namespace Framework::Utils
