// Set-up of the tests of the channel pages: the console parts the pages read
// back at known values (routing from the local inputs, no links, inserts,
// effects slot inputs or routed aux outputs, confirmations off, every head
// amp adjustable), a question responder, and the dispatch's part: every
// record posted goes to the page under test.
#pragma once

#include "channel_env.h"

#include "channel/ChannelPage.h"
#include "common/records.h"

#include "widgets/alertbox.h"

#include <memory>
#include <string>
#include <vector>

// Answers every question with answer and keeps "title|text" of each.
class ScriptedAlerts : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        asked.push_back((title + "|" + text).toStdString());
        return answer;
    }

    bool answer = false;
    std::vector<std::string> asked;
};

class PageTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        alert_setResponder(&alerts);
        Croutingcfg* routing = root->config->routing;
        quietly(routing->routswitch, 0);
        for (int b = 0; b < Croutingcfg::BLOCK_COUNT; ++b)
            quietly(routing->blocks[b], 0);
        for (int b = 0; b < Croutingcfg::AUX_BLOCK; ++b)
        {
            quietly(routing->blocks[Croutingcfg::IN_FIRST + b], b);
            quietly(routing->blocks[Croutingcfg::PLAY_FIRST + b], b);
        }
        for (Cuserslot* slot : root->config->userrout->in)
            quietly(slot, 0);
        quietly(root->prefs->confirm_general, 0);
        quietly(root->prefs->haflags, 0);
        for (Cparam* link : root->config->links)
            quietly(link, 0);
        for (Cchannel* strip : root->strips)
        {
            if (strip->insert != nullptr)
            {
                quietly(strip->insert->sel, 0);
                quietly(strip->insert->pos, 0);
            }
            if (strip->dyn != nullptr)
                quietly(strip->dyn->pos, 0);
        }
        for (Cfxunit* unit : root->fxunits)
            if (unit->source != nullptr)
            {
                quietly(unit->source->l, 0);
                quietly(unit->source->r, 0);
            }
        for (int aux = 0; aux < 6; ++aux)
            quietly(root->outputs[16 + aux]->src, 0);
    }

    void TearDown() override
    {
        alert_setResponder(nullptr);
        ChannelTest::TearDown();
    }

    // Hands the page every record waiting, as the dispatch does, until no
    // more come.
    void deliverTo(ChannelPage& page)
    {
        for (int round = 0; round < 10; ++round)
        {
            std::vector<sMSG> records = takeRecords(*queue);
            if (records.empty())
                return;
            for (sMSG& m : records)
                page.processMessage(&m);
        }
        FAIL() << "records keep coming";
    }

    FakeMainView view;
    ScriptedAlerts alerts;
};

// The same with one page of kind Page, width pixels wide, built anew for
// each test.
template <class Page, int width>
class OnePageTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        page = std::make_unique<Page>(&view);
        page->setBounds(0, 0, width, 306);
    }

    void TearDown() override
    {
        page.reset();
        PageTest::TearDown();
    }

    void deliver() { deliverTo(*page); }

    // Binds the page to strip and hands it what the binding posted.
    void bind(int strip)
    {
        page->setParams(strip);
        deliver();
    }

    std::unique_ptr<Page> page;
};
