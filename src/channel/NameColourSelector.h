// The pop-up editor of one scribble strip: its name typed or chosen from
// ready-made names, and its colour chosen from sixteen rows. It edits the
// "config" node of a strip or a DCA through the parameter setters, so the
// change reaches the console and every page like any other edit. Each use
// builds a fresh one in a call-out box, which owns it and deletes it when it
// closes.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/combobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchconfig;
class Cparam;

// The ready-made names; entry 0 is the placeholder that chooses nothing.
constexpr int setnaming_snippetCount = 148;
extern const char* const setnaming_snippets_txt[setnaming_snippetCount];

// The name editor's own type, so that the look can tell it apart.
class NameColourSelectTextbox : public juce::TextEditor
{
public:
    using juce::TextEditor::TextEditor;
};

class NameColourSelector : public juce::Component,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::TextEditor::Listener
{
public:
    static constexpr int width = 120;
    static constexpr int height = 328;
    static constexpr int colourRows = 16;
    static constexpr int maxNameLength = 12;
    // What may be typed into a name. Line breaks are left out: a name must
    // stay on one line of the text line format of every state file.
    static const char* const allowedCharacters;

    explicit NameColourSelector(Cchconfig* config);
    ~NameColourSelector() override;
    NameColourSelector(const NameColourSelector&) = delete;
    NameColourSelector& operator=(const NameColourSelector&) = delete;

    // Opens a fresh selector for config in a call-out box pointing at field.
    static void launch(Cchconfig& config, juce::Component& field);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    // Typing alone changes nothing in the tree.
    void textEditorTextChanged(juce::TextEditor&) override {}

    // Writes the editor's text into p, when there is one.
    void getTextBoxText(Cparam* p);

    Cchconfig* const config;
    int colourIndex = 0;
    kCombobox snippetBox;
    NameColourSelectTextbox nameEditor;
    std::array<std::unique_ptr<jButton>, colourRows> colourButtons;

private:
    // Ends the call-out box this selector lives in, which deletes it.
    void close();
};
