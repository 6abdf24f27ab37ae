// The main view's tool windows: showing and closing them, their stored
// places, the size resets and the windows reopened at start and deleted at
// exit.
#include "MainContentComponent.h"
#include "ToolWindows.h"
#include "keycommands.h"

#include "effects/ChannelFx.h"
#include "link/OscSubscription.h"
#include "meters/MainSoloMeter.h"
#include "meters/RtaModule.h"
#include "recorders/RecorderModule.h"
#include "routing/RoutingModule.h"
#include "setup/AssignModule.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/root.h"
#include "model/userbank.h"
#include "show/scenemodule.h"
#include "library/LibraryModule.h"
#include "meters/MeterModule.h"
#include "meters/MonitorModule.h"
#include "setup/SetupModule.h"
#include "surface/BusSection.h"
#include "surface/DcaSection.h"
#include "surface/MatrixSection.h"
#include "surface/UserSection.h"
#include "widgets/latin1.h"

float userwidth[2] = {};

static_assert(winstate::fx1 == EffectWindow::firstEntry, "the effect windows keep their places in fx1 to fx8");

namespace
{
constexpr int recorderBatch = 12;
constexpr int firstUserBank = 6;

template <class W> std::unique_ptr<ToolWindow> make() { return std::make_unique<W>(); }

Cwindowstate* stateEntry(int entry) { return root->guiprefs->windows[entry]; }

// Places the window by the entry's stored state; false when there is no
// usable one.
bool restoreStoredPlace(int entry, juce::DocumentWindow& window)
{
    const juce::String state = latin1_toString(stateEntry(entry)->state->getStringRef());
    const std::optional<juce::String> usable = toolwindow_usableState(state);
    return usable && window.restoreWindowStateFromString(*usable);
}

void setSizeKeepingPlace(juce::DocumentWindow& window, juce::Rectangle<int> size)
{
    window.setSize(size.getWidth(), size.getHeight());
}

// A module deleted while its window is open is replaced there by the new
// one.
void rebuildModule(juce::Component*& module, const std::function<juce::Component*()>& make, int entry)
{
    ToolWindow* window = toolwindow_find(entry);
    if (window != nullptr)
        window->clearContentComponent();
    delete module;
    module = make();
    if (window != nullptr)
        window->setContentNonOwned(module, false);
}

// The dispatch stages of the view that owns the show control and routing
// modules; each follows every module built.
ShowControlStage* showControlStage = nullptr;
ModuleStage* routingStage = nullptr;

template <class Module, class Stage> juce::Component* newTargetOf(Stage* stage)
{
    auto* module = new Module();
    if (stage != nullptr)
        stage->setTarget(module);
    return module;
}

// The view the recorder module's pages call back into.
MainView* recorderView = nullptr;
// The stages of the view that owns the modules.
ToolStages* moduleStages = nullptr;

// The module of a window about to be shown: built on the first show, made
// its stage's target and kept for the view's life.
template <class Module, class Adopt> juce::Component* moduleToShow(juce::Component*& module, Adopt adopt)
{
    if (module == nullptr)
    {
        auto* built = new Module();
        module = built;
        if (moduleStages != nullptr)
            adopt(*moduleStages, *built);
    }
    return module;
}

juce::Component* newRecorderModule() { return new RecorderModule(recorderView); }

juce::Component* newSceneModule() { return newTargetOf<SceneModule>(showControlStage); }
juce::Component* newRoutingModule() { return newTargetOf<RoutingModule>(routingStage); }

// The stage lets go of the module before it is deleted.
template <class Stage> void deleteTargetOf(Stage*& stage, juce::Component*& module)
{
    if (stage != nullptr)
        stage->setTarget(nullptr);
    stage = nullptr;
    delete module;
    module = nullptr;
}

// The section of a window about to be shown: built on the first show and
// kept for the program's life. A section hears of no change while its
// window is closed, so when the window opens again it reads everything
// afresh.
template <class S, class... Args> juce::Component* sectionToShow(juce::Component*& section, int entry, Args... args)
{
    if (section == nullptr)
        section = new S(args...);
    else if (auto* s = dynamic_cast<ColumnSection*>(section); s != nullptr && toolwindow_find(entry) == nullptr)
        s->rebind();
    return section;
}

// The windows deleted at exit, in this order.
constexpr int deletionOrder[] = {
    winstate::setup,  winstate::scenes,     winstate::routing,  winstate::recorder,    winstate::monitor,
    winstate::library, winstate::meter,     winstate::rta,      winstate::mainmtr,     winstate::editassign,
    winstate::setA,   winstate::setA + 1,   winstate::setA + 2, winstate::buses1,      winstate::buses2,
    winstate::matrix, winstate::dcas,       winstate::user1,    winstate::user2,       winstate::dcaspill,
};
} // namespace

void MainContentComponent::adoptModuleStages(ToolStages* stages, MainView* view)
{
    moduleStages = stages;
    showControlStage = stages != nullptr ? &stages->showControl : nullptr;
    routingStage = stages != nullptr ? &stages->routing : nullptr;
    recorderView = view;
}

juce::Component* MainContentComponent::sceneModule()
{
    if (pSceneModule == nullptr)
        pSceneModule = newSceneModule();
    return pSceneModule;
}

juce::Component* MainContentComponent::routingModule()
{
    if (pRoutingModule == nullptr)
        pRoutingModule = newRoutingModule();
    return pRoutingModule;
}

juce::Component* MainContentComponent::libraryModule()
{
    return moduleToShow<LibraryModule>(pLibraryModule, [](ToolStages& s, LibraryModule& m) { s.library.setTarget(&m); });
}

juce::Component* MainContentComponent::monitorModule()
{
    return moduleToShow<MonitorModule>(pMonitorModule, [](ToolStages& s, MonitorModule& m) { s.monitor.setTarget(&m); });
}

juce::Component* MainContentComponent::meterModule()
{
    // The tab handed over asks for its batch before the window asks for
    // its own, as the tab chosen before the show would have.
    return moduleToShow<MeterModule>(pMeterModule, [](ToolStages& s, MeterModule& m) {
        s.meters.setTarget(&m.tabs);
        m.tabs.getTabbedButtonBar().dispatchPendingMessages();
    });
}

juce::Component* MainContentComponent::assignModule()
{
    return moduleToShow<AssignModule>(pAssignModule, [](ToolStages& s, AssignModule& m) { s.assign.setTarget(&m); });
}

void MainContentComponent::deleteRoutingModule() { deleteTargetOf(routingStage, pRoutingModule); }

void MainContentComponent::deleteSceneModule() { deleteTargetOf(showControlStage, pSceneModule); }

bool MainContentComponent::closeOpenWindow(int entry)
{
    ToolWindow* window = toolwindow_find(entry);
    if (window == nullptr)
        return false;
    window->closeButtonPressed();
    return true;
}

ToolWindow& MainContentComponent::prepareWindow(int entry, juce::Component* content, const WindowMaker& makeWindow)
{
    auto& handle = toolwindow_handle(entry);
    if (handle == nullptr)
    {
        handle = makeWindow();
        if (handle->getKind().width == 0 && content != nullptr)
            handle->fitTo(*content);
    }
    handle->setContentNonOwned(content, false);
    return *handle;
}

bool MainContentComponent::presentWindow(ToolWindow& window)
{
    const bool takesFocus = window.showInFront();
    // The key commands work whichever window has the focus; adding the
    // listener again changes nothing.
    if (keycommands_manager != nullptr)
        window.addKeyListener(keycommands_manager->getKeyMappings());
    window.applyPin();
    if (window.getKind().batch >= 0 && osc_subs != nullptr)
        osc_subs->send_metersrequest(window.getKind().batch);
    return takesFocus;
}

void MainContentComponent::showModuleWindow(int entry, bool show, juce::Component* content,
                                            const WindowMaker& makeWindow)
{
    if (!show && closeOpenWindow(entry))
        return;
    ToolWindow& window = prepareWindow(entry, content, makeWindow);
    restoreWindowState(entry, &window);
    presentWindow(window);
}

void MainContentComponent::showModuleWindow(int entry, bool show, juce::Component* (*content)(),
                                            const WindowMaker& makeWindow)
{
    if (!show && closeOpenWindow(entry))
        return;
    showModuleWindow(entry, true, content(), makeWindow);
}

void MainContentComponent::restoreWindowState(int index, juce::DocumentWindow* window)
{
    if (!restoreStoredPlace(index, *window))
        window->centreWithSize(window->getWidth(), window->getHeight());
    else if (const auto* tool = dynamic_cast<ToolWindow*>(window); tool != nullptr
             && tool->getKind().resetAfterRestore
             && !(index == winstate::recorder && root->guiprefs->reccompact->value != 0))
        setSizeKeepingPlace(*window, tool->baseSize());
    toolwindow_keepOnScreen(*window);
    stateEntry(index)->actpage->setInt(1);
}

void MainContentComponent::showMeterWindow(bool show)
{
    showModuleWindow(winstate::meter, show, meterModule, make<MeterWindow>);
}

void MainContentComponent::showRoutingWindow(bool show)
{
    showModuleWindow(winstate::routing, show, routingModule, make<RoutingWindow>);
}

// The module takes its Shift + arrows wherever the focus is in its window.
void MainContentComponent::showLibraryWindow(bool show)
{
    if (!show && closeOpenWindow(winstate::library))
        return;
    ToolWindow& window = prepareWindow(winstate::library, libraryModule(), make<LibraryWindow>);
    restoreWindowState(winstate::library, &window);
    presentWindow(window);
    if (auto* module = dynamic_cast<LibraryModule*>(pLibraryModule); module != nullptr)
    {
        window.removeKeyListener(module);
        window.addKeyListener(module);
    }
}

void MainContentComponent::showMonitorWindow(bool show)
{
    showModuleWindow(winstate::monitor, show, monitorModule, make<MonitorWindow>);
}

void MainContentComponent::showSceneWindow(bool show)
{
    showModuleWindow(winstate::scenes, show, sceneModule, make<SceneWindow>);
}

void MainContentComponent::showEditAssignWindow(bool show)
{
    showModuleWindow(winstate::editassign, show, assignModule, make<EditAssignWindow>);
}

// The module keeps the tab shown last; it takes its keys (Shift + arrows)
// wherever the focus is in its window.
void MainContentComponent::showSetupWindow(bool show)
{
    if (!show && closeOpenWindow(winstate::setup))
        return;
    ToolWindow& window = prepareWindow(winstate::setup, pSetupModule, make<SetupWindow>);
    restoreWindowState(winstate::setup, &window);
    const bool takesFocus = presentWindow(window);
    // Asked before the key commands, which are added first.
    if (auto* module = dynamic_cast<SetupModule*>(pSetupModule); module != nullptr)
    {
        window.removeKeyListener(module);
        window.addKeyListener(module);
        if (takesFocus)
            module->grabKeyboardFocus();
    }
}

// Every show builds a new recorder module: what it offers depends on the
// console's expansion card.
void MainContentComponent::showRecorderWindow(bool show)
{
    if (!show && closeOpenWindow(winstate::recorder))
        return;
    rebuildModule(pRecorderModule, newRecorderModule, winstate::recorder);
    showModuleWindow(winstate::recorder, true, pRecorderModule, make<RecorderWindow>);
}

void MainContentComponent::showRtaWindow()
{
    showModuleWindow(winstate::rta, true, pRtaModule, make<RtaWindow>);
    if (auto* page = dynamic_cast<RtaModule*>(pRtaModule); page != nullptr)
        page->prepareShow();
}

void MainContentComponent::showMainMeterWindow()
{
    showModuleWindow(winstate::mainmtr, true, pMainSoloMeter, make<MainMeterWindow>);
    if (auto* meter = dynamic_cast<MainSoloMeter*>(pMainSoloMeter); meter != nullptr)
        meter->prepareShow();
}

void MainContentComponent::showUserAssignWindow(int set)
{
    if (set < 0 || set > 2)
        return;
    const int entry = winstate::setA + set;
    ToolWindow& window =
        prepareWindow(entry, pUserAssignModule[set], [set] { return std::make_unique<UserAssignWindow>(set); });
    if (!restoreStoredPlace(entry, window))
    {
        const auto* content = window.getContentComponent();
        window.centreWithSize(content->getWidth() + 2, content->getHeight() + window.getTitleBarHeight() + 2);
    }
    stateEntry(entry)->actpage->setInt(1);
    presentWindow(window);
    // The page shows the selection's assignments.
    root->stat->selidx->notify(root->stat->selidx);
}

// The section windows fit their sections.
void MainContentComponent::showBusesWindow(int i)
{
    if (i < 0 || i > 1)
        return;
    const int entry = winstate::buses1 + i;
    showModuleWindow(entry, true, sectionToShow<BusSection>(pBusesModule[i], entry, this, i),
                     [i] { return std::make_unique<BusesWindow>(i); });
}

void MainContentComponent::showMatrixWindow()
{
    showModuleWindow(winstate::matrix, true, sectionToShow<MatrixSection>(pMatrixModule, winstate::matrix, this),
                     make<MatrixWindow>);
}

void MainContentComponent::showDcasWindow()
{
    showModuleWindow(winstate::dcas, true, sectionToShow<DcaSection>(pDcasModule, winstate::dcas, this),
                     make<DcasWindow>);
}

void MainContentComponent::showUserWindow(int i)
{
    if (i == 0 || i == 1)
        showBankWindow(i);
}

void MainContentComponent::showDcaSpillWindow() { showBankWindow(UserWindow::dcaSpill); }

// User window 0 or 1 (banks 6 and 7) or the DCA spill window (bank 8).
void MainContentComponent::showBankWindow(int number)
{
    const bool spill = number == UserWindow::dcaSpill;
    const int bank = firstUserBank + number;
    const int entry = spill ? winstate::dcaspill : winstate::user1 + number;
    juce::Component*& section = spill ? pDcaSpillModule : pUserModule[number];
    if (section == nullptr)
    {
        auto* built = new UserSection(this, bank);
        built->initUserSection();
        section = built;
    }
    const Cuserbank* definition = root->guiprefs->bank[bank];
    const juce::String title = spill ? juce::String() : latin1_toString(definition->nameText->getStringRef());
    auto& handle = toolwindow_handle(entry);
    if (handle == nullptr)
        handle = std::make_unique<UserWindow>(number, title);
    auto& window = static_cast<UserWindow&>(*handle);
    window.showSection(*section);
    restoreWindowState(entry, &window);
    window.fitSection(false);
    presentWindow(window);
    if (!spill)
        userwidth[number] = static_cast<float>(section->getWidth());
    // The section heard nothing while its window was closed: the record of
    // this notice reaches it through the dispatch and reads the bank anew.
    definition->showmix->notify(definition->showmix);
}

void MainContentComponent::resizeRtaWindow()
{
    static int rta_compact_width = 780;
    static int rta_compact_hight = 430;
    ToolWindow* window = toolwindow_find(winstate::rta);
    if (window == nullptr)
        return;
    if (root->guiprefs->rtacompact->value != 0)
    {
        window->setResizeLimits(300, 100, RtaWindow::maximumSize, RtaWindow::maximumSize);
        window->setSize(rta_compact_width, rta_compact_hight);
        return;
    }
    rta_compact_width = window->getWidth();
    rta_compact_hight = window->getHeight();
    window->setResizeLimits(620, 230, RtaWindow::maximumSize, RtaWindow::maximumSize);
    window->setSize(window->getKind().width, window->getKind().height);
}

void MainContentComponent::fitKeepingRightEdge(ToolWindow* window)
{
    if (auto* user = dynamic_cast<UserWindow*>(window))
        user->fitSection(true);
}

void MainContentComponent::resizeUserWindow(int bank, float width)
{
    if (bank != 6 && bank != 7)
        return;
    userwidth[bank - 6] = width;
    fitKeepingRightEdge(toolwindow_find(winstate::user1 + bank - 6));
}

// The window reads the section's width itself.
void MainContentComponent::resizeDcaSpillWindow(float)
{
    fitKeepingRightEdge(toolwindow_find(winstate::dcaspill));
}

void MainContentComponent::fitBankWindow(int bank, float width)
{
    if (bank == firstUserBank + UserWindow::dcaSpill)
        resizeDcaSpillWindow(width);
    else
        resizeUserWindow(bank, width);
}

void MainContentComponent::resizeWindows()
{
    for (int entry = 0; entry < winstate::count; ++entry)
        if (ToolWindow* window = toolwindow_find(entry); window != nullptr && !window->getKind().keepsSize)
            setSizeKeepingPlace(*window, window->baseSize());
    Cchanfx::resizeEffectWindows();
}

void MainContentComponent::showSomeWindows()
{
    Cwindowstate* const* windows = root->guiprefs->windows;
    if (root->guiprefs->winrestore->value == 0)
    {
        for (int entry = 1; entry < winstate::count; ++entry)
            windows[entry]->actpage->setInt(0);
        return;
    }
    // Never reopened at start.
    windows[winstate::recorder]->actpage->setInt(0);
    windows[winstate::rta]->actpage->setInt(0);
    // The top bar's window buttons follow these flags.
    for (int entry = 1; entry < winstate::count; ++entry)
        windows[entry]->actpage->notify(windows[entry]->actpage);

    const std::pair<int, std::function<void()>> reopened[] = {
        { winstate::setup, [] { if (local->setup->network->connect->value == 0) showSetupWindow(true); } },
        { winstate::routing, [] { showRoutingWindow(true); } },
        { winstate::scenes, [] { showSceneWindow(true); } },
        { winstate::library, [] { showLibraryWindow(true); } },
        { winstate::monitor, [] { showMonitorWindow(true); } },
        { winstate::meter, [] { showMeterWindow(true); } },
        { winstate::editassign, [this] { showEditAssignWindow(true); } },
        { winstate::setA, [this] { showUserAssignWindow(0); } },
        { winstate::setA + 1, [this] { showUserAssignWindow(1); } },
        { winstate::setA + 2, [this] { showUserAssignWindow(2); } },
        { winstate::buses1, [this] { showBusesWindow(0); } },
        { winstate::buses2, [this] { showBusesWindow(1); } },
        { winstate::matrix, [this] { showMatrixWindow(); } },
        { winstate::dcas, [this] { showDcasWindow(); } },
        { winstate::dcaspill, [this] { showDcaSpillWindow(); } },
        { winstate::user1, [this] { showUserWindow(0); } },
        { winstate::user2, [this] { showUserWindow(1); } },
        { winstate::fx1, [] { Cchanfx::showEffectWindow(0, true); } },
        { winstate::fx1 + 1, [] { Cchanfx::showEffectWindow(1, true); } },
        { winstate::fx1 + 2, [] { Cchanfx::showEffectWindow(2, true); } },
        { winstate::fx1 + 3, [] { Cchanfx::showEffectWindow(3, true); } },
        { winstate::fx1 + 4, [] { Cchanfx::showEffectWindow(4, true); } },
        { winstate::fx1 + 5, [] { Cchanfx::showEffectWindow(5, true); } },
        { winstate::fx1 + 6, [] { Cchanfx::showEffectWindow(6, true); } },
        { winstate::fx1 + 7, [] { Cchanfx::showEffectWindow(7, true); } },
        { winstate::mainmtr, [this] { showMainMeterWindow(); } },
    };
    for (const auto& [entry, show] : reopened)
        if (windows[entry]->actpage->value != 0)
            show();
}

void MainContentComponent::closeSomeWindows()
{
    for (int entry : { winstate::scenes, winstate::routing, winstate::recorder, winstate::editassign })
        closeOpenWindow(entry);
    // Their tabs depend on the connection.
    // The stage must not reach the old module while the new one is built.
    if (showControlStage != nullptr)
        showControlStage->setTarget(nullptr);
    if (routingStage != nullptr)
        routingStage->setTarget(nullptr);
    rebuildModule(pSceneModule, newSceneModule, winstate::scenes);
    rebuildModule(pRoutingModule, newRoutingModule, winstate::routing);
    if (osc_subs != nullptr)
        osc_subs->send_unsubscribe(recorderBatch);
}

void MainContentComponent::deleteWindows()
{
    for (int entry : deletionOrder)
        toolwindow_handle(entry).reset();
    Cchanfx::deleteEffectWindows();
}

bool MainContentComponent::saveWindowsStates(bool reset)
{
    // The stored places then hold base sizes.
    resizeWindows();
    deleteWindows();
    if (reset)
        for (Cwindowstate* entry : root->guiprefs->windows)
        {
            entry->actpage->setInt(0);
            entry->state->setString("", 0);
        }
    return keycommands_saveMappings();
}
