// The real program run by a test: started with a HOME of its own under the
// virtual display, its windows found by title, closed the way a terminal
// closes it (SIGINT).
#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace editor_process
{
inline const char* const program = R60_EDIT_PROGRAM;

inline bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != 0;
}

inline juce::File outputFolder()
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("test-output");
    folder.createDirectory();
    return folder;
}

// One run of the program with its own HOME; standard output and error go
// to a file.
class Editor
{
public:
    Editor(const juce::File& home, const std::vector<std::string>& args, const juce::File& log)
    {
        std::vector<std::string> env{ "HOME=" + home.getFullPathName().toStdString() };
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "HOME=", 5) != 0)
                env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        std::vector<std::string> argStrings{ program };
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string logPath = log.getFullPathName().toStdString();
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Editor()
    {
        if (pid > 0 && !exited)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Waits for the process to end, at most timeoutMs; its exit status, or
    // -1 when it did not end normally in time.
    int waitForExit(int timeoutMs)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 20)
        {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            juce::Thread::sleep(20);
        }
        return -1;
    }

    void interrupt() const { kill(pid, SIGINT); }

    pid_t pid = -1;

private:
    bool exited = false;
};

// Runs a tool to its end, at most 20 s, and returns its standard output.
inline std::string runTool(const juce::StringArray& command)
{
    juce::StringArray bounded{ "timeout", "20" };
    bounded.addArray(command);
    juce::ChildProcess tool;
    return tool.start(bounded) ? tool.readAllProcessOutput().toStdString() : std::string();
}

// Waits for a top-level window with the title, at most timeoutMs.
inline bool windowShown(const char* title, int timeoutMs)
{
    const std::string quoted = std::string("\"") + title + "\"";
    for (int waited = 0; waited <= timeoutMs; waited += 100)
    {
        if (runTool({ "xwininfo", "-root", "-tree" }).find(quoted) != std::string::npos)
            return true;
        juce::Thread::sleep(100);
    }
    return false;
}
} // namespace editor_process
