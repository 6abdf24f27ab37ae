// The nodes of a full-state transfer, in transfer order.
#pragma once

#include <string>
#include <vector>

namespace osc
{
constexpr int allpathsCount = 2127;
extern const std::vector<std::string> allpaths;
} // namespace osc
