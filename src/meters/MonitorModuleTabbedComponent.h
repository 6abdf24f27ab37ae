// The tabs of the monitor window: the monitor page, talkback A and B and
// the oscillator, each tab with a picture toggle before its name. The pages
// are owned by the tabs and live as long as they do.
#pragma once

#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class MonitorControl;
class OscControl;
class TalkbackControl;

class MonitorModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    static constexpr int tabCount = 4;
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;

    MonitorModuleTabbedComponent();

    // A picture toggle chooses its tab; the console's own monitor page is
    // left as it is.
    void buttonClicked(juce::Button* b) override;
    // Toggle i is pressed exactly when i is tab, without notification.
    void showPressed(int tab);

    MonitorControl* monitor = nullptr;
    std::array<TalkbackControl*, 2> talkback{};
    OscControl* oscillator = nullptr;
    TabToggles icons;
};
