/*
 * Checks positional formatting, the text of nested exceptions and the log's stored entries. The
 * format cases compare whole strings, the error test builds a real two-level exception, and the
 * log test reads back what it logged in order.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

TEST(Format, PositionalHoles) {
    struct Case {
        std::string got, want;
    };
    // "{2} stays" has a single argument, so index 2 is out of range and the hole is left as
    // written; "open {" ends before any digit and keeps its brace.
    const Case cases[] = {
        {Format("{0} of {1}", 3, "five"), "3 of five"},
        {Format("{1}{0}{1}", 'a', 'b'), "bab"},
        {Format("{{0}} {0}", 7), "{0} 7"},
        {Format("{2} stays", 1), "{2} stays"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f), "1"},
        {Format("{0}|{1}", true, -12LL), "True|-12"},
        {Format("open {", 1), "open {"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Errors, FullDescriptionJoinsInnerCauses) {
    try {
        try {
            throw ArgumentError("bad list", "list");
        } catch (...) {
            // This has to run inside the catch block, because it captures the exception being
            // handled as the inner cause.
            std::throw_with_nested(InvalidOperationError("outer"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(FullDescription(e), "InvalidOperationError: outer ---> ArgumentError: bad list");
    }
}

class LogTest : public Testing::EngineTest {};

TEST_F(LogTest, KeepsTextExactlyAndAddsTags) {
    Log::Info("plain");
    LogTag{"[PoolManager] "}.Warning("busy");
    ExpectError("Couldn't register NULL service");
    Log::Error("Couldn't register NULL service");
    const std::vector<Testing::LogEntry> want = {
        {LogLevel::Info, "plain"},
        {LogLevel::Warning, "[PoolManager] busy"},
        {LogLevel::Error, "Couldn't register NULL service"},
    };
    EXPECT_EQ(log.Entries(), want);
    EXPECT_EQ(log.CountTagged("[PoolManager] "), 1u);
}

}  // namespace
}  // namespace Engine
