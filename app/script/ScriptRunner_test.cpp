// The --script runner: what it accepts and refuses before a run, and what
// each command does to a headless engine, frame by frame.
#include "app/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Reachability.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/utils/ScriptHooks.h"

namespace AppScript {
namespace {

using Framework::Utils::ScriptHooks;

// The table pins how one line becomes words: runs of spaces separate them, quotes hold spaces and
// a # inside one word, and a # outside quotes drops the rest of the line.
TEST(ScriptParse, WordsSplitOnSpacesAndGroupInQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Inside quotes a backslash turns the next quote or backslash into a plain character, so the
    // fourth line gives a word with real quotes, one backslash and a trailing space. An empty pair
    // of quotes still counts as a word, while a line holding just a comment gives none and is
    // still a success.
    const Case cases[] = {
        {"wait frames 3", {"wait", "frames", "3"}},
        {"  text   \"a b\"  ", {"text", "a b"}},
        {"expect no-text \"!{\"", {"expect", "no-text", "!{"}},
        {"log \"say \\\"hi\\\" \\\\ \"", {"log", "say \"hi\" \\ "}},
        {"quit # the end", {"quit"}},
        {"log \"# kept\"", {"log", "# kept"}},
        {"# only a comment", {}},
        {"text \"\"", {"text", ""}},
    };
    for (const Case& c : cases) {
        // A fresh vector for each case keeps the result independent of whether SplitWords clears
        // what it is given.
        std::vector<std::string> words;
        ASSERT_TRUE(SplitWords(c.line, words)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> words;
    // An open quote is refused instead of running to the end of the line; ParseScript reports the
    // same fault as "a quote is not closed".
    EXPECT_FALSE(SplitWords("click \"Canvas/Play", words));
}

TEST(ScriptParse, EveryCommandParsesAndEveryFaultNamesItsLine) {
    // One script covers the accepted forms, among them a clock time with or without seconds and
    // the Z, plain Unix seconds, negative steps for clock advance, and key names in either letter
    // case.
    const char* good =
        "wait frames 0\nwait seconds 1.5\nwait-for state MainMenu 600\nwait-for text \"Play\" 10\n"
        "click Canvas/Menu/Play\nkey Space\nkey 1\nkey-down leftshift\nkey-up LeftShift\ntext \"hi\"\n"
        "clock set 2026-01-31T08:00:00Z\nclock set 2026-01-31T08:00\nclock set 1767268800\n"
        "clock advance -3600\nclock offset 7200\nset internet off\nset rewarded_ok on\n"
        "hook force_game_over 120\nhook ping\ndump states s.json\nexpect text Loading\nexpect no-text \"!{\"\n"
        "expect state LoadingMenu\nscreenshot a.png\nlog hello\nexit abrupt\nexit abrupt 9\nquit\n\n# end\n";
    std::vector<std::string> errors;
    const auto commands = ParseScript(good, errors);
    ASSERT_TRUE(commands) << (errors.empty() ? "" : errors.front());
    // The script has 30 lines, but the blank one and the comment at the end make no command, which
    // leaves 28.
    EXPECT_EQ(commands->size(), 28u);
    // Line numbers count from 1 while the vector counts from 0, so the third command sits at index
    // 2. Its args leave out the verb, which is kept apart.
    EXPECT_EQ(commands->at(2).line, 3);
    EXPECT_EQ(commands->at(2).args, (std::vector<std::string>{"state", "MainMenu", "600"}));

    struct Bad {
        const char* line;
        const char* error;
    };
    // Each entry has exactly one fault. The word counts in the messages leave out the verb: "wait
    // frames" is reported as 1 word, and a bare "hook" as 0.
    const Bad bad[] = {
        {"wait frames -1", "wait frames needs a whole number of 0 or more"},
        {"wait frames", "'wait' takes 2 words, got 1"},
        {"wait minutes 2", "wait needs 'frames' or 'seconds'"},
        {"wait seconds nan", "wait seconds needs a number of 0 or more"},
        {"wait-for state MainMenu 0", "wait-for needs a frame limit of at least 1"},
        {"key Hyper", "no key is named 'Hyper'"},
        {"clock set 2026-13-01T00:00:00Z", "clock set needs a UTC time like 2026-01-31T08:00:00Z or Unix seconds"},
        {"clock set 2026-01-01T00:00:00+01", "clock set needs a UTC time like 2026-01-31T08:00:00Z or Unix seconds"},
        {"clock offset 90000", "clock offset needs whole seconds within 14 hours"},
        {"set internet maybe", "set needs on or off"},
        {"hook", "'hook' takes 1 to 64 words, got 0"},
        {"expect texts x", "expect needs 'text', 'no-text' or 'state'"},
        {"exit now", "exit needs 'abrupt' (a clean end is 'quit')"},
        {"exit abrupt 300", "exit abrupt needs a code from 0 to 255"},
        {"quit now", "'quit' takes 0 words, got 1"},
        {"jump", "unknown command 'jump'"},
        {"text \"open", "a quote is not closed"},
    };
    for (const Bad& b : bad) {
        const std::string text = std::string("wait frames 1\n") + b.line + "\nquit\n";
        EXPECT_FALSE(ParseScript(text, errors)) << b.line;
        // The same vector serves each pass, so a size of 1 also shows that ParseScript empties it
        // before reporting.
        ASSERT_EQ(errors.size(), 1u) << b.line;
        EXPECT_EQ(errors.front(), std::string("line 2: ") + b.error) << b.line;
    }
    // Every fault at once, not only the first.
    EXPECT_FALSE(ParseScript("jump\nquit\nfly\n", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"line 1: unknown command 'jump'", "line 3: unknown command 'fly'"}));
}

// Loops exist just at parse time: the parser copies the body out count times, so the runner sees a
// flat list and needs no loop state. The copies keep their source line, so a failure in any pass
// points at the text the script's writer sees.
TEST(ScriptParse, RepeatBlocksUnrollInPlaceKeepingEachCommandsLine) {
    std::vector<std::string> errors;
    const auto commands = ParseScript(
        "log a\nrepeat 2\n  key-down D\n  repeat 3\n    wait frames 1\n  end\n  key-up D\nend\nquit\n", errors);
    ASSERT_TRUE(commands) << (errors.empty() ? "" : errors.front());
    std::vector<std::string> verbs;
    std::vector<int> lines;
    for (const ScriptCommand& c : *commands) {
        verbs.push_back(c.verb);
        lines.push_back(c.line);
    }
    // The outer body makes 1 + 3 + 1 = 5 commands, twice, plus the log and the quit: 12 in all.
    // The repeat and end lines leave no command of their own.
    EXPECT_EQ(verbs, (std::vector<std::string>{"log", "key-down", "wait", "wait", "wait", "key-up", "key-down", "wait",
                                               "wait", "wait", "key-up", "quit"}));
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 5, 7, 3, 5, 5, 5, 7, 9}));

    struct Bad {
        const char* script;
        std::vector<std::string> errors;
    };
    const Bad bad[] = {
        {"repeat 0\nlog a\nend\n", {"line 1: repeat needs a count from 1 to 10000"}},
        {"repeat x\nlog a\nend\n", {"line 1: repeat needs a count from 1 to 10000"}},
        {"repeat 2 3\nlog a\nend\n", {"line 1: repeat needs a count from 1 to 10000"}},
        {"log a\nend\n", {"line 2: 'end' without a 'repeat'"}},
        {"repeat 2\nlog a\nend now\nend\n", {"line 3: 'end' takes no words"}},
        {"repeat 2\nrepeat 3\nlog a\nend\n", {"line 1: the repeat has no 'end'"}},
        // A bad line inside a block is named once, at its own line.
        {"repeat 5\njump\nend\n", {"line 2: unknown command 'jump'"}},
        {"repeat 10000\nrepeat 10000\nwait frames 1\nend\nend\n",
         {"line 1: the repeat makes more than 100000 commands"}},
        // Each block alone is within the limit; the script as a whole is not.
        {"repeat 100\nrepeat 600\nwait frames 1\nend\nend\nrepeat 100\nrepeat 600\nwait frames 1\nend\nend\n",
         {"line 6: the repeat makes more than 100000 commands"}},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseScript(b.script, errors)) << b.script;
        EXPECT_EQ(errors, b.errors) << b.script;
    }
}

// Runs scripts against the engine of EngineFixture: Start parses and installs, Step moves one
// frame, RunToEnd steps until the runtime quits. The hook named "mark" is the probe the tests use
// to see in which frame a command ran, or that it never ran.
class ScriptRunnerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // Hooks and switches are static and outlive a test, so they are cleared on both sides:
        // here against leftovers, and in TearDown because the mark hook holds a pointer to this
        // fixture.
        ScriptHooks::Clear();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        // The click test places its buttons in these 300 by 100 pixels, so a change here moves
        // what its clicks can reach.
        Engine::Screen::SetSize(300, 100);
        EngineFixture::SetUp();
        // Every frame in which the "mark" hook ran, by the engine's frame count.
        ScriptHooks::AddCommand("mark", [this](const std::vector<std::string>& args) {
            marks.push_back(Engine::Time::FrameCount());
            // Words from all calls run together in one list, so a test can tell the order of the
            // words but not which call brought them.
            marked.insert(marked.end(), args.begin(), args.end());
            return std::string();
        });
    }
    void TearDown() override {
        // The runner is installed in the fixture's runtime, so it goes while that runtime still
        // exists.
        runner.reset();
        EngineFixture::TearDown();
        ScriptHooks::Clear();
        // A script's "set internet off" changes the engine's static reachability, which would
        // otherwise carry over into the next test.
        Engine::Reachability::Reset();
    }

    // Parses the script (it must be good) and runs it in this fixture's engine.
    void Start(const std::string& script) {
        std::vector<std::string> errors;
        auto commands = ParseScript(script, errors);
        // The message is evaluated just on failure, when errors has an entry; on success the
        // vector is empty and front() would be invalid. The assertion leaves Start alone, not the
        // test that called it.
        ASSERT_TRUE(commands) << errors.front();
        // The runner takes over the commands, writes its files to the test's own folder and moves
        // the fixture's clock instead of the machine's.
        runner = std::make_unique<ScriptRunner>(std::move(*commands), TempDir(), &wallClock);
        runner->Install(runtime());
    }

    // Steps until the runner is done (quit or failed).
    void RunToEnd(int maxFrames = 400) {
        // A script needs no quit of its own, since running out of commands also quits the runtime.
        // The bound turns a script that hangs into a failure; 400 frames are a little under 7
        // seconds at 60 frames a second.
        for (int i = 0; i < maxFrames && !runtime().HasQuit(); ++i) Step();
        ASSERT_TRUE(runtime().HasQuit()) << "the script did not end in " << maxFrames << " frames";
    }

    std::string Read(const std::string& file) {
        // A file that was never written reads as an empty string, which the dump test uses for the
        // command after its failing line.
        std::ifstream in(TempDir() + "/" + file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::int64_t> marks;
    std::vector<std::string> marked;
};

TEST_F(ScriptRunnerTest, WaitsCountFramesAndUnscaledSeconds) {
    Start("hook mark\nwait frames 3\nhook mark a b\nwait seconds 0.5\nhook mark\nwait frames 0\nhook mark\n");
    // Nothing has run yet: the first command runs in the next Step, which is one frame on from
    // here.
    const std::int64_t first = Engine::Time::FrameCount() + 1;
    // Game time stopped does not stop a script's seconds.
    Engine::Time::SetTimeScale(0.0f);
    RunToEnd();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0], first);
    EXPECT_EQ(marks[1], first + 3);
    // Half a second is 30 frames at the fixture's 1/60 s step. A wait measured in scaled time
    // would never end here, and RunToEnd would report it.
    EXPECT_EQ(marks[2], first + 3 + 30);
    // A wait of 0 frames does not give up the frame, so the last two marks share one number.
    EXPECT_EQ(marks[3], marks[2]);
    EXPECT_EQ(marked, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(runner->Finished());
    EXPECT_FALSE(runner->Failed());
}

TEST_F(ScriptRunnerTest, ClockAndSwitchesReachTheGame) {
    std::vector<bool> heard;
    ScriptHooks::ListenSwitch("rewarded_available", [&](bool on) { heard.push_back(on); });
    Start("clock set 2026-01-31T08:00:00Z\nclock advance 90\nclock offset -3600\nset internet off\n"
          "set rewarded_available on\nset rewarded_available off\nwait frames 1\n");
    // Commands run one after another within a frame until one waits, so a single Step carries out
    // all six. The closing wait keeps the script from ending before the checks.
    Step();
    // The first number is 2026-01-31T08:00:00Z in milliseconds, and the advance of 90 seconds adds
    // 90000. The offset changes local time alone and leaves the UTC value as it was.
    EXPECT_EQ(wallClock.UtcUnixMilliseconds(), 1'769'846'400'000 + 90'000);
    EXPECT_EQ(wallClock.LocalOffsetSeconds(), -3600);
    // The internet switch does two things: it is stored like any other switch, and it also changes
    // what the engine reports as reachable.
    EXPECT_FALSE(Engine::Reachability::IsReachable());
    EXPECT_EQ(ScriptHooks::Switch("internet"), false);
    EXPECT_EQ(ScriptHooks::Switch("rewarded_available"), false);
    // A switch no script has set has no value, which is different from off, so game code can keep
    // its own default.
    EXPECT_EQ(ScriptHooks::Switch("rewarded_ok"), std::nullopt);
    // The listener hears both changes in order, and nothing of the internet switch set before
    // them.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    RunToEnd();
}

TEST_F(ScriptRunnerTest, ClickPressesTheWidgetAtItsCentreAndReleasesNextFrame) {
    Engine::Input::AddMouse();
    Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* menu = Engine::SceneObject::Create("Menu", canvas->GetTransform(), true, true);
    // Two buttons side by side; only the right one is clicked.
    int clicks[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* o = Engine::SceneObject::Create(i == 0 ? "Left" : "Play", menu->GetTransform(), true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        // With anchors and pivot at the lower left corner, the position is that corner and the
        // size delta is the full size. Left covers x from 0 to 100 and Play from 150 to 250, so
        // their centres are (50, 50) and (200, 50), with a gap between them.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({i * 150.0f, 0});
        o->AddComponent<Engine::Image>();
        // The index is captured by value so that each button keeps its own; by reference both
        // would use the loop's variable after it is gone.
        o->AddComponent<Engine::Button>()->onClick.Add(Engine::Delegate::Of(this, [&clicks, i] { ++clicks[i]; }));
    }
    // Play is clicked first, by a path that starts below the canvas, then Left by its full path,
    // so both forms must find their object. The waits leave frames for the release, and a click on
    // the wrong button would show as counts of 2 and 0.
    Start("wait frames 1\nclick Menu/Play\nwait frames 3\nclick Canvas/Menu/Left\nwait frames 3\n");
    RunToEnd();
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    // A button still held here would mean that the runner pressed without releasing.
    EXPECT_FALSE(Engine::Mouse::current()->leftButton().isPressed());
}

TEST_F(ScriptRunnerTest, DumpsWriteJsonAndUnknownOnesFailNamingWhatExists) {
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    canvas->AddComponent<Engine::Canvas>();
    const auto label = [&](const char* name, const char* text, bool active) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, canvas->GetTransform(), active, true);
        o->AddComponent<Engine::Text>()->SetText(text);
    };
    // Of the three labels just Title should be dumped: Hidden is inactive and Empty has no
    // characters. The same rule makes "expect no-text secret" pass although the object exists.
    label("Title", "Loading", true);
    label("Hidden", "secret", false);
    label("Empty", "", true);
    ScriptHooks::AddDump("profile", [] { return nlohmann::ordered_json{{"playerName", "Player 12"}}; });
    Start("set internet off\ndump texts texts.json\ndump profile profile.json\ndump switches switches.json\n"
          "dump states states.json\nexpect text Load\nexpect no-text secret\nwait frames 1\ndump settings s.json\n"
          "dump texts never.json\n");
    // The failing line is the ninth, after the one-frame wait, and the message lists both the
    // built-in dumps and those the game registered. The error is announced beforehand because the
    // runner also logs it.
    ExpectError("[Script] line 9: nothing can dump 'settings' (built in: states, texts, events, audio, switches; "
                "registered: profile)");
    RunToEnd();
    EXPECT_TRUE(runner->Failed());
    EXPECT_EQ(runner->Error(), "line 9: nothing can dump 'settings' (built in: states, texts, events, audio, switches; "
                               "registered: profile)");
    const auto texts = nlohmann::ordered_json::parse(Read("texts.json"));
    ASSERT_EQ(texts.size(), 1u) << texts.dump();
    EXPECT_EQ(texts[0]["object"], "Canvas/Title");
    EXPECT_EQ(texts[0]["text"], "Loading");
    EXPECT_EQ(nlohmann::ordered_json::parse(Read("profile.json"))["playerName"], "Player 12");
    EXPECT_EQ(nlohmann::ordered_json::parse(Read("switches.json"))["internet"], false);
    // No state manager exists in this test; the dump says so with false and the word "null" as
    // text, and does not fail.
    const auto states = nlohmann::ordered_json::parse(Read("states.json"));
    EXPECT_EQ(states["manager"], false);
    EXPECT_EQ(states["top"], "null");
    // The command after the failing one never ran, so its file holds nothing.
    EXPECT_TRUE(Read("never.json").empty());
}

TEST_F(ScriptRunnerTest, TheAudioDumpNamesTheClipsHeardNow) {
    // A playing voice and a paused one: only the first is heard.
    Engine::Audio::Mixer& mixer = Engine::Audio::GetMixer();
    const auto clip = [](const char* name) {
        auto data = std::make_shared<Engine::Audio::ClipData>();
        data->name = name;
        data->channels = 1;
        data->frequency = 48000;
        data->frames = 48000;
        // One second of silence. The dump goes by the state of the voice and not by its loudness,
        // so silent samples are enough, and the loop keeps the first voice from running out.
        data->samples.assign(48000, 0.0f);
        return data;
    };
    const Engine::Audio::VoiceId playing = mixer.CreateVoice();
    mixer.SetClip(playing, clip("menu_theme"));
    mixer.SetLoop(playing, true);
    mixer.Play(playing);
    const Engine::Audio::VoiceId paused = mixer.CreateVoice();
    mixer.SetClip(paused, clip("violin"));
    mixer.Play(paused);
    mixer.Pause(paused);
    Start("dump audio audio.json\n");
    RunToEnd();
    const auto audio = nlohmann::ordered_json::parse(Read("audio.json"));
    EXPECT_EQ(audio["playing"], nlohmann::ordered_json::array({"menu_theme"}));
    EXPECT_FALSE(audio["output"].get<std::string>().empty());
    // The voices belong to the engine's mixer, not to this test, so they are given back by hand.
    mixer.DestroyVoice(playing);
    mixer.DestroyVoice(paused);
}

TEST_F(ScriptRunnerTest, FailuresStopTheScriptWithTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait frames 1\nhook nothing_here 1\nhook mark", "line 2: no hook named 'nothing_here' is registered"},
        {"click Canvas/Nowhere\nhook mark", "line 1: no active object at 'Canvas/Nowhere'"},
        {"wait-for state MainMenu 5\nhook mark", "line 1: the top state is null, not MainMenu"},
        {"wait-for text Ready 3\nhook mark", "line 1: no visible text contains 'Ready'"},
        {"expect state MainMenu\nhook mark", "line 1: expected the top state MainMenu, it is null"},
        {"hook throws\nhook mark", "line 1: hook 'throws' failed: out of luck"},
    };
    // An exception from a hook must not leave OnFrame: the runner turns it into an ordinary script
    // failure with the hook's name and the exception's text.
    ScriptHooks::AddCommand("throws", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("out of luck");
    });
    for (const Case& c : cases) {
        // The cases share the fixture's marks and log, so both are emptied; otherwise one case
        // could pass on what an earlier one left.
        marks.clear();
        log.Clear();
        std::vector<std::string> errors;
        auto commands = ParseScript(c.script, errors);
        ASSERT_TRUE(commands) << c.script;
        ScriptRunner r(std::move(*commands), TempDir(), &wallClock);
        // The runner is driven by hand, without Install, and gets at most 20 frames, more than the
        // longest limit in the table (5 frames).
        for (int i = 0; i < 20 && !r.Failed(); ++i) r.OnFrame();
        EXPECT_TRUE(r.Failed()) << c.script;
        EXPECT_EQ(r.Error(), c.error) << c.script;
        // Each script ends in "hook mark", so an empty list shows that nothing ran after the
        // failing line.
        EXPECT_TRUE(marks.empty()) << c.script;
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, std::string("[Script] ") + c.error)) << c.script;
    }
    // The errors logged above are the expected outcome, so the fixture is told to accept them.
    AllowErrors();
}

}  // namespace
}  // namespace AppScript
