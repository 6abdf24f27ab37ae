/*
 * Builds preference trees and single output nodes in memory and compares their children, kinds,
 * ranges and display texts with fixed expectations. Each test makes its own nodes, so a value set
 * in one test does not carry over into another. Two tests run over tables, where a row gives the
 * input and the results expected for it, and the failure message carries the row's path or number.
 * Display texts are checked by setting an index with setInt and reading it through textOf, and one
 * test also takes the way back from text to index with setString.
 */
#include "treehelpers.h"

#include "model/outputs.h"
#include "model/prefs.h"

#include <gtest/gtest.h>

namespace
{
TEST(PrefsNodes, ChildrenComeInConsoleOrder)
{
    Tree<Cprefs> prefs(new Cprefs());
    EXPECT_STREQ(prefs->name, "-prefs");
    EXPECT_EQ(prefs->kind, NODE_PREFS);
    EXPECT_EQ(childNames(prefs.get()),
              "style bright lcdcont ledbright lamp lampon clockrate clocksource confirm_general confirm_overwrite "
              "confirm_sceneload viewrtn selfollowsbank scene_advance safe_masterlevels haflags autosel "
              "show_control clockmode hardmute dcamute invertmutes name rec_control ip remote card rta");
    EXPECT_EQ(childNames(prefs->locateChild("ip")), "dhcp addr mask gateway");
    EXPECT_EQ(childNames(prefs->locateChild("ip/gateway")), "0 1 2 3");
    EXPECT_EQ(childNames(prefs->locateChild("remote")), "enable protocol port ioenable");
    EXPECT_EQ(childNames(prefs->card), "UFifc UFmode USBmode ADATwc ADATsync MADImode MADIin MADIout MADIsrc "
                                       "URECtracks URECplayb URECrout URECsdsel");
    EXPECT_EQ(childNames(prefs->rta), "visibility gain autogain source pos mode options det decay peakhold "
                                      "rtaoneq rtaongeq range gain30");
    EXPECT_EQ(prefs->locateChild("ip")->kind, NODE_PREFS);
    EXPECT_EQ(prefs->locateChild("remote")->kind, NODE_PREFS);
    EXPECT_EQ(prefs->card->kind, NODE_CARD);
    EXPECT_EQ(prefs->rta->kind, NODE_PLAIN);
    // The named members and the path lookup must lead to the same object, so these compare
    // pointers, not values. A second parameter with the same name would fail here.
    EXPECT_EQ(prefs->gateway[3], param(prefs.get(), "ip/gateway/3"));
    EXPECT_EQ(prefs->remoteIoenable, param(prefs.get(), "remote/ioenable"));
}

TEST(PrefsNodes, ConfirmationsAndShowControlStartValidEverythingElseNot)
{
    Tree<Cprefs> prefs(new Cprefs());
    std::string valid;
    // The visitor appends to one string, so the comparison below checks which parameters start
    // valid, their start values and the order of the visit together.
    forEachParam(prefs.get(), [&valid](Cparam* p) {
        if (p->valid)
            valid += std::string(p->name) + "=" + textOf(p) + " ";
    });
    EXPECT_EQ(valid, "confirm_general=ON confirm_overwrite=ON confirm_sceneload=ON show_control=SCENES ");
    EXPECT_EQ(prefs->rta->source->value, -1);
    EXPECT_EQ(prefs->rta->rtaongeq->value, -1);
}

struct PrefsFormatCase
{
    const char* path;
    int index;
    const char* text;
    int max;
    // Expected p->index, which is not always the position among the siblings. The thirteen
    // children of card count in fours: ADATsync is at position 4 and has 0, MADIin is at 6 and has
    // 2, URECsdsel is at 12 and has 0.
    int paramIndex;
};

// Index and text often differ in scale: bright runs from 10 at index 0 to 100 at index 18, five
// per step, and lcdcont shows 50 at index 25. Flag words show as binary padded to the width of
// their range, so ioenable with maximum 16383 has 14 digits and 3 ends in 11. The rta source row
// keeps -1, which lies below its list and shows as a plain number.
const PrefsFormatCase prefsFormatCases[] = {
    { "bright", 18, "100", 18, 0 },
    { "bright", 0, "10", 18, 0 },
    { "lcdcont", 25, "50", 50, 0 },
    { "lamp", 9, "100", 9, 0 },
    { "clockrate", 1, "44K1", 1, 0 },
    { "clocksource", 3, "CARD", 3, 0 },
    { "haflags", 9, "%1001", 15, 0 },
    { "show_control", 2, "SNIPPETS", 2, 0 },
    { "clockmode", 1, "12h", 1, 0 },
    { "invertmutes", 1, "INV", 1, 0 },
    { "rec_control", 1, "UREC", 1, 0 },
    { "ip/addr/2", 255, "255", 255, 0 },
    { "remote/protocol", 2, "CC", 2, 1 },
    { "remote/port", 1, "CARD", 1, 2 },
    { "remote/ioenable", 3, "%00000000000011", 16383, 3 },
    { "card/UFmode", 3, "8/32", 3, 1 },
    { "card/USBmode", 5, "2/2", 5, 2 },
    { "card/ADATwc", 1, "OUT", 1, 3 },
    { "card/ADATsync", 4, "ADAT4", 4, 0 },
    { "card/MADIin", 4, "33-64", 4, 2 },
    { "card/MADIout", 0, "NONE", 5, 3 },
    { "card/MADIsrc", 3, "BOTH", 3, 0 },
    { "card/URECtracks", 2, "8Ch", 4, 1 },
    { "card/URECrout", 2, "AUTO", 2, 3 },
    { "card/URECsdsel", 1, "SD2", 1, 0 },
    { "rta/visibility", 12, "80%", 12, 0 },
    { "rta/gain", 10, "60", 10, 0 },
    { "rta/source", -1, "-1", 73, 0 },
    { "rta/mode", 1, "SPEC", 1, 0 },
    { "rta/options", 63, "%111111", 63, 0 },
    { "rta/det", 1, "RMS", 1, 0 },
    { "rta/decay", 0, "0.25", 18, 0 },
    { "rta/decay", 18, "16.00", 18, 0 },
    { "rta/peakhold", 8, "8s", 8, 0 },
    { "rta/rtaongeq", 7, "7", 7, 0 },
    { "rta/gain30", 10, "30", 10, 0 },
};

TEST(PrefsNodes, ValuesShowInTheirDisplayFormat)
{
    Tree<Cprefs> prefs(new Cprefs());
    for (const PrefsFormatCase& c : prefsFormatCases)
    {
        Cparam* p = param(prefs.get(), c.path);
        // A path that finds nothing has to end the test here, because the next lines dereference
        // p.
        ASSERT_NE(p, nullptr) << c.path;
        EXPECT_EQ(p->max, c.max) << c.path;
        EXPECT_EQ(p->index, c.paramIndex) << c.path;
        p->setInt(c.index);
        EXPECT_EQ(textOf(p), c.text) << c.path;
    }
    EXPECT_EQ(prefs->style->max, 64);
    EXPECT_EQ(prefs->nameText->max, 24);
    EXPECT_EQ(prefs->rta->decay->unit, UNIT_S);
}

TEST(PrefsNodes, TrackCountsTheConsoleMaySendSurviveAsText)
{
    Tree<Cprefs> prefs(new Cprefs());
    Cparam* tracks = prefs->card->URECtracks;
    for (int v = 0; v <= tracks->max; ++v)
    {
        tracks->setInt(v);
        const std::string text = textOf(tracks);
        EXPECT_FALSE(text.empty()) << v;
        // Moves the parameter off v before the text is parsed, so a setString that changes nothing
        // cannot pass. Zero is left for 1, and the other values are left for 0.
        tracks->setInt(v == 0 ? 1 : 0);
        EXPECT_TRUE(tracks->setString(text.c_str(), static_cast<int>(text.size()))) << text;
        EXPECT_EQ(tracks->value, v) << text;
    }
}

TEST(PrefsNodes, TheEditorCopyEqualsTheConsolePreferences)
{
    Tree<Cprefs> console(new Cprefs());
    Tree<Cprefs> editor(new Cprefs());
    std::string consoleShape;
    std::string editorShape;
    // Returns a visitor that holds a reference to the given string, so that string must outlive
    // the visit. The parent's name is part of each entry because leaf names repeat: addr and
    // gateway both can have a child called 2.
    const auto describe = [](std::string& shape) {
        return [&shape](Cparam* p) {
            shape += std::string(p->parent->name) + "/" + p->name + ":" + std::to_string(p->kind) + ":"
                     + std::to_string(p->min) + ".." + std::to_string(p->max) + "=" + std::to_string(p->value)
                     + (p->valid ? "v " : " ");
        };
    };
    forEachParam(console.get(), describe(consoleShape));
    forEachParam(editor.get(), describe(editorShape));
    // Both trees come from the same constructor call, so a difference would mean that building one
    // preferences tree influences the next.
    EXPECT_EQ(consoleShape, editorShape);
}

struct OutputCase
{
    int number;
    int label;
    const char* name;
    const char* children;
};

// Rows pair the first and last output of each group: 0 to 15, 16 to 21, 22 to 37, 38 to 39 and 40
// to 41. Labels start again at 1 in each group, so output 21 is 21 - 16 + 1 = 6, while index keeps
// the running number.
const OutputCase outputCases[] = {
    { 0, 1, "01", "src pos invert delay" },   { 15, 16, "16", "src pos invert delay" },
    { 16, 1, "01", "src pos invert" },        { 21, 6, "06", "src pos invert" },
    { 22, 1, "01", "src pos invert uV" },     { 37, 16, "16", "src pos invert uV" },
    { 38, 1, "01", "src pos invert" },        { 39, 2, "02", "src pos invert" },
    { 40, 1, "01", "src pos" },               { 41, 2, "02", "src pos" },
};

TEST(OutputNodes, EachGroupHasItsChildren)
{
    for (const OutputCase& c : outputCases)
    {
        Tree<Coutputs> output(new Coutputs(c.number, c.label));
        EXPECT_STREQ(output->name, c.name) << c.number;
        EXPECT_EQ(output->kind, NODE_OUTPUT);
        EXPECT_EQ(output->index, c.number);
        EXPECT_EQ(childNames(output.get()), c.children) << c.number;
        EXPECT_EQ(output->src->index, c.number);
    }
}

TEST(OutputNodes, DelayAndLoudspeakerBlocks)
{
    Tree<Coutputs> main3(new Coutputs(2, 3));
    EXPECT_EQ(main3->delay->kind, NODE_DELAY);
    EXPECT_EQ(main3->delay->index, 82);
    EXPECT_EQ(childNames(main3->delay), "on time");
    // The index is not simply tenths: 4997 would then read 499.7. With steps of 0.1 the scale has
    // to begin at 0.3 to reach 500.0 here.
    main3->delay->time->setInt(4997);
    EXPECT_EQ(textOf(main3->delay->time), "500.0");

    // Output 30 lies in the group from 22 to 37, the one whose rows above list a uV child, and its
    // label is 30 - 22 + 1 = 9.
    Tree<Coutputs> luma(new Coutputs(30, 9));
    EXPECT_STREQ(luma->uV->name, "uV");
    EXPECT_EQ(luma->uV->kind, NODE_UV);
    EXPECT_EQ(childNames(luma->uV), "group speaker eq model");
    EXPECT_EQ(luma->uV->group->max, 2);
    EXPECT_EQ(luma->uV->speaker->max, 6);
    EXPECT_STREQ(luma->uV->speaker->getStringRef(), "none");
    luma->uV->eq->setInt(4);
    EXPECT_EQ(textOf(luma->uV->eq), "User");
    EXPECT_EQ(luma->uV->model->max, 7);
}

TEST(OutputNodes, SourceAndTapTexts)
{
    Tree<Coutputs> output(new Coutputs(16, 1));
    EXPECT_EQ(output->src->max, 76);
    output->pos->setInt(8);
    EXPECT_EQ(textOf(output->pos), "POST");
    output->pos->setInt(1);
    EXPECT_EQ(textOf(output->pos), "IN/LC+M");
    // The entries checked sit at the ends of runs, so an inserted or lost text shifts one of them.
    // MixBus n is at 3 + n, Matrix n at 19 + n, DirOut Ch n at 25 + n and DirOut Aux n at 57 + n.
    // Talkback at 76 matches the maximum of src above.
    EXPECT_STREQ(output_txt[0], "OFF");
    EXPECT_STREQ(output_txt[3], "Main M/C");
    EXPECT_STREQ(output_txt[19], "MixBus 16");
    EXPECT_STREQ(output_txt[25], "Matrix 6");
    EXPECT_STREQ(output_txt[57], "DirOut Ch 32");
    EXPECT_STREQ(output_txt[65], "DirOut Aux 8");
    EXPECT_STREQ(output_txt[73], "DirOut Fx 4R");
    EXPECT_STREQ(output_txt[76], "Talkback");
}
} // namespace
