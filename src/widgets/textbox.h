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
    // Keeps the line on whole pixels (see keepLineOnWholePixels) in the
    // font set before the bounds, as every owner sets it.
    void resized() override;

    Cparam* param = nullptr;
    // Set until the first binding; an owner may set it again to make a
    // display-only box.
    bool commitsDisabled = true;
    bool unitShown = true;
    bool hideAfterEdit = false;

    // The text shown for the bound parameter.
    juce::String shownText() const;

private:
    // The framework centres the line in the height left free, which puts it
    // on a half pixel where that height is odd. The renderer rounds a glyph
    // standing on a half pixel to the even row of the picture it paints
    // into, and that picture starts where the area being painted starts: a
    // box repainted where a closed window uncovered it showed its text a row
    // off from a whole repaint, or a row of it twice where the area's edge
    // crossed it. A pixel more of top indent centres the line on a whole
    // pixel instead.
    void keepLineOnWholePixels();

    // The pixel added to the owner's top indent, and the top indent that
    // made: an indent found otherwise is the owner's own.
    int indentAdded = 0;
    int indentSet = -1;
};
