#include "RecorderModule.h"

#include "QuillControlPage.h"
#include "RecordControl.h"

#include "model/guiprefs.h"
#include "model/logic.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/toolmodule.h"

#include <algorithm>

namespace
{
const juce::Colour tabColour(0xff3e3e3e);
constexpr float restingOpacity = 0.8f;
// Card types of /-stat/kcardtype that record to SD cards.
constexpr int cardRecorderTypes[] = { 10, 12 };
// The USB screen of /-stat/screen/screen.
constexpr int usbScreen = 7;

Cparam* recorderChoice() { return root->guiprefs->show_control[1]; }
} // namespace

bool RecorderModuleTabbedComponent::hasCardRecorder()
{
    const int type = root->stat->kcardtype->value;
    return std::find(std::begin(cardRecorderTypes), std::end(cardRecorderTypes), type) != std::end(cardRecorderTypes);
}

RecorderModuleTabbedComponent::RecorderModuleTabbedComponent(MainView* owner)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setName("RecorderModuleTabbedComponent");
    setTabBarDepth(tabDepth);
    usb = new RecordControl(owner);
    addTab("USB Recorder", tabColour, usb, true);
    if (hasCardRecorder())
    {
        card = new QuillControl(owner);
        addTab("Quill SD-Recorder", tabColour, card, true);
        tabCount = 2;
        for (Cparam* p : { root->urec->sessionpos, root->urec->sessionlen, root->stat->urec->etime })
            p->notify(p);
    }
    for (int t = 0; t < tabCount; ++t)
    {
        auto* icon = new iButton();
        const juce::Image normal = artwork_frame("rectabs", t);
        const juce::Image lit = artwork_frame("rectabslit", t);
        icon->setImages(true, true, true, normal, restingOpacity, {}, normal, 1.0f, {}, lit, 1.0f, {});
        icon->setSize(iconSize, iconSize);
        icon->addListener(this);
        getTabbedButtonBar().getTabButton(t)->setExtraComponent(icon, juce::TabBarButton::beforeText);
        icons[static_cast<size_t>(t)] = icon;
    }
    selectTabOrFirst(recorderChoice()->value);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void RecorderModuleTabbedComponent::selectTabOrFirst(int v)
{
    const int tab = v >= 0 && v < tabCount ? v : usbTab;
    getTabbedButtonBar().setCurrentTabIndex(tab, true);
    showPressed(tab);
}

void RecorderModuleTabbedComponent::showPressed(int tab)
{
    for (int i = 0; i < tabCount; ++i)
        icons[static_cast<size_t>(i)]->setToggleState(i == tab, juce::dontSendNotification);
}

void RecorderModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    for (int i = 0; i < tabCount; ++i)
        if (b == icons[static_cast<size_t>(i)])
        {
            getTabbedButtonBar().setCurrentTabIndex(i, true);
            showPressed(i);
        }
}

void RecorderModuleTabbedComponent::processMessage(sMSG* record)
{
    const auto* p = record->kind == MSG_NOTIFY ? static_cast<const Cparam*>(record->payload) : nullptr;
    if (p != nullptr && (p == recorderChoice() || p == root->stat->page[usbScreen]))
    {
        selectTabOrFirst(p->value);
        return;
    }
    usb->processMessage(record);
    if (card != nullptr)
        card->processMessage(record);
}

RecorderModule::RecorderModule(MainView* owner) : tabs(owner)
{
    setName("RecorderModule");
    setOpaque(true);
    addAndMakeVisible(tabs);
    // The chosen tab became current as it went in: no change to show.
    tabs.getTabbedButtonBar().dispatchPendingMessages();
    tabs.getTabbedButtonBar().addChangeListener(this);
    setWantsKeyboardFocus(true);
}

RecorderModule::~RecorderModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void RecorderModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void RecorderModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool RecorderModule::keyPressed(const juce::KeyPress& key)
{
    const int step = toolmodule_tabStep(key);
    if (step == 0)
        return false;
    const int next = tabs.getCurrentTabIndex() + step;
    if (next >= 0 && next < tabs.tabCount)
        tabs.getTabbedButtonBar().setCurrentTabIndex(next, true);
    return true;
}

void RecorderModule::changeListenerCallback(juce::ChangeBroadcaster*) { tabs.showPressed(tabs.getCurrentTabIndex()); }
