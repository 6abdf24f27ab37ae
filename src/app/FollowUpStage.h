// The last dispatch stage: the main view follows the state stored in the
// trees that shapes it. The console's screen selection opens the matching
// tool window; the editor preferences set the compact top bar, the active
// bank (with the selection following it), the spilled DCA and the bank
// names; two page selections open special views.
#pragma once

#include "RecordDispatch.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

class FollowUpStage : public DispatchStage
{
public:
    static constexpr int screens = 11;
    static constexpr int dcaBank = 8;

    // What the stage does to the main view and its windows.
    struct View
    {
        // Top bar width, compact toggle, layout.
        std::function<void(bool compact)> setCompact;
        // The bank button shown on, without notification.
        std::function<void(int bank)> showActiveBank;
        std::function<void(int bank, const juce::String& name)> nameBank;
        std::function<void(juce::Colour)> colourDcaBank;
        // User window 0 or 1, only while it exists.
        std::function<void(int window, const juce::String& name)> nameUserWindow;
        // Opens (true) or closes (false) the tool window of a screen that
        // has one; closing a window that is not open does nothing.
        std::function<void(int screen, bool open)> screenWindow;
        std::function<void()> showRta;
        std::function<void(int tab)> selectEditorTab;
    };

    explicit FollowUpStage(View view);

    void processMessage(sMSG* record) override;

    // Whether console screen s opens a tool window of its own.
    static bool screenHasWindow(int s);

private:
    void preference(Cparam* p);
    void activeBank(int bank);
    void activeDca(int dca);
    void screen(int s);
    void page(int s, int value);

    const View view;
};

// The console screen whose tool window this stage opened last; 0 for none.
// The tool windows' close buttons read it.
extern int oldscreen;
