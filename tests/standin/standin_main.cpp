// r60-standin: runs the console stand-in on 127.0.0.1 for manual end-to-end
// runs and prints what it receives.
#include "standin/ConsoleStandin.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A signal handler may write this type, and volatile makes the loop in main read it afresh on each
// pass.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag; stopping the thread or printing is not allowed inside a signal handler, so
// main does both after its loop.
void onSignal(int) { interrupted = 1; }

void usage()
{
    // The text is itself the printf format, so the percent sign in the last example has to be
    // doubled.
    std::printf("usage: r60-standin [--model M] [--name N] [--firmware F] [--port P] [--seconds S]\n"
                "                   [--unanswered PATH[,PATH...]] [--lose PATH[,PATH...]] [--answer LINE]\n"
                "                   [--moving-meters] [--still-meters MS]\n"
                "                   [--script FILE] [--fault WAY,ADDRESS,ARGUMENT,DELAYMS,COUNT,PERCENT]\n"
                "                   [--usb NAME[,NAME...]] [--quiet]\n"
                "Listens on 127.0.0.1 (port 10023 unless given) and stops after S seconds (default 600)\n"
                "or on Ctrl-C. Transfer requests for the nodes given with --unanswered get no answer.\n"
                "--lose: the first request for each node given is lost (a node given twice, twice).\n"
                "--answer LINE: \"/node\" for the node LINE names is answered with LINE as it is (repeatable).\n"
                "--moving-meters: every meter batch carries values that move with time.\n"
                "--still-meters MS: the values --moving-meters gives at MS, held (for screenshots to compare).\n"
                "--script FILE: lines \"MILLISECONDS TEXTLINE\" (e.g. \"1500 /-stat/screen/FX/page FX3\"):\n"
                "  each text line is applied and sent as the console's own change, its time counted\n"
                "  from the editor's first \"/kremote\".\n"
                "--usb: a USB stick with these entries in its folder (\"[NAME]\" for a folder).\n"
                "--fault: the network loses (DELAYMS 0) or holds back DELAYMS the datagrams received (WAY in),\n"
                "  sent (out) or both whose OSC address is ADDRESS and whose first text begins with\n"
                "  ARGUMENT (empty: any), COUNT of them (-1: every one), each with PERCENT chance\n"
                "  (repeatable; e.g. \"out,/status\" loses the first status answer, \"both,,,0,-1,5\" 5 %%).\n");
}
} // namespace

// Reads the options, prepares the console completely, then starts it and prints new datagrams
// until a signal or the time limit. The exit code is 0 after a normal run or a help request and 1
// for a bad option, an unreadable script or a port that cannot be bound.
int main(int argc, char** argv)
{
    standin::Options options;
    std::vector<std::string> unanswered;
    std::vector<std::string> lost;
    std::vector<std::string> answers;
    std::vector<std::string> usbFiles;
    std::vector<standin::ScriptStep> script;
    std::vector<standin::NetworkFault> faults;
    int port = standin::ConsoleStandin::consolePort;
    bool quiet = false;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        // Null when the option is the last word. The two switches without a value are therefore
        // handled before the null check below.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--quiet") == 0)
        {
            quiet = true;
            continue;
        }
        if (std::strcmp(arg, "--moving-meters") == 0)
        {
            options.movingMeters = true;
            continue;
        }
        // The options from here on need a value: a trailing "--port" ends with the usage text and
        // code 1, a trailing "--help" with code 0.
        if (value == nullptr)
        {
            usage();
            return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ? 0 : 1;
        }
        // Steps over the value, so that it is not read as an option in the next round.
        ++i;
        if (std::strcmp(arg, "--model") == 0)
            options.model = value;
        else if (std::strcmp(arg, "--name") == 0)
            options.name = value;
        else if (std::strcmp(arg, "--firmware") == 0)
            options.firmware = value;
        else if (std::strcmp(arg, "--port") == 0)
            port = std::atoi(value);
        else if (std::strcmp(arg, "--seconds") == 0)
            options.maxRunSeconds = std::atoi(value);
        else if (std::strcmp(arg, "--still-meters") == 0)
        {
            // Held values are one moment of the moving ones, so this switches those on too. The
            // time is kept at 0 or more because a negative one means "not held".
            options.movingMeters = true;
            options.stillMetersAtMs = std::max(0, std::atoi(value));
        }
        else if (std::strcmp(arg, "--unanswered") == 0)
            for (const juce::String& path : juce::StringArray::fromTokens(value, ",", ""))
                unanswered.push_back(path.trim().toStdString());
        else if (std::strcmp(arg, "--lose") == 0)
            for (const juce::String& path : juce::StringArray::fromTokens(value, ",", ""))
                lost.push_back(path.trim().toStdString());
        else if (std::strcmp(arg, "--answer") == 0)
            answers.emplace_back(value);
        else if (std::strcmp(arg, "--usb") == 0)
            for (const juce::String& name : juce::StringArray::fromTokens(value, ",", "\""))
                usbFiles.push_back(name.trim().toStdString());
        else if (std::strcmp(arg, "--fault") == 0)
        {
            // One text can yield two faults: with "both" the parser makes one for each way.
            if (!standin::parseFault(value, faults))
            {
                std::printf("r60-standin: --fault %s: not WAY,ADDRESS,ARGUMENT,DELAYMS,COUNT,PERCENT\n", value);
                return 1;
            }
        }
        else if (std::strcmp(arg, "--script") == 0)
        {
            const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(value);
            // Stands for a missing or unreadable file: the condition below then stops before
            // parseScript, which would put its own message here.
            std::string error = "cannot read the file";
            // Read as bytes: texts go out as written, 8-bit as a console's are.
            juce::MemoryBlock bytes;
            if (!file.existsAsFile() || !file.loadFileAsData(bytes) ||
                !standin::parseScript(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()), script,
                                      error))
            {
                std::printf("r60-standin: %s: %s\n", value, error.c_str());
                return 1;
            }
        }
        else
        {
            usage();
            return 1;
        }
    }
    // Port 0 is accepted and lets the system choose. A run time of 0, which atoi also returns for
    // a text that is no number, is refused.
    if (port < 0 || port > 65535 || options.maxRunSeconds <= 0)
    {
        usage();
        return 1;
    }

    // The console takes its own copy of the options, so they must be complete here. What follows
    // is set before start(), so that the first datagram already meets it.
    standin::ConsoleStandin console(options);
    console.setUnanswered(unanswered);
    // One call per entry: a path listed twice loses two answers.
    for (const std::string& path : lost)
        console.loseNextAnswer(path);
    for (const std::string& line : answers)
        console.answerWith(line);
    console.setUsbFiles(usbFiles);
    console.setScript(script);
    for (const standin::NetworkFault& fault : faults)
        console.addFault(fault);
    // On a busy port this can take about 10 seconds, the default retry time, before it fails.
    if (!console.start(port))
    {
        std::printf("r60-standin: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    // Installed only now, so that Ctrl-C during the wait for a busy port still ends the program at
    // once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // The port is asked from the console because the one given may have been 0.
    std::printf("r60-standin: %s \"%s\" firmware %s on 127.0.0.1:%d\n", options.model.c_str(), options.name.c_str(),
                options.firmware.c_str(), console.getPort());
    // Into a pipe or file the output is held in a buffer; flushing lets a calling script read the
    // port right away.
    std::fflush(stdout);

    // Index of the first record not yet printed. It stays valid because nothing here clears the
    // record, which only grows.
    size_t shown = 0;
    // isRunning() turns false when the serving thread reaches maxRunSeconds, so the loop also ends
    // without a signal.
    while (interrupted == 0 && console.isRunning())
    {
        juce::Thread::sleep(50);
        const auto record = console.received();
        // The index moves on in quiet mode too, which keeps the total printed at the end right.
        for (; shown < record.size(); ++shown)
            if (!quiet)
                std::printf("%10u %s:%d %s (%zu bytes)\n", record[shown].timeMs, record[shown].host.c_str(),
                            record[shown].port, record[shown].address.c_str(), record[shown].bytes.size());
        std::fflush(stdout);
    }
    console.stop();
    std::printf("r60-standin: %zu datagrams received\n", shown);
    return 0;
}
