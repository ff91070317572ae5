// Arbitrary format strings and argument lists through FormatString, over a
// small table whose strings substitute each other (one names itself): no
// crash, a tokenizer pool that does not grow, and an empty builder after an
// error.
//
// Input: the format string, then NUL-separated arguments; an argument's
// first byte picks its kind (text, integer, real).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "states/localization/Localization.h"

using Framework::Localization::FormatArg;
using Framework::Localization::Localization;

namespace {

// Rows a and b name each other and self names itself, so only the substitution depth limit ends
// their expansion. A failed load aborts, since the run would otherwise go on without these
// strings.
void LoadTable() {
    const char* book =
        "<Workbook><Worksheet ss:Name=\"S\"><Table>"
        "<Row><Cell><Data>id</Data></Cell><Cell><Data>en</Data></Cell></Row>"
        "<Row><Cell><Data>a</Data></Cell><Cell><Data>A{0}{b}</Data></Cell></Row>"
        "<Row><Cell><Data>b</Data></Cell><Cell><Data>{1|x|y|z}{a}</Data></Cell></Row>"
        "<Row><Cell><Data>self</Data></Cell><Cell><Data>{self}</Data></Cell></Row>"
        "<Row><Cell><Data>bad</Data></Cell><Cell><Data>{}</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    if (!Localization::LoadLocalizationsFromText(book, "FuzzTable")) std::abort();
}

// Text arguments are views, so their characters are copied into keep, which must outlive the
// returned argument.
FormatArg MakeArg(std::string_view piece, std::vector<std::string>& keep) {
    if (piece.empty()) return FormatArg(std::string_view{});
    const std::string_view rest = piece.substr(1);
    // The digits make handy seeds: '0' gives an integer, '1' a real and '2' a text. "0A" becomes
    // 65 - 1000 = -935.
    switch (static_cast<unsigned char>(piece[0]) % 3) {
        case 0: {
            std::int64_t v = 0;
            for (char c : rest) v = v * 31 + static_cast<unsigned char>(c);
            return FormatArg(v - 1000);
        }
        case 1: {
            double v = 0.0;
            for (char c : rest) v = v * 1.7 + static_cast<unsigned char>(c) - 100.0;
            return FormatArg(v);
        }
        default: keep.emplace_back(rest); return FormatArg(std::string_view(keep.back()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs once per process, with the console silenced before the table is loaded.
    static const bool ready = (Engine::Log::SetConsoleEnabled(false), LoadTable(), true);
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view format = input.substr(0, cut);
    std::vector<std::string> keep;
    // Matches the limit of 16 arguments below. Growing the vector would move its strings, and
    // views of short ones could then dangle.
    keep.reserve(16);
    std::vector<FormatArg> args;
    if (cut != std::string_view::npos) {
        std::string_view rest = input.substr(cut + 1);
        while (args.size() < 16) {
            const std::size_t next = rest.find('\0');
            // With no further NUL, next is npos and the piece runs to the end. Input ending in a
            // NUL therefore adds an empty text argument.
            args.push_back(MakeArg(rest.substr(0, next), keep));
            if (next == std::string_view::npos) break;
            rest.remove_prefix(next + 1);
        }
    }
    (void)Localization::FormatString(format, std::span<const FormatArg>(args));
    // The first call may fill the pool up to the depth it needs, so the count is taken after it;
    // an identical second call must leave that count unchanged.
    const std::size_t spare = Localization::SpareTokenizerCount();
    (void)Localization::FormatString(format, std::span<const FormatArg>(args));
    if (Localization::SpareTokenizerCount() != spare) std::abort();
    // Text left in the shared builder by the calls above would show up here.
    if (Localization::FormatString("plain", std::span<const FormatArg>()) != "plain") std::abort();
    return 0;
}
