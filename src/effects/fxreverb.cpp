// The reverb editors: the hall family's six faders whose parameters follow
// the page, under a caption row and a lit type button chosen by the code;
// and the one-page rack units of knobs, where knob k shows parameter k and
// knob 5 (level or balance) stands apart in the upper left.
#include "effects/fxeditors.h"

namespace
{
// The hall faders, left to right: their fader types and places.
constexpr int hallTypes[6] = { 5, 6, 7, 7, 6, 5 };
constexpr int hallX[6] = { 26, 156, 287, 417, 548, 678 };

int hallBase(int page, int) { return 6 * page; }

std::vector<FxControl> hallFaders()
{
    std::vector<FxControl> faders;
    for (int i = 0; i < 6; ++i)
    {
        FxControl c;
        c.kind = FxKind::Fader;
        c.variant = hallTypes[i];
        c.steps = 160;
        c.x = hallX[i];
        c.y = 60;
        // Beyond the page's used parameters a fader offers nothing and is hidden.
        c.bind = { FxSource::SlotParam, i, FxTest::Hide };
        faders.push_back(c);
    }
    return faders;
}

// The caption row of the page, and the lit type button of the code. The badge
// strip holds HALL, AMBIENCE, PLATE, ROOM, CHAMBER in the buttons' order.
std::vector<FxPicture> hallOverlays()
{
    struct Algorithm
    {
        int code;
        const char* captions;
        int badge;
    };
    const Algorithm algorithms[] = {
        { 0, "hallcaphall", 0 }, { 5, "hallcapambience", 1 }, { 3, "hallcapplate", 2 },
        { 2, "hallcaproom", 3 }, { 1, "hallcapchamber", 4 },
    };
    std::vector<FxPicture> overlays;
    for (const Algorithm& a : algorithms)
    {
        overlays.push_back({ a.code, -1, a.captions, -1, 9, 28 });
        overlays.push_back({ a.code, -1, "hallbadges", a.badge, 8 + 131 * a.badge, 175 });
    }
    return overlays;
}

// Knobs 0-11 of a rack unit: the bottom row at the given x (knob 5's entry
// unused), knob 5 at the upper left, and any further knobs at their own places.
struct RackKnobs
{
    const char* strip;
    int count;
    int bottomY;
    int x[12];
    int levelX;
    int levelY;
};

std::vector<FxControl> rackKnobs(const RackKnobs& r)
{
    std::vector<FxControl> knobs;
    for (int k = 0; k < r.count; ++k)
        knobs.push_back(k == 5 ? fx_knob(r.strip, k, r.levelX, r.levelY) : fx_knob(r.strip, k, r.x[k], r.bottomY));
    return knobs;
}

const RackKnobs plateKnobs{ "knob54", 12, 128, { 46, 107, 168, 229, 290, 0, 351, 412, 473, 534, 595, 656 }, 46, 30 };
const RackKnobs gatedKnobs{ "knob55", 10, 130, { 81, 154, 228, 301, 375, 0, 449, 522, 596, 669 }, 81, 30 };
const RackKnobs reverseKnobs{ "knob55", 9, 130, { 154, 227, 301, 374, 448, 0, 522, 595, 669 }, 81, 30 };
const RackKnobs chamberKnobs{ "knob54", 10, 128, { 44, 112, 180, 248, 316, 0, 452, 520, 588, 656 }, 44, 28 };

std::vector<FxControl> combinedKnobs()
{
    std::vector<FxControl> knobs = rackKnobs(chamberKnobs);
    knobs.push_back(fx_knob("knob54", 10, 380, 28)); // low cut
    knobs.push_back(fx_knob("knob54", 11, 451, 28)); // mix
    return knobs;
}
} // namespace

const EditorSpec Cfxhallrev{ "Cfxhallrev", { { -1, -1, "hallrev" } }, hallOverlays(), hallFaders(), hallBase };

const EditorSpec Cfxrevplate{ "Cfxrevplate", { { -1, -1, "revplate" } }, {}, rackKnobs(plateKnobs) };

const EditorSpec Cfxrevgated{ "Cfxrevgated", { { -1, -1, "revgated" } }, {}, rackKnobs(gatedKnobs) };

const EditorSpec Cfxrevrevers{ "Cfxrevrevers", { { -1, -1, "revreverse" } }, {}, rackKnobs(reverseKnobs) };

// The picture follows the code; any other code shows the knobs on nothing.
const EditorSpec Cfxchamber{ "Cfxchamber",
                             { { 14, -1, "chamberchorus" }, { 15, -1, "chamberflanger" }, { 16, -1, "chamberdelay" } },
                             {},
                             combinedKnobs() };
