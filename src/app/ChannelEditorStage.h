// The first dispatch stage: the channel editor and its pages. Which pages
// see a record depends on the record's node kind and, for meter blocks, on
// the shown tab; a selection change rebinds the shown page.
#pragma once

#include "RecordDispatch.h"

#include <juce_core/juce_core.h>

#include <functional>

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

// What the stage needs of the channel editor. The channel section
// implements it.
class ChannelEditorTarget
{
public:
    virtual ~ChannelEditorTarget() = default;

    virtual int shownTab() const = 0;
    // Selects a tab with change notification, so that the tab-change
    // handling runs.
    virtual void selectTab(int tab) = 0;
    // Reruns the tab-change handling as if the tab had just changed.
    virtual void rerunTabChange() = 0;
    // Offers the record to the page of a tab.
    virtual void offer(ChannelTab page, sMSG* record) = 0;
    // Binds the page of a tab (1 to 7) to a strip.
    virtual void rebind(ChannelTab page, int strip) = 0;
    // The Mixer tab's level meter.
    virtual void setMixerMeter(int channel, float value) = 0;
    // The Mixer tab's name field follows the selection; the tab repaints.
    virtual void bindMixerNameField(int strip) = 0;
    // Cancels a pending strip move of the Mixer tab.
    virtual void resetChannelMove() = 0;
    // Opens the name and colour editor of a strip at the Mixer tab's name
    // field.
    virtual void openNameEditor(int strip) = 0;
    virtual void checkRtaOnGeq() = 0;
    virtual void relayout() = 0;
    // The editor keeps the main window's title.
    virtual void keepTitle(const juce::String& title) = 0;
};

class ChannelEditorStage : public DispatchStage
{
public:
    // What the stage does to the main view itself.
    struct View
    {
        std::function<void(const juce::String&)> showTitle;
        std::function<void()> toFront;
    };

    // editor may be null while the channel editor is not built; the view's
    // own work is done all the same.
    ChannelEditorStage(ChannelEditorTarget* editor, View view);

    void processMessage(sMSG* record) override;

    // "R60 EDIT " and the console and its address while connected.
    static juce::String windowTitle(bool connected);

private:
    void tick(sMSG* record);
    void meters(sMSG* record);
    void notice(sMSG* record);
    void config(sMSG* record, Cparam* p);
    void page(sMSG* record, Cparam* p);
    void action(Cparam* p);
    void guiprefs(sMSG* record, Cparam* p);
    void status(sMSG* record, Cparam* p);
    void offer(std::initializer_list<ChannelTab> pages, sMSG* record);

    ChannelEditorTarget* const editor;
    const View view;
};
