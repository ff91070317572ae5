#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

int main(int argc, char** argv) {
    // Mesa's software rasteriser starts a thread pool per context and lets it
    // wind down while the process exits; the leak checker that runs at exit
    // can then walk a thread that is half gone and crash after every test has
    // passed. Tests draw tiny targets: rasterise on the calling thread.
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    ::testing::InitGoogleMock(&argc, argv);
    // Tests read the log through captures; the console shows errors only.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    // No test reaches past this machine, even by mistake.
    Engine::WebRequests::Service().SetHostAllowList({"127.0.0.1", "localhost", "::1"});
    return RUN_ALL_TESTS();
}
