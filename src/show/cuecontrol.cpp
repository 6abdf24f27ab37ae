#include "cuecontrol.h"

#include "scenes.h"

#include "link/OscCom.h"
#include "model/application.h"
#include "model/fileio.h"
#include "model/guiprefs.h"
#include "model/local.h"
#include "model/preset.h"
#include "model/root.h"

namespace
{
// "show_control" of the console's preferences.
constexpr int consoleCues = 0;
// "show_control" of the editor's: 0-2 the editor show's cues, scenes and
// snippets, 3 the console's show.
constexpr int editorCues = 0;
constexpr int consoleShowMode = 3;

bool linked() { return osc_comm != nullptr && osc_comm->connected; }

bool holdsData(const Cparam* hasdata) { return hasdata->value >= 1; }
} // namespace

CueControl::CueControl(bool editor) : editorShow(editor) {}

Cshow* CueControl::show() const { return editorShow ? root->pcshow : root->show; }

void CueControl::loadCue(int row)
{
    selectedCue = row;
    if (row < 0 || row >= Cshowfile::cueCount || show()->showfile->cues[row]->numb->value == 0)
        return;
    const Ccueentry& cue = *show()->showfile->cues[row];
    if (editorShow)
        recallFiles(cue.scene->value, cue.bit->value);
    else
        scenes_console_loadCue(row);
    makeCurrent();
}

void CueControl::recallFiles(int s, int b) const
{
    const Cshowfile& file = *root->pcshow->showfile;
    const bool scene = s >= 0 && s < Cshowfile::sceneCount && holdsData(file.scenes[s]->hasdata);
    const bool snippet = b >= 0 && b < Cshowfile::snippetCount && holdsData(file.snippets[b]->hasdata);
    if (!scene && !snippet)
        return;
    // A scene or a snippet alone is also selected on its list page.
    if (!snippet)
        local->scenes->scenecontrol[0]->pos->setInt(s);
    else if (!scene)
        local->scenes->bitcontrol[0]->pos->setInt(b);
    Cfileio* io = preset != nullptr ? preset->fileio : nullptr;
    const bool loaded =
        io != nullptr && (scene && snippet ? io->loadSceneAndBit(s, b) : scene ? io->loadScene(s) : io->loadBit(b));
    if (!loaded)
        Preset::alert_show_warning("FILE I/O ERROR!");
}

void CueControl::makeCurrent() const
{
    const int consoleMode = root->prefs->show_control->value;
    if (editorShow)
    {
        const int mode = root->guiprefs->show_control[0]->value;
        if (mode != editorCues && !(mode == consoleShowMode && !linked() && consoleMode == consoleCues))
            return;
    }
    else if (consoleMode != consoleCues)
        return;
    show()->current->setInt(selectedCue);
    if (root->prefs->scene_advance->value != 0)
        scene_buttonFunction(1);
}
