// The console's analyser as the equaliser overlay points it: the source the
// graphic equaliser's editor chooses reaches the console stand-in, with the
// meter request for the analyser's frames. Kept with the analyser page's
// tests, which share the stand-in link on the console port.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include "effects/SpecEditor.h"
#include "effects/fxcodes.h"
#include "model/prefs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

class GeqSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
    }
    void TearDown() override
    {
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    // The editor of code on slot fx showing page, as its window shows it.
    std::unique_ptr<CEffectContent> open(int fx, int code, int page)
    {
        root->fxunits[fx]->type->setInt(fx_position(fx, code));
        auto e = fx_makeEditor(code);
        e->setVisible(true);
        e->setParams(fx, page, code);
        takeRecords(queue);
        return e;
    }

    void deliver(CEffectContent& e) { records_deliver(queue, e); }

    CmessageQueue queue{ nullptr, nullptr };
};

TEST_F(GeqSourceTest, TheConsoleHearsTheEqualisersSignalAfterTheEqualiser)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    freshTrees_preset(root->stat->rtageqpost, 1);
    freshTrees_preset(root->prefs->rta->source, 1); // the monitor
    for (const int page : { 0, 1 })
    {
        SCOPED_TRACE(page);
        console.clear();
        auto e = open(2, 24, page);
        root->prefs->rta->rtaongeq->setInt(2);
        deliver(*e);
        const auto sent = console.sent(2);
        EXPECT_NE(std::find(sent.begin(), sent.end(), "meters 15"), sent.end());
        EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc"), std::vector<std::string>{ std::to_string(176 + page) });
        EXPECT_EQ(root->stat->rtasource->value, 176 + page);

        // Handed back with the editor: the analyser window's own source.
        console.clear();
        e.reset();
        console.sent(1);
        EXPECT_EQ(root->prefs->rta->rtaongeq->value, -1);
        EXPECT_EQ(console.valuesSentTo("/-action/setrtasrc"), std::vector<std::string>{ "72" });
        takeRecords(queue);
    }
}

TEST_F(GeqSourceTest, NothingIsSentWhileTheLinkIsDown)
{
    ConsoleLink console;
    if (!console.ready())
        GTEST_SKIP() << "needs a private network namespace with loopback only and the console port";
    console.setConnected(false);
    auto e = open(0, 23, 0);
    root->prefs->rta->rtaongeq->setInt(0);
    deliver(*e);
    EXPECT_EQ(root->action->setrtasrc->value, 74) << "stored all the same";
    EXPECT_TRUE(console.valuesSentTo("/-action/setrtasrc").empty());
    console.sent(0);
    EXPECT_TRUE(console.valuesSentTo("/-action/setrtasrc").empty());
    console.setConnected(true);
}
} // namespace
