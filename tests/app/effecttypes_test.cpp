// Effect types picked as the user picks them, in the type chooser the
// effects rack's "Type" button opens, against the console stand-in and with
// every core busy. The console answers a request for a slot's values with
// the type it holds when the request comes: after every pick the editor
// must hold the console's values of the new type. Needs a display and the
// private network namespace.
#include "mainview_fixture.h"

#include "common/busy_loops.h"
#include "common/callout_boxes.h"
#include "common/effect_slots.h"
#include "common/peer_mouse.h"
#include "standin/ConsoleStandin.h"

#include "channel/ChannelSection.h"
#include "effects/ChannelFx.h"
#include "effects/FxRackSelect.h"
#include "link/OscCom.h"
#include "link/TickNeed.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace effect_slots;

void pump(int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); }

// Runs the message loop until done, for at most timeoutMs.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const juce::uint32 end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done() && juce::Time::getMillisecondCounter() < end)
        pump(5);
    return done();
}

std::string parPath(int slot) { return "fx/" + std::to_string(slot + 1) + "/par"; }

class EffectTypesTest : public MainViewFixture
{
protected:
    void SetUp() override
    {
        MainViewFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(console.start());
        osc_comm->findDevice("127.0.0.1");
        osc_comm->connected = true;
    }

    void TearDown() override
    {
        callout_closeAll();
        pump(50);
        if (osc_comm != nullptr)
            osc_comm->connected = false;
        MainViewFixture::TearDown();
    }

    // Shows the rack tab that holds slot and opens the slot's type chooser
    // with the column's "Type" button.
    Cfxrackselect* openChooser(int slot)
    {
        auto* section = static_cast<ChannelSection*>(view->channelEditor());
        const int tab = slot < 4 ? TAB_FXA : TAB_FXB;
        section->selectTab(tab);
        Cchanfx* rack = section->effectsRack(tab);
        if (rack == nullptr)
            return nullptr;
        rack->buttonClicked(&rack->column[static_cast<size_t>(slot % 4)].typeButton);
        pumpUntil([] { return !callout_boxes().empty(); }, 2000);
        const auto boxes = callout_boxes();
        if (boxes.size() != 1)
            return nullptr;
        // The box closes when the program loses the focus, as when the user
        // turns to another program.
        boxes[0]->toFront(true);
        pumpUntil([] { return juce::Process::isForegroundProcess(); }, 2000);
        return callout_content<Cfxrackselect>(boxes[0]);
    }

    // A click on the row's picture, through the chooser's window.
    void clickRow(Cfxrackselect& chooser, int row)
    {
        chooser.list.scrollToEnsureRowIsOnscreen(row);
        const juce::Point<int> inList = chooser.list.getRowPosition(row, true).getCentre().withX(120);
        juce::ComponentPeer* peer = chooser.getPeer();
        ASSERT_NE(peer, nullptr);
        mouse.click(*peer, peer->globalToLocal(chooser.list.localPointToGlobal(inList).toFloat()), {});
    }

    size_t requestsFor(int slot) const
    {
        size_t n = 0;
        for (const standin::Received& r : console.receivedWith("/node"))
        {
            const std::vector<std::string> args = r.arguments();
            n += !args.empty() && args[0] == parPath(slot) ? 1 : 0;
        }
        return n;
    }

    standin::ConsoleStandin console;
    PeerMouse mouse;
};

// 52 picks over four slots of both tabs: reverbs, delays, modulation,
// equalisers, dynamics and the rest. Each pick asks the console for the new
// type's values; the console's answer must be what the editor then holds.
// As a user's picks, they come a moment apart: the subscription thread,
// idle meanwhile unless a tap button blinks, turns at once for the request.
TEST_F(EffectTypesTest, EveryPickLeavesTheEditorWithTheConsolesValuesOfTheNewType)
{
    const struct
    {
        int slot;
        std::vector<std::string> types;
    } slots[] = {
        // FX 3 and FX 4 start with a delay and a chorus, whose tap buttons
        // blink; each slot ends on an effect without one.
        { 2, { "PLAT", "DLY", "HALL", "ROOM", "3TAP", "AMBI", "GEQ", "CHAM", "CRS", "VREV", "LIM", "RPLT", "PIT" } },
        { 3, { "HALL", "FLNG", "PLAT", "GATE", "4TAP", "RVRS", "TEQ2", "VRM", "D/RV", "ENH", "MODD", "DES", "CMB" } },
        { 1, { "DLY", "PLAT", "DLY", "HALL", "ROOM", "PIT2", "GEQ2", "CR/R", "AMP", "ULC2", "DIMC", "SON", "EDI" } },
        { 5, { "GEQ", "PHAS", "TEQ", "LIM", "FILT", "DES", "ENH", "PAN", "P1A", "EXC", "SUB", "AMP", "DRV" } },
    };
    const BusyLoops busy(juce::SystemStats::getNumCpus());
    ASSERT_GT(busy.size(), 0u);
    int picks = 0;
    for (const auto& s : slots)
    {
        SCOPED_TRACE("FX " + std::to_string(s.slot + 1));
        juce::Component::SafePointer<Cfxrackselect> chooser;
        Cparam* type = root->fxunits[s.slot]->type;
        for (const std::string& name : s.types)
        {
            const int row = positionOf(s.slot, name);
            ASSERT_GE(row, 0) << name;
            ASSERT_NE(row, type->value) << name;
            // A moment between picks; the tap buttons of an effect before
            // stop blinking.
            pumpUntil([] { return !TickNeed::anyHeld(); }, 500);
            pump(100);
            const size_t asked = requestsFor(s.slot);
            // Opened again when the program lost the focus meanwhile, which
            // closes it.
            if (chooser == nullptr)
                chooser = openChooser(s.slot);
            ASSERT_NE(chooser, nullptr) << name;
            clickRow(*chooser, row);
            ASSERT_EQ(type->value, row) << name;
            ++picks;
            // Bounded: a reply to a request that overtook the type never
            // makes the two equal.
            const bool same = pumpUntil(
                [&] {
                    return requestsFor(s.slot) > asked && editorValues(s.slot) == console.nodeLine(parPath(s.slot));
                },
                5000);
            ASSERT_TRUE(same) << name << ":\neditor  " << editorValues(s.slot) << "console "
                              << console.nodeLine(parPath(s.slot));
        }
        callout_closeAll();
        pumpUntil([] { return callout_boxes().empty(); }, 2000);
    }
    EXPECT_GE(picks, 50);
}
} // namespace
