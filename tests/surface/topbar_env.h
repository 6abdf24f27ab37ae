// Set-up of the top bar tests: the strip area's trees and queue, a main
// view and channel editor that write down what they are asked, a link whose
// state a test switches, and hooks that write down what the top bar hands on.
#pragma once

#include "surface_env.h"
#include "common/callouts.h"
#include "view_standin.h"

#include "pageapi/TopBarHooks.h"
#include "surface/MainSection.h"

#include <string>
#include <vector>

constexpr int mainStereo = 70;
constexpr int mainMono = 71;

class SwitchableLink : public CqueueLink
{
public:
    bool isConnected() const override { return up; }
    void sendMessage(const void*, int) override {}
    bool up = false;
};

// What the top bar hands on through its hooks.
struct HookLog
{
    inline static std::vector<std::string> calls;
    static std::unique_ptr<juce::Component> popup()
    {
        auto c = std::make_unique<juce::Component>();
        c->setSize(20, 20);
        return c;
    }
    static void install()
    {
        calls.clear();
        topbar_hooks.copy2Buffer = [] { calls.push_back("copy"); };
        topbar_hooks.makePasteSelect = [](int source) {
            calls.push_back("paste " + std::to_string(source));
            return popup();
        };
        topbar_hooks.makePresetSelect = [](int mode, int page) {
            calls.push_back("preset " + std::to_string(mode) + " " + std::to_string(page));
            return popup();
        };
        topbar_hooks.talk_button = [](int t, bool down) {
            calls.push_back("talk " + std::to_string(t) + (down ? " down" : " up"));
        };
        topbar_hooks.rec_tapeButtonPressed = [](int b) { calls.push_back("tape " + std::to_string(b)); };
        topbar_hooks.quillControl_buttonPressed = [](int b) { calls.push_back("card " + std::to_string(b)); };
        topbar_hooks.sendParam = [](Cparam* p) { calls.push_back(std::string("send ") + p->path); };
    }
};

class TopBarTest : public StripAreaTest
{
protected:
    void SetUp() override
    {
        StripAreaTest::SetUp();
        HookLog::install();
        queue.setLink(&link);
        view.editor = &editor;
        editor.tab = TAB_MIXER;
    }

    void TearDown() override
    {
        closePopups();
        top.reset();
        topbar_hooks = TopBarHooks();
        queue.setLink(nullptr);
        StripAreaTest::TearDown();
    }

    // Offers every waiting record to the top bar as the dispatch does, and
    // the records that causes, until none wait.
    void deliverToTop()
    {
        for (int round = 0; round < 20; ++round)
        {
            std::vector<sMSG> waiting = records();
            if (waiting.empty())
                return;
            for (sMSG& r : waiting)
                top->processMessage(&r);
        }
        ADD_FAILURE() << "records kept coming";
    }

    void build()
    {
        top = std::make_unique<MainSection>(&view);
        records();
    }

    void click(juce::Button& b)
    {
        b.triggerClick();
        pumpMessages(5);
    }
    void click(MainSection::ImageButton b) { click(top->images[b]); }

    template <class T> static T* openPopup() { return callouts_find<T>(); }

    static void closePopups()
    {
        callouts_closeAll();
        pumpMessages();
    }

    int recordsFor(const Cparam* p)
    {
        int n = 0;
        for (const sMSG& m : records())
            n += m.payload == p ? 1 : 0;
        return n;
    }

    std::vector<std::string> litMasterSelects() const
    {
        std::vector<std::string> lit;
        for (const auto& b : top->masterSelect)
            if (b->getToggleState())
                lit.push_back(b->getButtonText().toStdString());
        return lit;
    }

    SwitchableLink link;
    EditorStandIn editor;
    ViewStandIn view;
    std::unique_ptr<MainSection> top;
};

