#pragma once

#include <string>
#include <vector>

#include "sim/SimRequest.h"
#include "tests/support/SimProcess.h"

/// The requests `sim` received by name, or at a plain path (a key starting
/// with "/"): the bond service's requests have no name, only their path.
inline std::vector<SimRequest> BondSimReceived(const SimProcess& sim, const std::string& key)
{
    if (key.empty() || key[0] != '/')
        return sim.Received(key);
    std::vector<SimRequest> found;
    for (const SimRequest& request : sim.Received())
        if (request.path == key && request.name.empty())
            found.push_back(request);
    return found;
}
