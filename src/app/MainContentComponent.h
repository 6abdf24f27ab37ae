// The main view: the content of the main window and the owner of the running
// system. Its constructor makes every permanent object in one fixed order and
// publishes each in a process-wide global, applying the stored editor state
// on the way; its destructor stops the worker threads and deletes what it
// owns in a fixed order. The parameter trees outlive it.
#pragma once

#include "ChannelEditorStage.h"
#include "LinkBoxes.h"
#include "RecordDispatch.h"
#include "StripAreaStage.h"
#include "placeholders.h"

#include "channel/ChannelSection.h"
#include "link/RecordPoster.h"
#include "pageapi/MainView.h"
#include "surface/FaderSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Ccueentry;
class Csceneentry;
class Cbitentry;
class Cfileio;
class Preset;
class iButton;
class kButton;

class MainContentComponent : public juce::Component, public juce::MessageListener, public MainView
{
public:
    static constexpr int viewWidth = 1172;
    static constexpr int viewHeight = 712;
    static constexpr int bankCount = 9;

    explicit MainContentComponent(juce::DocumentWindow* owner);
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

    // MainView
    juce::Component* stripArea() override { return faderSection.get(); }
    void compactToggleToFront() override;

private:
    void buildLink();
    void buildDispatch();
    void buildSurface();
    void startQueue();
    void arrangeSurface();
    void announceStartValues();
    void buildModules();
    void deleteModules();

    juce::DocumentWindow* const ownerWindow;
    std::unique_ptr<Preset> showWorker;
    std::unique_ptr<Cfileio> fileLayer;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    std::unique_ptr<iButton> bankEditButton;
    std::array<std::unique_ptr<kButton>, bankCount> bankButtons;
    std::unique_ptr<ChannelSection> channelSection;
    std::unique_ptr<juce::Viewport> stripViewport;
    std::unique_ptr<juce::Component> mainSection;
    std::unique_ptr<FaderSection> faderSection;
    std::unique_ptr<iButton> compactButton;
    std::unique_ptr<RecordPoster> recordPoster;
    std::unique_ptr<LinkBoxes> linkBoxes;
    RecordDispatch recordDispatch;
    std::unique_ptr<ChannelEditorStage> channelEditorStage;
    std::unique_ptr<StripAreaStage> stripAreaStage;
    SetupStagePlaceholder setupStage;
};

// Permanent objects the view publishes.
extern int oldscreen;
extern Ccueentry* cuecopy;
extern Csceneentry* scncopy;
extern Cbitentry* bitcopy;

// Tool-window contents.
extern juce::Component* pSetupModule;
extern juce::Component* pRoutingModule;
extern juce::Component* pSceneModule;
extern juce::Component* pLibraryModule;
extern juce::Component* pMonitorModule;
extern juce::Component* pAssignModule;
extern juce::Component* pUserAssignModule[3];
extern juce::Component* pRecorderModule;
extern juce::Component* pMeterModule;
extern juce::Component* pRtaModule;
extern juce::Component* pMainSoloMeter;
// Section-window contents, built on first show.
extern juce::Component* pBusesModule[2];
extern juce::Component* pMatrixModule;
extern juce::Component* pDcasModule;
extern juce::Component* pUserModule[2];
extern juce::Component* pDcaSpillModule;
