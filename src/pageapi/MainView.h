// What a page asks of the main view that owns it. The main view implements
// it and hands itself to the sections and pages it builds, so that the pages
// reach the view without knowing the application around it. Each page that
// needs more of the view adds it here.
#pragma once

class ChannelEditorTarget;
class PopupOwner;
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
    // Brings the compact-top-bar toggle to the front, so that it stays
    // visible above the channel editor; after the user's own choice of tab
    // it takes the focus too, within its window.
    virtual void compactToggleToFront(bool usersChoice);

    // The tool windows the top bar's buttons open (true) and close (false).
    enum class ToolWindowKind
    {
        setup,
        routing,
        meter,
        monitor,
        library,
        scenes,
        recorder
    };
    virtual void showToolWindow(ToolWindowKind window, bool show);
    // The owner of the window pop-ups; null while there is none.
    virtual PopupOwner* popupOwner();
    // The main view itself, whose size the GUI scale follows; null while
    // there is none.
    virtual juce::Component* viewComponent();
    // Leaves full screen and gives the main view its standard size at its
    // present place.
    virtual void standardViewSize();
    // Closes every window, forgetting places and open flags, and centres
    // the main window at its standard size.
    virtual void resetWindows();
    // Closes the tool windows whose contents depend on the connection.
    virtual void closeConnectionWindows();
    // Applies GUI scale s to the desktop, the main view and the tool windows.
    virtual void applyGuiScale(float s);
    // Fits the window of user bank 6 or 7, or of the DCA spill bank 8, to
    // its section's new width, keeping the window's right edge.
    virtual void fitBankWindow(int bank, float width);
    // The open analyser window follows the analyser page's compact flag.
    virtual void followAnalyserCompact();
    // Gives every open tool window the size of its content's present
    // layout (the recorder page's compact toggle).
    virtual void resizeToolWindows();
};
