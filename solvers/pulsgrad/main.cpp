// SPDX-License-Identifier: GPL-3.0-or-later
// pulsgrad: transient response of a functionally graded plate or cylinder to a line load.
#include "core/PulseProgram.h"

int main(int argc, char **argv) { return kinesolv::runPulseProgram(argc, argv, true); }
