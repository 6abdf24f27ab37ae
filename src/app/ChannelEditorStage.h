// The first dispatch stage: the channel editor and its pages. Which pages
// see a record depends on the record's node kind and, for meter blocks, on
// the shown tab; a selection change rebinds the shown page.
#pragma once

#include "RecordDispatch.h"

#include "pageapi/ChannelEditorTarget.h"

#include <juce_core/juce_core.h>

#include <functional>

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
