// The safes and cue MIDI pages with a console connected: the "/-show" values
// they send, since the queue never sends those itself. Run in a private
// network namespace.
#include "showlink.h"
#include "showpages.h"

#include "common/records.h"
#include "model/local.h"
#include "model/show.h"
#include "show/scenesafes.h"
#include "show/scenesmidi.h"

namespace
{
using Args = std::vector<std::vector<std::string>>;

class ShowPagesLink : public ShowLink
{
protected:
    static Cshowentry& header() { return *root->show->showfile->header; }
    static Ccueentry& cue(int n) { return *root->show->showfile->cues[n]; }
    template <class Page> static void deliver(Page& page, Cparam* p, int kind)
    {
        records_offer(page, p, kind);
    }
    // Sends on their way; then everything the console heard at path.
    Args heard(const Cparam* p)
    {
        console.waitFor(p->path, 99, 300);
        return argumentsOf(p->path);
    }
};

TEST_F(ShowPagesLink, TickedSafeSendsItsWholeMask)
{
    SceneSafes page;
    header().mxsends->setInt(1);
    auto* s = dynamic_cast<tButton*>(buttonLabelled(page, "Bus 05 Send"));
    ASSERT_NE(s, nullptr);
    s->buttonClicked(s);
    deliver(page, s->param, NODE_LOCAL);
    ASSERT_TRUE(console.waitFor(header().mxsends->path, 1, 1000));
    EXPECT_EQ(heard(header().mxsends), (Args{ { "17" } }));
}

TEST_F(ShowPagesLink, MidiFieldsAreSentOnlyWhereTheModeUsesThem)
{
    ScenesMidi page;
    Ccueentry& c = cue(0);
    c.miditype->setInt(0);
    c.midichan->setInt(5);
    deliver(page, c.midichan, NODE_SHOW); // Off: nothing

    c.miditype->setInt(1);
    deliver(page, c.miditype, NODE_SHOW);
    c.midipara1->setInt(64);
    deliver(page, c.midipara1, NODE_SHOW);
    c.midipara2->setInt(100);
    deliver(page, c.midipara2, NODE_SHOW); // Program Change: no value

    c.miditype->setInt(3);
    deliver(page, c.miditype, NODE_SHOW);
    deliver(page, c.midipara2, NODE_SHOW);
    deliver(page, cue(1).midipara2, NODE_SHOW); // another cue: nothing

    EXPECT_EQ(heard(c.miditype), (Args{ { "1" }, { "3" } }));
    EXPECT_EQ(heard(c.midipara1), (Args{ { "64" } }));
    EXPECT_EQ(heard(c.midipara2), (Args{ { "100" } }));
    EXPECT_TRUE(heard(c.midichan).empty());
    EXPECT_TRUE(heard(cue(1).midipara2).empty());
}
} // namespace
