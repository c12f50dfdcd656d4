#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiText;

/// The coin counter.
class CurrencyUI : public Component {
public:
    UiText* currencyText = nullptr;  ///< set with the scene

    /// Shows the amount followed by " $".
    void SetCurrencyAmount(int amount);
};

}  // namespace wx
