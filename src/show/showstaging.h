// The set of files a show export writes (the show file and its scene and
// snippet companions) is staged whole in a hidden folder beside the show,
// ".<name>.shw.saving", and moved into place from there. A note in the
// settings folder names that folder while it exists, so that an export cut
// short by a kill or a crash is finished, or cleared away, by the next start
// or the next export to any name, wherever it was written.
#pragma once

#include <juce_core/juce_core.h>

class ShowStaging
{
public:
    // Settles what earlier exports left (finishLeft), then makes the folder
    // for show afresh and notes it.
    explicit ShowStaging(const juce::File& show);
    // The folder goes, then the note.
    ~ShowStaging();
    ShowStaging(const ShowStaging&) = delete;
    ShowStaging& operator=(const ShowStaging&) = delete;

    // Where a file of the set beside the show is written first; empty when
    // the folder could not be made. The show file must be written last:
    // once it is there, the set is complete.
    juce::File place(const juce::File& final) const;

    // Moves the staged set into place: the companions, then the show file
    // by one rename over the old one, so that a show file is never missing.
    // Nothing moves without a staged show file. False when any file could
    // not take its place.
    bool commit() const;

    // A noted folder that holds its show file holds a complete set whose
    // moving in may have begun: it is moved in, as commit does. One without
    // holds an export cut short while the old set was still untouched: it
    // is removed. Either way the folder and the note go.
    static void finishLeft();

    // Where the note lives.
    static juce::File noteFile();

private:
    const juce::File show;
    const juce::File folder;
    bool ready = false;
};
