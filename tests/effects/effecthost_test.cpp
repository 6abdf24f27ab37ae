// The effect windows and their host: opening, closing and rebuilding a
// slot's window, the slot's page and right side panel for each effect, the
// stored place, the shared pin, and the slot objects the host keeps.
#include "editor_fixture.h"

#include "effects/ChannelFx.h"
#include "model/guiprefs.h"
#include "widgets/buttoncontrol.h"
#include "widgets/latin1.h"

#include <cstring>

namespace
{
// The stored window state of slot fx; effect windows take consecutive entries from firstEntry. In
// these tests actpage serves as the open flag and state as the stored place.
Cwindowstate* entry(int fx) { return root->guiprefs->windows[EffectWindow::firstEntry + fx]; }

// One pin for the effect windows together, so setting it in one window affects how the others
// open.
Cparam* pin() { return root->guiprefs->winontop[0]; }

Cparam* page(int fx) { return local->effects[fx]->fxlayer; }

juce::String storedState(int fx) { return latin1_toString(entry(fx)->state->getStringRef()); }

void storeState(int fx, const char* state) { entry(fx)->state->setString(state, static_cast<int>(std::strlen(state))); }

// Relies on a primary display being present, which the fixture ensures by skipping the test when
// there is none.
juce::Rectangle<int> centredOnScreen(juce::Rectangle<int> size)
{
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    return size.withCentre(area.getCentre());
}

class EffectHostTest : public EditorTest
{
protected:
    void SetUp() override
    {
        // Skipping here leaves the base set-up undone: no queue, no model trees. The test body is
        // then not run.
        if (!haveDisplay())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        EditorTest::SetUp();
        // The place check of the application: here any text long enough.
        fxwindow_hooks.usableState = [](const juce::String& s) { return std::optional<juce::String>(s); };
        // The trees are shared between tests, so open flags, places, pages and link flags left by
        // an earlier test are cleared for each slot.
        for (int fx = 0; fx < Cchanfx::slots; ++fx)
        {
            entry(fx)->actpage->setInt(0);
            entry(fx)->state->setString("", 0);
            page(fx)->setInt(0);
            root->fxunits[fx]->ablink = 0;
            // The rack tabs build these for their slots.
            pFxInfoLeft[static_cast<size_t>(fx)] = std::make_unique<Cfxinfobox>(fx, 0);
            pFxInfoRight[static_cast<size_t>(fx)] = std::make_unique<Cfxinfobox>(fx, 1);
        }
        pin()->setInt(0);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, so the same check keeps it from
        // taking down what was not built.
        if (!haveDisplay())
            return;
        // Must come before the base TearDown: deleting an open window stores its place in the
        // model, and the base clears root, local and the queue pointer.
        Cchanfx::deleteSlotObjects();
        fxwindow_hooks = {};
        EditorTest::TearDown();
    }

    static EffectWindow* window(int fx) { return fxpage[static_cast<size_t>(fx)].get(); }
    static CEffectContent* editor(int fx) { return pFxContent[static_cast<size_t>(fx)].get(); }
    static Cfxinfobox& panel(int fx) { return *pFxInfoRight[static_cast<size_t>(fx)]; }

    // The window of slot fx running code, opened as the rack's edit button does.
    static EffectWindow& open(int fx, int code)
    {
        setCode(fx, code);
        Cchanfx::showEffectWindow(fx, true);
        // Valid until the window closes, since closing deletes it. Called for a window already
        // open, it applies the new effect to that same window.
        return *window(fx);
    }

    // The window's whole content, unclipped, and the frame and title bar around it.
    static void expectFixedSize(const EffectWindow& w)
    {
        const auto* content = w.getContentComponent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getBounds().getWidth(), CEffectComponent::width);
        EXPECT_EQ(content->getBounds().getHeight(), CEffectComponent::height);
        // The window adds two pixels in width, and two plus the title bar in height. A stored or
        // forced size that cropped the content would break these sums.
        EXPECT_EQ(w.getWidth(), CEffectComponent::width + 2);
        EXPECT_EQ(w.getHeight(), CEffectComponent::height + w.getTitleBarHeight() + 2);
    }
};

TEST_F(EffectHostTest, KeyCommandTogglesTheWindowAndTheOpenFlagFollows)
{
    setCode(2, 12);
    // With false the call toggles: it opens a closed window and closes an open one. With true it
    // shows the window and leaves an open one open.
    Cchanfx::showEffectWindow(2, false);
    ASSERT_NE(window(2), nullptr);
    EXPECT_TRUE(window(2)->isVisible());
    EXPECT_TRUE(window(2)->isOnDesktop());
    EXPECT_EQ(entry(2)->actpage->value, 1);
    // Titles count slots from 1, so slot 2 reads "FX 3".
    EXPECT_EQ(window(2)->getName(), "FX 3 - Stereo Pitch Shifter");

    Cchanfx::showEffectWindow(2, false);
    EXPECT_EQ(window(2), nullptr);
    EXPECT_EQ(fxcomp[2], nullptr);
    EXPECT_EQ(entry(2)->actpage->value, 0);
    EXPECT_GE(storedState(2).length(), EffectWindow::usableStateLength) << "the place is stored on closing";
}

TEST_F(EffectHostTest, TitleNamesTheSlotAndItsEffect)
{
    // Type 0 of slots 5-8 is the first effect they offer.
    root->fxunits[4]->type->setInt(0);
    Cchanfx::showEffectWindow(4, true);
    EXPECT_EQ(window(4)->getName(), "FX 5 - Dual Graphic EQ");
    EXPECT_EQ(juce::Colour(EffectWindow::background), window(4)->getBackgroundColour());

    // A type change on the open window renames it and keeps it where it is.
    window(4)->setTopLeftPosition(60, 70);
    // The window object itself must survive the type change; a rebuilt one could lose its position
    // and keyboard set-up.
    EffectWindow* before = window(4);
    open(4, 30);
    EXPECT_EQ(window(4), before);
    EXPECT_EQ(window(4)->getName(), "FX 5 - Precision Limiter");
    EXPECT_EQ(window(4)->getPosition(), juce::Point<int>(60, 70));
    EXPECT_EQ(entry(4)->actpage->value, 1);
}

TEST_F(EffectHostTest, OpeningKeepsThePageOfAnEffectThatIsNotDual)
{
    struct Case
    {
        int code;
        int leftOn;
        int opensOn;
        const char* label; // null: no Page button
    };
    // The window stays open through the loop, so the first row tests opening and the later ones
    // test showing it again with another effect and page.
    const Case cases[] = {
        { 24, 1, 0, "A" },   // dual: always side A
        { 26, 1, 0, "A" },
        { 1, 2, 2, "3/3" },  // three pages, kept
        { 0, 1, 1, "2/2" },
        { 1, 3, 0, "1/3" },  // beyond the pages: back to the first
        { 12, 2, 0, nullptr },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " left on " << c.leftOn);
        setCode(3, c.code);
        // Set before showing, as the page is checked against the new effect's page count during
        // that call.
        page(3)->setInt(c.leftOn);
        Cchanfx::showEffectWindow(3, true);
        EXPECT_EQ(page(3)->value, c.opensOn);
        EXPECT_EQ(panel(3).pageButton->isVisible(), c.label != nullptr);
        if (c.label != nullptr)
        {
            EXPECT_EQ(panel(3).pageButton->getButtonText(), c.label);
        }
        // sideB is simply "page above 0": code 1 on its third page has it set as well, though it
        // is not a dual effect.
        EXPECT_EQ(panel(3).sideB, c.opensOn > 0);
    }
}

TEST_F(EffectHostTest, SwitchingToAOnePageEffectClampsThePage)
{
    open(1, 2);
    page(1)->setInt(2);
    // setFx brings the panel in line with a page that was changed from outside.
    Cchanfx::setFx(1);
    EXPECT_EQ(panel(1).pageButton->getButtonText(), "3/3");

    // The rack rebuilds an open window when the type changes.
    open(1, 4);
    // Page 2 does not exist for code 4, so it falls back to 0 and the Page button goes away.
    EXPECT_EQ(page(1)->value, 0);
    EXPECT_FALSE(panel(1).pageButton->isVisible());
}

TEST_F(EffectHostTest, RightPanelShowsWhatTheEffectOffers)
{
    struct Case
    {
        int code;
        bool link;
        bool page;
        bool freeze;
    };
    // Link and Page are independent: 24 has both, 29 has Link alone and 0 has Page alone.
    const Case cases[] = {
        { 43, false, false, false }, // the dual de-esser's halves do not mirror
        { 29, true, false, false },  { 55, true, false, false }, { 57, true, false, false },
        { 24, true, true, false },   { 8, false, false, true },  { 12, false, false, false },
        { 0, false, true, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        open(0, c.code);
        EXPECT_EQ(panel(0).linkButton->isVisible(), c.link);
        EXPECT_EQ(panel(0).pageButton->isVisible(), c.page);
        EXPECT_EQ(panel(0).freezeButton->isVisible(), c.freeze);
        EXPECT_EQ(panel(0).paramCount, Cfxdsp::fxdefs[c.code].count);
        if (c.freeze)
        {
            // The freeze button works on parameter 12 of the slot directly.
            EXPECT_EQ(panel(0).freezeButton->param, par(0, 12));
        }
    }
}

TEST_F(EffectHostTest, RightPanelFollowsTheLinkFlagAndTheSideShown)
{
    open(0, 24);
    EXPECT_FALSE(panel(0).linkButton->getToggleState());
    // The link flag is a plain member, so assigning it posts no record; the panel picks it up when
    // setFx runs.
    root->fxunits[0]->ablink = 1;
    page(0)->setInt(1);
    // Removes the record of the page change, so the empty queue below speaks for setFx alone.
    takeRecords(queue);
    Cchanfx::setFx(0);
    EXPECT_TRUE(panel(0).linkButton->getToggleState());
    EXPECT_EQ(panel(0).pageButton->getButtonText(), "B");
    EXPECT_TRUE(panel(0).sideB);
    EXPECT_EQ(panel(0).paramCount, 64);
    EXPECT_TRUE(takeRecords(queue).empty()) << "the panel shows the flag without posting";
}

TEST_F(EffectHostTest, ContentShowsPanelsBesideTheEditorUncropped)
{
    EffectWindow& w = open(2, 13);
    expectFixedSize(w);
    auto* content = dynamic_cast<CEffectComponent*>(w.getContentComponent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content, fxcomp[2].get());
    EXPECT_EQ(pFxInfoLeft[2]->getParentComponent(), content);
    EXPECT_EQ(pFxInfoLeft[2]->getBounds(), juce::Rectangle<int>(2, 0, 50, 240));
    EXPECT_EQ(panel(2).getParentComponent(), content);
    EXPECT_EQ(panel(2).getBounds(), juce::Rectangle<int>(808, 0, 44, 240));
    ASSERT_NE(editor(2), nullptr);
    EXPECT_EQ(editor(2)->getParentComponent(), content);
    // 50 + 758 is 808, exactly where the right panel starts; that panel ends at 852. The
    // containment checks then show that the content is wide enough for both.
    EXPECT_EQ(editor(2)->getBounds(), juce::Rectangle<int>(50, 4, 758, 238));
    EXPECT_TRUE(content->getLocalBounds().contains(editor(2)->getBounds()));
    EXPECT_TRUE(content->getLocalBounds().contains(panel(2).getBounds()));

    // The frame around the grey field.
    const juce::Image picture = content->createComponentSnapshot(content->getLocalBounds());
    EXPECT_EQ(picture.getPixelAt(0, 100), juce::Colour(0xffbdbbba));
    EXPECT_EQ(picture.getPixelAt(1, 100), juce::Colour(0xffbdbbba));
    EXPECT_EQ(picture.getPixelAt(30, 230), juce::Colour(0xff3e3e3e));

    // A size reset keeps the place and the whole content.
    w.setBounds(40, 50, 300, 200);
    Cchanfx::resizeEffectWindows();
    EXPECT_EQ(w.getPosition(), juce::Point<int>(40, 50));
    expectFixedSize(w);
}

TEST_F(EffectHostTest, StoredPlaceKeepsThePositionButNotTheSize)
{
    struct Case
    {
        const char* state;
        bool restored;
    };
    // Only the position is taken from the text: "100 120 500 300" puts the window at (100, 120) in
    // its own fixed size, not at 500 by 300. "1 2 3 4" has 7 characters and counts as no place, so
    // the window is centred.
    const Case cases[] = {
        { "100 120 500 300", true },
        { "fs 100 120 500 300", true }, // never full screen
        { "", false },
        { "1 2 3 4", false },           // under 11 characters: no place
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        storeState(5, c.state);
        EffectWindow& w = open(5, 12);
        EXPECT_FALSE(w.isFullScreen());
        expectFixedSize(w);
        const auto expected = c.restored ? w.getLocalBounds().withPosition(100, 120) : centredOnScreen(w.getLocalBounds());
        EXPECT_EQ(w.getBounds(), expected);
        // Closing makes the next row build a new window, which reads the stored text. It also
        // stores a place, which storeState overwrites at the start of that row. The reference w is
        // dead after this call.
        w.closeButtonPressed();
    }
}

TEST_F(EffectHostTest, WithoutThePlaceCheckAStoredStateIsNotUsed)
{
    // Without the hook even a well-formed place is ignored and the window opens centred.
    fxwindow_hooks.usableState = nullptr;
    storeState(5, "100 120 500 300");
    EffectWindow& w = open(5, 12);
    EXPECT_EQ(w.getBounds(), centredOnScreen(w.getLocalBounds()));
}

TEST_F(EffectHostTest, ClosingKeepsTheEditorAndReopeningReplacesIt)
{
    open(1, 12);
    // A SafePointer turns null when its component is deleted, which lets the test see the old
    // editor go without touching freed memory.
    juce::Component::SafePointer<juce::Component> first(editor(1));
    ASSERT_NE(first, nullptr);

    window(1)->closeButtonPressed();
    ASSERT_EQ(editor(1), first.getComponent()) << "closing leaves the editor to the slot";
    // The editor outlives its window, so it must be detached from the content before that is
    // deleted.
    EXPECT_EQ(first->getParentComponent(), nullptr);
    const auto& bound = static_cast<const SpecEditor&>(*editor(1));
    EXPECT_EQ(bound.fx, 1);
    EXPECT_EQ(bound.code, 12);
    EXPECT_NE(pFxInfoLeft[1], nullptr);
    EXPECT_NE(pFxInfoRight[1], nullptr);

    Cchanfx::showEffectWindow(1, false);
    EXPECT_EQ(first, nullptr) << "the old editor is deleted";
    ASSERT_NE(editor(1), nullptr);
    EXPECT_EQ(editor(1)->getParentComponent(), fxcomp[1].get());

    // No effect has a code above 60: the slot keeps what it has.
    CEffectContent* current = editor(1);
    // Codes outside the range are ignored: the slot keeps its present editor instead of losing it.
    Cchanfx::setNewFxContent(1, 61);
    Cchanfx::setNewFxContent(1, -1);
    EXPECT_EQ(editor(1), current);
    // An effect whose editor does not exist yet shows none, not the previous one.
    int undescribed = 0;
    // Looks for the first code with no editor in its row. When every code has one there is nothing
    // to check, and the test ends early.
    while (undescribed < Cfxdsp::numTypes && fx_codeRow(undescribed)->editor != nullptr)
        ++undescribed;
    if (undescribed == Cfxdsp::numTypes)
        return;
    Cchanfx::setNewFxContent(1, undescribed);
    EXPECT_EQ(editor(1), nullptr);
}

TEST_F(EffectHostTest, SetFxWithoutAnEditorOnlyClampsThePage)
{
    setCode(7, 31);
    page(7)->setInt(2);
    // No window has been shown for this slot, so setFx must clamp the page from 2 to 0 without
    // building an editor or a window.
    Cchanfx::setFx(7);
    EXPECT_EQ(page(7)->value, 0);
    EXPECT_EQ(editor(7), nullptr);
    EXPECT_EQ(window(7), nullptr);
}

TEST_F(EffectHostTest, PinAppliesAtOnceHereAndToTheOthersWhenNextOpened)
{
    EffectWindow& first = open(0, 12);
    EffectWindow& second = open(1, 13);
    const auto place = first.getBounds();

    // The maximise button is used as the pin: it changes the shared value and this window's
    // always-on-top state, but not its size.
    first.maximiseButtonPressed();
    EXPECT_EQ(pin()->value, 1);
    EXPECT_TRUE(first.isAlwaysOnTop());
    EXPECT_TRUE(first.getMaximiseButton()->getToggleState());
    EXPECT_FALSE(first.isFullScreen());
    EXPECT_FALSE(first.isMinimised());
    EXPECT_EQ(first.getBounds(), place) << "the maximise button only pins";
    EXPECT_FALSE(second.isAlwaysOnTop()) << "an open window keeps its state";

    // After this the reference second is dead; the new window is reached through reopened, and it
    // reads the pin when it opens.
    second.closeButtonPressed();
    EffectWindow& reopened = open(1, 13);
    EXPECT_TRUE(reopened.isAlwaysOnTop());
    EXPECT_TRUE(reopened.getMaximiseButton()->getToggleState());

    reopened.maximiseButtonPressed();
    EXPECT_EQ(pin()->value, 0);
    EXPECT_FALSE(reopened.isAlwaysOnTop());
    EXPECT_FALSE(reopened.getMaximiseButton()->getToggleState());
}

TEST_F(EffectHostTest, EscapeWithoutModifiersCloses)
{
    EffectWindow& w = open(3, 12);
    // Escape counts only without modifiers. A false result leaves the key to others and the window
    // open.
    EXPECT_FALSE(w.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE(w.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE(w.keyPressed(juce::KeyPress('a')));
    ASSERT_NE(window(3), nullptr);
    // Deletes the window, so w must not be used afterwards and the checks go through window(3).
    EXPECT_TRUE(w.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_EQ(window(3), nullptr);
    EXPECT_EQ(entry(3)->actpage->value, 0);
}

TEST_F(EffectHostTest, ShownWindowsListenWithTheKeyMappings)
{
    struct Mappings : juce::KeyListener
    {
        bool keyPressed(const juce::KeyPress&, juce::Component*) override
        {
            ++heard;
            return true;
        }
        int heard = 0;
    } mappings;
    // Captures a local of this test by reference, so it must not be called after the test body has
    // ended.
    fxwindow_hooks.keyMappings = [&mappings] { return &mappings; };

    EffectWindow& w = open(2, 12);
    // Shown again: still one listener.
    Cchanfx::showEffectWindow(2, true);
    ASSERT_NE(w.getPeer(), nullptr);
    // Feeds the key in through the native peer, the way the system would, so the window's key
    // listeners are reached in the normal order.
    w.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::F3Key));
    EXPECT_EQ(mappings.heard, 1);
    EXPECT_FALSE(w.getWantsKeyboardFocus());
    // Closed while mappings is still alive, because the window holds it as a key listener.
    w.closeButtonPressed();
}

TEST_F(EffectHostTest, DeletingAtExitStoresPlacesAndKeepsOpenFlags)
{
    open(0, 12).setTopLeftPosition(30, 40);
    open(7, 13);
    // Unlike closing by hand, this leaves the open flags at 1, so the stored state still tells
    // which windows were open.
    Cchanfx::deleteEffectWindows();
    EXPECT_EQ(window(0), nullptr);
    EXPECT_EQ(window(7), nullptr);
    EXPECT_EQ(entry(0)->actpage->value, 1);
    EXPECT_EQ(entry(7)->actpage->value, 1);
    // The stored text begins with x and y, here the position the window was moved to after
    // opening.
    EXPECT_TRUE(storedState(0).startsWith("30 40 ")) << storedState(0);
    EXPECT_NE(editor(0), nullptr) << "the editors stay for the next showing";

    open(3, 12);
    // Goes further than deleteEffectWindows: the editors and both side panels go too. The window
    // of slot 3 is still open here, and its place is stored on the way.
    Cchanfx::deleteSlotObjects();
    for (int fx = 0; fx < Cchanfx::slots; ++fx)
    {
        const auto i = static_cast<size_t>(fx);
        EXPECT_EQ(fxpage[i], nullptr);
        EXPECT_EQ(fxcomp[i], nullptr);
        EXPECT_EQ(pFxContent[i], nullptr);
        EXPECT_EQ(pFxInfoLeft[i], nullptr);
        EXPECT_EQ(pFxInfoRight[i], nullptr);
    }
    EXPECT_EQ(entry(3)->actpage->value, 1);
    EXPECT_GE(storedState(3).length(), EffectWindow::usableStateLength);
}
} // namespace
