// Writes shared_data/challenges/GeneratedChallenges.h from the description of
// the shipped challenge sets. Run by hand after the sets change, from the
// repository's root (cmake --build build/dev --target challenge-constants):
//   build/dev/tools/challenge-constants/challenge-constants
//       tools/challenge-constants/ShippedChallenges.json shared_data/challenges/GeneratedChallenges.h
#include <cstdio>
#include <string>

#include "engine/io/Files.h"
#include "shared_data/challenges/ChallengeConstants.h"

// The exit status is 2 for a wrong argument count, 1 for a failed read, parse or write, and 0 both
// when the header was written and when it already matched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: challenge-constants DESCRIPTION.json OUTPUT.h\n");
        return 2;
    }
    const Engine::TextReadResult in = Engine::ReadText(argv[1]);
    if (!in.Ok()) {
        std::fprintf(stderr, "challenge-constants: %s\n", in.Describe().c_str());
        return 1;
    }
    SharedDataSystem::Challenges::ShippedChallenges shipped;
    std::string error;
    // The parser gets only the text, so the path is added to its message here.
    if (!SharedDataSystem::Challenges::ReadShippedChallenges(in.text, shipped, error)) {
        std::fprintf(stderr, "challenge-constants: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string text = SharedDataSystem::Challenges::GenerateChallengeConstants(shipped);
    // A failed read of the old header, as when it does not exist yet, is no error and simply leads
    // to a write. An equal header is left untouched, which keeps its timestamp and spares
    // rebuilding what includes it.
    const Engine::TextReadResult old = Engine::ReadText(argv[2]);
    if (old.Ok() && old.text == text) {
        std::printf("challenge-constants: %s is up to date\n", argv[2]);
        return 0;
    }
    const Engine::FileWriteResult w = Engine::WriteTextAtomic(argv[2], text);
    if (!w.Ok()) {
        std::fprintf(stderr, "challenge-constants: %s\n", w.Describe().c_str());
        return 1;
    }
    std::printf("challenge-constants: wrote %s\n", argv[2]);
    return 0;
}
