// The top bar following the tree: show name and Go lamp, the current entry
// of the other show, recorder displays, bus names, mute-group lamps on a
// control surface, the GUI scale, the link state and what it paints.
#include "topbar_env.h"
#include "common/same_picture.h"

#include "model/aesdevs.h"
#include "model/midiremote.h"
#include "widgets/artwork.h"
#include "widgets/metercontrol.h"

#include <array>

namespace
{
// Keeps each short message as a status, data1, data2 triple in sending order, so that a test can
// compare the whole sequence at once. SysEx messages are dropped.
class RecordingMidi : public CMidiCom
{
public:
    void sendMessage(int status, int data1, int data2) override { sent.push_back({ status, data1, data2 }); }
    void sendSysExMessage(const uint8_t*) override {}
    std::vector<std::array<int, 3>> sent;
};

class TopBarRecordsTest : public TopBarTest
{
protected:
    void setString(Cparam* p, const char* text) { p->setString(text, static_cast<int>(std::strlen(text))); }

    // Paints the top bar afresh at scale 1 on each call, so x and y are the component's own
    // coordinates and values stored without a record still show.
    juce::Colour pixelAt(int x, int y)
    {
        const juce::Image image = top->createComponentSnapshot(top->getLocalBounds(), false, 1.0f);
        return image.getPixelAt(x, y);
    }
};

// The last two digits of a cue number are its sub-numbers: 1234 reads 12.3.4. Trailing zeros are
// dropped, as in 1200, but a zero before a last digit stays, so 1203 reads 12.0.3. Cue 0 shows its
// text yet leaves Go dark.
TEST_F(TopBarRecordsTest, CueNumbersAndTheGoLamp)
{
    struct Case
    {
        int numb;
        const char* text;
        bool go;
    };
    const Case cases[] = {
        { 1234, "12.3.4: Intro", true }, { 1230, "12.3: Intro", true }, { 1200, "12: Intro", true },
        { 1203, "12.0.3: Intro", true }, { 0, "0: Intro", false },
    };
    preset(prefs()->show_control[0], 0);
    build();
    Ccueentry* cue = root->pcshow->showfile->cues[4];
    setString(cue->nameText, "Intro");
    preset(local->scenes->cuecontrol[0]->pos, 4);
    // With no current entry, Go cannot stay dark merely because the chosen cue is already the
    // current one.
    preset(root->pcshow->current, -1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.numb);
        preset(cue->numb, c.numb);
        top->setShowName();
        EXPECT_EQ(top->showName.getText(), c.text);
        EXPECT_EQ(top->images[MainSection::SHOW_GO].getToggleState(), c.go);
    }
}

TEST_F(TopBarRecordsTest, ScenesLightGoOnlyAwayFromTheCurrentOne)
{
    preset(prefs()->show_control[0], 1);
    build();
    setString(root->pcshow->showfile->scenes[7]->nameText, "Verse");
    preset(root->pcshow->showfile->scenes[8]->hasdata, 1);
    preset(root->pcshow->showfile->scenes[7]->hasdata, 1);
    // Position and current entry are both 7, so the name turns blue and Go stays dark.
    preset(root->pcshow->current, 7);
    preset(local->scenes->scenecontrol[0]->pos, 7);
    top->setShowName();
    EXPECT_EQ(top->showName.getText(), "7: Verse");
    EXPECT_FALSE(top->images[MainSection::SHOW_GO].getToggleState());
    EXPECT_EQ(top->showName.findColour(juce::TextEditor::textColourId), juce::Colour(0xff63a9ff));

    // Unlike preset(), setInt() posts a record, so this step checks that the top bar follows by
    // itself, without a direct setShowName() call. Scene 8 has no name, which leaves only the
    // number and colon.
    local->scenes->scenecontrol[0]->pos->setInt(8);
    deliverToTop();
    EXPECT_EQ(top->showName.getText(), "8: ");
    EXPECT_TRUE(top->images[MainSection::SHOW_GO].getToggleState());
    EXPECT_EQ(top->showName.findColour(juce::TextEditor::textColourId), juce::Colour(0xffededed));

    preset(local->scenes->scenecontrol[0]->pos, 100);
    top->setShowName();
    EXPECT_EQ(top->showName.getText(), "") << "a position out of range shows nothing";
    EXPECT_FALSE(top->images[MainSection::SHOW_GO].getToggleState());
}

// Only one of the two shows may keep a current entry. With show_control at 1 the editor's show
// keeps its 5 and the console's entry becomes -1, with one hook call if the link is up; at 3 the
// roles swap and no hook is called.
TEST_F(TopBarRecordsTest, TheOtherShowLosesItsCurrentEntry)
{
    preset(prefs()->show_control[0], 1);
    build();
    for (bool connected : { true, false })
    {
        SCOPED_TRACE(connected ? "connected" : "offline");
        link.up = connected;
        HookLog::calls.clear();
        // Both entries are set again in each pass, because the pass before left one of them at -1.
        preset(root->pcshow->current, 5);
        preset(root->show->current, 3);
        top->setShowName();
        EXPECT_EQ(root->show->current->value, -1);
        EXPECT_EQ(root->pcshow->current->value, 5);
        EXPECT_EQ(HookLog::calls.size(), connected ? 1u : 0u);
    }

    // Following the console's show, the editor show's entry goes.
    link.up = true;
    preset(prefs()->show_control[0], 3);
    preset(root->show->current, 2);
    preset(root->pcshow->current, 5);
    HookLog::calls.clear();
    top->setShowName();
    EXPECT_EQ(root->pcshow->current->value, -1);
    EXPECT_EQ(root->show->current->value, 2);
    EXPECT_TRUE(HookLog::calls.empty());
}

TEST_F(TopBarRecordsTest, TapeTitleAndPosition)
{
    build();
    Ctape* tape = root->stat->tape;
    struct Case
    {
        const char* title;
        bool mounted;
        const char* shown;
    };
    for (const Case& c : { Case{ "/usb/REC001.WAV", true, "REC001" }, Case{ "ABC", true, "ABC" },
                           Case{ "/usb/REC002.WAV", false, "" } })
    {
        SCOPED_TRACE(c.title);
        // The mount state is stored silently, so it must be in place before the title's record
        // makes the top bar read both. Folder and extension are cut from the title, and an
        // unmounted drive blanks it.
        preset(root->stat->usbmounted, c.mounted ? 1 : 0);
        setString(tape->title, c.title);
        deliverToTop();
        EXPECT_EQ(top->recorderName.getText(), c.shown);
    }

    preset(tape->etime, 1000);
    // The slider's range is elapsed plus remaining time, here 1000 + 5000 = 6000. A remaining time
    // of -1 is not added; the range falls back to 216000.
    tape->rtime->setInt(5000);
    deliverToTop();
    EXPECT_EQ(top->position.getMaximum(), 6000.0);
    tape->rtime->setInt(-1);
    deliverToTop();
    EXPECT_EQ(top->position.getMaximum(), 216000.0);
}

TEST_F(TopBarRecordsTest, TransportImagesAndLamps)
{
    build();
    // Collects the lit buttons in the fixed order of this list, so comparing with a one-element
    // vector also proves that the other four are dark.
    const auto lit = [this] {
        std::vector<int> on;
        for (auto b : { MainSection::STOP, MainSection::PLAY, MainSection::REWIND, MainSection::FAST_FORWARD,
                        MainSection::RECORD })
            if (top->images[b].getToggleState())
                on.push_back(b);
        return on;
    };
    // Compares pictures rather than a state, since the same button shows either a step or a rewind
    // image.
    const auto rewindShows = [this](const char* strip, int frame) {
        return samePicture(top->images[MainSection::REWIND].getNormalImage(), artwork_frame(strip, frame));
    };
    top->setTapeButtons(0);
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(rewindShows("transport", TRANSPORT_PREVIOUS)) << "stopped: step buttons";
    top->setTapeButtons(2);
    EXPECT_EQ(lit(), std::vector<int>{ MainSection::PLAY });
    EXPECT_TRUE(rewindShows("transport", TRANSPORT_REWIND));
    top->setTapeButtons(6);
    EXPECT_EQ(lit(), std::vector<int>{ MainSection::REWIND });

    // A recording card recorder shows the USB recorder's recording state.
    preset(prefs()->show_control[1], 1);
    // These values post nothing, so setRecorderControl() has to be called once all three are in
    // place.
    preset(root->stat->kcardtype, 10);
    preset(root->stat->urec->state, 3);
    top->setRecorderControl();
    EXPECT_EQ(lit(), std::vector<int>{ MainSection::RECORD });
    EXPECT_TRUE(samePicture(top->images[MainSection::RECORD].getDownImage(),
                            artwork_frame("transportred", TRANSPORT_RECORD)));
    EXPECT_EQ(top->recorderName.getText(), "Recording session");
    EXPECT_TRUE(rewindShows("transport", TRANSPORT_PREVIOUS)) << "a card recorder steps between markers";
}

TEST_F(TopBarRecordsTest, BusButtonsShowNamesOnlyWithBusSelect)
{
    preset(prefs()->busselect, 0);
    build();
    // Button n takes its name from strip 48 + n: strip 50 belongs to button 2, which reads Bus 3
    // while names are off.
    setString(root->strips[50]->config->nameText, "Drums");
    deliverToTop();
    EXPECT_EQ(top->masterSelect[2]->getButtonText(), "Bus 3");

    setString(root->strips[55]->config->nameText, "Keys");
    // Throws the name's record away, so that Keys can reach its button only through the busselect
    // change, which has to refresh the other buttons as well.
    records();
    prefs()->busselect->setInt(1);
    deliverToTop();
    EXPECT_EQ(top->masterSelect[2]->getButtonText(), "Drums");
    EXPECT_EQ(top->masterSelect[7]->getButtonText(), "Keys");
    EXPECT_EQ(top->masterSelect[8]->getButtonText(), "Bus 9") << "an empty name keeps the number";
}

TEST_F(TopBarRecordsTest, MuteGroupLampsReachTheSurfaceOnlyWithRemoteControl)
{
    RecordingMidi midi;
    // The global will point at a local object, so it must be restored before the test returns. The
    // checks in between are EXPECTs, which do not leave the function early as an ASSERT would.
    CMidiCom* const saved = midicom;
    midicom = &midi;
    build();
    root->config->muteGroups[2]->setInt(1);
    deliverToTop();
    EXPECT_TRUE(top->muteGroup[2]->getToggleState());
    EXPECT_TRUE(midi.sent.empty());

    // Stored without a record, so the messages expected below come from the two mute group changes
    // alone.
    preset(root->prefs->remoteEnable, 1);
    root->config->muteGroups[2]->setInt(0);
    root->config->muteGroups[5]->setInt(1);
    deliverToTop();
    midicom = saved;
    // Group n is sent as note 74 + n, with 127 for on and 0 for off: group 2 gives 76 and group 5
    // gives 79, in the order the changes were made.
    EXPECT_EQ(midi.sent, (std::vector<std::array<int, 3>>{ { 0x90, 76, 0 }, { 0x90, 79, 127 } }));
}

TEST_F(TopBarRecordsTest, MasterSelectionAndGuiScaleRecords)
{
    build();
    local->busmaster->setInt(5);
    deliverToTop();
    // Bus masters count from strip 48, so 5 selects strip 53.
    EXPECT_EQ(top->master->strip, 53);

    prefs()->guiscale->setFloat(2.0f);
    deliverToTop();
    // An ASSERT, because the next line would read past the end of an empty list.
    ASSERT_EQ(view.scales.size(), 1u);
    EXPECT_FLOAT_EQ(view.scales[0], 2.0f);
    EXPECT_TRUE(top->images[MainSection::RESIZE].getToggleState());
    prefs()->guiscale->setFloat(1.0f);
    deliverToTop();
    EXPECT_FALSE(top->images[MainSection::RESIZE].getToggleState());
}

// The status value never changes here; notify() only posts its record, and the link's own state
// makes the difference. Of the three records, just the one that finds the link newly up closes
// windows.
TEST_F(TopBarRecordsTest, ConnectionChangesCloseWindowsOnce)
{
    build();
    Cparam* status = local->setup->network->status;
    status->notify(status);
    deliverToTop();
    EXPECT_EQ(view.connectionCloses, 0) << "the first record after start while offline";
    link.up = true;
    status->notify(status);
    deliverToTop();
    status->notify(status);
    deliverToTop();
    EXPECT_EQ(view.connectionCloses, 1);
    EXPECT_TRUE(top->images[MainSection::RECORDER].isVisible());
}

TEST_F(TopBarRecordsTest, StatusBoxLamps)
{
    build();
    top->setSize(MainSection::fullWidth, MainSection::height);
    struct Case
    {
        int state;
        juce::uint32 portA;
        juce::uint32 clockCell;
    };
    // No record is delivered between cases, so the lamps must be read from the stored state while
    // painting. State 17 differs from 16 only in its lowest bit, which turns port A from green to
    // red and leaves the clock cell green.
    for (const Case& c : { Case{ 4, 0xffa0a5ab, 0xffff0000 }, Case{ 1 | 16, 0xffff0000, 0xff00ff00 },
                           Case{ 16, 0xff00ff00, 0xff00ff00 } })
    {
        SCOPED_TRACE(c.state);
        preset(root->stat->aes50state, c.state);
        EXPECT_EQ(pixelAt(13, 283), juce::Colour(c.portA));
        EXPECT_EQ(pixelAt(79, 283), juce::Colour(c.clockCell));
    }
    // An unknown name falls back to entry 1, whose text is n/n, so known names must give a higher
    // index.
    EXPECT_EQ(aesdev_nameIndex("zX"), 1);
    EXPECT_EQ(aesdev_names[aesdev_nameIndex("zX")], std::string("n/n"));
    EXPECT_GT(aesdev_nameIndex("A"), 1);
    EXPECT_NE(aesdev_nameIndex("AB"), aesdev_nameIndex("A!")) << "a second letter chooses the variant";

    preset(prefs()->maincompact, 1);
    top->setCompactMode();
    top->setSize(MainSection::compactWidth, MainSection::height);
    // setSize() calls resized() only when the size really changes, so the explicit call makes sure
    // the compact layout is applied.
    top->resized();
    // The master strip's block lies where the box and its lamps were.
    EXPECT_NE(pixelAt(13, 283), juce::Colour(0xff00ff00)) << "no status box in compact mode";
}
} // namespace

namespace
{
TEST_F(TopBarRecordsTest, InitializingTheWindowsResetsTheScale)
{
    build();
    // preset() takes the stored integer, so the scale of 2.0 is first converted to its index. As
    // this posts nothing, the view hears only of the reset to 1.0.
    preset(prefs()->guiscale, prefs()->guiscale->indexFromFloat(2.0f));
    local->setup->closewindows->setInt(1);
    deliverToTop();
    EXPECT_EQ(view.resets, 1);
    // The request clears itself once handled, so setting it to 1 again counts as a new change.
    EXPECT_EQ(local->setup->closewindows->value, 0);
    EXPECT_FLOAT_EQ(prefs()->guiscale->getFloat(), 1.0f);
    EXPECT_EQ(view.scales, std::vector<float>{ 1.0f });
}

TEST_F(TopBarRecordsTest, MasterMetersByMaster)
{
    // Saved and put back at the end, since this global function pointer outlives the test.
    bool (*const saved)() = meter_connected;
    meter_connected = [] { return true; };
    std::array<float, 27> values{};
    values[3] = 1.0f;  // bus 4
    values[24] = 0.1f; // main left, and mono/centre in batch 2
    // Hands a meter record straight to the top bar, bypassing the queue, and returns the master
    // fader's first level. The payload points into values, which outlives the call.
    const auto meter = [&values, this](int batch) {
        sMSG r{};
        r.kind = MSG_METERS;
        r.type = 1;
        r.index = static_cast<uint16_t>(batch);
        r.payload = values.data();
        top->processMessage(&r);
        return top->master->fader.level[0];
    };
    struct Case
    {
        int busmaster;
        int batch;
        float dB;
    };
    // Levels are 20 times the base-10 logarithm: 1.0 gives 0 dB and 0.1 gives -20 dB. Masters 3
    // and 16 read batch 5, at entries 3 and 24, while master 17 reads entry 24 of batch 2. A batch
    // that does not serve the chosen master leaves -70.
    for (const Case& c : { Case{ 3, 5, 0.0f }, Case{ 16, 5, -20.0f }, Case{ 17, 2, -20.0f }, Case{ 17, 5, -70.0f },
                           Case{ 3, 2, -70.0f } })
    {
        SCOPED_TRACE(std::to_string(c.busmaster) + " batch " + std::to_string(c.batch));
        preset(local->busmaster, c.busmaster);
        // A new top bar for each case, so that a level left by the case before cannot pass for
        // this one's.
        build();
        EXPECT_NEAR(meter(c.batch), c.dB, 0.01f);
    }
    meter_connected = saved;
}
} // namespace
