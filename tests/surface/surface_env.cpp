/*
 * Builds and tears down the world each strip area test runs in, and carries change records from
 * the queue to the stage under test. Set-up makes the trees first, then points ui::qmain at the
 * fixture's queue, then creates the section and its stage. A test changes parameters and calls
 * deliver(), which drains the queue in rounds until one finds it empty.
 */
#include "surface_env.h"
#include "common/fresh_trees.h"
#include "common/gui_environment.h"
#include "common/records.h"

#include "model/application.h"
#include "model/userbank.h"

namespace
{
// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
} // namespace

int StripAreaTest::solostateSends = 0;

void StripAreaTest::SetUp()
{
    freshTrees_build();
    ui::qmain = &queue;
    for (int b = 0; b <= 5; ++b)
        utility_initBank(b);
    solostateSends = 0;
    app_hooks.sendSolostates = [] { ++solostateSends; };
    section = std::make_unique<FaderSection>(nullptr);
    section->setSize(3760, FaderSection::sectionHeight);
    stage = std::make_unique<StripAreaStage>(section.get());
    section->initFaderSection();
    // Drops what the set-up itself posted, so that a test's first delivery carries only its own
    // changes.
    records();
}

void StripAreaTest::TearDown()
{
    // The stage was given a raw pointer to the section, so it goes first.
    stage.reset();
    section.reset();
    app_hooks.sendSolostates = nullptr;
    ui::qmain = nullptr;
    freshTrees_delete();
}

std::vector<sMSG> StripAreaTest::records() { return takeRecords(queue); }

void StripAreaTest::deliver()
{
    // Bounded: a change that kept causing changes would end the test, not hang it.
    for (int round = 0; round < 20; ++round)
    {
        std::vector<sMSG> waiting = records();
        if (waiting.empty())
            return;
        for (sMSG& r : waiting)
            stage->processMessage(&r);
        // What the message loop does once the records are through.
        for (int k = 0; k < StripAreaTarget::strips; ++k)
            if (MixerStrip* ms = section->builtUpper(k))
                ms->rebindIfPending();
    }
    ADD_FAILURE() << "records kept coming";
}

void StripAreaTest::preset(Cparam* p, int value) { freshTrees_preset(p, value); }

void StripAreaTest::presetBank(int b, const std::vector<int>& list) { freshTrees_presetBank(b, list); }

void StripAreaTest::showBank(int b)
{
    prefs()->activebank->setInt(b);
    deliver();
}

std::vector<int> StripAreaTest::shownColumns() const
{
    std::vector<int> columns(static_cast<size_t>(section->columnCount()), -1);
    for (int s = 0; s < StripAreaTarget::strips; ++s)
    {
        const ChannelStrip* strip = section->builtLower(s);
        if (strip == nullptr || !strip->isVisible())
            continue;
        // Integer division turns the left edge into a column number; if two visible strips share a
        // column, the higher strip number wins.
        const int column = section->areaOf(*strip).getX() / FaderSection::columnWidth;
        if (column >= 0 && column < section->columnCount())
            columns[static_cast<size_t>(column)] = s;
    }
    return columns;
}
