// Writes content/text/nicknames_bin, the bots' nickname list, from the
// committed names (one a line). Run by hand after the names change, from the
// repository's root (cmake --build build/dev --target nicknames):
//   build/dev/tools/nicknames/nicknames tools/nicknames/Nicknames.txt content/text/nicknames_bin
// shell_tests checks that the committed file matches the names.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "shell/FakeNames.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nicknames NAMES.txt OUTPUT\n");
        return 2;
    }
    const Engine::TextReadResult in = Engine::ReadText(argv[1]);
    if (!in.Ok()) {
        std::fprintf(stderr, "nicknames: %s\n", in.Describe().c_str());
        return 1;
    }
    std::string error;
    std::vector<std::string> names;
    if (!Shell::FakeNames::ParseNameList(in.text, names, error)) {
        std::fprintf(stderr, "nicknames: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const Engine::Bytes bytes = Shell::FakeNames::Encode(names);
    const Engine::FileReadResult old = Engine::ReadFile(argv[2]);
    if (old.Ok() && old.bytes == bytes) {
        std::printf("nicknames: %s is up to date\n", argv[2]);
        return 0;
    }
    const Engine::FileWriteResult w = Engine::WriteFileAtomic(argv[2], bytes);
    if (!w.Ok()) {
        std::fprintf(stderr, "nicknames: %s\n", w.Describe().c_str());
        return 1;
    }
    std::printf("nicknames: wrote %zu names to %s\n", names.size(), argv[2]);
    return 0;
}
