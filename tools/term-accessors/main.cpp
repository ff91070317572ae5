// Writes shell/terms/ScriptLocalization.h from the English term table. Run by
// hand after the table changes, from the repository's root
// (cmake --build build/dev --target term-accessors):
//   build/dev/tools/term-accessors/term-accessors content/terms/en.json shell/terms/ScriptLocalization.h
#include <cstdio>
#include <string>

#include "engine/io/Files.h"
#include "shell/terms/TermAccessors.h"
#include "shell/terms/TermTable.h"

// The whole header is built in memory before the output is touched, so a bad term table leaves the
// previous header as it was.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: term-accessors TERMS.json OUTPUT.h\n");
        return 2;
    }
    // The input is read under the term table's own size limit, the old header below under the
    // default one.
    const Engine::TextReadResult in = Engine::ReadText(argv[1], Shell::TermTable::kMaxFileBytes);
    if (!in.Ok()) {
        std::fprintf(stderr, "term-accessors: %s\n", in.Describe().c_str());
        return 1;
    }
    Shell::TermTable table;
    std::string error;
    std::string text;
    // Generate runs only once Read has succeeded, so it never works on a half-read table, and
    // error holds the message of whichever step failed.
    if (!table.Read(in.text, error) || !Shell::TermAccessors::Generate(table, text, error)) {
        std::fprintf(stderr, "term-accessors: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const Engine::TextReadResult old = Engine::ReadText(argv[2]);
    if (old.Ok() && old.text == text) {
        std::printf("term-accessors: %s is up to date\n", argv[2]);
        return 0;
    }
    const Engine::FileWriteResult w = Engine::WriteTextAtomic(argv[2], text);
    if (!w.Ok()) {
        std::fprintf(stderr, "term-accessors: %s\n", w.Describe().c_str());
        return 1;
    }
    std::printf("term-accessors: wrote %s\n", argv[2]);
    return 0;
}
