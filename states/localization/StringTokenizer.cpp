/*
 * Cuts a string into tokens in one pass from left to right. SetString hands the old tokens back,
 * sets the positions to zero and calls GotoNext until it returns false; a call starts where the
 * last one ended and adds one token or throws. Tokens are taken from and returned to one
 * process-wide pool without a lock, so all tokenizers must stay on one thread.
 */
#include "states/localization/StringTokenizer.h"

#include <string>

#include "engine/core/Errors.h"

namespace Framework::Localization {

namespace {

constexpr std::size_t kInitialTokenPool = 32;
constexpr std::size_t kInitialTokensPerString = 16;

// Never destroyed: tokenizers kept in other static pools give their tokens
// back here while the process exits.
std::vector<std::unique_ptr<Token>>& TokenPool() {
    static auto* pool = [] {
        auto* p = new std::vector<std::unique_ptr<Token>>();
        p->reserve(kInitialTokenPool);
        return p;
    }();
    return *pool;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

StringTokenizer::StringTokenizer() { _tokens.reserve(kInitialTokensPerString); }

StringTokenizer::~StringTokenizer() {
    for (auto& t : _tokens) DisposeToken(std::move(t));
}

// A reused token still holds its old positions and text view; AddToken overwrites all five fields
// before anyone sees it.
std::unique_ptr<Token> StringTokenizer::GetToken() {
    auto& pool = TokenPool();
    if (pool.empty()) return std::make_unique<Token>();
    std::unique_ptr<Token> t = std::move(pool.back());
    pool.pop_back();
    return t;
}

// Null is dropped, so GetToken never takes an empty pointer out of the pool.
void StringTokenizer::DisposeToken(std::unique_ptr<Token> token) {
    if (token) TokenPool().push_back(std::move(token));
}

std::size_t StringTokenizer::SpareTokenCount() { return TokenPool().size(); }

void StringTokenizer::SetString(std::string_view str) {
    for (auto& t : _tokens) DisposeToken(std::move(t));
    _tokens.clear();
    _string = str;
    _strLength = static_cast<int>(str.size());
    _start = 0;
    _end = 0;
    while (GotoNext()) {
    }
}

// Placeholders come out without their braces, as "{2}" gives "2", while escaped braces stay
// doubled, so this does not rebuild the input.
std::string StringTokenizer::GetConcatenatedTokens() const {
    std::string s;
    for (const auto& t : _tokens) s.append(t->Value());
    return s;
}

void StringTokenizer::Fail(std::string_view what) {
    std::string message(kErrorPrefix);
    message.append(what);
    throw Engine::FormatError(message);
}

void StringTokenizer::AddToken(TokenType type, int begin, int end) {
    std::unique_ptr<Token> t = GetToken();
    t->beginIndex = begin;
    t->endIndex = end;
    // The end is inclusive: for "{0}" at position 0 the token has begin 1, end 1 and count 1.
    t->count = end - begin + 1;
    t->fullStr = _string;
    t->type = type;
    _tokens.push_back(std::move(t));
}

// Returns whether characters are left to read. A path that returns true has moved _end past
// _start, which is what ends the loop in SetString.
bool StringTokenizer::GotoNext() {
    _start = _end;
    if (_start >= _strLength) return false;
    const std::string_view s = _string;
    const auto at = [&](int i) { return s[static_cast<std::size_t>(i)]; };

    if (at(_start) == '{') {
        if (_start + 1 < _strLength && at(_start + 1) == '{') {
            AddToken(TokenType::OpenCurvyBrace, _start, _start + 1);
            _end = _start + 2;
            return _end < _strLength;
        }
        bool digitsOnly = true;
        bool colon = false;
        bool bar = false;
        bool separatorSeen = false;
        bool whiteSpaceSeen = false;
        for (int i = _start + 1; i < _strLength; ++i) {
            const char c = at(i);
            if (c == '}') {
                if (i == _start + 1) Fail("Invalid usage of statement {}. It can't be empty");
                TokenType type = TokenType::Argument;
                // The order of the tests decides mixed forms: "{0:a|b}" is a FormattedArgument,
                // and "{0|a:b}" a NumericCaseArgument because a colon after a bar is not recorded.
                if (!digitsOnly) type = TokenType::StringSubstitution;
                else if (colon) type = TokenType::FormattedArgument;
                else if (bar) type = TokenType::NumericCaseArgument;
                AddToken(type, _start + 1, i - 1);
                _end = i + 1;
                return _end < _strLength;
            }
            if (c == '{') {
                if (!whiteSpaceSeen) Fail("Invalid open brace in the already opened brace -> {text{");
                // "{a {b}": the first brace was plain text after all.
                AddToken(TokenType::Text, _start, i - 1);
                // The second brace becomes the start of the next call, so "{b}" is read as a
                // placeholder of its own.
                _end = i;
                return true;
            }
            if (IsWhiteSpace(c)) whiteSpaceSeen = true;
            if (c == ':') {
                // Only a colon that followed digits was recorded, so "{name:a:b}" and "{0|a:b:c}"
                // pass this check.
                if (colon) Fail("Invalid format for argument something like this -> {0:F:}");
                if (digitsOnly && !bar) colon = true;
                separatorSeen = true;
            } else if (c == '|') {
                if (digitsOnly) bar = true;
                // From here on letters no longer clear digitsOnly; otherwise "{0|coin}" would be
                // taken for a string id. A space before any separator does clear it, so "{0 }"
                // names an id.
                separatorSeen = true;
            } else if (!separatorSeen && !IsDigit(c)) {
                digitsOnly = false;
            }
        }
        // Never closed: the rest of the string is text.
        AddToken(TokenType::Text, _start, _strLength - 1);
        _end = _strLength;
        return false;
    }

    if (at(_start) == '}') {
        if (_start + 1 >= _strLength || at(_start + 1) != '}') {
            Fail("Closing brace doesn't have parentless opened brace");
        }
        AddToken(TokenType::CloseCurvyBrace, _start, _start + 1);
        _end = _start + 2;
        return _end < _strLength;
    }

    // Both braces were handled above, so this run has at least one character.
    int i = _start;
    while (i < _strLength && at(i) != '{' && at(i) != '}') ++i;
    AddToken(TokenType::Text, _start, i - 1);
    _end = i;
    return _end < _strLength;
}

}  // namespace Framework::Localization
