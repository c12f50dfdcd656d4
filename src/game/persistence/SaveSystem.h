#pragma once
// The save file: loaded once when the save system is made (a new save is written at once on first
// start), then rewritten whole, atomically, on every SaveTheData. A file that cannot be read is
// never lost: it is kept beside the save under a new name before play goes on from a new save.

#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/SaveData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class Platform;

class SaveSystem {
public:
    /// A save file larger than this is not read at all: it is kept aside like an unreadable one.
    /// A full save (three lists at SaveData::kMaxListLength) stays well under it.
    static constexpr uintmax_t kMaxFileSize = 1024 * 1024;

    /// Creates the folder, loads the save or writes a new one. The platform must outlive this.
    explicit SaveSystem(Platform& platform);

    /// The record in the file, or nothing when there is no file or it cannot be read (then it has
    /// been moved aside and one log line says so).
    std::optional<SaveData> LoadSaveData();
    /// Reads save text: nothing (with the reason) unless it is a JSON object; what the record took
    /// differently from the text (wrong types, values held to their range) goes to `notes`.
    static std::optional<SaveData> ParseSave(const std::string& text, std::string* error = nullptr,
                                             SaveData::ReadNotes* notes = nullptr);
    /// Replaces the whole file with the record; a failure is logged and leaves the old file. Does
    /// nothing for the rest of the run when an unreadable save could not be kept aside.
    void SaveTheData(const SaveData& dataToSaveData);
    /// False once progress cannot be kept this run: a save failed (a data folder that is a file,
    /// read-only or full), or writes are off because an unreadable save could not be kept aside or
    /// another game holds the data folder.
    /// The level shows the player a notice then, and the headless runner exits with status 3.
    bool ProgressKept() const { return !_saveFailed && !_writesBlocked; }
    /// The live record, shared by everyone who holds it.
    SaveData& Data() { return *_saveData; }
    /// Parses the shipped level sequence text; nothing (and a log line) when it is missing or broken.
    std::optional<LevelSequenceData> LoadLevelSequence(const std::optional<std::string>& levelSequenceFile);

    /// The save file's path, folder and file name joined as they stand.
    std::string SavePath() const { return SAVE_FOLDER + SAVE_FILE; }

    const std::string SAVE_FOLDER;  ///< data folder + "/Saves/"
    const std::string SAVE_FILE;    ///< "/app_data.dat"

private:
    /// Keeps the unreadable file under a free name beside it; `move` false keeps a copy instead.
    std::string KeepAside(bool move);

    Platform& _platform;
    std::shared_ptr<SaveData> _saveData;
    bool _writesBlocked = false;  // a bad save could not be kept aside, or another game has the folder
    bool _saveFailed = false;     // a write of the save did not go through
};

}  // namespace wx
