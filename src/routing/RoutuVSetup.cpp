/*
 * Lists the loudspeaker settings of sixteen consecutive outputs in a table and edits those of one
 * selected row through four bound controls. The index in selected is the shared state: outputOf()
 * turns it into an output of the model, bindSelected() attaches the controls to that output's
 * parameters, and paint() picks pictures from the same parameters. A click goes through
 * cellClicked() and selectOutput() to a new binding, while console records enter at
 * processMessage(), which refreshes the table and whichever control holds the changed parameter.
 * The constructor already binds row 0, so root and its outputs must exist first.
 */
#include "RoutuVSetup.h"
#include "widgets/signaltap.h"
#include "speakermodels.h"

#include "model/os_msg.h"
#include "model/outputs.h"
#include "model/root.h"
#include "widgets/artwork.h"
#include "widgets/lookandfeel.h"

#include <algorithm>

namespace
{
// Table row 0 is entry 22 of root->outputs, so the sixteen rows cover entries 22 to 37.
constexpr int firstCordaOutput = 22;

const juce::Colour text(0xffededed);
const juce::Colour highlight(0xff63a9ff);
const juce::Colour rowFill(0xff3e3e3e);
const juce::Colour cellLine(0xff8a8a8a);
const juce::Colour panelDark(0xff111111);
const juce::Colour panelGrey(0xff808080);

const char* speakergroup_txt[] = { "Off", "A", "B" };
const char* const eqItems[] = { "None", "Live", "Speech", "Playback", "User" };

struct Column
{
    const char* title;
    int width;
};
// The widths add up to 378, which with the one-pixel outline on either side fills the 380 pixels
// of tableArea.
const Column columns[] = { { "Ch", 30 }, { "Group", 50 }, { "Type", 70 }, { "Source", 128 }, { "Tap Position", 100 } };

constexpr int rowHeight = 20;

// The height holds the header, sixteen rows and the outline: 20 + 16 * 20 + 2 = 342, so the whole
// list shows without scrolling.
const juce::Rectangle<int> tableArea(20, 70, 380, 342);
const juce::Rectangle<int> groupArea(440, 100, 140, 104);
const juce::Rectangle<int> typeArea(550, 100, 80, 22);
const juce::Rectangle<int> eqArea(680, 100, 80, 22);
const juce::Rectangle<int> modelArea(810, 100, 80, 22);

// Draws frame `frame` of a film strip at half its size, top left at (x, y).
void drawHalf(juce::Graphics& g, const char* strip, int frame, int x, int y)
{
    const juce::Image image = artwork_frame(strip, frame);
    if (image.isValid())
        g.drawImage(image, { static_cast<float>(x), static_cast<float>(y), image.getWidth() / 2.0f,
                             image.getHeight() / 2.0f });
}

void headings(juce::Graphics& g)
{
    g.setColour(text);
    g.setFont(look::arial(16, juce::Font::bold));
    g.drawText("Corda Output", 160, 25, 120, 20, juce::Justification::centredLeft);
    g.drawText("Solvane uV Series Speaker Control", 520, 25, 340, 20, juce::Justification::centredLeft);
    g.setFont(look::arial(15, juce::Font::bold));
    const std::pair<const char*, juce::Point<int>> labels[] = {
        { "Speaker Group", { 420, 70 } }, { "uV Speaker", { 550, 70 } }, { "EQ Preset", { 680, 70 } },
        { "Modeling", { 810, 70 } }
    };
    for (const auto& [label, at] : labels)
        g.drawText(label, at.x, at.y, 100, 20, juce::Justification::centredLeft);
}
} // namespace

RoutuVSetup::RoutuVSetup() : groupButtons(true, speakergroup_txt, 3, 20, text)
{
    setName("RoutuVSetup");
    // Item ids run one above the type number, because a JUCE combo box keeps id 0 for "nothing
    // selected".
    for (int k = 0; k <= speakerTypes; ++k)
        typeBox.addItem(speaker_model[k][0], k + 1);
    for (int i = 0; i < 5; ++i)
        eqBox.addItem(eqItems[i], i + 1);
    // Only a type chosen here drops the model; one that arrives from the
    // console comes with the console's own model.
    typeBox.onChange = [this] { outputOf(selected).uV->model->setInt(0); };
    for (juce::Component* c : { static_cast<juce::Component*>(&groupButtons), static_cast<juce::Component*>(&typeBox),
                                static_cast<juce::Component*>(&eqBox), static_cast<juce::Component*>(&modelBox) })
        addAndMakeVisible(c);
    bindSelected();

    auto& header = table.getHeader();
    // Column ids start at 1, since JUCE reserves 0, and cellText() and paintCell() depend on this
    // numbering. Minimum and maximum equal the width, which keeps the columns fixed.
    for (int c = 0; c < 5; ++c)
        header.addColumn(columns[c].title, c + 1, columns[c].width, columns[c].width, columns[c].width,
                         juce::TableHeaderComponent::notResizableOrSortable);
    table.setHeaderHeight(20);
    header.setColour(juce::TableHeaderComponent::textColourId, text);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xff2a2a2a));
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(0xff4b4b4b));
    table.setColour(juce::ListBox::textColourId, text);
    table.setOutlineThickness(1);
    table.setRowHeight(rowHeight);
    table.getViewport()->setSingleStepSizes(rowHeight, rowHeight);
    table.setModel(this);
    addAndMakeVisible(table);
    table.updateContent();
}

// Checks no range: callers keep the row within 0 to 15. Row 3, for example, is root->outputs[25].
Coutputs& RoutuVSetup::outputOf(int row) { return *root->outputs[firstCordaOutput + row]; }

// Moves all four controls to the output in selected, which must be set beforehand. The model list
// is rebuilt first, so that the names fitting the new type are in place when the model box gets
// its parameter.
void RoutuVSetup::bindSelected()
{
    UVspeaker& uV = *outputOf(selected).uV;
    setSpeakerModels();
    typeBox.setParam(uV.speaker);
    eqBox.setParam(uV.eq);
    modelBox.setParam(uV.model);
    groupButtons.setParam(uV.group);
}

int RoutuVSetup::getNumRows() { return outputs; }

void RoutuVSetup::paintRowBackground(juce::Graphics& g, int, int width, int height, bool isSelected)
{
    if (!isSelected)
        return;
    g.fillAll(rowFill);
    g.setColour(highlight);
    g.drawLine(0.0f, 1.0f, static_cast<float>(width), 1.0f);
    g.drawLine(0.0f, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1));
}

// Reads the model afresh on each call, so a repaint is enough to show a change. The clamps keep
// console values inside the text tables: a type of 9 would be shown as type 6.
juce::String RoutuVSetup::cellText(int row, int column)
{
    const Coutputs& out = outputOf(row);
    const int speaker = std::clamp(out.uV->speaker->value, 0, speakerTypes);
    switch (column)
    {
    case 1: return juce::String(row + 1);
    case 2:
        // A group means nothing without a loudspeaker, so the cell stays blank for type 0 as well
        // as for group "Off".
        if (speaker == 0 || out.uV->group->value == 0)
            return {};
        return speakergroup_txt[std::clamp(out.uV->group->value, 1, 2)];
    case 3: return speaker_model[speaker][0];
    case 4: return output_txt[std::clamp(out.src->value, 0, 76)];
    case 5: return tappos_txt[std::clamp(out.pos->value, 0, signalTapCount - 1)];
    default: return {};
    }
}

void RoutuVSetup::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool isSelected)
{
    // A JUCE table may ask for rows beyond the end of the list, and outputOf() would then reach a
    // wrong output.
    if (row < 0 || row >= outputs)
        return;
    g.setColour(isSelected ? highlight : text);
    g.setFont(look::arial(14));
    g.drawText(cellText(row, column), 2, 0, width - 4, height,
               column <= 2 ? juce::Justification::centred : juce::Justification::centredLeft, true);
    g.setColour(cellLine);
    g.drawLine(static_cast<float>(width), 0.0f, static_cast<float>(width), static_cast<float>(height));
    g.drawLine(0.0f, static_cast<float>(height), static_cast<float>(width), static_cast<float>(height));
}

void RoutuVSetup::cellClicked(int row, int, const juce::MouseEvent&) { selectOutput(row); }

// Ignores rows outside the table. The index has to change before bindSelected(), which reads it,
// and the final repaint exchanges the pictures.
void RoutuVSetup::selectOutput(int row)
{
    if (row < 0 || row >= outputs)
        return;
    table.selectRow(row, true, true);
    selected = row;
    bindSelected();
    repaint();
}

void RoutuVSetup::setSpeakerModels()
{
    const int a = std::clamp(outputOf(selected).uV->speaker->value, 0, speakerTypes);
    // No change notice: emptying the box must not send a model of its own.
    modelBox.clear(juce::dontSendNotification);
    modelBox.addItem("None", 1);
    // Item id i + 1 stands for model i, with "None" as model 0. Type 0 offers nothing else; for
    // other types the lower limit of 2 makes sure that model 1 is listed.
    if (a != 0)
        for (int i = 1; i < std::max(speaker_model_max[a], 2); ++i)
            modelBox.addItem(speaker_model[a][i], i + 1);
    modelBox.setValue();
}

// Accepts change notices for loudspeaker and output parameters and drops everything else. The
// table is refreshed for each of them, since the parameter may belong to a row that is not
// selected; a control is refreshed when the record carries the very parameter it is bound to,
// compared by address.
void RoutuVSetup::processMessage(const sMSG* record)
{
    if (record == nullptr || record->kind != MSG_NOTIFY || record->payload == nullptr
        || (record->type != NODE_UV && record->type != NODE_OUTPUT))
        return;
    const auto* p = static_cast<const Cparam*>(record->payload);
    table.updateContent();
    table.repaint();
    if (p == typeBox.param)
    {
        // A new type brings other models, so the list is rebuilt before the type is shown.
        setSpeakerModels();
        typeBox.setValue();
    }
    else if (p == eqBox.param)
        eqBox.setValue();
    else if (p == modelBox.param)
        modelBox.setValue();
    else if (p == groupButtons.param)
        groupButtons.setValue();
    repaint();
}

void RoutuVSetup::paint(juce::Graphics& g)
{
    g.setColour(panelDark);
    g.fillRect(tableArea.expanded(5));
    g.fillRoundedRectangle(665, 94, 110, 220, 6);
    g.setColour(panelGrey);
    g.fillRoundedRectangle(535, 94, 110, 220, 6);
    g.fillRoundedRectangle(795, 94, 110, 220, 6);
    drawHalf(g, "uvlogos", 0, 868, 20);
    drawHalf(g, "uvlogos", 1, 838, 450);
    headings(g);

    const UVspeaker& uV = *outputOf(selected).uV;
    const int speaker = uV.speaker->value;
    // Type and preset 0 have no picture, so value n uses frame n - 1; values out of range draw
    // nothing.
    if (speaker >= 1 && speaker <= speakerTypes)
        drawHalf(g, "uvtypes", speaker - 1, 520, 160);
    if (uV.eq->value >= 1 && uV.eq->value <= 4)
        drawHalf(g, "uveqcards", uV.eq->value - 1, 678, 180);
    // The strip holds the models of all types in a row: type 2, model 3 is frame 2 + 5 = 7, after
    // the five models of type 1.
    if (const int frame = speaker_modelFrame(speaker, uV.model->value); frame >= 0)
        drawHalf(g, "uvmodels", frame, 780, 160);
}

void RoutuVSetup::resized()
{
    table.setBounds(tableArea);
    groupButtons.setBounds(groupArea);
    typeBox.setBounds(typeArea);
    eqBox.setBounds(eqArea);
    modelBox.setBounds(modelArea);
}
