/*
 * Keeps a list of the live pages and turns it into meter requests: a page enters itself at
 * construction and leaves at destruction, and an ask gathers the batches of those pages into one
 * bit set and sends one request per bit left in it.
 */
#include "pageapi/MeterRequester.h"

#include "link/OscCom.h"
#include "link/OscSubscription.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

static_assert(MeterBatches().size() == osc::meterBatchCount, "one bit per meter batch");

namespace
{
// Never destroyed: windows kept in static handles may leave it after the
// statics of this file are gone.
std::vector<const MeterRequester*>& requesters()
{
    static auto* list = new std::vector<const MeterRequester*>();
    return *list;
}
} // namespace

MeterRequester::MeterRequester() { requesters().push_back(this); }

MeterRequester::~MeterRequester()
{
    auto& list = requesters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool meterrequester_onScreen(const juce::Component& c)
{
    for (const juce::Component* p = &c; p != nullptr; p = p->getParentComponent())
        if (!p->isVisible())
            return false;
    return c.getTopLevelComponent()->isOnDesktop();
}

MeterBatches meterrequesters_shown()
{
    MeterBatches shown;
    // The list is walked in place, so a page must not create or destroy another page in
    // addShownBatches.
    for (const MeterRequester* requester : requesters())
        requester->addShownBatches(shown);
    return shown;
}

void meterrequesters_askAgain()
{
    if (osc_subs == nullptr)
        return;
    MeterBatches wanted = meterrequesters_shown();
    // Batches are bit numbers, so two pages showing batch 5 set one bit and cause one request.
    for (const int batch : osc::defaultMeterBatches)
        wanted.reset(static_cast<size_t>(batch));
    for (size_t batch = 0; batch < wanted.size(); ++batch)
        if (wanted[batch])
            osc_subs->send_metersrequest(static_cast<int>(batch));
}
