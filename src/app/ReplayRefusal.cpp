#include "app/ReplayRefusal.h"

#include "app/GameVersion.h"
#include "game/persistence/SaveSystem.h"

namespace wx {

std::string ReplayRefusal(const Replay& replay) {
    if (replay.version != kGameVersion)
        return std::string("replay from version ") + replay.version + ", this is " + kGameVersion;
    if (!replay.start) return {};
    std::string error;
    SaveData::ReadNotes notes;
    // A save the reader had to mend would start the run from another record than the recorded one.
    if (!SaveSystem::ParseSave(replay.start->save, &error, &notes) || notes.ValuesChanged())
        return "the replay's save record is broken" + (error.empty() ? "" : ": " + error);
    return {};
}

}  // namespace wx
