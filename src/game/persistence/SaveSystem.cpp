#include "game/persistence/SaveSystem.h"

#include "game/persistence/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Platform.h"
#include "services/JsonText.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace wx {

SaveSystem::SaveSystem(Platform& platform)
    : SAVE_FOLDER(platform.DataPath() + "/Saves/"), SAVE_FILE("/app_data.dat"), _platform(platform) {
    std::error_code ec;
    if (!fs::exists(SAVE_FOLDER, ec)) {
        fs::create_directories(SAVE_FOLDER, ec);
        _platform.SyncData();
    }
    if (!_platform.LockDataFolder()) {
        // Two games writing one save would each undo the other's progress: this one only reads.
        _writesBlocked = true;
        _platform.Log("Another game is using the data folder " + _platform.DataPath() +
                      "; nothing will be saved this run");
    }
    if (auto loaded = LoadSaveData()) {
        _saveData = std::make_shared<SaveData>(std::move(*loaded));
    } else {
        _saveData = std::make_shared<SaveData>();
        SaveTheData(*_saveData);
    }
}

std::string SaveSystem::KeepAside(bool move) {
    if (_writesBlocked) return {};  // the folder is another game's: leave its files as they are
    const fs::path original = fs::path(SavePath()).lexically_normal();
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path kept = original;
        kept += ".unreadable-" + std::to_string(n);
        if (fs::exists(kept, ec)) continue;
        if (move) {
            fs::rename(original, kept, ec);
        } else {
            fs::copy_file(original, kept, ec);
        }
        if (ec) break;
        _platform.SyncData();
        return kept.filename().string();
    }
    return {};
}

std::optional<SaveData> SaveSystem::ParseSave(const std::string& text, std::string* error,
                                              SaveData::ReadNotes* notes) {
    auto parsed = ParseJsonText(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = "the file does not hold a JSON object";
        return std::nullopt;
    }
    return SaveData::FromJson(*parsed, notes);
}

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace

std::optional<SaveData> SaveSystem::LoadSaveData() {
    std::error_code ec;
    if (!fs::exists(SavePath(), ec)) return std::nullopt;
    std::string error = "cannot read the file";
    SaveData::ReadNotes notes;
    std::optional<SaveData> data;
    // A file over the limit is refused unread: parsing it would stall the start for nothing.
    if (const FileRead file = ReadFileUpTo(SavePath(), kMaxFileSize); file.Ok())
        data = ParseSave(file.text, &error, &notes);
    else
        error = file.error;
    if (!data) {
        const std::string kept = KeepAside(true);
        // Writing over a file we could not keep would lose it for good: play on without saving.
        if (kept.empty()) _writesBlocked = true;
        _platform.Log("Save file could not be read (" + error + "); " +
                      (kept.empty()
                           ? std::string("it could not be moved aside, so nothing will be saved this run")
                           : "kept as " + kept) +
                      "; starting from a new save");
        return std::nullopt;
    }
    if (!notes.Empty()) {
        // The next save would drop those values for good: keep the file as it was.
        const std::string kept = KeepAside(false);
        if (kept.empty()) _writesBlocked = true;
        std::string what;
        if (!notes.badKeys.empty())
            what = "values of the wrong type (" + Joined(notes.badKeys) + ") start from new-save values";
        if (!notes.clamped.empty())
            what += (what.empty() ? "" : "; ") + std::string("values out of range are held to it (") +
                    Joined(notes.clamped) + ")";
        _platform.Log(
            "Save file read with changes: " + what +
            (kept.empty()
                 ? std::string("; the original could not be copied, so nothing will be saved this run")
                 : "; the original is kept as " + kept));
    }
    return data;
}

void SaveSystem::SaveTheData(const SaveData& dataToSaveData) {
    if (_writesBlocked) return;
    std::string error;
    std::error_code ec;
    fs::create_directories(SAVE_FOLDER, ec);
    if (!WriteFileAtomically(SavePath(), dataToSaveData.ToJson(), &error)) {
        // Once per run: every later save meets the same folder.
        if (!_saveFailed) _platform.Log("Save failed: " + error);
        _saveFailed = true;
        return;
    }
    _platform.KeepFile(SavePath());
}

std::optional<LevelSequenceData> SaveSystem::LoadLevelSequence(
    const std::optional<std::string>& levelSequenceFile) {
    if (!levelSequenceFile) {
        _platform.Log("Level Sequence not found");
        return std::nullopt;
    }
    std::string error;
    auto data = LevelSequenceData::FromJson(*levelSequenceFile, &error);
    if (!data) _platform.Log("Level Sequence could not be read: " + error);
    return data;
}

}  // namespace wx
