// The runner model of a university wears its uniform colours.
#pragma once

// Material colours of university u's runner model from its uniform colours (tops on material 1,
// bottoms on material 2); repeated by the screens that change a uniform.
void apply_uniform_colours(int u);
