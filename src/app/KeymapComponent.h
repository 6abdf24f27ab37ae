// The key commands' own piece of the main view: it describes the commands
// to the command manager and runs them. It draws nothing; the main view
// holds it as an invisible child and hands it the commands it is asked for.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

class MainContentComponent;

class KeymapComponent : public juce::Component
{
public:
    explicit KeymapComponent(MainContentComponent* view);

    // Name, empty description, category, flags and the one default key of a
    // command; an ID outside the table leaves info as it is.
    static void getCommandInfo(int commandID, juce::ApplicationCommandInfo& info);
    // Runs the command; false for an ID without a command.
    bool perform(int commandID);

    // Ctrl + S on a channel-editor tab for the selected strip: the Mixer tab
    // (0) saves the whole console state as a scene file, tabs 1 to 7 that
    // tab's blocks as a channel preset, the effect tabs nothing.
    void saveChannelPreset(int tab);
    // Ctrl + L: the load scope is the shown tab's blocks (every block on the
    // other tabs), then the channel-preset load is asked for.
    void setScopeAndLoadChannelPreset();
    // One step up (+1) or down (-1) of what the strip's fader shows for the
    // bus master selection: a bus send, the M/C level or the fader itself.
    void moveChannelFader(int strip, int direction);

private:
    void addActions();

    MainContentComponent* const view;
    std::map<int, std::function<void()>> actions;
};
