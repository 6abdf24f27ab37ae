// The Channel tab: its panels, titles and labels for each kind of strip and
// each order of the blocks, the controls each strip shows, the clicks that
// flip group bits, the send rows, and what the page does with the records
// that come back.
#include "page_env.h"

#include "channel/ChannelDetail.h"
#include "channel/chanconfig.h"

#include "widgets/striptext.h"

#include <algorithm>
#include <string>

namespace
{
// Common ground for the page tests. A test prepares parameters with quietly, then bind lays the
// page out for a strip counted from 0. Later changes go through setInt and must be followed by
// deliver before the page is checked, because the page reacts to the records and not to the value
// itself.
class DetailTest : public OnePageTest<ChannelDetail, 830>
{
protected:
    // Titles left to right as "text@x".
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        // Only captions flagged as titles in the row at y 6 count. The result keeps the page's own
        // caption order and is not sorted by x, so Ins@320 comes after Equalizer@466 in the
        // expected lists.
        for (const auto& c : page->captions())
            if (c.title && c.box.getY() == 6)
                out.push_back((c.text + "@" + juce::String(c.box.getX())).toStdString());
        return out;
    }

    // Compares the whole text, wherever the caption stands and whether or not it is a title, so
    // "Dyn." is not found in "Dynamics".
    bool hasCaption(const char* text) const
    {
        const auto all = page->captions();
        return std::any_of(all.begin(), all.end(), [text](const auto& c) { return c.text == text; });
    }
};

using Titles = std::vector<std::string>;

// Panels stand 119 pixels apart and the insert column takes 27. With both positions 0 the insert
// comes first: 201 + 119 = 320, and the next panel starts at 320 + 27 = 347. With both at 1 the
// blocks move up to 320 and 439, and the insert follows at 439 + 119 = 558, which leaves Main Out
// at 585 either way.
TEST_F(DetailTest, InputChannelPanelsFollowTheInsertAndDynamicsPositions)
{
    Cchannel* ch = root->strips[0];
    bind(0);
    EXPECT_EQ(page->panelLefts(), (std::vector<int>{ 82, 201, 347, 466, 585, 704 }));
    EXPECT_EQ(page->insertColumn(), 320);
    EXPECT_EQ(titles(), (Titles{ "Channel Input@82", "Noise Gate@201", "Dynamics@347", "Equalizer@466", "Ins@320",
                                 "Main Out@585", "Bus Sends@704" }));
    EXPECT_EQ(page->insertButton.getX(), 320);
    // Controls keep a fixed offset from their panel: the graphs sit 8 pixels in, so 466 + 8 = 474
    // here and 320 + 8 = 328 once the equaliser has moved.
    EXPECT_EQ(page->eqGraph.getX(), 474);
    EXPECT_EQ(page->dynGraph.getX(), 355);

    // A record of either position lays the page out at once.
    ch->insert->pos->setInt(1);
    ch->dyn->pos->setInt(1);
    deliver();
    EXPECT_EQ(page->panelLefts(), (std::vector<int>{ 82, 201, 320, 439, 585, 704 }));
    EXPECT_EQ(page->insertColumn(), 558);
    EXPECT_EQ(titles(), (Titles{ "Channel Input@82", "Noise Gate@201", "Equalizer@320", "Dynamics@439", "Ins@558",
                                 "Main Out@585", "Bus Sends@704" }));
    EXPECT_EQ(page->insertButton.getX(), 558);
    EXPECT_EQ(page->eqGraph.getX(), 328);
    EXPECT_EQ(page->dynGraph.getX(), 447);
    // The same holds for the other controls of a moved block: 320 + 13 for the low cut, 439 + 5
    // for the threshold and 439 + 65 for the meter.
    EXPECT_EQ(page->lowcutFader.getX(), 333);
    EXPECT_EQ(page->dynThreshold.getX(), 444);
    EXPECT_EQ(page->dynMeter.getX(), 504);
}

TEST_F(DetailTest, EachKindOfStripHasItsPanelsAndTitles)
{
    struct Case
    {
        int strip;
        std::vector<int> panels;
        int insertColumn;
        Titles titles;
    };
    // None of these strips has a gate, so no panel starts at 201. An insert column of -1 goes with
    // a missing "Ins" title. Strips 65 and 71 keep the panel at 585 but give it no "Main Out"
    // title, so panels and titles have to be compared separately.
    const Case cases[] = {
        { 33, { 82, 347, 585, 704 }, -1, { "Channel Input@82", "Equalizer@347", "Main Out@585", "Bus Sends@704" } },
        { 65, { 82, 347, 466, 585 }, 320, { "Channel Input@82", "Dynamics@347", "Equalizer@466", "Ins@320" } },
        { 50,
          { 82, 347, 466, 585, 704 },
          320,
          { "Channel Input@82", "Dynamics@347", "Equalizer@466", "Ins@320", "Main Out@585", "Matrix Sends@704" } },
        { 70,
          { 82, 347, 466, 585, 704 },
          320,
          { "Channel Input@82", "Dynamics@347", "Equalizer@466", "Ins@320", "Main Out@585", "Matrix Sends@704" } },
        { 71,
          { 82, 347, 466, 585, 704 },
          320,
          { "Channel Input@82", "Dynamics@347", "Equalizer@466", "Ins@320", "Matrix Sends@704" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        bind(c.strip);
        EXPECT_EQ(page->panelLefts(), c.panels);
        EXPECT_EQ(page->insertColumn(), c.insertColumn);
        EXPECT_EQ(titles(), c.titles);
    }
}

TEST_F(DetailTest, AuxInputShowsItsEqualiserFirstAndNoGateOrDynamics)
{
    bind(33);
    // -1 stands for no insert, and the blocks then start at 347 as they do with insert position 0.
    // A dynPos of 1 puts the equaliser in that first place.
    EXPECT_EQ(page->insertPos, -1);
    EXPECT_EQ(page->dynPos, 1);
    EXPECT_TRUE(page->eqGraph.isVisible());
    EXPECT_GE(page->eqGraph.getX(), 347);
    // 116 is less than the 119 pixels from one panel to the next, so a graph within this range
    // cannot reach into the neighbouring panel.
    EXPECT_LE(page->eqGraph.getRight(), 347 + 116);
    EXPECT_GE(page->eqButton.getX(), 347);
    // The list type is spelled out because the pointers are of different component types and a
    // bare braced list could not deduce a common one.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &page->gateButton, &page->dynButton, &page->gateGraph, &page->dynGraph, &page->insertButton,
             &page->insertList, &page->insertPosButton, &page->dynPosButton, &page->gateMeter, &page->dynMeter })
        EXPECT_FALSE(c->isVisible());
    for (const char* text : { "Threshold", "GR", "Insert", "Dyn.", "Noise Gate", "Dynamics" })
        EXPECT_FALSE(hasCaption(text)) << text;
    // Either caption will do, since the strip's input source decides between them and this test
    // does not set it.
    EXPECT_TRUE(hasCaption("Trim") || hasCaption("Gain"));
}

TEST_F(DetailTest, MainsAndMatricesShowTheirOwnOutputControls)
{
    bind(70);
    EXPECT_TRUE(hasCaption("Balance"));
    EXPECT_EQ(page->panFader.param, root->mainst->mix->pan);
    EXPECT_FALSE(page->lrButton.isVisible());
    EXPECT_FALSE(page->linkButton.isVisible());
    // The order matters: 66 comes last and stays bound, so the checks after the loop are about a
    // matrix.
    for (int s : { 71, 66 })
    {
        SCOPED_TRACE(s);
        bind(s);
        EXPECT_FALSE(page->panFader.isVisible());
        EXPECT_FALSE(page->panBox.isVisible());
        EXPECT_FALSE(page->lrButton.isVisible());
        EXPECT_FALSE(page->mcButton.isVisible());
        EXPECT_FALSE(hasCaption("Balance"));
        EXPECT_FALSE(hasCaption("Main Stereo"));
    }
    EXPECT_TRUE(page->phaseButton.isVisible()); // matrices have a preamp
    EXPECT_TRUE(std::none_of(page->sendFaders.begin(), page->sendFaders.end(),
                             [](const auto& f) { return f->isVisible(); }));
}

// Strips 42 and 43 are the left and right returns of fxunits[1]. A source of 0 makes the slot an
// insert, whose return has no pan and no way to the mains, while a source such as 3 brings those
// controls back.
TEST_F(DetailTest, ReturnOfAnInsertSlotIsNoMainSource)
{
    Cparam* left = root->fxunits[1]->source->l;
    for (auto [source, shown] : { std::pair{ 0, false }, std::pair{ 3, true } })
    {
        SCOPED_TRACE(source);
        quietly(left, source);
        bind(42);
        EXPECT_EQ(page->lrButton.isVisible(), shown);
        EXPECT_EQ(page->mcButton.isVisible(), shown);
        EXPECT_EQ(page->panFader.isVisible(), shown);
        EXPECT_EQ(hasCaption("Main Stereo"), shown);
        EXPECT_EQ(hasCaption("Mono/Center"), shown);
    }
    // The right-hand return of the same slot reads the right side.
    quietly(left, 0);
    // The two sides now differ, left 0 and right 4, so the button can only show if strip 43 reads
    // the right one.
    quietly(root->fxunits[1]->source->r, 4);
    bind(43);
    EXPECT_TRUE(page->lrButton.isVisible());
}

// Button n stands for bit n of the group mask, and a click flips that bit alone: 0b101 with bit 2
// flipped gives 0b001, so the strip stays in group 0.
TEST_F(DetailTest, GroupButtonsFlipTheirBits)
{
    Cchannel* ch = root->strips[3];
    quietly(ch->grp->dca, 0b101);
    quietly(ch->grp->mute, 0);
    quietly(ch->automix->group, 0);
    bind(3);
    EXPECT_TRUE(page->dcaButtons[0].getToggleState());
    EXPECT_TRUE(page->dcaButtons[2].getToggleState());
    // triggerClick only posts the click. pumpMessages lets it run and change the parameter, and
    // deliver then brings the record back to the page, so the order of the three is fixed.
    page->dcaButtons[2].triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(ch->grp->dca->value, 0b001);
    EXPECT_FALSE(page->dcaButtons[2].getToggleState());

    page->muteButtons[4]->triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(ch->grp->mute->value, 0b10000);
    EXPECT_TRUE(page->muteButtons[4]->getToggleState());

    page->automixX.triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(ch->automix->group->value, 1);
    EXPECT_TRUE(page->automixX.getToggleState());
    // The automix group is one choice and not a mask: Y replaces X and gives 2, where separate
    // bits would give 3. Clicking the lit button returns to 0, no group.
    page->automixY.triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(ch->automix->group->value, 2);
    page->automixY.triggerClick();
    pumpMessages();
    deliver();
    EXPECT_EQ(ch->automix->group->value, 0);
    EXPECT_FALSE(page->automixX.getToggleState());
    EXPECT_FALSE(page->automixY.getToggleState());
    quietly(ch->grp->mute, 0);

    // Automix is for channels 1-8 only.
    bind(8);
    // Strips count from 0, so 8 is channel 9, the first one past the limit.
    EXPECT_FALSE(page->automixX.isVisible());
}

TEST_F(DetailTest, SendRowsShowSubgroupsAndLinkedPairs)
{
    Cchannel* ch = root->strips[5];
    Cchsend* first = ch->mix->sends[0];
    quietly(ch->mix->sends[2]->type, 5); // bus 3 fed as a subgroup
    quietly(first->type, 0);
    quietly(first->panFollow, 0);
    // A link covers two neighbouring strips: bus 1 is strip 48, and 48 / 2 = 24.
    quietly(root->config->links[24], 1); // buses 1 and 2
    bind(5);
    EXPECT_FALSE(page->sendFaders[2]->isVisible());
    EXPECT_TRUE(page->sendOnButtons[2]->isVisible());
    EXPECT_EQ(page->sendOnButtons[2]->param, ch->mix->sends[2]->on);
    // A linked pair shares one fader and one pan, both in the row of its first send, while the
    // second row hides its own.
    EXPECT_TRUE(page->sendFaders[0]->isVisible());
    EXPECT_FALSE(page->sendFaders[1]->isVisible());
    EXPECT_TRUE(page->sendPans[0]->isVisible());
    EXPECT_EQ(page->sendPans[0]->param, first->pan);
    EXPECT_TRUE(page->sendPans[0]->isEnabled());
    EXPECT_FALSE(page->sendPans[1]->isVisible());

    // Pan follow: the pair's pan is the strip's own, and it cannot move.
    first->panFollow->setInt(1);
    deliver();
    EXPECT_EQ(page->sendPans[0]->param, ch->mix->pan);
    EXPECT_FALSE(page->sendPans[0]->isEnabled());
    // Both controls now hold the same parameter, so a single record has to move the send's pan and
    // the strip's pan together.
    ch->mix->pan->setInt(ch->mix->pan->max);
    deliver();
    EXPECT_EQ(static_cast<int>(page->sendPans[0]->getValue()), ch->mix->pan->max);
    EXPECT_EQ(static_cast<int>(page->panFader.getValue()), ch->mix->pan->max);

    quietly(first->panFollow, 0);
    quietly(ch->mix->sends[2]->type, 0);
    quietly(root->config->links[24], 0);
}

TEST_F(DetailTest, SendColoursFollowTheSendAndTheBus)
{
    Cchannel* ch = root->strips[6];
    quietly(ch->mix->sends[3]->on, 1);
    quietly(root->buses[3]->config->color, 2);
    bind(6);
    // Looks the colour up anew at each call, because every delivered record may have changed it.
    auto fill = [this] { return page->sendFaders[3]->findColour(juce::Slider::rotarySliderFillColourId); };
    EXPECT_EQ(fill(), namecolour(2));
    ch->mix->sends[3]->on->setInt(0);
    deliver();
    EXPECT_EQ(fill(), juce::Colour(0xff808080));
    // Both changes arrive in one delivery. A send that is off is grey whatever the bus colour, so
    // switching it on again must pick up the new colour 3 and not the 2 shown before.
    ch->mix->sends[3]->on->setInt(1);
    root->buses[3]->config->color->setInt(3);
    deliver();
    EXPECT_EQ(fill(), namecolour(3));
}

TEST_F(DetailTest, DynamicsButtonReadsItsMode)
{
    Cchannel* ch = root->strips[50];
    quietly(ch->dyn->mode, 0);
    bind(50);
    EXPECT_EQ(page->dynButton.getButtonText(), "Comp");
    ch->dyn->mode->setInt(1);
    deliver();
    EXPECT_EQ(page->dynButton.getButtonText(), "Exp");
    ch->dyn->mode->setInt(0);
    deliver();
    EXPECT_EQ(page->dynButton.getButtonText(), "Comp");
}

TEST_F(DetailTest, EveryBandOfABusRedrawsTheGraph)
{
    Cchannel* ch = root->strips[52];
    bind(52);
    // The loop below indexes six bands, so the test has to stop here if the strip has fewer.
    ASSERT_EQ(ch->eq->bandCount, 6);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        Cparam* g = ch->eq->bands[i]->g;
        // Picks a value that differs from the present one, so that there is a change to report: a
        // gain already at its maximum drops by 3 steps, any other jumps to the maximum.
        g->setInt(g->value == g->max ? g->max - 3 : g->max);
        deliver();
        EXPECT_FLOAT_EQ(page->eqGraph.bandGain[i], g->getFloat());
    }
}

TEST_F(DetailTest, GainFollowsEveryChangeOfItsHeadAmp)
{
    Cchannel* ch = root->strips[0];
    Croutingcfg* routing = root->config->routing;
    // The play block is prepared in advance and takes effect once routswitch is 1. Until then
    // source 1 leads to headamps[0], as sources count from 1 and head amps from 0.
    quietly(ch->config->source, 1);
    quietly(routing->blocks[Croutingcfg::PLAY_FIRST], 4); // A1-8: not adjustable here
    bind(0);
    EXPECT_EQ(page->gainFader.param, root->headamps[0]->gain);
    EXPECT_TRUE(hasCaption("Gain"));

    routing->routswitch->setInt(1);
    deliver();
    EXPECT_FALSE(page->gainFader.isVisible());
    EXPECT_EQ(page->trimFader.param, ch->preamp->trim);
    EXPECT_FALSE(page->phantomButton.isVisible());
    EXPECT_TRUE(hasCaption("Trim"));

    // Going back restores the gain without a new bind, so the page must look the head amp up again
    // on each routing record.
    routing->routswitch->setInt(0);
    deliver();
    EXPECT_EQ(page->gainFader.param, root->headamps[0]->gain);

    // The routing still leads to the head amp, but this preference alone is enough to take the
    // gain away.
    root->prefs->haflags->setInt(2);
    deliver();
    EXPECT_FALSE(page->gainFader.isVisible());
    quietly(root->prefs->haflags, 0);
}

TEST_F(DetailTest, InsertListAsksBeforeTakingAHeldPoint)
{
    quietly(root->mainst->insert->sel, 1);
    bind(3);
    // The synchronous notification runs the list's handler inside this call, so the question is
    // asked before deliver.
    page->insertList.setSelectedItemIndex(2, juce::sendNotificationSync);
    deliver();
    EXPECT_EQ(alerts.asked, std::vector<std::string>{ "Insert position already in use!|Do you want to overwrite?" });
    // The overwrite is refused: the parameter keeps 0, and the list, already moved to entry 2, has
    // to return to what the parameter says.
    EXPECT_EQ(root->strips[3]->insert->sel->value, 0);
    EXPECT_EQ(page->insertList.getSelectedItemIndex(), 0);
}

TEST_F(DetailTest, BlockSwitchesFollowTheirParameters)
{
    Cchannel* ch = root->strips[1];
    quietly(ch->gate->on, 0);
    bind(1);
    ch->gate->on->setInt(1);
    deliver();
    EXPECT_TRUE(page->gateButton.getToggleState());
    EXPECT_EQ(page->gateGraph.line, juce::Colour(0xff63a9ff));
    ch->gate->on->setInt(0);
    deliver();
    EXPECT_EQ(page->gateGraph.line, juce::Colour(0xff808080));
    ch->preamp->hpon->setInt(1);
    deliver();
    EXPECT_TRUE(page->lowcutButton.getToggleState());
    // Only the bit of value 2 is compared, because this test does not set what the other bits of
    // the mode depend on.
    EXPECT_EQ(page->eqGraph.mode & 2, 2);
    quietly(ch->preamp->hpon, 0);
}

// Also for a person to look at (test-output/). Channel 01 has the noise
// gate's panel and the frame of its graph; bus 3, without a gate, shows the
// page there. Both have the dark insert column.
TEST_F(DetailTest, PagePaintsForALook)
{
    // Fixes the input source, which decides what the gain part of the channel's panel shows.
    quietly(root->strips[0]->config->source, 1);
    struct Case
    {
        int strip;
        const char* file;
        juce::uint32 gatePanel, gateFrame;
    };
    const Case cases[] = {
        { 0, "detail-channel01.png", 0xff111111, 0xff4b4b4b },
        { 50, "detail-bus03.png", 0xff3e3e3e, 0xff3e3e3e },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        bind(c.strip);
        const juce::Image shot = snapshot(*page);
        // Written before the pixels are compared, so the picture is there to look at when one of
        // them fails.
        EXPECT_TRUE(writePng(shot, c.file));
        EXPECT_EQ(shot.getPixelAt(205, 290).getARGB(), c.gatePanel);
        EXPECT_EQ(shot.getPixelAt(207, 100).getARGB(), c.gateFrame) << "the graph frame's left edge";
        EXPECT_EQ(shot.getPixelAt(259, 158).getARGB(), c.gateFrame) << "... and its bottom edge";
        // x 330 lies inside the insert column, which runs from 320 to 347 on both strips while
        // their insert position is 0.
        EXPECT_EQ(shot.getPixelAt(330, 200).getARGB(), 0xff111111u);
    }
}
} // namespace
