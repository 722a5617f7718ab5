// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kinesolv {

/**
 * The whole command-line program of pulscomp (@p graded false: reads "input.d", writes
 * "result.dat") and pulsgrad (true: "inputfgm.dat", "resultfgm.dat"), run in the current
 * folder. Returns the exit code.
 */
int runPulseProgram(int argc, char **argv, bool graded);

} // namespace kinesolv
