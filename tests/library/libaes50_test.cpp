// The personal-mixer page and the library module built headless on the
// offline trees: channel buttons, keys, scope bits, the fields of the
// current channel, pair links, ".mon" files, the broadcast request, and
// the module's tabs and record handling.
#include "library_env.h"
#include "common/same_picture.h"

#include "library/LibraryAES50.h"
#include "library/LibraryChannel.h"
#include "library/LibraryModule.h"

#include "common/drawn_glyphs.h"
#include "common/hostile_text.h"
#include "common/records.h"
#include "model/config.h"
#include "model/local.h"
#include "model/logic.h"
#include "model/outputs.h"
#include "model/prefs.h"
#include "widgets/buttoncontrol.h"

#include "widgets/signaltap.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fixture for the personal-mixer page on the offline trees. A test changes parameters or calls the
// page's handlers directly, then hands it the records it should see, so the page learns of a
// change just when the test says so.
class Aes50Page : public LibraryFixture
{
protected:
    Aes50Page()
    {
        // With the general confirmation off, a press on broadcast goes ahead; the broadcast test
        // turns it back on for the part that checks the question.
        root->prefs->confirm_general->setInt(0);
        settle();
    }

    static Corbocfg* orbo() { return root->config->orbo; }
    static int groupOf(int k) { return orbo()->assign[k]->value; }
    // Calls the handler with the button's address instead of sending a mouse event, so the effect
    // is complete when this returns. The page keeps ownership of the button.
    void clickChannel(int k) { page.buttonClicked(page.channelButtons[static_cast<size_t>(k)].get()); }
    void deliver(Cparam* p)
    {
        records_offer(page, p, 0);
    }
    // Takes the waiting records and counts the change records of the
    // broadcast request, each of which the queue sends to the console.
    int requestsPosted()
    {
        // Records are matched by the address of the broadcast parameter, not by name. The loop
        // empties the queue, other records included, so the next call counts from zero and two
        // calls in a row never see the same request.
        int n = 0;
        sMSG m;
        while (queue->ring().takeMessage(m))
            n += m.kind == MSG_NOTIFY && m.payload == orbo()->broadcast ? 1 : 0;
        return n;
    }

    LibraryAES50 page;
};

TEST_F(Aes50Page, ClickingTheCurrentChannelTogglesItsGroupAndALinkedPartnerFollows)
{
    // Rows count from 0 and groups from 1, because group 0 means unassigned. The clicks on channel
    // 5 below therefore take it from 0 to 3, back to 0, and to 3 again.
    page.table.selectRow(2); // group 3
    clickChannel(5);
    EXPECT_EQ(5, page.current);
    EXPECT_EQ(3, groupOf(5));
    clickChannel(5);
    EXPECT_EQ(0, groupOf(5));
    clickChannel(5);
    EXPECT_EQ(3, groupOf(5));

    // Link k joins channels 2k and 2k+1, so link 0 ties channels 0 and 1. A click on either one
    // writes both groups.
    orbo()->link[0]->setInt(1);
    clickChannel(0);
    EXPECT_EQ(3, groupOf(0));
    EXPECT_EQ(3, groupOf(1));
    clickChannel(1);
    EXPECT_EQ(1, page.current);
    EXPECT_EQ(3, groupOf(1)); // now current: assigned, not cleared
    clickChannel(1);
    EXPECT_EQ(0, groupOf(0));
    EXPECT_EQ(0, groupOf(1));
    // The link control follows the current channel: channel 1 belongs to pair 1 / 2 = 0.
    EXPECT_EQ(orbo()->link[0], page.link.param);
}

TEST_F(Aes50Page, ArrowKeysMoveTheCurrentChannelAndOnlyLeftAndRightWrap)
{
    struct Tcase
    {
        int from;
        int key;
        int to;
    };
    // The 48 channels sit in rows of 8. Right from 47 wraps to 0 and left from 0 to 47, but down
    // from 40 would be 48 and up from 3 would be -5, so both stay put; down from 3 gives 11 and up
    // from 20 gives 12.
    const Tcase cases[] = {
        { 47, juce::KeyPress::rightKey, 0 }, { 0, juce::KeyPress::leftKey, 47 }, { 40, juce::KeyPress::downKey, 40 },
        { 3, juce::KeyPress::upKey, 3 },     { 3, juce::KeyPress::downKey, 11 }, { 20, juce::KeyPress::upKey, 12 },
    };
    for (const Tcase& c : cases)
    {
        page.current = c.from;
        // The key counts as handled even when the channel stays where it is at the top or bottom
        // edge.
        EXPECT_TRUE(page.keyPressed(juce::KeyPress(c.key)));
        EXPECT_EQ(c.to, page.current) << c.from << " key " << c.key;
    }
    // Delete clears the group of the current channel, here channel 6 from group 4 to 0.
    page.current = 6;
    orbo()->assign[6]->setInt(4);
    EXPECT_TRUE(page.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(0, groupOf(6));
    // Keys the page has no use for must return false so that they can travel on. Shift with an
    // arrow is one of them, since the module steps its tabs with it.
    EXPECT_FALSE(page.keyPressed(juce::KeyPress('a')));
    EXPECT_FALSE(page.keyPressed(juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST_F(Aes50Page, ScopeTogglesSetTheirBitsAndTheGroupAssignBitIsAPrerequisite)
{
    struct Tcase
    {
        int scope;
        int bit;
        int on;
        int result;
    };
    // Bit 1 is the group assign bit. Clearing it in 15 takes bits 2 and 3 along and leaves 1;
    // setting bit 3 in 0 brings bit 1 with it, 8 + 2 = 10. Bit 0 stands alone, and bit 2 added to
    // 3 simply gives 7.
    const Tcase cases[] = { { 15, 1, 0, 1 }, { 0, 3, 1, 10 }, { 0, 0, 1, 1 }, { 3, 2, 1, 7 } };
    for (const Tcase& c : cases)
    {
        set(orbo()->scope, c.scope);
        // The toggles are parameters of the local tree, while the scope is one number in the
        // console tree. The page translates between them when it receives a record of either side.
        Cparam* toggle = local->lib->baes50scope[c.bit];
        toggle->setInt(c.on);
        deliver(toggle);
        settle();
        EXPECT_EQ(c.result, orbo()->scope->value) << c.scope << " bit " << c.bit;
        // The way back: the scope's own record makes the page rewrite the four toggles, so a scope
        // of 10 leaves toggles 1 and 3 on. This is how a bit changed as a side effect becomes
        // visible.
        deliver(orbo()->scope);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ((c.result >> k) & 1, local->lib->baes50scope[k]->value);
    }
}

TEST_F(Aes50Page, FieldsAndLinksFollowTheRoutingOfTheShownPort)
{
    // Each routing block feeds eight channels of the port: the first covers channels 0-7, the next
    // 8-15 and the third 16-23. The channel numbers used below follow from that.
    Croutingcfg* routing = root->config->routing;
    // Block 1 of port A from user outputs 1-8, whose first entry is unpatched.
    routing->blocks[Croutingcfg::AES50A_FIRST]->setInt(26);
    root->config->userrout->out[0]->setInt(0);
    page.current = 0;
    // The fields are worked out from the trees for the current channel when this is called, so it
    // has to come after the routing and channel changes.
    page.updateNameIcon();
    EXPECT_EQ("OFF", page.source.getText().toStdString());
    EXPECT_FALSE(page.feeder.isVisible());
    EXPECT_EQ(-1, page.colour);

    // Block 2 from outputs 1-8, the first two fed by the main stereo strip.
    routing->blocks[Croutingcfg::AES50A_FIRST + 1]->setInt(20);
    // Just channel 8 gets a group, so a 5 on channel 9 can come from nowhere but the pairing done
    // by updateLinks.
    orbo()->assign[8]->setInt(5);
    root->outputs[0]->src->setInt(1);
    root->outputs[1]->src->setInt(2);
    page.updateLinks();
    // Channel 8 is the first of block 2 and so carries output 1, whose source 1 leads to strip 70.
    // Channels 8 and 9 together carry its two sides, which turns on link 8 / 2 = 4; outputs 3 and
    // 4 give no such pair, so link 5 stays off.
    EXPECT_EQ(70, orbo()->getTargetChan(0, 8));
    EXPECT_EQ(1, orbo()->link[4]->value);
    EXPECT_EQ(5, groupOf(9)); // the second channel of a linked pair takes the first's group
    EXPECT_EQ(0, orbo()->link[5]->value);

    // A local input block names its socket and the strip it feeds.
    routing->blocks[Croutingcfg::AES50A_FIRST + 2]->setInt(0);
    // Strip 0 takes source 1, the same socket that channel 16 carries as the first of block 3, so
    // the lookup from channel 16 ends at strip 0.
    root->strips[0]->config->source->setInt(1);
    page.current = 16;
    page.updateNameIcon();
    EXPECT_EQ("Local In 1", page.source.getText().toStdString());
    EXPECT_TRUE(page.feeder.isVisible());
    EXPECT_EQ(0, orbo()->getTargetChan(0, 16));
}

TEST_F(Aes50Page, AnOutputFedChannelNamesTheOutputsTapAndTheStripFeedingIt)
{
    // Block 1 of port A from outputs 1-8: channel 0 carries output 1.
    root->config->routing->blocks[Croutingcfg::AES50A_FIRST]->setInt(20);
    struct Tcase
    {
        int source; // the output's source value
        int tap;
        int strip;  // the strip whose name the scribble field shows
    };
    // Sources 1 and 3 lead to strips 70 and 71. From 4 to 25 the strip is the source plus 44, so 4
    // gives 48 and 25 gives 69; from 26 to 73 it is the source minus 26, so 26 gives 0 and 73
    // gives 47. The rows test the ends of these ranges.
    const Tcase cases[] = { { 1, 8, 70 }, { 3, 0, 71 }, { 4, 5, 48 }, { 25, 2, 69 }, { 26, 3, 0 }, { 73, 7, 47 } };
    for (const Tcase& c : cases)
    {
        root->outputs[0]->src->setInt(c.source);
        root->outputs[0]->pos->setInt(c.tap);
        root->strips[c.strip]->config->nameText->setString("Feeds", 5);
        page.current = 0;
        page.updateNameIcon();
        EXPECT_EQ(sigtap_txt[c.tap], page.feeder.getText().toStdString()) << c.source;
        EXPECT_EQ("Feeds", page.scribble.getText().toStdString()) << c.source;
        // The name is taken away again so that one strip at a time is called "Feeds"; otherwise a
        // lookup that lands on an earlier case's strip would still pass.
        root->strips[c.strip]->config->nameText->setString("", 0);
    }
    // An output fed by neither a strip nor anything named hides both fields.
    root->outputs[0]->src->setInt(74);
    page.updateNameIcon();
    EXPECT_FALSE(page.feeder.isVisible());
    EXPECT_FALSE(page.scribble.isVisible());
}

TEST_F(Aes50Page, EachPortShowsThePicturesOfItsDevices)
{
    page.setSize(800, 520);
    // Paints the page and its children into an image of the page's size, so no window is needed.
    // The size must be set before the first call.
    const auto picture = [this] {
        juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g(image);
        page.paintEntireComponent(g, false);
        return image;
    };
    // Both ports are emptied first to get a reference picture; whatever differs later comes from
    // the device string.
    root->stat->aes50A->setString("", 0);
    root->stat->aes50B->setString("", 0);
    const juce::Image empty = picture();
    root->stat->aes50A->setString("BCJ", 3); // two slots, then one
    const juce::Image shown = picture();
    EXPECT_TRUE(writePng(shown, "library-aes50.png"));
    // The rectangles are pixel positions in the 800 by 520 layout above and have to move with it.
    // Port B got no devices, so its area must match the reference even though port A's has
    // changed.
    const juce::Rectangle<int> firstSlot(106, 338, 148, 64);
    EXPECT_FALSE(samePicture(shown.getClippedImage(firstSlot), empty.getClippedImage(firstSlot)));
    const juce::Rectangle<int> portB(442, 338, 148, 64);
    EXPECT_TRUE(samePicture(shown.getClippedImage(portB), empty.getClippedImage(portB)));
}

TEST_F(Aes50Page, SavingWritesTheHeaderAndTheConfigurationAndLoadingTakesOnlyItsLines)
{
    orbo()->assign[0]->setInt(7);
    orbo()->grpname[0]->setString("Drums", 5);
    const juce::File file = userFile("Stage.mon", "");
    page.saveTo(file);
    const std::string saved = file.loadFileAsString().toStdString();
    ASSERT_GT(saved.size(), 128u);
    // The header takes exactly 128 bytes: the text padded with spaces to 127, then a newline. The
    // name in it is the file's name without its extension.
    std::string header = "#4.0# 1 \"Stage\" 3 %0000000000000000 1";
    header.resize(127, ' ');
    EXPECT_EQ(header + "\n", saved.substr(0, 128));
    EXPECT_NE(std::string::npos, saved.find("/config/orbo/assign 7"));
    EXPECT_NE(std::string::npos, saved.find("\"Drums\""));

    // The values are wiped so that finding them again proves the load. The fader is remembered
    // because the second file adds a fader line, which a load of this kind has to pass over.
    orbo()->assign[0]->setInt(0);
    orbo()->grpname[0]->setString("", 0);
    const int fader = root->strips[0]->mix->fader->value;
    const juce::File mixed = userFile("Mixed.mon", saved + "/ch/01/mix/fader -10\n");
    page.loadFrom(mixed);
    // Loading posts the lines instead of writing the tree itself, so the values can be checked
    // once the posted text has been applied.
    applyPosted();
    EXPECT_EQ(7, groupOf(0));
    EXPECT_EQ("Drums", text(orbo()->grpname[0]));
    EXPECT_EQ(fader, root->strips[0]->mix->fader->value);

    page.loadFrom(userFolder.getChildFile("missing.mon"));
    EXPECT_EQ("Failed to open preset file...|This wasn't a valid file...", dialogs.warnings.back());
}

TEST_F(Aes50Page, InitAllClearsNamesAndGroupsButKeepsLinksAndScope)
{
    orbo()->assign[3]->setInt(2);
    orbo()->grpname[1]->setString("Keys", 4);
    orbo()->link[2]->setInt(1);
    set(orbo()->scope, 3);
    // The answer decides everything here: after a no the group must still be there, after a yes it
    // is gone.
    dialogs.answer = false;
    page.buttonClicked(&page.init);
    EXPECT_EQ(2, groupOf(3));
    dialogs.answer = true;
    page.buttonClicked(&page.init);
    EXPECT_EQ(0, groupOf(3));
    EXPECT_EQ("", text(orbo()->grpname[1]));
    EXPECT_EQ(1, orbo()->link[2]->value);
    EXPECT_EQ(3, orbo()->scope->value);
}

TEST_F(Aes50Page, BroadcastNeedsTheConsoleAndAScopeAndSendsEveryConfirmedRequest)
{
    set(orbo()->scope, 1);
    // The scope is already filled here, so this refusal is due to the missing connection alone. A
    // refused press leaves the request at 0.
    page.buttonClicked(&page.broadcastButton);
    EXPECT_EQ("Orbo not available!|Go online...", dialogs.warnings.back());
    EXPECT_EQ(0, orbo()->broadcast->value);

    link.connected = true;
    set(orbo()->scope, 0);
    page.buttonClicked(&page.broadcastButton);
    EXPECT_EQ("The scope is empty|Please select elements to send", dialogs.warnings.back());
    EXPECT_EQ(0, orbo()->broadcast->value);

    set(orbo()->scope, 1);
    set(orbo()->aesAB, 1);
    page.buttonClicked(&page.broadcastButton);
    EXPECT_EQ(1, requestsPosted());
    // The request value is the port plus one: port choice 1 gives 2, which keeps 0 free for no
    // request.
    EXPECT_EQ(2, orbo()->broadcast->value);
    // The message begins with its address, ended by a null byte as OSC strings are, so it can be
    // compared as a C string.
    char message[64] = {};
    ASSERT_GT(orbo()->broadcast->getOscMessage(message), 0);
    EXPECT_STREQ("/config/orbo/broadcast", message);
    // The second press asks again, though the request already holds port B.
    page.buttonClicked(&page.broadcastButton);
    // The value goes from 2 to 2, so a post that depended on a change would count 0 here.
    EXPECT_EQ(1, requestsPosted());

    root->prefs->confirm_general->setInt(1);
    dialogs.answer = false;
    page.buttonClicked(&page.broadcastButton);
    EXPECT_EQ("Broadcast to connected Orbo?|(activate REMOTE on devices)", dialogs.questions.back());
    EXPECT_EQ(0, requestsPosted()) << "declined";
    // Each confirmed press to the same port asks the console again.
    dialogs.answer = true;
    for (int press = 0; press < 2; ++press)
    {
        page.buttonClicked(&page.broadcastButton);
        EXPECT_EQ(1, requestsPosted()) << "confirmed press " << press + 1;
    }
    EXPECT_EQ(2, orbo()->broadcast->value);
}

TEST_F(Aes50Page, RecordsRenameTheSelectedGroupAndRelabelTheChannelButtons)
{
    // The name field belongs to no group of its own: its record renames the group of the selected
    // row, index 4 here, and the field is then emptied for the next entry.
    page.table.selectRow(4);
    local->lib->aes50name->setString("Brass", 5);
    deliver(local->lib->aes50name);
    EXPECT_EQ("Brass", text(orbo()->grpname[4]));
    EXPECT_EQ("", text(local->lib->aes50name));

    // A button's label is its group number, and group 0 shows as an empty label rather than "0".
    orbo()->assign[12]->setInt(11);
    deliver(orbo()->assign[12]);
    EXPECT_EQ("11", page.channelButtons[12]->getButtonText().toStdString());
    orbo()->assign[12]->setInt(0);
    deliver(orbo()->assign[12]);
    EXPECT_EQ("", page.channelButtons[12]->getButtonText().toStdString());
}

// Names hold the tree's bytes: the group list and the scribble field show
// each byte as one Latin-1 character; a typed group name and a ".mon" file
// (its name included) keep the bytes.
TEST_F(Aes50Page, NamesAreShownAndKeptOneLatin1CharacterPerByte)
{
    // The group name takes the first 8 bytes and the strip name the first 12, so each check below
    // compares a prefix of the same length.
    orbo()->grpname[0]->setString(hostileBytes, 8);
    root->config->routing->blocks[Croutingcfg::AES50A_FIRST]->setInt(20);
    root->outputs[0]->src->setInt(26); // channel 0 carries output 1, which strip 0 feeds
    root->strips[0]->config->nameText->setString(hostileBytes, 12);
    page.current = 0;
    page.updateNameIcon();
    EXPECT_EQ(page.scribble.getText(), hostileShown().substring(0, 12));
    page.setSize(800, 520);
    const DrawnGlyphs screen(page);
    EXPECT_TRUE(screen.drew(hostileShown().substring(0, 8)));

    page.table.selectRow(1);
    local->lib->aes50name->setString(latin1Bytes, 4);
    deliver(local->lib->aes50name);
    EXPECT_EQ(text(orbo()->grpname[1]), latin1Bytes);

    // getChildFile only builds a path, so the folder has to exist before the page can write there.
    userFolder.createDirectory();
    const juce::File file = userFolder.getChildFile(juce::String(L"Caf\u00e9.mon"));
    page.saveTo(file);
    // Read as raw bytes because reading the file as text would decode it, and a lone Latin-1 byte
    // such as the accented letter of the name is not valid UTF-8.
    juce::MemoryBlock saved;
    ASSERT_TRUE(file.loadFileAsData(saved));
    const std::string bytes(static_cast<const char*>(saved.getData()), saved.getSize());
    EXPECT_EQ(bytes.rfind(std::string("#4.0# 1 \"") + latin1Bytes + "\"", 0), 0u) << bytes.substr(0, 128);
    orbo()->grpname[1]->setString("", 0);
    page.loadFrom(file);
    applyPosted();
    EXPECT_EQ(text(orbo()->grpname[1]), latin1Bytes);
}

// ------------------------------------------------------------------ module

class LibraryTabs : public LibraryFixture
{
protected:
    // The tab bar reports a change through a message that normally waits for the message loop. No
    // loop runs here, so it is delivered by hand before the icons are checked.
    void settleTabs() { module.tabs.getTabbedButtonBar().dispatchPendingMessages(); }
    // Counting all icons, rather than looking at the current one, also catches an old icon that
    // stayed lit.
    int litIcons() const
    {
        int n = 0;
        for (int t = 0; t < LibraryModuleTabbedComponent::tabCount; ++t)
            n += module.tabs.icon(t)->getToggleState() ? 1 : 0;
        return n;
    }
    void deliver(Cparam* p)
    {
        records_offer(module, p, 0);
    }

    LibraryModule module;
};

TEST_F(LibraryTabs, ShiftArrowsStepWithoutWrappingAndEveryChangeEndsMultiSelect)
{
    const auto shift = [](int key) { return juce::KeyPress(key, juce::ModifierKeys::shiftModifier, 0); };
    EXPECT_EQ(0, module.tabs.getCurrentTabIndex());
    // At the first tab the key is still taken though nothing moves; the same holds for the last
    // tab below.
    EXPECT_TRUE(module.keyPressed(shift(juce::KeyPress::leftKey)));
    EXPECT_EQ(0, module.tabs.getCurrentTabIndex());
    for (int expected = 1; expected <= 3; ++expected)
    {
        // Multi-select is switched on again in each round, so every single step has to end it.
        local->lib->select->setInt(1);
        EXPECT_TRUE(module.keyPressed(shift(juce::KeyPress::rightKey)));
        settleTabs();
        EXPECT_EQ(expected, module.tabs.getCurrentTabIndex());
        EXPECT_EQ(0, local->lib->select->value);
        EXPECT_EQ(1, litIcons());
        EXPECT_TRUE(module.tabs.icon(expected)->getToggleState());
    }
    EXPECT_TRUE(module.keyPressed(shift(juce::KeyPress::rightKey)));
    EXPECT_EQ(3, module.tabs.getCurrentTabIndex());
    EXPECT_FALSE(module.keyPressed(juce::KeyPress(juce::KeyPress::leftKey)));

    module.tabs.buttonClicked(module.tabs.icon(1));
    settleTabs();
    EXPECT_EQ(1, module.tabs.getCurrentTabIndex());
    EXPECT_EQ(1, litIcons());
}

TEST_F(LibraryTabs, TheConsolesLibPageSelectsAPresetTabAndReachesNoPage)
{
    Cparam* page = root->stat->page[4];
    for (int value : { 2, 0, 1 })
    {
        page->setInt(value);
        deliver(page);
        EXPECT_EQ(value, module.tabs.getCurrentTabIndex());
    }
    // Offline, as the fixture is; the AES50 tab is the user's alone.
    module.tabs.setCurrentTabIndex(3, true);
    // The tab index changes at once, unlike the icons, so it can be read without settling.
    page->setInt(2);
    deliver(page);
    EXPECT_EQ(2, module.tabs.getCurrentTabIndex());

    // Other records reach the personal-mixer page.
    root->config->orbo->assign[3]->setInt(9);
    // The module passes this record on to the page although the preset tab 2 is the one in front,
    // so the page is up to date whenever it is shown.
    deliver(root->config->orbo->assign[3]);
    EXPECT_EQ("9", module.tabs.aes50Page->channelButtons[3]->getButtonText().toStdString());
}
} // namespace
