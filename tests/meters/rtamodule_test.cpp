// The analyser page as the main view builds it, and the main solo meter:
// which preference each control is bound to, the source box's entries, the
// option toggles and the gain fader, and the three meters.
#include "common/fresh_trees.h"
#include "common/gui_environment.h"

#include "meters/MainSoloMeter.h"
#include "meters/RtaModule.h"

#include "model/prefs.h"

namespace
{
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

class RtaModuleTest : public ::testing::Test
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

    static Crtaprefs& rta() { return *root->prefs->rta; }

    CmessageQueue queue{ nullptr, nullptr };
};

TEST_F(RtaModuleTest, GainFaderFollowsTheStoredRange)
{
    struct Case
    {
        int range;
        Cparam* Crtaprefs::*gain;
        const char* topLabel;
    };
    for (const Case c : { Case{ 1, &Crtaprefs::gain30, "30" }, Case{ 0, &Crtaprefs::gain, "60" } })
    {
        SCOPED_TRACE(c.range);
        freshTrees_preset(rta().range, c.range);
        freshTrees_preset(rta().*c.gain, 4);
        const RtaModule page(nullptr);
        const auto& group = page.groups[RtaModule::gainGroup];
        EXPECT_EQ(group.fader.param, rta().*c.gain);
        EXPECT_EQ(group.box.param, rta().*c.gain);
        EXPECT_EQ(group.fader.getValue(), 4.0);
        EXPECT_STREQ(group.scale.labels[0], c.topLabel);
        EXPECT_EQ(page.range.buttons[c.range]->getToggleState(), true);
    }
}

TEST_F(RtaModuleTest, ControlsAreBoundToTheAnalyserPreferences)
{
    freshTrees_preset(rta().pos, 1);
    freshTrees_preset(rta().det, 1);
    freshTrees_preset(rta().source, 5);
    const RtaModule page(nullptr);
    const Cparam* faders[] = { rta().decay, rta().peakhold, rta().gain, rta().visibility };
    const int divisions[] = { 6, 8, 6, 6 };
    for (int k = 0; k < RtaModule::faderGroups; ++k)
    {
        const auto& g = page.groups[static_cast<size_t>(k)];
        EXPECT_EQ(g.fader.param, faders[k]) << k;
        EXPECT_EQ(g.box.param, faders[k]) << k;
        EXPECT_EQ(g.scale.divisions, divisions[k]) << k;
    }
    EXPECT_TRUE(page.position.buttons[1]->getToggleState());
    EXPECT_TRUE(page.detector.buttons[1]->getToggleState());
    EXPECT_EQ(page.autoGain.param, rta().autogain);
    EXPECT_EQ(page.mode.param, rta().mode);
    EXPECT_EQ(page.compact.param, root->guiprefs->rtacompact);
    EXPECT_TRUE(page.compact.getNormalImage().isValid());

    EXPECT_EQ(page.source.param, rta().source);
    EXPECT_EQ(page.source.getNumItems(), RtaModule::sourceCount);
    EXPECT_EQ(page.source.getItemText(0), "Selected Ch");
    EXPECT_EQ(page.source.getItemText(2), "Chan 01");
    EXPECT_EQ(page.source.getItemText(42), "Fx 1L");
    EXPECT_EQ(page.source.getItemText(73), "Mono");
    EXPECT_EQ(page.source.getItemId(73), 74);
    EXPECT_EQ(page.source.getSelectedItemIndex(), 5);
    for (const juce::Component* c : page.getChildren())
        EXPECT_TRUE(c->isVisible()) << c->getName();
}

TEST_F(RtaModuleTest, OptionTogglesAndGainFaderWriteThePreferences)
{
    freshTrees_preset(rta().options, 0b100001);
    RtaModule page(nullptr);
    EXPECT_TRUE(page.options[0]->getToggleState());
    EXPECT_TRUE(page.options[5]->getToggleState());
    EXPECT_FALSE(page.options[3]->getToggleState());

    page.options[3]->triggerClick();
    pumpMessages();
    EXPECT_EQ(rta().options->value, 0b101001);
    page.options[0]->triggerClick();
    pumpMessages();
    EXPECT_EQ(rta().options->value, 0b101000);

    page.groups[RtaModule::gainGroup].fader.setValue(4.0, juce::sendNotificationSync);
    EXPECT_EQ(rta().gain->value, 4);
    EXPECT_EQ(rta().gain30->value, 4);
}

TEST(MainSoloMeter, ThreeLevelMetersLabelledInTheMiddle)
{
    MainSoloMeter meter;
    ASSERT_EQ(meter.getNumChildComponents(), 3);
    for (const gMeter& m : meter.meters)
    {
        EXPECT_EQ(m.type, 0);
        EXPECT_TRUE(m.lightColours);
        EXPECT_TRUE(m.isVisible());
    }
    EXPECT_FALSE(meter.meters[MainSoloMeterTarget::monoMeter].levelLabels);
    EXPECT_TRUE(meter.meters[MainSoloMeterTarget::leftMeter].levelLabels);
    EXPECT_FALSE(meter.meters[MainSoloMeterTarget::rightMeter].levelLabels);

    // Meters stay at their floor while no console is connected.
    const auto saved = meter_connected;
    meter_connected = [] { return true; };
    const float floor = meter.meters[0].floor();
    meter.setMainMeter(MainSoloMeterTarget::leftMeter, 1.0f);
    meter.setMainMeter(3, 1.0f); // no such meter
    EXPECT_GT(meter.meters[MainSoloMeterTarget::leftMeter].level[0], floor);
    EXPECT_EQ(meter.meters[MainSoloMeterTarget::monoMeter].level[0], floor);
    EXPECT_EQ(meter.meters[MainSoloMeterTarget::rightMeter].level[0], floor);
    meter_connected = saved;
}
} // namespace
