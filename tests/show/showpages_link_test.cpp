// The show pages with a console connected: the "/-show" values and show
// commands they send, since the queue never sends those itself, and that
// only for the editor's own edits. Run in a private network namespace.
#include "showlink.h"
#include "showpages.h"

#include "common/param_text.h"
#include "common/records.h"
#include "model/local.h"
#include "model/show.h"
#include "show/cuecontrol.h"
#include "show/scenecontrol.h"
#include "show/scenesafes.h"
#include "show/scenesmidi.h"
#include "show/snippetcontrol.h"

#include <functional>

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
    // Everything the console heard at path, once all sent so far has come.
    Args heard(const Cparam* p)
    {
        settle();
        EXPECT_TRUE(greetConsole(console)) << "what was sent reaches the console";
        return argumentsOf(p->path);
    }
    // Waits until everything sent so far has come: the stand-in's greeting,
    // sent last, comes last.
    void heardAll() { ASSERT_TRUE(greetConsole(console)); }
};

// A change the console made comes back to a page as the console's record:
// shown, never sent back, since an echo could overwrite a newer change made
// there meanwhile; the same change made in the editor is sent.
TEST_F(ShowPagesLink, TheConsolesChangesAreNotSentBackTheEditorsAre)
{
    Csceneentry& scene = *root->show->showfile->scenes[2];
    Cbitentry& snippet = *root->show->showfile->snippets[3];
    scene.hasdata->setInt(1);
    snippet.hasdata->setInt(1);
    cue(0).numb->setInt(100);
    cue(0).miditype->setInt(3);
    CueControl cues(false);
    SceneControl scenes(false);
    scenes.selectedScene = 2;
    SnippetControl snippets(false);
    snippets.selectedSnippet = 3;
    ScenesMidi midi;
    struct Case
    {
        const char* what;
        std::function<void(const sMSG*)> page;
        Cparam* changed;
        std::string sent; // the address an edit is sent to
    };
    const Case cases[] = {
        { "show name", [&cues](const sMSG* m) { cues.processMessage(m); }, header().nameText, header().nameText->path },
        { "cue name", [&cues](const sMSG* m) { cues.processMessage(m); }, cue(0).nameText, "/rename" },
        { "scene name", [&scenes](const sMSG* m) { scenes.processMessage(m); }, scene.nameText, "/rename" },
        { "scene safes", [&scenes](const sMSG* m) { scenes.processMessage(m); }, scene.safes, scene.safes->path },
        { "snippet name", [&snippets](const sMSG* m) { snippets.processMessage(m); }, snippet.nameText, "/rename" },
        { "cue MIDI", [&midi](const sMSG* m) { midi.processMessage(m); }, cue(0).midipara2, cue(0).midipara2->path },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        heardAll();
        console.clearReceived();
        sMSG change = records_change(c.changed, NODE_SHOW);
        change.spare = RECORD_FROM_CONSOLE;
        c.page(&change);
        heardAll();
        EXPECT_EQ(console.countOf(c.sent), 0u);
        const sMSG own = records_change(c.changed, NODE_SHOW);
        c.page(&own);
        EXPECT_TRUE(console.waitFor(c.sent, 1, 2000)) << "the editor's own edit is sent";
    }
}

// The switches follow the console's mask as the console's change: neither
// the mask nor a switch goes back.
TEST_F(ShowPagesLink, SafesTheConsoleSetAreNotSentBack)
{
    SceneSafes page;
    auto* bus5 = dynamic_cast<tButton*>(buttonLabelled(page, "Bus 05 Send"));
    ASSERT_NE(bus5, nullptr);
    settle();
    sink.clear();
    {
        const ConsoleOrigin fromConsole;
        header().mxsends->setInt(16);
    }
    records_offerFromConsole(page, header().mxsends);
    settle();
    EXPECT_EQ(bus5->param->value, 1);
    EXPECT_EQ(sink.changesOf(bus5->param, true), 1) << "the switch follows as the console's";
    EXPECT_EQ(sink.changesOf(bus5->param, false), 0);
    records_offerFromConsole(page, bus5->param);
    heardAll();
    EXPECT_TRUE(argumentsOf(header().mxsends->path).empty());
}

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
