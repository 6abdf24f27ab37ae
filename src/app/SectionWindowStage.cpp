/*
 * Passes a record on to the section of each open section window, walking a fixed table that pairs
 * a window entry with its module.
 */
#include "SectionWindowStage.h"

#include "MainContentComponent.h"
#include "ToolWindow.h"

#include "pageapi/SectionTarget.h"

namespace
{
struct SectionWindow
{
    int entry;
    // The address of the module pointer, not its value: the pointer is read anew at each record,
    // so a section built later is found.
    juce::Component* const* section;
};

// In the order the sections hear of a record.
const SectionWindow sectionWindows[] = {
    { winstate::buses1, &pBusesModule[0] }, { winstate::buses2, &pBusesModule[1] },
    { winstate::matrix, &pMatrixModule },   { winstate::dcas, &pDcasModule },
    { winstate::user1, &pUserModule[0] },   { winstate::user2, &pUserModule[1] },
    { winstate::dcaspill, &pDcaSpillModule },
};
} // namespace

void SectionWindowStage::processMessage(sMSG* record)
{
    for (const SectionWindow& w : sectionWindows)
    {
        if (toolwindow_find(w.entry) == nullptr)
            continue;
        if (auto* section = dynamic_cast<SectionTarget*>(*w.section))
        {
            sMSG copy = *record;
            section->processMessage(&copy);
        }
    }
}
