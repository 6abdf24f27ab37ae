// The main view and its channel editor as far as the surface's clicks reach
// them: they write down what they are asked to do.
#pragma once

#include "model/root.h"
#include "pageapi/ChannelEditorTarget.h"
#include "pageapi/MainView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// Just selectTab() leaves a trace; the other calls do nothing, so a click that passes through them
// has no side effects here.
class EditorStandIn : public ChannelEditorTarget
{
public:
    int shownTab() const override { return tab; }
    void selectTab(int t) override
    {
        tab = t;
        ++selections;
        // Keeps the selected index as it stood when the tab was asked for, so a test can tell
        // whether the selection had changed before that call or came after it. The model root must
        // exist by then.
        selectionAtTab = root->stat->selidx->value;
    }
    void rerunTabChange() override {}
    void offer(ChannelTab, sMSG*) override {}
    void rebind(ChannelTab, int) override {}
    void setMixerMeter(int, float) override {}
    void bindMixerNameField(int) override {}
    void resetChannelMove() override {}
    void openNameEditor(int) override {}
    void checkRtaOnGeq() override {}
    void relayout() override {}
    void keepTitle(const juce::String&) override {}

    // -1 means that no tab has been chosen yet.
    int tab = -1;
    int selections = 0;
    int selectionAtTab = -1;
};

class ViewStandIn : public MainView
{
public:
    ChannelEditorTarget* channelEditor() const override { return editor; }
    void showToolWindow(ToolWindowKind window, bool show) override
    {
        // Shows and hides go into one list, so their order can be checked.
        windows.push_back({ window, show });
    }
    juce::Component* viewComponent() override { return &view; }
    void standardViewSize() override
    {
        ++standardSizes;
        view.setSize(1172, 712);
    }

    void resetWindows() override { ++resets; }
    void closeConnectionWindows() override { ++connectionCloses; }
    void applyGuiScale(float s) override { scales.push_back(s); }

    // Null until a test sets it; the test keeps ownership.
    ChannelEditorTarget* editor = nullptr;
    std::vector<std::pair<ToolWindowKind, bool>> windows;
    int resets = 0;
    int connectionCloses = 0;
    std::vector<float> scales;
    juce::Component view;
    int standardSizes = 0;
};
