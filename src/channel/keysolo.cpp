#include "channel/keysolo.h"

#include "link/OscCom.h"
#include "model/logic.h"
#include "model/root.h"

namespace keysolo
{
namespace
{
constexpr int chanScreen = 0;

// Only the user's own actions reach the console: while the editor follows
// a change the console made, or catches up with it, the console already is
// where the editor follows it to, and a value sent back could overwrite a
// newer one made there meanwhile.
void send(Cparam* p)
{
    if (!ConsoleOrigin::active())
        osc::sendDirect(p);
}

// The console's channel screen at chanPage, then the selection and the
// screen sent in the order the console applies them.
void showChanPage(int chanPage)
{
    Cstate* stat = root->stat;
    stat->page[chanScreen]->setInt(chanPage);
    stat->screen->setInt(chanScreen);
    for (Cparam* p : { stat->selidx, stat->page[chanScreen], stat->screen })
        send(p);
}
} // namespace

void toggle(int chanPage)
{
    Cparam* solo = root->stat->keysolo;
    solo->setInt(solo->value == 0 ? 1 : 0);
    showChanPage(chanPage);
    send(solo);
}

void follow(int chanPage)
{
    if (root->stat->keysolo->value == 1)
        showChanPage(chanPage);
}

void reset()
{
    root->stat->keysolo->setInt(0);
    send(root->stat->keysolo);
}
} // namespace keysolo
