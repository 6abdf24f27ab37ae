// One run of a program with a HOME of its own, its standard output and error
// in a file, for the end-to-end tests and the benchmarks that start the real
// editor. Also what they read of a running process: its CPU time and memory.
#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

class ProgramRun
{
public:
    // Started in workingFolder when one is given, else in the caller's.
    ProgramRun(const char* program, const juce::File& home, const std::vector<std::string>& args,
               const juce::File& log, const juce::File& workingFolder = {})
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
        const std::string folder = workingFolder.getFullPathName().toStdString();
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ProgramRun()
    {
        if (pid > 0 && !exited)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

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

    // CPU time of all its threads so far, in ns (the scheduler's own count,
    // finer than the tick-based times); 0 once it has ended.
    int64_t cpuNanoseconds() const
    {
        int64_t total = 0;
        const juce::File tasks("/proc/" + juce::String(pid) + "/task");
        for (const juce::File& task : tasks.findChildFiles(juce::File::findDirectories, false))
            total += task.getChildFile("schedstat").loadFileAsString().upToFirstOccurrenceOf(" ", false, false).getLargeIntValue();
        return total;
    }

    // A field of /proc/<pid>/status in kB, e.g. "VmRSS" or "VmHWM" (the peak).
    int64_t statusKb(const char* field) const
    {
        const juce::StringArray lines = juce::StringArray::fromLines(
            juce::File("/proc/" + juce::String(pid) + "/status").loadFileAsString());
        for (const juce::String& line : lines)
            if (line.startsWith(juce::String(field) + ":"))
                return line.fromFirstOccurrenceOf(":", false, false).trim().getLargeIntValue();
        return 0;
    }

    pid_t pid = -1;

private:
    bool exited = false;
};
