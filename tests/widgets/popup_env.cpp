/*
 * Builds the trees before each pop-up test and deletes them after it, with ui::qmain pointing at
 * the fixture's queue in between. Tests store values with preset, open a box through launch and
 * read what was posted through records. Reading takes the records out, so a second read finds only
 * newer ones.
 */
#include "popup_env.h"
#include "common/fresh_trees.h"
#include "common/records.h"

void PopupTest::SetUp()
{
    freshTrees_build();
    ui::qmain = &queue;
}

void PopupTest::TearDown()
{
    // The host goes first, and the messages its removal raises run while the queue and the trees
    // still exist.
    if (host != nullptr)
    {
        host->removeFromDesktop();
        host.reset();
        pumpMessages();
    }
    ui::qmain = nullptr;
    freshTrees_delete();
}

std::vector<sMSG> PopupTest::records() { return takeRecords(queue); }

int PopupTest::recordsFor(const Cparam* p)
{
    int n = 0;
    for (const sMSG& m : records())
        n += m.payload == p ? 1 : 0;
    return n;
}

void PopupTest::preset(Cparam* p, int value)
{
    p->value = value;
    p->valid = true;
}

void PopupTest::presetBank(int b, const std::vector<int>& list)
{
    for (int k = 0; k < Cuserbank::slots; ++k)
        preset(bank(b)->channel[k], k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : 0);
    preset(bank(b)->count, static_cast<int>(list.size()));
}

std::vector<int> PopupTest::listOf(int b)
{
    std::vector<int> list;
    for (int k = 0; k < bank(b)->count->value; ++k)
        list.push_back(bank(b)->channel[k]->value);
    return list;
}

juce::Component::SafePointer<juce::Component> PopupTest::launch(std::unique_ptr<juce::Component> content)
{
    host = std::make_unique<juce::Component>();
    host->setBounds(100, 100, 200, 60);
    host->addToDesktop(0);
    host->setVisible(true);
    // Taken before the move below, which leaves content null.
    juce::Component::SafePointer<juce::Component> shown(content.get());
    popup_launch(std::move(content), *host);
    pumpMessages();
    return shown;
}
