// Process entry: the framework's runner creates the application object,
// whose initialise and shutdown below begin and end the editor.
#include "Application.h"
#include "commandline.h"
#include "heappages.h"
#include "keycommands.h"
#include "storedstate.h"

#include "model/guiprefs.h"
#include "model/root.h"
#include "widgets/windowplace.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Before the program's static objects allocate: they are the first to touch
// the heap.
__attribute__((constructor(101))) void reserveHeap() { heappages::reserve(24 << 20, 16 << 20, 12 << 20); }

// The framework quits the message loop cleanly on SIGINT, so that shutdown()
// writes the editor's state. A logout or shutdown (SIGTERM) and a closed
// terminal (SIGHUP) are turned into that signal; a hang-up that the parent
// chose to ignore (nohup) stays ignored.
void quitAsOnInterrupt(int) { raise(SIGINT); }

void quitOnTermination()
{
    struct sigaction action{};
    action.sa_handler = quitAsOnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : { SIGTERM, SIGHUP })
    {
        struct sigaction before{};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// The arguments after the program name, as bytes: main keeps them from the
// framework.
std::vector<std::string> processArguments;
} // namespace

// The command line the framework passes is always empty.
void K60EditApplication::initialise(const juce::String&)
{
    const std::vector<std::string>& args = processArguments;
    std::string out;
    const CommandLineCheck check = commandline_check(args, out);
    if (check != CommandLineCheck::run)
    {
        std::fputs(out.c_str(), stdout);
        std::fflush(stdout);
        setApplicationReturnValue(check == CommandLineCheck::help ? 0 : 1);
        quit();
        return;
    }
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "R60-Edit: no display to open the window on (DISPLAY is \"%s\")\n",
                     display != nullptr ? display : "");
        setApplicationReturnValue(1);
        quit();
        return;
    }
    quitOnTermination();
    keycommands_manager = &commandManager;
    refreshrate::fillMissingOnDesktop();
    mainWindow = std::make_unique<MainWindow>(args);
}

// The worker threads are stopped before the state is written, so that the
// files hold one consistent state and nothing runs on into the teardown.
void K60EditApplication::shutdown()
{
    if (mainWindow == nullptr)
        return;
    const std::string state = windowplace_state(*mainWindow);
    root->guiprefs->windows[0]->state->setString(state.c_str(), static_cast<int>(state.size()));
    // Each window stores its place as it goes; the open flags stay for the
    // next start.
    const bool keysWritten = MainContentComponent::saveWindowsStates(false);
    mainWindow->mainView()->stopWorkerThreads();
    if (!state_save() || !keysWritten)
        setApplicationReturnValue(1);
    mainWindow = nullptr;
    keycommands_manager = nullptr;
}

JUCE_CREATE_APPLICATION_DEFINE(K60EditApplication)

// The framework's own main would hand it every argument, which it decodes as
// UTF-8 into a buffer sized for the decoded text: some byte sequences
// (overlong forms) overrun it before any code of ours runs. File names are
// bytes here, so the arguments are kept as bytes and the framework gets a
// command line of the program's name alone.
int main(int argc, char* argv[])
{
    if (argc > 1)
        processArguments.assign(argv + 1, argv + argc);
    const char* programOnly[] = { "R60-Edit", nullptr };
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(1, programOnly);
}
