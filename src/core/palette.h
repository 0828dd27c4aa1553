// The colours of every screen: green text is clickable, grey is plain text, red marks a warning
// (and the first three places); yellow the pause notice, start prompt and section ends; every
// other row of a list lies on a dark green band. Kept beside the file-failure message of core,
// the lowest layer that draws; every screen above includes it from here.
#pragma once

#include "plat.h"

inline unsigned grey() { return plat_rgb(200, 200, 200); }
inline unsigned green() { return plat_rgb(0, 200, 0); }
inline unsigned red() { return plat_rgb(255, 0, 0); }
inline unsigned yellow() { return plat_rgb(255, 255, 0); }
inline unsigned black() { return plat_rgb(0, 0, 0); }
inline unsigned stripe_green() { return plat_rgb(0, 50, 0); }   // the band of every other row
inline unsigned line_grey() { return plat_rgb(100, 100, 100); }  // outlines and profile lines
