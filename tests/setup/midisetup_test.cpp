// The Midi Control page against a fake device catalogue: which devices it
// opens and shows, the remote switch falling back to off, a device chosen
// by hand switching the remote off, the console's MIDI flags and the bank
// offset's range.
#include "channel/link_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"
#include "midi/fakeports.h"

#include "midi/SurfaceRemote.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/midiremote.h"
#include "model/prefs.h"
#include "model/root.h"
#include "model/userbank.h"
#include "setup/MidiSetup.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// The initialiser runs before main and so registers the environment in time; googletest owns the
// object and the pointer itself is never read.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The length is passed along with the bytes, so the stored text does not depend on a search for
// the end.
void storeText(Cparam* p, const std::string& s) { p->setString(s.c_str(), static_cast<int>(s.size())); }

class MidiSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::qmain = &queue;
        freshTrees_build();
        auto catalogue = std::make_unique<FakeCatalogue>();
        // The plain pointer is kept before the catalogue moves into the MIDI object, so that tests
        // can change the device lists and read the events. It is valid only while that object
        // lives.
        ports = catalogue.get();
        ports->inputs = { "A", "B", "C" };
        ports->outputs = { "A", "B", "C" };
        com = std::make_unique<midi::CMidiCom>(std::move(catalogue));
        midi_com = com.get();
        midicom = nullptr;
        midi_install_surface(&remote);
        // The remote starts switched off, so a test that finds it on has switched it on itself.
        remote.activate(false);
    }
    void TearDown() override
    {
        // The page goes first and the remote is switched off next, while the MIDI object is still
        // there; only then are the object and the trees deleted.
        page.reset();
        remote.activate(false);
        surface_remote = nullptr;
        surface = nullptr;
        com.reset();
        freshTrees_delete();
        ui::qmain = nullptr;
    }

    MidiSetup& build()
    {
        page = std::make_unique<MidiSetup>();
        page->setSize(700, 400);
        // Drops the records made up to now, so dispatch() plays only what changes after the page
        // is built.
        takeRecords(queue);
        return *page;
    }
    // Plays the setup window's dispatch for what changed since the last call,
    // and for what that changes in turn.
    void dispatch()
    {
        // The limit on the rounds ends the test even if two parameters kept changing each other
        // for ever.
        for (int round = 0; round < 10; ++round)
        {
            // The whole batch is taken out first; what the page changes while handling it lands in
            // the queue for the next round.
            std::vector<sMSG> records = takeRecords(queue);
            if (records.empty())
                return;
            for (sMSG& r : records)
            {
                record_forPages(r);
                page->processMessage(&r);
            }
        }
    }
    bool opened(const std::string& event) const
    {
        return std::find(ports->events.begin(), ports->events.end(), event) != ports->events.end();
    }

    CmessageQueue queue{ nullptr, nullptr };
    FakeCatalogue* ports = nullptr;
    std::unique_ptr<midi::CMidiCom> com;
    // The bytes the remote would send to a surface are thrown away; only its on and off state
    // matters here.
    midi::SurfaceRemote remote{ [](const uint8_t*) {} };
    std::unique_ptr<MidiSetup> page;
};

TEST_F(MidiSetupTest, StoredDevicesAreOpenedAndShownAndMissingOnesForgotten)
{
    storeText(root->guiprefs->midiin, "B");
    storeText(root->guiprefs->midiout, "X");
    MidiSetup& p = build();
    // Item numbers start at 1, so "B", the second device, is 2, and 0 further down means that
    // nothing is selected.
    EXPECT_EQ(p.inputBox().getSelectedId(), 2);
    EXPECT_EQ(p.inputBox().getText(), "B");
    EXPECT_TRUE(opened("open in B"));
    EXPECT_EQ(p.inputBox().getNumItems(), 3);
    EXPECT_EQ(p.outputBox().getSelectedId(), 0);
    EXPECT_EQ(p.outputBox().getTextWhenNothingSelected(), "select...");
    // "X" is not among the listed devices, so its stored name is cleared, while the name that was
    // found stays.
    EXPECT_STREQ(root->guiprefs->midiout->getStringRef(), "");
    EXPECT_STREQ(root->guiprefs->midiin->getStringRef(), "B");
}

TEST_F(MidiSetupTest, SwitchingOnOpensTheDevicesOrFallsBackToOff)
{
    MidiSetup& p = build();
    // With neither name stored there is nothing to open, and the page itself sets the switch back
    // to 0 while the records are played.
    root->prefs->remoteEnable->setInt(1);
    dispatch();
    EXPECT_EQ(root->prefs->remoteEnable->value, 0) << "no device stored";
    EXPECT_FALSE(p.remoteSwitch().getToggleState());
    EXPECT_FALSE(rmt_on);

    // An output alone is enough to keep the remote on; the input name is still empty.
    storeText(root->guiprefs->midiout, "C");
    root->prefs->remoteEnable->setInt(1);
    dispatch();
    EXPECT_EQ(root->prefs->remoteEnable->value, 1);
    EXPECT_TRUE(p.remoteSwitch().getToggleState());
    EXPECT_TRUE(com->outputOpen());
    EXPECT_TRUE(rmt_on);
}

TEST_F(MidiSetupTest, ChoosingADeviceSwitchesTheRemoteOffAndStoresTheName)
{
    storeText(root->guiprefs->midiin, "A");
    MidiSetup& p = build();
    root->prefs->remoteEnable->setInt(1);
    dispatch();
    // The remote has to be on first, or the switching off below would prove nothing.
    ASSERT_TRUE(rmt_on);

    p.inputBox().setSelectedId(3, juce::sendNotificationSync);
    dispatch();
    EXPECT_EQ(root->prefs->remoteEnable->value, 0);
    EXPECT_FALSE(rmt_on);
    EXPECT_STREQ(root->guiprefs->midiin->getStringRef(), "C");
    EXPECT_TRUE(opened("open in C"));
    EXPECT_EQ(p.inputBox().getSelectedId(), 3) << "the refreshed list keeps the choice";

    p.outputBox().setSelectedId(2, juce::sendNotificationSync);
    // Read without playing any records: the name is stored and the device opened by the choice
    // itself.
    EXPECT_STREQ(root->guiprefs->midiout->getStringRef(), "B");
    EXPECT_TRUE(opened("open out B"));
}

// Device names are stored in the tree's Latin-1 and found again by it; a
// character beyond Latin-1 is stored as '?', so the stored text alone no
// longer names the device.
const juce::String cafe(L"Caf\u00e9");
// The star lies above 0xff and has no Latin-1 byte, while the accented letter above is the single
// byte 0xe9.
const juce::String star(L"Synth \u2605");

TEST_F(MidiSetupTest, ADeviceNameOutsideAsciiIsStoredAsLatin1AndFoundAgain)
{
    struct Case
    {
        juce::String name;
        const char* stored;
    };
    const Case cases[] = { { cafe, "Caf\xe9" }, { star, "Synth ?" } };
    for (const Case& c : cases)
    {
        ports->inputs = { "A", c.name };
        MidiSetup& p = build();
        p.inputBox().setSelectedId(2, juce::sendNotificationSync);
        dispatch();
        EXPECT_STREQ(root->guiprefs->midiin->getStringRef(), c.stored);

        // Building again destroys the page behind the reference p, so the checks that follow go
        // through the member. The new page has only the stored text to find the device by.
        build();
        EXPECT_EQ(page->inputBox().getText(), c.name);
        EXPECT_STREQ(root->guiprefs->midiin->getStringRef(), c.stored) << "found, so not forgotten";
    }
}

TEST_F(MidiSetupTest, SwitchingOnOpensTheListedDeviceBehindAStoredNameBeyondLatin1)
{
    ports->inputs = { "A", star };
    ports->outputs = { "A", star };
    // The page is built before the names are stored, so the devices can only be opened by
    // switching the remote on.
    build();
    storeText(root->guiprefs->midiin, "Synth ?");
    storeText(root->guiprefs->midiout, "Synth ?");
    root->prefs->remoteEnable->setInt(1);
    dispatch();
    EXPECT_EQ(root->prefs->remoteEnable->value, 1);
    // The device is opened under its full listed name, not under the stored text with the question
    // mark.
    EXPECT_TRUE(opened(("open in " + star).toStdString()));
    EXPECT_TRUE(opened(("open out " + star).toStdString()));
    EXPECT_TRUE(com->inputEnabled());
    EXPECT_TRUE(com->outputOpen());
}

TEST_F(MidiSetupTest, FlagsAndIoenableFollowEachOther)
{
    root->prefs->remoteIoenable->setInt(0);
    MidiSetup& p = build();
    // Not every flag has a toggle: flag 2 has none, so callers must check the pointer.
    ASSERT_EQ(p.flagToggle(2), nullptr);
    ASSERT_NE(p.flagToggle(9), nullptr);
    EXPECT_EQ(p.flagToggle(9)->getButtonText(), "Ch pan CC");
    EXPECT_EQ(p.flagToggle(9)->getX(), 240);

    p.flagToggle(9)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    dispatch();
    // Each flag is the bit of its own number, so flag 9 alone gives 512.
    EXPECT_EQ(root->prefs->remoteIoenable->value, 1 << 9);

    // Bits 0 and 13 make 8193. Flag 9, set by the click above, is not among them and must go back
    // to 0.
    root->prefs->remoteIoenable->setInt((1 << 0) | (1 << 13));
    dispatch();
    for (int b = 0; b < MidiSetup::flagCount; ++b)
        EXPECT_EQ(local->setup->midiIO[b]->value, b == 0 || b == 13 ? 1 : 0) << "flag " << b;
}

// The queue's way to the console, up: the page sends only while connected.
class LinkUp : public CqueueLink
{
public:
    bool isConnected() const override { return true; }
    // Nothing is passed on here, as the test reads the sent messages from the console link
    // instead.
    void sendMessage(const void*, int) override {}
};

TEST_F(MidiSetupTest, OnlyTheEditorsFlagClicksAreSent)
{
    ConsoleLink console;
    ASSERT_TRUE(console.ready()) << "run inside a private network namespace";
    LinkUp up;
    queue.setLink(&up);
    root->prefs->remoteIoenable->setInt(0);
    MidiSetup& p = build();
    {
        // Marks the change as the console's own. The scope ends before dispatch(), so the origin
        // has to be known from the time of the change, not of its handling.
        const ConsoleOrigin fromConsole;
        root->prefs->remoteIoenable->setInt(1 << 9);
    }
    dispatch();
    EXPECT_EQ(local->setup->midiIO[9]->value, 1);
    EXPECT_TRUE(console.sent().empty()) << "a value sent back could overwrite a newer change on the console";

    // Flag 9 is on by now, so the click clears it and the one value sent is 0.
    p.flagToggle(9)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    dispatch();
    console.sent(1);
    EXPECT_EQ(console.valuesSentTo("/-prefs/remote/ioenable"), std::vector<std::string>{ "0" });
    // The link is local to this test while the queue lives on in the fixture, so it is taken out
    // before it is destroyed.
    queue.setLink(nullptr);
}

TEST_F(MidiSetupTest, BankOffsetRangeFollowsTheChosenBank)
{
    struct Case
    {
        int midibank;
        int slots;
        int top;
    };
    // For banks 1 and 2 the top offset is the slot count less the eight of one bank, but not below
    // 0: 20 gives 12, 11 gives 3 and 5 gives 0. For bank 0 it is 72 whatever the count.
    const Case cases[] = { { 2, 20, 12 }, { 2, 5, 0 }, { 1, 11, 3 }, { 0, 5, 72 } };
    build();
    for (const Case& c : cases)
    {
        root->guiprefs->bank[c.midibank == 1 ? 5 : 6]->count->setInt(c.slots);
        root->guiprefs->midibank->setInt(c.midibank);
        dispatch();
        EXPECT_EQ(local->midi->channel->min, 0) << "bank " << c.midibank << " slots " << c.slots;
        EXPECT_EQ(local->midi->channel->max, c.top) << "bank " << c.midibank << " slots " << c.slots;
    }
}
} // namespace
