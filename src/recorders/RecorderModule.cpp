/*
 * Builds the tabs of the recorder window and routes incoming records to them. The pages are made
 * in the tabbed component's constructor, so the tab count is settled there and later bounds both
 * the choice by value and the stepping by key. A picture toggle, a record or a key can change the
 * tab, and the module also listens to the tab bar so that the toggles follow it. Records that
 * choose no tab go to the USB page first, then to the card page if there is one.
 */
#include "RecorderModule.h"

#include "QuillControlPage.h"
#include "RecordControl.h"

#include "model/guiprefs.h"
#include "model/logic.h"
#include "model/root.h"

#include <algorithm>

namespace
{
const juce::Colour tabColour(0xff3e3e3e);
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
    // The final true makes the tabbed component own and delete the page, so usb must not be
    // deleted elsewhere.
    addTab("USB Recorder", tabColour, usb, true);
    if (hasCardRecorder())
    {
        card = new QuillControl(owner);
        addTab("Quill SD-Recorder", tabColour, card, true);
        tabCount = 2;
        for (Cparam* p : { root->urec->sessionpos, root->urec->sessionlen, root->stat->urec->etime })
            p->notify(p);
    }
    // The pictures rest dimmed.
    icons.add(*this, { "rectabs", "rectabslit", toolmodule_framesInOrder(tabCount), iconSize, 0.8f, 1.0f }, *this);
    // Has to come after the icons are added, because it also presses one of them.
    selectTabOrFirst(recorderChoice()->value);
    setColour(juce::TabbedComponent::backgroundColourId, juce::Colours::black);
}

void RecorderModuleTabbedComponent::selectTabOrFirst(int v)
{
    // With a single tab, a stored choice of 1 fails v < tabCount and falls back to usbTab.
    const int tab = v >= 0 && v < tabCount ? v : usbTab;
    getTabbedButtonBar().setCurrentTabIndex(tab, true);
    showPressed(tab);
}

void RecorderModuleTabbedComponent::showPressed(int tab) { icons.showPressed(tab); }

void RecorderModuleTabbedComponent::buttonClicked(juce::Button* b)
{
    if (const int tab = icons.tabOf(b); tab >= 0)
    {
        getTabbedButtonBar().setCurrentTabIndex(tab, true);
        showPressed(tab);
    }
}

void RecorderModuleTabbedComponent::processMessage(sMSG* record)
{
    // The payload is read as a parameter only for MSG_NOTIFY; p stays null for other kinds, which
    // go on to the pages.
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

// The members outlive the destructor's body, so the tab bar still exists here.
RecorderModule::~RecorderModule() { tabs.getTabbedButtonBar().removeChangeListener(this); }

void RecorderModule::paint(juce::Graphics& g) { toolmodule_paintFrame(g, *this); }

void RecorderModule::resized() { tabs.setBounds(toolmodule_inner(*this)); }

bool RecorderModule::keyPressed(const juce::KeyPress& key)
{
    return toolmodule_stepTab(key, tabs, tabs.tabCount);
}

void RecorderModule::changeListenerCallback(juce::ChangeBroadcaster*) { tabs.showPressed(tabs.getCurrentTabIndex()); }
