// The shipped term tables against the code: the committed accessors are what
// the tool writes from the English table, every term the code reads is
// there with the slots its callers fill, and each translation keeps the
// slots of its English text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/testing/EngineTest.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermAccessors.h"
#include "shell/terms/TermFormats.h"
#include "shell/terms/TermService.h"
#include "shell/terms/TermTable.h"

namespace Shell {
namespace {

// Without SA_SOURCE_DIR the paths start at the working directory, so the tests then have to run
// from the source root.
std::string SourceRoot() {
    const char* root = std::getenv("SA_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

std::string SourceFile(const std::string& path) { return Engine::ReadText(SourceRoot() + "/" + path).text; }

TermTable Shipped(const std::string& language) {
    TermTable table;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a table; after a failed read the caller gets an empty one.
    EXPECT_TRUE(table.Read(SourceFile("content/terms/" + language + ".json"), error)) << language << ": " << error;
    return table;
}

// The indices 0 to count - 1 in the sorted, repeat-free form ScanSlots returns: 3 gives {0, 1, 2},
// 0 gives an empty list.
std::vector<int> Arguments(int count) {
    std::vector<int> list;
    for (int i = 0; i < count; ++i) list.push_back(i);
    return list;
}

class TermTablesTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // The service's state is static, so it is cleared before loading and again in TearDown; a
        // failed load keeps the test body from running.
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::LoadFolder(SourceRoot() + "/content/terms"));
    }
    void TearDown() override {
        TermService::ResetStatic();
        EngineTest::TearDown();
    }
};

TEST_F(TermTablesTest, TheCommittedAccessorsAreWhatTheToolWritesFromTheEnglishTable) {
    std::string header;
    std::string error;
    ASSERT_TRUE(TermAccessors::Generate(Shipped("en"), header, error)) << error;
    // Compares the whole file as text, so an edit made by hand in the header fails here even if it
    // still compiles.
    EXPECT_EQ(header, SourceFile("shell/terms/ScriptLocalization.h"))
        << "run tools/term-accessors after changing content/terms/en.json";
}

TEST_F(TermTablesTest, IdentifiersAndClashes) {
    struct Row {
        const char* name;
        const char* identifier;
    };
    // A character that cannot stand in an identifier becomes an underscore, one for each byte: the
    // two UTF-8 bytes of the first letter in the last row give two. A leading digit gets an
    // underscore in front, a C++ keyword one behind.
    const Row rows[] = {{"COMPLETED!", "COMPLETED_"},       {"No Internet Connection", "No_Internet_Connection"},
                        {"Reward day number", "Reward_day_number"}, {"9LIVES", "_9LIVES"},
                        {"delete", "delete_"},                 {"Über", "__ber"}};
    for (const Row& row : rows) EXPECT_EQ(TermAccessors::Identifier(row.name), row.identifier) << row.name;

    struct Clash {
        const char* table;
        const char* error;
    };
    // Each table is valid for Read; the clash shows only in the generated names, as when "A B" and
    // "A_B" both become A_B. The third row clashes because a C++ class cannot have a static data
    // member of its own name, the fourth because a constant and a nested class would share one
    // name.
    const Clash clashes[] = {
        {R"({"A B": "1", "A_B": "2"})", "the term \"A_B\" would be called A_B, which is taken in its class"},
        {R"({"G/A!": "1", "G/A?": "2"})", "the term \"G/A?\" would be called A_, which is taken in its class"},
        {R"({"G/G": "1"})", "the term \"G/G\" would be called G, which is taken in its class"},
        {R"({"HUD": "1", "HUD/YOU": "2"})", "the term \"HUD\" would be called HUD, the name of a group"},
    };
    for (const Clash& c : clashes) {
        TermTable table;
        std::string error;
        ASSERT_TRUE(table.Read(c.table, error)) << c.table;
        std::string header;
        EXPECT_FALSE(TermAccessors::Generate(table, header, error)) << c.table;
        EXPECT_EQ(error, c.error) << c.table;
    }
}

TEST_F(TermTablesTest, EveryTermTheCodeReadsExistsWithItsSlots) {
    const TermTable en = Shipped("en");
    // Texts read through the accessors are shown as they are: no slots.
    const char* plain[] = {
        ScriptTerms::REVIVE_TITLE, ScriptTerms::REVIVE_DESCRIPTION, ScriptTerms::CLASSIC_MODE,
        ScriptTerms::COMPLETED_, ScriptTerms::CONTROL_MODE, ScriptTerms::DISABLE_LOWER_CASE,
        ScriptTerms::ENABLE_LOWER_CASE, ScriptTerms::FLOATING_JOYSTICK_MODE, ScriptTerms::HORNS_HELP,
        ScriptTerms::JOYSTICK_MODE, ScriptTerms::KRAX_MONTAGE, ScriptTerms::NO_INTERNET,
        ScriptTerms::NO_REWARDED_VIDEO, ScriptTerms::No_Internet_Connection, ScriptTerms::PLAY, ScriptTerms::USE,
        ScriptTerms::SOUNDS, ScriptTerms::STATUS_ON, ScriptTerms::STATUS_OFF, ScriptTerms::VIBRATION,
        ScriptTerms::HUD::LEADERBOARD_YOU};
    for (const char* term : plain) {
        const std::string* text = en.Find(term);
        ASSERT_NE(text, nullptr) << term;
        EXPECT_FALSE(text->empty()) << term;
        EXPECT_EQ(ScanSlots(*text), TermSlots{}) << term << ": " << *text;
    }
    // Formatted texts: their terms exist, and after the terms are put in the
    // arguments read are exactly the ones the callers pass.
    for (const TermFormats::FormattedText& f : TermFormats::kAll) {
        for (const std::string& term : ScanSlots(f.text).terms) EXPECT_NE(en.Find(term), nullptr) << f.text;
        // The arguments only fill the slots here; what counts is the "!{" searched for below,
        // which marks a term the service could not find.
        std::string expanded = TermService::Format(f.text, "{0}", "{1}", "{2}");
        std::string withTerms;
        for (const std::string& term : ScanSlots(f.text).terms) withTerms += *en.Find(term);
        // Looks only at the slots inside the named terms' own texts: for one term reading "Best
        // length: {0}" the list is {0}, which matches a caller passing one argument. A gap such as
        // {0} and {2} fails.
        EXPECT_EQ(ScanSlots(withTerms).arguments, Arguments(f.arguments)) << f.text << ": " << withTerms;
        EXPECT_EQ(expanded.find("!{"), std::string::npos) << f.text << ": " << expanded;
    }
    // Terms named in the code's own literals ("{TERM}" or a look-up by name).
    const std::regex use(R"re((?:GetTranslation|TryGetTranslation|Format)\("([^"\n]*)"\s*[,)])re");
    // The pattern wants a string literal as first argument, followed by a comma or a closing
    // bracket, so names built at run time are not seen. It also matches other functions ending in
    // Format; their numbered slots add no terms, but a word in braces there is checked as a term.
    for (const char* folder : {"shell", "states", "ui", "app", "audio_montage", "gameplay", "arena"}) {
        const std::filesystem::path dir = SourceRoot() + "/" + folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string path = entry.path().string();
            // The service and its generator only pass names along.
            if (path.find("/shell/terms/") != std::string::npos) continue;
            if (path.ends_with("_test.cpp") || path.ends_with("_fuzz.cpp")) continue;
            if (!path.ends_with(".cpp") && !path.ends_with(".h")) continue;
            const std::string text = Engine::ReadText(path).text;
            if (text.find("TermService::") == std::string::npos) continue;
            for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
                const std::string literal = (*it)[1];
                const TermSlots slots = ScanSlots(literal);
                const bool lookUp = (*it)[0].str().find("Translation") != std::string::npos;
                // A look-up literal is the whole name, as in GetTranslation("PLAY"); a format
                // literal is scanned, so "{PLAY}!" gives PLAY.
                for (const std::string& term : lookUp ? std::vector<std::string>{literal} : slots.terms) {
                    EXPECT_NE(en.Find(term), nullptr) << path << ": " << term;
                }
            }
        }
    }
}

TEST_F(TermTablesTest, TheEnglishTableHoldsTheWholeVocabularyAndTranslationsKeepTheirSlots) {
    const TermTable en = Shipped("en");
    EXPECT_EQ(en.Count(), 96u) << "70 ungrouped, 10 Challenges, 4 Credits, 11 HatsChallenges, 1 HUD";
    for (const auto& [term, text] : en.Terms()) {
        EXPECT_FALSE(text.empty()) << term;
        for (const std::string& inner : ScanSlots(text).terms) EXPECT_NE(en.Find(inner), nullptr) << term;
    }
    const TermTable de = Shipped("de");
    // German may lack terms that English has, as long as it holds some; the loop below refuses
    // only terms unknown to English and changed slots.
    EXPECT_GT(de.Count(), 0u);
    for (const auto& [term, text] : de.Terms()) {
        const std::string* english = en.Find(term);
        ASSERT_NE(english, nullptr) << "de has a term English lacks: " << term;
        // Arguments are compared as a sorted set, so "{1} of {0}" matches "{0} of {1}" and number
        // formats may differ; terms in braces must come in the same order and number.
        EXPECT_EQ(ScanSlots(text), ScanSlots(*english)) << term;
    }
}

}  // namespace
}  // namespace Shell
