// Hostile term tables: any text read as a table, then every term looked up,
// scanned for slots and formatted with and without arguments, and the
// accessors generated from it. Nothing may crash or hang; a refused table
// leaves the one read before untouched; a text without braces formats to
// itself; a term the table has never reads as missing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "shell/terms/TermAccessors.h"
#include "shell/terms/TermService.h"
#include "shell/terms/TermTable.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Shell::TermTable table;
    std::string error;
    Check(table.Read(R"({"KEEP": "kept"})", error));
    if (!table.Read(text, error)) {
        Check(!error.empty());
        Check(table.Count() == 1 && table.Find("KEEP") != nullptr);
        return 0;
    }

    Shell::TermService::ResetStatic();
    Check(Shell::TermService::AddTable("en", text, "fuzz"));
    for (const auto& [term, value] : table.Terms()) {
        Check(Shell::TermService::GetTranslation(term) == value);
        (void)Shell::ScanSlots(value);
        const std::string token = "{" + term + "}";
        (void)Shell::TermService::Format(token);
        (void)Shell::TermService::Format(value, 12345, -2.5, "{" + term + "}");
        if (value.find_first_of("{}") == std::string::npos) Check(Shell::TermService::Format(value) == value);
    }
    Check(Shell::TermService::GetTranslation(std::string(Shell::TermTable::kMaxTermNameLength + 1, 'X')).starts_with("!{"));
    std::string header;
    if (Shell::TermAccessors::Generate(table, header, error)) Check(header.starts_with("#pragma once\n"));
    Shell::TermService::ResetStatic();
    return 0;
}
