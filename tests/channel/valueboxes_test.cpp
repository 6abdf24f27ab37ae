// The channel editor's value boxes keep what the user types while the
// console changes what their page shows: the console's change reaches the
// page between two of the user's keys, and Return then stores what the user
// typed.
#include "page_env.h"

#include "channel/ChannelComp.h"
#include "channel/ChannelConfig.h"
#include "channel/ChannelDetail.h"
#include "channel/ChannelEq.h"
#include "channel/ChannelMain.h"
#include "channel/ChannelSends.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr int mainStereo = 70;
constexpr int firstBus = 48;

using MakePage = std::function<std::unique_ptr<juce::Component>(MainView*)>;
using BoxOf = std::function<kTextbox&(juce::Component&)>;

template <class Page> MakePage makePage()
{
    return [](MainView* view) -> std::unique_ptr<juce::Component> { return std::make_unique<Page>(view); };
}

template <class Page> BoxOf member(kTextbox Page::*box)
{
    return [box](juce::Component& page) -> kTextbox& { return static_cast<Page&>(page).*box; };
}

// The keys typed one by one, as the user types them.
void typeKeys(kTextbox& box, const std::string& keys)
{
    for (const char c : keys)
        box.keyPressed(juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c)));
}

std::string textOf(const Cparam* p)
{
    char text[64] = {};
    p->getString(text);
    return text;
}

Cchannel* strip(int s) { return root->strips[s]; }

void flip(Cparam* p) { p->setInt(p->value == 0 ? 1 : 0); }

using ChannelValueBoxTest = PageTest;

// Each box is clicked into (all of its text selected) and the user types;
// the console changes a value the page shows, which refreshes the box; the
// user types on and presses Return.
TEST_F(ChannelValueBoxTest, AConsoleChangeLeavesWhatTheUserTypes)
{
    struct Case
    {
        const char* what;
        MakePage make;
        int strip;
        BoxOf box;
        std::function<void()> consoleChange;
        std::string before, after; // the keys typed before and after the change
        const char* stored;        // the value's text once stored (as the parameter formats it)
    };
    const Case cases[] = {
        { "Config: the gain box, the console moving the gain", makePage<ChannelConfig>(), 0,
          member(&ChannelConfig::gainBox), [] { root->headamps[0]->gain->setInt(10); }, "2", "0", "+20.0" },
        { "Config: the low cut box, the console moving the low cut", makePage<ChannelConfig>(), 0,
          member(&ChannelConfig::lowcutBox), [] { strip(0)->preamp->hpf->setInt(50); }, "1", "50", "149" },
        { "Config: the delay's feet box, the console moving the delay", makePage<ChannelConfig>(), 0,
          member(&ChannelConfig::feetBox), [] { strip(0)->delay->time->setInt(50); }, "1", "0", " 10.0" },
        { "Channel: the pan box, the console switching the equaliser on", makePage<ChannelDetail>(), 0,
          member(&ChannelDetail::panBox), [] { flip(strip(0)->eq->on); }, "-", "30", "-30" },
        { "Main: the pan box, the console moving the pan", makePage<ChannelMain>(), 0, member(&ChannelMain::panBox),
          [] { strip(0)->mix->pan->setInt(80); }, "-", "30", "-30" },
        { "Main: the mono level box, the console moving the mono level", makePage<ChannelMain>(), 0,
          member(&ChannelMain::monoBox), [] { strip(0)->mix->mlevel->setFloat(0.9f); }, "-1", "0", "-10.0" },
        { "EQ: a band's gain box, the console changing the first band's type", makePage<ChannelEq>(), mainStereo,
          [](juce::Component& page) -> kTextbox& { return static_cast<ChannelEq&>(page).valueBox(0, 2); },
          [] { strip(mainStereo)->eq->bands[0]->type->setInt(2); }, "3", ".5", "+3.50" },
        { "Sends: a send's level box, the console colouring the bus it goes to", makePage<ChannelSends>(), 0,
          [](juce::Component& page) -> kTextbox& { return static_cast<ChannelSends&>(page).columns[0].box; },
          [] { strip(firstBus)->config->color->setInt(3); }, "-", "5", " -5.0" },
        { "Dynamics: the threshold box, the console switching automatic time", makePage<ChannelComp>(), 0,
          member(&DynamicsPage::thresholdBox), [] { flip(strip(0)->dyn->autoOn); }, "-2", "0", "-20.0" },
    };
    // Channel 1 from local input 1, whose head amp the editor adjusts.
    quietly(strip(0)->config->source, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<juce::Component> component = c.make(&view);
        component->setBounds(0, 0, 830, 306);
        auto& page = dynamic_cast<ChannelPage&>(*component);
        page.setParams(c.strip);
        deliverTo(page);
        kTextbox& box = c.box(*component);
        ASSERT_NE(box.param, nullptr);
        Cparam* const edited = box.param;
        box.selectAll();
        typeKeys(box, c.before);
        c.consoleChange();
        deliverTo(page);
        EXPECT_EQ(box.getText().toStdString(), c.before) << "the keys typed so far stay";
        const std::string changed = textOf(edited);
        typeKeys(box, c.after);
        EXPECT_EQ(box.getText().toStdString(), c.before + c.after);
        EXPECT_EQ(textOf(edited), changed) << "nothing is stored before Return";
        box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        pumpMessages();
        deliverTo(page);
        EXPECT_EQ(textOf(edited), c.stored);
        EXPECT_EQ(box.getText(), box.shownText());
    }
}
} // namespace
