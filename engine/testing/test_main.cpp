#include <gmock/gmock.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Tests read the log through captures; the console shows errors only.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
