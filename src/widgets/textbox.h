// A text box bound to one parameter: it shows the parameter's text (with
// its unit) and hands what the user typed to the parameter's own parser, so
// a refused entry springs back to the stored value.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

class kTextbox : public juce::TextEditor, public juce::TextEditor::Listener
{
public:
    kTextbox();
    void setParam(Cparam* p);
    // Shows the stored value again; nothing is stored.
    void resetValue();
    // Commits the typed text; owners may call it themselves.
    void textChanged();

    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;
    void textEditorTextChanged(juce::TextEditor&) override {}

    Cparam* param = nullptr;
    // Set until the first binding; an owner may set it again to make a
    // display-only box.
    bool commitsDisabled = true;
    bool unitShown = true;
    bool hideAfterEdit = false;

    // The text shown for the bound parameter.
    juce::String shownText() const;
};
