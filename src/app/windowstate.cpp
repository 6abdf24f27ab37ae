/*
 * Reads a stored window text word by word, accepts it only when the word count, the numbers, the
 * size and the overlap with a screen all hold, and writes it out again from the parsed values. The
 * two rectangle functions work apart from that: one finds the usable area of a display, the other
 * fits a window into such an area. No state is kept between calls.
 */
#include "windowstate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>

namespace
{
// Far beyond any screen, far below the integer limits.
constexpr int coordinateDigits = 6;
constexpr int maximumFrame = 200;

std::optional<int> number(const juce::String& token)
{
    const juce::String digits = token.startsWithChar('-') ? token.substring(1) : token;
    // The length is checked before the conversion, so the largest value is 999999 and getIntValue
    // cannot overflow: "-12" passes, "+12", "-" and "1234567" do not.
    if (digits.isEmpty() || digits.length() > coordinateDigits || !digits.containsOnly("0123456789"))
        return std::nullopt;
    return token.getIntValue();
}

template <size_t N> bool numbers(const juce::StringArray& tokens, int first, std::array<int, N>& out)
{
    for (size_t i = 0; i < N; ++i)
    {
        const std::optional<int> v = number(tokens[first + static_cast<int>(i)]);
        if (!v)
            return false;
        out[i] = *v;
    }
    return true;
}
} // namespace

std::optional<juce::String> windowstate_usable(const juce::String& stored, const juce::RectangleList<int>& screens,
                                               WindowLimits limits)
{
    juce::StringArray tokens;
    tokens.addTokens(stored, " \t\r\n", "");
    tokens.removeEmptyStrings();
    const bool fullScreen = tokens[0] == "fs";
    const int first = fullScreen ? 1 : 0;
    // "fs 0 0 800 600 frame 1 2 3 4" has first = 1, ten words and "frame" at index 5.
    const bool framed = tokens.size() == first + 9 && tokens[first + 4] == "frame";
    if (tokens.size() != first + 4 && !framed)
        return std::nullopt;

    std::array<int, 4> bounds{};
    std::array<int, 4> frame{};
    if (!numbers(tokens, first, bounds) || (framed && !numbers(tokens, first + 5, frame)))
        return std::nullopt;
    const juce::Rectangle<int> window(bounds[0], bounds[1], bounds[2], bounds[3]);
    const auto inLimits = [limits](int size) { return size >= limits.minimumSize && size <= limits.maximumSize; };
    if (!inLimits(window.getWidth()) || !inLimits(window.getHeight()) || !screens.intersectsRectangle(window))
        return std::nullopt;
    for (const int side : frame)
        if (side < 0 || side > maximumFrame)
            return std::nullopt;

    juce::String text = fullScreen ? "fs " : "";
    text << window.getX() << ' ' << window.getY() << ' ' << window.getWidth() << ' ' << window.getHeight();
    if (framed)
        text << " frame " << frame[0] << ' ' << frame[1] << ' ' << frame[2] << ' ' << frame[3];
    return text;
}

juce::Rectangle<int> windowstate_onScreen(juce::Rectangle<int> window, juce::Rectangle<int> usable)
{
    const int width = std::min(window.getWidth(), usable.getWidth());
    const int height = std::min(window.getHeight(), usable.getHeight());
    // The size is cut first, so the upper bound is never below the lower one, which clamp
    // requires. On an area from 0 to 1920, a window 400 wide at 1800 moves to 1520.
    const int x = std::clamp(window.getX(), usable.getX(), usable.getRight() - width);
    const int y = std::clamp(window.getY(), usable.getY(), usable.getBottom() - height);
    return { x, y, width, height };
}

juce::Rectangle<int> windowstate_usableArea(juce::Rectangle<int> bounds)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(bounds);
    return display != nullptr ? display->userArea : bounds;
}
