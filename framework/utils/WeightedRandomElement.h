#pragma once
// Base of configured items picked by weight (lucky-wheel sectors, game-over
// memes, bot profiles). A disabled item weighs nothing, so it never wins.
#include <concepts>
#include <cstddef>
#include <type_traits>

namespace Framework::Utils {

class WeightedRandomElement {
public:
    WeightedRandomElement() = default;
    virtual ~WeightedRandomElement() = default;
    WeightedRandomElement(const WeightedRandomElement&) = default;
    WeightedRandomElement& operator=(const WeightedRandomElement&) = default;

    // 0 while disabled, else the stored weight.
    float Weight() const { return _enabled ? weight : 0.0f; }
    // Never below 0.
    void SetWeight(float value) { weight = value > 0.0f ? value : 0.0f; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }

    float weight = 1.0f;

private:
    bool _enabled = true;
};

// Read by editor tooling only.
struct WeightedRandomElementConfigAttribute {
    bool DrawWeightBarWithRelativeOffset = false;
};

namespace Detail {

// Lists hold the items by value or through (smart) pointers and handles.
template <typename E>
auto* AsPointer(const E& e) {
    if constexpr (std::is_pointer_v<E>) {
        return e;
    } else if constexpr (requires { e.get(); }) {
        return e.get();
    } else if constexpr (requires { e.Get(); }) {
        return e.Get();
    } else {
        return &e;
    }
}

// A list of weighted items (by value, pointer or handle).
template <typename List>
concept WeightedList = requires(const List& list) {
    { AsPointer(*list.begin())->Weight() } -> std::convertible_to<float>;
    list.size();
};

template <typename List>
float WeightedListSum(const List& list) {
    float sum = 0.0f;
    for (const auto& item : list) {
        if (const auto* p = AsPointer(item)) sum += p->Weight();
    }
    return sum;
}

// The first qualifying index whose running sum reaches r; -1 when none does.
template <typename List>
int PickWeighted(const List& list, float r) {
    float sum = 0.0f;
    int index = 0;
    for (const auto& item : list) {
        const auto* p = AsPointer(item);
        if (p != nullptr && p->Weight() > 0.0f) {
            sum += p->Weight();
            if (r <= sum) return index;
        }
        ++index;
    }
    return -1;
}

template <typename List>
auto ElementAt(const List& list, int index) -> decltype(AsPointer(*list.begin())) {
    if (index < 0) return nullptr;
    return AsPointer(list[static_cast<std::size_t>(index)]);
}

}  // namespace Detail

}  // namespace Framework::Utils
