// The main view's own surface: the left column with the bank buttons, the
// layout of its children, the bank and key handling, and what the last
// dispatch stage changes in it.
#include "MainContentComponent.h"

#include "MainContentViewport.h"
#include "ToolWindows.h"

#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/root.h"
#include "widgets/buttoncontrol.h"
#include "widgets/userchannelselect.h"
#include "widgets/userdcaselect.h"

// Every write to a parameter here is clamped, and stored and notified only
// when the value changes or was not yet valid (the setters' rule); the
// strips, the channel editor and the buttons follow through its record.

namespace
{
constexpr int columnWidth = 44;
constexpr int stripAreaLeft = 45;
constexpr int stripAreaTop = 36;
constexpr int topBarOverlap = 121;
constexpr int topBarHeight = 712;
constexpr int topBarWidth = 188;
constexpr int compactTopBarWidth = 51;
constexpr int firstBankTop = 408;
constexpr int bankPitch = 34;
constexpr int dcaBankTop = 680;
constexpr int lastFaderBank = 7;
} // namespace

void MainContentComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
    g.setColour(juce::Colour(0xff2f2f2f));
    g.fillRect(0, 0, columnWidth, getHeight());
    if (getHeight() > 0)
    {
        g.setColour(juce::Colour(0xff8a8a8a));
        g.fillRect(43, 0, 1, getHeight());
        g.fillRect(44, 0, 1, getHeight());
    }
    g.setColour(juce::Colour(0xffededed));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.drawText("Edit", 3, 378, 36, 16, juce::Justification::centred);
}

// The top bar stands at the right end of the strip area, or further left
// over a channel editor narrower than the view. The strip area is exactly as
// high as its frame, which scrolls only sideways, so nothing of the area
// hangs below the frame out of reach. (In the standard 712-pixel view the
// lower strips' last two rows, the bottom edge of their frame, still fall
// just below it; everything they show and take clicks on is in view.)
void MainContentComponent::resized()
{
    const int stripsRight = getWidth() - mainSection->getWidth();
    stripViewport->setBounds(stripAreaLeft, stripAreaTop, stripsRight - stripAreaLeft, getHeight() - stripAreaTop);
    faderSection->setSize(faderSection->getWidth(), stripViewport->getHeight());
    const int left = std::min(stripsRight, channelSection->getWidth() - topBarOverlap);
    mainSection->setTopLeftPosition(left, 0);
    compactButton->setBounds(left - 12, 5, 14, 26);
    bankEditButton->setBounds(3, 344, 36, 36);
    for (int k = 0; k < bankCount; ++k)
    {
        const int top = k <= lastFaderBank ? firstBankTop + bankPitch * k : dcaBankTop;
        bankButtons[static_cast<size_t>(k)]->setBounds(2, top, 38, 30);
    }
}

void MainContentComponent::buttonClicked(juce::Button* clicked)
{
    if (clicked == bankEditButton.get())
    {
        Cparam* active = root->guiprefs->activebank;
        active->notify(active);
        popup_launch(std::make_unique<UserChannelSelect>(this, active->value), *bankEditButton);
        local->activechannelsort->setInt(1);
        return;
    }
    for (int k = 0; k < bankCount; ++k)
        if (clicked == bankButtons[static_cast<size_t>(k)].get())
            bankClicked(k);
}

// The buttons do not toggle themselves: the active bank's record switches
// them.
void MainContentComponent::bankClicked(int bank)
{
    Cparam* active = root->guiprefs->activebank;
    const auto mods = juce::ModifierKeys::getCurrentModifiers();
    const bool on = active->value == bank;
    const bool dcaBank = bank == FollowUpStage::dcaBank;
    if (on || (dcaBank && (mods.isCommandDown() || mods.isRightButtonDown())))
    {
        scrollStripsHome();
        if (dcaBank)
            openDcaChooser();
    }
    else if (dcaBank)
    {
        if (active->value <= lastFaderBank)
            root->guiprefs->lastbank->setInt(active->value);
        active->setInt(bank);
    }
    else if (mods.isRightButtonDown())
        scrollStripsHome();
    else
        active->setInt(bank);
}

void MainContentComponent::scrollStripsHome() { stripViewport->setViewPosition(0, 0); }

void MainContentComponent::openDcaChooser()
{
    popup_launch(std::make_unique<UserDcaSelect>(this, true), *bankButtons[FollowUpStage::dcaBank]);
}

// Escape leaves the DCA spill bank for the bank shown before it.
bool MainContentComponent::keyPressed(const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey
        || key.getModifiers().testFlags(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                                        | juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier))
        return false;
    if (root->guiprefs->activebank->value == FollowUpStage::dcaBank)
        root->guiprefs->activebank->setInt(root->guiprefs->lastbank->value);
    return true;
}

void MainContentComponent::setCompact(bool compact)
{
    mainSection->setSize(compact ? compactTopBarWidth : topBarWidth, topBarHeight);
    compactButton->setToggleState(compact, juce::dontSendNotification);
    resized();
    compactButton->toFront(false);
}

void MainContentComponent::showScreenWindow(int s, bool open)
{
    struct ScreenWindow
    {
        int entry;
        std::function<void(bool)> show;
    };
    const ScreenWindow windows[FollowUpStage::screens] = {
        {},
        { winstate::meter, showMeterWindow },
        { winstate::routing, showRoutingWindow },
        { winstate::setup, showSetupWindow },
        { winstate::library, showLibraryWindow },
        {},
        { winstate::monitor, showMonitorWindow },
        { winstate::recorder, showRecorderWindow },
        { winstate::scenes, showSceneWindow },
        { winstate::editassign, [this](bool show) { showEditAssignWindow(show); } },
        {},
    };
    if (s < 0 || s >= FollowUpStage::screens || !windows[s].show)
        return;
    // Closing goes through the window's own close, so that a window the user
    // closed already is not opened again.
    if (open)
        windows[s].show(true);
    else
        closeOpenWindow(windows[s].entry);
}

void MainContentComponent::buildFollowUp()
{
    FollowUpStage::View view;
    view.setCompact = [this](bool compact) { setCompact(compact); };
    view.showActiveBank = [this](int bank) {
        bankButtons[static_cast<size_t>(bank)]->setToggleState(true, juce::dontSendNotification);
    };
    view.nameBank = [this](int bank, const juce::String& name) {
        auto& button = *bankButtons[static_cast<size_t>(bank)];
        if (button.getButtonText() != name)
        {
            button.setButtonText(name);
            button.repaint();
        }
    };
    view.colourDcaBank = [this](juce::Colour colour) {
        auto& button = *bankButtons[FollowUpStage::dcaBank];
        button.setColour(juce::TextButton::textColourOffId, colour);
        button.setColour(juce::TextButton::textColourOnId, colour);
        button.repaint();
    };
    view.nameUserWindow = [](int window, const juce::String& name) {
        if (ToolWindow* w = toolwindow_find(winstate::user1 + window))
            w->setName(name);
    };
    view.screenWindow = [this](int s, bool open) { showScreenWindow(s, open); };
    view.showRta = [this] { showRtaWindow(); };
    view.selectEditorTab = [this](int tab) { channelSection->selectTab(tab); };
    followUpStage = std::make_unique<FollowUpStage>(std::move(view));
    recordDispatch.setStage(RecordDispatch::followUp, followUpStage.get());
}
