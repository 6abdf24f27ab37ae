// The main view: the content of the main window and the owner of the running
// system. Its constructor makes every permanent object in one fixed order and
// publishes each in a process-wide global, applying the stored editor state
// on the way; its destructor stops the worker threads and deletes what it
// owns in a fixed order. The parameter trees outlive it.
#pragma once

#include "StrayKeyGuard.h"
#include "ChannelEditorStage.h"
#include "FollowUpStage.h"
#include "LinkBoxes.h"
#include "RecordDispatch.h"
#include "SectionWindowStage.h"
#include "StripAreaStage.h"
#include "TopBarStage.h"
#include "ToolStages.h"
#include "ToolWindow.h"
#include "placeholders.h"

#include "channel/ChannelSection.h"
#include "link/RecordPoster.h"
#include "pageapi/MainView.h"
#include "surface/FaderSection.h"
#include "surface/MainSection.h"
#include "widgets/popup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class Cfileio;
class KeymapComponent;
class PresetWorker;
class iButton;
class kButton;
class MainContentViewport;

class MainContentComponent : public juce::Component,
                             public juce::MessageListener,
                             public MainView,
                             public PopupOwner,
                             public juce::ApplicationCommandTarget,
                             public juce::Button::Listener,
                             public juce::ChangeListener
{
public:
    static constexpr int viewWidth = 1172;
    static constexpr int viewHeight = 712;
    static constexpr int bankCount = 9;

    // The view builds what the main window shows first and hands itself to
    // shown, which may put it on the screen; the tool modules, seen only in
    // their own windows, are built after that, before the constructor
    // returns, so nothing else runs in between.
    explicit MainContentComponent(juce::DocumentWindow* owner,
                                  const std::function<void(MainContentComponent&)>& shown = {});
    ~MainContentComponent() override;
    MainContentComponent(const MainContentComponent&) = delete;
    MainContentComponent& operator=(const MainContentComponent&) = delete;

    // Stops "OSC subs", "messagequeue" and the transfer thread and waits for
    // them, so that nothing changes the trees while the state is written.
    void stopWorkerThreads();

    // Change records, meter notices and blink ticks from the worker threads,
    // offered to every stage of the surface in order.
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    // The bank-edit button and the bank buttons.
    void buttonClicked(juce::Button* clicked) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }

    // Tool windows. A show function given false closes its window when it
    // is open (a toggle) and opens it otherwise; given true it only opens.
    static void showMeterWindow(bool show);
    static void showRoutingWindow(bool show);
    static void showSetupWindow(bool show);
    static void showLibraryWindow(bool show);
    static void showMonitorWindow(bool show);
    static void showRecorderWindow(bool show);
    static void showSceneWindow(bool show);
    void showEditAssignWindow(bool show) override;
    // These always open.
    void showRtaWindow() override;
    void showMainMeterWindow() override;
    void showUserAssignWindow(int set) override;
    // The section windows, with their sections.
    void showBusesWindow(int i) override;
    void showMatrixWindow() override;
    void showDcasWindow() override;
    void showUserWindow(int i) override;
    void showDcaSpillWindow() override;

    // Places a window by its stored state (centred when there is none) and
    // marks it open.
    static void restoreWindowState(int index, juce::DocumentWindow* window);
    // Follows `rtacompact` in the open RTA window.
    static void resizeRtaWindow();
    // Fit a user (bank 6 or 7) or DCA-spill window to its section of the
    // given width, keeping the window's right edge.
    static void resizeUserWindow(int bank, float width);
    static void resizeDcaSpillWindow(float width);
    // Every open window back to its base size.
    static void resizeWindows();
    // At start: reopens the windows open at the last exit when the
    // preferences ask for it.
    void showSomeWindows();
    // At start, once the start values are announced: paints the window now,
    // with them, rather than at the next frame after what comes next.
    void paintStartValues();
    // The windows whose contents depend on the connection close, and those
    // contents are built again.
    static void closeSomeWindows();
    // Deletes every window, each storing its place; reset forgets the places
    // and open flags too. Then writes the key mappings: false when that
    // failed (standard error names the file).
    static bool saveWindowsStates(bool reset);

    // Key commands: registered with the application's command manager on
    // the first turn of the message loop, with the user's key mappings
    // loaded from their file.
    void registersKeyCommands();
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& info) override;
    bool perform(const InvocationInfo& info) override;

    FaderSection* getFaderSection() const { return faderSection.get(); }

    // MainView
    ChannelEditorTarget* channelEditor() const override { return channelSection.get(); }
    juce::Component* stripArea() override { return faderSection.get(); }
    void compactToggleToFront(bool usersChoice) override;
    void showToolWindow(ToolWindowKind window, bool show) override;
    PopupOwner* popupOwner() override { return this; }
    juce::Component* viewComponent() override { return this; }
    void standardViewSize() override;
    void resetWindows() override;
    void closeConnectionWindows() override { closeSomeWindows(); }
    void applyGuiScale(float s) override;
    void followAnalyserCompact() override { resizeRtaWindow(); }
    void fitBankWindow(int bank, float width) override;
    void resizeToolWindows() override { resizeWindows(); }

private:
    using WindowMaker = std::function<std::unique_ptr<ToolWindow>()>;

    static bool closeOpenWindow(int entry);
    static ToolWindow& prepareWindow(int entry, juce::Component* content, const WindowMaker& make);
    // Shows the window in front with the key commands listening and asks
    // for its meter batch; true when it takes the keyboard focus.
    static bool presentWindow(ToolWindow& window);
    static void showModuleWindow(int entry, bool show, juce::Component* content, const WindowMaker& make);
    // The same with the content built (or found) only when the window is to
    // show.
    static void showModuleWindow(int entry, bool show, juce::Component* (*content)(), const WindowMaker& make);
    static void fitKeepingRightEdge(ToolWindow* window);
    void showBankWindow(int number);
    static void deleteWindows();
    // The tool-window modules are built when first asked for (the show
    // control module at start, the others at the first show of their
    // windows) and made their stages' targets; the show control and routing
    // modules are built again for each connection, the recorder module at
    // every show of its window, calling back into view. Null stages let go.
    static void adoptModuleStages(ToolStages* stages, MainView* view);
    static juce::Component* sceneModule();
    static void deleteSceneModule();
    static juce::Component* routingModule();
    static void deleteRoutingModule();
    static juce::Component* libraryModule();
    static juce::Component* monitorModule();
    static juce::Component* meterModule();
    static juce::Component* assignModule();

    // The tool window of console screen s opens or, when open, closes.
    void showScreenWindow(int s, bool open);
    void setCompact(bool compact);
    void scrollStripsHome();
    void bankClicked(int bank);
    void openDcaChooser();

    void buildLink();
    static void installChannelPresetHooks();
    void buildDispatch();
    void buildFollowUp();
    void buildSurface();
    void startQueue();
    void arrangeSurface();
    void announceStartValues();
    void buildModules();
    void deleteModules();

    juce::DocumentWindow* const ownerWindow;
    // Brings the owner window to the front after a synchronisation.
    const std::unique_ptr<FrontWindow> ownerFront;
    std::unique_ptr<PresetWorker> showWorker;
    std::unique_ptr<Cfileio> fileLayer;
    std::unique_ptr<iButton> bankEditButton;
    std::array<std::unique_ptr<kButton>, bankCount> bankButtons;
    std::unique_ptr<ChannelSection> channelSection;
    std::unique_ptr<MainContentViewport> stripViewport;
    std::unique_ptr<MainSection> mainSection;
    std::unique_ptr<FaderSection> faderSection;
    std::unique_ptr<iButton> compactButton;
    StrayKeyGuard strayKeys;
    std::unique_ptr<RecordPoster> recordPoster;
    juce::String shownTitle; // the last title given to the window
    std::unique_ptr<LinkBoxes> linkBoxes;
    // Takes the console's meter batches and the queue's records at each
    // frame of the main window.
    std::unique_ptr<juce::VBlankAttachment> frameTakes;
    RecordDispatch recordDispatch;
    std::unique_ptr<ChannelEditorStage> channelEditorStage;
    std::unique_ptr<StripAreaStage> stripAreaStage;
    std::unique_ptr<TopBarStage> topBarStage;
    SectionWindowStage sectionWindowStage;
    std::unique_ptr<FollowUpStage> followUpStage;
    std::unique_ptr<KeymapComponent> keymap;
    ToolStages toolStages{ recordDispatch };
};

// Permanent objects the view publishes.
extern float userwidth[2];

// Tool-window contents built at start.
extern juce::Component* pSetupModule;
extern juce::Component* pSceneModule;
extern juce::Component* pUserAssignModule[3];
extern juce::Component* pRtaModule;
extern juce::Component* pMainSoloMeter;
// Tool-window contents built at the first show of their windows (null until
// then).
extern juce::Component* pRoutingModule;
extern juce::Component* pLibraryModule;
extern juce::Component* pMonitorModule;
extern juce::Component* pAssignModule;
extern juce::Component* pRecorderModule;
extern juce::Component* pMeterModule;
// Section-window contents, built on first show.
extern juce::Component* pBusesModule[2];
extern juce::Component* pMatrixModule;
extern juce::Component* pDcasModule;
extern juce::Component* pUserModule[2];
extern juce::Component* pDcaSpillModule;
