// The window pop-ups, the DCA spill chooser and the group editor: what each
// button does to the tree or asks of the owner, what is lit, and which
// pop-ups close after a click.
#include "popup_env.h"

#include "common/recording_alerts.h"

#include "model/application.h"
#include "widgets/alertbox.h"
#include "widgets/groupselect.h"
#include "widgets/striptext.h"
#include "widgets/userdcaselect.h"
#include "widgets/utilityselect.h"

#include <cstring>

namespace
{
// Reports a connection and drops each message, so a popup sees the console as online while nothing
// is sent.
class OnlineLink : public CqueueLink
{
public:
    bool isConnected() const override { return true; }
    void sendMessage(const void*, int) override {}
};

// Looks a window up by its text name; the name table and the window list share one index. An
// unknown name gives nullptr, and the tests use the result at once, so a name must match an entry
// exactly.
Cwindowstate* window(const char* name)
{
    for (int i = 0; i < Clocalprefs::windowCount; ++i)
        if (std::strcmp(Clocalprefs::winstate_txt[i], name) == 0)
            return root->guiprefs->windows[i];
    return nullptr;
}

// Clicks here can raise alerts. The recorder takes them instead of a real box, and a test reads
// them back from alerts.
class SelectPopupTest : public PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        alert_setResponder(&alerts);
    }
    void TearDown() override
    {
        alert_setResponder(nullptr);
        // A link set by a test is a local of its body and has ended by now, so the queue must
        // forget the pointer before the base class tears down the rest.
        queue.setLink(nullptr);
        PopupTest::TearDown();
    }

    RecordingAlerts alerts;
};

// One row of a button table: the index in popup.buttons, the label expected on it, the window
// whose actpage lights it, and the call the owner should record.
struct WindowButton
{
    int button;
    const char* label;
    const char* window;
    const char* call;
};

TEST_F(SelectPopupTest, UtilityButtonsOpenTheirWindows)
{
    // Index 1 is left out because the analyser button needs a connection; it has its own test
    // below.
    const WindowButton table[] = {
        { 0, "Main Meter", "mainmtr", "mainmeter" }, { 2, "Bus 1-8", "buses1", "buses 0" },
        { 3, "Bus 9-16", "buses2", "buses 1" },      { 4, "Mtx/Main", "matrix", "matrix" },
        { 5, "DCA 1-8", "dcas", "dcas" },            { 6, "User 1", "usr1", "user 0" },
        { 7, "User 2", "usr2", "user 1" },           { 8, "DCA Spill", "dcaspill", "dcaspill" },
    };
    for (const WindowButton& w : table)
    {
        SCOPED_TRACE(w.label);
        owner.calls.clear();
        // Set before the popup is made, because the light is checked straight after construction
        // with no refresh between.
        preset(window(w.window)->actpage, 1);
        UtilitySelect popup(&owner);
        EXPECT_EQ(popup.buttons[w.button]->getButtonText(), w.label);
        EXPECT_TRUE(popup.buttons[w.button]->getToggleState());
        // The analyser window was not marked open, so its button shows that one open window does
        // not light another.
        EXPECT_FALSE(popup.buttons[1]->getToggleState());
        click(*popup.buttons[w.button]);
        EXPECT_EQ(owner.calls, std::vector<std::string>{ w.call });
        // Closed again, so that the next row starts with just its own window marked.
        preset(window(w.window)->actpage, 0);
    }
}

TEST_F(SelectPopupTest, UserBankButtonsShowTheBankNames)
{
    // In Latin-1 the u-umlaut is the single byte 0xfc, hence length 5. The button must show the
    // same letter, written as the two bytes c3 bc in the UTF-8 text expected below.
    bank(6)->nameText->setString("Dr\xfc" "ms", 5);
    // An empty bank name gives an empty label; the button does not fall back to a default such as
    // "User 2".
    bank(7)->nameText->setString("", 0);
    UtilitySelect popup(&owner);
    EXPECT_EQ(popup.buttons[6]->getButtonText(), juce::String(juce::CharPointer_UTF8("Dr\xc3\xbcms")));
    EXPECT_EQ(popup.buttons[7]->getButtonText(), "");
    EXPECT_EQ(popup.getWidth(), 72);
    EXPECT_EQ(popup.getHeight(), 288);
    // The last button spans x 2 to 70 in a width of 72, and y 259 to 285 in a height of 288, so a
    // changed row height or margin shows up here.
    EXPECT_EQ(popup.buttons[8]->getBounds(), juce::Rectangle<int>(2, 259, 68, 26));
}

TEST_F(SelectPopupTest, AnalyserNeedsTheConsole)
{
    // No link is set yet, so the click must end in a warning and never reach the owner.
    UtilitySelect offline(&owner);
    click(*offline.buttons[1]);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(alerts.warnings, std::vector<std::string>{ "RTA not available!|Go online..." });

    OnlineLink link;
    queue.setLink(&link);
    UtilitySelect online(&owner);
    click(*online.buttons[1]);
    EXPECT_EQ(owner.calls, std::vector<std::string>{ "rta" });
    // The list was not cleared, so a size of still 1 means the online click added no warning.
    EXPECT_EQ(alerts.warnings.size(), 1u);
}

TEST_F(SelectPopupTest, AssignButtonsOpenTheAssignWindows)
{
    // The three set buttons hand their own index to the owner, while Edit makes a call without a
    // number.
    const WindowButton table[] = {
        { 0, "Set A", "setA", "assign 0" },
        { 1, "Set B", "setB", "assign 1" },
        { 2, "Set C", "setC", "assign 2" },
        { 3, "Edit", "asign", "editassign" },
    };
    for (const WindowButton& w : table)
    {
        SCOPED_TRACE(w.label);
        owner.calls.clear();
        preset(window(w.window)->actpage, 1);
        AssignSelect popup(&owner);
        EXPECT_EQ(popup.getHeight(), 128);
        EXPECT_EQ(popup.buttons[w.button]->getButtonText(), w.label);
        EXPECT_TRUE(popup.buttons[w.button]->getToggleState());
        click(*popup.buttons[w.button]);
        EXPECT_EQ(owner.calls, std::vector<std::string>{ w.call });
        preset(window(w.window)->actpage, 0);
    }
}

// Spilling a DCA moves activebank to 8 and keeps the bank left behind in lastbank. Here bank 2 is
// active, so choosing DCA 5 gives lastbank 2 and activebank 8.
TEST_F(SelectPopupTest, DcaSpillRemembersTheBankItLeaves)
{
    preset(prefs()->activebank, 2);
    preset(prefs()->lastbank, 0);
    preset(prefs()->activedca, 0);
    {
        UserDcaSelect popup(&owner, true);
        click(*popup.buttons[5]);
    }
    EXPECT_EQ(prefs()->activedca->value, 5);
    EXPECT_EQ(prefs()->lastbank->value, 2);
    EXPECT_EQ(prefs()->activebank->value, 8);
    {
        // Bank 8 is already active now. Saving it as the bank to return to would lose bank 2, so
        // lastbank must stay as it is.
        UserDcaSelect popup(&owner, true);
        EXPECT_TRUE(popup.buttons[5]->getToggleState());
        click(*popup.buttons[1]);
    }
    EXPECT_EQ(prefs()->activedca->value, 1);
    EXPECT_EQ(prefs()->lastbank->value, 2) << "a second spill keeps the bank to return to";
    EXPECT_EQ(prefs()->activebank->value, 8);
}

TEST_F(SelectPopupTest, DcaChoiceWithoutSpillLeavesTheBanks)
{
    preset(prefs()->activebank, 3);
    preset(prefs()->lastbank, 1);
    // With false as the second argument the click changes activedca alone; banks 3 and 1 differ so
    // that a copy of one into the other would show.
    UserDcaSelect popup(&owner, false);
    click(*popup.buttons[7]);
    EXPECT_EQ(prefs()->activedca->value, 7);
    EXPECT_EQ(prefs()->activebank->value, 3);
    EXPECT_EQ(prefs()->lastbank->value, 1);
}

TEST_F(SelectPopupTest, DcaButtonsTakeTheirGroupColours)
{
    // Colours are set before the popup is made, as nothing refreshes it afterwards.
    preset(root->dcas[0]->config->color, 9);
    preset(root->dcas[1]->config->color, 1);
    preset(root->dcas[2]->config->color, 4);
    UserDcaSelect popup(&owner, true);
    EXPECT_EQ(popup.buttons[0]->getButtonText(), "DCA 1");
    EXPECT_EQ(popup.buttons[7]->getButtonText(), "DCA 8");
    const auto on = juce::TextButton::textColourOnId;
    const auto off = juce::TextButton::textColourOffId;
    EXPECT_EQ(popup.buttons[0]->findColour(on), popup.buttons[1]->findColour(on)) << "colour 9 draws like 1";
    EXPECT_EQ(popup.buttons[0]->findColour(off), juce::Colour(0xfffb3333));
    EXPECT_EQ(popup.buttons[2]->findColour(on), juce::Colour(0xff0060ff));
}

TEST_F(SelectPopupTest, GroupButtonsFlipTheSelectedBitOfTheStoredMask)
{
    GroupSelect popup(false);
    EXPECT_EQ(popup.groups.size(), 8);
    EXPECT_EQ(popup.groups[3]->getButtonText(), "DCA 4");
    // A group button only picks which bit the strip buttons edit: index 3 stands for 1 << 3, which
    // is 0x08.
    click(*popup.groups[3]);
    EXPECT_EQ(popup.selected, 3);
    EXPECT_TRUE(popup.groups[3]->getToggleState());
    EXPECT_FALSE(popup.groups[0]->getToggleState());

    // Changed elsewhere since the last relayout: the button still shows the
    // old state, the flip works on the stored value.
    preset(root->strips[10]->grp->dca, 0x08 | 0x02);
    // The stored 0x0A loses bit 0x08 and becomes 0x02; the second click puts it back. Bit 0x02
    // belongs to another group and must survive both clicks.
    click(*popup.strips[10]);
    EXPECT_EQ(root->strips[10]->grp->dca->value, 0x02);
    EXPECT_FALSE(popup.strips[10]->getToggleState());
    click(*popup.strips[10]);
    EXPECT_EQ(root->strips[10]->grp->dca->value, 0x0A);
    EXPECT_TRUE(popup.strips[10]->getToggleState());
}

TEST_F(SelectPopupTest, LinkedPairsShareTheWholeMaskWhenFadersAndMutesAreLinked)
{
    struct Case
    {
        int link;
        int fdrmute;
        int partnerAfter;
    };
    // Strip 10 goes from 0x01 to 0x09 in each row. Only with both flags set does strip 11 take
    // that whole mask, losing its own 0x40; a flip of the one bit would have left 0x48.
    const Case cases[] = { { 1, 1, 0x08 | 0x01 }, { 1, 0, 0x40 }, { 0, 1, 0x40 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " fdrmute " << c.fdrmute);
        preset(root->strips[10]->link, c.link);
        preset(root->config->fdrmute, c.fdrmute);
        preset(root->strips[10]->grp->dca, 0x01);
        preset(root->strips[11]->grp->dca, 0x40);
        // A new popup for each row, so that it starts from the masks and flags just set.
        GroupSelect popup(false);
        click(*popup.groups[3]);
        click(*popup.strips[10]);
        EXPECT_EQ(root->strips[10]->grp->dca->value, 0x09);
        EXPECT_EQ(root->strips[11]->grp->dca->value, c.partnerAfter);
    }
}

TEST_F(SelectPopupTest, MuteGroupModeEditsTheMuteMask)
{
    // Bit 2 alone is set, so picking group 2 must light strip 70 and the click must bring the mask
    // to 0. The DCA mask is checked as well, to show that this mode leaves it alone.
    preset(root->strips[70]->grp->mute, 0x04);
    preset(root->strips[70]->grp->dca, 0);
    GroupSelect popup(true);
    // An assertion that stops the test, since the lines below use groups[5] directly.
    ASSERT_EQ(popup.groups.size(), 6);
    EXPECT_EQ(popup.groups[5]->getButtonText(), "MuteGrp 6");
    EXPECT_EQ(popup.groups[5]->getBounds(), juce::Rectangle<int>(550, 184, 72, 32));
    click(*popup.groups[2]);
    EXPECT_TRUE(popup.strips[70]->getToggleState());
    click(*popup.strips[70]);
    EXPECT_EQ(root->strips[70]->grp->mute->value, 0);
    EXPECT_EQ(root->strips[70]->grp->dca->value, 0);
}

// Only the window choosers close after a click; the editors stay open.
TEST_F(SelectPopupTest, WhichPopupsCloseAfterAClick)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display";
    // The button function casts to the concrete popup without a check, so make and button in one
    // row must name the same class.
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<juce::Component>()> make;
        std::function<juce::Button*(juce::Component&)> button;
        bool closes;
    };
    // The utility row clicks the analyser button with no link set, so a click that only raises a
    // warning must close the popup too.
    const Case cases[] = {
        { "utility", [this] { return std::make_unique<UtilitySelect>(&owner); },
          [](juce::Component& c) { return static_cast<UtilitySelect&>(c).buttons[1]; }, true },
        { "assign", [this] { return std::make_unique<AssignSelect>(&owner); },
          [](juce::Component& c) { return static_cast<AssignSelect&>(c).buttons[0]; }, true },
        { "dca", [this] { return std::make_unique<UserDcaSelect>(&owner, true); },
          [](juce::Component& c) { return static_cast<UserDcaSelect&>(c).buttons[2]; }, true },
        { "groups", [] { return std::make_unique<GroupSelect>(false); },
          [](juce::Component& c) { return static_cast<GroupSelect&>(c).strips[4]; }, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The returned pointer turns null once the component is deleted, which is how closing is
        // noticed below.
        auto shown = launch(c.make());
        ASSERT_NE(shown.getComponent(), nullptr);
        EXPECT_NE(dynamic_cast<juce::CallOutBox*>(shown->getParentComponent()), nullptr);
        click(*c.button(*shown));
        // A call-out box also closes by itself once this process is no longer
        // in front, which other GUI tests on the same display can cause after
        // a while; so a box that must stay is checked right after the click.
        if (c.closes)
            EXPECT_TRUE(pumpUntil([&] { return shown.getComponent() == nullptr; }));
        else
            EXPECT_NE(shown.getComponent(), nullptr);
        // A box that stayed open is dismissed here, and the messages pumped next let it go before
        // the next row launches its own.
        if (shown != nullptr)
            shown->getParentComponent()->exitModalState(0);
        pumpMessages(100);
    }
}

// Writes pictures for a person to look at; the only check is the background colour in the corner
// pixel.
TEST_F(SelectPopupTest, Snapshots)
{
    preset(root->dcas[1]->config->color, 3);
    preset(root->strips[2]->grp->dca, 1);
    preset(window("rta")->actpage, 1);
    UtilitySelect utility(&owner);
    UserDcaSelect dca(&owner, true);
    GroupSelect groups(false);
    const std::pair<juce::Component*, const char*> shots[] = {
        { &utility, "utilityselect.png" }, { &dca, "userdcaselect.png" }, { &groups, "groupselect.png" }
    };
    for (const auto& [component, name] : shots)
    {
        const juce::Image image = snapshot(*component);
        EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(0xff111111)) << name;
        auto file = testOutputFolder().getChildFile(name);
        // A file output stream appends to an existing file, so a picture from an earlier run has
        // to go first.
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
    }
}
} // namespace
