// What a page asks of the main view that owns it. The main view implements
// it and hands itself to the sections and pages it builds, so that the pages
// reach the view without knowing the application around it. Each page that
// needs more of the view adds it here.
#pragma once

class ChannelEditorTarget;
namespace juce
{
class Component;
}

class MainView
{
public:
    virtual ~MainView();

    // The channel editor, or null while it is not built.
    virtual ChannelEditorTarget* channelEditor() const;
    // The strip area, over which the channel editor's Mixer tab lays its
    // strip move pad; null while there is none.
    virtual juce::Component* stripArea();
    // Brings the compact-top-bar toggle to the front with focus, so that it
    // stays visible above the channel editor.
    virtual void compactToggleToFront();
};
