#include "framework/utils/StaticResets.h"

#include <algorithm>

namespace Framework {

std::vector<StaticResets::ResetFn>& StaticResets::List() {
    static std::vector<ResetFn> list;
    return list;
}

void StaticResets::Add(ResetFn fn) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), fn) == list.end()) list.push_back(fn);
}

void StaticResets::RunAll() {
    // A reset may use its class again and add nothing new; copy to be safe.
    const std::vector<ResetFn> list = List();
    for (ResetFn fn : list) fn();
}

}  // namespace Framework
