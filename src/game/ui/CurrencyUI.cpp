/*
 * Turns a whole amount into the counter's text, such as 250 into "250 $"; without a text object it
 * does nothing.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/ui/UiText.h"

#include <string>

namespace wx {

void CurrencyUI::SetCurrencyAmount(int amount) {
    if (currencyText) currencyText->text = std::to_string(amount) + " $";
}

}  // namespace wx
