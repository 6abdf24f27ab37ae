/*
 * Checks the application logic behind solo, cue mix, head amp lookup, undo and the show buttons by
 * setting parameters in the global trees, calling one function and reading back the parameters and
 * globals it changed. Most tests walk a table of cases, and because the trees keep their values
 * from case to case, each loop sets or restores what its cases depend on. settle() is called
 * between setup and check where pending changes must not be counted or missed. One undo test
 * replaces the fixture's queue with a real queue thread.
 */
#include "console_fixture.h"

#include <chrono>
#include <cstring>
#include <regex>
#include <set>
#include <thread>

namespace
{
class ApplicationTest : public ConsoleFixture
{
protected:
    // Collects every solo switch that is on, so a comparison also catches strips that should have
    // been switched off.
    std::set<int> soloedStrips() const
    {
        std::set<int> on;
        for (int k = 0; k < Cstate::soloSwitches; ++k)
            if (root->stat->solosw[k]->value != 0)
                on.insert(k);
        return on;
    }

    static std::vector<int> cueList() { return std::vector<int>(cuesrc, cuesrc + cueSources); }

    // A list as the helper leaves it: unused entries -1.
    static std::vector<int> padded(std::vector<int> entries)
    {
        entries.resize(cueSources, -1);
        return entries;
    }

    // Clears all switches before setting the listed ones, so the result does not depend on what
    // was soloed earlier. An empty list leaves nothing soloed.
    void soloOnly(std::initializer_list<int> strips)
    {
        for (Cparam* sw : root->stat->solosw)
            sw->setInt(0);
        for (int k : strips)
            root->stat->solosw[k]->setInt(1);
        settle();
    }
};

// ---------------------------------------------------------------- solo_selectsingle

struct SelectCase
{
    const char* what;
    std::vector<int> soloedBefore;
    std::vector<int> linkedPairs; // left strip of each linked pair
    int strip;
    // All strips soloed afterwards, not just the ones added.
    std::set<int> expected;
};

// Selecting replaces the whole solo selection, except that a strip already soloed clears
// everything, even when others are soloed with it: 4 and 10 soloed, then 4 selected, leaves
// nothing. A linked pair is soloed together from either side.
TEST_F(ApplicationTest, SoloSelectSingleSolosOneStripAndItsLinkedPartner)
{
    const SelectCase cases[] = {
        { "a strip alone", {}, {}, 4, { 4 } },
        { "replaces other solos", { 9, 50 }, {}, 4, { 4 } },
        { "the only soloed strip switches all off", { 4 }, {}, 4, {} },
        { "an already soloed strip switches all off", { 4, 10 }, {}, 4, {} },
        { "channel 3 linked with 4", {}, { 2 }, 2, { 2, 3 } },
        { "right strip of a linked pair", {}, { 2 }, 3, { 2, 3 } },
        { "a DCA", { 1 }, {}, 75, { 75 } },
        { "main stereo has no partner", {}, {}, 70, { 70 } },
    };
    for (const SelectCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (Cparam* link : root->config->links)
            link->setInt(0);
        // There is one link switch for two strips, so left strip 2 uses links[1].
        for (int left : c.linkedPairs)
            root->config->links[left / 2]->setInt(1);
        soloOnly({});
        for (int k : c.soloedBefore)
            root->stat->solosw[k]->setInt(1);
        settle();
        // Reset only after settling, so that messages caused by the setup are not counted as the
        // function's own.
        solostatesSent = 0;
        solo_selectsingle(c.strip, false);
        settle();
        EXPECT_EQ(soloedStrips(), c.expected);
        EXPECT_GE(solostatesSent, 1);
    }
}

// ---------------------------------------------------------------- solo_setupcuemix

struct CueCase
{
    const char* what;
    std::vector<int> soloed;
    bool chAfl;
    bool busAfl;
    std::vector<std::pair<int, int>> dcaBits; // strip, dca bits
    // An empty list means that nothing is soloed. A single -1 means that a solo is on but yields
    // no source; both give the same padded cue list, but a different solo state.
    std::vector<int> expected;
};

// A channel solo hides DCA and bus solos, and a bus solo hides matrices. After the fader, 256 is
// added to the strip index: 4 becomes 260 and 70 becomes 326. Main stereo takes two entries, 70
// twice, while M/C takes one and comes first. A DCA stands for its members: bit value 2 is DCA 2,
// so strip 5 with value 1 is left out.
TEST_F(ApplicationTest, CueListFollowsTheSoloSwitchesFamilyByFamily)
{
    std::vector<int> sixteen;
    for (int k = 0; k < 16; ++k)
        sixteen.push_back(k);
    // Strip 16 is one more than the list can hold. The expected list is still the first sixteen,
    // so the extra one must neither replace an entry nor be written past the end.
    std::vector<int> seventeen = sixteen;
    seventeen.push_back(16);
    const CueCase cases[] = {
        { "nothing soloed", {}, false, false, {}, {} },
        { "channel 5 and bus 2: buses ignored", { 4, 49 }, false, false, {}, { 4 } },
        { "channel solo after the fader", { 4, 40 }, true, false, {}, { 260, 296 } },
        { "DCA 2 with channels 1, 2 and main stereo", { 73 }, false, false,
          { { 0, 2 }, { 1, 2 }, { 70, 2 }, { 5, 1 } }, { 0, 1, 70, 70 } },
        { "DCA solo ignored while a channel is soloed", { 73, 7 }, false, false, { { 0, 2 } }, { 7 } },
        { "a DCA without members", { 72 }, false, false, {}, { -1 } },
        { "main LR after the fader", { 70 }, false, true, {}, { 326, 326 } },
        { "main M/C before LR", { 70, 71 }, false, false, {}, { 71, 70, 70 } },
        { "bus 2 after the fader", { 49 }, false, true, {}, { 305 } },
        { "matrices ignored while a bus is soloed", { 64, 50 }, false, false, {}, { 50 } },
        { "a matrix", { 65 }, false, false, {}, { 65 } },
        { "sixteen channels fill the list", sixteen, false, false, {}, sixteen },
        { "a seventeenth is ignored", seventeen, false, false, {}, sixteen },
    };
    for (const CueCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        root->config->solo->chmode->setInt(c.chAfl ? 1 : 0);
        root->config->solo->busmode->setInt(c.busAfl ? 1 : 0);
        // Memberships from the previous case would add sources to a DCA solo, so all are cleared
        // before this case's bits are set.
        for (int k = 0; k < Croot::stripCount; ++k)
            strip(k)->grp->dca->setInt(0);
        for (const auto& [s, bits] : c.dcaBits)
            strip(s)->grp->dca->setInt(bits);
        for (Cparam* sw : root->stat->solosw)
            sw->setInt(0);
        for (int k : c.soloed)
            root->stat->solosw[k]->setInt(1);
        solo_setupcuemix();
        // Compares the unused entries too, so a source left over from a longer list is found.
        EXPECT_EQ(cueList(), padded(c.expected));
        EXPECT_EQ(root->stat->solo->value, c.expected.empty() ? 0 : 1);
    }
}

// ---------------------------------------------------------------- get_headamp

struct HeadampCase
{
    const char* what;
    // Applied in order, so a later entry for the same parameter wins, and put back after the case.
    std::vector<std::pair<Cparam*, int>> settings;
    // Counted from 0: 0-31 are the channel inputs, 32-37 the auxiliary inputs, and other values
    // have no head amp.
    int source;
    // When true, the lookup must return nothing for a head amp that may not be changed from here.
    bool adjustable;
    int expected; // head amp number, -1 none
};

// Local head amps start at 0, port A at 32, port B at 80 and the card at 128. Channel 10 is the
// second input of its block, so with A1-8 it gets 32 + 1 = 33; channel 17 with B9-16 gets 80 + 8 =
// 88. User slots count from 1 and use 0 for none, so a slot holding 5 gives head amp 4.
TEST_F(ApplicationTest, HeadampOfASourceFollowsTheActiveInputRouting)
{
    const Croutingcfg* r = root->config->routing;
    Cuserslot* const* uin = root->config->userrout->in;
    Cparam* inAux = r->blocks[Croutingcfg::AUX_BLOCK];
    Cuserslot* const* uout = root->config->userrout->out;
    using Settings = std::vector<std::pair<Cparam*, int>>;
    // The six output blocks of a port, all sending one group.
    auto portBlocks = [r](int first, int group) {
        Settings s;
        for (int b = first; b < first + 6; ++b)
            s.emplace_back(r->blocks[b], group);
        return s;
    };
    // Takes the first list by value, so the shared base lists stay unchanged when a case adds its
    // own settings.
    auto with = [](Settings s, const Settings& more) {
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    // The last entry replaces group 1 by group 0 in one block. Group 0 carries the local head amp
    // 3 the cases ask for; with group 1 alone it is not sent and stays adjustable.
    const Settings portAOthers = with(portBlocks(Croutingcfg::AES50A_FIRST, 1), { { r->blocks[5], 0 } });
    const Settings portANone = portBlocks(Croutingcfg::AES50A_FIRST, 1);
    // Group 26 takes its signals from the user output slots. Slot 4 holding 7 sends head amp 6,
    // which blocks it; holding 8 it sends head amp 7, and 6 stays adjustable.
    const Settings portBUser = portBlocks(Croutingcfg::AES50B_FIRST, 26);
    // A bit mask in these cases: 2 turns preamp control off, 4 turns on the sharing check for port
    // A and 8 the one for port B.
    Cparam* haflags = root->prefs->haflags;
    Cparam* portA = root->stat->aes50A;
    Cparam* portB = root->stat->aes50B;
    const HeadampCase cases[] = {
        { "channel 1 from AN1-8", {}, 0, false, 0 },
        { "channel 10 from A1-8", { { r->blocks[1], 4 } }, 9, false, 33 },
        { "channel 17 from B9-16", { { r->blocks[2], 11 } }, 16, false, 88 },
        { "channel 1 from CARD25-32", { { r->blocks[0], 19 } }, 0, false, 152 },
        { "user input slot holding 0", { { r->blocks[0], 20 } }, 0, false, -1 },
        { "user input slot holding 5", { { r->blocks[0], 20 }, { uin[0], 5 } }, 0, false, 4 },
        { "user input slot 10 via UIN9-16", { { r->blocks[0], 21 }, { uin[9], 160 } }, 1, false, 159 },
        { "play set when switched to PLAY",
          { { r->routswitch, 1 }, { r->blocks[Croutingcfg::PLAY_FIRST], 5 } }, 3, false, 43 },
        { "aux 1 from AN1-4", { { inAux, 2 } }, 32, false, 0 },
        { "aux 4 from AN1-4", { { inAux, 2 } }, 35, false, 3 },
        { "aux 5 not routed by AN1-4", { { inAux, 2 } }, 36, false, -1 },
        { "aux 6 not routed by AN1-4", { { inAux, 2 } }, 37, false, -1 },
        { "aux sockets have no head amp", { { inAux, 0 } }, 32, false, -1 },
        { "aux 6 from A1-6", { { inAux, 6 } }, 37, false, 37 },
        { "aux 1 from B1-2", { { inAux, 7 } }, 32, false, 80 },
        { "aux 2 from CARD1-2", { { inAux, 10 } }, 33, false, 129 },
        { "aux 2 from UIN1-4", { { inAux, 14 }, { uin[1], 50 } }, 33, false, 49 },
        { "aux 3 not routed by UIN1-2", { { inAux, 13 }, { uin[2], 50 } }, 34, false, -1 },
        { "beyond the aux inputs", {}, 38, false, -1 },
        { "no source", {}, -1, false, -1 },
        { "local preamp adjustable", {}, 5, true, 5 },
        { "unknown stage box not adjustable", { { r->blocks[0], 4 } }, 0, true, -1 },
        { "preamp control off", { { haflags, 2 } }, 0, true, -1 },
        { "shared on port A sent out", with(portAOthers, { { haflags, 4 }, { portA, 'B' } }), 3, true, -1 },
        { "shared on port A, not sent", with(portANone, { { haflags, 4 }, { portA, 'B' } }), 3, true, 3 },
        { "port A check off", with(portAOthers, { { portA, 'B' } }), 3, true, 3 },
        { "port A device shares nothing", with(portAOthers, { { haflags, 4 }, { portA, 'E' } }), 3, true, 3 },
        { "shared on port B through a user output",
          with(portBUser, { { haflags, 8 }, { portB, 'e' }, { uout[4], 7 } }), 6, true, -1 },
        { "port B user output holding another head amp",
          with(portBUser, { { haflags, 8 }, { portB, 'e' }, { uout[4], 8 } }), 6, true, 6 },
    };
    for (const HeadampCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const auto& [p, v] : c.settings)
        {
            // The port parameters hold text, so for them the table's number is a character code
            // and is passed on as a string of length one.
            if (p->kind == PARAM_STRING)
            {
                const char text[2] = { static_cast<char>(v), 0 };
                p->setString(text, 1);
            }
            else
                p->setInt(v);
        }
        Cheadamp* h = get_headamp(c.source, c.adjustable);
        EXPECT_EQ(h == nullptr ? -1 : h->index, c.expected);
        // Without this a routing or flag would leak into the next case, whose table entry lists
        // only what differs from 0. The cast gives both arms of the conditional the type void.
        for (const auto& [p, v] : c.settings)
            p->kind == PARAM_STRING ? (void)p->setString("", 0) : p->setInt(0);
        settle();
    }
}

// ---------------------------------------------------------------- undo

TEST_F(ApplicationTest, UndoPointTakesTheWholeConsoleTreeAndTheTime)
{
    state_createUndoPoint();
    settle();
    // The lower bound shows that a whole tree was written and not a few values. The upper bound
    // leaves room for the terminating zero, which the length does not count.
    EXPECT_GT(state_undoavail, 10000);
    EXPECT_LT(state_undoavail, state_undosize);
    EXPECT_EQ(static_cast<int>(std::strlen(state_undobuffer)), state_undoavail);
    EXPECT_NE(std::strstr(state_undobuffer, "/ch/01/config "), nullptr);
    // The editor's own preferences are not part of the console state, so an undo must not bring
    // them back.
    EXPECT_EQ(std::strstr(state_undobuffer, "/-guiprefs"), nullptr);
    EXPECT_TRUE(std::regex_match(state_undotime, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
    // 1 means that the editor holds the undo text, 2 that the console holds the undo point, and 0
    // that there is none.
    EXPECT_EQ(local->undopoint->value, 1);
}

// Writes the whole tree as text with the same size limit as the undo buffer, so that two console
// states can be compared in one step.
std::string consoleText()
{
    std::vector<char> text(state_undosize);
    const int length = root->getAllParams(text.data(), 0, 0, state_undosize);
    return std::string(text.data(), static_cast<size_t>(length));
}

TEST_F(ApplicationTest, UndoRestoresEveryValueThroughTheQueueThread)
{
    queue.reset();
    CmessageQueue thread(nullptr, root);
    // Changes now go to this queue. Its thread is started only after the button has been pressed,
    // so the restored values wait there until then.
    ui::qmain = &thread;
    // Effect slots get their parameter layout from their type.
    for (Cfxunit* fx : root->fxunits)
        fx->update();
    const std::string before = consoleText();
    state_createUndoPoint();
    strip(0)->mix->fader->setInt(100);
    strip(5)->config->nameText->setString("Kick", 4);
    root->config->muteGroups[2]->setInt(1);
    root->headamps[40]->gain->setInt(99);
    root->fxunits[1]->type->setInt(3);
    // Without a visible change the final comparison would hold even if undo did nothing.
    ASSERT_NE(consoleText(), before);

    confirm.answer = true;
    scene_buttonFunction(2);
    ASSERT_EQ(confirm.questions.size(), 1u);
    EXPECT_EQ(confirm.questions[0],
              std::string("Restore console state?|Before last cue load: ") + state_undotime + "|Ok|Cancel");
    // The undo point is used up as soon as the button function returns, before the thread has
    // applied anything.
    EXPECT_EQ(state_undoavail, 0);
    EXPECT_EQ(local->undopoint->value, 0);

    thread.startThread();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The thread needs an unknown time to work through the queue, so the state is polled every 20
    // ms and given up after 20 seconds.
    while (consoleText() != before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The thread is stopped before the global pointer is cleared, and the pointer is cleared
    // before the local queue object goes out of scope.
    thread.stopThread(2000);
    ui::qmain = nullptr;
    EXPECT_EQ(consoleText(), before);

    scene_buttonFunction(2);
    // The count is still the one question from the first press.
    EXPECT_EQ(confirm.questions.size(), 1u) << "nothing left to undo, nothing asked";
}

TEST_F(ApplicationTest, CancelledUndoKeepsTheSnapshot)
{
    state_createUndoPoint();
    const int length = state_undoavail;
    strip(0)->mix->fader->setInt(100);
    settle();
    confirm.answer = false;
    scene_buttonFunction(2);
    settle();
    EXPECT_EQ(confirm.questions.size(), 1u);
    EXPECT_EQ(state_undoavail, length);
    EXPECT_EQ(local->undopoint->value, 1);
    // The changed fader stays as it is, so nothing was restored before the answer was known.
    EXPECT_EQ(strip(0)->mix->fader->value, 100);
}

// Here the console does the restoring, so the button only sets doundo and clears the undo point.
// Both happen without a connection too, but then no message leaves. Cancel changes neither.
TEST_F(ApplicationTest, UndoHeldByTheConsoleAsksAndSendsDoundo)
{
    struct Case
    {
        bool answer;
        bool connected;
        int doundo;
        int undopoint;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { true, true, 1, 0, { "/-action/doundo" } },
        { true, false, 1, 0, {} },
        { false, true, 0, 2, {} },
    };
    for (const Case& c : cases)
    {
        root->action->doundo->setInt(0);
        local->undopoint->setInt(2);
        settle();
        // Setting doundo back and marking the undo point may send messages themselves, so the log
        // is emptied after they have settled.
        link.addresses.clear();
        confirm.questions.clear();
        confirm.answer = c.answer;
        link.connected = c.connected;
        scene_buttonFunction(2);
        settle();
        ASSERT_EQ(confirm.questions.size(), 1u);
        EXPECT_EQ(confirm.questions[0], "Restore console state?|Before last cue or scene load.|Ok|Cancel");
        EXPECT_EQ(root->action->doundo->value, c.doundo);
        EXPECT_EQ(local->undopoint->value, c.undopoint);
        EXPECT_EQ(link.addresses, c.sent);
    }
    local->undopoint->setInt(0);
    confirm.questions.clear();
    scene_buttonFunction(2);
    EXPECT_TRUE(confirm.questions.empty());
}

// ---------------------------------------------------------------- show buttons

class SceneButtonTest : public ApplicationTest
{
protected:
    SceneButtonTest()
    {
        // Editor show: cues 0-4 numbered, cue 2 skipped; scenes 2 and 7 and
        // snippet 40 hold data. Console show: scene 11 only.
        Cshowfile* pc = root->pcshow->showfile;
        // Numbers 100 to 500 mark the first five cues as used, which makes cue 4 the last one Next
        // can reach.
        for (int c = 0; c < 5; ++c)
            pc->cues[c]->numb->setInt(100 * (c + 1));
        pc->cues[2]->skip->setInt(1);
        pc->scenes[2]->hasdata->setInt(1);
        pc->scenes[7]->hasdata->setInt(1);
        pc->snippets[40]->hasdata->setInt(1);
        root->show->showfile->scenes[11]->hasdata->setInt(1);
        settle();
    }
};

struct ButtonCase
{
    const char* what;
    int mode;        // the editor's show-control preference
    int consoleMode; // /-prefs/show_control
    int start;
    // 0 is previous and 1 is next.
    int button;
    int expected;
};

// The search passes over skipped cues and empty entries and stays put when it finds nothing: from
// cue 1, Next passes skipped cue 2 and lands on 3, and from scene 7 it stays on 7.
TEST_F(SceneButtonTest, PreviousAndNextMoveTheSelection)
{
    const ButtonCase cases[] = {
        { "previous cue skips a skipped cue", 0, 0, 3, 0, 1 },
        { "previous at cue 0 does nothing", 0, 0, 0, 0, 0 },
        { "previous reaches cue 0", 0, 0, 1, 0, 0 },
        { "next cue skips a skipped cue", 0, 0, 1, 1, 3 },
        { "next on the last used cue does nothing", 0, 0, 4, 1, 4 },
        { "next at cue 499 does nothing", 0, 0, 499, 1, 499 },
        { "previous scene with data", 1, 0, 5, 0, 2 },
        { "next scene with data", 1, 0, 2, 1, 7 },
        { "next after the last scene with data", 1, 0, 7, 1, 7 },
        { "next snippet with data", 2, 0, 0, 1, 40 },
        { "previous snippet without any", 2, 0, 30, 0, 30 },
        { "console show, scenes by the console's mode", 3, 1, 0, 1, 11 },
        { "console show has no cues", 3, 0, 0, 1, 0 },
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        root->guiprefs->show_control[0]->setInt(c.mode);
        root->prefs->show_control->setInt(c.consoleMode);
        // Mode 3 stands for the console's show: the second set of controls is used, and the
        // console's own mode then decides between cues (0), scenes (1) and snippets (2). In the
        // other modes the editor's preference names the kind directly.
        const int set = c.mode == 3 ? 1 : 0;
        const int kind = c.mode == 3 ? c.consoleMode : c.mode;
        Cscenenode* s = local->scenes;
        Cparam* pos = kind == 0 ? s->cuecontrol[set]->pos
                                : (kind == 1 ? s->scenecontrol[set]->pos : s->bitcontrol[set]->pos);
        pos->setInt(c.start);
        settle();
        EXPECT_EQ(scene_buttonFunction(c.button), 0);
        settle();
        EXPECT_EQ(pos->value, c.expected);
    }
}

// Go on the entry that is already current must not load it again: at position 7 with current 7 the
// load trigger stays 0, and moving to 2 sets it.
TEST_F(SceneButtonTest, GoTriggersTheLoadUnlessTheEntryIsCurrent)
{
    root->guiprefs->show_control[0]->setInt(1);
    Cscenecontrol* scenes = local->scenes->scenecontrol[0];
    scenes->pos->setInt(7);
    root->pcshow->current->setInt(7);
    scene_buttonFunction(3);
    EXPECT_EQ(scenes->load->value, 0);
    scenes->pos->setInt(2);
    scene_buttonFunction(3);
    EXPECT_EQ(scenes->load->value, 1);

    root->guiprefs->show_control[0]->setInt(0);
    scene_buttonFunction(3);
    EXPECT_EQ(local->scenes->cuecontrol[0]->go->value, 1);
    // Only the editor show's control may be triggered, not the one for the console's show.
    EXPECT_EQ(local->scenes->cuecontrol[1]->go->value, 0);
    // A button number without a function is ignored and still returns 0.
    EXPECT_EQ(scene_buttonFunction(7), 0);
}
} // namespace
