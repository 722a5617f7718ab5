// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the solvers name a result file while they write it: the final name with this suffix.
// The programs that run them remove such leftovers together with old results.

namespace solverfiles {

constexpr const char *kTemporarySuffix = ".kinesolv-part";

} // namespace solverfiles
