// What the channel editor and the record dispatch agree on: the tabs by
// which the dispatch addresses the editor's pages, and what it asks of the
// editor.
#pragma once

#include "model/os_msg.h"

#include <juce_core/juce_core.h>

// The channel editor's tabs; each page is addressed by the tab that shows
// it, the two effects racks included.
enum ChannelTab
{
    TAB_MIXER = 0,
    TAB_CHANNEL = 1, // ChannelDetail
    TAB_CONFIG = 2,
    TAB_GATE = 3,
    TAB_DYN = 4,
    TAB_EQ = 5,
    TAB_SENDS = 6,
    TAB_MAIN = 7,
    TAB_FXA = 8,
    TAB_FXB = 9,
    channelTabCount = 10
};

// What the dispatch needs of the channel editor. The channel section
// implements it.
class ChannelEditorTarget
{
public:
    virtual ~ChannelEditorTarget() = default;

    virtual int shownTab() const = 0;
    // Selects a tab with change notification, so that the tab-change
    // handling runs. Selected under a ConsoleOrigin, the tab is the
    // console's choice: the handling sends the console nothing of its own.
    virtual void selectTab(int tab) = 0;
    // Reruns the tab-change handling as if the tab had just changed, except
    // that nothing the user did is assumed: key solo stays as it is.
    virtual void rerunTabChange() = 0;
    // Offers the record to the page of a tab.
    virtual void offer(ChannelTab page, sMSG* record) = 0;
    // Binds the page of a tab (1 to 7) to a strip; under a ConsoleOrigin the
    // binding follows the console's selection and sends nothing.
    virtual void rebind(ChannelTab page, int strip) = 0;
    // The Mixer tab's level meter.
    virtual void setMixerMeter(int channel, float value) = 0;
    // The Mixer tab's name field follows the selection; the tab repaints.
    virtual void bindMixerNameField(int strip) = 0;
    // Cancels a pending strip move of the Mixer tab.
    virtual void resetChannelMove() = 0;
    // Opens the name and colour editor of a strip at the name field of the
    // shown page's header column (the Mixer tab's name field on that tab).
    virtual void openNameEditor(int strip) = 0;
    virtual void checkRtaOnGeq() = 0;
    virtual void relayout() = 0;
    // The editor keeps the main window's title.
    virtual void keepTitle(const juce::String& title) = 0;
};
