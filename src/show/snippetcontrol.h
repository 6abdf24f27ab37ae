// Snippet capture for either show: a snippet holds the chosen parameter
// groups of the chosen strips and DCAs and a few console-wide blocks, as the
// filter toggles of the editor-side node "savebits" choose them.
//
// The snippet list page builds one per show and calls saveBit from its Save
// button and when a new snippet name is typed.
#pragma once

class SnippetControl
{
public:
    static constexpr int stripGroups = 13; // groups 0-12 act per strip

    // true: the editor show, stored as snippet files; false: the console's
    // show, which the console saves itself.
    explicit SnippetControl(bool editorShow);

    // Captures snippet n (0-99). False only when the editor-show filter
    // selects nothing to write ("Sorry, Snippet has no data!"); the page then
    // closes its name box.
    bool saveBit(int n);

    const bool editorShow;

private:
    bool captureToFile(int n);
    void captureOnConsole(int n) const;

    // The per-strip group flags of the last editor-show capture.
    int parfilt[stripGroups] = {};
};

// Appends the per-strip groups of strip (0-71) whose flag is set in filter
// (stripGroups entries) to the file layer's work buffer at pos and returns
// the new end, which also becomes the work length.
int scenes_channelBit2Copy(int strip, int pos, int* filter);
