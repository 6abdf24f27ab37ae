/*
 * Handles the command line in two passes over one option table. commandline_check() validates the
 * arguments and returns text to print, changing no parameter; commandline_act() then walks them
 * again and carries each option out, by setting tree parameters or calling the CommandLineActions
 * it is given. Options that connect only leave a request in autoconnsync, some with a direction in
 * syncdir. Since options act in the order given, a later one overwrites what an earlier one set.
 * SceneFileActions supplies the scene loading, through the preset's fileio.
 */
#include "commandline.h"

#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/latin1.h"
#include "model/utf8.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

// Kept by hand beside the option table, so a new option has to be entered in both. The table also
// accepts -e and -?, which are not listed here.
const char* const commandline_help = "\n"
                                     "Options: \n"
                                     " -n, --name      <mixername>  connect to mixer with given name\n"
                                     " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address\n"
                                     " -x, --sync_mixer2pc          connect and synchronize from mixer to pc\n"
                                     " -p, --sync_pc2mixer          connect and synchronize from pc to mixer\n"
                                     "\n"
                                     " -c, --console   <sceneindex> connect and load console  scene with index 0...99\n"
                                     " -s, --scene     <sceneindex> connect and load edit(pc) scene with index 0...99\n"
                                     " -f, --file      <scenefile>  connect and load external scene file \n"
                                     "\n"
                                     " -d, --default                start app with default size\n"
                                     " -l, --full                   start app on full screen\n"
                                     "\n"
                                     " -t, --standard               set standard size\n"
                                     " -m, --medium                 set medium size\n"
                                     " -g, --high                   set high size\n"
                                     " -u, --ultra                  set ultra size\n"
                                     " -z, --size      <factor>     set size to factor between 0.5 and 3.0\n"
                                     " -h, --help                   print help and exit\n"
                                     "\n";

namespace
{
// A new action needs a case in act(), and one in refusal() if its value can be wrong.
enum class Action
{
    scene,
    console,
    file,
    address,
    name,
    mixer2pc,
    pc2mixer,
    minimised,
    defaultSize,
    full,
    standard,
    medium,
    high,
    ultra,
    size,
    help,
};

struct Option
{
    const char* shortForm;
    const char* longForm; // null when there is none
    Action action;
    // The next argument is then consumed as the value whatever it looks like: "-n -x" asks for a
    // mixer named "-x" and requests no synchronisation.
    bool takesValue;
};

const Option options[] = {
    { "-s", "--scene", Action::scene, true },
    { "-c", "--console", Action::console, true },
    { "-f", "--file", Action::file, true },
    { "-i", "--ipaddress", Action::address, true },
    { "-n", "--name", Action::name, true },
    { "-x", "--sync_mixer2pc", Action::mixer2pc, false },
    { "-p", "--sync_pc2mixer", Action::pc2mixer, false },
    { "-e", "--minimized", Action::minimised, false },
    { "-d", "--default", Action::defaultSize, false },
    { "-l", "--full", Action::full, false },
    { "-t", "--standard", Action::standard, false },
    { "-m", "--medium", Action::medium, false },
    { "-g", "--high", Action::high, false },
    { "-u", "--ultra", Action::ultra, false },
    { "-z", "--size", Action::size, true },
    { "-h", "--help", Action::help, false },
    { "-?", nullptr, Action::help, false },
};

// Scale factors of the four fixed sizes.
constexpr float standardScale = 1.0f;
// About 1.35, and 1.70 for the next; all four factors lie inside the 0.5 to 3.0 that --size
// accepts.
constexpr float mediumScale = 1270.0f / 940.0f;
constexpr float highScale = 1600.0f / 940.0f;
constexpr float ultraScale = 2.0f;

const Option* find(const std::string& arg, bool& longForm)
{
    for (const Option& o : options)
    {
        // Set afresh for each row, so on return it tells which form matched; commandline_act()
        // treats the two forms differently at the end of the line.
        longForm = o.longForm != nullptr && arg == o.longForm;
        if (arg == o.shortForm || longForm)
            return &o;
    }
    return nullptr;
}

bool validScene(const std::string& value)
{
    // atoi also gives 0 for text that is no number, so scene 0 is accepted only as exactly "0".
    // "abc" and "00" are refused, "7" passes.
    if (value == "0")
        return true;
    const int n = std::atoi(value.c_str());
    return n >= 1 && n <= 99;
}

float sizeFactor(const std::string& value) { return static_cast<float>(std::strtod(value.c_str(), nullptr)); }

bool validSize(const std::string& value)
{
    // Text that is no number converts to 0 and falls below the lower limit; NaN fails both
    // comparisons.
    const float f = sizeFactor(value);
    return f >= 0.5f && f <= 3.0f;
}

// Four decimal numbers 0-255 joined by dots, nothing else.
bool validAddress(const std::string& value)
{
    unsigned a[4];
    char tail;
    // The extra %c catches anything after the fourth number: a fifth part or a fourth digit makes
    // the count 5, and fewer than four numbers make it less than 4. Either way the text is
    // refused.
    const int n = std::sscanf(value.c_str(), "%3u.%3u.%3u.%3u%c", &a[0], &a[1], &a[2], &a[3], &tail);
    // sscanf itself would accept blanks and signs before a number; the character test rules them
    // out.
    if (n != 4 || value.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    // Three digits can still reach 999, so a part such as 300 is refused here.
    for (const unsigned part : a)
        if (part > 255)
            return false;
    return true;
}

// The error text of a value the option refuses, or empty when it passes.
std::string refusal(Action action, const std::string& value)
{
    switch (action)
    {
    case Action::scene:
    case Action::console:
        return validScene(value) ? "" : "Invalide scene number: " + value + "\n";
    case Action::size:
        return validSize(value) ? "" : "Invalide size parameter: " + value + "\n";
    // A connection option without a usable value would wipe the remembered
    // console and connect to nothing.
    case Action::address:
        return validAddress(value) ? "" : "Invalid ip address: " + value + "\n";
    case Action::name:
        return !value.empty() ? "" : "Missing mixer name\n";
    // A file path is not judged here: whether it can be opened shows only when actFile() tries it.
    default:
        return "";
    }
}

// An argument in a message box: the framework takes text as UTF-8, and an
// argument is any bytes; a byte that starts no UTF-8 character shows as its
// Latin-1 character.
void alert(CommandLineActions& actions, const char* title, const std::string& argument)
{
    actions.alert(title, utf8_repaired(argument.data(), argument.size()));
}

void setText(Cparam* p, const std::string& text) { p->setString(text.c_str(), static_cast<int>(text.size())); }

// The pairs in use are 2 and 0 for mixer to pc, 3 and 1 for pc to mixer, and 1 and 0 for a console
// scene. Loading a scene or a file uses 3 and 1 too, so that the loaded data goes to the mixer.
void requestConnection(int autoconnsync, int syncdir)
{
    local->autoconnsync->setInt(autoconnsync);
    root->guiprefs->syncdir->setInt(syncdir);
}

void actScene(const std::string& value, CommandLineActions& actions)
{
    // Tested again because a short -s at the end of the line arrives with an empty value. The test
    // also keeps n within 0 to 99 for the scene lookup below.
    if (!validScene(value))
        return alert(actions, "Wrong scene number:", value);
    const int n = std::atoi(value.c_str());
    if (root->pcshow->showfile->scenes[n]->hasdata->value == 0)
        return alert(actions, "Sorry, scene file is empty:", value);
    if (!actions.loadScene(n))
        return alert(actions, "Can't open internal scene file:", value);
    // Reached only after a successful load: each failure above returns first and leaves the
    // connection parameters as they were.
    requestConnection(3, 1);
}

void actConsole(const std::string& value, CommandLineActions& actions)
{
    if (!validScene(value))
        return alert(actions, "Wrong scene number:", value);
    // Nothing is loaded here; the index is only stored for the connection to use.
    local->consolescene->setInt(std::atoi(value.c_str()));
    requestConnection(1, 0);
}

void actFile(const std::string& value, CommandLineActions& actions)
{
    if (!actions.loadSceneFile(value))
        return alert(actions, "Can't open scene file:", value);
    requestConnection(3, 1);
}

void actAddress(const std::string& value, CommandLineActions& actions)
{
    setText(root->guiprefs->ipaddr, value);
    // Address and name exclude each other: each option clears the other's text, so when both are
    // given the later one decides. Neither touches syncdir.
    setText(root->guiprefs->ipname, "");
    local->autoconnsync->setInt(1);
    actions.findDevice(value);
}

// The console's name is 8-bit text, as the tree keeps it; the terminal
// gives it as UTF-8 most often.
void actName(const std::string& value)
{
    latin1_setText(root->guiprefs->ipname, utf8_toString(value.data(), value.size()));
    setText(root->guiprefs->ipaddr, "");
    local->autoconnsync->setInt(1);
}

void actSize(const std::string& value, CommandLineActions& actions)
{
    if (!validSize(value))
        return;
    root->guiprefs->guiscale->setFloat(sizeFactor(value));
    // Reads the parameter back, so the scale applied is the one the tree holds.
    actions.applyScale(root->guiprefs->guiscale->getFloat());
}

void act(Action action, const std::string& value, CommandLineActions& actions)
{
    // There is no default, so a compiler can warn about an action without a case. Help does
    // nothing here, as commandline_act() turns it away beforehand.
    switch (action)
    {
    case Action::scene: return actScene(value, actions);
    case Action::console: return actConsole(value, actions);
    case Action::file: return actFile(value, actions);
    case Action::address: return actAddress(value, actions);
    case Action::name: return actName(value);
    case Action::mixer2pc: return requestConnection(2, 0);
    case Action::pc2mixer: return requestConnection(3, 1);
    case Action::minimised: return actions.minimise();
    case Action::defaultSize: return actions.centreDefault();
    case Action::full: return actions.fullScreen();
    case Action::standard: return root->guiprefs->guiscale->setFloat(standardScale);
    case Action::medium: return root->guiprefs->guiscale->setFloat(mediumScale);
    case Action::high: return root->guiprefs->guiscale->setFloat(highScale);
    case Action::ultra: return root->guiprefs->guiscale->setFloat(ultraScale);
    case Action::size: return actSize(value, actions);
    case Action::help: return;
    }
}
} // namespace

namespace
{
// Read before main runs, with the C library only.
std::string workingFolder()
{
    char folder[PATH_MAX];
    // getcwd fails when the folder is gone or its path exceeds the buffer; the empty result means
    // that no folder is known.
    return getcwd(folder, sizeof folder) != nullptr ? folder : "";
}

// Initialised before main, so a later change of the working folder does not affect it. Static
// initialisers in other source files cannot rely on it being filled yet.
const std::string startFolder = workingFolder();
} // namespace

const std::string& commandline_startFolder() { return startFolder; }

bool SceneFileActions::loadScene(int scene)
{
    juce::String leftOut;
    const bool loaded = preset != nullptr && preset->fileio->loadScene(scene, &leftOut);
    // Done before the result is returned, so this message precedes any error the caller shows, and
    // it appears even if the load failed. An empty text shows nothing.
    alertLeftOut(leftOut.toStdString());
    return loaded;
}

bool SceneFileActions::loadSceneFile(const std::string& path)
{
    if (preset == nullptr || path.empty())
        return false;
    // The path stays the bytes it is; the system resolves its steps. With no
    // folder read at start, the working folder is read now, as bytes too.
    const std::string folder = baseFolder.empty() ? workingFolder() : baseFolder;
    // Only a relative path needs a folder; an absolute one goes on without.
    if (path.front() != '/' && folder.empty())
        return false;
    juce::String leftOut;
    // With folder "/data", the path "x/a" becomes "/data/x/a", while "/x/a" is used as it stands.
    const bool loaded =
        preset->fileio->loadScene2settings((path.front() == '/' ? path : folder + '/' + path).c_str(), &leftOut);
    alertLeftOut(leftOut.toStdString());
    return loaded;
}

void SceneFileActions::alertLeftOut(const std::string& message)
{
    if (!message.empty())
        alert(fileio_leftOutTitle, message);
}

// Stops at the first argument that decides the outcome: "-h foo" returns help, "foo -h" an error.
// The text in out is meant for those two results.
CommandLineCheck commandline_check(const std::vector<std::string>& args, std::string& out)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        bool longForm = false;
        const Option* option = find(args[i], longForm);
        if (option == nullptr)
        {
            out = "Unrecognised command: " + args[i] + "\n";
            return CommandLineCheck::error;
        }
        if (option->action == Action::help)
        {
            out = commandline_help;
            return CommandLineCheck::help;
        }
        if (!option->takesValue)
            continue;
        // A missing value counts as empty, which refusal() rejects for each option with a value
        // except --file.
        const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
        out = refusal(option->action, value);
        if (!out.empty())
            return CommandLineCheck::error;
        // Skips the value, so that it is not looked up as an option itself.
        ++i;
    }
    return CommandLineCheck::run;
}

void commandline_act(const std::vector<std::string>& args, CommandLineActions& actions)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        bool longForm = false;
        const Option* option = find(args[i], longForm);
        const bool last = i + 1 == args.size();
        // A long option that lacks its value is reported as unknown. A short one goes on with an
        // empty value and is left to its own action: "-s" alone ends in the wrong scene number
        // alert.
        if (option == nullptr || option->action == Action::help || (option->takesValue && longForm && last))
        {
            alert(actions, "Unknown Command:", args[i]);
            // Unlike the check, this pass carries on after a bad argument, and the options behind
            // it still take effect.
            continue;
        }
        const std::string value = option->takesValue && !last ? args[i + 1] : std::string();
        // For "-s 5 -d" this moves from "-s" to "5", and the loop then goes on to "-d". At the end
        // of the line it merely ends the loop.
        if (option->takesValue)
            ++i;
        act(option->action, value, actions);
    }
}
