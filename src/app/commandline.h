// The command line, looked at twice. The first pass runs before any window
// exists and only checks the arguments: the help and the errors go to
// standard output and end the program. The second pass runs once the main
// window and its view are built and turns each option into parameter
// changes, scene loads and window actions.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class CommandLineCheck
{
    run,   // every argument passed
    help,  // the help was asked for: print it and end with status 0
    error, // print the error and end with a failure status
};

// Checks the arguments after the program name; the first failure ends the
// check. For help and error, out holds the text to print.
CommandLineCheck commandline_check(const std::vector<std::string>& args, std::string& out);

extern const char* const commandline_help;

// What the second pass asks of the main window beyond setting parameters.
class CommandLineActions
{
public:
    virtual ~CommandLineActions() = default;
    // A warning box with one OK button that does not stop the pass.
    virtual void alert(const char* title, const std::string& message) = 0;
    // Loads stored editor scene n; false when it cannot be read.
    virtual bool loadScene(int scene) = 0;
    // Loads a scene file; false when it cannot be read.
    virtual bool loadSceneFile(const std::string& path) = 0;
    // Aims the link at the console at address.
    virtual void findDevice(const std::string& address) = 0;
    virtual void minimise() = 0;
    virtual void centreDefault() = 0;
    virtual void fullScreen() = 0;
    // The desktop scale factor, applied at once.
    virtual void applyScale(float factor) = 0;
};

// The working folder the program was started in, noted before anything
// runs: the main view makes the home folder the working folder before the
// second pass.
const std::string& commandline_startFolder();

// The scene loads of the second pass, through the file layer: a stored
// editor scene, or a scene file (a relative path names it in the given
// folder, or in the working folder when the given one is empty; the path is
// bytes, as the process got it) filtered by the recall safes of scene 0.
class SceneFileActions : public CommandLineActions
{
public:
    explicit SceneFileActions(std::string folder = commandline_startFolder()) : baseFolder(std::move(folder)) {}
    bool loadScene(int scene) override;
    bool loadSceneFile(const std::string& path) override;

private:
    // The lines of a scene file left out, when there were any, in a
    // warning box.
    void alertLeftOut(const std::string& message);

    const std::string baseFolder;
};

// The second pass over arguments that passed the first; a later option
// overrides an earlier one that sets the same thing.
void commandline_act(const std::vector<std::string>& args, CommandLineActions& actions);
