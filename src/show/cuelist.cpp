/*
 * Edits and recalls the cue list of one show, the editor's or the console's. Numbers are stored as
 * p * 100 + q * 10 + r, so #2.5.7 is 257, and cues stand in rising order from row 0 without gaps,
 * which the searches and shifts rely on. setNextCueNumber or setCurrentCueNumber must run before
 * addCue or insertCueEntry, which take their number from nextnum at the level in control->numbidx.
 * The editor's show is changed in place with cuecopy as buffer; for the console's show, commands
 * go out and the records follow from there.
 */
#include "cuelist.h"

#include "scenes.h"
#include "showlist.h"
#include "showpage.h"

#include "link/OscCom.h"
#include "link/OscOut.h"
#include "link/OscSubscription.h"
#include "model/application.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/latin1.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"
#include "model/showcontrol.h"
#include "widgets/alertbox.h"

#include <cstdio>
#include <cstring>

using showpage::askOk;
using showpage::isOn;

namespace
{
// The three depths of a cue number, used as index into nextnum and nextnumtxt and as the value of
// control->numbidx.
enum Level
{
    whole,
    point,
    subPoint
};

bool linked() { return osc_comm != nullptr && osc_comm->connected; }

bool holdsData(const Cparam* hasdata) { return hasdata->value >= 1; }

juce::String nameOf(const Ccueentry* cue) { return latin1_textOf(cue->nameText); }

// A question whose first button goes ahead and whose second is "Cancel".
bool askFirst(const char* title, const juce::String& text, const char* yes)
{
    return alert_show_choice(title, text.toRawUTF8(), { yes, "Cancel" }) == 0;
}

// The digits text starts with (after blanks), -1 when it has none.
int leadingNumber(const juce::String& text)
{
    const juce::String digits = text.trimStart().initialSectionContainingOnly("0123456789");
    return digits.isEmpty() ? -1 : digits.getIntValue();
}

int trailingNumber(const juce::String& text)
{
    // Scans back from the end: 2.3.4 gives 4, while a text that ends in a point has no trailing
    // digits and gives -1.
    int start = text.length();
    while (start > 0 && juce::CharacterFunctions::isDigit(text[start - 1]))
        --start;
    return start == text.length() ? -1 : text.substring(start).getIntValue();
}

// The cue number a typed text stands for, 0 when none: "p", "p.q" or
// "p.q.r", each level digit 0 to 9.
int typedNumber(const juce::String& t)
{
    // 12 becomes 1200, 2.5 becomes 250 and 2.5.7 becomes 257. A level left blank counts as 0, so
    // 2. becomes 200.
    const int x = leadingNumber(t);
    if (!t.containsChar('.'))
        return x > 0 ? x * 100 : 0;
    const juce::String rest = t.fromFirstOccurrenceOf(".", false, false);
    const int y = juce::jmax(0, leadingNumber(rest));
    const int z = rest.containsChar('.') ? juce::jmax(0, trailingNumber(t)) : 0;
    // 2.15 is refused instead of running over into 3.5, as 200 + 150 would. The last test refuses
    // numbers below 1.0.0, such as 0.5, which comes to 50.
    if (x < 0 || y > 9 || z > 9)
        return 0;
    const int n = x * 100 + y * 10 + z;
    return n > 99 ? n : 0;
}

void setLabel(int level, const char* format, bool taken, int a, int b = 0, int c = 0)
{
    // A taken candidate is put in brackets but stays selectable. The format may use fewer numbers
    // than are passed, which printf allows; a text too long for the label is cut off.
    const juce::String f = taken ? "[" + juce::String(format) + "]" : juce::String(format);
    std::snprintf(CueList::nextnumtxt[level], sizeof CueList::nextnumtxt[level], f.toRawUTF8(), a, b, c);
}

void setLabels(bool wholeTaken, bool pointTaken, bool subTaken)
{
    const int* n = CueList::nextnum;
    // 257 splits into 257 / 100 = 2, 257 % 100 / 10 = 5 and 257 % 10 = 7.
    setLabel(whole, "%d", wholeTaken, n[whole] / 100);
    setLabel(point, "%d.%01d", pointTaken, n[point] / 100, n[point] % 100 / 10);
    setLabel(subPoint, "%d.%01d.%01d", subTaken, n[subPoint] / 100, n[subPoint] % 100 / 10, n[subPoint] % 10);
}
} // namespace

// These are static, so the editor page and the console page share one set of candidates, left by
// whichever computed last.
int CueList::nextnum[3] = { 100, 10, 1 };
char CueList::nextnumtxt[3][12] = { "1", "1.0", "1.0.0" };

juce::String cueNumberText(int n) { return juce::String::formatted("#%d.%01d.%01d", n / 100, n % 100 / 10, n % 10); }

CueList::CueList(bool editor)
    : editorShow(editor), show(editor ? root->pcshow : root->show), control(local->scenes->cuecontrol[editor ? 0 : 1])
{
    // Without gaps in the list, the first empty row is also the number of cues.
    cueCount = firstEmpty();
    if (editorShow)
        for (int i = cueCount; i < entryCount; ++i)
            scenes_initCue(i);
}

Ccueentry* CueList::cue(int row) const { return show->showfile->cues[row]; }

// A row outside the table counts as number 0, so callers can look at the row before or after one
// without a range check.
int CueList::numbAt(int row) const { return row >= 0 && row < entryCount ? cue(row)->numb->value : 0; }

int CueList::firstEmpty() const
{
    for (int i = 0; i < entryCount; ++i)
        if (isEmpty(i))
            return i;
    return entryCount;
}

int CueList::firstWith(int position, int numb) const
{
    // The result equals cueCount when the number is free from position on, which is what addCue
    // tests for. A position already at or past the end is returned as it is.
    if (position >= cueCount)
        return position;
    for (int i = position; i < cueCount; ++i)
        if (numbAt(i) == numb)
            return i;
    return cueCount;
}

// ---------------------------------------------------------------- candidates

void CueList::setNextCueNumber(int row)
{
    const int a = numbAt(row);
    // Rounds up to the next free step of each level: after 257 these are 300, 260 and 258.
    const int c = (a / 100 + 1) * 100, d = (a / 10 + 1) * 10, s = a + 1;
    int e = 0, f = 0, h = 0;
    if (row + 1 < cueCount)
    {
        e = f = h = -1;
        for (int i = row + 1; i < cueCount; ++i)
        {
            // e, f and h each keep the first later number that reaches the whole, point or
            // sub-point candidate; -1 means not found yet.
            const int n = numbAt(i);
            e = e < 0 && n >= c ? n : e;
            f = f < 0 && n >= d ? n : f;
            h = h < 0 && n > a ? n : h;
        }
        const int last = numbAt(cueCount - 1);
        // When nothing reached a candidate, the last number stands in. It is below that candidate
        // and so can't mark it as taken.
        for (int* x : { &e, &f, &h })
            *x = *x < 0 ? last : *x;
    }
    nextnum[whole] = c;
    nextnum[point] = d;
    nextnum[subPoint] = s;
    // The whole and point levels count as taken when a cue lies anywhere within them. After 250, a
    // following 310 rounds down to 300 and puts the candidate 3 in brackets, while 2.6 and 2.5.1
    // stay free.
    setLabels(c == e / 100 * 100, d == f / 10 * 10, s == h);
    candidatesChanged();
}

void CueList::setCurrentCueNumber(int row)
{
    const int a = numbAt(row);
    int level = whole;
    // The level ends up as the deepest one the number uses, and nextnum at that level is the cue's
    // own number. 257 gives 200, 250 and 257 with the sub-point level; 200 gives 200, 210 and 201
    // with the whole level.
    nextnum[point] = (a / 10) * 10 + (a % 100 / 10 == 0 ? 10 : 0);
    if (a % 100 / 10 != 0)
        level = point;
    nextnum[subPoint] = a % 10 == 0 ? a + 1 : a;
    if (a % 10 != 0)
        level = subPoint;
    nextnum[whole] = a / 100 * 100;
    control->numbidx->setInt(level);
    setLabels(false, false, false);
    candidatesChanged();
}

void CueList::initCueCopy()
{
    if (cuecopy != nullptr)
        cuecopy->reset();
}

// ---------------------------------------------------------------- add

void CueList::addCue(int position, bool copy)
{
    if (cueCount >= entryCount)
        return alert_show_warning("The cue list is full!", " ");
    int b = nextnum[control->numbidx->value];
    int m = firstWith(position, b);
    // A taken number moves on to the next finer level, at most down to the sub point. After 250
    // with a 300 in the list, the whole candidate 300 is taken, so 260 is tried and then 251.
    if (m < cueCount && control->numbidx->value < subPoint)
    {
        control->numbidx->adjust(1);
        b = nextnum[control->numbidx->value];
        m = firstWith(position, b);
        if (m < cueCount && control->numbidx->value < subPoint)
        {
            control->numbidx->setInt(subPoint);
            b = nextnum[subPoint];
            m = firstWith(position, b);
        }
    }
    // Still taken at the finest level. The editor page offers to insert at the selected cue
    // instead, which moves the cues there up; the console page does nothing.
    if (m != cueCount || b <= 0)
    {
        if (editorShow &&
            askFirst("You can't add a Cue here!", TRANS("Choose another position or insert here."), "Insert"))
        {
            // insertCueEntry needs the selected cue's own number, but nextnum still holds the
            // numbers after it.
            setCurrentCueNumber(selectedCue);
            insertCueEntry(selectedCue);
        }
        return;
    }
    cuecopy->numb->setInt(b);
    selectedCue = position;
    if (!editorShow)
    {
        if (!copy && linked())
        {
            char buffer[oscout::bufferSize];
            osc_comm->sendMessage(buffer, oscout::build(buffer, sizeof buffer, "/add", "cue", b, ""));
        }
        else if (copy && position - 1 >= 0 && position - 1 < entryCount && numbAt(position - 1) != 0 &&
                 numbAt(position - 1) != b && osc_comm != nullptr)
            osc_comm->send_copy_command("cue", position - 1, b, 0);
        // Just a cue appended at the end gets its number here. Elsewhere this row still holds
        // another cue, whose number would be overwritten.
        if (cueCount == selectedCue)
            cue(selectedCue)->numb->setInt(b);
        ++cueCount;
    }
    else
    {
        // Goes from the end so that no cue is overwritten before it has moved. Cues above b shift
        // down one row, and each one not above b pushes the new cue one row further: with 260 and
        // 400 from position on and b = 300, the new cue lands between them.
        for (int i = cueCount; i > position; --i)
        {
            if (numbAt(i - 1) > b)
                cue(i)->copy(cue(i - 1));
            else
                ++selectedCue;
        }
        ++cueCount;
        cue(selectedCue)->copy(cuecopy);
    }
    control->pos->setInt(selectedCue);
    refresh();
    openNumberChooser(selectedCue);
}

void CueList::addClicked()
{
    // An empty list passes this test, and its first cue then goes into the selected row itself
    // instead of the one after it.
    if (selectedCue >= cueCount && cueCount != 0)
        return;
    setNextCueNumber(selectedCue);
    initCueCopy();
    addCue(cueCount == 0 ? selectedCue : selectedCue + 1, false);
}

void CueList::copyClicked()
{
    if (selectedCue < 0 || selectedCue >= cueCount || cueCount > entryCount - 1 || isEmpty(selectedCue))
        return;
    // cuecopy isn't filled from the selected cue, because the console makes the copy itself from
    // the row before the new one.
    setNextCueNumber(selectedCue);
    addCue(selectedCue + 1, true);
}

// ---------------------------------------------------------------- insert

void CueList::insertClicked()
{
    if (isEmpty(selectedCue))
        return;
    // The new cue takes over the selected cue's number, and the cues from there on move up.
    setCurrentCueNumber(selectedCue);
    insertCueEntry(selectedCue);
}

void CueList::insertCueEntry(int row)
{
    if (!editorShow || row < 0 || row >= cueCount)
        return;
    const int b = nextnum[control->numbidx->value];
    const int p = b / 100, q = b % 100 / 10, r = b % 10;
    // The level comes from the digits: 257 is a sub point, 250 a point and 200 a whole number.
    const int level = r != 0 ? subPoint : q != 0 ? point : whole;
    initCueCopy();
    cuecopy->numb->setInt(b);

    // The run of cues that move one step up with the new cue.
    int k = 0;
    // v is the next number that would continue the run at point or whole level; the sub-point
    // level compares with b + k instead.
    int v = level == point ? q * 10 : b;
    bool pointRunFull = false;
    for (int i = row; i < cueCount && !pointRunFull; ++i, ++k)
    {
        const int n = numbAt(i);
        bool goesOn = false;
        // Sub points must follow without a gap. From 203 on, the cues 203, 204 and 206 give a run
        // of two, and 206 keeps its number.
        if (level == subPoint)
            goesOn = k < 10 - r && n == b + k;
        else if (level == point)
        {
            // A point run stays within its whole number.
            const int low = n % 100;
            // A point must equal the expected v, and sub-cues of points already passed come along.
            // From 250 on, the cues 250, 251, 260 and 280 give a run of three, as 270 is missing.
            // Once p.9 is in, v reaches 100 and the run is full.
            goesOn = n / 100 == p && (n % 10 == 0 ? low != 0 && low == v : low <= v);
            if (goesOn && n % 10 == 0 && (v += 10) == 100)
                pointRunFull = true;
        }
        else
        {
            // The same with whole numbers: 300, 310, 400 and 600 give a run of three, since 500
            // would have been next.
            goesOn = n % 100 == 0 ? n == v : n <= v;
            if (goesOn && n % 100 == 0)
                v += 100;
        }
        if (!goesOn)
            break;
    }
    // A run of one cue moves up without this question.
    if (k >= 2)
    {
        const int last = numbAt(row + k - 1);
        if (level == subPoint)
        {
            if (!askOk("Increment Cue numbers?", TRANS("From ") + cueNumberText(b) + TRANS(" to ") + cueNumberText(last)))
                return;
        }
        else
        {
            const juce::String text =
                level == point ? juce::String::formatted("#%d.%d.x ... #%d.%d.x", p, q, last / 100, last % 100 / 10)
                               : juce::String::formatted("#%d.x.x ... #%d.x.x", p, last / 100);
            const int answer =
                alert_show_choice("Increment Cue numbers or add sub cue?", text.toRawUTF8(), { "Increment", "Add Cue", "Cancel" });
            if (answer == 1)
            {
                // Add Cue leaves the run alone. The candidates are computed anew, because addCue
                // needs the numbers after this cue and not its own.
                setNextCueNumber(row);
                initCueCopy();
                return addCue(row + 1, false);
            }
            if (answer != 0)
                return;
        }
    }
    // The run's last cue has nowhere to go: x.y.9 and x.9 have no successor at their level, or the
    // run ends in the table's last row. With 207, 208 and 209, r + k is 7 + 3 = 10.
    const bool dropped = ((level == subPoint && r + k >= 10) || (level == point && pointRunFull) ||
                          (level == whole && row + k >= entryCount));
    if (dropped && !dropLastOfRun(row, k, level))
        return;
    // A dropped cue leaves its row to the run. Otherwise the cues behind the run first move down
    // to make room.
    if (!dropped)
    {
        if (cueCount >= entryCount)
            return alert_show_warning("The cue list is full!", " ");
        openSlot(row + k);
    }
    // Runs from the back, so each cue is copied before its row is overwritten. Adding 10 or 100
    // keeps the finer digits, so 251 becomes 261 along with its point 250.
    for (int i = row + k; i > row; --i)
    {
        cue(i)->copy(cue(i - 1));
        Cparam* numb = cue(i)->numb;
        if (level == subPoint)
            numb->setInt(b + (i - row));
        else
            numb->adjust(level == point ? 10 : 100);
    }
    ++cueCount;
    selectedCue = row;
    cue(row)->copy(cuecopy);
    control->pos->setInt(row);
    refresh();
}

bool CueList::dropLastOfRun(int row, int& k, int level)
{
    const int lastRow = row + k - 1;
    const Ccueentry* last = cue(lastRow);
    const int p = last->numb->value / 100;
    // True while the cue right after the run is a sub-cue of p.9: for p = 2, 291 / 10 is 29. The
    // run stops at p.9 itself, so these have to be removed separately.
    const auto subOfLast = [&] { return row + k < cueCount && numbAt(row + k) / 10 == p * 10 + 9; };
    bool subCues = false;
    bool ok = false;
    if (level == point && subOfLast())
    {
        subCues = true;
        ok = askFirst("Delete Cue and all Sub-Cues?",
                      juce::String::formatted("#%d.9: ", p) + nameOf(last) + juce::String::formatted(" and #%d.9.x", p),
                      "Delete");
    }
    else if (level == point)
        ok = askFirst("Delete Cue? ", juce::String::formatted("#%d.9: ", p) + nameOf(last), "Delete");
    else
        ok = askFirst(level == whole ? "Delete last Cue? " : "Delete Cue? ",
                      cueNumberText(last->numb->value) + ": " + nameOf(last), "Delete");
    if (!ok)
        return false;
    // The row stays the same, because each deletion pulls the next cue up into it.
    for (int i = 0; subCues && i < 10 && subOfLast(); ++i)
        deleteCue(row + k);
    // The dropped cue isn't cleared here. With k one shorter, the caller's shift writes over its
    // row, and the caller's ++cueCount balances the count.
    --k;
    --cueCount;
    return true;
}

void CueList::openSlot(int row)
{
    // Works back from the end so that nothing is lost. The row itself keeps its old contents, and
    // the caller has to fill it and raise cueCount.
    for (int i = juce::jmin(cueCount, entryCount - 1); i > row; --i)
        if (!isEmpty(i - 1))
            cue(i)->copy(cue(i - 1));
}

// ---------------------------------------------------------------- renumber

void CueList::numberChosen(int item, const juce::String& typed)
{
    if (selectedCue < 0 || selectedCue >= cueCount || isEmpty(selectedCue))
        return;
    control->numbidx->setInt(juce::jlimit(0, 2, item));
    cuecopy->copy(cue(selectedCue));
    // Starts from the present number, so a text that gives no number ends as an unchanged one in
    // changeCueEntry.
    control->number->setInt(numbAt(selectedCue));
    if (item >= 0 && item <= 2)
        control->number->setInt(nextnum[control->numbidx->value]);
    else if (const int n = typedNumber(typed); n > 0)
        control->number->setInt(n);
    changeCueEntry(selectedCue);
}

void CueList::changeCueEntry(int row, bool)
{
    if (row < 0 || row >= cueCount)
        return;
    const int t = control->number->value;
    cuecopy->numb->setInt(t);
    sourceCue = selectedCue;
    const int o = numbAt(selectedCue);
    // Nothing moves when the number stays the same.
    if (o == t)
    {
        if (editorShow)
            cue(selectedCue)->copy(cuecopy);
        sourceCue = -1;
        return;
    }
    // Looks for the first row whose number is not below t, the place that keeps the order. With
    // 100, 200, 300 and 400, moving 400 to 150 leads to row 1. A number that still fits between
    // its neighbours stays in its row.
    if (selectedCue > 0 && t <= numbAt(selectedCue - 1))
    {
        while (selectedCue > 0 && numbAt(selectedCue - 1) >= t)
            --selectedCue;
    }
    else if (t > o)
    {
        while (selectedCue < cueCount && numbAt(selectedCue) < t)
            ++selectedCue;
    }
    control->pos->setInt(selectedCue);

    const int from = sourceCue;
    if (selectedCue < cueCount && numbAt(selectedCue) == t)
    {
        sourceCue = -1;
        if (!askFirst("Overwrite existing Cue? ", cueNumberText(t) + ": " + nameOf(cue(selectedCue)), "Overwrite"))
            return;
        const int target = selectedCue;
        // The target is written before the old row is removed, since the removal can shift the
        // target.
        if (editorShow)
        {
            cue(target)->copy(cuecopy);
            removeEntry(from);
        }
        else if (osc_comm != nullptr)
        {
            if (numbAt(row) != 0 && numbAt(row) != t)
                osc_comm->send_copy_command("cue", row, t, 0);
            osc_comm->send_delete_command("cue", from);
        }
        cueCount = juce::jmax(0, cueCount - 1);
        // The old row is gone, so a target behind it has moved up by one.
        if (selectedCue > from)
            --selectedCue;
        if (currentCue == target)
            show->current->setInt(-1);
        else
            currentFollowsMove(from, selectedCue, false);
        return;
    }
    // removeEntry clears row cueCount - 1 and therefore has to run before the count goes down. The
    // cue itself survives in cuecopy.
    if (editorShow)
    {
        removeEntry(from);
        --cueCount;
    }
    // The search above still counted the cue's old row. Moving 100 to 350 among 100, 200, 300 and
    // 400 stops at row 3, which is row 2 without it.
    if (selectedCue > from)
        --selectedCue;
    sourceCue = -1;
    if (editorShow)
    {
        openSlot(selectedCue);
        ++cueCount;
        cue(selectedCue)->copy(cuecopy);
    }
    else if (osc_comm != nullptr && numbAt(row) != 0)
    {
        // The old cue is deleted once the console has filed the copy: its
        // row is known only then, and a lost copy must not lose the cue.
        osc_comm->send_copy_command("cue", row, t, 0);
        oldNumber = o;
        newNumber = t;
    }
    currentFollowsMove(from, selectedCue, true);
}

void CueList::consoleShowChanged()
{
    if (editorShow || oldNumber == 0)
        return;
    // Both rows are looked up by number, because the arriving copy can have shifted them since the
    // command was sent.
    int copyRow = -1, oldRow = -1;
    for (int i = 0; i < entryCount && !isEmpty(i); ++i)
    {
        copyRow = numbAt(i) == newNumber ? i : copyRow;
        oldRow = numbAt(i) == oldNumber ? i : oldRow;
    }
    if (copyRow < 0)
        return;
    if (oldRow >= 0 && osc_comm != nullptr)
        osc_comm->send_delete_command("cue", oldRow);
    // Clearing the numbers marks the renumbering as finished, so later records don't delete again.
    oldNumber = newNumber = 0;
}

void CueList::currentFollowsMove(int from, int to, bool inserted) const
{
    const int c = currentCue;
    if (c < 0)
        return;
    // First closes the gap at from, then opens one at to. Moving row 3 to row 1 turns a current
    // row 2 into 3; moving row 1 to row 3 turns it into 1.
    int n = c == from ? to : c > from ? c - 1 : c;
    if (inserted && c != from && n >= to)
        ++n;
    if (n != c)
        show->current->setInt(n);
}

// ---------------------------------------------------------------- delete

void CueList::removeEntry(int row)
{
    // Closes the gap and blanks the row left over at the end. cueCount must still include the
    // removed cue.
    for (int i = row; i + 1 < cueCount && !isEmpty(i + 1); ++i)
        cue(i)->copy(cue(i + 1));
    scenes_initCue(cueCount - 1);
}

void CueList::deleteCue(int row)
{
    if (row < 0 || row >= cueCount)
        return;
    if (!editorShow)
    {
        // On the console page just the command goes out, and the records and the count stay as
        // they are for now. A current cue at or behind the row loses its mark, as its row is no
        // longer certain.
        if (osc_comm != nullptr)
            osc_comm->send_delete_command("cue", row);
        if (currentCue >= row)
            currentCue = -1;
        return;
    }
    removeEntry(row);
    cueCount = juce::jmax(0, cueCount - 1);
    // The mark moves up with its cue, or goes out when the current cue itself was deleted.
    if (currentCue > row)
        show->current->adjust(-1);
    else if (currentCue == row)
        show->current->setInt(-1);
}

void CueList::deleteClicked()
{
    if (isEmpty(selectedCue))
        return;
    const Ccueentry* c = cue(selectedCue);
    // The question is asked just when the preference is on.
    if (!isOn(root->prefs->confirm_overwrite) || askOk("Delete Cue? ", cueNumberText(c->numb->value) + ": " + nameOf(c)))
        deleteCue(selectedCue);
    refresh();
}

void CueList::getCueMax()
{
    // The count is read from the console's records while sync is 1; the editor page keeps its own
    // count with each change.
    if (!editorShow && local->setup->network->sync->value == 1)
        cueCount = firstEmpty();
}

// ---------------------------------------------------------------- state

void CueList::tidySelection()
{
    if (isEmpty(selectedCue))
    {
        // Steps back to the nearest cue above an emptied row and stops at row 0 when the list is
        // empty.
        while (selectedCue > 0 && isEmpty(selectedCue))
            --selectedCue;
        selectedCue = juce::jmax(0, selectedCue);
        control->pos->setInt(selectedCue);
    }
    // The page's skip switch follows the selected cue; skipChanged carries a change the other way.
    if (selectedCue >= 0 && selectedCue < entryCount)
        control->skip->setInt(cue(selectedCue)->skip->value);
    getCueMax();
}

void CueList::skipChanged()
{
    // There is no cue to skip, so the switch goes back off.
    if (isEmpty(selectedCue))
        return control->skip->setInt(0);
    Cparam* skip = cue(selectedCue)->skip;
    skip->setInt(control->skip->value);
    if (!editorShow && osc_subs != nullptr)
        osc_subs->sendParam(skip);
}

void CueList::setCurrentFrom(int current)
{
    // The position means a cue row just when the show recalls cues; in the other modes no cue is
    // marked.
    currentCue = showlist::recallMode(editorShow) == showlist::cues ? current : -1;
}

void CueList::loadRequested()
{
    if (control->go->value != 0 && !isEmpty(selectedCue))
    {
        const Ccueentry& c = *cue(selectedCue);
        // With a gocue value of 0 or more the load goes ahead without a question, even when
        // confirmation is switched on.
        if (!isOn(root->prefs->confirm_sceneload) || root->action->gocue->value >= 0)
            loadCue(selectedCue);
        else if (c.scene->value < 0 && c.bit->value < 0)
            alert_show_warning("Load empty Cue?", " ");
        else if (askOk("Load Cue (scene and snippet)?", TRANS(cueNumberText(c.numb->value) + ": " + nameOf(&c))))
            loadCue(selectedCue);
    }
    // Lowered whatever the outcome, so one request is served once; the record of this change finds
    // 0 and loads nothing.
    control->go->setInt(0);
}

// ---------------------------------------------------------------- recall

void CueList::loadCue(int row)
{
    // makeCurrent passes on selectedCue, so it has to be this row before the recall.
    selectedCue = row;
    if (row < 0 || row >= entryCount || isEmpty(row))
        return;
    const Ccueentry& c = *cue(row);
    if (editorShow)
        recallFiles(c.scene->value, c.bit->value);
    else
        scenes_console_loadCue(row);
    makeCurrent();
}

void CueList::recallFiles(int s, int b) const
{
    const Cshowfile& file = *root->pcshow->showfile;
    // -1 stands for none, and a scene or snippet without data counts as none too, so a cue can
    // load just one of the two.
    const bool scene = s >= 0 && s < Cshowfile::sceneCount && holdsData(file.scenes[s]->hasdata);
    const bool snippet = b >= 0 && b < Cshowfile::snippetCount && holdsData(file.snippets[b]->hasdata);
    // Nothing to load isn't an error, and the caller still makes the cue current.
    if (!scene && !snippet)
        return;
    // A scene or a snippet alone is also selected on its list page.
    if (!snippet)
        local->scenes->scenecontrol[0]->pos->setInt(s);
    else if (!scene)
        local->scenes->bitcontrol[0]->pos->setInt(b);
    Cfileio* io = preset != nullptr ? preset->fileio : nullptr;
    // Without a preset there is no io, which counts as a failed load and brings up the same alert.
    const bool loaded =
        io != nullptr && (scene && snippet ? io->loadSceneAndBit(s, b) : scene ? io->loadScene(s) : io->loadBit(b));
    if (!loaded)
        Preset::alert_show_warning("FILE I/O ERROR!");
}

void CueList::makeCurrent() const { showlist::recall(*show, editorShow, showlist::cues, selectedCue); }
