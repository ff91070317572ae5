// The term service: look-up with the English fallback and the "!{TERM}!"
// marker, two-pass formatting, the language choice, and the table reader.
#include "shell/terms/TermService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/platform/Device.h"
#include "engine/testing/EngineTest.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermTable.h"

namespace Shell {
namespace {

using Engine::LogLevel;

// Gives each test a small English table and a German one that lacks most of the terms, so the
// fallback can be seen. English is current at the start, since the reset in SetUp selects it and
// AddTable does not change the language.
class TermServiceTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::AddTable("en", R"({
            "PLAY": "Play", "OK": "OK", "COMPLETED!": "Completed!",
            "YOUR_BEST_LENGTH": "Best: {0}", "HORNS": "horns {0}", "PRICE": "{0:N0} {HORNS}",
            "BRACES": "{{0}} {0}", "NESTED": "[{PLAY}]", "HUD/LEADERBOARD_YOU": "You"})",
                                          "en.json"));
        ASSERT_TRUE(TermService::AddTable("de", R"({"PLAY": "Spielen", "YOUR_BEST_LENGTH": "Beste: {0}"})", "de.json"));
    }
    void TearDown() override {
        // The service's state is static and would otherwise carry over into the next test, so it
        // is reset here as well as in SetUp.
        TermService::ResetStatic();
        Engine::Device::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(TermServiceTest, LooksUpTheCurrentLanguageThenEnglishThenMarksTheTermMissing) {
    EXPECT_EQ(TermService::GetTranslation("PLAY"), "Play");
    TermService::SetLanguage("de");
    EXPECT_EQ(TermService::CurrentLanguage(), "de");
    EXPECT_EQ(TermService::GetTranslation("PLAY"), "Spielen");
    EXPECT_EQ(TermService::GetTranslation("OK"), "OK") << "English fills what German lacks";
    EXPECT_EQ(TermService::GetTranslation("NOPE"), "!{NOPE}!");
    // The repeated look-up must return the marker again but add no second warning, which the count
    // below checks.
    EXPECT_EQ(TermService::GetTranslation("NOPE"), "!{NOPE}!");
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Terms] The term \"NOPE\" has no text"), 1u) << "warned once";
    // A failed TryGetTranslation must leave the caller's string untouched, so it starts with a
    // value that can be recognised afterwards.
    std::string text = "kept";
    EXPECT_FALSE(TermService::TryGetTranslation("NOPE", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(TermServiceTest, TheLanguageComesFromTheDeviceAndFallsBackToEnglish) {
    int changes = 0;
    // The handler refers to a local variable. TearDown clears the event without raising it, so the
    // handler is not called once the test body has ended.
    TermService::onLanguageChanged.Add(Engine::Delegate::Of(&changes, [&changes] { ++changes; }));
    struct Row {
        const char* device;
        const char* chosen;
    };
    // The rows run in order and build on each other. The first moves en to de, the second repeats
    // it, "fr" has no table and moves back to en, and the last two leave en in place. "../en"
    // matches no table key, so it takes the fallback like any other unknown code.
    const Row rows[] = {{"de", "de"}, {"de", "de"}, {"fr", "en"}, {"../en", "en"}, {"en", "en"}};
    for (const Row& row : rows) {
        Engine::DeviceOverrides o;
        o.language = row.device;
        Engine::Device::SetOverrides(o);
        TermService::SetLanguageFromDevice();
        EXPECT_EQ(TermService::CurrentLanguage(), row.chosen) << row.device;
    }
    EXPECT_EQ(changes, 2) << "en->de, de->en; repeats raise nothing";
}

TEST_F(TermServiceTest, FormatPutsInTermsFirstThenTheArguments) {
    // Each row runs through both passes. "{NESTED} {PLAY}" becomes "[{PLAY}] Play" in pass 1, and
    // pass 2 writes the remaining "{PLAY}" back unchanged. "{BRACES}" becomes "{{0}} {0}" and then
    // "{0} 1234". For "{0:X}", 1234 is 4*256 + 13*16 + 2, hence 4D2.
    struct Row {
        const char* text;
        const char* expected;
    };
    // Arguments: 1234, "{PLAY}".
    const Row rows[] = {
        {"{YOUR_BEST_LENGTH}", "Best: 1234"},
        {"{PRICE}", "1,234 {HORNS}"},                    // one level: the text put in is not searched again
        {"{NESTED} {PLAY}", "[{PLAY}] Play"},
        {"{1}", "{PLAY}"},                               // an argument's text is never a term
        {"{BRACES}", "{0} 1234"},                        // escaped braces survive both passes
        {"{{PLAY}}", "{PLAY}"},
        {"{0:X}", "4D2"},
        {"{MISSING} {0}", "!{MISSING}! 1234"},
        {"{HUD/LEADERBOARD_YOU}", "You"},
        {"} { {} {1x} {PLAY", "} { {} {1x} {PLAY"},      // malformed groups are plain text
    };
    for (const Row& row : rows) {
        // Both arguments are passed to every row; those a text does not use are ignored without a
        // warning.
        EXPECT_EQ(TermService::Format(row.text, 1234, "{PLAY}"), row.expected) << row.text;
    }
    // The term is looked up when Format runs, so the same text follows a language change at once.
    TermService::SetLanguage("de");
    EXPECT_EQ(TermService::Format("{YOUR_BEST_LENGTH}", 7), "Beste: 7");
}

TEST_F(TermServiceTest, AnArgumentThatIsMissingOrCannotTakeItsFormatStaysAsWritten) {
    // With no arguments the span is empty, so index 0 is already out of range and the placeholder
    // is kept.
    EXPECT_EQ(TermService::Format("{YOUR_BEST_LENGTH}"), "Best: {0}");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "has no argument for {0}"));
    // Each placeholder is handled on its own: 2.5 takes neither format, so both stay as written
    // and the text between them is kept.
    EXPECT_EQ(TermService::Format("{0:X} {0:Q}", 2.5), "{0:X} {0:Q}");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "the argument cannot take the format {0:Q}"));
    EXPECT_EQ(TermService::Format("{0:N0}", "text"), "text") << "texts take no number format";
}

TEST_F(TermServiceTest, TheGeneratedAccessorsReadTheirTerms) {
    // The constants hold the original term names, while the identifiers have the replaced
    // characters. A constant needs no table entry: "No Internet Connection" is not in this
    // fixture's tables.
    EXPECT_STREQ(ScriptTerms::COMPLETED_, "COMPLETED!");
    EXPECT_EQ(ScriptLocalization::COMPLETED_(), "Completed!");
    EXPECT_STREQ(ScriptTerms::HUD::LEADERBOARD_YOU, "HUD/LEADERBOARD_YOU");
    EXPECT_EQ(ScriptLocalization::HUD::LEADERBOARD_YOU(), "You");
    EXPECT_STREQ(ScriptTerms::No_Internet_Connection, "No Internet Connection");
    EXPECT_EQ(ScriptLocalization::REVIVE(), "!{REVIVE}!") << "this fixture's table lacks it";
    // The accessors read the current language on each call, so PLAY changes without anything being
    // regenerated or reloaded.
    TermService::SetLanguage("de");
    EXPECT_EQ(ScriptLocalization::PLAY(), "Spielen");
}

TEST_F(TermServiceTest, ABadTableIsRefusedWholeAndNamesTheFault) {
    struct Row {
        const char* text;
        const char* error;
    };
    // The expected errors are matched as substrings, so a row may give only the start of a
    // message. In the row with trailing text, offset 11 is the second "{": the first object takes
    // offsets 0 to 9 and a space follows at 10.
    const Row rows[] = {
        {"[]", "the top level is not an object"},
        {"\"PLAY\"", "the top level is not an object"},
        {R"({"PLAY": 1})", "the term \"PLAY\" is a number, not a text"},
        {R"({"PLAY": {"x": "y"}})", "the term \"PLAY\" is an object, not a text"},
        {R"({"PLAY": ["x"]})", "the term \"PLAY\" is a list, not a text"},
        {R"({"PLAY": null})", "the term \"PLAY\" is null, not a text"},
        {R"({"": "x"})", "a term has an empty name"},
        {R"({"A\u0001": "x"})", "a term name holds a control character"},
        {R"({"A": "x", "A": "y"})", "the term \"A\" is listed twice"},
        {R"({"A": "x"} {})", "JSON syntax error at offset 11"},
        {R"({"A": "x")", "JSON syntax error at offset"},
        {"", "JSON syntax error at offset 0"},
    };
    for (const Row& row : rows) {
        TermTable table;
        std::string error;
        // A good table is read first, so the checks below can show that a refused text neither
        // clears nor partly replaces what was there.
        ASSERT_TRUE(table.Read(R"({"KEEP": "k"})", error));
        EXPECT_FALSE(table.Read(row.text, error)) << row.text;
        EXPECT_NE(error.find(row.error), std::string::npos) << row.text << " -> " << error;
        EXPECT_EQ(table.Count(), 1u) << row.text;
        ASSERT_NE(table.Find("KEEP"), nullptr) << row.text;
    }
    TermTable table;
    std::string error;
    // The name is one byte over the limit, the shortest that must be refused.
    EXPECT_FALSE(table.Read("{\"" + std::string(TermTable::kMaxTermNameLength + 1, 'A') + "\": \"x\"}", error));
    EXPECT_NE(error.find("longer than 128 bytes"), std::string::npos) << error;

    // The line combines the source, the reader's reason and the language, in the way AddTable
    // builds it.
    ExpectError("[Terms] de.json: the term \"PLAY\" is a number, not a text; the \"de\" texts are not used");
    EXPECT_FALSE(TermService::AddTable("de", R"({"PLAY": 1})", "de.json"));
    TermService::SetLanguage("de");
    EXPECT_EQ(TermService::GetTranslation("PLAY"), "Spielen") << "the table read before stays";
}

TEST_F(TermServiceTest, SlotsAreTheArgumentsAndTermsATextReads) {
    struct Row {
        const char* text;
        TermSlots slots;
    };
    // The first list holds argument indexes and the second term names. In "{1} {0:N0} {1}" the
    // repeated 1 counts once and the format is dropped, leaving 0 and 1. "{{2}}" is an escaped
    // brace pair and gives no slot, and "{100}" counts as neither an argument nor a term.
    const Row rows[] = {
        {"plain", {}},
        {"{1} {0:N0} {1}", {{0, 1}, {}}},
        {"{PLAY} {0} {{2}} {HUD/X}", {{0}, {"PLAY", "HUD/X"}}},
        {"{100} {1x} {}", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(ScanSlots(row.text), row.slots) << row.text;
}

TEST_F(TermServiceTest, TheShippedFolderLoadsEveryLanguageAndSkipsStrangeNames) {
    // Drops the fixture's tables, so the languages found below can only come from the folder.
    TermService::ResetStatic();
    // Without the variable, the path is taken relative to the working directory.
    const char* root = std::getenv("SA_SOURCE_DIR");
    ASSERT_TRUE(TermService::LoadFolder(std::string(root != nullptr ? root : ".") + "/content/terms"));
    EXPECT_TRUE(TermService::HasLanguage("en"));
    EXPECT_TRUE(TermService::HasLanguage("de"));
    EXPECT_EQ(ScriptLocalization::COMPLETED_(), "Completed!");

    // Needed before the failing load: LoadFolder adds to the tables already held, so the English
    // one from above would make it return true.
    TermService::ResetStatic();
    ExpectError("[Terms] No English term table in /nonexistent/terms; every text shows as its term");
    AllowErrors();  // the folder listing's own message carries the system's wording
    EXPECT_FALSE(TermService::LoadFolder("/nonexistent/terms"));
    // After the failed load, look-ups still answer, with the term's marker.
    EXPECT_EQ(ScriptLocalization::PLAY(), "!{PLAY}!");
}

}  // namespace
}  // namespace Shell
