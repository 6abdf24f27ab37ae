/*
 * Draws one page of the routing window and ties its rows to the console's parameters. The
 * constructor sizes a grid for the page type and hands it cbroutpos and cbrouttap, two static
 * functions that turn a type and a row into a parameter. Painting reads the present values through
 * root, so processMessage mostly just asks for a repaint when a record concerns the page. The
 * result kept between calls is connected, which paint refreshes with anaassign before the labels
 * and the footnote use it. On the Inputs page the record/play switch decides which of two block
 * sets the rows stand for.
 */
#include "RoutRouting.h"

#include "routhardware.h"
#include "routlabels.h"
#include "widgets/signaltap.h"

#include "model/builtin.h"
#include "model/local.h"
#include "model/os_msg.h"
#include "model/root.h"
#include "widgets/latin1.h"
#include "widgets/lookandfeel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
const juce::Colour panelColour(0xff111111);
const juce::Colour lineColour(0xff8a8a8a);
const juce::Colour textColour(0xffededed);
const juce::Colour accent(0xff63a9ff);
const juce::Colour footnoteColour(0xffbdbbba);

// Not const: the radio group takes a plain array of texts.
const char* inputRecPlay_txt[] = { "Record", "Play" };
const char* const xlr_txt[] = { "1-4", "5-8", "9-12", "13-16" };
const char* const block8_txt[] = { "1-8", "9-16", "17-24", "25-32", "33-40", "41-48" };
const char* const remap_txt[] = { "Aux Ins",    "Local 1-2",  "Local 1-4",  "Local 1-6",   "AES50 A1-2",  "AES50 A1-4",
                                  "AES50 A1-6", "AES50 B1-2", "AES50 B1-4", "AES50 B1-6",  "Card 1-2",    "Card 1-4",
                                  "Card 1-6",   "User In 1-2", "User In 1-4", "User In 1-6" };

// Output numbers of the first output of each output page's group.
constexpr int firstMain = 0;
constexpr int firstAux = 16;
constexpr int auxOutputs = 6;
constexpr int firstCorda = 22;
constexpr int firstAes = 38;
// User source numbers of main outputs 1 to 16.
constexpr int firstUserMain = 169;
constexpr int lastUserMain = 184;
// XLR block choices that take main outputs 1-8 and 9-16, and the first
// that takes a block of user outputs.
constexpr int xlrMainFirst = 20;
constexpr int xlrMainLast = 21;
// Six choices of eight user outputs each: 26 takes slots 0 to 7 and 31 takes slots 40 to 47, the
// last of the 48.
constexpr int xlrUserFirst = 26;
constexpr int xlrUserLast = 31;

Croutingcfg& routingConfig() { return *root->config->routing; }

// The page stores this once at construction. For the XLR page the count comes from the console
// model, so a page that is already built keeps the rows of the model it was built for.
int rowsFor(int type)
{
    switch (type)
    {
    case RoutControl::inputs: return 4;
    case RoutControl::aes50: return 12;
    case RoutControl::card: return 4;
    case RoutControl::xlr: return RoutRouting::xlrBlocks();
    case RoutControl::auxOut: return 8;
    default: return 16;
    }
}

int columnsFor(int type)
{
    if (type == RoutControl::inputs)
        return 24;
    return type <= RoutControl::xlr ? 36 : 78;
}

// Splits the types at the same points as columnsFor. The two must change together, because the
// grid gets the column count from one and the column texts from the other.
const char* const* labelsFor(int type)
{
    if (type == RoutControl::inputs)
        return input_txt;
    return type <= RoutControl::xlr ? AEScardXLR_txt : output16_txt;
}

// The output a row of an output page stands for, or null.
Coutputs* outputOf(int type, int row)
{
    // Stays -1 for a type without outputs and for a row out of range. Aux Out is made of two runs:
    // rows 0 to 5 give outputs 16 to 21, rows 6 and 7 give outputs 38 and 39.
    int number = -1;
    if (type == RoutControl::out16 && row >= 0 && row < RoutRouting::mainOutputs)
        number = firstMain + row;
    else if (type == RoutControl::auxOut && row >= 0 && row < auxOutputs + 2)
        number = row < auxOutputs ? firstAux + row : firstAes + row - auxOutputs;
    else if (type == RoutControl::corda && row >= 0 && row < 16)
        number = firstCorda + row;
    return number >= 0 ? root->outputs[number] : nullptr;
}

// The block of a routing node, or null when row lies outside it.
Cparam* blockOf(int first, int count, int row)
{
    return row >= 0 && row < count ? routingConfig().blocks[first + row] : nullptr;
}

// The strip that carries output source s (1 to 73).
int stripOfSource(int s)
{
    // Sources 1 and 2 share strip 70. Further down, 4 to 25 become strips 48 to 69 and 26 to 73
    // become strips 0 to 47, so source 30 is strip 4.
    if (s <= 2)
        return 70;
    if (s == 3)
        return 71;
    if (s <= 25)
        return s + 44;
    return s - 26;
}

void drawText(juce::Graphics& g, const juce::String& text, int x, int y, int w, int h, juce::Justification j)
{
    // The last argument lets JUCE end a text that is too long with an ellipsis, which matters for
    // long source names in the narrow label column.
    g.drawText(text, juce::Rectangle<int>(x, y, w, h), j, true);
}
} // namespace

// ------------------------------------------------------------------ rows

Cparam* RoutRouting::cbroutpos(int type, int row)
{
    // The switch is read on each call, so the same Inputs row names a parameter of the record set
    // or of the play set depending on its present value. A caller must not keep the pointer across
    // a change of the switch.
    const bool play = routingConfig().routswitch->value == 1;
    switch (type)
    {
    case RoutControl::inputs:
        // AUX_BLOCK serves as the row count, so the aux block that follows the rows is out of
        // reach here; the constructor binds it to the remap choices instead.
        return blockOf(play ? Croutingcfg::PLAY_FIRST : Croutingcfg::IN_FIRST, Croutingcfg::AUX_BLOCK, row);
    case RoutControl::otherRecordPlaySet:
        // The same rows in the set that is not active at present, which is why the two constants
        // are swapped.
        return blockOf(play ? Croutingcfg::IN_FIRST : Croutingcfg::PLAY_FIRST, Croutingcfg::AUX_BLOCK, row);
    case RoutControl::aes50: return blockOf(Croutingcfg::AES50A_FIRST, 12, row);
    case RoutControl::card: return blockOf(Croutingcfg::CARD_FIRST, 4, row);
    case RoutControl::xlr: return blockOf(Croutingcfg::OUT_FIRST, 4, row);
    default:
        break;
    }
    // The remaining types are output pages or have no rows here; outputOf tells them apart and
    // gives null for the latter.
    Coutputs* out = outputOf(type, row);
    return out != nullptr ? out->src : nullptr;
}

// The sign of type picks the parameter and its size picks the page: with 4 row 2 gives the tap of
// output 2, with -4 its invert. This works because the output page types are all above zero.
Cparam* RoutRouting::cbrouttap(int type, int row)
{
    Coutputs* out = outputOf(type < 0 ? -type : type, row);
    if (out == nullptr)
        return nullptr;
    return type < 0 ? out->invert : out->pos;
}

int RoutRouting::xlrBlocks()
{
    if (Kmdl == 5 || Kmdl == 7 || Kmdl == 8)
        return 0;
    return Kmdl == 0 || Kmdl == 1 ? 4 : 2;
}

// Starts with no output connected and sets a flag for each one an XLR block reaches. Two blocks
// may take the same output; the flag is then simply set twice.
RoutRouting::Connected RoutRouting::anaassign()
{
    Connected flags{};
    const Cuserrout& user = *root->config->userrout;
    for (int k = 0; k < xlrBlocks(); ++k)
    {
        // A block fills four connectors, but its choice names a group of eight. Even blocks take
        // the lower half of the group and odd blocks the upper. Block 1 set to 21 therefore sets
        // flags 12 to 15, which are main outputs 13 to 16.
        const int h = (k & 1) != 0 ? 4 : 0;
        const int v = routingConfig().blocks[Croutingcfg::OUT_FIRST + k]->value;
        for (int i = 0; i < 4; ++i)
        {
            if (v >= xlrMainFirst && v <= xlrMainLast)
                flags[static_cast<size_t>((v - xlrMainFirst) * 8 + h + i)] = true;
            else if (v >= xlrUserFirst && v <= xlrUserLast)
            {
                // A user block needs one more step, as each slot holds a source number of its own.
                // Choice 27 on block 0 reads slots 8 to 11, and a slot holding 172 sets flag 3,
                // main output 4. Slots with other sources set nothing.
                const int s = user.out[(v - xlrUserFirst) * 8 + h + i]->value;
                if (s >= firstUserMain && s <= lastUserMain)
                    flags[static_cast<size_t>(s - firstUserMain)] = true;
            }
        }
    }
    return flags;
}

juce::String RoutRouting::sourceName(int s, bool auxOutput)
{
    if (s <= 0)
        return auxOutput ? "Insert" : "Off";
    // From 74 on the names come from the fixed table, and the limit of 76 keeps a larger number
    // from reading past the entries meant here. Sources 1 to 73 use the name text of their strip
    // instead.
    if (s >= 74)
        return output_txt[std::min(s, 76)];
    return latin1_toString(root->strips[stripOfSource(s)]->config->nameText->getStringRef());
}

// r must be a row of this page: it indexes the text tables directly, and the parameter from
// cbroutpos is used without a null check.
juce::String RoutRouting::rowLabel(int r) const
{
    switch (type)
    {
    case RoutControl::inputs: return juce::String("Channel ") + block8_txt[r];
    case RoutControl::aes50: return juce::String(r < 6 ? "AES50-A " : "AES50-B ") + block8_txt[r % 6];
    case RoutControl::card: return juce::String("Outputs ") + block8_txt[r];
    case RoutControl::xlr: return juce::String("Outputs ") + xlr_txt[r];
    default:
        break;
    }
    // These two rows follow the six aux outputs and carry fixed names, so they must be caught
    // before the numbered label is built.
    if (type == RoutControl::auxOut && r >= auxOutputs)
        return r == auxOutputs ? "AES/EBU L" : "AES/EBU R";
    const juce::String label = juce::String(r + 1) + ": " + sourceName(cbroutpos(type, r)->value, type == RoutControl::auxOut);
    // connected is filled by paint, so before the first paint of the Out 1-16 page each of its
    // labels would get the star.
    const bool unconnected = type == RoutControl::out16 && !connected[static_cast<size_t>(r)];
    return unconnected ? "*" + label : label;
}

// ------------------------------------------------------------------ build

RoutRouting::RoutRouting(int pageType)
    : followsAes50(pageType <= RoutControl::out16), type(pageType), rows(rowsFor(pageType)),
      columns(columnsFor(pageType))
{
    // The grid gets plain function pointers and passes type and row back to them, which is why
    // both callbacks are static and hold no page state.
    routGrid = std::make_unique<RoutControl>(*local->routing, type, rows, columns, labelHeight, labelsFor(type),
                                             &RoutRouting::cbroutpos, &RoutRouting::cbrouttap);
    // The false leaves ownership of the grid with routGrid; with true the viewport would delete it
    // as well.
    viewport.setViewedComponent(routGrid.get(), false);
    // A grid wider than the page scrolls sideways; the bar takes the room
    // left under the grid, so the view never needs a vertical one.
    viewport.setScrollBarsShown(false, true);
    viewport.setScrollBarThickness(scrollBarThickness);
    viewport.getHorizontalScrollBar().setColour(juce::ScrollBar::thumbColourId, textColour);
    viewport.setWantsKeyboardFocus(false);
    addAndMakeVisible(viewport);

    if (isOutputPage())
    {
        defaultTapChoice = std::make_unique<kCombobox>();
        defaultTapChoice->addItem("keep active tap", 1);
        defaultTapChoice->addSeparator();
        // Item ids start at 1 because JUCE keeps 0 for no selection. Id 1 is taken by the entry
        // above, so tap i gets id i + 2.
        for (int i = 0; i < signalTapCount; ++i)
            defaultTapChoice->addItem(taps_txt[i], i + 2);
        defaultTapChoice->setParam(local->routing->routtapsel);
        addAndMakeVisible(*defaultTapChoice);
    }
    if (type == RoutControl::inputs)
    {
        Croutingcfg& cfg = routingConfig();
        // Makes one choice for an aux block, with item ids one above the index in remap_txt. The
        // choice is bound to the parameter of its own set, so both stay usable whichever set the
        // switch has made active.
        const auto remap = [this](Cparam* aux) {
            auto choice = std::make_unique<kCombobox>();
            for (int i = 0; i < static_cast<int>(std::size(remap_txt)); ++i)
                choice->addItem(remap_txt[i], i + 1);
            choice->setParam(aux);
            addAndMakeVisible(*choice);
            return choice;
        };
        recordRemapChoice = remap(cfg.blocks[Croutingcfg::IN_FIRST + Croutingcfg::AUX_BLOCK]);
        playRemapChoice = remap(cfg.blocks[Croutingcfg::PLAY_FIRST + Croutingcfg::AUX_BLOCK]);
        recordPlaySwitch = std::make_unique<rButton>(false, inputRecPlay_txt, 2, 80,
                                                     textColour);
        recordPlaySwitch->setParam(cfg.routswitch);
        addAndMakeVisible(*recordPlaySwitch);
        // Needs both choices and the switch, so it comes after all three are made.
        showActiveRemap();
    }
}

void RoutRouting::resized()
{
    const int r = rowsHeight();
    const juce::Rectangle<int> gridSize = routGrid->gridBounds();
    // Wide enough, the view is the grid plus 19 pixels; otherwise it takes the page width less
    // 110, and the grid scrolls. The 100 pixels on the left belong to the label column.
    const int viewWidth = getWidth() >= gridSize.getWidth() + 109 ? gridSize.getWidth() + 19 : getWidth() - 110;
    // The view is 19 pixels taller than the grid set on the next line, which leaves room for the
    // 16-pixel scroll bar.
    viewport.setBounds(100, 10, std::max(0, viewWidth), r + 62);
    // A viewport scrolls by moving its content, so the present position is kept; placing the grid
    // at 0 would lose the scroll position on each resize.
    routGrid->setBounds(routGrid->getX(), routGrid->getY(), gridSize.getWidth(), r + 43);
    // The three Inputs controls are created together, so one null check covers them all.
    if (recordRemapChoice != nullptr)
    {
        recordRemapChoice->setBounds(101, r + 94, 120, 21);
        recordPlaySwitch->setBounds(240, r + 94, 160, 21);
        playRemapChoice->setBounds(391, r + 94, 120, 21);
    }
    if (defaultTapChoice != nullptr)
        defaultTapChoice->setBounds(600, r + 94, 140, 22);
}

// ------------------------------------------------------------------ paint

void RoutRouting::paint(juce::Graphics& g)
{
    const int r = rowsHeight();
    g.setColour(panelColour);
    g.fillRect(5, 5, viewport.getWidth() + 100, viewport.getHeight() + 5);
    // Must come before paintLabelColumn and paintFootnote, which both read connected. Working it
    // out at each paint means a change of an XLR block or a user slot needs no more than a
    // repaint.
    if (type == RoutControl::out16)
        connected = anaassign();
    g.setFont(look::arial(14.0f, juce::Font::bold));
    paintLabelColumn(g);

    if (type == RoutControl::inputs)
    {
        g.setColour(textColour);
        drawText(g, "Aux In Remap", 10, r + 94, 90, 21, juce::Justification::centred);
        const Cstate& stat = *root->stat;
        drawConnectedDevices(g, stat.aes50A->getStringRef(), stat.aes50B->getStringRef());
    }
    else if (type == RoutControl::card)
        drawInstalledCard(g, root->stat->kcardtype->value);
    else if (isOutputPage())
    {
        paintTapLegend(g);
        g.setColour(textColour);
        g.setFont(look::arial(14.0f, juce::Font::bold));
        drawText(g, "Default Signal Tap:", 600, r + 75, 180, 21, juce::Justification::centredLeft);
        if (type == RoutControl::out16)
            paintFootnote(g);
    }
}

void RoutRouting::paintLabelColumn(juce::Graphics& g) const
{
    const int r = rowsHeight();
    g.setColour(lineColour);
    g.drawLine(10.0f, 10.0f, 100.0f, 10.0f);
    g.drawLine(10.0f, 10.0f, 100.0f, 52.0f);
    g.drawLine(10.0f, 10.0f, 10.0f, static_cast<float>(r + 52));
    g.drawLine(100.0f, 10.0f, 100.0f, static_cast<float>(r + 52));
    g.setColour(textColour);
    drawText(g, "Source", 48, 10, 50, 21, juce::Justification::centred);
    const char* title = type == RoutControl::inputs ? "Channel" : type == RoutControl::auxOut ? "Aux Out" : "Output";
    drawText(g, title, 13, 31, 50, 21, juce::Justification::centredLeft);

    for (int row = 0; row < rows; ++row)
    {
        const int top = 52 + labelHeight * row;
        // Rows with a number and a source name are set to the left, so that the numbers line up;
        // fixed block names and the two AES/EBU rows are centred.
        const bool listed = (type == RoutControl::out16 || type == RoutControl::corda) ||
                            (type == RoutControl::auxOut && row < auxOutputs);
        g.setColour(textColour);
        if (listed)
            drawText(g, rowLabel(row), 12, top, 88, labelHeight, juce::Justification::centredLeft);
        else
            drawText(g, rowLabel(row), 10, top, 90, labelHeight, juce::Justification::centred);
        g.setColour(lineColour);
        g.drawLine(10.0f, static_cast<float>(top), 100.0f, static_cast<float>(top));
    }
    g.drawLine(10.0f, static_cast<float>(52 + r), 100.0f, static_cast<float>(52 + r));
}

void RoutRouting::paintTapLegend(juce::Graphics& g) const
{
    const int b = rowsHeight() + 73;
    for (int i = 0; i < signalTapCount; ++i)
    {
        // Each pair of taps shares a column 120 pixels wide. A dot goes to the lower line of the
        // column and another mark to the upper one.
        const int p = signaltap_pair(i);
        const bool dot = signaltap_isDot(i);
        const juce::Rectangle<float> mark =
            dot ? juce::Rectangle<float>(static_cast<float>(p * 120 + 6), static_cast<float>(b + 23), 14.0f, 14.0f)
                : juce::Rectangle<float>(14.0f, 14.0f).withCentre({ static_cast<float>(p * 120 + 13),
                                                                    static_cast<float>(b + 12) });
        signaltap_drawMark(g, mark, i);
        g.setColour(textColour);
        drawText(g, taps_txt[i], p * 120 + 26, b + (dot ? 20 : 2), 110, 21, juce::Justification::centredLeft);
    }
}

void RoutRouting::paintFootnote(juce::Graphics& g) const
{
    if (std::all_of(connected.begin(), connected.end(), [](bool c) { return c; }))
        return;
    const int r = rowsHeight();
    g.setColour(footnoteColour);
    g.setFont(look::arial(14.0f));
    drawText(g, "* These outputs are currently not connected to any physical output ", 10, r + 116, 500, 20,
             juce::Justification::centredLeft);
    drawText(g, "connector on this device. Please check the 'XLR Output' routing tab.", 20, r + 132, 500, 20,
             juce::Justification::centredLeft);
}

// ------------------------------------------------------------------ input

void RoutRouting::mouseDown(const juce::MouseEvent& e)
{
    if (type != RoutControl::aes50)
        return;
    // The rows of labels start 52 pixels down; a press beside a label
    // brings that block's present source into view.
    const int r = static_cast<int>(std::floor((e.y - 52) / static_cast<double>(labelHeight)));
    if (r < 0 || r >= rows)
        return;
    const Cparam* p = cbroutpos(type, r);
    // Fewer than two values leave nothing to scroll to, and a count of 1 would make the divisor n
    // - 1 zero.
    const auto n = p->valueCount();
    if (n < 2)
        return;
    const int spare = routGrid->getWidth() - viewport.getWidth();
    // Spreads the values evenly over the hidden width. With 600 hidden pixels and 36 values, value
    // 7 scrolls to 120 and value 35 to the right end. A grid that fits gives a negative or zero
    // spare, which ends as 0.
    const int x = std::max(0, juce::roundToInt(static_cast<double>(spare) * p->value / static_cast<double>(n - 1)));
    viewport.setViewPosition(x, std::max(0, routGrid->getHeight() - viewport.getHeight()));
}

// Call this on the Inputs page alone, as the three controls are null elsewhere. The value 1 for
// play is the same test that cbroutpos uses for its rows.
void RoutRouting::showActiveRemap()
{
    const int active = routingConfig().routswitch->value;
    recordPlaySwitch->setValue();
    recordRemapChoice->setColour(juce::ComboBox::textColourId, active == 0 ? accent : textColour);
    playRemapChoice->setColour(juce::ComboBox::textColourId, active == 1 ? accent : textColour);
}

// record must not be null; the tab component filters that out before it calls.
void RoutRouting::processMessage(sMSG* record)
{
    if (record->kind != MSG_NOTIFY || record->payload == nullptr)
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    // Parameters are recognised by address, and the payload is not read through p. The remap test
    // comes first, so a change of an aux block updates its own choice instead of repainting the
    // whole page.
    const bool remap = recordRemapChoice != nullptr && (p == recordRemapChoice->param || p == playRemapChoice->param);
    if (remap)
        (p == recordRemapChoice->param ? *recordRemapChoice : *playRemapChoice).setValue();
    else if (record->type == NODE_OUTPUT || record->type == NODE_ROUTING)
        repaint();
    else if (record->type == NODE_AES50 && followsAes50)
        repaint();
    else if (record->type == NODE_CONFIG && type == RoutControl::corda)
        repaint();
    else if (type == RoutControl::card && p == root->stat->kcardtype)
        repaint();
    else if (defaultTapChoice != nullptr && p == defaultTapChoice->param)
        defaultTapChoice->setValue();

    // Kept apart from the chain above, since the switch's record can already have matched a branch
    // there, and the colours of the two choices have to follow it all the same.
    if (type == RoutControl::inputs && p == routingConfig().routswitch)
        showActiveRemap();
}
