// The content of the recorder window: the USB recorder tab and, when the
// console carries an SD card recorder at the time the module is built, the
// card recorder tab, each with a picture toggle before its name. The main
// view builds a new module at every show of the window, so the tabs follow
// the card fitted at that moment; the record dispatch asks for the current
// module each time.
#pragma once

#include "pageapi/ModuleTargets.h"
#include "widgets/toolmodule.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainView;
class QuillControl;
class RecordControl;

class RecorderModuleTabbedComponent : public juce::TabbedComponent,
                                      public juce::Button::Listener,
                                      public RecordTarget
{
public:
    static constexpr int tabDepth = 36;
    static constexpr int iconSize = 36;
    static constexpr int usbTab = 0;
    static constexpr int cardTab = 1;

    explicit RecorderModuleTabbedComponent(MainView* owner);

    // A picture toggle chooses its tab.
    void buttonClicked(juce::Button* b) override;
    // The recorder choice and the console's USB screen page choose the
    // tab; every other record goes to the pages.
    void processMessage(sMSG* record) override;
    // Tab v, or tab 0 when there is no such tab.
    void selectTabOrFirst(int v);
    // Toggle i is pressed exactly when i is tab, without notification.
    void showPressed(int tab);

    // Whether the console's card records to SD cards.
    static bool hasCardRecorder();

    RecordControl* usb = nullptr;
    QuillControl* card = nullptr;
    int tabCount = 1;
    TabToggles icons;
};

class RecorderModule : public juce::Component, public juce::ChangeListener
{
public:
    explicit RecorderModule(MainView* owner);
    ~RecorderModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Shift + Left and Shift + Right step through the tabs; both are taken
    // even at the ends.
    bool keyPressed(const juce::KeyPress& key) override;
    // However the tab changed, its picture toggle is the pressed one.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    RecorderModuleTabbedComponent tabs;
};
