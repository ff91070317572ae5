/*
 * Drives the static localization tables with workbooks built as text: small helpers nest cells
 * into rows, rows into sheets and sheets into a book, which goes to the text loader or, parsed,
 * straight to FillDictionary. The tables, listeners and current language are shared by the whole
 * process, and a load does nothing while a workbook is held. So the main fixture resets before and
 * after its tests, and the looping tests reset again for their cases. Damaged input is judged by
 * its log lines as well as by what can be looked up afterwards. The last test reads a real file
 * from the assets folder.
 */
#include "states/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/platform/Device.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/EngineTest.h"

namespace {

using Engine::LogLevel;
using Framework::Localization::Language;
using Framework::Localization::LanguageUtils;
using Framework::Localization::Localization;

// The text goes in without XML escaping, so a caller can pass a character reference such as
// "&#10;" and have the parser decode it; a bare "<" or "&" would break the workbook.
std::string Cell(std::string_view text) { return "<Cell><Data ss:Type=\"String\">" + std::string(text) + "</Data></Cell>"; }

// Cells carry no ss:Index, so a cell's place in the list is its column. A list shorter than the
// header leaves the last columns without a cell.
std::string Row(std::initializer_list<std::string_view> cells) {
    std::string row = "<Row>";
    for (auto c : cells) row += Cell(c);
    return row + "</Row>";
}

std::string Sheet(std::string_view name, std::string_view rows) {
    return "<Worksheet ss:Name=\"" + std::string(name) + "\"><Table>" + std::string(rows) + "</Table></Worksheet>";
}

std::string Book(std::string_view sheets) {
    return "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">" +
           std::string(sheets) + "</Workbook>";
}

// Two sheets: "Menu" has only English; Russian first appears in "Game". The
// id "back" starts a row in both.
std::string FixtureWorkbook() {
    // Menu gives six ids and Game four. The "ID" header checks that the column is found in any
    // letter case, and "\\n" puts a backslash and an "n" in the workbook, unlike "&#10;", which
    // the XML parser itself turns into a line break. The cell of "noted" has a comment with its
    // own Data, and "gap" jumps from column 1 to column 3, past English.
    return Book(Sheet("Menu", Row({"ID", "en"}) + Row({"Title", "Snake Arena"}) + Row({"back", "Back (menu)"}) +
                                  Row({"lines", "One\\nTwo\\tTabbed"}) + Row({"entity", "One&#10;Two"}) +
                                  Row({"pieces", "a/-s//-s/b/-s/"}) +
                                  "<Row><Cell><Data>noted</Data></Cell><Cell><Data>Hi</Data>"
                                  "<Comment><Data>there</Data></Comment></Cell></Row>") +
                Sheet("Game", Row({"id", "en", "ru"}) + Row({"score", "Score", "Счёт"}) +
                                  Row({"back", "Back (game)", "Назад"}) + Row({"only_en", "English"}) +
                                  "<Row>" + Cell("gap") + "<Cell ss:Index=\"3\"><Data>Пропуск</Data></Cell></Row>"));
}

class LocalizationTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    // The listeners go first, so that setting the language back to English cannot call one left by
    // a test whose locals are gone. The device is reset because LanguageCodes overrides its
    // locale.
    static void Reset() {
        Localization::ResetStatic();
        Localization::SetCurrentLanguage(Language::EN);
        Engine::Device::Reset();
    }
    // A failed ASSERT returns from this helper only; the calling test runs on with empty tables.
    static void LoadFixture() { ASSERT_TRUE(Localization::LoadLocalizationsFromText(FixtureWorkbook(), "Fixture")); }
    bool Warned(std::string_view id) const {
        return log.Has(LogLevel::Warning, "[Localization]: String id '" + std::string(id) + "' is not found");
    }
};

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageThenEnglishThenShowsTheId) {
    LoadFixture();
    // The order is that of first sight: "en" from Menu's header, then "ru" from Game's.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_TRUE(Localization::HasLanguage(Language::RU));
    EXPECT_FALSE(Localization::HasLanguage("de"));

    EXPECT_EQ(Localization::GetString("score"), "Score");
    Localization::SetCurrentLanguage(Language::RU);
    EXPECT_EQ(Localization::GetString("score"), "Счёт");
    EXPECT_EQ(Localization::GetString("SCORE"), "Счёт") << "ids ignore letter case";
    EXPECT_EQ(Localization::GetString("title"), "Snake Arena") << "a capitalised id is stored lower-cased";
    EXPECT_EQ(Localization::GetString("TiTlE"), "Snake Arena") << "read before Russian existed: English";
    // The id is in the Russian table with an empty text, which counts as found, so there is no
    // fallback to English as there is for "title".
    EXPECT_EQ(Localization::GetString("only_en"), "") << "a row without the Russian cell has an empty text";
    // Has to stand before the GetSplittedStrings call below, which logs this very warning; the log
    // is not cleared in between.
    EXPECT_FALSE(Warned("title"));

    EXPECT_EQ(Localization::GetSplittedStrings("title"), (std::vector<std::string>{"!!title!!"}))
        << "no English fallback for pieces";
    EXPECT_TRUE(Warned("title"));
    EXPECT_EQ(Localization::GetString("missing"), "!!missing!!");
    EXPECT_TRUE(Warned("missing"));

    Localization::SetCurrentLanguage(Language::EN);
    // The text "a/-s//-s/b/-s/" cuts into "a", "", "b" and ""; the two empty pieces are dropped.
    EXPECT_EQ(Localization::GetSplittedStrings("pieces"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LocalizationTest, WorkbookLayoutRules) {
    LoadFixture();
    Localization::SetCurrentLanguage(Language::RU);
    // An id starting rows in two sheets is kept once per sheet, under its sheet's name.
    EXPECT_EQ(Localization::GetString("back_Game"), "Назад");
    EXPECT_EQ(Localization::GetString("BACK_MENU"), "Back (menu)");
    // Once the id is split by sheet, the bare form no longer exists in the tables, so it is shown
    // as missing and not resolved to either sheet.
    EXPECT_EQ(Localization::GetString("back"), "!!back!!");
    // The skipped column of "ss:Index" reads as empty; the cell lands in its column.
    EXPECT_EQ(Localization::GetString("gap"), "Пропуск");
    Localization::SetCurrentLanguage(Language::EN);
    // Column 2 was jumped over, so the English text is present but empty, and the id is not
    // reported as missing.
    EXPECT_EQ(Localization::GetString("gap"), "");
    // Here the loader turns the written backslash sequences into a line break and a tab; in the
    // next check the break comes from the XML entity.
    EXPECT_EQ(Localization::GetString("lines"), "One\nTwo\tTabbed");
    EXPECT_EQ(Localization::GetString("entity"), "One\nTwo");
    EXPECT_EQ(Localization::GetString("noted"), "Hithere") << "a comment's text is part of its cell";
}

TEST_F(LocalizationTest, FillDictionaryListsIdsWithTheirSheets) {
    auto parsed = Engine::XmlDocument::Parse(FixtureWorkbook());
    ASSERT_TRUE(parsed.ok);
    std::vector<std::string> languages;
    std::vector<Localization::LocalizationIdEntry> ids;
    const auto tables = Localization::FillDictionary(*parsed.document, languages, &ids, "Fixture");
    // Stops the test before the fixed indexes below could read past the end of a short list.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0].id, "title");
    EXPECT_EQ(ids[0].category, "Menu");
    // A plain id is lower-cased ("Title" became "title"), but the sheet suffix keeps the sheet's
    // own letter case. Lookups ignore case, so both "back_Menu" and "BACK_MENU" find it.
    EXPECT_EQ(ids[1].id, "back_Menu");
    EXPECT_EQ(tables.at("en").size(), ids.size());
    // The four are "score", "back_Game", "only_en" and "gap", all from the Game sheet; the Menu
    // rows were read before "ru" was known and get no Russian entry.
    EXPECT_EQ(tables.at("ru").size(), 4u) << "only the ids read after the Russian column appeared";
}

TEST_F(LocalizationTest, IdsAreCountedInTheIdColumnWhereverItStands) {
    // "ok" starts no row, yet stands in the id column of both sheets.
    const std::string book = Book(Sheet("A", Row({"en", "id"}) + Row({"Fine (A)", "ok"})) +
                                  Sheet("B", Row({"en", "id"}) + Row({"Fine (B)", "OK"})));
    // "ok" and "OK" count as one id used in two sheets, so both take their sheet's suffix.
    // Counting the first cell of a row instead would see "Fine (A)" and "Fine (B)", find no repeat
    // and leave the suffixes out.
    ASSERT_TRUE(Localization::LoadLocalizationsFromText(book, "Columns"));
    EXPECT_EQ(Localization::GetString("ok_A"), "Fine (A)");
    EXPECT_EQ(Localization::GetString("ok_b"), "Fine (B)");
    EXPECT_EQ(Localization::GetString("ok"), "!!ok!!");
}

TEST_F(LocalizationTest, LanguageFromLocale) {
    const std::string withPt = Book(Sheet("S", Row({"id", "en", "ru", "pt"}) + Row({"a", "A", "А", "Á"})));
    const std::string withoutRu = Book(Sheet("S", Row({"id", "en", "pt"}) + Row({"a", "A", "Á"})));
    struct Case {
        const std::string* book;
        const char* locale;
        Language expected;
    } cases[] = {
        {&withPt, "uk_UA", Language::RU}, {&withPt, "be_BY", Language::RU}, {&withPt, "pt_BR", Language::PT},
        {&withPt, "ru", Language::RU},    {&withPt, "de_DE", Language::EN}, {&withoutRu, "uk_UA", Language::EN},
        {&withoutRu, "pt", Language::PT},
    };
    // "uk_UA" is cut to "uk" and mapped to "ru", which only the first book has; with the second
    // book the same locale ends in English. "de_DE" ends in English because neither the code nor a
    // substitute for it is in the tables.
    for (const Case& c : cases) {
        // Without this the loader would keep the first case's book and return true all the same.
        // It also puts the language back to English, so one case's choice cannot pass for the next
        // one's result.
        Reset();
        ASSERT_TRUE(Localization::LoadLocalizationsFromText(*c.book, "Locales"));
        Localization::SetLanguageFromLocale(c.locale);
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.locale;
    }
}

TEST_F(LocalizationTest, LanguageCodes) {
    EXPECT_EQ(LanguageUtils::ToString(Language::KR), "kr");
    // A number that stands for no language gives "en", just as an unknown code string gives
    // Language::EN below.
    EXPECT_EQ(LanguageUtils::ToString(static_cast<Language>(9)), "en");
    EXPECT_EQ(LanguageUtils::ToString(static_cast<Language>(-1)), "en");
    EXPECT_EQ(LanguageUtils::FromString("ch"), Language::CH);
    EXPECT_EQ(LanguageUtils::FromString("RU"), Language::EN) << "codes match exactly";
    Engine::DeviceOverrides o;
    // The region part is cut off on the way, so "pt_BR" is reported as "pt".
    o.locale = "pt_BR";
    Engine::Device::SetOverrides(o);
    EXPECT_EQ(LanguageUtils::GetSystemLanguage(), "pt");
}

TEST_F(LocalizationTest, LanguageChangeRaisesTheEventOnlyForANewValue) {
    int raised = 0;
    // The listener holds a reference to a local, so it must be gone before this test returns; the
    // ResetStatic call below drops it.
    Localization::onLanguageChanged.Add(Engine::Delegate::Of(&raised, [&raised] { ++raised; }));
    // Reset has already made English current, so this is an equal value and must stay silent.
    Localization::SetCurrentLanguage(Language::EN);
    EXPECT_EQ(raised, 0);
    Localization::SetCurrentLanguage(Language::DE);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Localization::CurrentLanguageString(), "de");
    Localization::ResetStatic();
    // The language outlives the reset as DE, so FR is a real change: a listener still attached
    // would bring the count to 2.
    Localization::SetCurrentLanguage(Language::FR);
    EXPECT_EQ(raised, 1) << "the reset drops the listeners";
    EXPECT_EQ(Localization::CurrentLanguage(), Language::FR);
}

TEST_F(LocalizationTest, ALoadedWorkbookIsNotReadAgain) {
    LoadFixture();
    // True means that a workbook is loaded, not that this text was taken; the missing "de" shows
    // it was never read.
    EXPECT_TRUE(Localization::LoadLocalizationsFromText(Book(Sheet("S", Row({"id", "de"}) + Row({"x", "X"}))), "B"));
    EXPECT_FALSE(Localization::HasLanguage("de"));
}

// Each damaged workbook gives its log line. The passed-over faults load the
// rest; the failed loads leave nothing behind and a good workbook loads after.
TEST_F(LocalizationTest, DamagedWorkbooks) {
    AllowErrors();
    // Header and one good row, so a row added after them is row 3, the number the messages below
    // expect.
    const std::string good = Row({"id", "en"}) + Row({"ok", "Fine"});
    // The length is given because the data holds zero bytes; a string made from the bare literal
    // would end at the first of them, after 8 bytes.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        LogLevel level;
        std::vector<std::string> logParts;
    } cases[] = {
        {"extra cells", Book(Sheet("S", good + Row({"more", "More", "stray", "cells"}))), true, LogLevel::Warning,
         {"'Damaged', sheet 'S', row 3: 2 cells past the header's 2 columns are ignored"}},
        {"index not a number", Book(Sheet("S", good + "<Row><Cell ss:Index=\"x\"><Data>more</Data></Cell>" + Cell("More") + "</Row>")),
         true, LogLevel::Warning, {"'Damaged', sheet 'S', row 3: ss:Index \"x\" is not a column from 1 to 1024"}},
        {"index zero", Book(Sheet("S", good + "<Row><Cell ss:Index=\"0\"><Data>more</Data></Cell>" + Cell("More") + "</Row>")), true,
         LogLevel::Warning, {"row 3: ss:Index \"0\""}},
        {"index too large",
         Book(Sheet("S", good + "<Row><Cell><Data>more</Data></Cell><Cell ss:Index=\"4000000\"><Data>More</Data></Cell></Row>")), true,
         LogLevel::Warning, {"row 3: ss:Index \"4000000\""}},
        {"sheet without table", Book("<Worksheet ss:Name=\"Empty\"/>" + Sheet("S", good + Row({"more", "More"}))), true, LogLevel::Warning,
         {"'Damaged', sheet 'Empty': no Table; the sheet is read as empty"}},
        {"row without cells", Book(Sheet("S", good + "<Row/>" + Row({"more", "More"}))), true, LogLevel::Warning,
         {"'Damaged', sheet 'S', row 3: no cells; the row is skipped"}},
        {"truncated", Book(Sheet("S", good)).substr(0, 200), false, LogLevel::Error,
         {"[Localization]: Couldn't load 'Damaged': it is not XML"}},
        {"binary", binary, false, LogLevel::Error, {"Couldn't load 'Damaged': it is not XML"}},
        {"prefixed names",
         "<ss:Workbook xmlns:ss=\"urn:x\"><ss:Worksheet ss:Name=\"S\"><ss:Table>" + good +
             "</ss:Table></ss:Worksheet></ss:Workbook>",
         false, LogLevel::Error, {"Couldn't load 'Damaged': no worksheets"}},
        {"row without id", Book(Sheet("S", Row({"en", "id"}) + Row({"Fine", "ok"}) + Row({"Orphan"}))), false,
         LogLevel::Error,
         {"Couldn't load 'Damaged', sheet 'S', row 3: Couldn't find column 'ID' in worksheet 'S'; the tables are "
          "unchanged"}},
        {"duplicate id", Book(Sheet("A", good) + Sheet("B", Row({"id", "ru"}) + Row({"x", "X"}) + Row({"X", "Y"}))),
         false, LogLevel::Error, {"sheet 'B', row 3: Found duplicated string \"x_B\" in \"B\"!"}},
    };
    // The row faults are read around: four cells under a two-column header leave 2 ignored, and a
    // bad ss:Index is dropped, so its cell takes the next free column. The truncated text ends
    // inside the first header cell's Data tag. In the duplicate case "x" and "X" are one id met
    // twice in sheet B; both become "x_B" and collide.
    for (const Case& c : cases) {
        Reset();
        // A line logged by an earlier case could otherwise satisfy this one, as several share the
        // same message parts.
        log.Clear();
        const bool loaded = Localization::LoadLocalizationsFromText(c.text, "Damaged");
        EXPECT_EQ(loaded, c.loads) << c.name;
        for (const std::string& part : c.logParts) {
            EXPECT_TRUE(log.HasContaining(c.level, part)) << c.name << ": no log line with: " << part;
        }
        if (c.loads) {
            EXPECT_EQ(Localization::GetString("ok"), "Fine") << c.name;
            // "more" comes with or after the fault, so finding it shows that reading went on past
            // the damaged place.
            EXPECT_EQ(Localization::GetString("more"), "More") << c.name;
            continue;
        }
        EXPECT_FALSE(Localization::IsLoaded()) << c.name;
        EXPECT_TRUE(Localization::Languages().empty()) << c.name;
        // This matters most for the duplicate case, where sheet A with its "ok" row was read in
        // full before sheet B failed.
        EXPECT_EQ(Localization::GetString("ok"), "!!ok!!") << c.name << ": nothing of the failed load is kept";
        // Works without a reset, since a failed load does not count as a loaded workbook.
        EXPECT_TRUE(Localization::LoadLocalizationsFromText(FixtureWorkbook(), "Fixture")) << c.name;
        EXPECT_EQ(Localization::GetString("score"), "Score") << c.name;
    }
}

class LocalizationResourceTest : public Engine::Testing::EngineFixture {
protected:
    // The tables are static and would outlive the temporary folder they were read from, and the
    // next load would then do nothing.
    void TearDown() override {
        Localization::ResetStatic();
        EngineFixture::TearDown();
    }
};

TEST_F(LocalizationResourceTest, ReadsTheWorkbookFromTheAssetsFolder) {
    // The expected error is announced before the call that logs it.
    ExpectError("[Localization]: Couldn't load 'Localization/Missing': there is no such text resource");
    EXPECT_FALSE(Localization::LoadLocalizationsFromResource("Localization/Missing"));
    std::filesystem::create_directories(TempDir() + "/assets/Localization");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(TempDir() + "/assets/Localization/Strings.xml") << FixtureWorkbook();
    // The resource path leaves out both the assets folder and the ".xml" ending. The failed load
    // above does not block this one.
    EXPECT_TRUE(Localization::LoadLocalizationsFromResource("Localization/Strings"));
    EXPECT_EQ(Localization::GetString("score"), "Score");
}

}  // namespace
