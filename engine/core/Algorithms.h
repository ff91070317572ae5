#pragma once
// Sorting for the game's comparators, several of which are not strict weak
// orders (a "<=" test, a three-way compare that never answers equal, or one
// whose criteria disagree). std::sort may read out of bounds with those;
// this insertion sort cannot.
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
// True when `a` must move in front of `b`. A three-way comparator
// (negative, zero, positive) says so with compare(a, b) < 0. A bool one must
// say "a before b" but not "b before a": a non-strict "<=" then treats equal
// elements as equal instead of swapping them, and for a strict "<" the second
// call is always false and changes nothing.
template <typename Compare, typename T>
bool SortsBefore(Compare& compare, const T& a, const T& b) {
    using Result = std::invoke_result_t<Compare&, const T&, const T&>;
    if constexpr (std::same_as<std::remove_cvref_t<Result>, bool>) {
        return std::invoke(compare, a, b) && !std::invoke(compare, b, a);
    } else {
        return std::invoke(compare, a, b) < 0;
    }
}
}  // namespace Detail

// Stable: an element moves in front of an earlier one only while the
// comparator says it sorts strictly before it, so equal elements keep their
// order, also under "<=". Any comparator is safe: every access stays inside
// [first, last) and each element is tested at most once against each earlier
// one, so the sort ends after at most n(n-1)/2 tests (two calls each for a
// bool comparator). No allocation.
template <std::random_access_iterator It, typename Compare>
void InsertionSort(It first, It last, Compare compare) {
    if (last - first < 2) return;
    for (It i = first + 1; i != last; ++i) {
        if (!Detail::SortsBefore(compare, *i, *(i - 1))) continue;
        auto value = std::move(*i);
        It hole = i;
        do {
            *hole = std::move(*(hole - 1));
            --hole;
        } while (hole != first && Detail::SortsBefore(compare, value, *(hole - 1)));
        *hole = std::move(value);
    }
}

template <std::random_access_iterator It>
void InsertionSort(It first, It last) {
    InsertionSort(first, last, std::less<>{});
}

// Whole container (vector, array, span...).
template <typename Range, typename Compare = std::less<>>
    requires requires(Range& r) {
        std::begin(r);
        std::end(r);
    }
void InsertionSort(Range& range, Compare compare = {}) {
    InsertionSort(std::begin(range), std::end(range), std::move(compare));
}

}  // namespace Engine
