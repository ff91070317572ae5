#pragma once
// Cuts a localised string into text, escaped braces and placeholders, one
// token per brace group:
//
//   "Got {0|coin|coins|coins} {{x}}"  ->  Text "Got ", NumericCaseArgument
//   "0|coin|coins|coins", Text " ", OpenCurvyBrace, Text "x", CloseCurvyBrace
//
// A placeholder of digits is an Argument, with ":" a FormattedArgument, with
// "|" a NumericCaseArgument; anything else names another string id
// (StringSubstitution). Tokens hold positions into the string, never copies,
// and come from a shared pool, so a warm tokenizer allocates nothing.
// Malformed strings throw Engine::FormatError.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Localization {

enum class TokenType : std::uint8_t {
    Text = 0,
    OpenCurvyBrace = 1,
    CloseCurvyBrace = 2,
    Argument = 3,
    FormattedArgument = 4,
    NumericCaseArgument = 5,
    StringSubstitution = 6,
};

class Token {
public:
    int beginIndex = 0;
    int endIndex = 0;  // inclusive
    int count = 0;
    std::string_view fullStr;
    TokenType type = TokenType::Text;

    std::string_view Value() const {
        return fullStr.substr(static_cast<std::size_t>(beginIndex), static_cast<std::size_t>(count));
    }
};

class StringTokenizer {
public:
    StringTokenizer();
    ~StringTokenizer();
    StringTokenizer(const StringTokenizer&) = delete;
    StringTokenizer& operator=(const StringTokenizer&) = delete;

    static constexpr std::string_view kErrorPrefix = "StringTokenizer has invalid input String format: ";

    // Returns the current tokens to the pool and tokenizes str, which must
    // outlive the tokens. Throws Engine::FormatError on a malformed string
    // (the tokens read before the fault stay until the next call).
    void SetString(std::string_view str);
    const std::vector<std::unique_ptr<Token>>& Tokens() const { return _tokens; }
    std::string GetConcatenatedTokens() const;

    static std::unique_ptr<Token> GetToken();
    static void DisposeToken(std::unique_ptr<Token> token);
    static std::size_t SpareTokenCount();

private:
    bool GotoNext();
    void AddToken(TokenType type, int begin, int end);
    [[noreturn]] static void Fail(std::string_view what);

    std::string_view _string;
    int _strLength = 0;
    int _start = 0;
    int _end = 0;
    std::vector<std::unique_ptr<Token>> _tokens;
};

}  // namespace Framework::Localization
