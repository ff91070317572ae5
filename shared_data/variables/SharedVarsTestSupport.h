#pragma once
// Helpers of the shared-variable tests: a fixture that starts and ends every
// test with the variables as a fresh process has them, and a listener that
// records what it heard.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/testing/EngineTest.h"
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem::Testing {

using Variables::Generated::SharedVars;

class SharedVarsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override { SharedVars::ResetStatics(); }
    void TearDown() override {
        SharedVars::ResetStatics();
        EngineTest::TearDown();
    }
};

// Records every value it hears; `then` runs after recording.
template <typename T>
struct Heard {
    std::vector<T> values;
    std::function<void(T)> then;

    void On(T v) {
        values.push_back(v);
        if (then) then(v);
    }
    Engine::Action<T> Listener() { return Engine::Delegate::Of<&Heard::On>(this); }
};

}  // namespace SharedDataSystem::Testing
