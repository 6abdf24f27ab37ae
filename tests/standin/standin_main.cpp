// r60-standin: runs the console stand-in on 127.0.0.1 for manual end-to-end
// runs and prints what it receives.
#include "standin/ConsoleStandin.h"
#include "standin/MovingMeters.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) { interrupted = 1; }

void usage()
{
    std::printf("usage: r60-standin [--model M] [--name N] [--firmware F] [--port P] [--seconds S]\n"
                "                   [--unanswered PATH[,PATH...]] [--moving-meters] [--quiet]\n"
                "Listens on 127.0.0.1 (port 10023 unless given) and stops after S seconds (default 600)\n"
                "or on Ctrl-C. Transfer requests for the nodes given with --unanswered get no answer.\n"
                "With --moving-meters every meter batch serves levels that keep moving.\n");
}
} // namespace

int main(int argc, char** argv)
{
    standin::Options options;
    std::vector<std::string> unanswered;
    int port = standin::ConsoleStandin::consolePort;
    bool quiet = false;
    bool movingMeters = false;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--quiet") == 0)
        {
            quiet = true;
            continue;
        }
        if (std::strcmp(arg, "--moving-meters") == 0)
        {
            movingMeters = true;
            continue;
        }
        if (value == nullptr)
        {
            usage();
            return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ? 0 : 1;
        }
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
        else if (std::strcmp(arg, "--unanswered") == 0)
            for (const juce::String& path : juce::StringArray::fromTokens(value, ",", ""))
                unanswered.push_back(path.trim().toStdString());
        else
        {
            usage();
            return 1;
        }
    }
    if (port < 0 || port > 65535 || options.maxRunSeconds <= 0)
    {
        usage();
        return 1;
    }

    standin::ConsoleStandin console(options);
    console.setUnanswered(unanswered);
    if (!console.start(port))
    {
        std::printf("r60-standin: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    std::unique_ptr<standin::MovingMeters> meters;
    if (movingMeters)
        meters = std::make_unique<standin::MovingMeters>(console);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("r60-standin: %s \"%s\" firmware %s on 127.0.0.1:%d\n", options.model.c_str(), options.name.c_str(),
                options.firmware.c_str(), console.getPort());
    std::fflush(stdout);

    size_t shown = 0;
    while (interrupted == 0 && console.isRunning())
    {
        juce::Thread::sleep(50);
        const auto record = console.received();
        for (; shown < record.size(); ++shown)
            if (!quiet)
                std::printf("%10u %s:%d %s (%zu bytes)\n", record[shown].timeMs, record[shown].host.c_str(),
                            record[shown].port, record[shown].address.c_str(), record[shown].bytes.size());
        std::fflush(stdout);
    }
    meters.reset();
    console.stop();
    std::printf("r60-standin: %zu datagrams received\n", shown);
    return 0;
}
