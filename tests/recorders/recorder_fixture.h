// The recorders' commands with a console connected: the link fixture aimed
// at a silent stand-in on 127.0.0.1 and the warnings kept. Run in a private
// network namespace.
#pragma once

#include "common/recording_alerts.h"
#include "link/linkfixture.h"
#include "standin/ConsoleStandin.h"

#include "model/local.h"
#include "model/prefs.h"
#include "model/root.h"

#include <string>
#include <vector>

class RecorderLink : public linktest::LinkFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(console.start()) << "run inside a private network namespace";
        console.setSilent(true);
        connect();
        alert_setResponder(&alerts);
        for (Cparam* p : { root->urec->srate, root->prefs->clockrate })
            p->setInt(0);
    }
    void TearDown() override { alert_setResponder(nullptr); }

    // The commands that reached the console since the last call, each as
    // "address value"; waits until count have come, or briefly for none.
    std::vector<std::string> commands(size_t count = 0)
    {
        const auto end = juce::Time::getMillisecondCounter() + (count > 0 ? 3000u : 100u);
        std::vector<std::string> found;
        for (;;)
        {
            found.clear();
            for (const standin::Received& r : console.received())
                if (r.address.rfind("/-", 0) == 0)
                    found.push_back(r.address + " " + joined(r.arguments()));
            if ((count > 0 && found.size() >= count) || juce::Time::getMillisecondCounter() >= end)
                break;
            juce::Thread::sleep(5);
        }
        console.clearReceived();
        return found;
    }

    void setMarkers(const std::vector<int>& times)
    {
        for (size_t i = 0; i < times.size(); ++i)
            root->urec->marker[i]->time->setInt(times[i]);
        root->urec->markermax->setInt(static_cast<int>(times.size()));
    }

    standin::ConsoleStandin console;
    RecordingAlerts alerts;

private:
    static std::string joined(const std::vector<std::string>& arguments)
    {
        std::string text;
        for (const std::string& a : arguments)
            text += (text.empty() ? "" : " ") + a;
        return text;
    }
};
