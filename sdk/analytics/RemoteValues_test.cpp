// Remote values as text: the typed reads and the configuration document.
#include "sdk/analytics/RemoteValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace ZentiqSDK::RemoteValues {
namespace {

// Covers both edges of the int range and the first value past each, then blank text, stray
// characters, a fraction, doubled signs and a hex prefix.
TEST(RemoteValues, IntsReadWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"12", 12},          {" -3 ", -3},       {"+7", 7},         {"0", 0},
        {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"", std::nullopt},  {"   ", std::nullopt}, {"x12", std::nullopt}, {"12x", std::nullopt},
        {"1.5", std::nullopt}, {"++1", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt},
    };
    // The streamed text names the failing row, and EXPECT_EQ lets the remaining rows run.
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(RemoteValues, FloatsReadTheInvariantFormWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The finite values, such as 0.5 and -0.25, are exact in binary, so plain equality is enough.
    const Case cases[] = {
        {"1.5", 1.5f},    {" -2e3 ", -2000.0f}, {".5", 0.5f},   {"-.25", -0.25f}, {"+4", 4.0f},
        {"7", 7.0f},      {"1,5", std::nullopt}, {"1.", std::nullopt}, {"", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}, {"--1", std::nullopt},
        {"+-1", std::nullopt}, {"1.5abc", std::nullopt}, {"[1]", std::nullopt}, {"\"1\"", std::nullopt},
    };
    // A locale with a decimal comma, where the machine has one, must change nothing.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale the machine lacks and changes nothing, so that round
        // is skipped.
        if (std::setlocale(LC_ALL, locale) == nullptr) continue;
        for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << "'" << c.text << "' in " << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // name was kept as a string because later setlocale calls may overwrite the returned buffer.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(RemoteValues, TheDocumentIsAnObjectOfTexts) {
    const Document doc = ParseDocument(R"({"s":"a b","i":12,"f":1.5,"b":false,"o":{"x":1},"l":[1],"z":null})");
    ASSERT_TRUE(doc.ok) << doc.error;
    // The object, the list and the null must be absent, not present as empty texts.
    EXPECT_EQ(doc.values, (std::map<std::string, std::string, std::less<>>{
                              {"s", "a b"}, {"i", "12"}, {"f", "1.5"}, {"b", "false"}}));
    // Broken JSON and valid JSON of the wrong kind must fail alike, with an error and no values.
    for (const char* bad : {"", "[1,2]", "\"text\"", "{\"a\":", "12"}) {
        const Document d = ParseDocument(bad);
        EXPECT_FALSE(d.ok) << bad;
        EXPECT_FALSE(d.error.empty()) << bad;
        EXPECT_TRUE(d.values.empty()) << bad;
    }
}

}  // namespace
}  // namespace ZentiqSDK::RemoteValues
