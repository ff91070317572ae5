#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Tests read the log through captures; the console shows errors only.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    // No test reaches past this machine, even by mistake.
    Engine::WebRequests::Service().SetHostAllowList({"127.0.0.1", "localhost", "::1"});
    return RUN_ALL_TESTS();
}
