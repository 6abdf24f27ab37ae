// Routing presets: the whole signal routing (routing switch and blocks, the
// patch of the main, aux, luma and aes outputs, the user routing slots) as
// preset text in the routing copy buffer, and such a text recalled by the
// eight sections of lib/routscope. A recall posts the lines in scope as a
// text block for the console tree and never sets a value itself.
#pragma once

#include "LibraryPage.h"
#include "copybuffer.h"

// The page stores the whole routing and recalls a slot by the routing scope.
class LibraryRouting : public LibraryPage
{
public:
    using Tbuffer = CopyBuffer<4096>;
    static constexpr int libraryType = 2;
    static constexpr int scopes = 8;
    static const char* const routscope_txt[scopes];

    // Fills the copy buffer: the header placeholder, then /config/routing,
    // the 40 output nodes (main 01-16, aux 01-06, luma 01-16, aes 01-02)
    // and /config/userrout/in and /out, with full paths.
    static void copy2Buffer();
    // Recalls library row row (0-99); nothing for a row without a preset.
    static void loadPreset(int row);
    // Posts the copy buffer's lines that a section of lib/routscope lets
    // through. The routing switch is recalled only as "PLAY".
    static void pastePreset();

    static Tbuffer buffer;

    LibraryRouting();

protected:
    void recall(int row) override { loadPreset(row); }
    void paintOwn(juce::Graphics& g) override;
};
