// The looks the Sends and Main pages give their controls: image toggles
// from the artwork, pan bars and value boxes.
#pragma once

#include "widgets/buttoncontrol.h"
#include "widgets/fadercontrol.h"
#include "widgets/textbox.h"

// Off image at rest and (dimmed) under the pointer, on image when lit or
// pressed: two frames of one picture, scaled to the button.
void pagecontrols_setImages(iButton& b, const char* picture, int offFrame, int onFrame);

// A flat blue bar across its width; a double-click or alt-click returns it
// to the centre of a channel's pan, a drag with control, alt or command
// held moves it finely.
void pagecontrols_stylePanBar(kFader& bar);

// Dark outline on the page's own background.
void pagecontrols_styleValueBox(kTextbox& box);

// Binds a bar and shows it, or, for null, unbinds and hides it.
void pagecontrols_bindBar(kFader& bar, Cparam* p);
