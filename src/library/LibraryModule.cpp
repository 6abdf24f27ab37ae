#include "LibraryModule.h"

#include "LibraryAES50.h"
#include "LibraryChannel.h"
#include "libeffects.h"
#include "librouting.h"

#include "model/local.h"
#include "model/logic.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"

namespace
{
using juce::Colour;

constexpr int libraryScreen = 4;
constexpr juce::uint32 tabColour = 0xff3e3e3e;
// The tab pictures: fader set, waveform, grid with arrows; the
// personal-mixer tab shares the fader set.
constexpr int iconFrames[LibraryModuleTabbedComponent::tabCount] = { 0, 1, 2, 0 };
} // namespace

LibraryModuleTabbedComponent::LibraryModuleTabbedComponent() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabDepth);
    channelPage = new LibraryChannel();
    addTab(tabNames[0], Colour(tabColour), channelPage, true);
    effectsPage = new LibraryEffects();
    addTab(tabNames[1], Colour(tabColour), effectsPage, true);
    routingPage = new LibraryRouting();
    addTab(tabNames[2], Colour(tabColour), routingPage, true);
    aes50Page = new LibraryAES50();
    addTab(tabNames[3], Colour(tabColour), aes50Page, true);
    for (int t = 0; t < tabCount; ++t)
    {
        auto* b = new iButton();
        const juce::Image normal = artwork_frame("libtabs", iconFrames[t]);
        b->setImages(true, true, true, normal, 1.0f, {}, normal, 0.8f, {}, artwork_frame("libtabslit", iconFrames[t]),
                     1.0f, {});
        b->setSize(iconSize, iconSize);
        b->addListener(this);
        getTabbedButtonBar().getTabButton(t)->setExtraComponent(b, juce::TabBarButton::beforeText);
        icons[static_cast<size_t>(t)] = b;
    }
    pressShownIcon();
    setColour(juce::TabbedComponent::backgroundColourId, Colour(0xff000000));
}

LibraryModuleTabbedComponent::~LibraryModuleTabbedComponent() { clearTabs(); }

void LibraryModuleTabbedComponent::processMessage(sMSG* msg)
{
    if (msg == nullptr || msg->kind != MSG_NOTIFY || msg->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(msg->payload);
    if (root != nullptr && p == root->stat->page[libraryScreen])
    {
        // The console's LIB screen knows only the three preset pages.
        if (p->value >= 0 && p->value < tabCount - 1)
            setCurrentTabIndex(p->value, true);
        return;
    }
    channelPage->processMessage(msg);
    effectsPage->processMessage(msg);
    routingPage->processMessage(msg);
    aes50Page->processMessage(msg);
}

void LibraryModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    for (int t = 0; t < tabCount; ++t)
        if (b == icons[static_cast<size_t>(t)])
        {
            setCurrentTabIndex(t, true);
            pressShownIcon();
        }
}

void LibraryModuleTabbedComponent::pressShownIcon()
{
    const int shown = getCurrentTabIndex();
    for (int t = 0; t < tabCount; ++t)
        icons[static_cast<size_t>(t)]->setToggleState(t == shown, juce::dontSendNotification);
}

// ------------------------------------------------------------------- module

LibraryModule::LibraryModule()
{
    setName("LibraryModule");
    setOpaque(true);
    setWantsKeyboardFocus(true);
    addAndMakeVisible(tabs);
    tabs.getTabbedButtonBar().addChangeListener(this);
}

LibraryModule::~LibraryModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void LibraryModule::paint(juce::Graphics& g)
{
    g.fillAll(Colour(0xff111111));
    g.setColour(Colour(0xffbdbbba));
    g.drawRect(getLocalBounds(), 2);
}

void LibraryModule::resized()
{
    tabs.setBounds(2, 2, juce::jmax(0, getWidth() - 4), juce::jmax(0, getHeight() - 4));
}

bool LibraryModule::keyPressed(const juce::KeyPress& key)
{
    if (key.getModifiers().withoutMouseButtons().getRawFlags() != juce::ModifierKeys::shiftModifier)
        return false;
    const int code = key.getKeyCode();
    if (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey)
        return false;
    const int next = tabs.getCurrentTabIndex() + (code == juce::KeyPress::leftKey ? -1 : 1);
    if (next >= 0 && next < tabs.getNumTabs())
        tabs.setCurrentTabIndex(next, true);
    return true;
}

void LibraryModule::changeListenerCallback(juce::ChangeBroadcaster*)
{
    tabs.pressShownIcon();
    local->lib->select->setInt(0);
}
