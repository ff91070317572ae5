// Web requests inside the frame: completion at the async stage, routines
// waiting on a request, and quit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TestHttpServer.h"
#include "engine/time/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

struct Owner : IRoutineOwner {
    std::string_view RoutineOwnerType() const override { return "Downloader"; }
    std::string RoutineOwnerPath() const override { return "Root/Downloader"; }
};

class WebRequestFrameTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        server = Testing::TestHttpServer::Http();
        server->Server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server->Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps the answer back well past the two 1/60 s steps of the quit test, so the
            // request is still in flight when the quit arrives.
            server->Hold(10s);
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // WebRequests is reached through static calls and is not owned by the fixture, so it is
        // shut down here, while the server member still exists.
        WebRequests::Shutdown();
        EngineTest::TearDown();
    }

    // Steps frames until done, bounded.
    void StepUntil(const WebRequest& request) {
        // At 2 ms or more a round, 3000 rounds allow at least 6 s. Running out is not reported
        // here, so the caller has to check IsDone itself.
        for (int i = 0; i < 3000 && !request.IsDone(); ++i) {
            runtime.Step(1.0f / 60.0f);
            if (!request.IsDone()) std::this_thread::sleep_for(2ms);
        }
    }

    Runtime runtime;
    Owner owner;
    std::unique_ptr<Testing::TestHttpServer> server;
};

// The handle is taken by value, so the coroutine frame holds its own copy. The two references must
// outlive the routine.
Routine Await(WebRequest request, std::vector<std::int64_t>& resumedAt, std::string& text) {
    co_yield request.Operation();
    resumedAt.push_back(Time::FrameCount());
    text = request.Text();
}

TEST_F(WebRequestFrameTest, CompletesAtTheAsyncStageAndResumesWaitingRoutinesThatFrame) {
    // Both start values are ones the checks reject, so a callback that never runs fails the test.
    FrameStage stageSeen = FrameStage::None;
    std::int64_t callbackFrame = -1;
    auto request = WebRequests::Get(server->Url("/hello"), [&](WebRequest&) {
        stageSeen = runtime.Stage();
        callbackFrame = Time::FrameCount();
    });
    std::vector<std::int64_t> resumedAt;
    std::string text;
    runtime.Routines().Start(&owner, Await(request, resumedAt, text));
    StepUntil(request);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(stageSeen, FrameStage::Routines);
    ASSERT_EQ(resumedAt.size(), 1u);
    EXPECT_EQ(resumedAt[0], callbackFrame);
    EXPECT_EQ(text, "hello");
}

TEST_F(WebRequestFrameTest, QuitAbortsPendingRequestsWithoutCallbacks) {
    int calls = 0;
    auto request = WebRequests::Get(server->Url("/slow"), [&](WebRequest&) { ++calls; });
    runtime.Step(1.0f / 60.0f);
    runtime.RequestQuit();
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_EQ(WebRequests::Service().PendingCount(), 0u);
    // Ends the held handler first, then polls once more, so a late answer would have its chance to
    // raise calls.
    server.reset();
    WebRequests::PollCompletions();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Engine
