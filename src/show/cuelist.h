// The cue list of one show without its window: the 500 cue entries kept in
// ascending number order without gaps, the numbering candidates of the next
// add, insert or renumbering, the list operations with their questions, and
// the cue recall. The editor show's list is changed here by moving whole
// entries; the console show's by asking the console, which reports its
// changed show back into the mirror.
#pragma once

#include <juce_core/juce_core.h>

class Ccuecontrol;
class Ccueentry;
class Cshow;

class CueList
{
public:
    static constexpr int entryCount = 500;

    // Candidate numbers of the three levels (0 whole, 1 point, 2 sub-point)
    // and their labels; shared by both shows' lists.
    static int nextnum[3];
    static char nextnumtxt[3][12];

    // true: the editor show, whose cues recall stored scene and snippet
    // files; false: the console's show, which recalls its own cues.
    explicit CueList(bool editorShow);
    virtual ~CueList() = default;

    // Candidates after the cue of row (labels of taken numbers in
    // brackets), or at it (for an insert before it or a renumbering).
    void setNextCueNumber(int row);
    void setCurrentCueNumber(int row);
    // Empties the copy entry new and moved cues are written from.
    static void initCueCopy();

    void addCue(int position, bool copy);
    void insertCueEntry(int row);
    void changeCueEntry(int row, bool = false);
    void deleteCue(int row);
    // Console show while the link is in step: cueCount from the mirror.
    void getCueMax();

    // Selects cue row (0-499) and recalls it, unless it is empty; then makes
    // it the show's current cue and steps the selection on as the
    // show-control modes say, also when its files could not be loaded.
    void loadCue(int row);

    // The buttons with their questions.
    void addClicked();
    void copyClicked();
    void insertClicked();
    void deleteClicked();
    // A choice in the number chooser: item 0-2, or -1 with the typed text.
    void numberChosen(int item, const juce::String& typed);
    // The load request ("go" set): asked first as the preferences say.
    void loadRequested();
    // The node's "skip" changed: the selected cue takes it.
    void skipChanged();
    // The page's current cue from the show's "current" and the modes.
    void setCurrentFrom(int current);
    // The console reported its show: a renumbering waiting for its copy
    // deletes the old cue once the copy is there.
    void consoleShowChanged();
    // Selection back onto a cue, the skip mirror, the console recount.
    void tidySelection();

    Ccueentry* cue(int row) const;
    int numbAt(int row) const;
    bool isEmpty(int row) const { return numbAt(row) == 0; }

    const bool editorShow;
    Cshow* const show;
    Ccuecontrol* const control;

    int selectedCue = 0;
    int currentCue = -1;
    int cueCount = 0;
    int sourceCue = -1;

protected:
    // What the page shows of the list: redraw, new candidate labels, the
    // number chooser opened over a new cue.
    virtual void refresh() { tidySelection(); }
    virtual void candidatesChanged() {}
    virtual void openNumberChooser(int) {}
    // The index of the first empty entry (entryCount when none).
    int firstEmpty() const;

private:
    void recallFiles(int scene, int snippet) const;
    void makeCurrent() const;
    int firstWith(int position, int numb) const;
    // Entry row leaves the list: the entries after it move up and the last
    // used one is emptied (editor show; cueCount is the caller's).
    void removeEntry(int row);
    // The used entries from row on move down one slot.
    void openSlot(int row);
    // After the cue at row from has moved to row to (into a slot of its
    // own when inserted, else over the cue there), the current cue follows
    // its cue.
    void currentFollowsMove(int from, int to, bool inserted) const;
    bool dropLastOfRun(int row, int& k, int level);

    // Console renumbering: the old number and the new, until the console
    // has reported the copy (oldNumber 0: none waiting).
    int oldNumber = 0;
    int newNumber = 0;
};

// "#p.q.r" of a cue number.
juce::String cueNumberText(int numb);
