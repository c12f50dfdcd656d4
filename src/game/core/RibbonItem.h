#pragma once

#include <string>

namespace wx {

/// A ribbon item; its mesh goes to every object tagged "Ribbon".
struct RibbonItem {
    bool unlocked = false;   ///< run-time: rebuilt from the save at level start
    std::string ribbonMesh;  ///< mesh id
    std::string fillImage;   ///< picture id
};

}  // namespace wx
