/*
 * Checks the tokenizer on its own, then Localization::FormatString on top of it, with tables of
 * inputs and expected results. The formatting tests load a small workbook whose strings refer to
 * each other, to themselves or are malformed. The sizes of the shared pools are compared before
 * and after calls to show that tokens and tokenizers are returned even when a string throws.
 */
#include "states/localization/StringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "states/localization/Localization.h"

namespace {

using Engine::LogLevel;
using Framework::Localization::FormatArg;
using Framework::Localization::Language;
using Framework::Localization::Localization;
using Framework::Localization::StringTokenizer;
using Framework::Localization::TokenType;

// Spelled out here and not taken from StringTokenizer::kErrorPrefix, so a change to that constant
// makes the message test fail.
constexpr std::string_view kPrefix = "StringTokenizer has invalid input String format: ";

std::string Row(std::string_view id, std::string_view en) {
    return "<Row><Cell><Data>" + std::string(id) + "</Data></Cell><Cell><Data>" + std::string(en) +
           "</Data></Cell></Row>";
}

class FormatStringTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // A workbook left loaded by another test would make the load below do nothing.
        Localization::ResetStatic();
        Localization::SetCurrentLanguage(Language::EN);
        // "outer" leads to "bad", so its fault appears two substitutions down; "loop" names itself
        // and ends only at the depth limit.
        const std::string book = "<Workbook><Worksheet ss:Name=\"S\"><Table>" + Row("id", "en") +
                                 Row("greeting", "Hello, {0}") + Row("name", "Sam") + Row("loop", "x{loop}") +
                                 Row("bad", "oops {}") + Row("outer", "[{bad}]") + "</Table></Worksheet></Workbook>";
        ASSERT_TRUE(Localization::LoadLocalizationsFromText(book, "Formats"));
    }
    void TearDown() override {
        Localization::ResetStatic();
        EngineTest::TearDown();
    }
};

TEST(StringTokenizerTest, CutsTokensWithPositionsIntoTheString) {
    StringTokenizer t;
    // The last part, "{a {b}", has a space before the second brace, so "{a " turns into text;
    // without the space it would throw.
    const std::string s = "Got {0|a|b|c} {{x}} {1:F2}{2}{name}{a {b}";
    t.SetString(s);
    struct Expected {
        TokenType type;
        std::string_view value;
    } expected[] = {
        {TokenType::Text, "Got "},          {TokenType::NumericCaseArgument, "0|a|b|c"},
        {TokenType::Text, " "},             {TokenType::OpenCurvyBrace, "{{"},
        {TokenType::Text, "x"},             {TokenType::CloseCurvyBrace, "}}"},
        {TokenType::Text, " "},             {TokenType::FormattedArgument, "1:F2"},
        {TokenType::Argument, "2"},         {TokenType::StringSubstitution, "name"},
        {TokenType::Text, "{a "},           {TokenType::StringSubstitution, "b"},
    };
    // Stops here on a wrong count, since the loop indexes the tokens by the expected list.
    ASSERT_EQ(t.Tokens().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(t.Tokens()[i]->type, expected[i].type) << i;
        EXPECT_EQ(t.Tokens()[i]->Value(), expected[i].value) << i;
        EXPECT_EQ(t.Tokens()[i]->fullStr.data(), s.data()) << "tokens point into the string";
    }
    EXPECT_EQ(t.GetConcatenatedTokens(), "Got 0|a|b|c {{x}} 1:F22name{a b");

    const std::size_t spare = StringTokenizer::SpareTokenCount();
    t.SetString("plain");
    // The 12 old tokens go back and "plain" takes one out again, so the pool grows by 11.
    EXPECT_EQ(StringTokenizer::SpareTokenCount(), spare + std::size(expected) - 1) << "tokens go back to the pool";
}

TEST(StringTokenizerTest, MalformedStringsThrowTheExactMessages) {
    struct Case {
        const char* input;
        const char* message;
    } cases[] = {
        {"{}", "Invalid usage of statement {}. It can't be empty"},
        {"a } b", "Closing brace doesn't have parentless opened brace"},
        {"end}", "Closing brace doesn't have parentless opened brace"},
        {"{a{b}", "Invalid open brace in the already opened brace -> {text{"},
        {"{0:F:}", "Invalid format for argument something like this -> {0:F:}"},
    };
    for (const Case& c : cases) {
        StringTokenizer t;
        try {
            t.SetString(c.input);
            // Reached only when SetString did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.input << " was taken";
        } catch (const Engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(kPrefix) + c.message) << c.input;
        }
    }
}

TEST_F(FormatStringTest, ValidStrings) {
    struct Case {
        std::string_view format;
        std::vector<FormatArg> args;
        std::string_view expected;
    } cases[] = {
        {"{{0}}", {FormatArg(7)}, "{0}"},
        {"a{0}b", {}, "ab"},
        {"{5}", {FormatArg("x")}, ""},
        {"{0} and {1}", {FormatArg("x"), FormatArg(2)}, "x and 2"},
        {"{0:F2}", {FormatArg(3.14159)}, "3.14"},
        {"{0:N0}", {FormatArg(1234567)}, "1,234,567"},
        {"{0:F2}", {FormatArg("text")}, "text"},
        {"{0|голос|голоса|голосов}", {FormatArg(1)}, "1 голос"},
        {"{0|голос|голоса|голосов}", {FormatArg(3)}, "3 голоса"},
        {"{0|голос|голоса|голосов}", {FormatArg(11)}, "11 голосов"},
        {"{0|голос|голоса|голосов}", {FormatArg(21)}, "21 голос"},
        {"{0|coin|coins}", {FormatArg(21)}, "21 coin"},
        {"{0|coin|coins}", {FormatArg(11)}, "11 coins"},
        {"{0|coin|coins}", {FormatArg(3)}, "3 coins"},
        {"{0|coin}", {FormatArg(5)}, "5 "},
        {"{0|a|b|c}", {FormatArg("21")}, "21 a"},
        {"{0|a|b|c}", {FormatArg(21.0)}, "21 a"},
        {"{0|a|b|c}", {}, ""},
        {"Open {brace", {}, "Open {brace"},
        {"Open { ", {}, "Open { "},
        {"{greeting}!", {FormatArg("Ann")}, "Hello, Ann!"},
        {"{a {name}", {}, "{a Sam"},
    };
    // With three forms 1 and 21 take the first, 3 the second and 11 the third; with two forms 3
    // and 11 both take the second. A single form leaves 5 with nothing after the space. A numeric
    // string or a whole double counts like an integer. Arguments are passed down, so "{greeting}"
    // puts "Ann" into "Hello, {0}".
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::FormatString(c.format, std::span<const FormatArg>(c.args)), c.expected) << c.format;
    }
    // A placeholder without an argument, such as "{5}", gives empty text silently; it is not a
    // warning.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
    // 2.25 is held exactly in a float and lies halfway between 2.2 and 2.3; the expected result is
    // the lower one.
    EXPECT_EQ(Localization::FormatString("{0}-{1:F1}-{2}", "a", 2.25f, 3u), "a-2.2-3");
}

TEST_F(FormatStringTest, WarnedPlaceholders) {
    // The value and the space after it are still written; only the plural form is left out.
    EXPECT_EQ(Localization::FormatString("{0|a|b|c}", "many"), "many ");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "\"many\" is not a whole number for the plural"));
    EXPECT_EQ(Localization::FormatString("{nothing}"), "!!nothing!!");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Localization]: String id 'nothing' is not found"));
    // Eight nested copies write one "x" each, and the ninth is replaced by the id in "!!".
    EXPECT_EQ(Localization::FormatString("{loop}"), "xxxxxxxx!!loop!!") << "a string naming itself stops at depth 8";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "String id 'loop' is substituted more than 8 levels deep"));
}

TEST_F(FormatStringTest, MalformedStringsAreLoggedAndShownUnformatted) {
    AllowErrors();
    struct Case {
        std::string_view input;
        std::string_view message;
    } cases[] = {
        {"{}", "Invalid usage of statement {}. It can't be empty"},
        {"lone }", "Closing brace doesn't have parentless opened brace"},
        {"{a{b}", "Invalid open brace in the already opened brace -> {text{"},
        {"{0:F:}", "Invalid format for argument something like this -> {0:F:}"},
        {"{outer}", "Invalid usage of statement {}. It can't be empty"},
        {"{0:Q}", "Format specifier was invalid."},
    };
    // A first pass fills the pool with as many tokenizers as the deepest case
    // takes ("{outer}" fails two substitutions down); none may be lost later.
    for (const Case& c : cases) (void)Localization::FormatString(c.input, 1.5);
    const std::size_t spare = Localization::SpareTokenizerCount();
    // "{outer}" holds three tokenizers at once: for the input, for "[{bad}]" and for "oops {}".
    ASSERT_GE(spare, 3u);
    for (const Case& c : cases) {
        log.Clear();
        // The whole input comes back, without the "[" of "outer" or other partial text. "{0:Q}" is
        // well formed for the tokenizer and fails only when the number is formatted.
        EXPECT_EQ(Localization::FormatString(c.input, 1.5), c.input);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string(c.message) + " (in \"" + std::string(c.input) +
                                                           "\"); the string is shown unformatted"))
            << c.input;
        EXPECT_EQ(Localization::SpareTokenizerCount(), spare) << c.input << ": every tokenizer went back";
        EXPECT_EQ(Localization::FormatString("after"), "after") << c.input << ": the builder was emptied";
    }
}

TEST_F(FormatStringTest, WarmFormattingAllocatesOnlyTheResult) {
    const std::string_view format = "{0} has {1|очко|очка|очков} and {2:F1}";
    // The first calls may allocate while the pools and the builder grow to the size this format
    // needs.
    for (int i = 0; i < 3; ++i) (void)Localization::FormatString(format, "Sam", 25, 1.5);
    Engine::Testing::AllocationScope scope;
    const std::string text = Localization::FormatString(format, "Sam", 25, 1.5);
    // The text is 29 bytes in UTF-8, too long for the usual in-place buffer of std::string, so the
    // returned string accounts for the one allocation.
    EXPECT_EQ(scope.Allocations(), 1u);
    EXPECT_EQ(text, "Sam has 25 очков and 1.5");
}

}  // namespace
