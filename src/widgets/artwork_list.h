// Every picture the program draws from embedded artwork, in one list:
// R60_ARTWORK(name, whole width, whole height, frame count, frame layout).
// A film strip holds its frames side by side (ACROSS) or stacked (DOWN),
// each frame width / frames or height / frames pixels.
// The build reads this list twice: tools/artgen draws one PNG per line, and
// tools/CMakeLists.txt embeds "<name>.png" for each line. Keep one entry per
// line, without comments between the arguments.
R60_ARTWORK(capmain, 46, 80, 1, ACROSS)
R60_ARTWORK(capsmall, 56, 30, 1, ACROSS)
R60_ARTWORK(caphorz, 30, 48, 1, ACROSS)
R60_ARTWORK(knob65, 3120, 48, 65, ACROSS)
R60_ARTWORK(switch2, 40, 44, 2, DOWN)

// Graphs: equaliser band labels 1 to 6, then the high-pass label.
R60_ARTWORK(eqlabels, 224, 32, 7, ACROSS)
// Faders, knobs and meter lamps: effect-fader scales and caps (sized to
// their FxFader type), knob film strips, and the LED ladder lamps.
R60_ARTWORK(fxscale3, 19, 126, 1, ACROSS)
R60_ARTWORK(fxcap3, 18, 26, 1, ACROSS)
R60_ARTWORK(fxscale5, 49, 114, 1, ACROSS)
R60_ARTWORK(fxscale6, 49, 114, 1, ACROSS)
R60_ARTWORK(fxscale7, 49, 114, 1, ACROSS)
R60_ARTWORK(fxcap5, 47, 18, 1, ACROSS)
R60_ARTWORK(fxscale8, 41, 185, 1, ACROSS)
R60_ARTWORK(fxscale9, 41, 157, 1, ACROSS)
R60_ARTWORK(fxcap8, 23, 32, 1, ACROSS)
R60_ARTWORK(fxscale11, 20, 145, 1, ACROSS)
R60_ARTWORK(fxcap11, 20, 36, 1, ACROSS)
R60_ARTWORK(knob64, 3072, 48, 64, ACROSS)
R60_ARTWORK(knob32, 1152, 36, 32, ACROSS)
R60_ARTWORK(knob22, 792, 36, 22, ACROSS)
R60_ARTWORK(selector6, 288, 48, 6, ACROSS)
R60_ARTWORK(selector3, 144, 48, 3, ACROSS)
R60_ARTWORK(selector51, 2448, 48, 51, ACROSS)
R60_ARTWORK(ledsegment, 13, 50, 10, DOWN)
R60_ARTWORK(ledround, 112, 16, 14, ACROSS)
R60_ARTWORK(ledlarge, 11, 10, 1, ACROSS)
// Scribble-strip pictures 1-73 as 72 x 72 frames: for light fields, then
// the same pictures for dark fields.
R60_ARTWORK(scribbles, 5256, 72, 73, ACROSS)
R60_ARTWORK(scribblesinv, 5256, 72, 73, ACROSS)
R60_ARTWORK(consoles, 2400, 160, 8, ACROSS)
// Effect editors: rack knob strips of 65 frames, then the backgrounds.
R60_ARTWORK(knob54, 3510, 47, 65, ACROSS)
R60_ARTWORK(knob45, 2925, 45, 65, ACROSS)
R60_ARTWORK(pitchstereo, 753, 209, 1, ACROSS)
R60_ARTWORK(pitchdual, 753, 209, 1, ACROSS)
// Delay editors: knob strips, the three backgrounds, the stereo delay's
// feed-mode screens (stereo, cross, mono) and the tap delays' lamp (off, lit).
R60_ARTWORK(dlyknob42, 2730, 41, 65, ACROSS)
R60_ARTWORK(dlyknob37, 2405, 37, 65, ACROSS)
R60_ARTWORK(dlystereo, 753, 209, 1, ACROSS)
R60_ARTWORK(dlymodes, 441, 110, 3, ACROSS)
R60_ARTWORK(dly3tap, 753, 209, 1, ACROSS)
R60_ARTWORK(dly4tap, 753, 210, 1, ACROSS)
R60_ARTWORK(dlylamp, 30, 15, 2, ACROSS)
// Reverb and rotary speaker editors: the hall panel, its caption rows (one
// per page) and lit type buttons, the rack units, and the rotor lamps (the
// SLOW lamp's pictures exchanged: lit, then dark).
R60_ARTWORK(knob55, 3575, 50, 65, ACROSS)
R60_ARTWORK(knobrotor, 4160, 63, 65, ACROSS)
R60_ARTWORK(hallrev, 753, 209, 1, ACROSS)
R60_ARTWORK(hallcaphall, 735, 26, 2, DOWN)
R60_ARTWORK(hallcapchamber, 735, 39, 3, DOWN)
R60_ARTWORK(hallcaproom, 735, 39, 3, DOWN)
R60_ARTWORK(hallcapplate, 735, 39, 3, DOWN)
R60_ARTWORK(hallcapambience, 735, 26, 2, DOWN)
R60_ARTWORK(hallbadges, 425, 34, 5, ACROSS)
R60_ARTWORK(revplate, 753, 209, 1, ACROSS)
R60_ARTWORK(revgated, 753, 209, 1, ACROSS)
R60_ARTWORK(revreverse, 753, 209, 1, ACROSS)
R60_ARTWORK(chamberchorus, 753, 209, 1, ACROSS)
R60_ARTWORK(chamberflanger, 753, 209, 1, ACROSS)
R60_ARTWORK(chamberdelay, 753, 209, 1, ACROSS)
R60_ARTWORK(rotary, 753, 209, 1, ACROSS)
R60_ARTWORK(rotorlamp, 42, 21, 2, ACROSS)
R60_ARTWORK(rotorlampslow, 42, 21, 2, ACROSS)
// Modulation editors: knob strips, the red lamps (off above, lit below),
// the green readouts' digit cells (0-9, empty, minus) and points (dark,
// lit), the backgrounds and the reverb-type rows of the modulation delay.
R60_ARTWORK(knob35, 2275, 35, 65, ACROSS)
R60_ARTWORK(knob49, 3185, 43, 65, ACROSS)
R60_ARTWORK(fxlamp, 29, 60, 2, DOWN)
R60_ARTWORK(sevenseg, 144, 17, 12, ACROSS)
R60_ARTWORK(sevenpoint, 6, 3, 2, ACROSS)
R60_ARTWORK(moddelay, 753, 209, 1, ACROSS)
R60_ARTWORK(moddelaytype, 79, 48, 3, DOWN)
R60_ARTWORK(chorus, 754, 209, 1, ACROSS)
R60_ARTWORK(flanger, 754, 209, 1, ACROSS)
R60_ARTWORK(phaser, 754, 209, 1, ACROSS)
R60_ARTWORK(dualchorus, 753, 209, 1, ACROSS)
R60_ARTWORK(dualflanger, 753, 209, 1, ACROSS)
// Compressor editors: the fair panel and its strips (large, small and medium
// knobs, the six-position time switch, the On toggle, the A/B and M/S page
// buttons, the stereo badge, then the M/S and dual badges), the needle of the
// fair and leisure meters, the leisure panel, knob, toggles, A/B button and
// badge, the ultimo panel, knobs, push button (dark, lit), needle, A/B button
// and badge.
R60_ARTWORK(faircomp, 754, 212, 1, ACROSS)
R60_ARTWORK(fairknob91, 5824, 91, 64, ACROSS)
R60_ARTWORK(fairknob18, 1152, 18, 64, ACROSS)
R60_ARTWORK(fairknob49, 3136, 48, 64, ACROSS)
R60_ARTWORK(fairtime, 534, 79, 6, ACROSS)
R60_ARTWORK(fairswitch, 50, 42, 2, ACROSS)
R60_ARTWORK(fairab, 56, 29, 2, ACROSS)
R60_ARTWORK(fairms, 154, 20, 2, ACROSS)
R60_ARTWORK(fairbadge, 80, 41, 1, ACROSS)
R60_ARTWORK(fairbadges, 152, 20, 2, ACROSS)
R60_ARTWORK(compvu22, 2244, 44, 22, ACROSS)
R60_ARTWORK(leiscomp, 762, 213, 1, ACROSS)
R60_ARTWORK(leisknob, 3200, 50, 64, ACROSS)
R60_ARTWORK(leisswitch, 44, 37, 2, ACROSS)
R60_ARTWORK(leisab, 46, 20, 2, ACROSS)
R60_ARTWORK(leisbadge, 56, 23, 1, ACROSS)
R60_ARTWORK(ulticomp, 761, 212, 1, ACROSS)
R60_ARTWORK(ultiknob94, 6016, 96, 64, ACROSS)
R60_ARTWORK(ultiknob53, 3392, 54, 64, ACROSS)
R60_ARTWORK(ultibtn, 28, 33, 2, ACROSS)
R60_ARTWORK(ultivu, 3264, 44, 32, ACROSS)
R60_ARTWORK(ultiab, 178, 29, 2, ACROSS)
R60_ARTWORK(ultibadge, 89, 29, 1, ACROSS)
// Effects rack: one 240 x 67 tile per effect code, stacked in code order;
// the insert and return lamps of the routing boxes (off, lit).
R60_ARTWORK(fxrack, 240, 4087, 61, DOWN)
R60_ARTWORK(fxinsertlamp, 56, 28, 2, ACROSS)
R60_ARTWORK(fxreturnlamp, 72, 36, 2, ACROSS)
// Effect window side panel: the save, load and A/B-link buttons (normal,
// pressed or lit).
R60_ARTWORK(fxsave, 144, 72, 2, ACROSS)
R60_ARTWORK(fxload, 144, 72, 2, ACROSS)
R60_ARTWORK(fxlink, 144, 72, 2, ACROSS)
// Channel strips: the send-on switch (off, on) and the pair-link marks
// (pointing right from the even strip, left from the odd one).
R60_ARTWORK(sendon, 48, 24, 2, ACROSS)
R60_ARTWORK(striplink, 28, 13, 2, ACROSS)
// Mixer strips: the insert, phantom and polarity switches (off, on).
R60_ARTWORK(stripinsert, 28, 14, 2, ACROSS)
R60_ARTWORK(stripphantom, 30, 14, 2, ACROSS)
R60_ARTWORK(strippolarity, 28, 14, 2, ACROSS)
// Channel editor: the tab icons (Mixer to FX5 - 8) in white and lit blue,
// and the Mixer tab's bank buttons Move, Save and Load.
R60_ARTWORK(tabicons, 720, 72, 10, ACROSS)
R60_ARTWORK(tabiconslit, 720, 72, 10, ACROSS)
R60_ARTWORK(bankbuttons, 216, 72, 3, ACROSS)
R60_ARTWORK(bankbuttonslit, 216, 72, 3, ACROSS)
// Scene list: the page's image buttons in white and lit blue (name, notes,
// Save, Load, Undo, Copy, Paste, Delete, Import, Export, settings save and
// load, Select), and the safes markers (grey, blue).
R60_ARTWORK(sceneicons, 468, 36, 13, ACROSS)
R60_ARTWORK(sceneiconslit, 468, 36, 13, ACROSS)
R60_ARTWORK(scenemarkers, 40, 20, 2, ACROSS)
// Show window: the tab icons (editor show, safes, console cues, console
// scenes, console snippets, cue MIDI) in grey and lit blue.
R60_ARTWORK(showtabicons, 432, 72, 6, ACROSS)
R60_ARTWORK(showtabiconslit, 432, 72, 6, ACROSS)
// Setup window: the tab icons (Connection, Mixer, GUI Prefs, Midi Control,
// Preamps, Card) in white and lit blue.
R60_ARTWORK(setupicons, 216, 36, 6, ACROSS)
R60_ARTWORK(setupiconslit, 216, 36, 6, ACROSS)
// Channel editor, Sends page: the send on switch (off, on), the sends-link
// globe (off, on) and the chain between linked matrices; Main page: the
// main stereo and mono/centre assignments (LR off, on, M/C off, on) and the
// membership grid button (off, pressed).
R60_ARTWORK(sendsonoff, 72, 36, 2, ACROSS)
R60_ARTWORK(sendslink, 144, 72, 2, ACROSS)
R60_ARTWORK(sendschain, 48, 48, 1, ACROSS)
R60_ARTWORK(mainassign, 192, 48, 4, ACROSS)
R60_ARTWORK(groupgrid, 144, 72, 2, ACROSS)
// EQ tab: the flat toggle of a band (power symbol, off and on) and the low
// cut toggle (high-pass slope, off and on).
R60_ARTWORK(eqflat, 72, 36, 2, ACROSS)
R60_ARTWORK(eqlowcut, 96, 48, 2, ACROSS)
// Config tab: its switches (phantom, polarity, low cut, delay, insert on,
// PRE, insert point; unlit and lit), the link switch (even strips unlit and
// lit, then odd strips), the signal-flow pictures (phantom, delay, low cut,
// gate, dynamics; unlit and lit, then the equaliser), and one picture per
// effect type code.
R60_ARTWORK(cfgbuttons, 336, 24, 14, ACROSS)
R60_ARTWORK(cfglink, 96, 24, 4, ACROSS)
R60_ARTWORK(cfgstatus, 400, 36, 10, ACROSS)
R60_ARTWORK(cfgstatuseq, 168, 36, 2, ACROSS)
R60_ARTWORK(fxpictures, 240, 4087, 61, DOWN)
// Channel tab: its switches (link L and R, phantom, phase, delay, low cut,
// LR, M/C, PRE position; off and on), the insert switch and the send-on
// switch.
R60_ARTWORK(detailbuttons, 864, 48, 18, ACROSS)
R60_ARTWORK(detailinsert, 56, 28, 2, ACROSS)
R60_ARTWORK(detailsendon, 72, 36, 2, ACROSS)
// Top bar: the window, preset and show icons (order of topbar_icon) in
// white and lit blue, the show step and word buttons, and the transport
// symbols (order of topbar_transport) in grey, blue, orange and red, and
// the mark of a linked bus pair.
R60_ARTWORK(topbar, 1296, 72, 18, ACROSS)
R60_ARTWORK(topbarlit, 1296, 72, 18, ACROSS)
R60_ARTWORK(showsteps, 80, 40, 2, ACROSS)
R60_ARTWORK(showstepslit, 80, 40, 2, ACROSS)
R60_ARTWORK(showwords, 140, 40, 2, ACROSS)
R60_ARTWORK(showwordslit, 140, 40, 2, ACROSS)
R60_ARTWORK(transport, 320, 40, 8, ACROSS)
R60_ARTWORK(transportblue, 320, 40, 8, ACROSS)
R60_ARTWORK(transportorange, 320, 40, 8, ACROSS)
R60_ARTWORK(transportred, 320, 40, 8, ACROSS)
R60_ARTWORK(buslink, 48, 48, 1, ACROSS)
// Automix meter page: the information mark.
R60_ARTWORK(amixinfo, 24, 24, 1, ACROSS)
// Analyser page: the compact toggle (full page, compact).
R60_ARTWORK(rtacompact, 144, 72, 2, ACROSS)
// Meter window: the tab toggles at rest and pressed, one frame per tab.
R60_ARTWORK(metertabs, 360, 72, 5, ACROSS)
R60_ARTWORK(metertabslit, 360, 72, 5, ACROSS)
// Monitor window: the tab pictures (loudspeaker with a tick, headset, sine
// wave) in grey and in blue.
R60_ARTWORK(montabs, 216, 72, 3, ACROSS)
R60_ARTWORK(montabslit, 216, 72, 3, ACROSS)
// Routing window: the tab pictures (IN, OUT, cards, XLR, delay, loudspeaker)
// in grey and in blue; the loudspeaker setup page's two series logos, six
// loudspeaker types, four EQ preset cards and thirty modelled loudspeakers,
// all drawn at half size.
R60_ARTWORK(routtabs, 432, 72, 6, ACROSS)
R60_ARTWORK(routtabslit, 432, 72, 6, ACROSS)
R60_ARTWORK(uvlogos, 240, 160, 2, DOWN)
R60_ARTWORK(uvtypes, 1200, 280, 6, ACROSS)
R60_ARTWORK(uveqcards, 720, 200, 4, ACROSS)
R60_ARTWORK(uvmodels, 6000, 280, 30, ACROSS)
// Routing grids: the phase-invert mark of an output.
R60_ARTWORK(phaseinvert, 40, 40, 1, ACROSS)
// Routing pages: the devices on an AES50 port, one slot high (picture codes
// -1 to -12) and two slots high (1 to 10), and the expansion card's front
// plate (card types 1 to 13). The devices are drawn at half size.
R60_ARTWORK(aesdevsmall, 3840, 64, 12, ACROSS)
R60_ARTWORK(aesdevlarge, 3200, 200, 10, ACROSS)
R60_ARTWORK(cardplates, 400, 1300, 13, DOWN)
// Main view: the compact toggle (at rest, compact) and the bank-edit button
// (at rest, pressed).
R60_ARTWORK(maincompact, 28, 26, 2, ACROSS)
R60_ARTWORK(bankedit, 144, 72, 2, ACROSS)
// Output delay page: the delay switch (off, on).
R60_ARTWORK(delayonoff, 96, 48, 2, ACROSS)
// Edit-assign window: the set tabs' icon (off, on).
R60_ARTWORK(assigntabs, 144, 72, 2, ACROSS)
// User and DCA spill windows: Edit, Move (DCA on the spill bank) and the
// upper-strip toggle, at rest and lit.
R60_ARTWORK(userbuttons, 216, 72, 3, ACROSS)
R60_ARTWORK(userbuttonslit, 216, 72, 3, ACROSS)
// Channel library: the section icons of a stored preset (head amplifier,
// delay, low cut, gate, dynamics; each off, on) and the equaliser's (off, on).
R60_ARTWORK(libsections, 400, 36, 10, ACROSS)
R60_ARTWORK(libsectioneq, 168, 36, 2, ACROSS)
// USB tape recorder page: the cassette, its reels (three steps of rotation),
// the key legend, the record lamp, the deck key (up, pressed); the small
// symbols grey (stop, play, rewind, fast forward, record, previous, next)
// and lit (stop, play, pause, rewind, fast forward, record, record pause,
// previous, next); the large symbols (stop, play, pause, previous, next)
// grey and lit; the folder (grey, cyan); the layout toggle (full, compact);
// the file list's folder and note.
R60_ARTWORK(tapecassette, 315, 191, 1, ACROSS)
R60_ARTWORK(tapereels, 552, 42, 3, ACROSS)
R60_ARTWORK(tapelegend, 312, 13, 1, ACROSS)
R60_ARTWORK(tapelamp, 12, 12, 1, ACROSS)
R60_ARTWORK(tapekeys, 106, 68, 2, ACROSS)
R60_ARTWORK(tapesmall, 280, 40, 7, ACROSS)
R60_ARTWORK(tapesmalllit, 360, 40, 9, ACROSS)
R60_ARTWORK(tapelarge, 400, 80, 5, ACROSS)
R60_ARTWORK(tapelargelit, 400, 80, 5, ACROSS)
R60_ARTWORK(tapefolder, 96, 48, 2, ACROSS)
R60_ARTWORK(tapelayout, 144, 72, 2, ACROSS)
R60_ARTWORK(tapelisticons, 72, 36, 2, ACROSS)
// Card recorder page: the transport symbols (stop, play, previous marker,
// next marker, record, add marker, pause) grey and lit; delete and save
// (each at rest, lit); locate back, locate forward, prelisten (each up,
// down); the position's digits 0-9 and separator; the battery (good, low);
// the activity steps; the SD card marks (SD-1 ready, fault, SD-2 ready,
// fault); the transport state (stop, pause, play, record). Recorder window:
// the tab pictures (cassette, reel-to-reel), grey and lit.
R60_ARTWORK(quillkeys, 560, 80, 7, ACROSS)
R60_ARTWORK(quillkeyslit, 560, 80, 7, ACROSS)
R60_ARTWORK(quilledit, 288, 72, 4, ACROSS)
R60_ARTWORK(quilllocate, 384, 64, 6, ACROSS)
R60_ARTWORK(quilldigits, 140, 20, 10, ACROSS)
R60_ARTWORK(quillseparator, 16, 8, 1, ACROSS)
R60_ARTWORK(quillbattery, 36, 10, 2, ACROSS)
R60_ARTWORK(quillactivity, 560, 70, 4, ACROSS)
R60_ARTWORK(quillcards, 64, 16, 4, ACROSS)
R60_ARTWORK(quillstate, 288, 64, 4, ACROSS)
R60_ARTWORK(rectabs, 144, 72, 2, ACROSS)
R60_ARTWORK(rectabslit, 144, 72, 2, ACROSS)
// Library window tabs: fader set, waveform, grid with arrows; grey, then lit.
R60_ARTWORK(libtabs, 216, 72, 3, ACROSS)
R60_ARTWORK(libtabslit, 216, 72, 3, ACROSS)
// Vintage reverb and vintage room editors: the reverb's panel and its lamps
// and LEDs (red, green: dark then lit; green exchanged: lit then dark); the
// room's digit cells (0-9, blank, minus), points (unlit, lit), unit legends
// by unit code, screw head, meter bay, readout column, knob and the captions
// of readouts 0-11.
R60_ARTWORK(vrevpanel, 753, 209, 1, ACROSS)
R60_ARTWORK(vrevledred, 18, 9, 2, ACROSS)
R60_ARTWORK(vrevledgreen, 18, 9, 2, ACROSS)
R60_ARTWORK(vrevledgreenx, 18, 9, 2, ACROSS)
R60_ARTWORK(vroomdigits, 144, 22, 12, ACROSS)
R60_ARTWORK(vroompoint, 10, 2, 2, ACROSS)
R60_ARTWORK(vroomunits, 240, 12, 10, ACROSS)
R60_ARTWORK(vroomscrew, 20, 17, 1, ACROSS)
R60_ARTWORK(vroombay, 134, 196, 1, ACROSS)
R60_ARTWORK(vroomcolumn, 143, 196, 1, ACROSS)
R60_ARTWORK(vroomknob, 118, 184, 1, ACROSS)
R60_ARTWORK(vroomcaptions, 672, 7, 12, ACROSS)
// Filter, panner, stereo and sound shaping editors: knob strips, switches
// (off above, lit below; the dimensional chorus's released left, pressed
// right), the mood filter's lamps, the correlation lamps lit green, amber
// and red, the suboctaver's range switch (LO, MID, HI) and half badges
// (A, B), and the backgrounds.
R60_ARTWORK(moodknob, 2730, 43, 65, ACROSS)
R60_ARTWORK(moodswitch, 43, 38, 2, DOWN)
R60_ARTWORK(moodlamp, 9, 18, 2, DOWN)
R60_ARTWORK(mood, 753, 209, 1, ACROSS)
R60_ARTWORK(tremolo, 754, 209, 1, ACROSS)
R60_ARTWORK(imgknob, 2470, 34, 65, ACROSS)
R60_ARTWORK(imager, 759, 133, 1, ACROSS)
R60_ARTWORK(edison, 759, 133, 1, ACROSS)
R60_ARTWORK(edigreen, 18, 36, 2, DOWN)
R60_ARTWORK(ediamber, 18, 36, 2, DOWN)
R60_ARTWORK(edilamps, 42, 7, 3, ACROSS)
R60_ARTWORK(wavdesign, 753, 131, 1, ACROSS)
R60_ARTWORK(sonknob, 2944, 46, 64, ACROSS)
R60_ARTWORK(sonswitch, 13, 26, 2, DOWN)
R60_ARTWORK(sonmax, 762, 133, 1, ACROSS)
R60_ARTWORK(subknob, 2240, 35, 64, ACROSS)
R60_ARTWORK(subrange, 66, 37, 3, ACROSS)
R60_ARTWORK(subswitch, 18, 36, 2, DOWN)
R60_ARTWORK(subbadges, 44, 20, 2, ACROSS)
R60_ARTWORK(suboct, 754, 210, 1, ACROSS)
R60_ARTWORK(dimcpower, 74, 62, 2, ACROSS)
R60_ARTWORK(dimcgrey, 60, 23, 2, ACROSS)
R60_ARTWORK(dimcyellow, 60, 23, 2, ACROSS)
R60_ARTWORK(dimcred, 60, 23, 2, ACROSS)
R60_ARTWORK(dimc, 759, 132, 1, ACROSS)
// Graphic and true equalisers: the panel, a screw head, the band and level
// captions, a divider line, a fader slot, the four headings (stereo and dual
// GEQ, stereo and dual TruEQ) and the side button (A, then B).
R60_ARTWORK(geqpanel, 753, 209, 1, ACROSS)
R60_ARTWORK(geqscrew, 18, 18, 1, ACROSS)
R60_ARTWORK(geqbands, 646, 29, 1, ACROSS)
R60_ARTWORK(geqmaster, 10, 41, 1, ACROSS)
R60_ARTWORK(geqdivider, 2, 160, 1, ACROSS)
R60_ARTWORK(geqslot, 19, 126, 1, ACROSS)
R60_ARTWORK(geqhead, 212, 26, 1, ACROSS)
R60_ARTWORK(geqdualhead, 177, 26, 1, ACROSS)
R60_ARTWORK(teqhead, 221, 29, 1, ACROSS)
R60_ARTWORK(teqdualhead, 186, 29, 1, ACROSS)
R60_ARTWORK(geqside, 54, 25, 2, ACROSS)
// Combinator editor: the knob strip, its buttons (off, on: the bypass lit
// red when off), the side plates (A, B) and the stereo plate, the
// background, the band LEDs (dark, five selected, five locked), the meter
// mode titles (GR, PEAK, SBC), the two scales and the five gain pointers.
R60_ARTWORK(combiknob, 2432, 34, 64, ACROSS)
R60_ARTWORK(combidotred, 14, 6, 2, ACROSS)
R60_ARTWORK(combidotorange, 14, 6, 2, ACROSS)
R60_ARTWORK(combibarcyan, 38, 13, 2, ACROSS)
R60_ARTWORK(combibaramber, 38, 13, 2, ACROSS)
R60_ARTWORK(combibarred, 38, 13, 2, ACROSS)
R60_ARTWORK(combibypass, 38, 13, 2, ACROSS)
R60_ARTWORK(combiside, 110, 36, 2, ACROSS)
R60_ARTWORK(combiplate, 55, 36, 1, ACROSS)
R60_ARTWORK(combi, 753, 209, 1, ACROSS)
R60_ARTWORK(combibandleds, 143, 13, 11, ACROSS)
R60_ARTWORK(combititles, 176, 33, 3, DOWN)
R60_ARTWORK(combipeakscale, 17, 128, 1, ACROSS)
R60_ARTWORK(combigainscale, 17, 128, 1, ACROSS)
R60_ARTWORK(combipointers, 35, 9, 5, ACROSS)
// De-esser and limiter editors: the de-esser's background, its band, voice
// and M/S buttons (dim above, lit below), model badges (stereo, dual), mode
// plates (DUAL MONO, STEREO), unit labels (A, B, LEFT, RIGHT, MIDDLE, SIDES)
// and M/S Process label; the limiter's background and buttons (grey, lit).
R60_ARTWORK(deesser, 753, 209, 1, ACROSS)
R60_ARTWORK(deesserband, 18, 36, 2, DOWN)
R60_ARTWORK(deesservoice, 18, 36, 2, DOWN)
R60_ARTWORK(deesserms, 18, 36, 2, DOWN)
R60_ARTWORK(deesserbadge, 71, 94, 2, DOWN)
R60_ARTWORK(deesserplate, 96, 24, 2, DOWN)
R60_ARTWORK(deesserunits, 34, 42, 6, DOWN)
R60_ARTWORK(deessermslabel, 49, 9, 1, ACROSS)
R60_ARTWORK(limiter, 753, 209, 1, ACROSS)
R60_ARTWORK(limitbutton, 27, 54, 2, DOWN)
// Program equalisers: the two panels (one knob per band, three bands), the
// side label (A, B, Stereo), the plain and pointer knobs, the attenuation
// selector, the IN toggle, the pilot lamp and the transformer switch (off,
// on). Enhancers, exciters, guitar amps and tube stages: stereo then dual
// panel, the knob strips they do not share, the Solo and Cabinet switches and
// the side buttons (A, B).
R60_ARTWORK(ktecpanels, 761, 424, 2, DOWN)
R60_ARTWORK(ktecside, 192, 32, 3, ACROSS)
R60_ARTWORK(ktecknob, 3200, 51, 64, ACROSS)
R60_ARTWORK(ktecpointer, 2856, 56, 51, ACROSS)
R60_ARTWORK(ktecatten, 156, 55, 3, ACROSS)
R60_ARTWORK(ktectoggle, 56, 41, 2, ACROSS)
R60_ARTWORK(kteclamp, 38, 18, 2, ACROSS)
R60_ARTWORK(ktectransf, 102, 58, 2, ACROSS)
R60_ARTWORK(enhpanels, 753, 262, 2, DOWN)
R60_ARTWORK(enhsolo, 42, 21, 2, ACROSS)
R60_ARTWORK(enhside, 70, 32, 2, ACROSS)
R60_ARTWORK(excpanels, 753, 262, 2, DOWN)
R60_ARTWORK(excknob, 3770, 57, 65, ACROSS)
R60_ARTWORK(excsolo, 50, 27, 2, ACROSS)
R60_ARTWORK(excside, 78, 39, 2, ACROSS)
R60_ARTWORK(amppanels, 753, 262, 2, DOWN)
R60_ARTWORK(ampcabinet, 52, 26, 2, ACROSS)
R60_ARTWORK(ampside, 38, 20, 2, ACROSS)
R60_ARTWORK(tubepanels, 753, 418, 2, DOWN)
R60_ARTWORK(tubeknob, 3510, 48, 65, ACROSS)
R60_ARTWORK(tubeside, 74, 40, 2, ACROSS)
// Card setup page: the SD card marks (SD-1 ready, fault, SD-2 ready, fault)
// and the network audio card's maker logo, drawn at half size.
R60_ARTWORK(cardmarks, 60, 15, 4, ACROSS)
R60_ARTWORK(cardlogo, 200, 140, 1, ACROSS)
