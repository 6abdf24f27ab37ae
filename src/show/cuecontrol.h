// Cue recall for either show. The cue list page builds one per show and
// calls loadCue when a load request has been confirmed.
#pragma once

class Cshow;

class CueControl
{
public:
    // true: the editor show, whose cues recall stored scene and snippet
    // files; false: the console's show, which recalls its own cues.
    explicit CueControl(bool editorShow);

    // Selects cue row (0-499) and recalls it, unless it is empty; then makes
    // it the show's current cue and steps the selection on as the
    // show-control modes say, also when its files could not be loaded.
    void loadCue(int row);

    const bool editorShow;
    int selectedCue = 0;

private:
    Cshow* show() const;
    void recallFiles(int scene, int snippet) const;
    void makeCurrent() const;
};
