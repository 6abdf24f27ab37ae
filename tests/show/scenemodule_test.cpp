// The show control module: which tabs a module built offline or connected
// has, the tab it opens on, what every kind of tab change leaves in
// `select`, `tabidx` and the icons, and which pages a record reaches.
#include "showfiles.h"

#include "common/gui_environment.h"
#include "common/records.h"

#include "model/guiprefs.h"
#include "model/local.h"
#include "model/prefs.h"
#include "show/cuecontrol.h"
#include "show/scenecontrol.h"
#include "show/scenemodule.h"
#include "show/snippetcontrol.h"
#include "widgets/lookandfeel.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr bool offline = false;
constexpr bool online = true;

// Restores the two preferences that choose the opening tab: 3 lets the editor follow the console,
// and 1 is the console's scenes mode.
class ShowModule : public ShowFiles
{
protected:
    ~ShowModule() override
    {
        root->guiprefs->show_control[0]->setInt(3);
        root->prefs->show_control->setInt(1);
    }

    // Copies the names into a vector so that a test can compare the whole list, order included, in
    // one check.
    static std::vector<juce::String> tabNames(SceneModule& m)
    {
        std::vector<juce::String> names;
        for (const auto& name : m.tabbed().getTabNames())
            names.push_back(name);
        return names;
    }

    // Asks up to tabLimit and not just the tabs this module holds, so iconLit must cope with a tab
    // that was not built. Returning the full list lets a test see two lit icons as well as none.
    static std::vector<int> litIcons(SceneModule& m)
    {
        std::vector<int> lit;
        for (int tab = 0; tab < SceneModuleTabbedComponent::tabLimit; ++tab)
            if (m.tabbed().iconLit(tab))
                lit.push_back(tab);
        return lit;
    }

    // Null means that the tab has no button as its extra component. The tab itself must exist,
    // since its button is used unchecked.
    static juce::Button* icon(SceneModule& m, int tab)
    {
        return dynamic_cast<juce::Button*>(m.tabbed().getTabbedButtonBar().getTabButton(tab)->getExtraComponent());
    }

    // Calls the key handler directly, so no focus is needed; the result tells whether the module
    // took the key.
    static bool press(SceneModule& m, int keyCode, juce::ModifierKeys mods)
    {
        return m.keyPressed(juce::KeyPress(keyCode, mods, 0));
    }

    static const juce::ModifierKeys shift;
};

const juce::ModifierKeys ShowModule::shift{ juce::ModifierKeys::shiftModifier };

// The connection state passed in at construction fixes the set of tabs: the editor's four offline,
// and four more for the console when connected.
TEST_F(ShowModule, TabsFollowTheConnectionTheModuleIsBuiltIn)
{
    const std::vector<juce::String> editorTabs = { "Cues", "Scenes", "Snippets", "Mixer Safes" };
    std::vector<juce::String> allTabs = editorTabs;
    for (const char* name : { "Mixer Cues", "Mixer Scenes", "Mixer Snippets", "Midi" })
        allTabs.push_back(name);

    SceneModule built(offline);
    EXPECT_EQ(tabNames(built), editorTabs);
    // maxtabs is shared by all modules and follows the one built last, so it is checked here,
    // before the connected module raises it to 8. tabCount belongs to each module.
    EXPECT_EQ(maxtabs, 4);
    EXPECT_EQ(built.tabCount(), 4);
    EXPECT_EQ(built.tabbed().consoleCues, nullptr);
    EXPECT_EQ(built.tabbed().midi, nullptr);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_NE(icon(built, tab), nullptr) << tab;

    SceneModule connected(online);
    EXPECT_EQ(tabNames(connected), allTabs);
    EXPECT_EQ(maxtabs, 8);
    EXPECT_EQ(connected.tabCount(), 8);
    for (int tab = 0; tab < 8; ++tab)
    {
        EXPECT_NE(icon(connected, tab), nullptr) << tab;
        EXPECT_EQ(connected.tabbed().getTabBackgroundColour(tab), juce::Colour(0xff3e3e3e)) << tab;
    }
    EXPECT_EQ(connected.tabbed().getTabBarDepth(), 36);
}

// The window is 880 pixels wide: all eight tabs of a connected module lie
// in it at their full length, none squeezed, each wide enough for its whole
// title in the font it is drawn in, the last one clear of the edge.
TEST_F(ShowModule, EightTabsFitTheWindowWithTheirWholeTitles)
{
    SceneModule connected(online);
    // The module is two pixels narrower than the window. The bar lays out its tabs on a resize, so
    // the size has to be set before anything is measured.
    connected.setSize(878, 541);
    auto& bar = connected.tabbed().getTabbedButtonBar();
    ASSERT_EQ(bar.getNumTabs(), 8);
    writePng(connected.createComponentSnapshot({ 0, 0, 878, 60 }, true, 1.0f), "show-control-tabs.png");
    const juce::Font drawn = look::arial(14.0f, juce::Font::bold);
    for (int tab = 0; tab < bar.getNumTabs(); ++tab)
    {
        juce::TabBarButton* button = bar.getTabButton(tab);
        const juce::String title = button->getButtonText().trim();
        EXPECT_TRUE(button->isVisible()) << title;
        EXPECT_LT(button->getRight(), bar.getWidth()) << title;
        // A bar that is too short shrinks its tabs below their best length, so equality shows that
        // none was squeezed.
        EXPECT_EQ(button->getWidth(), button->getBestTabLength(bar.getHeight()))
            << title;
        // The text area leaves out the room taken by the icon, so this is stricter than comparing
        // with the width of the button.
        EXPECT_GE(button->getTextArea().getWidth(), drawn.getStringWidth(title)) << title;

    }
}

// A GUI choice of 0 to 2 names an editor tab outright. With 3 the console mode picks the page, and
// a connection moves it on by four: mode 2 opens tab 6 connected and tab 2 offline.
TEST_F(ShowModule, OpensOnTheTabTheGuiPreferencesOrTheConsoleModeChoose)
{
    const struct
    {
        int guiChoice;
        int consoleMode; // 0 "CUES", 1 "SCENES", 2 "SNIPPETS"
        bool connected;
        int tab;
    } cases[] = {
        { 3, 2, online, 6 },  { 3, 2, offline, 2 }, { 3, 0, online, 4 }, { 3, 1, offline, 1 },
        { 1, 2, online, 1 },  { 1, 2, offline, 1 }, { 0, 1, online, 0 }, { 2, 0, offline, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "gui " << c.guiChoice << " console " << c.consoleMode << " connected "
                                        << c.connected);
        root->guiprefs->show_control[0]->setInt(c.guiChoice);
        root->prefs->show_control->setInt(c.consoleMode);
        // Starts from a wrong index, so the check below proves that the constructor wrote it. 7 -
        // tab differs from tab for every whole number: 6 gives 1, 2 gives 5.
        local->scenes->tabidx->setInt(7 - c.tab);
        SceneModule m(c.connected);
        EXPECT_EQ(m.tabbed().getCurrentTabIndex(), c.tab);
        EXPECT_EQ(local->scenes->tabidx->value, c.tab);
        EXPECT_EQ(litIcons(m), std::vector<int>{ c.tab });
    }
}

// However the tab changes, the list pages see a fresh selection mode and
// the index of the tab shown.
TEST_F(ShowModule, EveryTabChangeClearsSelectSetsTabidxAndLightsOneIcon)
{
    root->guiprefs->show_control[0]->setInt(0);
    SceneModule m(online);
    auto& bar = m.tabbed().getTabbedButtonBar();
    // The rows run in order on one module, and the arrow rows count from the tab before them: 5,
    // then right to 6, then left to 5 again. Moving a row changes what its neighbours must expect.
    const struct
    {
        const char* how;
        std::function<void()> change;
        int tab;
    } cases[] = {
        { "tab clicked", [&] { bar.getTabButton(5)->triggerClick(); }, 5 },
        { "Shift+Right", [&] { press(m, juce::KeyPress::rightKey, shift); }, 6 },
        { "Shift+Left", [&] { press(m, juce::KeyPress::leftKey, shift); }, 5 },
        { "icon clicked", [&] { icon(m, 2)->triggerClick(); }, 2 },
        { "console page", [&] { m.selectTab(3); }, 3 },
        { "last tab's icon", [&] { icon(m, 7)->triggerClick(); }, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Raised before each change, so that a 0 afterwards is the work of this change and not
        // left over from the last.
        local->scenes->select->setInt(1);
        c.change();
        // Clicks triggered in code arrive as messages, so the new tab shows after they have been
        // handled.
        pumpMessages();
        EXPECT_EQ(m.tabbed().getCurrentTabIndex(), c.tab);
        EXPECT_EQ(local->scenes->select->value, 0);
        EXPECT_EQ(local->scenes->tabidx->value, c.tab);
        EXPECT_EQ(litIcons(m), std::vector<int>{ c.tab });
    }
}

TEST_F(ShowModule, ShiftArrowsStopAtTheEndsAndOtherKeysPass)
{
    root->guiprefs->show_control[0]->setInt(0);
    SceneModule m(offline);
    // Five steps from tab 0 of four: three of them reach tab 3 and the other two change nothing,
    // yet they still count as handled.
    for (int step = 0; step < 5; ++step)
        EXPECT_TRUE(press(m, juce::KeyPress::rightKey, shift)) << step;
    pumpMessages();
    EXPECT_EQ(m.tabbed().getCurrentTabIndex(), 3) << "Mixer Safes is the last tab offline";
    EXPECT_EQ(local->scenes->tabidx->value, 3);

    // Shift must be the sole modifier and the key a left or right arrow; anything else is returned
    // unhandled so that others can use it.
    const struct
    {
        int key;
        juce::ModifierKeys mods;
    } passed[] = {
        { juce::KeyPress::leftKey, {} },
        { juce::KeyPress::leftKey, shift.withFlags(juce::ModifierKeys::ctrlModifier) },
        { juce::KeyPress::leftKey, juce::ModifierKeys(juce::ModifierKeys::altModifier) },
        { juce::KeyPress::upKey, shift },
        { 'a', shift },
    };
    for (const auto& k : passed)
        EXPECT_FALSE(press(m, k.key, k.mods)) << k.key;
    pumpMessages();
    EXPECT_EQ(m.tabbed().getCurrentTabIndex(), 3);

    // Goes to the other end to show that Shift+Left at tab 0 is taken without wrapping round to
    // the last tab.
    m.tabbed().setCurrentTabIndex(0, true);
    EXPECT_TRUE(press(m, juce::KeyPress::leftKey, shift));
    pumpMessages();
    EXPECT_EQ(m.tabbed().getCurrentTabIndex(), 0);
}

// A console page that asks for a console tab of a module built offline
// (the connection came up and the module is not rebuilt yet) must not leave
// the window without any tab.
TEST_F(ShowModule, ATabTheModuleDoesNotHoldIsNotSelected)
{
    root->guiprefs->show_control[0]->setInt(1);
    SceneModule m(offline);
    // 4 and 7 are the first and last console tabs, which an offline module lacks; 8 and -1 lie
    // outside even a connected one. The tab bar itself would answer such an index by showing no
    // tab at all.
    for (int tab : { 4, 7, 8, -1 })
    {
        m.selectTab(tab);
        pumpMessages();
        EXPECT_EQ(m.tabbed().getCurrentTabIndex(), 1) << tab;
        EXPECT_EQ(litIcons(m), std::vector<int>{ 1 }) << tab;
    }
}

// Each list page follows the selected entry of its own show.
TEST_F(ShowModule, RecordsReachThePagesOfBothShows)
{
    SceneModule m(online);
    auto& t = m.tabbed();
    Cscenenode& s = *local->scenes;
    // Index 0 of each pair belongs to the editor's show and index 1 to the console's.
    const struct
    {
        Cparam* pos;
        std::function<int()> selected;
    } pages[] = {
        { s.cuecontrol[0]->pos, [&] { return t.editorCues->selectedCue; } },
        { s.scenecontrol[0]->pos, [&] { return t.editorScenes->selectedScene; } },
        { s.bitcontrol[0]->pos, [&] { return t.editorSnippets->selectedSnippet; } },
        { s.cuecontrol[1]->pos, [&] { return t.consoleCues->selectedCue; } },
        { s.scenecontrol[1]->pos, [&] { return t.consoleScenes->selectedScene; } },
        { s.bitcontrol[1]->pos, [&] { return t.consoleSnippets->selectedSnippet; } },
    };
    // Every page gets a value of its own, 3 to 8 in table order, so a record that reached the
    // wrong page would show.
    int value = 3;
    for (const auto& page : pages)
    {
        page.pos->setInt(value);
        sMSG record = records_change(page.pos, NODE_LOCAL);
        // Each record is offered to all groups in turn, as its receiver has to recognise it by
        // itself.
        m.offerEditorShowPages(&record);
        m.offerSafesPage(&record);
        m.offerConsoleShowPages(&record);
        m.offerMidiPage(&record);
        EXPECT_EQ(page.selected(), value);
        ++value;
    }
    // The editor's scene page got 4 as the second row; the console's scene record carried 7 and
    // must not have replaced it.
    EXPECT_EQ(t.editorScenes->selectedScene, 4) << "the console show's record left the editor's page alone";

    // Offline there are no console pages to offer anything to.
    SceneModule built(offline);
    // There is nothing to compare here: the offers pass if they cope with pages that are null.
    sMSG record = records_change(s.scenecontrol[1]->pos, NODE_LOCAL);
    built.offerConsoleShowPages(&record);
    built.offerMidiPage(&record);
}
} // namespace
