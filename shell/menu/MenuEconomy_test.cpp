// The menu music rule over the registered economy sides: a notice always
// keeps the music; each side keeps it after its own popups; anything else,
// or no return data, restarts it.
#include "shell/menu/MenuEconomy.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "shell/NotificationPopup.h"
#include "shell/menu/CreditsMenu.h"
#include "shell/menu/MenuEconomyTestSupport.h"
#include "shell/menu/SettingsMenu.h"
#include "states/GameStateRecords.h"

namespace Shell {
namespace {

using Framework::States::EmptyReturnData;
using Framework::States::ReturnData;

// A claimed daily result, as the daily side reads it.
class ClaimedResult : public ReturnData {
    SA_TYPE(ClaimedResult, "Shell.Testing.ClaimedResult", ReturnData)
};

class MenuMusicRuleTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
};

TEST_F(MenuMusicRuleTest, EachSideKeepsTheMusicAfterItsOwnPopups) {
    Testing::FakeLevelChallengesMenu level;
    Testing::FakeHatsMenu hats;
    Testing::FakeDailyRewardMenu daily;
    // Stand-in popup types: the level side's is the credits, the hats' the settings.
    level.keepsMusicAfter = &CreditsMenu::StaticType();
    hats.keepsMusicAfter = &SettingsMenu::StaticType();
    daily.claimed = [](const ReturnData& r) { return dynamic_cast<const ClaimedResult*>(&r) != nullptr; };
    Testing::Registered<ILevelChallengesMenu> r1(level);
    Testing::Registered<IHatsMenu> r2(hats);
    Testing::Registered<IDailyRewardMenu> r3(daily);

    struct Row {
        const char* name;
        const Engine::TypeInfo* from;
        bool claimed;
        bool keeps;
    };
    const Row rows[] = {
        {"notice", &NotificationPopup::StaticType(), false, true},
        {"level side", &CreditsMenu::StaticType(), false, true},
        {"hats side", &SettingsMenu::StaticType(), false, true},
        {"claimed daily", nullptr, true, true},
        {"declined daily", nullptr, false, false},
        {"other state", &ReturnData::StaticType(), false, false},
    };
    for (const Row& row : rows) {
        std::shared_ptr<ReturnData> r;
        if (row.claimed) {
            r = std::make_shared<ClaimedResult>();
        } else {
            r = std::make_shared<EmptyReturnData>();
        }
        r->SetReturnFromStateType(row.from);
        EXPECT_EQ(MenuMusicContinuesAfter(r.get()), row.keeps) << row.name;
    }
    EXPECT_FALSE(MenuMusicContinuesAfter(nullptr));
}

TEST_F(MenuMusicRuleTest, WithNoSidesOnlyANoticeKeepsTheMusic) {
    EmptyReturnData notice;
    notice.SetReturnFromStateType(&NotificationPopup::StaticType());
    EmptyReturnData credits;
    credits.SetReturnFromStateType(&CreditsMenu::StaticType());
    EXPECT_TRUE(MenuMusicContinuesAfter(&notice));
    EXPECT_FALSE(MenuMusicContinuesAfter(&credits));
}

}  // namespace
}  // namespace Shell
