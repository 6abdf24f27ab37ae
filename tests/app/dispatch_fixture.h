// Recording stand-ins for what the dispatch stages reach: the channel
// editor's pages and the strip area's strips write every call into one log,
// so that a test sees which page or strip got a record and in what order.
// The trees are built once per test program and installed for each test;
// notify() posts into a queue that the test reads back.
#pragma once

#include "app/ChannelEditorStage.h"
#include "app/StripAreaStage.h"

#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

class RecordingEditor : public ChannelEditorTarget
{
public:
    static const char* pageName(ChannelTab t)
    {
        static const char* const names[channelTabCount] = { "Mixer", "Detail", "Config", "Gate", "Dyn",
                                                            "EQ",    "Sends",  "Main",   "FxA",  "FxB" };
        return names[t];
    }

    // What the editor does while following a change the console made.
    static std::string origin() { return ConsoleOrigin::active() ? " as the console's" : ""; }

    int shownTab() const override { return tab; }
    void selectTab(int t) override { log.push_back("select " + std::to_string(t) + origin()); }
    void rerunTabChange() override { log.push_back("tabchange"); }
    void offer(ChannelTab page, sMSG*) override { log.push_back(pageName(page)); }
    void rebind(ChannelTab page, int strip) override
    {
        log.push_back(std::string("rebind ") + pageName(page) + " " + std::to_string(strip) + origin());
    }
    void setMixerMeter(int channel, float value) override
    {
        log.push_back("meter " + std::to_string(channel) + " " + juce::String(value, 2).toStdString());
    }
    void bindMixerNameField(int strip) override { log.push_back("namefield " + std::to_string(strip)); }
    void resetChannelMove() override { log.push_back("resetmove"); }
    void openNameEditor(int strip) override { log.push_back("nameeditor " + std::to_string(strip)); }
    void checkRtaOnGeq() override { log.push_back("rtaongeq"); }
    void relayout() override { log.push_back("layout"); }
    void keepTitle(const juce::String& title) override { log.push_back("title " + title.toStdString()); }

    int tab = TAB_MIXER;
    Log log;
};

class RecordingChannelStrip : public ChannelStripTarget
{
public:
    RecordingChannelStrip(int i, Log& l) : strip(i), log(l) {}
    void processMessage(sMSG*) override { log.push_back("CS" + std::to_string(strip)); }
    void setFaderMeter(int channel, float value) override
    {
        log.push_back("CS" + std::to_string(strip) + " meter " + std::to_string(channel) + " " +
                      juce::String(value, 2).toStdString());
    }
    void setAutomixGain(float dB) override { gain = dB; }
    int shownStrip() const override { return strip; }
    void showBus(int bus) override { log.push_back("CS" + std::to_string(strip) + " bus " + std::to_string(bus)); }
    void layoutFader() override { log.push_back("CS" + std::to_string(strip) + " layout"); }

    const int strip;
    Log& log;
    float gain = 99.0f; // no gain set yet
};

class RecordingMixerStrip : public MixerStripTarget
{
public:
    RecordingMixerStrip(int i, Log& l) : strip(i), log(l) {}
    void processMessage(sMSG*) override { log.push_back("MS" + std::to_string(strip)); }
    void setStripMeter(int meter, short value) override { meters[meter] = value; }
    void rebind() override { log.push_back("MS" + std::to_string(strip) + " rebind"); }

    const int strip;
    Log& log;
    std::array<short, 2> meters{ { 0, 0 } };
};

// All 80 strip pairs; mixer strip 79 is an empty slot.
class RecordingStrips : public StripAreaTarget
{
public:
    RecordingStrips()
    {
        for (int i = 0; i < strips; ++i)
        {
            cs[static_cast<size_t>(i)] = std::make_unique<RecordingChannelStrip>(i, log);
            if (i != emptyMixerSlot)
                ms[static_cast<size_t>(i)] = std::make_unique<RecordingMixerStrip>(i, log);
        }
    }
    ChannelStripTarget* channelStrip(int i) override { return cs[static_cast<size_t>(i)].get(); }
    MixerStripTarget* mixerStrip(int i) override { return ms[static_cast<size_t>(i)].get(); }
    void initFaderSection() override { log.push_back("init"); }
    void repaintStrips() override { log.push_back("repaint"); }

    RecordingChannelStrip& CS(int i) { return *cs[static_cast<size_t>(i)]; }
    RecordingMixerStrip& MS(int i) { return *ms[static_cast<size_t>(i)]; }

    static constexpr int emptyMixerSlot = 79;
    Log log;
    std::array<std::unique_ptr<RecordingChannelStrip>, strips> cs;
    std::array<std::unique_ptr<RecordingMixerStrip>, strips> ms;
};

// The trees, and a queue (not running) that catches what a stage notifies.
class DispatchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The record a change of p posts, as the dispatch receives it.
    sMSG noticeOf(Cparam* p);
    // The parameters notified since the last call.
    std::vector<Cparam*> notified();

    std::unique_ptr<CmessageQueue> queue;

private:
    Croot* savedRoot = nullptr;
    Clocal* savedLocal = nullptr;
};

sMSG records_meterBatch(int batch, const void* values);
