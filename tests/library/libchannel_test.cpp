// Channel copy and paste: what a copy holds, what a paste changes on the
// target strip under each scope, and the channel preset file load.
#include "library_env.h"

#include "common/hostile_text.h"

#include "library/libchannel.h"

#include "model/application.h"
#include "model/builtin.h"
#include "model/local.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace
{
// One bit for each of the seven scopes, bits 0 to 6: 128 - 1 = 127. Bits 5 and 6, the sends and
// the main fader, are written out where they are used.
constexpr int allScopes = 127;
constexpr int haConfig = 1 << 0;
constexpr int scribble = 1 << 1;
constexpr int compressor = 1 << 3;
constexpr int eq = 1 << 4;

class ChannelCopy : public LibraryFixture
{
protected:
    ChannelCopy()
    {
        // Both buffers are global and outlive a test. A count of 0 marks them empty, so no test
        // can paste what an earlier one left behind.
        channel_copied.setCount(0);
        channel_loaded.setCount(0);
    }

    // Copies strip from into the copy buffer and pastes it onto strip to
    // under scope; returns the texts posted.
    std::vector<Tposted> copyAndPaste(int from, int to, int scope)
    {
        // The order matters: the copy takes the selected strip, the paste reads the scope when it
        // is called, and the target changes only once the posted text is applied.
        select(from);
        copy2Buffer(channel_copied);
        setScope(scope);
        pastePreset(to, channel_copied);
        return applyPosted();
    }

    static std::vector<std::string> lines(const Tchannelbuffer& b)
    {
        std::vector<std::string> out;
        // The text is bounded by its count, not by a terminator, so the string is built with an
        // explicit length.
        std::istringstream in(std::string(b.text, static_cast<size_t>(b.count)));
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    static std::string lineOf(const Tchannelbuffer& b, const std::string& word)
    {
        // The space after the word is part of the match, so "/eq" does not find "/eq/1". The first
        // match wins, and no match gives an empty string.
        for (const std::string& line : lines(b))
            if (line.rfind(word + " ", 0) == 0)
                return line;
        return "";
    }

    static Cchannel* strip(int k) { return root->strips[k]; }
    // Flattens the bands into four values each, so that value i of band b sits at 4 * b + i. The
    // tests index the result that way.
    static std::vector<int> bandValues(int s, int bands)
    {
        std::vector<int> values;
        for (int b = 0; b < bands; ++b)
        {
            const Cpeqband* band = strip(s)->eq->bands[b];
            for (const Cparam* p : { band->type, band->f, band->g, band->q })
                values.push_back(p->value);
        }
        return values;
    }
    // Every band of strip s gets values of its own.
    static void distinctBands(int s, int bands, int seed)
    {
        // With seed 1, band index 2 gets type 3, frequency 51, gain 18 and quality 14; with seed 2
        // it gets 4, 52, 19 and 15. The same band of source and target thus differs in every
        // value, and a band that was not pasted cannot pass for one that was.
        for (int b = 0; b < bands; ++b)
        {
            Cpeqband* band = strip(s)->eq->bands[b];
            band->type->setInt((seed + b) % 6);
            band->f->setInt(10 + 20 * b + seed);
            band->g->setInt(3 + 7 * b + seed);
            band->q->setInt(5 + 4 * b + seed);
        }
    }
};

TEST_F(ChannelCopy, CopyOfAnInputHoldsItsSectionsWithoutTheSourceAndWithItsHeadamp)
{
    Cchannel* ch = strip(4);
    ch->config->nameText->setString("Vox", 3);
    ch->config->icon->setInt(7);
    // Sources count from 1 and head amps from 0, so source 12 means head amp 11, which is why the
    // copy has to end with "/headamp/011".
    ch->config->source->setInt(12);
    root->headamps[11]->gain->setInt(40);
    settle();
    select(4);
    copy2Buffer(channel_copied);

    const std::vector<std::string> got = lines(channel_copied);
    ASSERT_FALSE(got.empty());
    // This is the 128-byte header line of a preset, with its newline removed by getline: one "#"
    // and 126 spaces.
    EXPECT_EQ(got[0], "#" + std::string(126, ' '));
    // The icon is followed directly by the color, and the line ends there: the source is not
    // copied, so a paste cannot repatch the target.
    EXPECT_EQ(lineOf(channel_copied, "/config"), "/config \"Vox\" 7 " + text(ch->config->color));
    std::vector<std::string> words;
    // Starts at 1 to pass over the header, and keeps the part before the first space, which is the
    // address of the line.
    for (size_t i = 1; i < got.size(); ++i)
        words.push_back(got[i].substr(0, got[i].find(' ')));
    const std::vector<std::string> order = { "/config", "/delay", "/preamp", "/gate", "/gate/filter", "/dyn",
                                             "/dyn/filter", "/eq", "/eq/1", "/eq/2", "/eq/3", "/eq/4", "/mix",
                                             "/mix/01" };
    ASSERT_GE(words.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + static_cast<long>(order.size())), order);
    EXPECT_EQ(words.back(), "/headamp/011");
    for (const char* absent : { "/insert", "/grp", "/automix" })
        EXPECT_EQ(std::count(words.begin(), words.end(), absent), 0) << absent;
    // The buffer takes 2048 bytes. A full input copy has to stay more than 400 bytes below that.
    EXPECT_LT(channel_copied.count, 2048 - 400);
}

TEST_F(ChannelCopy, AMatrixCarriesKeySourceZeroThatOnlyCompressorPastes)
{
    select(64);
    copy2Buffer(channel_copied);
    const std::string dyn = lineOf(channel_copied, "/dyn");
    const std::string position = text(strip(64)->dyn->pos);
    // The key source comes right after the position, so the copied 0 is looked for there, between
    // spaces.
    EXPECT_NE(dyn.find(" " + position + " 0 "), std::string::npos) << dyn;

    // The second scope is 127 - 8 = 119, everything but the compressor. The target's key source is
    // set to 5 in each round, so it becomes 0 in the first and stays 5 in the second.
    for (const int scope : { allScopes, allScopes & ~compressor })
    {
        SCOPED_TRACE(scope);
        set(strip(2)->dyn->keysrc, 5);
        setScope(scope);
        pastePreset(2, channel_copied);
        (void)applyPosted();
        EXPECT_EQ(strip(2)->dyn->keysrc->value, (scope & compressor) != 0 ? 0 : 5);
    }
}

TEST_F(ChannelCopy, AnInputPastedOnAMainLeavesTheKeySourceOutAndTheValuesAfterItInPlace)
{
    // The main strip's line has no place for a key source. If the 9 were pasted along, it would be
    // read as the next value and push the mix of 12 and the auto switch one place on. The target
    // starts with other values, so both checks need the paste.
    Cchcomp* from = strip(3)->dyn;
    set(from->keysrc, 9);
    set(from->mix, 12);
    set(from->autoOn, 1);
    set(strip(70)->dyn->mix, 3);
    set(strip(70)->dyn->autoOn, 0);
    const std::vector<Tposted> posted = copyAndPaste(3, 70, compressor);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].target, strip(70));
    EXPECT_EQ(strip(70)->dyn->mix->value, 12);
    EXPECT_EQ(strip(70)->dyn->autoOn->value, 1);
}

TEST_F(ChannelCopy, EqualiserBandsFollowTheTargetsBandCount)
{
    struct Case
    {
        const char* name;
        int from;
        int fromBands;
        int to;
        int toBands;
        // For each target band, the source band (1-based) it takes; 0 for
        // the built-in start values.
        std::vector<int> takes;
    };
    // Going from six bands to an input's four drops bands 2 and 5, and the reverse leaves those
    // two to be filled with start values. An effects return also has four bands but takes the
    // first four straight across, so the band count alone does not decide the mapping.
    const Case cases[] = {
        { "bus onto input", 50, 6, 2, 4, { 1, 3, 4, 6 } },
        { "input onto bus", 2, 4, 50, 6, { 1, 0, 2, 3, 0, 4 } },
        { "bus onto effects return", 50, 6, 41, 4, { 1, 2, 3, 4 } },
        { "bus onto bus", 50, 6, 51, 6, { 1, 2, 3, 4, 5, 6 } },
    };
    // What the six-band start text gives a bus: PEQ 160 Hz and 5 kHz on
    // bands 2 and 5, gain 0, quality 2.
    strip(60)->loadFromRcFile(eq6init_text, eq6init_size);
    const std::vector<int> started = bandValues(60, 6);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        distinctBands(c.from, c.fromBands, 1);
        distinctBands(c.to, c.toBands, 2);
        settle();
        // Read before the paste, from the parameters themselves, so the comparison does not depend
        // on the copied text.
        const std::vector<int> source = bandValues(c.from, c.fromBands);
        copyAndPaste(c.from, c.to, eq);
        const std::vector<int> got = bandValues(c.to, c.toBands);
        for (int b = 0; b < c.toBands; ++b)
        {
            // For an input pasted on a bus, target band index 2 takes source band 2: its values 8
            // to 11 must equal source values 4 to 7.
            const int k = c.takes[static_cast<size_t>(b)];
            const Cpeqband* band = strip(c.to)->eq->bands[b];
            if (k == 0)
            {
                EXPECT_EQ(got[static_cast<size_t>(4 * b) + 0], started[static_cast<size_t>(4 * b) + 0]) << b;
                EXPECT_EQ(text(band->type), "PEQ") << b;
                EXPECT_EQ(got[static_cast<size_t>(4 * b) + 1], started[static_cast<size_t>(4 * b) + 1]) << b;
                EXPECT_EQ(band->g->getFloat(), 0.0f) << b;
                EXPECT_EQ(got[static_cast<size_t>(4 * b) + 3], started[static_cast<size_t>(4 * b) + 3]) << b;
                continue;
            }
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(got[static_cast<size_t>(4 * b + i)], source[static_cast<size_t>(4 * (k - 1) + i)])
                    << "band " << b + 1 << " value " << i;
        }
    }
}

TEST_F(ChannelCopy, HaConfigTakesPreampDelayAndTheTargetsOwnHeadamp)
{
    // Channel 1 fed by head amp 0, channel 10 by head amp 20.
    set(strip(0)->config->source, 1);
    set(strip(9)->config->source, 21);
    set(strip(0)->preamp->trim, 30);
    set(strip(0)->delay->time, 25);
    set(root->headamps[0]->gain, 50);

    struct Case
    {
        const char* name;
        int scope;
        int to;
        bool changes;
    };
    // The target's source 21 leads to head amp 20, so that is where the gain of 50 must land. With
    // the scope off, or with a bus as target, strip 9 and its head amp keep their values.
    const Case cases[] = {
        { "HA Config off", allScopes & ~haConfig, 9, false },
        { "HA Config on", haConfig, 9, true },
        { "onto a bus", haConfig, 48, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        set(strip(9)->preamp->trim, 10);
        set(strip(9)->delay->time, 3);
        // The pastes change these values, so they are put back for each case. Head amp 0 is spared
        // because it is the source's and holds the gain being copied.
        for (Cheadamp* h : root->headamps)
            if (h != root->headamps[0])
                set(h->gain, 5);
        copyAndPaste(0, c.to, c.scope);
        EXPECT_EQ(strip(9)->preamp->trim->value, c.changes ? 30 : 10);
        EXPECT_EQ(strip(9)->delay->time->value, c.changes ? 25 : 3);
        for (int h = 1; h < Croot::headampCount; ++h)
            EXPECT_EQ(root->headamps[h]->gain->value, h == 20 && c.changes ? 50 : 5) << h;
        EXPECT_EQ(root->headamps[0]->gain->value, 50) << "the source's head amp stays";
    }
}

TEST_F(ChannelCopy, ChannelPresetFileLoad)
{
    // Only the first 2048 bytes count: a config line beyond them is not read.
    std::string body = "/eq/1 PEQ 1k00 3.0 2.0\n";
    // The filler is one long "#" line ending at byte 2102, so the cut at 2048 falls inside it and
    // the config line lies wholly beyond the limit.
    body += "#" + std::string(2100 - body.size(), ' ') + "\n";
    body += "/config \"Late\" 3 RD\n";
    dialogs.toOpen = userFile("big.chn", body);
    loadChannelPreset();
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{ "Please select channel preset...|*.chn" }));
    EXPECT_EQ(channel_loaded.count, 2048);
    // A load that brought text in raises this flag, which asks for the paste pop-up. It also makes
    // the file's folder the current directory.
    EXPECT_EQ(root->action->pastepreset->value, 1);
    EXPECT_EQ(juce::File::getCurrentWorkingDirectory(), userFolder);
    setScope(allScopes);
    pastePreset(7, channel_loaded);
    applyPosted();
    // Strip 60's band only turns the text "1k00" into its stored number, so the test needs no
    // fixed value for it.
    Cparam* f = strip(60)->eq->bands[0]->f;
    f->setString("1k00", 4);
    EXPECT_EQ(strip(7)->eq->bands[0]->f->value, f->value);
    EXPECT_NE(text(strip(7)->config->nameText), "Late");

    // A missing file is reported and the buffer keeps what it held; so does
    // Cancel.
    set(root->action->pastepreset, 0);
    // A default-made File is what the dialog gives on Cancel. Both answers leave the 2048 bytes
    // and the flag alone, but the missing file brings a warning and Cancel stays silent.
    for (const juce::File& answer : { userFolder.getChildFile("gone"), juce::File() })
    {
        dialogs.warnings.clear();
        dialogs.toOpen = answer;
        loadChannelPreset();
        EXPECT_EQ(channel_loaded.count, 2048);
        EXPECT_EQ(root->action->pastepreset->value, 0);
        EXPECT_EQ(dialogs.warnings, answer == juce::File()
                                        ? std::vector<std::string>{}
                                        : std::vector<std::string>{ "Failed to open preset file...|This wasn't a valid file..." });
    }
    // The extension is always ".chn"; an empty file asks for no pop-up.
    ASSERT_TRUE(userFolder.getChildFile("empty.chn").create());
    // The file on disk is empty.chn while the answer says empty.txt, so a count of 0 shows that
    // the extension was replaced and the file was opened; a failed open would have left 2048.
    dialogs.toOpen = userFolder.getChildFile("empty.txt");
    loadChannelPreset();
    EXPECT_EQ(channel_loaded.count, 0);
    EXPECT_EQ(root->action->pastepreset->value, 0);
}

// A channel preset the user opens keeps its good lines; every bad one is
// left out whole, and a message on screen names the file and those lines.
TEST_F(ChannelCopy, BadLinesOfAChannelPresetAreLeftOutAndNamedOnScreen)
{
    for (const HostileLine& hostile : hostileLines("/config", "/mix"))
    {
        SCOPED_TRACE(hostile.what);
        // Cleared in each round so that the size check counts the message of this file alone.
        dialogs.warnings.clear();
        // A good line stands on each side of the tested one, which shows that reading goes on
        // after a line is left out.
        const std::string text = "/mix ON -20.0\n" + hostile.bytes + "\n/eq/1 PEQ 1k00 3.0 2.0\n";
        dialogs.toOpen = userFile("bad.chn", text);
        loadChannelPreset();
        ASSERT_EQ(dialogs.warnings.size(), 1u);
        // Tests that the message begins with this text. What follows the word "line" is left open.
        EXPECT_EQ(dialogs.warnings[0].rfind("Some lines of the file were left out...|" +
                                                dialogs.toOpen.getFullPathName().toStdString() + ": line",
                                            0),
                  0u)
            << dialogs.warnings[0];
        setScope(allScopes);
        pastePreset(5, channel_loaded);
        const std::vector<Tposted> posted = applyPosted();
        ASSERT_EQ(posted.size(), 1u);
        // Comparing the whole text shows that no fragment of the rejected line is left, which
        // looking for the good lines would not reveal.
        EXPECT_EQ(posted[0].text, "/mix ON -20.0\n/eq/1 PEQ 1k00 3.0 2.0\n");
    }
}

TEST_F(ChannelCopy, LinesThatWouldLeaveTheStripAreNotPasted)
{
    // The three middle lines are a path that climbs out with "..", one that lacks the leading
    // slash and contains ".", and one with a part that begins with "-". Each has to be dropped
    // whole.
    const std::string text = "/mix ON -20.0\n"
                             "/mix/../../-prefs/confirm_general 0\n"
                             "mix/./01 ON\n"
                             "/mix/-x 1\n"
                             "/eq/1 PEQ 1k00 3.0 2.0\n";
    // Filled directly instead of through a file, so the check is the paste's own and does not rest
    // on the one made while loading.
    std::memcpy(channel_loaded.text, text.data(), text.size());
    channel_loaded.setCount(static_cast<int>(text.size()));
    setScope(allScopes);
    pastePreset(5, channel_loaded);
    const std::vector<Tposted> posted = applyPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "/mix ON -20.0\n/eq/1 PEQ 1k00 3.0 2.0\n");
}

TEST_F(ChannelCopy, NothingInScopePostsNothingAndChangesNothing)
{
    set(strip(1)->mix->fader, 100);
    select(1);
    copy2Buffer(channel_copied);
    set(strip(6)->mix->fader, 300);
    // A single copy serves all three pastes below; only the scope changes between them. The
    // target's fader starts at 300 and the copy holds 100, so its value shows whether the main mix
    // line went through.
    setScope(0);
    pastePreset(6, channel_copied);
    EXPECT_TRUE(applyPosted().empty());
    EXPECT_EQ(strip(6)->mix->fader->value, 300);
    // Sends and Main/Fader split the mix lines.
    setScope(1 << 5);
    pastePreset(6, channel_copied);
    const std::vector<Tposted> posted = applyPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text.rfind("/mix/01 ", 0), 0u) << posted[0].text;
    EXPECT_EQ(strip(6)->mix->fader->value, 300);
    // Bit 6 brings the line that bit 5 held back, and the fader goes from 300 to 100.
    setScope(1 << 6);
    pastePreset(6, channel_copied);
    applyPosted();
    EXPECT_EQ(strip(6)->mix->fader->value, 100);
}
TEST_F(ChannelCopy, PresetFlagsTellTheSectionsAndTheirSwitches)
{
    struct Case
    {
        const char* text;
        int flags;
    };
    // A section's presence bit lies 8 above its switch bit: a head amp line sets 8, and its ON
    // adds 0. For the preamp the third value is the switch, so a line that ends before it sets
    // nothing. The "#" line, the filter lines and "/dynamo", which merely starts like "/dyn", add
    // no bits.
    const Case cases[] = {
        { "/preamp +0.0 OFF ON 24 100\n/gate/filter ON 3 1k00\n", (1 << 2) | (1 << 10) },
        { "/preamp +0.0 OFF OFF 24 100\n", 1 << 10 },
        { "/preamp +0.0 OFF\n", 0 },
        { "/headamp/011 +20.0 ON\n", (1 << 8) | (1 << 0) },
        { "/headamp/011 +20.0 OFF\n", 1 << 8 },
        { "#ON\n/delay ON 3.0\n/gate OFF EXP2\n/eq ON\n/dyn/filter ON\n", (1 << 9) | (1 << 1) | (1 << 11) | (1 << 12) | (1 << 4) },
        { "/dyn ON COMP\n/dynamo ON\n/insert ON\n", (1 << 13) | (1 << 5) },
        { "", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // No terminator is copied, so the end of a longer earlier row can still lie behind the
        // text. The count has to keep it out of the result.
        std::memcpy(channel_loaded.text, c.text, std::strlen(c.text));
        channel_loaded.setCount(static_cast<int>(std::strlen(c.text)));
        EXPECT_EQ(channel_presetFlags(channel_loaded), c.flags);
    }
}

TEST_F(ChannelCopy, LibrarySlotsStoreAndRecallWithoutTouchingTheCopy)
{
    Cchannel* ch = strip(3);
    set(ch->mix->fader, 111);
    set(ch->preamp->hpon, 1);
    select(3);
    channel_storeSlot(40, "Kick");
    const Clibpreset* slot = root->libs->slots[40];
    EXPECT_EQ(std::string(slot->nameText->getStringRef()), "Kick");
    EXPECT_EQ(slot->hasdata->value, 1);
    // Storing goes through the loaded buffer, so the slot's flags must equal those worked out from
    // it. Bit 10 says that a preamp section is there.
    EXPECT_EQ(slot->flags->value, channel_presetFlags(channel_loaded));
    EXPECT_NE(slot->flags->value & (1 << 10), 0);
    EXPECT_EQ(channel_copied.count, 0) << "the top bar's copy stays as it was";

    set(ch->mix->fader, 7);
    // Strip 3's fader is at 7 by now and the loaded buffer is emptied next, so the 111 that
    // reaches the newly selected strip 12 can only come from the slot.
    select(12);
    channel_loaded.setCount(0);
    setScope(allScopes);
    channel_recallSlot(40);
    applyPosted();
    EXPECT_EQ(strip(12)->mix->fader->value, 111);
    EXPECT_EQ(channel_copied.count, 0);
}
} // namespace
