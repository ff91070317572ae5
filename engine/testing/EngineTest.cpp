/*
 * After each test, reports every captured Error entry whose text was not declared beforehand,
 * unless the test allowed all errors.
 */
#include "engine/testing/EngineTest.h"

#include <algorithm>

namespace Engine::Testing {

void EngineTest::TearDown() {
    if (_allowAnyError) return;
    for (const auto& e : log.Entries()) {
        if (e.level != LogLevel::Error) continue;
        const bool declared =
            std::find(_expectedErrors.begin(), _expectedErrors.end(), e.text) != _expectedErrors.end();
        // A declared error that never came does not fail the test.
        EXPECT_TRUE(declared) << "undeclared error logged: " << e.text;
    }
}

}  // namespace Engine::Testing
