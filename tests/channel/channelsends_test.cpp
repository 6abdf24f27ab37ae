// The Sends page: binding by strip kind, the tap rule across all input
// strips with its question, subgroup sends, linked destination pairs and
// their pan, the label block, the display-only names and the meters.
#include "channel_env.h"

#include "channel/ChannelSends.h"
#include "common/records.h"
#include "model/guiprefs.h"
#include "model/prefs.h"
#include "widgets/alertbox.h"
#include "widgets/metercontrol.h"
#include "widgets/namefield.h"

#include <string>

namespace
{
// The same number is both the value a send's type holds in the tree and the index of its button in
// a column's taps, so a test can click with it and compare with it.
constexpr int preFader = 3;
constexpr int postFader = 4;
constexpr int subgroup = 5;

// Answers every question as told and keeps what it was asked.
class ScriptedAnswers : public AlertResponder
{
public:
    void showWarning(const juce::String&, const juce::String&) override {}
    bool askOkCancel(const juce::String& title, const juce::String& text) override
    {
        // Title and text are kept as one string with a bar between them, so a test can compare a
        // whole question at once.
        asked.push_back((title + "|" + text).toStdString());
        return answer;
    }

    bool answer = true;
    std::vector<std::string> asked;
};

// Stands in for the connection check through the meter_connected pointer. A test that installs it
// relies on TearDown to clear the pointer again.
bool meterLinkUp() { return true; }

// Holds one page over a tree put into a known state: post-fader taps, no pan following and
// unlinked destination pairs. Tests change the tree with set(), or click a control, and then
// compare what the page shows with what the tree holds.
class ChannelSendsTest : public ChannelTest
{
protected:
    void SetUp() override
    {
        ChannelTest::SetUp();
        // One test runs SetUp several times on the same fixture object, so questions from an
        // earlier round have to be dropped here.
        answers.asked.clear();
        alert_setResponder(&answers);
        quietly(root->guiprefs->sendslink, 0);
        quietly(root->prefs->confirm_general, 1);
        // The number of sends differs by strip, and strips without any are skipped.
        for (int s = 0; s < 72; ++s)
            if (Cchannel* c = root->strips[s]; c->mix->sendCount > 0)
                for (int j = 0; j < c->mix->sendCount; ++j)
                {
                    c->mix->sends[j]->type->setInt(postFader);
                    c->mix->sends[j]->panFollow->setInt(0);
                }
        // A pair's link is kept on its first strip, so the step is 2: 48 stands for 48 and 49, and
        // the last one reset is 68.
        for (int s = 48; s < 70; s += 2)
            root->strips[s]->link->setInt(0);
        // Drops the notifications caused by the resets above, so the first deliver() of a test
        // carries only what that test changed.
        notified();
        page = std::make_unique<ChannelSends>(&view);
        page->setSize(1000, 306);
    }

    void TearDown() override
    {
        // The page was given a pointer to the view and listens to the tree's records, so it goes
        // before the base class tears down.
        page.reset();
        alert_setResponder(nullptr);
        meter_connected = nullptr;
        ChannelTest::TearDown();
    }

    // Hands the page what was notified, as the dispatch does, and what that
    // causes in turn.
    void deliver() { EXPECT_TRUE(records_deliver(*queue, *page)) << "records kept coming"; }
    // Sets p as a user edit would and hands the page what that caused.
    void set(Cparam* p, int v)
    {
        p->setInt(v);
        deliver();
    }

    void clickTap(int column, int tap)
    {
        // triggerClick only posts the click. Without pumping the messages, the checks after it
        // would run before the button had acted.
        page->columns[static_cast<size_t>(column)].taps[static_cast<size_t>(tap)]->triggerClick();
        pumpMessages();
    }

    int tapShown(int column) const
    {
        // Gives the lowest lit tap, or -1 when none is lit. With two lit at once the higher one
        // would go unnoticed.
        for (int t = 0; t < ChannelSends::tapCount; ++t)
            if (page->columns[static_cast<size_t>(column)].taps[static_cast<size_t>(t)]->getToggleState())
                return t;
        return -1;
    }

    // Reads the tree and not the page, so a test can tell a changed model from a changed display.
    static int tapOf(int strip, int send) { return root->strips[strip]->mix->sends[send]->type->value; }

    // Pixels of a painted area brighter than the page's fields.
    int litPixels(juce::Rectangle<int> area)
    {
        // Paints the page anew on each call, so the count reflects its state at that moment. The
        // area is in the page's own coordinates.
        const juce::Image picture = snapshot(*page);
        int lit = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                lit += picture.getPixelAt(x, y).getBrightness() > 0.4f ? 1 : 0;
        return lit;
    }

    FakeMainView view;
    ScriptedAnswers answers;
    std::unique_ptr<ChannelSends> page;
};

TEST_F(ChannelSendsTest, TapClickFollowsTheSendsLinkRule)
{
    struct Case
    {
        const char* name;
        int strip;
        int sendslink;
        int confirm;
        bool ok;
        int questions;
        std::vector<int> changed; // strips whose send 03 becomes "PRE"
    };
    // Strips 0 to 47 are the inputs, the ones a global tap change reaches.
    std::vector<int> inputs;
    for (int s = 0; s < 48; ++s)
        inputs.push_back(s);
    // In the cancelled case even the selected strip 4 keeps its tap. Bus 50 asks nothing although
    // both the link and the confirmation are on, because the global rule covers inputs only.
    const Case cases[] = {
        { "all, confirmed", 4, 1, 1, true, 1, inputs },
        { "all, unasked", 4, 1, 0, false, 0, inputs },
        { "cancelled", 4, 1, 1, false, 1, {} },
        { "selected only", 4, 0, 1, true, 0, { 4 } },
        { "a bus changes only its own matrix send", 50, 1, 1, true, 0, { 50 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs fresh taps, since the case before may have left up to 48 strips on
        // pre-fader.
        SetUp();
        quietly(root->guiprefs->sendslink, c.sendslink);
        quietly(root->prefs->confirm_general, c.confirm);
        answers.answer = c.ok;
        page->setParams(c.strip);
        // Columns count from 0, so column 2 is send 03.
        clickTap(2, preFader);
        for (int s = 0; s < 72; ++s)
        {
            // Strips with two sends or fewer have no send at index 2 to look at.
            if (root->strips[s]->mix->sendCount <= 2)
                continue;
            {
                const bool changes = std::find(c.changed.begin(), c.changed.end(), s) != c.changed.end();
                EXPECT_EQ(tapOf(s, 2), changes ? preFader : postFader) << "strip " << s;
                // The pair's even send shares the tap.
                EXPECT_EQ(tapOf(s, 3), tapOf(s, 2));
            }
        }
        ASSERT_EQ(static_cast<int>(answers.asked.size()), c.questions);
        if (c.questions > 0)
        {
            EXPECT_EQ(answers.asked[0], "Global send taps mode!|Apply changes to all channels?");
        }
        // The tree was checked before this point because the click itself changes it. The columns
        // are compared only after the records have been handed over.
        deliver();
        // Both columns of the pair show the tap the tree holds.
        EXPECT_EQ(tapShown(2), tapOf(c.strip, 2));
        EXPECT_EQ(tapShown(3), tapOf(c.strip, 2));
        TearDown();
    }
    // The last case ended with TearDown, and the test framework will call TearDown once more, so
    // the fixture is built up again for it.
    SetUp();
}

TEST_F(ChannelSendsTest, SubgroupSendHasNoLevelAndABigOnSwitch)
{
    page->setParams(0);
    // Column 3 is the second of its pair, while the type is changed on send 2 below. This shows
    // that the first send's type governs both columns.
    ChannelSends::Column& c = page->columns[3];
    EXPECT_TRUE(c.level.isVisible());
    EXPECT_EQ(c.on.getBounds(), juce::Rectangle<int>(147 + 46 * 3, 134, 18, 18));

    set(root->strips[0]->mix->sends[2]->type, subgroup);
    for (int j : { 2, 3 })
    {
        ChannelSends::Column& col = page->columns[static_cast<size_t>(j)];
        EXPECT_FALSE(col.level.isVisible());
        EXPECT_FALSE(col.box.isVisible());
        // The switch grows from 18 to 36 pixels and moves down to where the level was: column 2
        // has it at x = 138 + 92 = 230, column 3 at 276.
        EXPECT_EQ(col.on.getBounds(), juce::Rectangle<int>(138 + 46 * j, 204, 36, 36));
        EXPECT_EQ(tapShown(j), subgroup);
    }

    set(root->strips[0]->mix->sends[2]->type, postFader);
    EXPECT_TRUE(c.level.isVisible());
    EXPECT_TRUE(c.box.isVisible());
    // Only the tap is shared within a pair. The level stays bound to the column's own send.
    EXPECT_EQ(c.level.faderParam, root->strips[0]->mix->sends[3]->level);
    EXPECT_EQ(c.on.getBounds(), juce::Rectangle<int>(147 + 46 * 3, 134, 18, 18));
}

TEST_F(ChannelSendsTest, LinkedBusPairGetsAPanThatCanFollowTheMainPan)
{
    Cchmix* mix = root->strips[0]->mix;
    page->setParams(0);
    // Pair 1 covers columns 2 and 3, whose destinations are buses 50 and 51.
    EXPECT_FALSE(page->pans[1]->isVisible());
    EXPECT_TRUE(page->columns[3].on.isVisible());

    set(root->strips[50]->link, 1);
    EXPECT_TRUE(page->pans[1]->isVisible());
    EXPECT_TRUE(page->lrPans[1].isVisible());
    EXPECT_FALSE(page->columns[3].on.isVisible());
    // The remaining switch moves 5 pixels left, from 147 + 92 = 239 to 142 + 92 = 234.
    EXPECT_EQ(page->columns[2].on.getBounds(), juce::Rectangle<int>(142 + 46 * 2, 134, 18, 18));
    EXPECT_EQ(page->pans[1]->param, mix->sends[2]->pan);
    EXPECT_TRUE(page->pans[1]->isEnabled());
    // Other pairs stay apart.
    EXPECT_FALSE(page->pans[0]->isVisible());

    // The send pan moved elsewhere shows at once.
    set(mix->sends[2]->pan, 80);
    EXPECT_EQ(page->pans[1]->getValue(), 80.0);

    page->lrPans[1].triggerClick();
    pumpMessages();
    EXPECT_EQ(mix->sends[2]->panFollow->value, 1);
    // The click has set panFollow in the tree, but the bar is bound to the other parameter only
    // once the page receives the record.
    deliver();
    EXPECT_EQ(page->pans[1]->param, mix->pan);
    // While it follows, the bar only displays the main pan and cannot be dragged.
    EXPECT_FALSE(page->pans[1]->isEnabled());
    EXPECT_TRUE(page->lrPans[1].getToggleState());
    set(mix->pan, 20);
    EXPECT_EQ(page->pans[1]->getValue(), 20.0);

    // A subgroup pair has no pan.
    set(mix->sends[2]->type, subgroup);
    // The buses are still linked here, so the subgroup type takes precedence over the link.
    EXPECT_FALSE(page->pans[1]->isVisible());
    EXPECT_TRUE(page->columns[3].on.isVisible());
}

TEST_F(ChannelSendsTest, PanBarReturnsToTheCentre)
{
    set(root->strips[48]->link, 1);
    page->setParams(0);
    kFader& bar = *page->pans[0];
    EXPECT_TRUE(bar.isDoubleClickReturnEnabled());
    EXPECT_EQ(bar.getDoubleClickReturnValue(), 50.0);
}

TEST_F(ChannelSendsTest, LabelBlockFollowsSendsLinkAndNamesOnlyShow)
{
    page->setParams(0);
    const juce::Rectangle<int> lastLabels(86, 182, 64, 34);
    // The text is compared by its amount of bright pixels, so no reference picture is needed.
    const int selected = litPixels(lastLabels);
    set(root->guiprefs->sendslink, 1);
    EXPECT_TRUE(page->linkToggle.getToggleState());
    const int all = litPixels(lastLabels);
    EXPECT_LT(all, selected); // "all Channels" is shorter than "selected Channel"
    set(root->guiprefs->sendslink, 0);
    EXPECT_FALSE(page->linkToggle.getToggleState());
    EXPECT_EQ(litPixels(lastLabels), selected);

    // A press on a destination's name selects nothing and opens nothing.
    int opened = 0;
    // The hook captures a local variable by reference, so it must be cleared before the test
    // returns.
    namefield_hooks.openNameEditor = [&opened](Cchconfig&, juce::Component&) { ++opened; };
    quietly(root->stat->selidx, 0);
    NameField& name = page->columns[5].name;
    EXPECT_FALSE(name.clickable);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    for (auto mods : { juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                       juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier) })
    {
        const juce::MouseEvent press(source, { 5.0f, 5.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &name, &name, now,
                                     { 5.0f, 5.0f }, now, 1, false);
        name.mouseDown(press);
        name.mouseUp(press);
    }
    // Waits past the hold time, so that an action started by a long press would have happened by
    // now.
    pumpMessages(NameField::holdMilliseconds + 100);
    EXPECT_EQ(root->stat->selidx->value, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(notified().empty());
    namefield_hooks.openNameEditor = nullptr;
}

TEST_F(ChannelSendsTest, DestinationNamesAndColoursFollowTheirBuses)
{
    Cchconfig* bus5 = root->strips[52]->config;
    // The second argument is the length of the text, 6 for this name and 0 for the empty one
    // below.
    bus5->nameText->setString("Wedges", 6);
    notified();
    page->setParams(0);
    EXPECT_EQ(page->columns[4].name.name, "Wedges");
    EXPECT_EQ(page->columns[5].name.name, "Bus 6");
    set(bus5->color, 3);
    EXPECT_EQ(page->columns[4].name.colour, 3);
    set(bus5->color, 0);
    bus5->nameText->setString("", 0);
    notified();
}

TEST_F(ChannelSendsTest, StripKindsChooseBusOrMatrixSendsOrNone)
{
    page->setParams(0);
    for (int j = 0; j < ChannelSends::busSends; ++j)
    {
        EXPECT_TRUE(page->columns[static_cast<size_t>(j)].name.isVisible());
        EXPECT_EQ(page->columns[static_cast<size_t>(j)].name.strip, 48 + j);
        EXPECT_TRUE(page->columns[static_cast<size_t>(j)].taps[subgroup]->isVisible());
    }
    EXPECT_TRUE(page->linkToggle.isVisible());

    set(root->strips[66]->link, 1);
    // Two buses and the two main strips, which all send to the matrices. Link 66 is the first
    // strip of matrix pair 1, since 64 + 2 = 66.
    for (int strip : { 48, 63, 70, 71 })
    {
        SCOPED_TRACE(strip);
        page->setParams(strip);
        EXPECT_TRUE(page->isVisible());
        for (int j = 0; j < ChannelSends::busSends; ++j)
        {
            const ChannelSends::Column& c = page->columns[static_cast<size_t>(j)];
            const bool shown = j < ChannelSends::matrixSends;
            EXPECT_EQ(c.name.isVisible(), shown);
            EXPECT_EQ(c.level.isVisible(), shown);
            EXPECT_EQ(c.taps[0]->isVisible(), shown);
            EXPECT_FALSE(c.taps[subgroup]->isVisible());
            if (shown)
            {
                EXPECT_EQ(c.name.strip, 64 + j);
                EXPECT_EQ(c.on.param, root->strips[strip]->mix->sends[j]->on);
                // Matrix columns are 60 pixels apart instead of 46, so column 1 starts at x = 190.
                EXPECT_EQ(c.level.getBounds(), juce::Rectangle<int>(130 + 60 * j, 170, 44, 110));
            }
        }
        EXPECT_FALSE(page->linkToggle.isVisible());
        // Matrices 3-4 are linked: their pair has a pan and the chain shows.
        EXPECT_TRUE(page->pans[1]->isVisible());
        EXPECT_EQ(page->pans[1]->getBounds(), juce::Rectangle<int>(286, 134, 40, 19));
        EXPECT_FALSE(page->pans[0]->isVisible());
        // The chain of pair 1 lies two columns, 120 pixels, to the right of the place for pair 0,
        // which must stay dark.
        EXPECT_GT(litPixels({ 296, 113, 20, 20 }), 0);
        EXPECT_EQ(litPixels({ 176, 113, 20, 20 }), 0);
        for (int p = 3; p < ChannelSends::pairs; ++p)
            EXPECT_FALSE(page->pans[static_cast<size_t>(p)]->isVisible());
    }
    writePng(snapshot(*page), "channelsends_mains.png");

    // Matrices and strips from 72 up have no sends to show, so the page hides itself as a whole.
    // Binding an input strip afterwards must bring it back.
    for (int strip : { 64, 69, 72, 79 })
    {
        page->setParams(strip);
        EXPECT_FALSE(page->isVisible()) << strip;
    }
    page->setParams(1);
    EXPECT_TRUE(page->isVisible());
    writePng(snapshot(*page), "channelsends_channel.png");
}

TEST_F(ChannelSendsTest, LevelMetersShowTheDestinationsLevels)
{
    meter_connected = meterLinkUp;
    // The levels are indexed by strip number. The record only points at this vector, so it has to
    // stay alive and unresized while the record is used.
    std::vector<float> levels(70, 0.0f);
    levels[48 + 2] = 1.0f;
    levels[64 + 1] = 1.0f;
    sMSG record{};
    record.kind = MSG_METERS;
    record.type = 1;
    record.index = 0;
    record.payload = levels.data();

    page->setParams(0);
    page->processMessage(&record);
    // Bus 50 is the destination of column 2, so only that column rises above -20.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(page->columns[static_cast<size_t>(j)].level.level[0] > -20.0f, j == 2) << j;

    page->setParams(50);
    page->processMessage(&record);
    // The same record now lights column 1, matrix 65. Column 2 has to drop again, because its
    // destination is now matrix 66 with level 0.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(page->columns[static_cast<size_t>(j)].level.level[0] > -20.0f, j == 1) << j;
}
} // namespace
