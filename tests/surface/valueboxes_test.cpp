// The surface's value boxes keep what the user types while the console
// changes what they show: the console's change reaches them between two of
// the user's keys, through the dispatch's strip area and top bar stages, and
// Return then stores what the user typed.
#include "topbar_env.h"

#include <functional>
#include <string>

namespace
{
constexpr int dca3 = 74;
constexpr int dcaBit3 = 1 << 2;

class SurfaceValueBoxTest : public TopBarTest
{
protected:
    // Offers every waiting record to the strip area and the top bar, as the
    // dispatch does, and the rebindings and records that causes.
    void deliverEverywhere()
    {
        for (int round = 0; round < 20; ++round)
        {
            std::vector<sMSG> waiting = records();
            if (waiting.empty())
                return;
            for (const sMSG& r : waiting)
            {
                sMSG toArea = r;
                stage->processMessage(&toArea);
                sMSG toTop = r;
                top->processMessage(&toTop);
            }
            for (int k = 0; k < StripAreaTarget::strips; ++k)
                if (MixerStrip* ms = section->builtUpper(k))
                    ms->rebindIfPending();
        }
        ADD_FAILURE() << "records kept coming";
    }

    // The keys typed one by one, as the user types them.
    static void typeKeys(kTextbox& box, const std::string& keys)
    {
        for (const char c : keys)
            box.keyPressed(juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c)));
    }

    static std::string textOf(const Cparam* p)
    {
        char text[64] = {};
        p->getString(text);
        return text;
    }
};

// Each box is clicked into (all of its text selected) and the user types;
// the console changes a value the box's strip shows, which refreshes the
// box; the user types on and presses Return.
TEST_F(SurfaceValueBoxTest, AConsoleChangeLeavesWhatTheUserTypes)
{
    struct Case
    {
        const char* what;
        std::function<void()> setUp;
        std::function<kTextbox&()> box;
        std::function<void()> consoleChange;
        std::string before, after; // the keys typed before and after the change
        const char* stored;        // the value's text once stored (as the parameter formats it)
    };
    Cchannel* mains = root->strips[mainStereo];
    const Case cases[] = {
        { "the master's level box, the console moving the main fader", [] {},
          [this]() -> kTextbox& { return top->master->valueBox; },
          [mains] { mains->mix->fader->setFloat(0.9f); }, "-1", "2.5", "-12.5" },
        { "the master's level box, the console renaming the main strip", [] {},
          [this]() -> kTextbox& { return top->master->valueBox; },
          [mains] { mains->config->nameText->setString("Mains", 5); }, "-2", "0", "-20.0" },
        { "the master's level box, the console switching the main equaliser on", [] {},
          [this]() -> kTextbox& { return top->master->valueBox; },
          [mains] { mains->eq->on->setInt(1 - mains->eq->on->value); }, "-3", "0", "-30.0" },
        { "a spilled DCA's level box, the console assigning a channel to the DCA",
          [this] {
              preset(prefs()->activedca, 2);
              showBank(FaderSection::dcaSpillBank);
          },
          [this]() -> kTextbox& { return cs(dca3).valueBox; },
          [] { root->strips[5]->grp->dca->setInt(dcaBit3); }, "-1", "0", "-10.0" },
        { "a channel's gain box, the console switching its phantom power",
          [] { root->strips[0]->config->source->setInt(1); },
          [this]() -> kTextbox& { return *section->upper(0)->gainBox; },
          [] { root->headamps[0]->phantom->setInt(1); }, "3", "0", "+30.0" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        build();
        c.setUp();
        deliverEverywhere();
        kTextbox& box = c.box();
        ASSERT_NE(box.param, nullptr);
        Cparam* const edited = box.param;
        box.selectAll();
        typeKeys(box, c.before);
        c.consoleChange();
        deliverEverywhere();
        EXPECT_EQ(box.getText().toStdString(), c.before) << "the keys typed so far stay";
        const std::string changed = textOf(edited);
        typeKeys(box, c.after);
        EXPECT_EQ(box.getText().toStdString(), c.before + c.after);
        EXPECT_EQ(textOf(edited), changed) << "nothing is stored before Return";
        box.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        pumpMessages();
        deliverEverywhere();
        EXPECT_EQ(textOf(edited), c.stored);
        EXPECT_EQ(box.getText(), box.shownText());
    }
}
} // namespace
