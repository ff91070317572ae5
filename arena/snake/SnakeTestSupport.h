#pragma once
// Fixed tuning for the snake tests, read from arena/snake/testdata (so a
// retune of the shipped settings moves no test): spacing 10, speed 100, a
// weight table 0, 10, 20 ... (entry i = 10 i), a burn of 10 per second, size
// 40 .. 100 .. 150.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Arena::Testing {

inline std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/" + relative;
}

template <typename T>
bool LoadTuning(const std::string& file, T& out) {
    const auto text = Engine::ReadText(SourcePath(file));
    if (!text.Ok()) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
    }
    const auto result = Engine::Json::ReadOver(text.text, out);
    EXPECT_TRUE(result.Ok()) << file << ": " << result.Describe();
    out.OnInit();
    return result.Ok();
}

struct TestTuning {
    SnakeConfig config;
    SnakeViewConfig viewConfig;

    TestTuning() {
        LoadTuning("arena/snake/testdata/SnakeConfig.json", config);
        LoadTuning("arena/snake/testdata/SnakeViewConfig.json", viewConfig);
    }
};

}  // namespace Arena::Testing
