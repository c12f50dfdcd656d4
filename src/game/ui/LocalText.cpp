/*
 * Copies the chosen member of the current text table into a label.
 */
#include "game/ui/LocalText.h"

#include "engine/ui/UiText.h"

namespace wx {

void LocalText::Refresh() {
    // `text` is a pointer to member, so the same choice works on whichever table Texts() returns.
    if (label && text) label->text = Texts().*text;
}

}  // namespace wx
