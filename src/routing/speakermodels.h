// The loudspeaker types of the Corda outputs and the loudspeakers each type
// can model: row k (1 to 6) is type k followed by its models, row 0 is "no
// loudspeaker". Header-only, so that the artwork generator labels the
// pictures with the same names the page lists.
#pragma once

constexpr int speakerTypes = 6;
constexpr int speakerRowLength = 8;

inline constexpr const char* speaker_model[speakerTypes + 1][speakerRowLength] = {
    { "-" },
    { "uV-8", "Near 5", "Near 8", "Cube 4", "Shelf 6", "Desk 5" },
    { "uV-10", "Wedge 10", "Coax 10", "Point 10", "Stage 10" },
    { "uV-12", "Wedge 12", "Coax 12", "Horn 12", "Stage 12", "Low 12", "Box 12", "Fill 12" },
    { "uV-15", "Wedge 15", "Coax 15", "Horn 15", "Stage 15", "Low 15", "Box 15", "Side 15" },
    { "uV-S18", "Sub 18", "Cardio 18", "Drum 18" },
    { "uV-S21", "Sub 21", "Cardio 21", "Horn 21", "Floor 21" },
};

// How many entries row k of speaker_model uses (the type and its models).
constexpr int speaker_modelEntries(int k)
{
    int n = 0;
    while (n < speakerRowLength && speaker_model[k][n] != nullptr)
        ++n;
    return n;
}

constexpr int speakerModelCount = 30;

// The frame of the modelled loudspeaker `model` (1 on) of type `speaker` in
// the film strip of all models, type by type; -1 when there is none.
constexpr int speaker_modelFrame(int speaker, int model)
{
    if (speaker < 1 || speaker > speakerTypes || model < 1 || model >= speaker_modelEntries(speaker))
        return -1;
    int frame = model - 1;
    for (int t = 1; t < speaker; ++t)
        frame += speaker_modelEntries(t) - 1;
    return frame;
}

static_assert(speaker_modelFrame(speakerTypes, speaker_modelEntries(speakerTypes) - 1) == speakerModelCount - 1);
