// The expansion card page built headless against a silent console
// stand-in: which controls each card type shows, the MADI source switches,
// the sends of the card settings, the format button's label and refusals,
// and the rebinding on every card setting's record.
#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/param_text.h"
#include "common/records.h"
#include "recorders/recorder_fixture.h"

#include "common/gui_environment.h"
#include "common/same_picture.h"
#include "recorders/progresswait.h"
#include "recorders/quillcontrol.h"
#include "setup/CardSetup.h"
#include "widgets/artwork.h"

#include <memory>

namespace
{
using Strings = std::vector<std::string>;

class NoWindow : public ProgressLauncher
{
public:
    // Only the title is kept and the job is dropped unrun, so a test can tell that a progress
    // window was asked for without any work starting.
    void launch(const juce::String& title, ProgressJob) override { titles.push_back(title.toStdString()); }
    Strings titles;
};

class CardSetupTest : public RecorderLink
{
protected:
    void SetUp() override
    {
        RecorderLink::SetUp();
        // The launcher is a global pointing at a fixture member; TearDown resets it so that it
        // does not outlive the fixture.
        progress_setLauncher(&windows);
        // Every test starts from the same state: no card, recorder state 0, the first SD slot
        // selected and both slots empty.
        root->stat->kcardtype->setInt(0);
        root->stat->urec->state->setInt(0);
        root->prefs->card->URECsdsel->setInt(0);
        for (Cparam* state : { root->urec->sd1state, root->urec->sd2state })
            state->setInt(quillCardNone);
        page = std::make_unique<CardSetup>();
        page->setSize(600, 370);
        // Discards whatever has been sent so far, so that a test sees only the commands it causes
        // itself.
        commands();
    }
    void TearDown() override
    {
        // The page is destroyed while the launcher, the trees and the link it may use are still
        // there.
        page.reset();
        progress_setLauncher(nullptr);
        RecorderLink::TearDown();
    }
    void offer(Cparam* p) { records_offer(*page, p); }
    // Setting a parameter is not enough here: the page learns of a change from the record, which
    // these helpers hand to it directly.
    void setAndOffer(Cparam* p, int value) { records_setAndOffer(*page, p, value); }
    void setCard(int type) { setAndOffer(root->stat->kcardtype, type); }
    Strings shown()
    {
        // The names come out in the order of this table, so the expected lists in the tests must
        // keep the same order.
        const std::pair<juce::Component*, const char*> controls[] = {
            { &page->ufMode, "ufMode" },     { &page->usbMode, "usbMode" },   { &page->adatSync, "adatSync" },
            { &page->madiIn, "madiIn" },     { &page->madiOut, "madiOut" },   { &page->interfaceGroup, "interface" },
            { &page->wordClock, "wordClock" }, { &page->madiMode, "madiMode" }, { &page->fibre, "fibre" },
            { &page->coaxial, "coaxial" },   { &page->playback, "playback" }, { &page->routing, "routing" },
            { &page->select, "select" },     { &page->tracks, "tracks" },     { &page->format, "format" },
        };
        Strings names;
        for (const auto& [c, name] : controls)
            if (c->isVisible())
                names.push_back(name);
        return names;
    }

    juce::Image painted()
    {
        // The image starts cleared and the page is painted straight into it, so no window is
        // needed.
        juce::Image image(juce::Image::RGB, page->getWidth(), page->getHeight(), true);
        juce::Graphics g(image);
        page->paintEntireComponent(g, false);
        return image;
    }

    NoWindow windows;
    std::unique_ptr<CardSetup> page;
};

TEST_F(CardSetupTest, EachCardTypeShowsItsControls)
{
    // Types 10 and 12 share the recorder's controls and types 5 and 9 the MADI ones, so each set
    // is written once.
    const Strings recorder{ "usbMode", "playback", "routing", "select", "tracks", "format" };
    const Strings madi{ "madiIn", "madiOut", "madiMode", "fibre", "coaxial" };
    const std::pair<int, Strings> cases[] = {
        { 0, {} },
        { 1, { "ufMode", "interface" } },
        { 2, { "usbMode" } },
        { 3, {} },
        { 4, { "adatSync", "wordClock" } },
        { 5, madi },
        { 6, { "usbMode" } },
        { 9, madi },
        { 10, recorder },
        { 11, {} },
        { 12, recorder },
    };
    for (const auto& [type, names] : cases)
    {
        // One page goes through all the types, so a switch must hide the controls of the card
        // before as well as show its own: type 3 comes after type 2 and must show nothing.
        setCard(type);
        EXPECT_EQ(shown(), names) << "card type " << type;
    }
    setCard(2);
    // The USB mode box serves both the USB card and the recorder cards, and is moved to another
    // place when the type changes.
    EXPECT_EQ(page->usbMode.getPosition(), juce::Point<int>(146, 152));
    setCard(10);
    EXPECT_EQ(page->usbMode.getPosition(), juce::Point<int>(240, 264));
}

TEST_F(CardSetupTest, EmptyCardShowsOnlyItsTitle)
{
    setCard(0);
    juce::Image image(juce::Image::RGB, 600, 370, true);
    {
        juce::Graphics g(image);
        page->paintEntireComponent(g, false);
    }
    // The point (260, 92) must have the plain grey of the panel; a card picture there would give
    // another colour.
    EXPECT_EQ(image.getPixelAt(60 + 200, 42 + 50), juce::Colour(0xff808080)) << "no card picture on the panel";
    EXPECT_EQ(CardSetup::kcardtext[0], std::string("No Card installed!"));
    EXPECT_TRUE(shown().empty());
}

TEST_F(CardSetupTest, MadiSourceFromTheConsoleSplitsIntoTheSwitchesAndOnlyAClickIsSent)
{
    setCard(5);
    commands();
    // The source is a pair of bits: 1 for the fibre switch and 2 for the coaxial one, so 3 turns
    // both on.
    root->prefs->card->MADIsrc->setInt(3);
    records_offerFromConsole(*page, root->prefs->card->MADIsrc);
    EXPECT_EQ(local->setup->madisrc1->value, 1);
    EXPECT_EQ(local->setup->madisrc2->value, 1);
    // The switches' own records, made by the editor as it follows.
    offer(local->setup->madisrc1);
    offer(local->setup->madisrc2);
    EXPECT_TRUE(page->fibre.getToggleState());
    EXPECT_TRUE(page->coaxial.getToggleState());
    EXPECT_TRUE(commands().empty()) << "the console's source is not sent back";

    page->coaxial.triggerClick();
    pump(5);
    EXPECT_EQ(local->setup->madisrc2->value, 0);
    // The click has only changed the switch's parameter so far. Its record makes the page put the
    // source together again: with coaxial off, 3 becomes 1, and that is sent.
    offer(local->setup->madisrc2);
    EXPECT_EQ(root->prefs->card->MADIsrc->value, 1) << "OPT";
    EXPECT_EQ(commands(1), Strings{ "/-prefs/card/MADIsrc 1" });
    EXPECT_FALSE(page->coaxial.getToggleState());
}

TEST_F(CardSetupTest, ChoicesFromTheConsoleAreShownAndNotSentBack)
{
    struct Case
    {
        int card;
        Cparam* param;
        rButton* group;
        int value;
    };
    const Case cases[] = {
        { 1, root->prefs->card->UFifc, &page->interfaceGroup, 1 },
        { 4, root->prefs->card->ADATwc, &page->wordClock, 1 },
        { 5, root->prefs->card->MADImode, &page->madiMode, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.param->path);
        setCard(c.card);
        // Clears what the card change may have sent, so that the check for silence below is about
        // this setting alone.
        commands();
        c.param->setInt(c.value);
        records_offerFromConsole(*page, c.param);
        EXPECT_TRUE(c.group->buttons[c.value]->getToggleState());
        EXPECT_TRUE(commands().empty()) << "a value sent back could overwrite a newer change on the console";
        // The value is 1 at this point, so 0 is a real change, this time offered as the editor's
        // own.
        setAndOffer(c.param, 0);
        EXPECT_EQ(commands(1), Strings{ std::string(c.param->path) + " 0" }) << "the editor's own change is sent";
    }
}

TEST_F(CardSetupTest, SettingsAreSentAsTheyChange)
{
    setCard(5);
    // The synchronous notification runs the page's handler before the call returns, so no messages
    // have to be pumped, unlike after a button click.
    page->madiOut.setSelectedItemIndex(2, juce::sendNotificationSync);
    EXPECT_EQ(commands(1), Strings{ "/-prefs/card/MADIout 2" });
    EXPECT_EQ(root->prefs->card->MADIout->value, 2);
    setAndOffer(root->prefs->card->MADImode, 0);
    EXPECT_EQ(commands(1), Strings{ "/-prefs/card/MADImode 0" });
    EXPECT_TRUE(page->madiMode.buttons[0]->getToggleState());

    setCard(2);
    // The same kind of change was sent while card type 5 was installed; with type 2 it must stay
    // silent.
    setAndOffer(root->prefs->card->MADImode, 1);
    EXPECT_TRUE(commands().empty()) << "not the installed card's setting";

    setCard(10);
    // Even a paused recorder counts as in use: the playback change is refused with a warning and
    // nothing is sent.
    root->stat->urec->state->setInt(quillStatePause);
    page->playback.buttons[1]->triggerClick();
    pump(5);
    EXPECT_TRUE(commands().empty()) << "the recorder's own refusal";
    EXPECT_EQ(alerts.warnings, Strings{ "SD-Card in use!|Please stop recorder first..." });
}

TEST_F(CardSetupTest, AnyCardSettingRecordRebindsAllControls)
{
    setCard(10);
    root->prefs->card->USBmode->setInt(3);
    root->prefs->card->URECtracks->setInt(2);
    root->prefs->card->MADIin->setInt(4);
    // Only this one record is offered, yet the USB mode and the track count set above must show as
    // well. The box for the MADI input follows too, although it is hidden for this card type.
    offer(root->prefs->card->MADIin); // a setting the card does not show
    EXPECT_EQ(page->usbMode.getSelectedItemIndex(), 3);
    EXPECT_TRUE(page->tracks.buttons[2]->getToggleState());
    EXPECT_EQ(page->madiIn.getSelectedItemIndex(), 4);
}

TEST_F(CardSetupTest, FormatLabelFollowsTheSelectedCardsSize)
{
    setCard(12);
    // Slot 1 of the selection means the second card, so its text decides the button's label first.
    root->prefs->card->URECsdsel->setInt(1);
    setText(root->urec->sd2info, "64GB");
    offer(root->urec->sd2info);
    EXPECT_EQ(page->format.getButtonText(), "Erase");
    // The first card's text arrives while the second is selected; its 32 GB must be remembered and
    // give "Format" once the selection moves to it.
    setText(root->urec->sd1info, "32GB");
    offer(root->urec->sd1info);
    setAndOffer(root->prefs->card->URECsdsel, 0);
    EXPECT_EQ(page->format.getButtonText(), "Format");
    setText(root->urec->sd1info, "1024GB");
    offer(root->urec->sd1info);
    // The size is read from the text with all its digits: "1024GB" gives 1024, which like 64 leads
    // to "Erase".
    EXPECT_EQ(local->urec->size1->value, 1024);
    EXPECT_EQ(page->format.getButtonText(), "Erase");
}

TEST_F(CardSetupTest, FormatIsRefusedForAProtectedOrBusyCard)
{
    setCard(10);
    setText(root->urec->sd1info, "32GB locked");
    // The state is set without offering a record, so the refusal depends on the page reading it at
    // the time of the click.
    root->urec->sd1state->setInt(quillCardProtect);
    page->format.triggerClick();
    pump(5);
    // With the card ready again, only the running recorder is left as a reason to refuse.
    root->urec->sd1state->setInt(quillCardReady);
    for (const int state : { quillStatePlay, quillStateRec })
    {
        root->stat->urec->state->setInt(state);
        page->format.triggerClick();
        pump(5);
    }
    // The protected card is refused with its own text in the message, the busy recorder with a
    // fixed one, once for playing and once for recording.
    EXPECT_EQ(alerts.warnings, (Strings{ "Can't format SD-Card!|32GB locked", "SD-Card in use!|Please stop recorder first.",
                                         "SD-Card in use!|Please stop recorder first." }));
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(windows.titles.empty());
}

// The console's card texts hold its bytes: the page and the refusal show
// each byte as one Latin-1 character.
TEST_F(CardSetupTest, CardTextsAreShownOneLatin1CharacterPerByte)
{
    setCard(10);
    setText(root->urec->sd1info, hostileBytes);
    // The protected state makes the click end in the refusal that quotes the card text, so the
    // same bytes are checked on the page and in the warning.
    root->urec->sd1state->setInt(quillCardProtect);
    const DrawnGlyphs screen(*page);
    EXPECT_TRUE(screen.drew(hostileShown()));
    page->format.triggerClick();
    pump(5);
    EXPECT_EQ(alerts.warnings, Strings{ "Can't format SD-Card!|" + hostileShown().toStdString() });
}

TEST_F(CardSetupTest, SdCardMarksShowEachCardsState)
{
    setCard(10);
    // Both slots are still empty here, so this is the bare background under the marks. The strip
    // from 186 to 221 covers both: each is 15 high, at 186 and at 206.
    const juce::Image background = painted().getClippedImage({ 240, 186, 15, 35 }).createCopy();
    const struct
    {
        int state1, state2;
        // The first slot is selected throughout. A ready card shows picture 0 in the first slot
        // but 2 in the second, so the picture depends on more than the state.
        int frame1, frame2; // the marks' pictures, -1 for none
    } cases[] = {
        { quillCardReady, quillCardProtect, 0, 3 },
        { quillCardError, quillCardReady, 1, 2 },
        { quillCardErase, quillCardNone, 1, -1 },
        { quillCardNone, quillCardNone, -1, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "states " << c.state1 << ", " << c.state2);
        root->urec->sd1state->setInt(c.state1);
        root->urec->sd2state->setInt(c.state2);
        // No record is offered for the new states, so the marks must be taken from the parameters
        // as the page is painted.
        const juce::Image shot = painted();
        for (const auto& [frame, top] : { std::pair{ c.frame1, 186 }, std::pair{ c.frame2, 206 } })
            if (frame < 0)
                EXPECT_TRUE(drawnAt(shot, background.getClippedImage({ 0, top - 186, 15, 15 }), 240, top))
                    << "no mark at " << top;
            else
                EXPECT_TRUE(drawnAt(shot, artwork_frame("cardmarks", frame), 240, top)) << "mark at " << top;
    }
    root->urec->sd1state->setInt(quillCardReady);
    root->urec->sd2state->setInt(quillCardProtect);
    EXPECT_TRUE(writePng(painted(), "setup_card_recorder.png"));
    // The first slot is still ready from above, so only the card type can make the mark disappear.
    setCard(2);
    EXPECT_FALSE(drawnAt(painted(), artwork_frame("cardmarks", 0), 240, 186)) << "only the recorder cards";
}

TEST_F(CardSetupTest, MakerLogoAtHalfSizeForTheNetworkAudioCards)
{
    const juce::Image logo = artwork_frame("cardlogo", 0);
    ASSERT_TRUE(logo.isValid());
    // The types with the logo come first, so types 10 and 3 also show that it goes away again
    // after a change.
    for (const int type : { 11, 13, 10, 3 })
    {
        setCard(type);
        // The result tells how well the half-size logo matches the picture; the wide gap between
        // the limits 0.98 and 0.5 keeps near misses from passing either way.
        const double shown = drawnHalfAt(painted(), logo, 488, 60);
        if (type == 11 || type == 13)
            EXPECT_GT(shown, 0.98) << "card type " << type;
        else
            EXPECT_LT(shown, 0.5) << "card type " << type;
    }
    setCard(11);
    EXPECT_TRUE(writePng(painted(), "setup_card_network.png"));
}

TEST_F(CardSetupTest, OfflineChoicesAreStoredOnly)
{
    // From here on nothing may be sent, but the choices must still reach the parameters and the
    // controls.
    com.connected = false;
    setCard(5);
    page->madiOut.setSelectedItemIndex(3, juce::sendNotificationSync);
    setAndOffer(root->prefs->card->MADImode, 1);
    setAndOffer(local->setup->madisrc2, 1);
    EXPECT_EQ(root->prefs->card->MADIout->value, 3);
    EXPECT_TRUE(page->madiMode.buttons[1]->getToggleState());
    // Only the coaxial bit is checked, as this test never sets the fibre switch.
    EXPECT_EQ(root->prefs->card->MADIsrc->value & 2, 2);
    setCard(10);
    // A ready card and an idle recorder rule out the other refusals, so the warning can only be
    // about being offline.
    root->urec->sd1state->setInt(quillCardReady);
    root->action->formatcard->setInt(0);
    struct FormatAnswered : RecordingAlerts
    {
        // Answers any question with the first choice, so the format would go ahead if the page
        // asked instead of refusing.
        int askChoice(const juce::String&, const juce::String&, const juce::StringArray&) override { return 0; }
    } formatAnswered;
    alert_setResponder(&formatAnswered);
    page->format.triggerClick();
    pump(5);
    alert_setResponder(&alerts);
    // Offline the format is refused: no erase progress as if it ran.
    EXPECT_EQ(formatAnswered.warnings, std::vector<std::string>{ "Can't format SD-Card!|Go online..." });
    EXPECT_EQ(root->action->formatcard->value, 0);
    EXPECT_TRUE(windows.titles.empty());
    EXPECT_TRUE(commands().empty());
}
} // namespace
