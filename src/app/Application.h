// The application object and its main window. The application checks the
// command line once before any window exists, builds the main window, and at
// the end stores the editor's state and deletes the window, which tears the
// running system down.
#pragma once

#include "MainContentComponent.h"
#include "PointerPoll.h"
#include "StrandedEvents.h"
#include "UsualRefreshRate.h"

#include "widgets/facetypeface.h"
#include "widgets/picturesahead.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class K60EditApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "R60-Edit"; }
    const juce::String getApplicationVersion() override { return "4.4.1"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }

    class MainWindow : public refreshrate::KeepingWindow, private juce::AsyncUpdater
    {
    public:
        static constexpr const char* title = "R60 EDIT ";

        explicit MainWindow(const std::vector<std::string>& args);
        ~MainWindow() override;
        MainWindow(const MainWindow&) = delete;
        MainWindow& operator=(const MainWindow&) = delete;

        void closeButtonPressed() override;
        // A window manager that has framed the window tells so with a move;
        // the window is then fitted into the screen with its frame.
        void moved() override;
        void resized() override;
        // The first turn of the message loop after the window stands: the
        // key commands are registered with the user's key mappings, then the
        // windows open at the last exit come back.
        void handleAsyncUpdate() override;

        MainContentComponent* mainView() const { return view.get(); }
        // The window with its frame moved and, where the display is smaller,
        // shrunk into the usable area of its display, title bar included.
        void keepOnScreen();
        // The whole usable area, then maximised: a display without a window
        // manager leaves the window as it is placed here.
        void fillScreen();

    private:
        // Puts the content into the window and the window on the screen.
        void show(MainContentComponent& content);
        void placeFirst();
        void placeFromStoredState();
        void announcePreferences();
        void fitOnceFramed();

        std::unique_ptr<MainContentComponent> view;
        // The place was chosen before a window manager put its frame around
        // the window; it is fitted again, once, when the frame's size is
        // known.
        bool framePending = true;
        // The pictures and tab shadows of the first paint, made on worker
        // threads while the window goes on the desktop.
        std::unique_ptr<PicturesAhead> picturesAhead;
        // Every window of the editor is repainted where a closed one
        // uncovered it.
        StrandedEvents strandedEvents{ *this };
        // No pointer poll while the pointer rests.
        PointerPoll pointerPoll{ *this };
    };

private:
    // Before the command manager, whose key mappings connect to the display:
    // the font folders are read meanwhile.
    look::FacesAhead facesAhead;

public:
    juce::ApplicationCommandManager commandManager;

private:
    std::unique_ptr<MainWindow> mainWindow;
};
