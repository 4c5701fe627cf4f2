// libFuzzer counts coverage in its own process's memory, so what a child
// process covers dies with it. These carry a child's counts back to the
// parent, through shared memory, before libFuzzer reads them.
#pragma once

namespace fuzz {

void ClearChildCoverage();  // in the parent, before the fork
void SaveChildCoverage();   // in the child, at its end
void MergeChildCoverage();  // in the parent, once the child has ended

}  // namespace fuzz
