/*
 * Draws a patch grid and turns mouse presses into parameter changes. The grid type decides the
 * column width, the kind of marks and what a press writes. Painting and pressing ask the callbacks
 * for a row's parameter each time, so the grid holds no routing of its own, only the hover
 * position and the press in progress. In the output grids a plain press also starts a timer, which
 * opens the tap chooser unless the button is released or the mouse moves away first.
 */
#include "RoutControl.h"

#include "TapSelector.h"
#include "routlabels.h"
#include "widgets/signaltap.h"

#include "model/local.h"
#include "model/logic.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"
#include "widgets/popup.h"

#include <cmath>

namespace
{
const juce::Colour accent(0xff63a9ff);
const juce::Colour textColour(0xffededed);
const juce::Colour labelDivider(0xff8a8a8a);

// A tap parameter opens the chooser only when it has the nine tap values.
bool hasNineValues(const Cparam* p) { return p != nullptr && p->valueCount() == signalTapCount; }
} // namespace

// The node is kept by reference and the label table by pointer, so both must outlive the grid.
// Either callback may be empty; each use tests it first.
RoutControl::RoutControl(Croutnode& routingNode, int pageType, int rowCount, int columnCount, int labelHeight,
                         const char* const* labelTable, RowParam positionCallback, RowParam tapCallback)
    : routing(routingNode), labels(labelTable), type(pageType), rows(rowCount), columns(columnCount),
      m(labelHeight), rowHeight(labelHeight), columnWidth(columnWidthFor(pageType, labelHeight)),
      position(std::move(positionCallback)), tap(std::move(tapCallback))
{
}

int RoutControl::columnWidthFor(int pageType, int labelHeight)
{
    if (pageType == userInDetail || pageType == userOutDetail)
        return 17;
    if (pageType == inputs)
        return 40;
    // The output grids get square cells, because their marks are single round spots and column 0
    // holds a square phase icon.
    if (pageType >= 4 && pageType <= 8)
        return labelHeight;
    return 34;
}

// The extra pixel in each direction holds the closing line at the right and bottom edge: 32
// columns of 34 pixels make a width of 1089.
juce::Rectangle<int> RoutControl::gridBounds() const
{
    return { columns * columnWidthFor(type, m) + 1, (rows + 2) * m + 1 };
}

// Scales by the real width, closing pixel included. With 32 columns in 1089 pixels, x = 34 gives
// 0.999 and so column 0, although column 1's line is drawn there; x = 1088 gives 31, so the result
// stays below the column count.
int RoutControl::columnAt(int x) const
{
    if (x < 0 || x >= getWidth() || getWidth() <= 0)
        return -1;
    return static_cast<int>(std::floor(static_cast<double>(columns) * x / getWidth()));
}

int RoutControl::rowAt(int y) const
{
    // The two header rows are taken off first; the test after it also keeps the division below
    // from a zero height.
    const int gridHeight = getHeight() - 2 * m;
    if (gridHeight <= 0 || y >= getHeight())
        return -1;
    // Floor, not truncation: a point just above the first grid row is
    // over the header and belongs to no row.
    const int row = static_cast<int>(std::floor(static_cast<double>(rows) * (y - 2 * m) / gridHeight));
    return row >= 0 && row < rows ? row : -1;
}

bool RoutControl::isOutputGrid() const { return type == out16 || type == auxOut || type == corda; }

// Entries 0 and 1 hold the column and row block of the user-in grids, 2 and 3 those of the
// user-out grids. Overview and detail of one side share them, so a block picked in the overview is
// the one the detail grid shows.
Cparam* RoutControl::columnBlock() const
{
    return routing.userxoffs[type == userInOverview || type == userInDetail ? 0 : 2];
}

Cparam* RoutControl::rowBlock() const
{
    return routing.userxoffs[type == userInOverview || type == userInDetail ? 1 : 3];
}

// Gives -1 when there is no callback or no parameter for the row; the painters draw no mark for
// it.
int RoutControl::paramValue(int callbackType, int row, const RowParam& callback) const
{
    const Cparam* p = callback ? callback(callbackType, row) : nullptr;
    return p != nullptr ? p->value : -1;
}

// ------------------------------------------------------------------ paint

void RoutControl::paint(juce::Graphics& g)
{
    rowHeight = m;
    columnWidth = columnWidthFor(type, m);
    g.setColour(juce::Colours::black);
    // Stops one pixel short of the bottom, where paintLines draws the closing line.
    g.fillRect(0, 2 * m, getWidth(), getHeight() - 2 * m - 1);
    paintHeader(g);
    paintLines(g);
    // Marks come after the lines so that they cover the hover shading and the grid lines beneath
    // them.
    paintMarks(g);
    if (isOutputGrid() || isUserDetail())
        paintCornerWord(g);
}

void RoutControl::paintHeader(juce::Graphics& g) const
{
    const int w = getWidth();
    const bool cornerCell = isOutputGrid() || isUserDetail();
    g.setColour(lineColour);
    g.fillRect(0, 0, w, 1);
    // With a corner word the line between the two header rows starts at m, so that it does not
    // cross the word, which runs through both.
    g.fillRect(cornerCell ? m : 0, m, w - (cornerCell ? m : 0), 1);
    g.fillRect(0, 0, 1, 2 * m);
    g.fillRect(w - 1, 0, 1, 2 * m);

    g.setFont(look::arial(static_cast<float>(type < 9 ? m - 8 : m - 6), juce::Font::bold));
    std::vector<ColumnGroup> groups = routlabels_groups(type);
    // The detail grid shows one block of eight sources, so its title and labels depend on the
    // selected column block. The title spans columns 1 to 8; column 0 is the off column.
    const int block = isUserDetail() ? columnBlock()->value : 0;
    if (isUserDetail())
        groups.push_back({ routlabels_detailGroup(block), 1, 8 });
    for (const auto& group : groups)
    {
        g.setColour(textColour);
        // Both ends of a group are inclusive, hence the + 1.
        const juce::Rectangle<int> box(group.first * columnWidth, 0, (group.last - group.first + 1) * columnWidth, m);
        g.drawText(group.title, box, juce::Justification::centred, true);
    }
    g.setColour(lineColour);
    // A group starting at column 0 needs no divider, as the outer edge is already drawn there.
    for (const auto& group : groups)
        if (group.first > 0)
            g.fillRect(group.first * columnWidth, 0, 1, m);

    // The detail grid skips column 0, where paintCornerWord writes "Off", and takes its texts from
    // the block instead of the label table.
    for (int c = isUserDetail() ? 1 : 0; c < columns; ++c)
    {
        const char* label = isUserDetail() ? routlabels_detailLabel(block, c) : labels[c];
        g.setColour(textColour);
        g.drawText(label, juce::Rectangle<int>(c * columnWidth, m, columnWidth, m), juce::Justification::centred,
                   true);
        g.setColour(labelDivider);
        g.fillRect(c * columnWidth, m, 1, m);
    }
}

void RoutControl::paintLines(juce::Graphics& g) const
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = 2 * m;
    const int gridHeight = h - top;
    for (int c = 0; c < columns; ++c)
    {
        const int x = c * columnWidth;
        g.setColour(lineColour);
        g.fillRect(x, top, 1, gridHeight);
        // Without hover hoverCol is -1 and matches no column. The alpha 0x4c is 76 of 255, about
        // 30 %, so the grid stays visible through the shading.
        if (c == hoverCol)
        {
            g.setColour(lineColour.withAlpha(static_cast<juce::uint8>(0x4c)));
            g.fillRect(x, top, columnWidth, gridHeight);
        }
        // These columns stand for eight channels each; the middle line parts the first four from
        // the last four.
        if (isUserOverview() || type == xlr)
        {
            g.setColour(type == xlr ? lineColour : lineColour.withAlpha(static_cast<juce::uint8>(0x66)));
            g.fillRect(x + columnWidth / 2, top, 1, gridHeight);
        }
    }
    g.setColour(lineColour);
    g.fillRect(w - 1, top, 1, gridHeight);

    for (int r = 0; r < rows; ++r)
    {
        // In the overview two rows form one block, so the line above an odd row lies inside a
        // block and is drawn fainter.
        const bool blockInner = isUserOverview() && (r & 1) != 0;
        g.setColour(blockInner ? lineColour.withAlpha(static_cast<juce::uint8>(0x66)) : lineColour);
        g.fillRect(0, top + r * rowHeight, w, 1);
    }
    if (hoverRow >= 0)
    {
        // The overview grids pair their rows into blocks of eight slots.
        const int first = isUserOverview() ? hoverRow / 2 * 2 : hoverRow;
        const int count = isUserOverview() ? 2 : 1;
        g.setColour(lineColour.withAlpha(static_cast<juce::uint8>(0x4c)));
        g.fillRect(0, top + first * rowHeight, w, count * rowHeight);
    }
    g.setColour(lineColour);
    g.fillRect(0, h - 1, w, 1);
}

// The mark is 7 pixels lower than the row and starts 4 below its top line: a row of 20 gives a
// height of 13, from 4 to 17.
juce::Rectangle<float> RoutControl::markBox(int row, float left, float width) const
{
    const float d = static_cast<float>(rowHeight - 7);
    return { left, static_cast<float>(2 * m + row * rowHeight + 4), width, d };
}

void RoutControl::paintMarks(juce::Graphics& g) const
{
    if (type <= xlr)
        paintBlockMarks(g);
    else if (isOutputGrid())
        paintOutputMarks(g);
    else if (isUserOverview())
        paintOverviewMarks(g);
    else if (isUserDetail())
        paintDetailMarks(g);
}

void RoutControl::paintBlockMarks(juce::Graphics& g) const
{
    const float d = static_cast<float>(rowHeight - 7);
    // Two circles side by side with a rectangle from centre to centre make one rounded bar, 2d
    // wide: with d = 13 it covers 26 pixels.
    const auto capsule = [&](int row, int v) {
        const float left = static_cast<float>(v * columnWidth + (type == inputs ? 7 : 4));
        const auto box = markBox(row, left, d);
        g.fillEllipse(box);
        g.fillRect(box.translated(d / 2, 0));
        g.fillEllipse(box.translated(d, 0));
    };
    for (int r = 0; r < rows; ++r)
    {
        // The other set is drawn first, so the accent mark covers it when both choose the same
        // column.
        if (type == inputs)
        {
            // The other record/play set stays visible in grey.
            const int other = paramValue(otherRecordPlaySet, r, position);
            g.setColour(lineColour);
            if (other >= 0)
                capsule(r, other);
        }
        const int v = paramValue(type, r, position);
        if (v < 0)
            continue;
        g.setColour(accent);
        if (type != xlr)
            capsule(r, v);
        else
        {
            // Each column is a block of eight: even rows take its first
            // four channels, odd rows the last four.
            const int left = v * columnWidth + ((r & 1) == 0 ? 2 : static_cast<int>(d) + 5);
            // With a row height of 20, d is 13: even rows start 2 pixels into the column, odd rows
            // 18, just past the middle line at 17.
            g.fillEllipse(markBox(r, static_cast<float>(left), d));
        }
    }
}

// Column 0 is the phase cell, so value v is drawn in column v + 1, the reverse of what pressOutput
// stores. A row with a tap parameter gets the mark of its tap value, a row without one a plain
// disc. The phase icon does not depend on the source.
void RoutControl::paintOutputMarks(juce::Graphics& g) const
{
    const float d = static_cast<float>(rowHeight - 7);
    const juce::Image phaseIcon = artwork_image("phaseinvert");
    for (int r = 0; r < rows; ++r)
    {
        const int v = paramValue(type, r, position);
        if (v >= 0)
        {
            const int tapValue = paramValue(type, r, tap);
            const auto box = markBox(r, static_cast<float>((v + 1) * columnWidth + 4), d);
            if (tapValue >= 0)
                signaltap_drawMark(g, box, tapValue);
            else
            {
                g.setColour(accent);
                g.fillEllipse(box);
            }
        }
        if (paramValue(-type, r, tap) > 0)
        {
            const int side = rowHeight - 1;
            g.drawImage(phaseIcon, juce::Rectangle<float>(1.0f, static_cast<float>(2 * m + r * rowHeight + 1),
                                                          static_cast<float>(side), static_cast<float>(side)));
        }
    }
}

// Each row holds four slots as strips a quarter of its height, and each column eight sources. Slot
// 9 with source 20 is drawn in row 2, second strip, and column 2, fourth eighth, since 19 / 8 is
// 2.375. Source 0 draws nothing.
void RoutControl::paintOverviewMarks(juce::Graphics& g) const
{
    const int slots = rows * 4;
    const float cw = static_cast<float>(columnWidth);
    const float rh = static_cast<float>(rowHeight);
    g.setColour(accent);
    for (int i = 0; i < slots; ++i)
    {
        const int s = paramValue(type, i, position);
        if (s > 0)
            g.fillRect(juce::Rectangle<float>((s - 1) * cw / 8 + 1, 2 * m + 1 + i * rh / 4, cw / 8 - 0.5f,
                                              rh / 4 - 0.5f));
    }
    // The frame shows the block selected for the detail grid: one column wide and two rows high,
    // which is eight sources by eight slots.
    const juce::Rectangle<float> block(static_cast<float>(columnBlock()->value * columnWidth),
                                       static_cast<float>(2 * m + 2 * rowBlock()->value * rowHeight), cw + 1,
                                       2 * rh + 1);
    g.setColour(accent.withAlpha(static_cast<juce::uint8>(0x4c)));
    g.fillRect(block);
    g.setColour(accent);
    g.drawRect(block, 1.0f);
}

void RoutControl::paintDetailMarks(juce::Graphics& g) const
{
    const juce::Rectangle<int> sources(columnWidth, 2 * m, getWidth() - columnWidth, getHeight() - 2 * m);
    g.setColour(juce::Colour(0x4063a9ff));
    g.fillRect(sources);
    g.setColour(accent);
    g.drawRect(sources, 1);
    const int cb = columnBlock()->value;
    const int rb = rowBlock()->value;
    for (int r = 0; r < rows; ++r)
    {
        // The eight sources shown start at 8 * cb + 1: with column block 2, source 20 lands in
        // column 4, while source 30 gives 14 and is not drawn. Source 0 marks the off column in
        // grey, and a missing parameter (-1) marks nothing.
        const int s = paramValue(type, r + 8 * rb, position);
        int column = -1;
        if (s == 0)
        {
            column = 0;
            g.setColour(lineColour);
        }
        else if (s - 8 * cb >= 1 && s - 8 * cb <= 8)
        {
            column = s - 8 * cb;
            g.setColour(accent);
        }
        if (column >= 0)
            g.fillRect(column * columnWidth + 1, 2 * m + r * rowHeight + 1, columnWidth - 1, rowHeight - 1);
    }
}

void RoutControl::paintCornerWord(juce::Graphics& g) const
{
    g.setColour(textColour);
    g.setFont(look::arial(static_cast<float>(rowHeight - 7), juce::Font::bold | juce::Font::italic));
    // Turned a quarter to the left, the word reads upward from the bottom
    // of the two header rows; its box is two rows long and a column wide.
    juce::Graphics::ScopedSaveState saved(g);
    // A text point (x, y) lands at (y, 2m - x), so the left end of the box becomes the bottom of
    // the header, where the left-justified word begins.
    g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi).translated(0.0f,
                                                                                                  2.0f * m));
    g.drawText(isOutputGrid() ? "Phase" : "Off", juce::Rectangle<int>(0, 0, 2 * m, columnWidth),
               juce::Justification::centredLeft, false);
}

// ------------------------------------------------------------------ mouse

void RoutControl::mouseMove(const juce::MouseEvent& e)
{
    hoverCol = columnAt(e.x);
    hoverRow = rowAt(e.y);
    repaint();
}

void RoutControl::mouseExit(const juce::MouseEvent&)
{
    hoverCol = -1;
    hoverRow = -1;
    repaint();
}

// Presses over the header or outside do nothing. In a detail grid, column 3 and row 2 with column
// block 1 and row block 2 set slot 18 to source 11; column 0 or a modified press sets the slot to
// 0.
void RoutControl::mouseDown(const juce::MouseEvent& e)
{
    const int c = columnAt(e.x);
    const int r = rowAt(e.y);
    if (c < 0 || r < 0)
        return;
    // The right button counts like the command key, which is looked up both in the event and in
    // the present keyboard state.
    const bool modified = e.mods.isCommandDown() || juce::ModifierKeys::currentModifiers.isCommandDown() ||
                          e.mods.isRightButtonDown();
    // A row for which the page returns no parameter is passed over.
    const auto setRow = [&](int callbackType, int row, int v) {
        if (Cparam* p = position ? position(callbackType, row) : nullptr)
            p->setInt(v);
    };

    if (type == inputs)
        setRow(modified ? otherRecordPlaySet : inputs, r, c);
    else if (type <= xlr)
        setRow(type, r, c);
    else if (isOutputGrid())
        pressOutput(c, r, modified, e.getScreenPosition());
    else if (isUserOverview())
    {
        // An overview press only selects a block and routes nothing: row 5 gives row block 2,
        // slots 16 to 23.
        columnBlock()->setInt(c);
        rowBlock()->setInt(r / 2);
    }
    else if (isUserDetail())
        setRow(type, r + 8 * rowBlock()->value, c == 0 || modified ? 0 : c + 8 * columnBlock()->value);
    repaint();
}

void RoutControl::pressOutput(int column, int row, bool modified, juce::Point<int> screenAt)
{
    // Returns before the timer starts, so holding the phase cell never opens the chooser.
    if (column == 0)
    {
        if (Cparam* phase = tap ? tap(-type, row) : nullptr)
            phase->flip();
        return;
    }
    Cparam* t = tap ? tap(type, row) : nullptr;
    const bool nine = hasNineValues(t);
    // A modified press opens the chooser at once and leaves the source alone. Where the tap lacks
    // the nine values it goes on and routes like a plain press.
    if (nine && modified)
    {
        openChooser(t, { screenAt.x, screenAt.y, 0, 0 });
        return;
    }
    // Column 1 stores source 0. The default tap below is counted from 1, with 0 leaving the row's
    // tap as it is.
    if (Cparam* source = position ? position(type, row) : nullptr)
        source->setInt(column - 1);
    // The default tap applies to every output routed by a click.
    if (routing.routtapsel->value > 0 && nine)
        t->setInt(routing.routtapsel->value - 1);
    repaint();
    // The timer callback gets no mouse event, so the row and the screen point are kept for it.
    pressedRow = row;
    pressPoint = { screenAt.x, screenAt.y, 0, 0 };
    startTimer(holdMilliseconds);
}

void RoutControl::mouseDrag(const juce::MouseEvent& e)
{
    // Movement matters only while a hold is pending.
    if (!isTimerRunning())
        return;
    // Rounded, not truncated as the framework's whole-pixel distance is.
    const float exact = e.getScreenPosition().toFloat().getDistanceFrom(pressPoint.getPosition().toFloat());
    // A distance of 5.4 becomes 5 and keeps the hold, 5.6 becomes 6 and ends it.
    const int distance = juce::roundToInt(exact);
    if (distance > dragTolerance)
        stopTimer();
}

void RoutControl::mouseUp(const juce::MouseEvent&) { stopTimer(); }

void RoutControl::timerCallback()
{
    // The timer would repeat until stopped; stopping it first makes the hold fire once per press.
    stopTimer();
    if (Cparam* t = tap ? tap(type, pressedRow) : nullptr)
        openChooser(t, pressPoint);
}

void RoutControl::openChooser(Cparam* tapParam, juce::Rectangle<int> screenArea)
{
    popup_launchAt(std::make_unique<TapSelector>(tapParam), screenArea);
}
