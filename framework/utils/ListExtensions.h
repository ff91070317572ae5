#pragma once
// Helpers on lists (std::vector): order-free removal, random picks (uniform,
// filtered, seeded), the game's shuffle, resizing with a factory. Random picks
// draw from RandomHelper or from a given PseudoRandom.
//
// Misuse that would read outside the list (the last element of an empty
// list, an index outside it) throws instead of corrupting memory.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/utils/PseudoRandom.h"
#include "framework/utils/RandomHelper.h"

namespace ListExtensionsDetail {

// Scratch lists for filtered picks and hierarchy searches, reused call after
// call so warm calls allocate nothing; a nested call borrows a second one.
template <typename T>
class ScratchList {
public:
    ScratchList() {
        auto& free = Free();
        if (free.empty()) {
            _list = std::make_unique<std::vector<T>>();
        } else {
            _list = std::move(free.back());
            free.pop_back();
        }
    }
    ~ScratchList() {
        _list->clear();
        Free().push_back(std::move(_list));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& List() { return *_list; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Free() {
        static std::vector<std::unique_ptr<std::vector<T>>> free;
        return free;
    }
    std::unique_ptr<std::vector<T>> _list;
};

// Pointers and handles may be empty; plain values are always present.
template <typename E>
bool IsPresent(const E& e) {
    if constexpr (requires { e == nullptr; }) {
        return !(e == nullptr);
    } else {
        return true;
    }
}

inline void RequireNotEmpty(std::size_t count) {
    if (count == 0) throw Engine::InvalidOperationError("The list is empty.");
}

inline void RequireIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw Engine::ArgumentOutOfRangeError("Index was out of range.", "index");
    }
}

}  // namespace ListExtensionsDetail

class ListExtensions {
public:
    template <typename T>
    using NewDefaultListItemDelegate = std::function<T()>;

    // Indices excluded from a random pick (a type of its own, so a list of
    // ints can still be filtered by its elements).
    struct ExceptIndexes {
        std::span<const int> indexes;
    };

    // ---- removal ---------------------------------------------------------

    template <typename T>
    static T& Last(std::vector<T>& list) {
        ListExtensionsDetail::RequireNotEmpty(list.size());
        return list.back();
    }

    template <typename T>
    static T RemoveLast(std::vector<T>& list) {
        ListExtensionsDetail::RequireNotEmpty(list.size());
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // Constant time, order not kept: the last element fills the hole.
    template <typename T>
    static void RemoveAndReplaceByLast(std::vector<T>& list, int indexToRemove) {
        if (list.empty()) return;
        ListExtensionsDetail::RequireIndex(indexToRemove, list.size());
        const auto i = static_cast<std::size_t>(indexToRemove);
        if (i != list.size() - 1) list[i] = std::move(list.back());
        list.pop_back();
    }

    template <typename T>
    static T RemoveRandomElementAndReplaceByLast(std::vector<T>& list) {
        ListExtensionsDetail::RequireNotEmpty(list.size());
        const auto i = static_cast<std::size_t>(GetRandomElementIndex(list));
        T picked = std::move(list[i]);
        if (i != list.size() - 1) list[i] = std::move(list.back());
        list.pop_back();
        return picked;
    }

    // ---- order -----------------------------------------------------------

    template <typename T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        if (list.size() <= 1) return;
        ListExtensionsDetail::RequireIndex(index1, list.size());
        ListExtensionsDetail::RequireIndex(index2, list.size());
        using std::swap;
        swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
    }

    template <typename T>
    static void SwapWithLast(std::vector<T>& list, int index) {
        if (list.size() <= 1) return;
        Swap(list, index, static_cast<int>(list.size()) - 1);
    }

    template <typename T>
    static void Reverse(std::vector<T>& list) {
        Reverse(list, 0, static_cast<int>(list.size()));
    }

    template <typename T>
    static void Reverse(std::vector<T>& list, int startIndex, int length) {
        if (length <= 0) return;
        ListExtensionsDetail::RequireIndex(startIndex, list.size());
        ListExtensionsDetail::RequireIndex(startIndex + length - 1, list.size());
        using std::swap;
        for (int k = 0; k < length / 2; ++k) {
            swap(list[static_cast<std::size_t>(startIndex + k)],
                 list[static_cast<std::size_t>(startIndex + length - 1 - k)]);
        }
    }

    // Identity, not equality: the index of the very object; -1 if none.
    template <typename T>
    static int IndexOf(std::span<T* const> array, const T* value) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (array[i] == value) return static_cast<int>(i);
        }
        return -1;
    }
    template <typename T>
    static int IndexOf(const std::vector<T*>& array, const T* value) {
        return IndexOf(std::span<T* const>(array), value);
    }

    // ---- size ------------------------------------------------------------

    // Past the end: default values fill the gap so the element lands at index.
    template <typename T>
    static void AddOrSetAt(std::vector<T>& list, int index, T element) {
        if (index < 0) throw Engine::ArgumentOutOfRangeError("Index was out of range.", "index");
        const auto i = static_cast<std::size_t>(index);
        if (i < list.size()) {
            list[i] = std::move(element);
            return;
        }
        if (list.capacity() < i + 1) list.reserve(i + 1);
        list.resize(i);
        list.push_back(std::move(element));
    }

    // A negative size empties the list; new items come from the factory when
    // one is given (one call per item), else the type's default.
    template <typename T>
    static void SetSize(std::vector<T>& list, int size, const NewDefaultListItemDelegate<T>& defaultValue = nullptr) {
        const std::size_t target = size > 0 ? static_cast<std::size_t>(size) : 0;
        if (target < list.size()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(target), list.end());
            return;
        }
        if (list.capacity() < target) list.reserve(target);
        while (list.size() < target) {
            if (defaultValue) {
                list.push_back(defaultValue());
            } else {
                list.emplace_back();
            }
        }
    }

    // ---- random picks ----------------------------------------------------

    // [0, count); an empty list gives 0.
    template <typename T>
    static int GetRandomElementIndex(const std::vector<T>& list) {
        return Framework::Utils::RandomHelper::Int(static_cast<int>(list.size()));
    }

    // -1 for an empty list. The seeded draw can reach count; it stays on the
    // last element.
    template <typename T>
    static int GetRandomElementIndex(const std::vector<T>& list, Framework::Utils::PseudoRandom& random) {
        if (list.empty()) return -1;
        return random.Index(static_cast<int>(list.size()));
    }

    // A uniform pick among the elements that except does not contain; -1
    // when none remains.
    template <typename T>
    static int GetRandomElementIndex(const std::vector<T>& list, const std::vector<T>& except) {
        if (list.empty()) return -1;
        if (except.empty()) return Framework::Utils::RandomHelper::Int(static_cast<int>(list.size()));
        return PickFiltered(list.size(), [&](std::size_t i) {
            for (const auto& e : except) {
                if (e == list[i]) return false;
            }
            return true;
        });
    }

    template <typename T>
    static int GetRandomElementIndex(const std::vector<T>& list, ExceptIndexes exceptIndexes) {
        if (list.empty()) return -1;
        if (exceptIndexes.indexes.empty()) return Framework::Utils::RandomHelper::Int(static_cast<int>(list.size()));
        return PickFiltered(list.size(), [&](std::size_t i) {
            for (const int e : exceptIndexes.indexes) {
                if (e == static_cast<int>(i)) return false;
            }
            return true;
        });
    }

    // Among present (non-empty) elements satisfying the predicate; empty
    // elements are skipped without calling it.
    template <typename T, typename Predicate>
        requires std::predicate<Predicate&, const T&>
    static int GetRandomElementIndex(const std::vector<T>& list, Predicate predicate) {
        if (list.empty()) return -1;
        return PickFiltered(list.size(), [&](std::size_t i) {
            return ListExtensionsDetail::IsPresent(list[i]) && predicate(list[i]);
        });
    }

    template <typename T>
    static T& GetRandomElement(std::vector<T>& list) {
        ListExtensionsDetail::RequireNotEmpty(list.size());
        return list[static_cast<std::size_t>(GetRandomElementIndex(list))];
    }

    template <typename T>
    static T& GetRandomElement(std::vector<T>& list, Framework::Utils::PseudoRandom& random) {
        ListExtensionsDetail::RequireNotEmpty(list.size());
        return list[static_cast<std::size_t>(GetRandomElementIndex(list, random))];
    }

    template <typename T, typename Predicate>
        requires std::predicate<Predicate&, const T&>
    static bool GetRandomElement(const std::vector<T>& list, Predicate predicate, T& element) {
        const int i = GetRandomElementIndex(list, predicate);
        if (i < 0) {
            element = T{};
            return false;
        }
        element = list[static_cast<std::size_t>(i)];
        return true;
    }

    // Each position swaps with a position drawn over the whole list.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Framework::Utils::RandomHelper::ShuffleArray(list);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, Framework::Utils::PseudoRandom& random) {
        random.ShuffleArray(list);
    }

private:
    // One pass collecting the passing indices, one draw among them.
    template <typename Pass>
    static int PickFiltered(std::size_t count, Pass pass) {
        ListExtensionsDetail::ScratchList<int> scratch;
        auto& candidates = scratch.List();
        for (std::size_t i = 0; i < count; ++i) {
            if (pass(i)) candidates.push_back(static_cast<int>(i));
        }
        if (candidates.empty()) return -1;
        return candidates[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(candidates.size())))];
    }
};
