/*
 * Edits the name and colour of one config node from a small fixed-size panel. The constructor
 * loads the current values, paint draws the colour rows, and resized lays one button over each row
 * to take the clicks. A colour click or a ready-made name writes its parameter and closes the box.
 * Typed text is written on Return, Escape or loss of focus, by way of getTextBoxText. Without a
 * config the panel still draws and closes, but writes nothing.
 */
#include "channel/NameColourSelector.h"

#include "model/chblocks.h"
#include "widgets/latin1.h"
#include "widgets/popup.h"
#include "widgets/striptext.h"

#include <cstring>

// The combo's item index is used directly as the index into this table, so the placeholder must
// stay first. The number of names must equal setnaming_snippetCount: with fewer, the last entries
// would be null pointers that the constructor hands to latin1_toString.
const char* const setnaming_snippets_txt[setnaming_snippetCount] = {
    "- select -",   "BD",           "Kick Drum",     "Bass Drum",     "Synth BD",       "SD",
    "Snare Drum",   "Fat Snare",    "Piccolo SD",    "Tom",           "High Tom",       "Mid Tom",
    "Low Tom",      "Floor Tom",    "HiHat",         "Hats",          "Overhd L",       "Overhd R",
    "Cowbell",      "Bongo",        "Conga",         "Tambourine",    "Vibes",          "Bass",
    "Rock Bass",    "Electric Bass", "Jazz Bass",    "Slap Bass",     "Upright",        "Double Bass",
    "Gtr",          "ST-Guitar",    "Funk Guitar",   "LP-Guitar",     "Jazz Guitar",    "V-Guitar",
    "Rock Guitar",  "Metal Guitar", "Ac",            "Acoustic Gtr",  "Strumming",      "Fingerstyle",
    "Amp Stack",    "Half Stack",   "Amp Head",      "Full Stack",    "Combo",          "Guitar Amp",
    "Pno",          "Grand Piano",  "Jazz Piano",    "Upright Piano", "Electric Piano", "E-Piano",
    "Keys",         "Synth",        "FM Synth",      "OB Synth",      "JP Synth",       "M Synth",
    "Keyboard",     "Trumpet",      "Brass Solo",    "Trombone",      "Sax",            "Tenor Sax",
    "Sax Solo",     "Alto Sax",     "Violin",        "Viola",         "Cello",          "Violoncello",
    "Vocals",       "Male Vox",     "Female Vox",    "Speech",        "Choir",          "Backing",
    "Crowd",        "Audience",     "Ambience",      "TB",            "Talkback A",     "Talkback B",
    "CondMic",      "Cardioid",     "SmallCond",     "Omni",          "LargeCond",      "Fig-8",
    "Mic",          "Dynamic Mic",  "RF",            "Wireless Mic",  "Podium Mic",     "Beltpack",
    "Input",        "XLR Input",    "Mic Input",     "Jack",          "Jack L",         "Jack R",
    "AuxIn L",      "AuxIn R",      "Recorder",      "Tape",          "2-Track",        "Playback",
    "PB",           "Effects",      "FX",            "PC",            "Soundcard",      "Wedge C",
    "Center",       "Monitor",      "Wedge L",       "Floor L",       "Wedge R",        "Floor R",
    "Main Array",   "Main PA",      "Side Fill",     "Center Array",  "Cluster",        "Outboard",
    "External",     "SubGroup",     "DCA Group",     "Bus",           "Mix Bus",        "Aux Bus",
    "Monitor Bus",  "Effects Bus",  "Matrix Bus",    "Record Matrix", "Zone Matrix",    "Broadcast",
    "Delay Tower",  "Anna",         "Ben",           "Clara",         "David",          "Eva",
    "Felix",        "Greta",        "Hugo",          "Ida",
};

const char* const NameColourSelector::allowedCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz1234567890.:_-,!#$%&'()*+[]?";

namespace
{
constexpr int rowTop = 60;
constexpr int rowHeight = 16;
const juce::Colour selectorBackground(0xff111111);
const juce::Colour frameColour(0xff63a9ff);

// Row 0 starts at 60 and row 15 at 300, ending at 316, inside the panel's height of 328.
int rowY(int i) { return rowTop + rowHeight * i; }

// Rows 0-7 draw the colour as a thin frame around black (grey for black
// itself), rows 8-15 fill the bar with it.
juce::Colour rowTextColour(int i)
{
    // The text has to stand out from its bar: rows 0-7 have only a thin frame and repeat its
    // colour, rows 9-15 are filled and take black, and row 8 takes grey.
    if (i < 8)
        return namecolour(i);
    return juce::Colour(i == 8 ? 0xff808080 : 0xff000000);
}
} // namespace

NameColourSelector::NameColourSelector(Cchconfig* c) : config(c)
{
    // Ids are n + 1 because JUCE reserves id 0, so id 1 below selects the placeholder.
    for (int n = 0; n < setnaming_snippetCount; ++n)
        snippetBox.addItem(latin1_toString(setnaming_snippets_txt[n]), n + 1);
    snippetBox.setSelectedId(1, juce::dontSendNotification);
    snippetBox.addListener(this);
    addAndMakeVisible(snippetBox);

    nameEditor.setName("kBox");
    nameEditor.setColour(juce::TextEditor::textColourId, juce::Colour(0xffe0e0e0));
    nameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xff000000));
    nameEditor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xff4b4b4b));
    nameEditor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xffededed));
    nameEditor.setColour(juce::TextEditor::highlightColourId, frameColour);
    nameEditor.setColour(juce::CaretComponent::caretColourId, frameColour);
    nameEditor.setSelectAllWhenFocused(true);
    nameEditor.setIndents(4, 0);
    nameEditor.setInputRestrictions(maxNameLength, allowedCharacters);
    // Loaded without a notification and before the listener is added, so that opening the box does
    // not count as an edit.
    if (config != nullptr)
        nameEditor.setText(latin1_toString(config->nameText->getStringRef()), false);
    nameEditor.addListener(this);
    addAndMakeVisible(nameEditor);

    for (auto& b : colourButtons)
    {
        b = std::make_unique<jButton>("-");
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    if (config != nullptr)
        colourIndex = config->color->value;
    // Setting the size calls resized at once, and that dereferences every colour button, so this
    // must stay after the loop that creates them.
    setSize(width, height);
    setAlwaysOnTop(true);
}

NameColourSelector::~NameColourSelector()
{
    // The editor may lose the focus as it goes; that is no commit.
    nameEditor.removeListener(this);
    snippetBox.removeListener(this);
}

// Ownership of the selector passes to popup_launch. The selector keeps only a plain pointer to
// config, so config must outlive it.
void NameColourSelector::launch(Cchconfig& config, juce::Component& field)
{
    auto selector = std::make_unique<NameColourSelector>(&config);
    popup_launch(std::move(selector), field);
}

void NameColourSelector::paint(juce::Graphics& g)
{
    g.fillAll(selectorBackground);
    for (int i = 0; i < colourRows; ++i)
    {
        g.setColour(namecolour(i));
        g.fillRect(10, rowY(i), 100, rowHeight);
        // Rows 0-7 are filled first and then covered by a 98 by 14 rectangle, which leaves one
        // pixel of the colour showing all round.
        if (i < 8)
        {
            g.setColour(juce::Colour(i == 0 ? 0xff606060 : 0xff000000));
            g.fillRect(11, rowY(i) + 1, 98, rowHeight - 2);
        }
        g.setColour(rowTextColour(i));
        g.drawText("NAME", 40, rowY(i), 40, 17, juce::Justification::centredLeft, false);
    }
    // The mask keeps the marker on one of the sixteen rows whatever value the parameter held: 17
    // marks row 1. The frame reaches three pixels beyond the bar on each side, so for row 2, at y
    // 92 to 108, it runs from 89 to 111.
    g.setColour(frameColour);
    g.drawRect(7, rowY(colourIndex & 15) - 3, 106, 22, 4);
}

void NameColourSelector::resized()
{
    nameEditor.setBounds(10, 10, 100, 20);
    nameEditor.applyFontToAllText(juce::Font(14.0f));
    snippetBox.setBounds(10, 33, 100, 20);
    for (int i = 0; i < colourRows; ++i)
        colourButtons[static_cast<size_t>(i)]->setBounds(10, rowY(i), 104, rowHeight);
}

void NameColourSelector::buttonClicked(juce::Button* b)
{
    // The button is recognised by its address, and its place in the array is the colour value
    // stored.
    for (int i = 0; i < colourRows; ++i)
    {
        if (b != colourButtons[static_cast<size_t>(i)].get())
            continue;
        colourIndex = i;
        if (config != nullptr)
            config->color->setInt(i);
        close();
        return;
    }
}

void NameColourSelector::comboBoxChanged(juce::ComboBox* box)
{
    // Index 0 is the placeholder and -1 means no selection; neither touches the name nor closes
    // the box.
    const int n = box->getSelectedItemIndex();
    if (n <= 0 || n >= setnaming_snippetCount)
        return;
    if (config != nullptr)
    {
        const char* snippet = setnaming_snippets_txt[n];
        config->nameText->setString(snippet, static_cast<int>(std::strlen(snippet)));
    }
    close();
}

void NameColourSelector::textEditorReturnKeyPressed(juce::TextEditor&)
{
    getTextBoxText(config != nullptr ? config->nameText : nullptr);
    close();
}

// Escape ends the edit exactly as Return does, so typed text is kept, not dropped.
void NameColourSelector::textEditorEscapeKeyPressed(juce::TextEditor& editor) { textEditorReturnKeyPressed(editor); }

void NameColourSelector::textEditorFocusLost(juce::TextEditor&)
{
    // Writes the name but leaves the box open, so that a colour can still be chosen after typing.
    getTextBoxText(config != nullptr ? config->nameText : nullptr);
}

void NameColourSelector::getTextBoxText(Cparam* p)
{
    if (p == nullptr)
        return;
    // Text set from elsewhere than the keyboard passes no input filter; the
    // typed-text cleaning keeps a line break out of the name all the same.
    const std::string text = latin1_fromTyped(nameEditor.getText());
    // The length is a byte count, which in Latin-1 is also the number of characters.
    p->setString(text.c_str(), static_cast<int>(text.size()));
}

void NameColourSelector::close()
{
    // The parent is the call-out box, whose modal state is what keeps it open. A selector without
    // a parent has nothing to end.
    if (juce::Component* box = getParentComponent())
        box->exitModalState(0);
}
