// What the scene and snippet pages do alike with their 100 entries: Load,
// Copy, Paste and Delete with their questions, and the import of entry files
// from outside. The page says what its entries are and how one is loaded,
// copied, pasted, deleted and emptied; this keeps the order of the checks
// and questions, which the two pages must not drift apart on.
#pragma once

#include "showpage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class Cfileio;

class EntryActions
{
public:
    using Action = std::function<void(int)>;
    struct Hooks
    {
        std::function<bool(int)> hasData;
        std::function<juce::String(int)> nameOf;
        Action load, copy, paste, remove;
        // Empties an editor-show entry and its file, for a delete of marks.
        Action clear;
        std::function<void()> refresh;
    };

    // word: "scene" or "snippet", as the questions, warnings and the
    // console's commands name an entry.
    EntryActions(const char* word, bool editorShow, Hooks hooks);

    // "n: name", as the questions show an entry.
    juce::String numberedName(int n) const;

    // The selected entry loaded, after "Load <word>: " where loads are
    // confirmed.
    void load(int selected) const;
    // The selected entry copied; paste lights up to show there is a copy.
    void copy(int selected, juce::Button& paste) const;
    void paste(int selected, int copied) const;
    // With marks, every marked entry after one question: emptied with its
    // file in the editor show, deleted by the console in the console's show;
    // the marks are cleared. Without, the selected entry, after "Delete
    // <word>? " where overwrites are confirmed.
    void remove(int selected, std::array<bool, showpage::listCount>& marks) const;

    // Entry files chosen from outside, copied into the entries from first on.
    struct Import
    {
        const char* title;
        juce::String patterns;
        bool (*hasHeader)(const juce::File&); // checked before the entry is touched
        const char* (*fileName)(int);         // the entry's file below the settings folder
        bool (Cfileio::*readHeader)(int);     // reads the copied file's header into the entry
    };
    void importFiles(const Import& files, int first, const std::function<void(int)>& markUsed) const;

private:
    const juce::String word;
    const bool editorShow;
    const Hooks hooks;
};
