/*
 * Keeps the lines of an upload in sending order and matches the console's echoes to them by their
 * full text. Two indices, by text and by node, hold positions in the one vector of lines, so an
 * echo finds its line and a line finds those it overlaps. Echoes confirm lines, reopen later ones
 * or mark nodes as doubtful; resendRound then collects what has to go again. All of this state is
 * shared under one mutex that is not recursive, so a public method must not call another locking
 * one while it holds the guard.
 */
#include "UploadLedger.h"

#include <algorithm>
#include <unordered_set>

namespace osc
{
namespace
{
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Only a space or tab ends the word. With neither, find_first_of gives npos and substr returns the
// whole text.
std::string firstWord(const std::string& text) { return text.substr(0, text.find_first_of(" \t")); }

// The node and every node above it, deepest first.
std::vector<std::string> selfAndAncestors(const std::string& node)
{
    // The node itself is the first entry, so the result is not empty: "ch/01/mix" gives
    // "ch/01/mix", "ch/01", "ch". The test slash > 0 stops at a leading slash and keeps slash - 1
    // from wrapping round.
    std::vector<std::string> out{ node };
    for (size_t slash = node.rfind('/'); slash != std::string::npos && slash > 0; slash = node.rfind('/', slash - 1))
        out.push_back(node.substr(0, slash));
    return out;
}
} // namespace

std::string UploadLedger::trimmed(const char* text, int length)
{
    while (length > 0 && blank(text[length - 1]))
        --length;
    // A negative length skips the loop and would turn into a huge size_t; it counts as 0 and gives
    // an empty string.
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

void UploadLedger::begin()
{
    // Has to come before the guard: clear takes the same mutex, and locking it twice on one thread
    // would deadlock.
    clear();
    const std::lock_guard<std::mutex> guard(lock);
    phase = Phase::sending;
}

void UploadLedger::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    phase = Phase::idle;
    lines.clear();
    byText.clear();
    byNode.clear();
    unconfirmed = 0;
    changed.clear();
    doubtful.clear();
}

void UploadLedger::close()
{
    const std::lock_guard<std::mutex> guard(lock);
    // An idle ledger stays idle; closing from there would make it look into echoes again.
    if (phase == Phase::sending)
        phase = Phase::closing;
}

void UploadLedger::end()
{
    const std::lock_guard<std::mutex> guard(lock);
    phase = Phase::idle;
}

bool UploadLedger::active() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return phase != Phase::idle;
}

void UploadLedger::add(const char* text, int length)
{
    Line line;
    line.text = trimmed(text, length);
    line.node = firstWord(line.text);
    const std::lock_guard<std::mutex> guard(lock);
    // Taken before the push, this is the position the line will have. Positions stay valid because
    // lines only grows until clear empties it together with both indices.
    const size_t index = lines.size();
    byText[line.text].push_back(index);
    byNode[line.node].push_back(index);
    lines.push_back(std::move(line));
    ++unconfirmed;
}

bool UploadLedger::echoed(const char* text, int length)
{
    const std::string echo = trimmed(text, length);
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = byText.find(echo);
    if (phase == Phase::idle || found == byText.end())
        return false;
    const std::vector<size_t>& same = found->second;
    // add appends positions in rising order, so the first one that waits is the earliest. With one
    // text at 0 and 4, the first echo confirms 0 and the second confirms 4; a third finds none
    // waiting, falls back to 0 and puts the node in doubt.
    const auto waits = std::find_if(same.begin(), same.end(), [this](size_t i) { return !lines[i].confirmed; });
    const size_t at = waits != same.end() ? *waits : same.front();
    if (waits != same.end())
    {
        lines[at].confirmed = true;
        --unconfirmed;
    }
    if (waits == same.end() || phase == Phase::closing)
        doubtful.insert(lines[at].node);
    // Reopening later lines only helps while a resend round can still follow.
    if (phase != Phase::sending)
        return true;
    // The console took this line after a later one that sets the same
    // parameters: that one is no longer what the console holds.
    for (const size_t later : laterOverlapping(at))
        if (lines[later].confirmed)
        {
            lines[later].confirmed = false;
            ++unconfirmed;
        }
    return true;
}

bool UploadLedger::holds(const char* text, int length) const
{
    const std::string line = trimmed(text, length);
    const std::lock_guard<std::mutex> guard(lock);
    return byText.count(line) != 0;
}

size_t UploadLedger::waiting() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return unconfirmed;
}

std::vector<std::string> UploadLedger::resendRound()
{
    std::vector<std::string> out;
    // The nodes sent again so far, and every node above them.
    std::unordered_set<std::string> resent, above;
    const std::lock_guard<std::mutex> guard(lock);
    // One pass in block order is enough: a line sent again is entered in both sets at once, so it
    // can pull in the lines after it, and those pull in others.
    for (Line& line : lines)
    {
        const std::vector<std::string> upward = selfAndAncestors(line.node);
        // Tests both directions. If "ch/01/mix" goes again, a later "ch/01" is found in above, and
        // a later "ch/01/mix/x" finds "ch/01/mix" among its own ancestors in resent; "ch/02"
        // matches neither and stays confirmed.
        const bool overlapsResent = above.count(line.node) != 0 ||
                                    std::any_of(upward.begin(), upward.end(),
                                                [&resent](const std::string& n) { return resent.count(n) != 0; });
        if (line.confirmed && !overlapsResent)
            continue;
        if (line.confirmed)
        {
            line.confirmed = false;
            ++unconfirmed;
        }
        out.push_back(line.text);
        resent.insert(line.node);
        // Skips the first entry, the node itself, which resent already has.
        above.insert(upward.begin() + 1, upward.end());
    }
    return out;
}

// The result is grouped by node, not sorted by position. Ancestors and nodes below are disjoint,
// so no position comes twice.
std::vector<size_t> UploadLedger::laterOverlapping(size_t line) const
{
    std::vector<size_t> out;
    const auto addLater = [&](const std::vector<size_t>& indices) {
        for (const size_t i : indices)
            if (i > line)
                out.push_back(i);
    };
    const std::string& node = lines[line].node;
    for (const std::string& n : selfAndAncestors(node))
        if (const auto found = byNode.find(n); found != byNode.end())
            addLater(found->second);
    // The nodes below: "node/" up to, not including, "node0" ('0' follows '/').
    for (auto below = byNode.lower_bound(node + "/"); below != byNode.end() && below->first < node + "0"; ++below)
        addLater(below->second);
    return out;
}

void UploadLedger::changedByEditor(const std::string& path)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Lines are stored without their leading "/", so it is cut off here too; an empty path or a
    // bare "/" names no parameter. The path is matched to a line's node only in doubtfulNodes, so
    // lines added after the change count as well.
    if (phase != Phase::idle && path.size() > 1)
        changed.insert(path.substr(1));
}

std::vector<std::string> UploadLedger::unconfirmedNodes() const
{
    std::vector<std::string> out;
    std::set<std::string> named;
    const std::lock_guard<std::mutex> guard(lock);
    // The confirmed test comes first, so a confirmed line does not use up its node's name for a
    // later line that waits.
    for (const Line& line : lines)
        if (!line.confirmed && named.insert(line.node).second)
            out.push_back("/" + line.node);
    return out;
}

// The pointer is to a key inside byNode: it holds until clear, so use it only under the lock. With
// lines for "ch/01" and "ch/01/mix", the path "ch/01/mix/fader" gives "ch/01/mix".
const std::string* UploadLedger::lineNodeAbove(const std::string& path) const
{
    for (const std::string& n : selfAndAncestors(path))
        if (const auto found = byNode.find(n); found != byNode.end())
            return &found->first;
    return nullptr;
}

std::vector<std::string> UploadLedger::doubtfulNodes() const
{
    const std::lock_guard<std::mutex> guard(lock);
    std::set<std::string> nodes = doubtful;
    for (const std::string& path : changed)
        if (const std::string* node = lineNodeAbove(path))
            nodes.insert(*node);
    std::vector<std::string> out;
    for (const std::string& node : nodes)
    {
        // at cannot throw here: each name comes from a stored line or is a key of byNode, and
        // clear empties them all together.
        const std::vector<size_t>& indices = byNode.at(node);
        // A node whose lines wait is asked for as unconfirmed.
        if (std::all_of(indices.begin(), indices.end(), [this](size_t i) { return lines[i].confirmed; }))
            out.push_back("/" + node);
    }
    return out;
}
} // namespace osc
