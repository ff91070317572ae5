#pragma once
// Reusable arrays keyed by element type and exact length. An array is handed
// out with the contents its last user left in it.
#include <unordered_map>
#include <vector>

namespace DataStructures {

class ArraysPool {
public:
    template <typename T>
    static std::vector<T> Get(int size) {
        auto& stack = Stacks<T>()[size < 0 ? 0 : size];
        if (stack.empty()) return std::vector<T>(static_cast<std::size_t>(size < 0 ? 0 : size));
        std::vector<T> array = std::move(stack.back());
        stack.pop_back();
        return array;
    }

    // The array's length is its key; moving it in keeps its storage.
    template <typename T>
    static void Release(std::vector<T>&& array) {
        Stacks<T>()[static_cast<int>(array.size())].push_back(std::move(array));
    }

private:
    template <typename T>
    static std::unordered_map<int, std::vector<std::vector<T>>>& Stacks() {
        static auto* pool = new std::unordered_map<int, std::vector<std::vector<T>>>();
        return *pool;
    }
};

}  // namespace DataStructures
