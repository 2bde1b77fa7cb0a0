#pragma once

// The staging folders of imports (internal). An import extracts the ZIP into a folder of its own
// directly in the workspace, named with paths::STAGING_PREFIX, and moves the archive from there
// into place. It holds an exclusive flock on that folder from its creation until it has removed
// it, so a folder whose lock can be taken is one that an import cut off by a crash left behind.

#include <string>

namespace ombrivo::staging {

// Removes each staging folder directly in `workspace` whose lock can be taken; the folder of an
// import still at work, in this process or another, stays.
void remove_abandoned(const std::string& workspace);

}  // namespace ombrivo::staging
