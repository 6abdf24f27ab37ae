#include "MainContentComponent.h"

#include "model/application.h"
#include "model/derived.h"
#include "model/fxunit.h"

#include "KeymapComponent.h"
#include "MainContentViewport.h"
#include "activity.h"
#include "keycommands.h"
#include "placeholders.h"
#include "storedstate.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"
#include "midi/MidiCom.h"
#include "midi/SurfaceInput.h"
#include "midi/SurfaceRemote.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/preset.h"
#include "meters/MainSoloMeter.h"
#include "meters/TalkbackControl.h"
#include "meters/RtaModule.h"
#include "show/presetworker.h"
#include "library/LibraryModule.h"
#include "library/PasteSelect.h"
#include "library/PresetSelect.h"
#include "channel/NameColourSelector.h"
#include "effects/ChannelFx.h"
#include "widgets/boxreturn.h"
#include "widgets/keepfocus.h"
#include "model/root.h"
#include "pageapi/MeterRequester.h"
#include "pageapi/ServiceHooks.h"
#include "pageapi/TopBarHooks.h"
#include "recorders/RecorderModule.h"
#include "recorders/quillcontrol.h"
#include "recorders/tapetransport.h"
#include "setup/AssignModule.h"
#include "setup/SetupModule.h"
#include "setup/UserAssigns.h"
#include "setup/useractions.h"
#include "setup/usercode.h"
#include "show/scenes.h"
#include "widgets/alertbox.h"
#include "widgets/artwork.h"
#include "widgets/buttoncontrol.h"
#include "widgets/childpainter.h"
#include "widgets/lookandfeel.h"
#include "widgets/metercontrol.h"

#include <chrono>
#include <thread>

int oldscreen = 0;

juce::Component* pSetupModule = nullptr;
juce::Component* pRoutingModule = nullptr;
juce::Component* pSceneModule = nullptr;
juce::Component* pLibraryModule = nullptr;
juce::Component* pMonitorModule = nullptr;
juce::Component* pAssignModule = nullptr;
juce::Component* pUserAssignModule[3] = {};
juce::Component* pRecorderModule = nullptr;
juce::Component* pMeterModule = nullptr;
juce::Component* pRtaModule = nullptr;
juce::Component* pMainSoloMeter = nullptr;
juce::Component* pBusesModule[2] = {};
juce::Component* pMatrixModule = nullptr;
juce::Component* pDcasModule = nullptr;
juce::Component* pUserModule[2] = {};
juce::Component* pDcaSpillModule = nullptr;

namespace
{
constexpr int channelEditorWidth = 3926;
constexpr int channelEditorHeight = 342;
// From the view's left edge: the Mixer page's bank column fills the top of
// the view's left column, beside the strips, and its tab bar lies above
// the strip area.
constexpr int channelEditorLeft = 0;
constexpr int scrollBarThickness = 16;
constexpr int scrollStep = 16;
constexpr int libraryScreen = 4;

// Deleted in the order given; each pointer is emptied.
void deleteAll(std::initializer_list<juce::Component**> contents)
{
    for (juce::Component** c : contents)
    {
        delete *c;
        *c = nullptr;
    }
}

void notifyParam(Cparam* p)
{
    if (p != nullptr)
        p->notify(p);
}

bool linkConnected() { return osc_comm != nullptr && osc_comm->connected; }

void sendSolostates()
{
    if (osc_subs != nullptr)
        osc_subs->sendSolostates();
}

void sendParam(Cparam* p)
{
    if (osc_subs != nullptr)
        osc_subs->sendParam(p);
}

void sendNodeData(const char* text, int size)
{
    if (osc_comm != nullptr)
        osc_comm->send_node_data(text, size);
    else
        delete[] text;
}

// Frame 0 at rest, frame 1 lit.
void setPictures(iButton& button, const char* name)
{
    const juce::Image off = artwork_frame(name, 0);
    const juce::Image on = artwork_frame(name, 1);
    button.setImages(false, true, true, off, 1.0f, {}, off, 0.8f, {}, on, 1.0f, {});
}

// The key mappings the tool windows listen to and the key editor edits.
juce::KeyPressMappingSet* appKeyMappings()
{
    return keycommands_manager != nullptr ? keycommands_manager->getKeyMappings() : nullptr;
}

template <class T> void makeCopyBuffer(T*& buffer, T* made)
{
    buffer = made;
    buffer->createPath();
}
} // namespace

MainContentComponent::MainContentComponent(juce::DocumentWindow* owner,
                                           const std::function<void(MainContentComponent&)>& shown)
    : ownerWindow(owner), ownerFront(owner != nullptr ? std::make_unique<FrontWindow>(*owner) : nullptr),
      strayKeys(appKeyMappings)
{
    oldscreen = 0;
    setOpaque(true);
    // The look is the process default from here to the end; components keep
    // pointing at it while windows close at exit, so it is never deleted.
    juce::LookAndFeel::setDefaultLookAndFeel(new DefaultLookAndFeel());
    pConnect = connectpage_create();
    bankEditButton = std::make_unique<iButton>();
    setPictures(*bankEditButton, "bankedit");
    bankEditButton->addListener(this);
    addAndMakeVisible(*bankEditButton);
    buildLink();
    fileLayer = std::make_unique<Cfileio>();
    juce::File::getSpecialLocation(juce::File::userHomeDirectory).setAsCurrentWorkingDirectory();
    showWorker = std::make_unique<PresetWorker>(fileLayer.get());
    preset = showWorker.get();
    app_hooks.checkSceneLine = scenes_checkLine;
    namefield_hooks.openNameEditor = NameColourSelector::launch;
    fxwindow_hooks.usableState = toolwindow_usableState;
    fxwindow_hooks.keepOnScreen = toolwindow_keepOnScreen;
    effectwindow_hooks.showEffectWindow = Cchanfx::showEffectWindow;
    installChannelPresetHooks();
    fxwindow_hooks.keyMappings = appKeyMappings;
    // One communicator for the whole run, also when the view is built again.
    if (midi_com == nullptr)
        midicom = midi_com = new midi::CMidiCom(midi::systemCatalogue());
    static midi::SurfaceRemote surfaceRemote([](const uint8_t* row) { midi_com->deferLowerRow(row); });
    midi_install_surface(&surfaceRemote);
    // The user controls refresh their lamps and surface encoders as their
    // codes are parsed; the surface draws the user encoders through them.
    usercode_hooks.updateBtn = user_updatebtn;
    usercode_hooks.midicontrolEncoder = user_midicontrol_encoder;
    midi_user_encoder = user_midicontrol_encoder;
    surface_input_hooks.userButton = [](int set, int n) { user_button(set, n, 0); };
    surface_input_hooks.tapeButton = rec_tapeButtonPressed;
    surface_input_hooks.userEncoder = user_midicontrol_turn;
    midi_com->inputCallback().decoder = midi_surface_input;

    root = new Croot();
    root->createPath();
    local = new Clocal();
    local->createPath();
    fx_hooks.requestNode = OscSub::requestNode;
    // The model's confirmations (the undo question) are asked on screen.
    app_confirm = alert_confirm();
    state_initUndo();
    makeCopyBuffer(cuecopy, new Ccueentry(0, "cuecopy"));
    makeCopyBuffer(scncopy, new Csceneentry(0, "scncopy", "copy-paste-buffer"));
    makeCopyBuffer(bitcopy, new Cbitentry(0, "bitcopy"));
    // The console show starts empty; the editor show loaded next then gives
    // it the saved global safes.
    scenes_initializeConsoleShowData();
    // No queue exists yet: the values loaded here post nothing, and the
    // pages read them when they bind.
    state_load();

    buildSurface();
    buildDispatch();
    startQueue();
    arrangeSurface();
    faderSection->initFaderSection();
    setSize(viewWidth, viewHeight);
    announceStartValues();

    const int activeBank = root->guiprefs->activebank->value;
    if (activeBank >= 0 && activeBank < bankCount)
        bankButtons[static_cast<size_t>(activeBank)]->setToggleState(true, juce::dontSendNotification);
    notifyParam(root->guiprefs->activedca);
    compactButton->toFront(false);
    keymap = std::make_unique<KeymapComponent>(this);
    addChildComponent(*keymap);
    if (keycommands_manager != nullptr && ownerWindow != nullptr)
        ownerWindow->addKeyListener(keycommands_manager->getKeyMappings());
    lcldetail::LatencyCriticalLock::begin();
    if (shown)
        shown(*this);
    channelSection->buildEffectsRacks();
    buildModules();
}

// The top bar's copy, paste and preset buttons and the key commands reach
// channel copy and paste and the channel preset files through these.
void MainContentComponent::installChannelPresetHooks()
{
    topbar_hooks.copy2Buffer = [] { copy2Buffer(channel_copied); };
    topbar_hooks.makePasteSelect = [](int source) -> std::unique_ptr<juce::Component> {
        return std::make_unique<PasteSelect>(source);
    };
    topbar_hooks.makePresetSelect = [](int mode, int page) -> std::unique_ptr<juce::Component> {
        return std::make_unique<PresetSelect>(mode, page);
    };
    service_hooks.loadChannelPreset = loadChannelPreset;
    service_hooks.saveAsChannelPreset = [](int strip) {
        if (preset != nullptr)
            preset->saveAsChannelPreset(strip);
    };
}

void MainContentComponent::buildLink()
{
    osc_comm = new osc::OscCom();
    // The first thread of the program: "UDP connection", aimed at every
    // console until one is chosen.
    osc_comm->openLink("255.255.255.255");
    osc_comm->connection = pConnect->connectionLogic();
    linkBoxes = std::make_unique<LinkBoxes>();
    osc_comm->alerts = linkBoxes.get();
    osc_comm->pagesAskForMeters = meterrequesters_askAgain;
    // The levels and records that came since the last frame are applied
    // just before the frame is painted, at a wake the frame costs anyway.
    frameTakes = std::make_unique<juce::VBlankAttachment>(this, [this] {
        if (osc_comm != nullptr)
            osc_comm->takeMetersEachFrame();
        if (recordPoster != nullptr)
            recordPoster->takeEachFrame();
    });
    osc_subs = new OscSub(this);
    // The model and the widgets learn of the link only through these.
    fx_hooks.connected = linkConnected;
    meter_connected = linkConnected;
    app_hooks.sendSolostates = sendSolostates;
    app_hooks.sendNodeData = sendNodeData;
    topbar_hooks.sendParam = sendParam;
    topbar_hooks.rec_tapeButtonPressed = rec_tapeButtonPressed;
    topbar_hooks.quillControl_buttonPressed = quillControl_buttonPressed;
    service_hooks.rec_tapeButtonPressed = rec_tapeButtonPressed;
    topbar_hooks.talk_button = talk_button;
    service_hooks.talk_button = talk_button;
}

void MainContentComponent::buildSurface()
{
    for (int i = 0; i < bankCount; ++i)
    {
        auto& button = bankButtons[static_cast<size_t>(i)];
        button = std::make_unique<kButton>();
        button->setRadioGroupId(1);
        button->setButtonText(latin1_toString(root->guiprefs->bank[i]->nameText->getStringRef()));
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    channelSection = std::make_unique<ChannelSection>(this);
    addAndMakeVisible(*channelSection);
    stripViewport = std::make_unique<MainContentViewport>(this);
    addAndMakeVisible(*stripViewport);
    mainSection = std::make_unique<MainSection>(this);
    addAndMakeVisible(*mainSection);
    faderSection = std::make_unique<FaderSection>(this);
    mainSection->setAlwaysOnTop(true);
    // Behind the strips while the Mixer tab is shown.
    channelSection->toBack();
    compactButton = std::make_unique<iButton>();
    setPictures(*compactButton, "maincompact");
    compactButton->setClickingTogglesState(true);
    addAndMakeVisible(*compactButton);
    compactButton->setParam(root->guiprefs->maincompact);
}

// The sections still to come are absent targets: their stages do only the
// dispatcher's own work on the trees and the main window.
void MainContentComponent::buildDispatch()
{
    ChannelEditorStage::View view;
    view.showTitle = [this](const juce::String& title) {
        // The link's status comes again with every search round while
        // offline. The title is the window's alone: its title bar redraws
        // itself, and nothing in the view shows it, so the view is not
        // repainted (once the whole view, shortly after the start).
        if (title == shownTitle)
            return;
        shownTitle = title;
        if (ownerWindow != nullptr)
            ownerWindow->setName(title);
    };
    // The link's state comes again with every change of it: a refresh,
    // which leaves the focus in a box the user types into. The main window
    // comes in front only where the user works in it: one the user works in
    // elsewhere (Setup, which started the synchronisation, or the windows
    // reopened at start) stays in front.
    view.toFront = [this] {
        const KeepFocus refresh;
        if (ownerFront != nullptr && ownerWindow != nullptr && BoxReturn::workingWindow() == ownerWindow)
            ownerFront->showInFront();
    };
    channelEditorStage = std::make_unique<ChannelEditorStage>(channelSection.get(), std::move(view));
    stripAreaStage = std::make_unique<StripAreaStage>(faderSection.get());
    recordDispatch.setStage(RecordDispatch::channelEditor, channelEditorStage.get());
    recordDispatch.setStage(RecordDispatch::stripArea, stripAreaStage.get());
    topBarStage = std::make_unique<TopBarStage>(*mainSection);
    recordDispatch.setStage(RecordDispatch::topBar, topBarStage.get());
    recordDispatch.setStage(RecordDispatch::sectionWindows, &sectionWindowStage);
    buildFollowUp();
}

void MainContentComponent::startQueue()
{
    // A transfer thread that was stopped by force never clears its flag.
    recordPoster = std::make_unique<RecordPoster>(this, [] {
        return osc_comm != nullptr && osc_comm->transferRunning.load() && osc_comm->isThreadRunning();
    });
    ui::qmain = new CmessageQueue(recordPoster.get(), root);
    ui::qmain->setLink(osc_comm);
    ui::qmain->setDerivedRules(derived_rules);
    osc_subs->startThread();
    ui::qmain->startThread();
}

// The first paint shows the start values: their records are handled first,
// with those their handling announces in turn (a chosen DCA names its
// bank), which takes the queue well under a millisecond. The paint comes at
// once rather than at the next frame, and goes out to the display server
// before the discovery's pauses that follow.
void MainContentComponent::paintStartValues()
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 200ms;
    for (int round = 0; round < 4 && recordPoster != nullptr; ++round)
    {
        while (ui::qmain != nullptr && !ui::qmain->drained() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(200us);
        if (!recordPoster->handOverNow())
            break;
    }
    if (auto* peer = getPeer())
    {
        peer->performAnyPendingRepaintsNow();
        // The framework leaves the image queued for the display server; a
        // question to the server sends the queue on its way.
        peer->isMinimised();
    }
}

void MainContentComponent::arrangeSurface()
{
    faderSection->setOpaque(true);
    mainSection->setOpaque(true);
    // The meters' small dirty areas lie all over the view: most of the
    // children here (the left-hand button column) meet their bounds, few
    // the areas themselves.
    ChildrenInClipPainter::attach(*this);
    faderSection->setSize(3760, 686);
    channelSection->setBounds(channelEditorLeft, 0, channelEditorWidth, channelEditorHeight);
    setCompact(root->guiprefs->maincompact->value != 0);

    stripViewport->setViewedComponent(faderSection.get(), false);
    stripViewport->setWantsKeyboardFocus(false);
    stripViewport->setScrollBarsShown(false, true);
    stripViewport->setScrollBarThickness(scrollBarThickness);
    // The see-through bar lies over the strips' name row, level with the
    // top bar's own, instead of pushing that row out of view.
    stripViewport->setScrollBarsOverContent(true);
    stripViewport->setSingleStepSizes(scrollStep, scrollStep);
    stripViewport->setScrollOnDragEnabled();
    auto& bar = stripViewport->getHorizontalScrollBar();
    bar.setColour(juce::ScrollBar::thumbColourId, juce::Colour(0x3363a9ff));
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    bar.setColour(juce::ScrollBar::trackColourId, juce::Colour(0xfffffaf8));
}

// The pages built after this read the values on binding; these records tell
// the parts that only follow changes.
void MainContentComponent::announceStartValues()
{
    for (int slot = 0; slot < 4; ++slot)
    {
        notifyParam(root->fxunits[slot]->source->l);
        notifyParam(root->fxunits[slot]->source->r);
    }
    for (Cparam* entry : root->insert->ins)
        notifyParam(entry);
    const Cshowentry* h = root->show->showfile->header;
    for (Cparam* safe : { h->inputs, h->mxsends, h->mxbuses, h->console, h->chan16, h->chan32, h->returns, h->buses,
                          h->lrmtxdca, h->effects })
        notifyParam(safe);
}

void MainContentComponent::buildModules()
{
    // The setup module shows the connection page, which stays the view's.
    auto* setupModule = new SetupModule(SetupParts{
        pConnect, [](const sMSG* record) { pConnect->processMessage(record); },
        appKeyMappings });
    pSetupModule = setupModule;
    toolStages.setup.setTarget(setupModule);
    // The show control module's pages carry out the GO of the top bar and
    // the keys, and follow the selection it recalls, window open or not: it
    // is built at start. The other modules are built when their windows
    // first show.
    adoptModuleStages(&toolStages, this);
    sceneModule();
    toolStages.library.followScreen(libraryScreen, LibraryModuleTabbedComponent::tabOfScreenPage);
    LibraryModuleTabbedComponent::alignScopeToggles();
    // The assign-set pages live as long as the view: they parse the user
    // codes and follow them, windows open or not.
    for (int set = 0; set < AssignTarget::sets; ++set)
    {
        auto* page = new UserAssigns(set);
        pUserAssignModule[set] = page;
        toolStages.assign.setUserAssigns(set, page);
    }
    toolStages.recorder.setSource([] {
        auto* module = dynamic_cast<RecorderModule*>(pRecorderModule);
        return module != nullptr ? &module->tabs : nullptr;
    });
    auto* rtaModule = new RtaModule(this);
    pRtaModule = rtaModule;
    toolStages.analyser.setAnalyser(rtaModule);
    auto* mainSoloMeter = new MainSoloMeter();
    pMainSoloMeter = mainSoloMeter;
    toolStages.analyser.setMainSoloMeter(mainSoloMeter);
    pBusesModule[0] = pBusesModule[1] = nullptr;
    pMatrixModule = pDcasModule = nullptr;
    pUserModule[0] = pUserModule[1] = nullptr;
    pDcaSpillModule = nullptr;
}

void MainContentComponent::stopWorkerThreads()
{
    if (osc_subs != nullptr)
        osc_subs->stopThread(500);
    if (ui::qmain != nullptr)
        ui::qmain->stopThread(2000);
    if (osc_comm != nullptr)
        osc_comm->stopThread(2000);
    // Untold, the console goes on sending meters to a port nobody reads;
    // only an open socket can tell it.
    if (osc_subs != nullptr)
        osc_subs->endSubscriptions();
    // During a transfer the receive thread hands the console's answers to
    // the queue itself: it must be gone before the queue is.
    if (osc::udp != nullptr)
        osc::udp->closeSocket();
}

MainContentComponent::~MainContentComponent()
{
    app_confirm = nullptr;
    frameTakes.reset();
    stopWorkerThreads();
    // Emptied before deletion, so that a change made during teardown posts
    // nothing.
    CmessageQueue* queue = ui::qmain;
    ui::qmain = nullptr;
    delete queue;
    delete osc_subs;
    osc_subs = nullptr;
    delete osc_comm;
    osc_comm = nullptr;
    // Normally gone already (saveWindowsStates at exit); a window must not
    // outlive the content it shows, nor be left to static destruction after
    // the framework has ended.
    deleteWindows();
    Cchanfx::deleteSlotObjects();
    preset = nullptr;
    showWorker.reset();
    fileLayer.reset();
    deleteModules();
    delete pConnect;
    pConnect = nullptr;
    mainSection.reset();
    faderSection.reset();
    channelSection.reset();
    for (auto b = bankButtons.rbegin(); b != bankButtons.rend(); ++b)
        b->reset();
    bankEditButton.reset();
    compactButton.reset();
    stripViewport.reset();
    keymap.reset();
}

void MainContentComponent::deleteModules()
{
    toolStages.setup.setTarget(nullptr);
    toolStages.recorder.setSource(nullptr);
    toolStages.library.setTarget(nullptr);
    toolStages.analyser.setMainSoloMeter(nullptr);
    toolStages.analyser.setAnalyser(nullptr);
    toolStages.meters.setTarget(nullptr);
    toolStages.assign.setTarget(nullptr);
    for (int set = 0; set < AssignTarget::sets; ++set)
        toolStages.assign.setUserAssigns(set, nullptr);
    deleteAll({ &pAssignModule, &pUserAssignModule[0], &pUserAssignModule[1], &pUserAssignModule[2] });
    toolStages.monitor.setTarget(nullptr);
    deleteSceneModule();
    deleteRoutingModule();
    adoptModuleStages(nullptr, nullptr);
    deleteAll({ &pSetupModule, &pLibraryModule, &pRecorderModule, &pMeterModule,
                &pMonitorModule, &pRtaModule, &pMainSoloMeter });
    deleteAll({ &pBusesModule[0], &pBusesModule[1], &pMatrixModule, &pDcasModule, &pUserModule[0], &pUserModule[1],
                &pDcaSpillModule });
}

void MainContentComponent::handleMessage(const juce::Message& message)
{
    sMSG record;
    if (!RecordDispatch::decode(message, record))
        return;
    recordDispatch.dispatch(record);
    showWorker->processMessage(&record);
}

void MainContentComponent::compactToggleToFront(bool usersChoice)
{
    compactButton->toFront(false);
    strayKeys.guard(*compactButton);
    // Not from another window, which the grab would leave in front without
    // the focus, nor from a box the user types into while the console turns
    // the pages.
    if (usersChoice && compactButton->isShowing() && getPeer() != nullptr && getPeer()->isFocused())
        compactButton->grabKeyboardFocus();
}

void MainContentComponent::showToolWindow(ToolWindowKind window, bool show)
{
    static constexpr void (*show_functions[])(bool) = { showSetupWindow,   showRoutingWindow, showMeterWindow,
                                                        showMonitorWindow, showLibraryWindow, showSceneWindow,
                                                        showRecorderWindow };
    show_functions[static_cast<int>(window)](show);
}

void MainContentComponent::standardViewSize()
{
    if (ownerWindow != nullptr)
        ownerWindow->setFullScreen(false);
    setSize(viewWidth, viewHeight);
}

void MainContentComponent::resetWindows()
{
    saveWindowsStates(true);
    if (ownerWindow != nullptr)
        ownerWindow->centreWithSize(viewWidth, viewHeight + ownerWindow->getTitleBarHeight());
}

// The view is sized at scale 1 first; the scale that holds in the end is
// what the width it got shows.
void MainContentComponent::applyGuiScale(float s)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.setGlobalScaleFactor(1.0f);
    closeSomeWindows();
    channelSection->rerunTabChange();
    const float extra = s > 1.0f ? (s - 1.0f) * 34.0f : 0.0f;
    setSize(static_cast<int>(s * static_cast<float>(viewWidth)),
            static_cast<int>(s * static_cast<float>(viewHeight) + extra));
    desktop.setGlobalScaleFactor(s);
    desktop.setGlobalScaleFactor(static_cast<float>(getWidth()) * desktop.getGlobalScaleFactor()
                                 / static_cast<float>(viewWidth));
    resized();
    resizeWindows();
}
