// The main view's own surface built in this process: its layout, the left
// column it paints, the bank buttons and Escape, and the follow-up of the
// screen selection and the editor preferences through the real dispatch.
#include "viewrecords.h"
#include "windows_fixture.h"

#include "app/MainContentViewport.h"
#include "app/ToolWindows.h"

#include "link/MyMessage.h"
#include "link/OscCom.h"
#include "model/channel.h"
#include "model/chblocks.h"
#include "model/local.h"
#include "surface/FaderSection.h"
#include "widgets/buttoncontrol.h"
#include "widgets/userchannelselect.h"
#include "widgets/userdcaselect.h"

#include <functional>
#include <vector>

namespace
{
template <class T> T* childOf(juce::Component& parent, const std::function<bool(T&)>& match = nullptr)
{
    for (juce::Component* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*>(c); t != nullptr && (!match || match(*t)))
            return t;
    return nullptr;
}

class MainSurfaceTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        if (view == nullptr)
            return;
        strips = childOf<MainContentViewport>(*view);
        for (juce::Component* c : view->getChildren())
        {
            if (c->getName() == "MainSection")
                topBar = c;
            if (c->getName() == "ChannelSection")
                channelEditor = c;
            if (auto* b = dynamic_cast<kButton*>(c); b != nullptr && b->getRadioGroupId() == 1)
                banks.push_back(b);
        }
        ASSERT_NE(strips, nullptr);
        ASSERT_NE(topBar, nullptr);
        ASSERT_NE(channelEditor, nullptr);
        ASSERT_EQ(banks.size(), 9u);
        settle();
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        oldscreen = 0;
        WindowsTest::TearDown();
    }

    // Lets the records of the changes made so far run through the dispatch.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil(150); }

    static bool waitUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        return done();
    }

    void clickBank(int k, juce::ModifierKeys mods = {})
    {
        juce::ModifierKeys::currentModifiers = mods;
        view->buttonClicked(banks[static_cast<size_t>(k)]);
        juce::ModifierKeys::currentModifiers = {};
        settle();
    }

    static UserDcaSelect* dcaChooser()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
                if (auto* chooser = childOf<UserDcaSelect>(*box))
                    return chooser;
        return nullptr;
    }

    static void dismissCallOuts()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
                box->exitModalState(0);
        settle();
    }

    MainContentViewport* strips = nullptr;
    juce::Component* topBar = nullptr;
    juce::Component* channelEditor = nullptr;
    std::vector<kButton*> banks;
};

TEST_F(MainSurfaceTest, LayoutOfTheStripsTheTopBarAndTheLeftColumn)
{
    ASSERT_EQ(view->getWidth(), 1172);
    EXPECT_EQ(strips->getBounds(), juce::Rectangle<int>(45, 36, 939, 676));
    EXPECT_EQ(topBar->getBounds(), juce::Rectangle<int>(984, 0, 188, 712));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(banks[static_cast<size_t>(k)]->getBounds(), juce::Rectangle<int>(2, 408 + 34 * k, 38, 30)) << k;
    EXPECT_EQ(banks[8]->getBounds(), juce::Rectangle<int>(2, 680, 38, 30));
    // The scroll bar lies over the strips: their name row at the bottom
    // stays in view.
    EXPECT_EQ(strips->getViewArea().getHeight(), 676);
    EXPECT_TRUE(strips->getHorizontalScrollBar().isVisible());
    EXPECT_EQ(strips->getHorizontalScrollBar().getBounds().getBottom(), 676);
    // The strip area is as high as its frame, so nothing of it lies below
    // out of reach; a bank with fewer columns and a taller view keep it so.
    juce::Component* section = strips->getViewedComponent();
    EXPECT_EQ(section->getHeight(), 676);
    const int shownBank = root->guiprefs->activebank->value;
    root->guiprefs->activebank->setInt(shownBank == 3 ? 4 : 3);
    const int columns = shownBank == 3 ? 22 : 20;
    ASSERT_TRUE(waitUntil([section, columns] { return section->getWidth() == columns * 47; }));
    EXPECT_EQ(section->getHeight(), 676);
    view->setSize(1172, 800);
    EXPECT_EQ(section->getHeight(), 764);
    view->setSize(1172, 712);
    EXPECT_EQ(section->getHeight(), 676);
    root->guiprefs->activebank->setInt(shownBank);
    settle();

    // A channel editor narrower than the strip area holds the top bar.
    const auto editorBounds = channelEditor->getBounds();
    channelEditor->setSize(1000, editorBounds.getHeight());
    view->resized();
    EXPECT_EQ(topBar->getX(), 879);
    EXPECT_EQ(strips->getWidth(), 939);
    channelEditor->setBounds(editorBounds);

    // The compact top bar, through its preference's record.
    root->guiprefs->maincompact->setInt(1);
    ASSERT_TRUE(waitUntil([this] { return topBar->getWidth() == 51; }));
    EXPECT_EQ(topBar->getBounds(), juce::Rectangle<int>(1121, 0, 51, 712));
    EXPECT_EQ(strips->getBounds(), juce::Rectangle<int>(45, 36, 1076, 676));
    root->guiprefs->maincompact->setInt(0);
    ASSERT_TRUE(waitUntil([this] { return topBar->getWidth() == 188; }));
    EXPECT_EQ(topBar->getX(), 984);
}

// The strips come into being as their columns come into the frame, by
// scrolling or by a bank change, and show what changed before they did.
TEST_F(MainSurfaceTest, StripsAreBuiltAsTheyComeIntoTheFrame)
{
    auto* area = view->getFaderSection();
    ASSERT_EQ(root->guiprefs->activebank->value, 0);
    ASSERT_EQ(area->columnCount(), 32);
    // 20 columns in the frame, two more built ahead.
    for (int s = 0; s < 32; ++s)
        EXPECT_EQ(area->builtLower(s) != nullptr, s < 22) << s;

    // Muted and turned down while not built; the spill bank is not shown.
    root->strips[31]->mix->on->setInt(0);
    root->strips[31]->mix->fader->setInt(300);
    root->dcas[7]->on->setInt(0);
    settle();
    strips->setViewPosition(area->getWidth(), 0);
    ChannelStrip* last = area->builtLower(31);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(strips->getViewArea().getHorizontalRange().contains(area->areaOf(*last).getHorizontalRange()));
    EXPECT_EQ(static_cast<int>(last->fader.fader.getValue()), 300);
    EXPECT_EQ(last->onSwitch.getToggleState(), false);
    // The pointer finds it where it shows.
    const auto onSwitch = area->getLocalArea(&last->onSwitch, last->onSwitch.getLocalBounds()).getCentre();
    EXPECT_EQ(area->getComponentAt(onSwitch), &last->onSwitch);

    clickBank(5);
    ASSERT_EQ(area->columnCount(), 80);
    strips->setViewPosition(area->getWidth(), 0);
    ChannelStrip* dca8 = area->builtLower(79);
    ASSERT_NE(dca8, nullptr);
    EXPECT_TRUE(dca8->isVisible());
    EXPECT_TRUE(strips->getViewArea().getHorizontalRange().contains(area->areaOf(*dca8).getHorizontalRange()));
    EXPECT_EQ(dca8->onSwitch.getToggleState(), false);
    EXPECT_EQ(area->builtLower(40), nullptr);
    clickBank(0);
}

// Notes the areas of a component asked to be repainted, its own and its
// children's (it stands in for the component's cached image, which every
// repaint invalidates). It draws nothing.
class RepaintWatch : public juce::CachedComponentImage
{
public:
    explicit RepaintWatch(const juce::Component& c) : watched(c) {}
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        asked.add(watched.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        asked.add(area);
        return true;
    }
    void releaseResources() override {}

    const juce::Component& watched;
    juce::RectangleList<int> asked;
};

// The window's title follows the link; nothing in the view shows it, so the
// view is not repainted for it (once the whole view, shortly after start).
TEST_F(MainSurfaceTest, ATitleChangeRepaintsNothingOfTheView)
{
    mainWindow->setContentNonOwned(view.get(), true);
    viewrecords_deliver(*view, local->setup->network->status);
    const juce::String offline = mainWindow->getName();
    auto* watch = new RepaintWatch(*view);
    view->setCachedComponentImage(watch);
    watch->asked.clear(); // the image set repaints the view
    osc_comm->connected = true;
    viewrecords_deliver(*view, local->setup->network->status);
    osc_comm->connected = false;
    EXPECT_NE(mainWindow->getName(), offline);
    EXPECT_FALSE(watch->asked.intersects(strips->getBounds())) << watch->asked.getBounds().toString();
    viewrecords_deliver(*view, local->setup->network->status);
    EXPECT_EQ(mainWindow->getName(), offline);
    EXPECT_FALSE(watch->asked.intersects(strips->getBounds())) << watch->asked.getBounds().toString();
    view->setCachedComponentImage(nullptr);
}

TEST_F(MainSurfaceTest, PaintsTheLeftColumnWithItsLines)
{
    const juce::Image shot = view->createComponentSnapshot(view->getLocalBounds());
    EXPECT_EQ(shot.getPixelAt(20, 100).getARGB(), 0xff2f2f2fu);
    EXPECT_EQ(shot.getPixelAt(43, 100).getARGB(), 0xff8a8a8au);
    EXPECT_EQ(shot.getPixelAt(44, 700).getARGB(), 0xff8a8a8au);
    // "Edit" under the bank-edit button.
    bool text = false;
    for (int x = 3; x < 39; ++x)
        for (int y = 378; y < 394; ++y)
            text = text || shot.getPixelAt(x, y).getBrightness() > 0.6f;
    EXPECT_TRUE(text);
}

TEST_F(MainSurfaceTest, BankButtonsAndEscape)
{
    Cparam* active = root->guiprefs->activebank;
    Cparam* last = root->guiprefs->lastbank;
    clickBank(3);
    ASSERT_EQ(active->value, 3);
    EXPECT_TRUE(banks[3]->getToggleState()) << "the record switches the button";
    EXPECT_FALSE(banks[0]->getToggleState());

    // The active bank's button scrolls back to the first strip, twice.
    for (int i = 0; i < 2; ++i)
    {
        strips->setViewPosition(300, 0);
        clickBank(3);
        EXPECT_EQ(strips->getViewPosition(), juce::Point<int>(0, 0));
        EXPECT_EQ(active->value, 3);
    }
    // The right button on another bank only scrolls.
    strips->setViewPosition(300, 0);
    clickBank(5, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(strips->getViewPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(active->value, 3);

    clickBank(8);
    EXPECT_EQ(active->value, 8);
    EXPECT_EQ(last->value, 3);
    EXPECT_EQ(dcaChooser(), nullptr);

    // On the spill bank its button opens the DCA chooser.
    last->setInt(2);
    clickBank(8);
    EXPECT_EQ(last->value, 2);
    EXPECT_NE(dcaChooser(), nullptr);
    dismissCallOuts();
    last->setInt(3);

    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    EXPECT_FALSE(view->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(active->value, 8);
    EXPECT_TRUE(view->keyPressed(escape));
    EXPECT_EQ(active->value, 3);
    EXPECT_TRUE(view->keyPressed(escape)) << "used though the bank stays";
    EXPECT_EQ(active->value, 3);
    EXPECT_FALSE(view->keyPressed(juce::KeyPress('a')));

    // The command key on the spill bank's button opens the chooser at once.
    clickBank(8, juce::ModifierKeys::commandModifier);
    EXPECT_EQ(active->value, 3);
    EXPECT_NE(dcaChooser(), nullptr);
    dismissCallOuts();
}

TEST_F(MainSurfaceTest, TheBankEditButtonOpensTheBankEditor)
{
    auto* edit = childOf<juce::Button>(*view, [](juce::Button& b) { return b.getBounds() == juce::Rectangle<int>(3, 344, 36, 36); });
    ASSERT_NE(edit, nullptr);
    local->activechannelsort->setInt(0);
    settle();
    view->buttonClicked(edit);
    EXPECT_EQ(local->activechannelsort->value, 1);
    ASSERT_TRUE(waitUntil([] {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
                if (auto* editor = childOf<UserChannelSelect>(*box))
                    return editor->bank == root->guiprefs->activebank->value;
        return false;
    }));
    dismissCallOuts();
}

TEST_F(MainSurfaceTest, TheActiveDcaNamesAndColoursTheSpillBankButton)
{
    root->dcas[2]->config->color->setInt(1);
    root->guiprefs->activedca->setInt(2);
    ASSERT_TRUE(waitUntil([this] { return banks[8]->getButtonText() == "DCA 3"; }));
    EXPECT_EQ(banks[8]->findColour(juce::TextButton::textColourOffId), juce::Colour(0xfffb3333));
    EXPECT_EQ(banks[8]->findColour(juce::TextButton::textColourOnId), juce::Colour(0xfffb3333));
}

TEST_F(MainSurfaceTest, TheConsoleScreenOpensAndClosesTheToolWindows)
{
    root->stat->screen->setInt(3);
    ASSERT_TRUE(waitUntil([] { return toolwindow_find(winstate::setup) != nullptr; }));
    EXPECT_EQ(oldscreen, 3);
    root->stat->screen->setInt(0);
    ASSERT_TRUE(waitUntil([] { return toolwindow_find(winstate::setup) == nullptr; }));
    EXPECT_EQ(oldscreen, 0);

    // Windows deleted meanwhile (a window reset) stay closed when the
    // console returns to its home screen.
    root->stat->screen->setInt(6);
    ASSERT_TRUE(waitUntil([] { return toolwindow_find(winstate::monitor) != nullptr; }));
    ASSERT_TRUE(MainContentComponent::saveWindowsStates(true));
    ASSERT_EQ(toolwindow_find(winstate::monitor), nullptr);
    root->stat->screen->setInt(0);
    settle();
    EXPECT_EQ(toolwindow_find(winstate::monitor), nullptr);
    EXPECT_EQ(oldscreen, 0);
}
} // namespace
