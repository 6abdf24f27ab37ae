// The communicator under the model's surface feedback, and over the
// system's own devices.
#include "fakeports.h"
#include "trees.h"

#include "model/local.h"
#include "model/os_msg.h"
#include "model/prefs.h"
#include "model/root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

namespace
{
// A surface whose eight strips show strips 0 to 7 and which redraws nothing.
class FirstBankSurface : public CsurfaceRemote
{
public:
    int checkChannel(int strip) override { return strip < 8 ? strip : -1; }
    void checkEqpar(int, Cnode*) override {}
    void checkFxpar(int, int, int) override {}
    void checkGain(int, Cparam*) override {}
    void checkTrim(int, Cparam*) override {}
    void checkMute(int, bool) override {}
    void checkPan(int, Cparam*) override {}
    void checkSelidx(int) override {}
    void sends2fdrSwitch() override {}
    void update7seg() override {}
    void updateEncoderbank() override {}
    void updateFaderbank() override {}
};

// The console and editor trees, built once for the program, with the
// remote on, the surface above and the communicator installed as the
// model's MIDI output.
class SurfaceFeedbackTest : public ::testing::Test
{
protected:
    SurfaceFeedbackTest()
    {
        buildTrees();
        auto c = std::make_unique<FakeCatalogue>();
        ports = c.get();
        ports->outputs = { "Surface" };
        com = std::make_unique<midi::CMidiCom>(std::move(c));
        root->prefs->remoteEnable->setInt(1);
        rmt_on = true;
        surface_remote = &surface;
        midicom = com.get();
    }

    ~SurfaceFeedbackTest() override
    {
        midicom = nullptr;
        surface_remote = nullptr;
        rmt_on = false;
    }

    // The name of strip 2, which the surface shows in its third cell.
    static void nameStrip(const char* name) { root->strips[2]->config->nameText->setString(name, static_cast<int>(std::strlen(name))); }

    FirstBankSurface surface;
    FakeCatalogue* ports;
    std::unique_ptr<midi::CMidiCom> com;
};

TEST_F(SurfaceFeedbackTest, StripNamesReachTheDisplayInSevenBits)
{
    com->setMidiOutputDevice("Surface");
    nameStrip("Ch\xE2nt\xA0");
    const std::vector<SentMessage> sent = ports->sent();
    const Bytes lower = { 0xF0, 0, 0, 0x66, 0x14, 0x12, 56 + 14, 'C', 'h', 'a', 'n', 't', '?', '|', 0xF7 };
    EXPECT_NE(std::find_if(sent.begin(), sent.end(), [&](const SentMessage& m) { return m.bytes == lower; }),
              sent.end())
        << "the lower cell of strip 2, in seven bits";
}

TEST_F(SurfaceFeedbackTest, WithoutAnOutputFeedbackSendsNothing)
{
    nameStrip("Bass");
    midi_sendMessage(0x90, 0x18, 0x7F);
    EXPECT_TRUE(ports->sent().empty());
    EXPECT_TRUE(ports->events.empty());
}

bool haveSequencer()
{
    struct stat s;
    return ::stat("/dev/snd/seq", &s) == 0;
}

TEST(SystemDevices, WithoutSoundDevicesNothingOpensAndNothingFails)
{
    if (haveSequencer())
        GTEST_SKIP() << "this machine has MIDI devices";
    midi::CMidiCom com(midi::systemCatalogue());
    EXPECT_TRUE(com.inputNames().isEmpty());
    EXPECT_TRUE(com.outputNames().isEmpty());
    com.setMidiInputDevice("Surface");
    com.setMidiOutputDevice("Surface");
    EXPECT_FALSE(com.inputEnabled());
    EXPECT_FALSE(com.outputOpen());
    const Bytes text = { 0xF0, 0, 0, 0x66, 0x14, 0x12, 0, 'K', 'i', 'c', 'k', ' ', ' ', '|', 0xF7 };
    com.sendMessage(0x90, 0x18, 0x7F);
    com.sendSysExMessage(text.data());
}

std::mutex loopMutex;
std::vector<Bytes> looped;

// Through the sequencer: a virtual port of this process is opened by name as
// the input, and what is sent to it arrives at the decoder.
TEST(SystemDevices, ADeviceIsOpenedByName)
{
    if (!haveSequencer())
        GTEST_SKIP() << "no ALSA sequencer";
    auto port = juce::MidiOutput::createNewDevice("R60 loop");
    ASSERT_NE(port, nullptr);
    midi::CMidiCom com(midi::systemCatalogue());
    ASSERT_TRUE(com.inputNames().contains("R60 loop"));
    com.inputCallback().decoder = [](const juce::MidiMessage& m) {
        const std::lock_guard<std::mutex> lock(loopMutex);
        looped.emplace_back(m.getRawData(), m.getRawData() + m.getRawDataSize());
    };
    com.setMidiInputDevice("R60 loop");
    ASSERT_TRUE(com.inputEnabled());
    port->sendMessageNow(juce::MidiMessage(0x90, 0x18, 0x7F));
    for (int i = 0; i < 200; ++i)
    {
        {
            const std::lock_guard<std::mutex> lock(loopMutex);
            if (!looped.empty())
                break;
        }
        juce::Thread::sleep(10);
    }
    const std::lock_guard<std::mutex> lock(loopMutex);
    ASSERT_EQ(looped.size(), 1u);
    EXPECT_EQ(looped[0], (Bytes{ 0x90, 0x18, 0x7F }));
}
} // namespace
