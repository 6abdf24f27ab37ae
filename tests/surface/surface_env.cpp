#include "surface_env.h"
#include "common/fresh_trees.h"
#include "common/gui_session.h"
#include "common/records.h"

#include "model/application.h"
#include "model/userbank.h"
#include "widgets/lookandfeel.h"

namespace
{
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = gui_startSession();
        look = std::make_unique<DefaultLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        gui.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    std::unique_ptr<DefaultLookAndFeel> look;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
} // namespace

int StripAreaTest::solostateSends = 0;

void pumpMessages(int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds); }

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
    records();
}

void StripAreaTest::TearDown()
{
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
    }
    ADD_FAILURE() << "records kept coming";
}

void StripAreaTest::preset(Cparam* p, int value)
{
    p->value = value;
    p->valid = true;
}

void StripAreaTest::presetBank(int b, const std::vector<int>& list)
{
    for (int k = 0; k < Cuserbank::slots; ++k)
        preset(bank(b)->channel[k], k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : 0);
    preset(bank(b)->count, static_cast<int>(list.size()));
}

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
        const ChannelStrip* strip = section->lower(s);
        if (!strip->isVisible())
            continue;
        const int column = strip->getX() / FaderSection::columnWidth;
        if (column >= 0 && column < section->columnCount())
            columns[static_cast<size_t>(column)] = s;
    }
    return columns;
}
