// The tabs of the routing window: the patch pages, the output delay page,
// the loudspeaker setup page and the user patch pages, each tab with a
// picture toggle before its name. The pages are owned by their tabs and
// follow every record whether the window is open or not.
#pragma once

#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class RoutDelay;
class RoutRouting;
class RoutUser;
class RoutuVSetup;
struct sMSG;

class RoutingModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    enum Tab
    {
        inputsTab,
        aes50Tab,
        cardTab,
        xlrTab,
        out16Tab,
        delayTab,
        auxTab,
        cordaTab,
        speakerTab,
        userInTab,
        userOutTab,
        tabCount
    };
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;

    RoutingModuleTabbedComponent();

    // The tab a console routing-screen page names; -1 for none.
    static int tabOfPage(int page);

    // A picture toggle chooses its tab and is the only one pressed.
    void buttonClicked(juce::Button* b) override;
    // Toggle i is pressed exactly when i is tab, without notification.
    void showPressed(int tab);
    // The console's routing page selects its tab; every other record goes
    // to the pages.
    void processMessage(sMSG* record);

    std::array<RoutRouting*, tabCount> grids{};
    RoutDelay* delay = nullptr;
    RoutuVSetup* speakers = nullptr;
    std::array<RoutUser*, 2> users{};
    TabToggles icons;

private:
    PageTurn turns{ *this, [this](int tab) { getTabbedButtonBar().setCurrentTabIndex(tab, true); } };
};
