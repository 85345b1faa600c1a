#pragma once
// Script trees in tests: a node made in one call, and a tree written as a short text, so a test can state
// the tree it expects in one line.
#include "model/Script.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

// A node of the type `key` with its arguments at their defaults, and `children` under it.
inline ScriptNode Node(std::string_view key, int id, std::vector<ScriptNode> children = {}) {
    ScriptNode node = MakeScriptNode(*FindScriptNodeType(key), id);
    node.children = std::move(children);
    return node;
}

// The ids of the nodes, depth first, a child's id after its parent's with its depth as "." marks:
// "1 .2 .3 ..4 5" reads as 1 { 2, 3 { 4 } }, 5.
inline std::string Shape(const std::vector<ScriptNode>& nodes, const std::string& depth = "") {
    std::string shape;
    for (const ScriptNode& node : nodes) {
        shape += (shape.empty() ? "" : " ") + depth + std::to_string(node.id);
        const std::string below = Shape(node.children, depth + ".");
        if (!below.empty())
            shape += " " + below;
    }
    return shape;
}

} // namespace qm::test
