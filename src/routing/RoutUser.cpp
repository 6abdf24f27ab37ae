/*
 * Shows the user input or user output slots as two grids and a list, all reading the same
 * parameters through cbuserpos. The block selection lives in the editor's local tree, not in the
 * page: rowBlock reads it, and paintList turns it into the eight slots it names. Texts come from
 * the slot's source number, which getPatchText and tapText resolve by number range and, for
 * outputs, by way of the output's own source. Nothing read from the tree is stored, so a repaint
 * after a record is enough to bring the page up to date.
 */
#include "RoutUser.h"

#include "routlabels.h"
#include "widgets/signaltap.h"

#include "model/config.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/outputs.h"
#include "model/root.h"
#include "widgets/lookandfeel.h"

namespace
{
const juce::Colour panel(0xff111111);
const juce::Colour textColour(0xffededed);
const juce::Colour lineColour(0xff8a8a8a);
constexpr int labelHeight = 19;
constexpr int blockHeight = 2 * labelHeight; // a row block is two overview rows

// The slot ranges of the row blocks.
const char* const usercol_txt[6] = { "1-8", "9-16", "17-24", "25-32", "33-40", "41-48" };

// The parameters in `userxoffs` order: input columns, input rows, output
// columns, output rows.
enum Offsets
{
    inColumns = 0,
    inRows = 1,
    outColumns = 2,
    outRows = 3
};

// Where the named groups of source numbers start, with their count.
struct NumberedGroup
{
    int first;
    int count;
    const char* prefix;
};
// The groups join without gaps from 1 to 166 and don't overlap, so the first match is the only
// one.
constexpr NumberedGroup numberedGroups[] = {
    { 1, 32, "Local In " }, { 33, 48, "AES50-A " }, { 81, 48, "AES50-B " }, { 129, 32, "Card " }, { 161, 6, "Aux In " },
};

// The output (0-41) a source number from 169 on names, or -1 for the
// monitor and for numbers that name no output. From 201 on the numbers are
// read by their remainder, so 209 reads like 201.
int outputOf(int number)
{
    if (number >= 169 && number <= 184)
        return number - 169; // main outputs
    // The Corda outputs start at output 22, after 16 main and 6 aux outputs: 185 gives 22 and 200
    // gives 37.
    if (number >= 185 && number <= 200)
        return 22 + number - 185; // Corda outputs
    if (number >= 201)
    {
        // Taking 1 off first makes 201 the start of a run of eight: 201 gives 0 and output 16, 206
        // gives 5 and output 21. The remainders 6 and 7 are the two monitor sides, which
        // getPatchText names itself.
        const int r = (number - 1) % 8;
        return r < 6 ? 16 + r : -1; // aux outputs
    }
    return -1;
}

// Gives the name of what feeds the output, not of the output itself. An output with source 0, or
// with a source beyond the table, gives an empty text.
juce::String outputSourceName(int output)
{
    const int src = root->outputs[output]->src->value;
    return src > 0 && src < static_cast<int>(std::size(output_txt)) ? juce::String(output_txt[src]) : juce::String();
}
} // namespace

// pageType must be one of the two overview types. The row blocks follow from the slots, 4 × 8
// inputs or 6 × 8 outputs, and the list is twice as wide for outputs because it has a tap column.
RoutUser::RoutUser(int pageType)
    : type(pageType), rowBlocks(pageType == RoutControl::userInOverview ? 4 : 6),
      columnBlocks(pageType == RoutControl::userInOverview ? 21 : 26),
      listLeft(pageType == RoutControl::userInOverview ? 267 : 262),
      listWidth(pageType == RoutControl::userInOverview ? 90 : 180)
{
    overview = std::make_unique<RoutControl>(*local->routing, type, 2 * rowBlocks, columnBlocks, labelHeight,
                                             userrow_txt, cbuserpos);
    // Adding 2 turns an overview type into its detail type, 9 into 11 and 10 into 12. cbuserpos
    // accepts both of a pair, so the two grids work on the same slots.
    detail = std::make_unique<RoutControl>(*local->routing, type + 2, 8, 9, labelHeight, number_txt, cbuserpos);
    addAndMakeVisible(*overview);
    addAndMakeVisible(*detail);
}

// The index counts slots over the whole page, not rows within a block. An unknown type or an index
// out of range gives null, which paintList shows as source 0.
Cparam* RoutUser::cbuserpos(int gridType, int index)
{
    const Cuserrout* user = root->config->userrout;
    if ((gridType == RoutControl::userInOverview || gridType == RoutControl::userInDetail) && index >= 0 &&
        index < Cuserrout::inSlots)
        return user->in[index];
    if ((gridType == RoutControl::userOutOverview || gridType == RoutControl::userOutDetail) && index >= 0 &&
        index < Cuserrout::outSlots)
        return user->out[index];
    return nullptr;
}

juce::String RoutUser::getPatchText(int number)
{
    for (const NumberedGroup& group : numberedGroups)
        if (number >= group.first && number < group.first + group.count)
            return group.prefix + juce::String(number - group.first + 1);
    if (number == 167)
        return "Talkback Int";
    if (number == 168)
        return "Talkback Ext";
    // Has to come before outputOf, which gives -1 for the monitor and would leave the name empty.
    // 207 leaves remainder 6 and is the left side; 208 leaves 7 and is the right.
    if (number >= 201 && (number - 1) % 8 >= 6)
        return (number - 1) % 8 == 6 ? "Monitor L" : "Monitor R";
    // The numbers still left either name an output or nothing; 0, an unpatched slot, ends here
    // with an empty text.
    const int output = outputOf(number);
    return output >= 0 ? outputSourceName(output) : juce::String();
}

// Goes from source number to output and from there to the tap: 170 is output 1, whose pos value
// picks the text. The range 169 to 206 covers main, Corda and aux outputs and stops short of the
// monitor.
juce::String RoutUser::tapText(int number)
{
    if (number < 169 || number > 206)
        return {};
    const int output = outputOf(number);
    if (output < 0)
        return {};
    const Coutputs* o = root->outputs[output];
    const int tap = o->pos->value;
    // A tap is shown only for sources 1 to 73, and the tap value is checked because it indexes
    // sigtap_txt directly.
    if (o->src->value < 1 || o->src->value > 73 || tap < 0 || tap >= signalTapCount)
        return {};
    return sigtap_txt[tap];
}

int RoutUser::rowBlock() const { return local->routing->userxoffs[isOutputPage() ? outRows : inRows]->value; }

// Sets the geometry that the paint methods read back from the two grids. Grid heights are ten
// label rows for the detail, 10 × 19 + 1 = 191, and two heading rows plus the blocks for the
// overview. With four blocks the overview ends at 201 and the detail starts at 219.
void RoutUser::resized()
{
    const int rb = rowBlocks;
    overview->setBounds(100, 10, columnBlocks * 34 + 1, rb * blockHeight + 39);
    detail->setBounds(listLeft + 100, rb * blockHeight + 67, 154, 191);
}

void RoutUser::paint(juce::Graphics& g)
{
    g.setColour(panel);
    g.fillRect(5, 5, overview->getWidth() + 100, overview->getHeight() + 10);
    // This panel starts 5 pixels above and to the left of the detail labels and spans three parts:
    // the 100-pixel label column, the grid and the list.
    g.fillRect(listLeft + 5, rowBlocks * blockHeight + 62, detail->getWidth() + 100 + listWidth,
               detail->getHeight() + 10);
    g.setFont(look::arial(13.0f, juce::Font::bold));
    paintOverviewLabels(g);
    paintDetailLabels(g);
    paintList(g);
}

void RoutUser::paintOverviewLabels(juce::Graphics& g) const
{
    const float bottom = static_cast<float>(rowBlocks * blockHeight + 48);
    g.setColour(lineColour);
    g.drawLine(10.0f, 10.0f, 100.0f, 10.0f);
    g.drawLine(10.0f, 10.0f, 100.0f, 48.0f);
    g.drawLine(10.0f, 10.0f, 10.0f, bottom);
    g.drawLine(100.0f, 10.0f, 100.0f, bottom);
    // One line more than there are blocks, so that the last block is closed at the bottom.
    for (int k = 0; k <= rowBlocks; ++k)
        g.drawLine(10.0f, static_cast<float>(48 + blockHeight * k), 100.0f, static_cast<float>(48 + blockHeight * k));
    g.setColour(textColour);
    g.drawText("Source", 48, 10, 50, labelHeight, juce::Justification::centred);
    g.drawText(isOutputPage() ? "Output" : "Input", 13, 29, 50, labelHeight, juce::Justification::centredLeft);
    for (int k = 0; k < rowBlocks; ++k)
        g.drawText(juce::String(isOutputPage() ? "Outputs " : "Inputs ") + usercol_txt[k], 10, 48 + blockHeight * k,
                   90, blockHeight, juce::Justification::centred);
}

// Draws just the frame and the headings. The slot names beside the grid change with the selected
// block, so paintList writes them along with the list.
void RoutUser::paintDetailLabels(juce::Graphics& g) const
{
    const int top = detail->getY();
    const float l = static_cast<float>(listLeft);
    const float t = static_cast<float>(top);
    const float bottom = static_cast<float>(detail->getBottom());
    g.setColour(lineColour);
    g.drawLine(l + 10.0f, t, l + 100.0f, t);
    g.drawLine(l + 10.0f, t, l + 100.0f, t + blockHeight);
    g.drawLine(l + 10.0f, t, l + 10.0f, bottom);
    g.drawLine(l + 100.0f, t, l + 100.0f, bottom);
    g.setColour(textColour);
    g.drawText("Source", listLeft + 48, top, 50, labelHeight, juce::Justification::centred);
    g.drawText(isOutputPage() ? "Output" : "Input", listLeft + 13, top + labelHeight, 50, labelHeight,
               juce::Justification::centredLeft);
}

void RoutUser::paintList(juce::Graphics& g) const
{
    const int top = detail->getY();
    const int right = detail->getRight();
    const int firstRow = top + blockHeight;
    const int names = right + 8;
    const int taps = right + 98;
    g.setColour(textColour);
    g.drawText(isOutputPage() ? "Output  Patch Overview" : "Input Patch", right, top, listWidth, labelHeight,
               juce::Justification::centred);
    g.drawText("Signal", right, top + labelHeight, 90, labelHeight, juce::Justification::centred);
    if (isOutputPage())
        g.drawText("Tap", right + 90, top + labelHeight, 90, labelHeight, juce::Justification::centred);
    for (int i = 0; i < 8; ++i)
    {
        const int slot = 8 * rowBlock() + i;
        const int y = firstRow + labelHeight * i;
        const Cparam* p = cbuserpos(type, slot);
        const int number = p != nullptr ? p->value : 0;
        g.drawText((isOutputPage() ? "Output " : "Input ") + juce::String(slot + 1), listLeft + 18, y, 82,
                   labelHeight, juce::Justification::centredLeft);
        g.drawText(getPatchText(number), names, y, 90, labelHeight, juce::Justification::centredLeft);
        if (isOutputPage())
            g.drawText(tapText(number), taps, y, 80, labelHeight, juce::Justification::centredLeft);
    }
    g.setColour(lineColour);
    const float listRight = static_cast<float>(right + listWidth);
    for (int i = 0; i <= 8; ++i)
    {
        const float y = static_cast<float>(firstRow + labelHeight * i);
        g.drawLine(static_cast<float>(right), y, listRight, y);
    }
    const float bottom = static_cast<float>(firstRow + 8 * labelHeight);
    // The columns are 90 pixels wide, so the input list gets two upright lines and the output list
    // a third one between signal and tap.
    for (int x = right; x <= right + listWidth; x += 90)
        g.drawLine(static_cast<float>(x), static_cast<float>(top), static_cast<float>(x), bottom);
}

void RoutUser::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    switch (record->type)
    {
    case NODE_OUTPUT:
    case NODE_ROUTING: // the routing and the user routing nodes
    case NODE_LOCAL:   // the editor's routing node with the block selections
    case NODE_PLAIN:   // containers such as config
        // The grids are children of the page, so this redraws them along with the labels and the
        // list.
        repaint();
        break;
    default:
        break;
    }
}
