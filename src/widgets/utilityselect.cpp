/*
 * Shows popups with a column of buttons, each of which opens one window. WindowSelect builds the
 * buttons from a list of labels and window names, lights those whose window is open and passes the
 * clicked position to open(). UtilitySelect and AssignSelect supply the list and turn the position
 * into a call on the owner, so the order of a list and the numbers in its open() belong together.
 */
#include "widgets/utilityselect.h"

#include "model/application.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/latin1.h"

#include <cstring>

namespace
{
constexpr int buttonPitch = 32;

// True while the window of this "-guiprefs" windows entry is open.
bool windowOpen(const char* window)
{
    // winstate_txt and windows share their index. A name missing from the table counts as closed.
    for (int i = 0; i < Clocalprefs::windowCount; ++i)
        if (std::strcmp(Clocalprefs::winstate_txt[i], window) == 0)
            return root->guiprefs->windows[i]->actpage->value == 1;
    return false;
}

// A free function because UtilitySelect needs it for the arguments of its base, before the object
// itself is built. The name is read at that moment, so a later change does not reach the label of
// a popup already open.
juce::String bankName(int bank) { return latin1_toString(root->guiprefs->bank[bank]->nameText->getStringRef()); }
} // namespace

WindowSelect::WindowSelect(PopupOwner* popupOwner, const std::vector<Entry>& entries) : owner(popupOwner)
{
    for (const Entry& e : entries)
    {
        auto* b = buttons.add(new kButton());
        b->setButtonText(e.label);
        b->setClickingTogglesState(true);
        b->addListener(this);
        addAndMakeVisible(b);
        windows.push_back(e.window);
    }
    // Nine entries give a height of 288, and the last button ends at 3 + 32 * 8 + 26 = 285.
    setSize(72, buttonPitch * buttons.size());
    setAlwaysOnTop(true);
}

void WindowSelect::paint(juce::Graphics& g) { popup_fill(g); }

void WindowSelect::resized()
{
    // buttons and windows are filled in the same loop, so i means the same entry in both.
    for (int i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds(2, 3 + buttonPitch * i, getWidth() - 4, 26);
        buttons[i]->setToggleState(windowOpen(windows[static_cast<size_t>(i)]), juce::dontSendNotification);
    }
}

void WindowSelect::buttonClicked(juce::Button* clicked)
{
    const int i = buttons.indexOf(static_cast<kButton*>(clicked));
    if (i >= 0)
        open(i);
    // Closed last, after open has used the owner, and also when open only showed a warning.
    popup_close(*this);
}

UtilitySelect::UtilitySelect(PopupOwner* popupOwner)
    : WindowSelect(popupOwner, { { "Main Meter", "mainmtr" },
                                 { "RTA", "rta" },
                                 { "Bus 1-8", "buses1" },
                                 { "Bus 9-16", "buses2" },
                                 { "Mtx/Main", "matrix" },
                                 { "DCA 1-8", "dcas" },
                                 { bankName(6), "usr1" },
                                 { bankName(7), "usr2" },
                                 { "DCA Spill", "dcaspill" } })
{
}

void UtilitySelect::open(int i)
{
    // The cases are positions in the constructor's list: an entry moved or inserted there needs
    // the same change here.
    switch (i)
    {
    case 0:
        owner->showMainMeterWindow();
        break;
    case 1:
        // The analyser draws the console's spectrum data, which only flows
        // while the link is up.
        if (app_connected())
            owner->showRtaWindow();
        else
            alert_show_warning("RTA not available!", "Go online...");
        break;
    case 2:
    case 3:
        // Positions 2 and 3 become 0 and 1, for buses 1-8 and 9-16.
        owner->showBusesWindow(i - 2);
        break;
    case 4:
        owner->showMatrixWindow();
        break;
    case 5:
        owner->showDcasWindow();
        break;
    case 6:
    case 7:
        // Positions 6 and 7 become 0 and 1, while their labels come from banks 6 and 7.
        owner->showUserWindow(i - 6);
        break;
    case 8:
        owner->showDcaSpillWindow();
        break;
    default:
        break;
    }
}

AssignSelect::AssignSelect(PopupOwner* popupOwner)
    : WindowSelect(popupOwner, { { "Set A", "setA" }, { "Set B", "setB" }, { "Set C", "setC" }, { "Edit", "asign" } })
{
}

void AssignSelect::open(int i)
{
    // Positions 0 to 2 are passed on as the number of set A, B or C; the one after them is Edit.
    if (i < 3)
        owner->showUserAssignWindow(i);
    else
        owner->showEditAssignWindow(true);
}
