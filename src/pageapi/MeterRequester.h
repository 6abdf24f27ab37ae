// The meter batches of the pages on screen, asked for again once the link
// is up. A page asks the console for the batches it shows when it is shown,
// but an ask made while the link is down sends nothing and is not kept: a
// window reopened at start, or opened before connecting, would stay empty
// after the link came up. So every page that asks for batches of its own
// also says here which batches it shows, and the link, once it is up and
// has asked for its default batches, has every page on screen asked again
// (the application installs meterrequesters_askAgain for it).
#pragma once

#include <bitset>

namespace juce
{
class Component;
}

using MeterBatches = std::bitset<17>;

class MeterRequester
{
public:
    // Joins the pages that are asked again; message thread only, as is
    // leaving at destruction.
    MeterRequester();
    virtual ~MeterRequester();
    MeterRequester(const MeterRequester&) = delete;
    MeterRequester& operator=(const MeterRequester&) = delete;

    // Adds the batches this page has the console stream while it is on
    // screen, as showing it asks for them; nothing while it is not shown.
    virtual void addShownBatches(MeterBatches& batches) const = 0;
};

// Whether the component is in a window on the desktop, it and every parent
// visible. A minimised window counts: its meters show once it is restored.
bool meterrequester_onScreen(const juce::Component& c);

// The batches the pages on screen show.
MeterBatches meterrequesters_shown();
// Requests every batch that a page on screen shows, each once, in batch
// order, leaving out the link's default batches, which were just asked for.
// Nothing is sent while the link is down.
void meterrequesters_askAgain();
