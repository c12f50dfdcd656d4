#pragma once
// The save file: loaded once when the save system is made (a new save is written at once on first
// start), then rewritten whole, atomically, on every SaveTheData. A file that does not parse is
// never lost: it is kept beside the save under a new name before play goes on from a new save.
// One that cannot be read at all is left alone, and nothing is saved that run.

#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/SaveData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class Platform;

class SaveSystem {
public:
    /// A save file larger than this is not read at all: it is kept aside like one that does not parse.
    /// A full save (three lists at SaveData::kMaxListLength) stays well under it.
    static constexpr uintmax_t kMaxFileSize = 1024 * 1024;

    /// Reads a file's whole text; nothing when it cannot be read.
    using TextReader = std::function<std::optional<std::string>(const std::string& path)>;

    /// Creates the folder, loads the save or writes a new one. The platform must outlive this.
    /// `readText` (for tests) stands in for reading the save file.
    explicit SaveSystem(Platform& platform, TextReader readText = {});
    /// A save played on a copy (a replay): the record comes from `text` and every save stays in
    /// memory, so the data folder is neither locked, read nor written. A text that is no record
    /// gives a new save (a replay checks its copy before it plays).
    SaveSystem(Platform& platform, const std::string& text, bool inMemory);

    /// The record in the file, or nothing when there is no file, it does not parse (then it has
    /// been moved aside) or it cannot be read (then writes are off); one log line says which.
    std::optional<SaveData> LoadSaveData();
    /// Reads save text: nothing (with the reason) unless it is a JSON object; what the record took
    /// differently from the text (wrong types, values held to their range, keys unknown or given
    /// twice) goes to `notes`.
    static std::optional<SaveData> ParseSave(const std::string& text, std::string* error = nullptr,
                                             SaveData::ReadNotes* notes = nullptr);
    /// Replaces the whole file with the record; a failure is logged and leaves the old file. Does
    /// nothing for the rest of the run when the save could not be read or kept aside. The first
    /// write over a file with keys this version does not know keeps a copy of it first.
    void SaveTheData(const SaveData& dataToSaveData);
    /// False once progress cannot be kept this run: a save failed (a data folder that is a file,
    /// read-only or full), or writes are off because the save could not be read or kept aside, or
    /// another game holds the data folder, or the platform stopped keeping its files.
    /// The level shows the player a notice then, and the headless runner exits with status 3.
    bool ProgressKept() const;
    /// Calls of SaveTheData so far, and the one that first lost progress (-1: none; 0: it was lost
    /// before any, as the save was read).
    int SaveAttempts() const { return _attempts; }
    int FailedAttempt() const { return ProgressKept() ? -1 : _failedAttempt; }
    /// On a copy: saves fail from the `attempt`-th call on (0: now), as they did in the run a
    /// replay plays, so the game shows what it showed then.
    void FailSavesFrom(int attempt);
    /// The live record, shared by everyone who holds it.
    SaveData& Data() { return *_saveData; }
    /// Parses the shipped level sequence text; nothing (and a log line) when it is missing or broken.
    std::optional<LevelSequenceData> LoadLevelSequence(const std::optional<std::string>& levelSequenceFile);

    /// The save file's path, folder and file name joined as they stand.
    std::string SavePath() const { return SAVE_FOLDER + SAVE_FILE; }

    const std::string SAVE_FOLDER;  ///< data folder + "/Saves/"
    const std::string SAVE_FILE;    ///< "/app_data.dat"

private:
    /// Keeps the unreadable file under a free name beside it; `move` false keeps a copy instead,
    /// or names a copy already there with the same text. Empty when it could not be kept.
    std::string KeepAside(bool move);
    void Save(const SaveData& dataToSaveData);

    Platform& _platform;
    TextReader _readText;
    std::shared_ptr<SaveData> _saveData;
    bool _writesBlocked = false;  // the save could not be read or kept aside, or another game has the folder
    bool _saveFailed = false;     // a write of the save did not go through
    bool _inMemory = false;       // a copy: saves go nowhere
    int _attempts = 0;
    int _failedAttempt = 0;
    int _failFrom = -1;                     // on a copy: the attempt from which saves fail
    std::vector<std::string> _unknownKeys;  // in the file as read: the first save keeps a copy first
};

}  // namespace wx
