// The console-show scene list page with a console connected: what the
// stand-in on 127.0.0.1 hears from its buttons and records. Run in a private
// network namespace.
#include "showlink.h"

#include "model/local.h"
#include "model/os_msg.h"
#include "model/showcontrol.h"
#include "show/scenecontrol.h"

namespace
{
using Args = std::vector<std::vector<std::string>>;

class ConsolePage : public ShowLink
{
protected:
    static Csceneentry* entry(int n) { return root->show->showfile->scenes[n]; }
    static void setText(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }
    void deliver(Cparam* p)
    {
        sMSG m{};
        m.kind = MSG_NOTIFY;
        m.type = NODE_SHOW;
        m.payload = p;
        page.processMessage(&m);
    }

    SceneControl page{ false };
};

TEST_F(ConsolePage, ButtonsAndSafesBecomeConsoleCommands)
{
    setText(entry(3)->nameText, "Intro");
    setText(entry(3)->notes, "Act 1");
    entry(3)->hasdata->setInt(1);
    setText(local->scenes->name, "Fresh");

    page.saveScene(3);
    page.saveScene(4); // empty: the scratch name
    local->undopoint->setInt(0);
    page.loadScene(3);
    EXPECT_EQ(local->undopoint->value, 2);
    page.copyScene(3);
    page.pasteScene(7);

    page.selectedScene = 3;
    page.safesClicked(3, 10); // "FX"
    EXPECT_EQ(entry(3)->safes->value, 0x04);
    deliver(entry(3)->safes);

    ASSERT_TRUE(console.waitFor("/rename", 1, 1000));
    EXPECT_EQ(argumentsOf("/save"), (Args{ { "scene", "3", "Intro", "Act 1", "0" }, { "scene", "4", "Fresh", "", "0" } }));
    EXPECT_EQ(argumentsOf("/load"), (Args{ { "scene", "3", "0", "0" } }));
    EXPECT_EQ(argumentsOf("/copy"), (Args{ { "scene", "3", "7", "0" } }));
    EXPECT_EQ(argumentsOf("/rename"), (Args{ { "scene", "3", "Intro", "Act 1" } }));
    ASSERT_TRUE(console.waitFor("/-show/showfile/scene/003/safes", 1, 1000));
}
} // namespace
