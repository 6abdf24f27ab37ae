// The top bar: master selection and the master strip, its buttons' actions,
// the channel preset scope, full and compact layout, and the GUI scale
// pop-up.
#include "topbar_env.h"

#include "surface/GuiScaleSelect.h"

#include <set>

namespace
{
using Kind = MainView::ToolWindowKind;

// Masters have their own numbering: buses count from 0, 16 is the stereo main and 17 the mono
// main. A bus's strip is its master number plus 48, so busmaster 5 gives strip 53, shown as "Bus
// 6".
TEST_F(TopBarTest, MasterStripFollowsTheMasterSelection)
{
    struct Case
    {
        int busmaster;
        int strip;
        const char* lit;
    };
    for (const Case& c : { Case{ 16, mainStereo, "Main LR" }, Case{ 17, mainMono, "M/C" }, Case{ 5, 53, "Bus 6" } })
    {
        SCOPED_TRACE(c.lit);
        preset(local->busmaster, c.busmaster);
        build();
        EXPECT_EQ(top->masterStrip, c.strip);
        EXPECT_EQ(top->master->strip, c.strip);
        EXPECT_EQ(litMasterSelects(), std::vector<std::string>{ c.lit });
        EXPECT_EQ(top->eqOverlay.param, root->strips[c.strip]->eq->on);
        EXPECT_EQ(top->dynOverlay.param, root->strips[c.strip]->dyn->on);
    }

    top->bank_select(17);
    EXPECT_EQ(top->master->strip, mainMono);
    EXPECT_EQ(litMasterSelects(), std::vector<std::string>{ "M/C" });
}

TEST_F(TopBarTest, PanBarFollowsTheMasterAndHidesWithoutPan)
{
    build();
    EXPECT_TRUE(top->pan.isVisible());
    EXPECT_EQ(top->pan.param, root->strips[mainStereo]->mix->pan);
    top->bank_select(3);
    EXPECT_EQ(top->pan.param, root->strips[51]->mix->pan);
    // Main M/C has no pan: the bar must not keep editing the previous master's.
    top->bank_select(17);
    EXPECT_FALSE(top->pan.isVisible());
    EXPECT_EQ(top->pan.param, nullptr);
}

TEST_F(TopBarTest, DynamicsCurveShowsTheMastersSwitch)
{
    preset(root->strips[mainStereo]->dyn->on, 1);
    preset(root->strips[50]->dyn->on, 0);
    build();
    EXPECT_TRUE(top->dynOverlay.getToggleState());
    EXPECT_FLOAT_EQ(top->dynCurve.strokeWidth, 2.2f);
    top->bank_select(2);
    EXPECT_FALSE(top->dynOverlay.getToggleState());
    EXPECT_FLOAT_EQ(top->dynCurve.strokeWidth, 1.0f);
    EXPECT_EQ(top->dynCurve.line, juce::Colour(0xff808080));
}

TEST_F(TopBarTest, MasterSelectClicks)
{
    // Each row gives the master and the selected strip before the click, the button clicked, and
    // both values afterwards. The selected strip moves along only if it was the old master's
    // strip: with master 4, strip 52 (48 + 4) moves to 71 on a click on 17, while strip 3 stays. A
    // click on the lit bus falls back to 16.
    struct Case
    {
        const char* what;
        int busmaster;
        int selidx;
        int clicked;
        int busmasterAfter;
        int selidxAfter;
    };
    const Case cases[] = {
        { "the lit bus returns to Main LR", 2, 0, 2, 16, 0 },
        { "another bus is chosen", 16, 0, 2, 2, 0 },
        { "the selection follows the master strip", 4, 52, 17, 17, 71 },
        { "another selection stays", 4, 3, 17, 17, 3 },
        { "Main LR while lit changes nothing", 16, 70, 16, 16, 70 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        preset(local->busmaster, c.busmaster);
        preset(root->stat->selidx, c.selidx);
        build();
        click(*top->masterSelect[static_cast<size_t>(c.clicked)]);
        EXPECT_EQ(local->busmaster->value, c.busmasterAfter);
        EXPECT_EQ(root->stat->selidx->value, c.selidxAfter);
    }
}

TEST_F(TopBarTest, OverlaysSelectTheMastersPageAndNeverSwitch)
{
    // EQ starts on and dynamics off, so an overlay that toggled its parameter would be noticed in
    // either direction.
    preset(root->strips[mainStereo]->eq->on, 1);
    preset(root->strips[mainStereo]->dyn->on, 0);
    build();
    click(top->eqOverlay);
    EXPECT_EQ(editor.tab, TAB_EQ);
    EXPECT_EQ(root->stat->selidx->value, mainStereo);
    EXPECT_EQ(root->strips[mainStereo]->eq->on->value, 1);
    click(top->dynOverlay);
    EXPECT_EQ(editor.tab, TAB_DYN);
    EXPECT_EQ(root->strips[mainStereo]->dyn->on->value, 0);

    // A click on the curves reaches the overlays above them.
    top->setVisible(true);
    // getComponentAt finds nothing in an invisible component, hence the setVisible call before it.
    // If a curve were returned here, it would swallow the click meant for its overlay.
    EXPECT_EQ(top->getComponentAt(top->eqCurve.getBounds().getCentre()), &top->eqOverlay);
    EXPECT_EQ(top->getComponentAt(top->dynCurve.getBounds().getCentre()), &top->dynOverlay);
}

TEST_F(TopBarTest, SaveAndLoadPrepareTheScopeByTab)
{
    struct Case
    {
        int tab;
        std::vector<int> scope;
    };
    // The scopes list the expected flags of bchnscope in order. The mixer row sets all of them, so
    // the channel row after it, which expects the first flag alone, also proves that flags from an
    // earlier click are cleared.
    const Case cases[] = {
        { TAB_MIXER, { 1, 1, 1, 1, 1, 1, 1 } }, { TAB_CHANNEL, { 1, 0, 0, 0, 0, 0, 0 } },
        { TAB_EQ, { 0, 0, 0, 0, 1, 0, 0 } },    { TAB_MAIN, { 0, 0, 0, 0, 0, 0, 1 } },
        { TAB_FXA, { 1, 1, 1, 1, 1, 1, 1 } },
    };
    build();
    for (const Case& c : cases)
        for (auto button : { MainSection::SAVE, MainSection::LOAD })
        {
            SCOPED_TRACE("tab " + std::to_string(c.tab));
            editor.tab = c.tab;
            click(button);
            std::vector<int> scope;
            for (Cparam* p : local->lib->bchnscope)
                scope.push_back(p->value);
            EXPECT_EQ(scope, c.scope);
            closePopups();
        }
}

TEST_F(TopBarTest, StoreAndRecallOpenThePresetPopupForTheirModeAndPage)
{
    build();
    editor.tab = TAB_EQ;
    click(MainSection::SAVE);
    closePopups();
    editor.tab = TAB_MIXER;
    click(MainSection::LOAD);
    // The first number is 0 for storing and 1 for recalling. The second is the page: the tab's own
    // number from the equaliser tab, 0 from the mixer tab.
    EXPECT_EQ(HookLog::calls, (std::vector<std::string>{ "preset 0 " + std::to_string(TAB_EQ), "preset 1 0" }));
}

TEST_F(TopBarTest, CopyAndPaste)
{
    build();
    click(MainSection::PASTE);
    EXPECT_TRUE(HookLog::calls.empty()) << "nothing copied, nothing to paste";

    preset(root->stat->selidx, 12);
    click(MainSection::COPY);
    EXPECT_EQ(top->copySource, 12);
    EXPECT_TRUE(top->images[MainSection::PASTE].getToggleState());
    click(MainSection::PASTE);
    EXPECT_EQ(HookLog::calls, (std::vector<std::string>{ "copy", "paste 12" }));
    EXPECT_TRUE(top->images[MainSection::PASTE].getToggleState()) << "a paste keeps the copy";
    EXPECT_EQ(top->copySource, 12);
    closePopups();

    // Opening the store popup drops the copy: copySource goes back to -1, its value for no copy,
    // and the paste button is no longer lit.
    click(MainSection::SAVE);
    EXPECT_EQ(top->copySource, -1);
    EXPECT_FALSE(top->images[MainSection::PASTE].getToggleState());
}

TEST_F(TopBarTest, ClearSolo)
{
    build();
    for (int k : { 0, 40, 79 })
        preset(root->stat->solosw[k], 1);
    preset(root->stat->keysolo, 1);
    top->checkSolostate();
    EXPECT_TRUE(top->clearSolo.getToggleState());

    link.up = true;
    // The action already stands at 1 before the click, and the click must still send it; a send
    // that depended on a changed value would stay silent here.
    preset(root->action->clearsolo, 1);
    click(top->clearSolo);
    EXPECT_EQ(root->stat->solosw[40]->value, 1) << "the console clears its solos itself";
    EXPECT_EQ(HookLog::calls, std::vector<std::string>{ "send /-action/clearsolo" });

    // With no console to answer, the click itself must write zeros to the solos and the key solo.
    // checkSolostate is then called again to bring the button's lit state up to date.
    link.up = false;
    click(top->clearSolo);
    for (Cparam* s : root->stat->solosw)
        EXPECT_EQ(s->value, 0);
    EXPECT_EQ(root->stat->keysolo->value, 0);
    top->checkSolostate();
    EXPECT_FALSE(top->clearSolo.getToggleState());
}

TEST_F(TopBarTest, SendsOnFaderMovesTheMaster)
{
    build();
    // oldmaster is the master that checkSendsOnFader puts back when the mode is off. It is seeded
    // with 16, so the call replaces the 4 in busmaster although the mode has not been on yet.
    oldmaster = 16;
    preset(local->busmaster, 4);
    preset(root->stat->sendsonfader, 0);
    top->checkSendsOnFader();
    EXPECT_EQ(local->busmaster->value, 16) << "off before any on";

    preset(local->busmaster, 4);
    preset(root->stat->sendsonfader, 1);
    // Strip 57 is a bus, so the master becomes 57 - 48 = 9. Strip 66 below is a matrix and leaves
    // that 9 alone.
    preset(root->stat->selidx, 57);
    top->checkSendsOnFader();
    EXPECT_EQ(local->busmaster->value, 9);
    preset(root->stat->selidx, 66);
    top->checkSendsOnFader();
    EXPECT_EQ(local->busmaster->value, 9) << "a matrix moves nothing";

    preset(root->stat->selidx, 5);
    top->checkSendsOnFader();
    EXPECT_EQ(root->stat->screen->value, 0);
    EXPECT_EQ(root->stat->page[0]->value, 5) << "an input shows its sends page";

    preset(root->stat->sendsonfader, 0);
    // What comes back is 9, not the 4 from before the mode was switched on: a call made while the
    // mode is on remembers the master it finds, and the last such call found 9.
    top->checkSendsOnFader();
    EXPECT_EQ(local->busmaster->value, 9) << "the value remembered at the last call";
}

TEST_F(TopBarTest, LayoutByModeAndLink)
{
    // Collects the image buttons shown in the upper part of the bar. Visibility alone is not
    // enough, since a visible button may still lie beyond the right edge of a compact bar.
    const auto leftColumn = [this] {
        std::set<int> shown;
        for (int i = 0; i < MainSection::imageButtonCount; ++i)
        {
            const iButton& b = top->images[static_cast<size_t>(i)];
            if (b.isVisible() && b.getRight() <= top->getWidth() && b.getY() < 272)
                shown.insert(i);
        }
        return shown;
    };

    link.up = true;
    preset(prefs()->maincompact, 1);
    build();
    top->setSize(MainSection::compactWidth, MainSection::height);
    EXPECT_EQ(leftColumn(), (std::set<int>{ MainSection::SETUP, MainSection::UTILITY, MainSection::SHOW_CONTROL,
                                            MainSection::METER, MainSection::RECORDER }));
    EXPECT_EQ(top->images[MainSection::METER].getBounds(), juce::Rectangle<int>(10, 162, 36, 36));
    for (juce::Component* c : std::initializer_list<juce::Component*>{ top->master.get(), &top->eqOverlay,
                                                                       &top->dynOverlay, &top->pan })
        EXPECT_TRUE(c->isVisible() && top->getLocalBounds().intersects(c->getBounds()));
    EXPECT_FALSE(top->talkA.isVisible());

    link.up = false;
    preset(prefs()->maincompact, 0);
    preset(root->config->talk->enable, 1);
    // setCompactMode applies the changed preference and talkback setting to a bar that is already
    // built; the wider layout then comes with the setSize after it.
    top->setCompactMode();
    top->setSize(MainSection::fullWidth, MainSection::height);
    for (auto b : { MainSection::RECORDER, MainSection::STOP, MainSection::RECORD })
        EXPECT_FALSE(top->images[b].isVisible());
    EXPECT_FALSE(top->recorderName.isVisible());
    EXPECT_FALSE(top->position.isVisible());
    EXPECT_TRUE(top->talkA.isVisible());
    EXPECT_TRUE(top->masterSelect[0]->isVisible());
    EXPECT_EQ(top->masterSelect[15]->getBounds(), juce::Rectangle<int>(82, 644, 47, 26));

    link.up = true;
    // resized() is called directly because setSize with an unchanged size would not trigger it,
    // and the new link state needs a new layout.
    top->resized();
    EXPECT_TRUE(top->images[MainSection::RECORD].isVisible());
    EXPECT_EQ(top->position.getBounds(), juce::Rectangle<int>(55, 232, 126, 6));

    preset(root->config->talk->enable, 0);
    top->setCompactMode();
    EXPECT_FALSE(top->talkB.isVisible());
}

TEST_F(TopBarTest, WindowButtonsOpenAndClose)
{
    build();
    click(MainSection::SETUP);
    click(MainSection::SETUP);
    click(MainSection::SHOW_CONTROL);
    click(MainSection::RECORDER);
    // The first RECORDER click came while disconnected: it opened no window but left the button
    // toggled on. The next click therefore toggles it off, so the list ends in a close with no
    // open before it.
    link.up = true;
    click(MainSection::RECORDER);
    EXPECT_EQ(view.windows, (std::vector<std::pair<Kind, bool>>{
                                { Kind::setup, true }, { Kind::setup, false }, { Kind::scenes, true },
                                { Kind::recorder, false } }))
        << "the recorder opens only while connected; the first click toggled it on";
}

TEST_F(TopBarTest, TransportAndTalkbackGoThroughTheirHooks)
{
    build();
    click(MainSection::PLAY);
    // RECORD goes to the card with show_control[1] at 1 and card type 12. With the type at 3, STOP
    // goes to the tape again, so the preference alone does not decide.
    preset(prefs()->show_control[1], 1);
    preset(root->stat->kcardtype, 12);
    click(MainSection::RECORD);
    preset(root->stat->kcardtype, 3);
    click(MainSection::STOP);
    click(top->talkB);
    EXPECT_EQ(HookLog::calls, (std::vector<std::string>{ "tape 1", "card 4", "tape 0", "talk 1 down" }));
}

// ---------------------------------------------------------------- GUI scale

// The master's level bars are repainted at meter rate; a paint that
// reaches only the bar's plain area under them draws there what a whole
// paint draws, in compact and full mode, master selected or not.
TEST_F(TopBarTest, APaintOfThePlainAreaAloneDrawsWhatAWholePaintDraws)
{
    for (const bool compact : { false, true })
        for (const bool selected : { false, true })
        {
            SCOPED_TRACE(testing::Message() << "compact " << compact << " selected " << selected);
            link.up = true;
            preset(prefs()->maincompact, compact ? 1 : 0);
            build();
            top->setSize(compact ? MainSection::compactWidth : MainSection::fullWidth, MainSection::height);
            top->master->selected = selected;
            const juce::Rectangle<int> plain = top->plainArea();
            // With an empty area the pixel loop below would run zero times and pass without
            // comparing anything.
            ASSERT_FALSE(plain.isEmpty());
            juce::Image whole(juce::Image::ARGB, top->getWidth(), top->getHeight(), true);
            {
                juce::Graphics g(whole);
                top->paint(g);
            }
            juce::Image part(juce::Image::ARGB, top->getWidth(), top->getHeight(), true);
            {
                juce::Graphics g(part);
                // Magenta is laid down before the clip is narrowed. A pixel of the plain area that
                // the partial paint fails to cover keeps this colour and counts as differing.
                g.fillAll(juce::Colours::magenta);
                g.reduceClipRegion(plain);
                top->paint(g);
            }
            int differing = 0;
            for (int y = plain.getY(); y < plain.getBottom(); ++y)
                for (int x = plain.getX(); x < plain.getRight(); ++x)
                    differing += part.getPixelAt(x, y) != whole.getPixelAt(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0);
            link.up = false;
        }
}

class GuiScaleTest : public TopBarTest
{
protected:
    // Sizes the view and clicks one button of a fresh popup. The default is the standard size,
    // 1172 x 712; callers pass other sizes to see the view resized or a fit computed.
    void choose(int button, int viewWidth = 1172, int viewHeight = 712)
    {
        view.view.setSize(viewWidth, viewHeight);
        GuiScaleSelect popup(&view);
        records();
        click(popup.buttons[static_cast<size_t>(button)]);
    }
    static Cparam* guiscale() { return root->guiprefs->guiscale; }
};

TEST_F(GuiScaleTest, FixedScalesAndTheStandardSize)
{
    const float scales[] = { 1270.0f / 940.0f, 1600.0f / 940.0f, 2.0f };
    for (int k = 1; k <= 3; ++k)
    {
        SCOPED_TRACE(k);
        choose(k, 800, 600);
        // The parameter stores a step index, so the expected scale is turned into an index the
        // same way. Comparing floats would trip over the rounding to a step.
        EXPECT_EQ(guiscale()->value, guiscale()->indexFromFloat(scales[k - 1]));
        EXPECT_EQ(view.view.getWidth(), 1172);
        EXPECT_EQ(view.view.getHeight(), 712);
    }
    EXPECT_EQ(view.standardSizes, 3);
}

TEST_F(GuiScaleTest, StandardAtOneNotifiesOnce)
{
    guiscale()->setFloat(1.0f);
    view.view.setSize(900, 500);
    GuiScaleSelect popup(&view);
    // records() runs after the setup, so that the count below belongs to the click. Choosing 1.0
    // when the scale is already 1.0 must still give exactly one notification.
    records();
    click(popup.buttons[0]);
    EXPECT_EQ(recordsFor(guiscale()), 1);
    EXPECT_FLOAT_EQ(guiscale()->getFloat(), 1.0f);
    EXPECT_EQ(view.view.getBounds().getWidth(), 1172);
    EXPECT_EQ(view.standardSizes, 1);
}

TEST_F(GuiScaleTest, FitToTheView)
{
    // The global scale factor is shared by the whole process, so it is set to 1 before the fits
    // are measured.
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
    struct Case
    {
        int button;
        int width;
        int height;
        float scale;
    };
    // Button 4 fits the width and button 5 the height, against 1172 x 712: 2344 / 1172 = 2.0 and
    // 1068 / 712 = 1.5. The result stays within 0.5 to 3.0: 500 / 1172 is about 0.43 and gives
    // 0.5, 4000 / 1172 is about 3.41 and gives 3.0.
    const Case cases[] = {
        { 4, 2344, 712, 2.0f }, { 4, 500, 712, 0.5f }, { 4, 1758, 712, 1.5f },
        { 5, 1172, 300, 0.5f }, { 5, 1172, 1068, 1.5f }, { 4, 4000, 712, 3.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        choose(c.button, c.width, c.height);
        EXPECT_NEAR(guiscale()->getFloat(), c.scale, 0.0002f);
    }
}
} // namespace
