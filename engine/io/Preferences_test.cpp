/*
 * Runs the preferences store against real files in a temporary folder and judges it by the values
 * it returns, the exact text on disk and the names of the files left behind. A restart is imitated
 * by building a second Preferences on the same path and loading it, so what it knows can only have
 * come from the file. Disk failures are injected through FileFaults and the time is fixed through
 * FileClock; both are set by static calls and have to be reset between tests. Expected error lines
 * are announced before the call that logs them.
 */
#include "engine/io/Preferences.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class PreferencesTest : public Testing::EngineTest {
protected:
    // The fault plan and the clock do not belong to the fixture object, so without this reset they
    // would carry over into the next test.
    void TearDown() override {
        FileFaults::Clear();
        FileClock::Set({});
        EngineTest::TearDown();
    }
    // Reads the raw file rather than going through a Preferences, so the format is checked
    // independently of the parser that would otherwise read it back.
    std::string FileText() {
        auto r = ReadFile(path);
        return std::string(AsText(r.bytes));
    }
    // Directory iteration has no defined order, while ElementsAre compares position by position,
    // hence the sort. The list holds whatever is in the folder, so an unexpected leftover file
    // also fails a test.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    Testing::TempFolder dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir.File("prefs.json");
};

TEST_F(PreferencesTest, ValuesSurviveARestartInTheFileFormat) {
    {
        // The inner scope destroys this store before the second one is built.
        Preferences p(path);
        p.Load();
        EXPECT_TRUE(p.SetInt("Zentiq.AppLaunchCount", 3));
        EXPECT_TRUE(p.SetFloat("a", 0.5f));
        EXPECT_TRUE(p.SetString("b", "x"));
        EXPECT_TRUE(p.SetString("gone", "soon"));
        // The key is removed before the save, so it must be absent both from the text and after
        // the reload.
        p.DeleteKey("gone");
        ASSERT_TRUE(p.Save().Ok());
    }
    EXPECT_EQ(FileText(), R"({"version":1,"prefs":{"Zentiq.AppLaunchCount":{"i":3},"a":{"f":0.5},"b":{"s":"x"}}})");

    Preferences again(path);
    again.Load();
    EXPECT_EQ(again.GetInt("Zentiq.AppLaunchCount", 0), 3);
    EXPECT_EQ(again.GetFloat("a", 0.0f), 0.5f);
    EXPECT_EQ(again.GetString("b", ""), "x");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.IsDirty());
    // Covers both loads: neither the first one, where the file was still missing, nor the second
    // may log anything.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, OtherKindsAndMissingKeysReadAsTheFallback) {
    Preferences p(path);
    p.Load();
    p.SetInt("consent", 2);
    // The fallback differs from the stored value, so a getter that wrongly fell back would return
    // 1 and be noticed.
    EXPECT_EQ(p.GetInt("consent", 1), 2);  // a stored 2 is not the fallback 1
    EXPECT_EQ(p.GetFloat("consent", 7.5f), 7.5f);
    EXPECT_EQ(p.GetString("consent", "no"), "no");
    EXPECT_EQ(p.GetInt("missing", -1), -1);

    // Setting another kind replaces the value and keeps the key's place.
    p.SetInt("first", 1);
    // "consent" was added before "first", so it must stay at index 0. Deleting and appending it
    // again would leave it at index 1.
    p.SetString("consent", "yes");
    // The old 2 must be gone: the key now holds a string, so the integer getter returns its
    // fallback 1.
    EXPECT_EQ(p.GetInt("consent", 1), 1);
    EXPECT_EQ(p.GetString("consent", ""), "yes");
    ASSERT_EQ(p.Entries().size(), 2u);
    EXPECT_EQ(p.Entries()[0].key, "consent");
}

TEST_F(PreferencesTest, BadWritesAreRefused) {
    Preferences p(path);
    p.Load();
    ExpectError("[Preferences] A preference needs a key");
    ExpectError("[Preferences] Refused a non-finite value for \"score\"");
    // The three refused writes must also leave the store unchanged and not dirty, so that a
    // refusal can never cause a save. NAN and INFINITY are refused with the same message.
    EXPECT_FALSE(p.SetInt("", 1));
    EXPECT_FALSE(p.SetFloat("score", NAN));
    EXPECT_FALSE(p.SetFloat("score", INFINITY));
    EXPECT_FALSE(p.HasKey("score"));
    EXPECT_FALSE(p.IsDirty());
}

TEST_F(PreferencesTest, SaveWritesOnlyWhenDirty) {
    Preferences p(path);
    p.Load();
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_FALSE(Exists(path));  // nothing changed: nothing written
    p.SetInt("k", 1);
    ASSERT_TRUE(p.Save().Ok());
    // The file is removed behind the store's back, which turns its existence into a write
    // detector: if setting the same value again marked the store dirty, the next save would bring
    // the file back.
    ASSERT_TRUE(Delete(path).Ok());
    p.SetInt("k", 1);  // same value
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_FALSE(Exists(path));
    p.DeleteAll();
    EXPECT_TRUE(p.IsDirty());
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndStaysDirty) {
    Preferences p(path);
    p.Load();
    p.SetInt("k", 1);
    ASSERT_TRUE(p.Save().Ok());
    p.SetInt("k", 2);
    // The injected error 28 comes back from Save as NoSpace. The old text must survive whole,
    // which a save writing straight into prefs.json could not promise.
    FileFaults::Set({path, 5, 28, FileFaults::Stage::None, 5});
    AllowErrors();
    EXPECT_EQ(p.Save().status, WriteStatus::NoSpace);
    FileFaults::Clear();
    EXPECT_EQ(FileText(), R"({"version":1,"prefs":{"k":{"i":1}}})");
    EXPECT_TRUE(p.IsDirty());
    // Nothing is set between the failure and this save, so only the dirty flag that was kept makes
    // the retry write the 2.
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_EQ(FileText(), R"({"version":1,"prefs":{"k":{"i":2}}})");
}

TEST_F(PreferencesTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    using namespace std::chrono;
    FileClock::Set([] { return system_clock::time_point(seconds(1700000000)); });  // 2023-11-14 22:13:20 UTC
    // The text is 33 bytes long and its one closing brace ends the "a" entry. "prefs" and the top
    // level are still open when the input runs out, which gives offset 33 in the message.
    ASSERT_TRUE(WriteText(path, R"({"version":1,"prefs":{"a":{"i":1})").Ok());
    Preferences p(path);
    ExpectError("[Preferences] The preferences file " + path +
                " is corrupt (JSON syntax error at offset 33: syntax error while parsing object - unexpected end "
                "of input; expected '}'); starting empty");
    p.Load();
    EXPECT_TRUE(p.Entries().empty());
    // The file is moved, not copied, so prefs.json itself is gone until the next save. The fixed
    // clock makes the suffix predictable.
    EXPECT_THAT(Names(), ElementsAre("prefs.json.corrupt-20231114T221320Z"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[Files] Moved " + path + " aside to " + path + ".corrupt-20231114T221320Z"));
    // A corrupt file does not block saving: its content is kept under the other name, so a fresh
    // prefs.json can be written beside it.
    p.SetInt("a", 5);
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "prefs.json.corrupt-20231114T221320Z"));
}

// The brackets balance, so depth alone makes this file corrupt. Unlike a bad entry, which is
// skipped by itself, it costs the whole file, including the good "b" after it.
TEST_F(PreferencesTest, DeepNestingIsACorruptFileNotACrash) {
    using namespace std::chrono;
    FileClock::Set([] { return system_clock::time_point(seconds(1700000000)); });
    // 70,000 levels under one entry, with an entry after it: 140 KB, far under the cap.
    const std::string text = R"({"version":1,"prefs":{"a":)" + std::string(70000, '[') + std::string(70000, ']') +
                             R"(,"b":{"i":4}}})";
    ASSERT_TRUE(WriteText(path, text).Ok());
    Preferences p(path);
    ExpectError("[Preferences] The preferences file " + path +
                " is corrupt (The JSON nests deeper than 512 arrays and objects); starting empty");
    p.Load();
    EXPECT_TRUE(p.Entries().empty());
    EXPECT_FALSE(p.SavesRefused());
    EXPECT_THAT(Names(), ElementsAre("prefs.json.corrupt-20231114T221320Z"));
    // The file set aside must hold the full original text, since it is then the one remaining copy
    // of the values.
    EXPECT_EQ(std::string(AsText(ReadFile(dir.File("prefs.json.corrupt-20231114T221320Z")).bytes)), text);
}

TEST_F(PreferencesTest, CorruptShapesAreToldFromBadEntries) {
    struct Case {
        const char* text;
        Preferences::Parsed::Status status;
        const char* reason;
    };
    using S = Preferences::Parsed::Status;
    // A version written as the string "1" counts as no version number. Version 2 has its own
    // status because Load treats it differently: a corrupt file is moved aside, a newer one stays
    // in place and blocks saves.
    const Case cases[] = {
        {"[]", S::Corrupt, "the top level is not an object"},
        {R"({"prefs":{}})", S::Corrupt, "no \"version\" number"},
        {R"({"version":"1","prefs":{}})", S::Corrupt, "no \"version\" number"},
        {R"({"version":1})", S::Corrupt, "no \"prefs\" object"},
        {R"({"version":1,"prefs":[]})", S::Corrupt, "no \"prefs\" object"},
        {R"({"version":2,"prefs":{}})", S::UnknownVersion, "version 2 is not 1"},
        {R"({"version":1,"prefs":{}})", S::Ok, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = Preferences::ParseText(c.text);
        EXPECT_EQ(parsed.status, c.status) << c.text;
        EXPECT_EQ(parsed.reason, c.reason) << c.text;
    }

    // Of these eleven entries three are kept and eight skipped. The smallest 32-bit integer
    // passes, while 2147483648 is one above the largest. A whole number is accepted for "f",
    // giving 3.0f, but a fraction is not accepted for "i".
    const auto parsed = Preferences::ParseText(
        R"({"version":1,"prefs":{"ok":{"i":-2147483648},"big":{"i":2147483648},"half":{"i":0.5},"two":{"i":1,"s":"x"},)"
        R"("none":{},"kind":{"b":true},"text":{"s":7},"":{"i":1},"list":[],"f":{"f":3},"s":{"s":"\u00e9"}}})");
    ASSERT_EQ(parsed.status, S::Ok);
    ASSERT_EQ(parsed.entries.size(), 3u);
    EXPECT_EQ(parsed.entries[0].key, "ok");
    EXPECT_EQ(std::get<std::int32_t>(parsed.entries[0].value), -2147483648);
    EXPECT_EQ(std::get<float>(parsed.entries[1].value), 3.0f);
    EXPECT_EQ(std::get<std::string>(parsed.entries[2].value), "\xC3\xA9");
    EXPECT_THAT(parsed.skipped,
                ElementsAre("\"big\": \"i\" is out of range", "\"half\": \"i\" is not an integer",
                            "\"two\": not exactly one of \"i\", \"f\" and \"s\"",
                            "\"none\": not exactly one of \"i\", \"f\" and \"s\"", "\"kind\": unknown kind \"b\"",
                            "\"text\": \"s\" is not a string", "an entry with an empty key", "\"list\": not an object"));

    // Loading such a file keeps the good entries and warns about each bad one.
    ASSERT_TRUE(WriteText(path, R"({"version":1,"prefs":{"a":{"i":1},"b":{"i":"x"}}})").Ok());
    // ParseText only collects the skipped lines; Load is what writes them to the log.
    Preferences p(path);
    p.Load();
    EXPECT_EQ(p.GetInt("a", 0), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Preferences] Skipped a bad entry: \"b\": \"i\" is not an integer"));
}

TEST_F(PreferencesTest, AFileWithABadEntryIsCopiedAsideBeforeTheSaveThatDropsIt) {
    using namespace std::chrono;
    FileClock::Set([] { return system_clock::time_point(seconds(1700000000)); });
    const std::string original = R"({"version":1,"prefs":{"a":{"i":1},"b":{"i":"x"}}})";
    ASSERT_TRUE(WriteText(path, original).Ok());
    Preferences p(path);
    p.Load();
    EXPECT_THAT(Names(), ElementsAre("prefs.json"));  // loading alone changes nothing
    // The skipped entry does not make the store dirty, so this save succeeds without writing and
    // the bad entry stays in the file.
    ASSERT_TRUE(p.Save().Ok());                        // nor does a save with nothing to write
    EXPECT_THAT(Names(), ElementsAre("prefs.json"));

    // The copy cannot be made: nothing is written over the file.
    p.SetInt("c", 3);
    FileFaults::Set({path, 0, 28, FileFaults::Stage::None, 5});
    ExpectError("[Files] Could not keep a copy of " + path + ": No space left on device");
    // The copy is made before the write, so a failed copy stops the save while the original is
    // still complete. The change stays pending, and so does the copy.
    EXPECT_FALSE(p.Save().Ok());
    FileFaults::Clear();
    EXPECT_EQ(FileText(), original);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_THAT(Names(), ElementsAre("prefs.json"));

    // The retry makes up for both steps: first the copy holding the original text, then the new
    // file without "b" and with "c" at the end.
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "prefs.json.corrupt-20231114T221320Z"));
    EXPECT_EQ(std::string(AsText(ReadFile(path + ".corrupt-20231114T221320Z").bytes)), original);
    EXPECT_EQ(FileText(), R"({"version":1,"prefs":{"a":{"i":1},"c":{"i":3}}})");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Files] Kept a copy of " + path + " as " + path + ".corrupt-20231114T221320Z"));

    // Once the file is written without the entry, later saves copy nothing.
    p.SetInt("c", 4);
    ASSERT_TRUE(p.Save().Ok());
    EXPECT_THAT(Names(), ElementsAre("prefs.json", "prefs.json.corrupt-20231114T221320Z"));
}

TEST_F(PreferencesTest, ManyKeysKeepTheirOrderThroughASave) {
    Preferences p(path);
    p.Load();
    // 7919 and 2000 share no factor, so the 2000 keys are all different but come scattered: k0,
    // k1919, k1838 and so on. A store that sorted its keys would fail the order check below.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(p.SetInt("k" + std::to_string((i * 7919) % 2000), i));
    ASSERT_TRUE(p.Save().Ok());
    Preferences again(path);
    again.Load();
    ASSERT_EQ(again.Entries().size(), 2000u);
    for (std::size_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(again.Entries()[i].key, p.Entries()[i].key) << i;
        ASSERT_EQ(again.Entries()[i].value, p.Entries()[i].value) << i;
    }
    // A key given twice to the writer keeps its first place and its last value.
    EXPECT_EQ(Preferences::ToText({{"a", 1}, {"b", 2}, {"a", std::string("x")}}),
              R"({"version":1,"prefs":{"a":{"s":"x"},"b":{"i":2}}})");
}

TEST_F(PreferencesTest, AnUnreadableOrNewerFileIsNeverSavedOver) {
    // A folder in the file's place cannot be read, even by root.
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    {
        Preferences p(path);
        ExpectError("[Preferences] Could not read the preferences; they will not be saved in this run: "
                    "Unreadable: Is a directory (" + path + ")");
        p.Load();
        EXPECT_TRUE(p.SavesRefused());
        // This makes the store dirty, so the saves below have something to write and are refused
        // rather than skipped.
        p.SetInt("consent", 1);
        EXPECT_EQ(p.GetInt("consent", 0), 1);  // still usable in memory
        EXPECT_FALSE(p.Save().Ok());
        EXPECT_FALSE(p.Save().Ok());
        // Two saves were refused but one warning is expected, so a game that saves often does not
        // flood the log.
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Preferences] Not saving the preferences: the file could not be read at start"), 1u);
    }
    ASSERT_EQ(::rmdir(path.c_str()), 0);

    const std::string newer = R"({"version":2,"prefs":{"consent":{"i":1}}})";
    ASSERT_TRUE(WriteText(path, newer).Ok());
    Preferences p(path);
    ExpectError("[Preferences] The preferences file " + path +
                " is from another version (version 2 is not 1); it is kept and not saved over");
    p.Load();
    // The file says 1 and memory now says 0, so a save that slipped through would show in the
    // file's text.
    p.SetInt("consent", 0);
    EXPECT_FALSE(p.Save().Ok());
    EXPECT_EQ(FileText(), newer);
}

TEST_F(PreferencesTest, InvalidUtf8IsRepairedNotStored) {
    Preferences p(path);
    p.Load();
    // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
    // "ayer" is one. C3 opens a two-byte sequence that "a" cannot continue, so C3 alone is
    // replaced and the "a" is kept.
    p.SetString("name\xFF", "Pl\xC3" "ayer");
    ASSERT_TRUE(p.Save().Ok());
    Preferences again(path);
    again.Load();
    // Keys are repaired as well as values, so after the reload the entry is found under the name
    // with U+FFFD in it.
    EXPECT_EQ(again.GetString("name\xEF\xBF\xBD", ""), "Pl\xEF\xBF\xBD" "ayer");
}

}  // namespace
}  // namespace Engine
