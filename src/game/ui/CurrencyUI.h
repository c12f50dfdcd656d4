#pragma once

#include "engine/core/Component.h"

namespace wx {

class UiText;

/// The coin counter.
class CurrencyUI : public Component {
public:
    UiText* currencyText = nullptr;  ///< the panel's own label, built with it; set with the scene

    /// Shows the amount followed by " $".
    void SetCurrencyAmount(int amount);
};

}  // namespace wx
