// The "Edit Assigns" window's content: three tabs "Set A", "Set B" and
// "Set C", each a page of twelve rows (four encoders, eight buttons) whose
// lists build a user control's assignment code, and the set colour swatches.
// Built at start and fed every record, window open or not.
#pragma once

#include "UserControl.h"

#include "pageapi/ModuleTargets.h"
#include "widgets/buttoncontrol.h"
#include "widgets/pageturn.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// One list of a row: its kind and entries follow the row model.
class UserComboBox : public juce::ComboBox
{
public:
    UserComboBox(int row, int list);
    // Shows the model's list: entries, selection and visibility.
    void show(const UserList& model, int screen);

    const int row;
    const int list;
    int kind = 0;
    int count = 0;
};

// A click area over a colour swatch; the page paints the swatch.
class SwatchButton : public juce::Button
{
public:
    SwatchButton() : juce::Button("-") {}
    void paintButton(juce::Graphics&, bool, bool) override {}
};

// The page of one set: the row model with its lists on screen.
class UserControlPage : public juce::Component, public juce::ComboBox::Listener, public juce::Button::Listener
{
public:
    explicit UserControlPage(int set);

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* b) override;
    void processMessage(const sMSG* record);
    void paint(juce::Graphics& g) override;
    void resized() override;

    UserControl model;
    int colour = 0;
    std::array<std::array<std::unique_ptr<UserComboBox>, UserControl::lists>, UserControl::rows> boxes;
    std::array<std::unique_ptr<SwatchButton>, 16> swatches;

private:
    void showRow(int row);
};

class AssignModuleTabbedComponent : public juce::TabbedComponent, public juce::Button::Listener
{
public:
    AssignModuleTabbedComponent();
    void buttonClicked(juce::Button* b) override;
    // Lights the icon of the current tab only.
    void showCurrentIcon();

    std::array<UserControlPage*, AssignTarget::sets> pages{};
    TabToggles icons;
};

class AssignModule : public juce::Component, public juce::ChangeListener, public AssignTarget
{
public:
    AssignModule();
    ~AssignModule() override;

    void selectTab(int tab) override;
    void offerUserControl(int set, sMSG* record) override;

    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    AssignModuleTabbedComponent tabs;

private:
    PageTurn turns{ tabs, [this](int tab) {
        tabs.setCurrentTabIndex(tab);
        tabs.showCurrentIcon();
    } };
};
