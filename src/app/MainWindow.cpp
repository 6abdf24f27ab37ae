#include "Application.h"

#include "ConnectPageBase.h"
#include "commandline.h"
#include "storedstate.h"
#include "windowstate.h"

#include "link/OscCom.h"
#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/alertbox.h"
#include "widgets/boxreturn.h"
#include "widgets/keymodifiers.h"
#include "widgets/latin1.h"

namespace
{
using MainWindow = K60EditApplication::MainWindow;

constexpr int minimumSize = 400;
constexpr int maximumSize = 10000;

// What the options of the second command-line pass do to the window, the
// link and the scene files.
class WindowActions : public SceneFileActions
{
public:
    explicit WindowActions(MainWindow& w) : window(w) {}

    void alert(const char* title, const std::string& message) override
    {
        alert_show_warning(title, message.c_str());
    }
    void findDevice(const std::string& address) override
    {
        if (osc_comm != nullptr)
            osc_comm->findDevice(address.c_str());
    }
    void minimise() override { window.setMinimised(true); }
    void centreDefault() override
    {
        window.setFullScreen(false);
        window.centreWithSize(MainContentComponent::viewWidth,
                              MainContentComponent::viewHeight + window.getTitleBarHeight());
        window.keepOnScreen();
    }
    void fullScreen() override { window.fillScreen(); }
    void applyScale(float factor) override { juce::Desktop::getInstance().setGlobalScaleFactor(factor); }

private:
    MainWindow& window;
};
} // namespace

// The window goes on the desktop only once its content is built and it has
// its final place and size: a window on the desktop is mapped by the
// framework as soon as its title bar changes, and would show blank at its
// first size.
MainWindow::MainWindow(const std::vector<std::string>& args)
    : refreshrate::KeepingWindow(title, juce::Colour(0xff111111), juce::DocumentWindow::allButtons, false)
{
    // Every box's way back needs the window the user works in.
    BoxReturn::follow();
    setResizable(true, false);
    setResizeLimits(minimumSize, minimumSize, maximumSize, maximumSize);
    setColour(juce::DocumentWindow::textColourId, juce::Colour(0xff63a9ff));
    placeFirst();
    setOpaque(true);
    setUsingNativeTitleBar(true);

    // The window is on the screen once what it shows is built; the tool
    // modules are built while the window appears.
    view = std::make_unique<MainContentComponent>(this, [this](MainContentComponent& content) { show(content); });
    setWantsKeyboardFocus(true);

    WindowActions actions(*this);
    commandline_act(args, actions);
    announcePreferences();
    view->paintStartValues();
    // Only the library's pages, built when their window first shows, read
    // the library's names: they are read (and at a first start the factory
    // presets written) once the window shows its start values.
    state_loadLibrary();
    pConnect->findDevices();
    triggerAsyncUpdate();
}

MainWindow::~MainWindow()
{
    clearContentComponent();
    view.reset();
    cancelPendingUpdate();
}

void MainWindow::handleAsyncUpdate()
{
    view->registersKeyCommands();
    view->showSomeWindows();
}

void MainWindow::show(MainContentComponent& content)
{
    setContentNonOwned(&content, true);
    juce::Desktop::getInstance().setGlobalScaleFactor(root->guiprefs->guiscale->getFloat());
    // A changed scale found the displays anew, and no window is there yet to
    // hear of it.
    refreshrate::fillMissingOnDesktop();
    placeFromStoredState();
    picturesAhead = std::make_unique<PicturesAhead>(*this);
    // Full screen chosen before there was a window is asked of the window.
    const bool fullScreen = isFullScreen();
    addToDesktop(getDesktopWindowStyleFlags());
    keymodifiers_followPresses();
    if (fullScreen)
        setFullScreen(true);
    MainContentComponent::resizeWindows();
    setVisible(true);
    // Brought to the front and synchronised with the display: the window
    // is mapped before the constructor goes on.
    toFront(true);
}

void MainWindow::closeButtonPressed() { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

void MainWindow::placeFirst()
{
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const float w = static_cast<float>(area.getWidth());
    const float h = static_cast<float>(area.getHeight());
    const int width = static_cast<int>(0.5f * w);
    const int height = static_cast<int>(0.6f * h);
    setBounds(static_cast<int>(0.1f * w), static_cast<int>(0.1f * h), width <= 900 ? 900 : width,
              height <= 500 ? 500 : height);
}

// A stored state that cannot place the window on a screen is passed over,
// and the window opens as at a first start.
void MainWindow::placeFromStoredState()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const std::optional<juce::String> state =
        windowstate_usable(latin1_toString(root->guiprefs->windows[0]->state->getStringRef()),
                           displays.getRectangleList(true), { minimumSize, maximumSize });
    if (state && restoreWindowStateFromString(*state))
    {
        if (!isFullScreen())
            keepOnScreen();
        return;
    }
    const auto all = displays.getTotalBounds(true);
    if (all.getWidth() < MainContentComponent::viewWidth || all.getHeight() < MainContentComponent::viewHeight)
        fillScreen();
    else
        centreWithSize(getWidth(), getHeight());
}

namespace
{
juce::BorderSize<int> frameOf(const juce::Component& window)
{
    const auto* peer = window.getPeer();
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
    return frame ? *frame : juce::BorderSize<int>();
}
} // namespace

void MainWindow::keepOnScreen()
{
    const auto frame = frameOf(*this);
    const auto outer = frame.addedTo(getBounds());
    setBounds(frame.subtractedFrom(windowstate_onScreen(outer, windowstate_usableArea(outer))));
}

void MainWindow::moved()
{
    KeepingWindow::moved();
    fitOnceFramed();
}

void MainWindow::resized()
{
    KeepingWindow::resized();
    fitOnceFramed();
}

// A window manager frames the window after it is shown: it puts the frame
// where the window was asked to be, so the window moves down by the title
// bar, and only then tells the frame's size. Without one the size is never
// told and the place stays. Later moves are the user's and are left alone.
void MainWindow::fitOnceFramed()
{
    const auto* peer = isOnDesktop() ? getPeer() : nullptr;
    if (!framePending || peer == nullptr)
        return;
    const auto frame = peer->getFrameSizeIfPresent();
    if (!frame)
        return;
    framePending = false;
    if (!isFullScreen() && !isMinimised() && !frame->isEmpty())
        keepOnScreen();
}

void MainWindow::fillScreen()
{
    setBounds(frameOf(*this).subtractedFrom(windowstate_usableArea(getBounds())));
    setFullScreen(true);
}

// Records for the preferences the pages only follow, so that they show the
// values loaded or set so far.
void MainWindow::announcePreferences()
{
    Clocalprefs* prefs = root->guiprefs;
    for (Cparam* p : { prefs->maincompact, prefs->show_control[0], prefs->busselect, prefs->mousewheeloff,
                       root->prefs->remoteEnable, prefs->syncdir })
        p->notify(p);
}
