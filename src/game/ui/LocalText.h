#pragma once

#include "engine/core/Component.h"
#include "game/core/ScreenTexts.h"

namespace wx {

class UiText;

/// A fixed screen text: which text of the tables its label shows, set again when the language changes.
class LocalText : public Component {
public:
    const char* ScreenTexts::*text = nullptr;  ///< set with the scene
    UiText* label = nullptr;                   ///< on this text's own object; set with the scene

    /// Sets the label to the text in the language in force.
    void Refresh();
};

}  // namespace wx
