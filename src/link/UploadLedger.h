// The lines of a text-block upload and the console's word for each. A line
// counts as the console's only when the console echoed that very line; an
// echo that says another line confirms nothing.
//
// Lines that set the same parameters must reach the console in the block's
// order: when a line is sent again, the later lines that overlap it (one
// node the other's, or an ancestor of it) go again after it, and an echo
// that shows the console took a line after a later overlapping one asks for
// that later one again. An echo the ledger cannot place (one more of a line
// already confirmed, which a late echo or a late line both make, or any that
// comes once the upload stopped sending) leaves its node in doubt: the
// editor asks the console for it. Every member may be called from any
// thread.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace osc
{
class UploadLedger
{
public:
    // A new upload: the lines of the one before are forgotten.
    void begin();
    // The upload sends nothing more: an echo from now on leaves its node in
    // doubt.
    void close();
    // Echoes are no longer looked into; the lines stay known until the next
    // upload begins.
    void end();
    // Forgets every line: a full transfer's echoes under "/" are its own.
    void clear();
    // Whether echoes are looked into (from begin to end).
    bool active() const;

    // A line about to be sent for the first time: text without its leading
    // "/" (blanks at its end do not count).
    void add(const char* text, int length);
    // The console echoed text. True when it is a line of the running upload:
    // it then confirms the earliest of the lines with that text that waits,
    // or, when none waits or the upload sends nothing more, leaves the
    // line's node in doubt.
    bool echoed(const char* text, int length);
    // Whether text is a line of the last upload, confirmed or not.
    bool holds(const char* text, int length) const;
    // Lines that wait for their echo.
    size_t waiting() const;
    // The lines to send again, in the block's order: every line that waits,
    // and every later line that overlaps one sent again; each waits from
    // now on.
    std::vector<std::string> resendRound();

    // A parameter the editor sent to the console while the upload ran
    // (path with its leading "/").
    void changedByEditor(const std::string& path);
    // The nodes (with their leading "/") whose lines wait, in the block's
    // order, each once.
    std::vector<std::string> unconfirmedNodes() const;
    // The nodes of confirmed lines in doubt: echoed once more or late, or
    // crossed by an editor's change (the line may have reached the editor's
    // copy after the change, though the console took it before).
    std::vector<std::string> doubtfulNodes() const;

    // text without the blanks and line ends at its end.
    static std::string trimmed(const char* text, int length);

private:
    struct Line
    {
        std::string text;
        std::string node; // its first word
        bool confirmed = false;
    };

    // Under lock: the lines after line that overlap it.
    std::vector<size_t> laterOverlapping(size_t line) const;
    // Under lock: the deepest node of a line at or above path, or null.
    const std::string* lineNodeAbove(const std::string& path) const;

    enum class Phase
    {
        idle,
        sending,
        closing
    };

    mutable std::mutex lock;
    Phase phase = Phase::idle;
    std::vector<Line> lines;
    std::unordered_map<std::string, std::vector<size_t>> byText;
    // Ordered, so that the nodes below one are found as a range.
    std::map<std::string, std::vector<size_t>> byNode;
    size_t unconfirmed = 0;
    std::set<std::string> changed; // parameter paths, without their leading "/"
    std::set<std::string> doubtful; // nodes
};
} // namespace osc
