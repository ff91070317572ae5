#pragma once
// Base fixture for engine and game tests: captures the log and fails a test
// on an error it did not declare with ExpectError / AllowErrors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"

namespace Engine::Testing {

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Declares an error message this test expects (exact text).
    void ExpectError(std::string text) { _expectedErrors.push_back(std::move(text)); }
    // Any error goes (for tests about failure paths with many messages).
    void AllowErrors() { _allowAnyError = true; }

    LogCapture log;

private:
    std::vector<std::string> _expectedErrors;
    bool _allowAnyError = false;
};

}  // namespace Engine::Testing
