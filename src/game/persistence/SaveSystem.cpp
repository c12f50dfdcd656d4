#include "game/persistence/SaveSystem.h"

#include "engine/data/JsonText.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/SaveText.h"
#include "platform/FileRead.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace fs = std::filesystem;

namespace wx {

SaveSystem::SaveSystem(Platform& platform, TextReader readText)
    : SAVE_FOLDER(platform.DataPath() + "/Saves/"),
      SAVE_FILE("/app_data.dat"),
      _platform(platform),
      _readText(std::move(readText)) {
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

SaveSystem::SaveSystem(Platform& platform, const std::string& text, bool inMemory)
    : SAVE_FOLDER(platform.DataPath() + "/Saves/"),
      SAVE_FILE("/app_data.dat"),
      _platform(platform),
      _inMemory(inMemory) {
    auto loaded = ParseSave(text);
    _saveData = std::make_shared<SaveData>(loaded ? std::move(*loaded) : SaveData());
}

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

/// A number's text short enough for a log line.
std::string Shortened(const std::string& number) {
    if (number.size() <= 24) return number;
    return number.substr(0, 16) + "… (" + std::to_string(number.size()) + " characters)";
}

bool SameText(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    if (fs::file_size(a, ea) != fs::file_size(b, eb) || ea || eb) return false;
    const auto first = ReadTextFile(a.string());
    return first && first == ReadTextFile(b.string());
}

}  // namespace

std::string SaveSystem::KeepAside(bool move) {
    if (_writesBlocked) return {};  // the folder is another game's: leave its files as they are
    const fs::path original = fs::path(SavePath()).lexically_normal();
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path kept = original;
        kept += ".unreadable-" + std::to_string(n);
        // A link at the name is a name in use, whatever it points at (or whether it points at all).
        if (fs::exists(fs::symlink_status(kept, ec))) {
            // A file read with changes stays until the next save: one copy of it is enough.
            if (!move && SameText(original, kept)) return kept.filename().string();
            continue;
        }
        if (move) {
            fs::rename(original, kept, ec);
        } else {
            // Not fs::copy_file: its file streams bring the C++ locale library into the browser
            // build, some 20 KB of its compressed download.
            const auto text = ReadTextFile(original.string());
            const bool copied = text && WriteFileAtomically(kept.string(), *text);
            ec = copied ? std::error_code() : std::make_error_code(std::errc::io_error);
        }
        if (ec) break;
        _platform.SyncData();
        return kept.filename().string();
    }
    return {};
}

std::optional<SaveData> SaveSystem::ParseSave(const std::string& text, std::string* error,
                                              SaveData::ReadNotes* notes) {
    const std::string held = WithHugeNumbersHeld(text, notes ? &notes->huge : nullptr);
    auto parsed = ParseJsonText(held, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = "the file does not hold a JSON object";
        return std::nullopt;
    }
    if (notes) notes->repeatedKeys = RepeatedTopLevelKeys(held);
    return SaveData::FromJson(*parsed, notes);
}

std::optional<SaveData> SaveSystem::LoadSaveData() {
    std::error_code ec;
    const bool exists = fs::exists(SavePath(), ec);
    if (!exists && !ec) return std::nullopt;
    std::string unreadable;  // why the file could not be read at all
    std::string error;       // why its text gives no record
    SaveData::ReadNotes notes;
    std::optional<SaveData> data;
    if (ec) {
        unreadable = ec.message();
    } else if (_readText) {
        if (const auto text = _readText(SavePath()))
            data = ParseSave(*text, &error, &notes);
        else
            unreadable = "cannot read the file";
    } else {
        // A file over the limit is refused unread: parsing it would stall the start for nothing.
        const FileRead file = ReadFileUpTo(SavePath(), kMaxFileSize);
        switch (file.status) {
            case FileRead::Status::Read:
                data = ParseSave(file.text, &error, &notes);
                break;
            case FileRead::Status::Missing:
                return std::nullopt;  // gone since it was seen
            case FileRead::Status::TooLarge:
                error = "the file is " + file.error;
                break;
            case FileRead::Status::NotRegular:
            case FileRead::Status::Failed:
                unreadable = file.error;
                break;
        }
    }
    if (!unreadable.empty()) {
        // The progress may be all there once the file reads again: neither move it nor write over it.
        _writesBlocked = true;
        _platform.Log("Save file could not be read (" + unreadable +
                      "); it is left as it is and nothing will be saved this run; playing from a new save");
        return std::nullopt;
    }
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
    if (!notes.repeatedKeys.empty())
        _platform.Log("Save file gives a key more than once (" + Joined(notes.repeatedKeys) +
                      "); the last value is read");
    if (notes.ValuesChanged()) {
        // The next save would drop those values for good: keep the file as it was.
        const std::string kept = KeepAside(false);
        if (kept.empty()) _writesBlocked = true;
        std::string what;
        if (!notes.badKeys.empty())
            what = "values of the wrong type (" + Joined(notes.badKeys) + ") start from new-save values";
        if (!notes.clamped.empty())
            what += (what.empty() ? "" : "; ") + std::string("values out of range are held to it (") +
                    Joined(notes.clamped) + ")";
        if (!notes.huge.empty()) {
            std::vector<std::string> shown;
            for (const auto& n : notes.huge) shown.push_back(Shortened(n));
            what += "; numbers too large for any float (" + Joined(shown) + ") count as 1e308 of their sign";
        }
        _platform.Log(
            "Save file read with changes: " + what +
            (kept.empty()
                 ? std::string("; the original could not be copied, so nothing will be saved this run")
                 : "; the original is kept as " + kept));
    } else {
        // Kept aside only when a save would drop them, so a start that saves nothing copies nothing.
        _unknownKeys = std::move(notes.unknownKeys);
    }
    return data;
}

void SaveSystem::FailSavesFrom(int attempt) {
    _failFrom = _attempts + attempt;
    if (attempt == 0) _saveFailed = true;
}

bool SaveSystem::ProgressKept() const {
    return !_saveFailed && !_writesBlocked && _platform.DataKept();
}

void SaveSystem::SaveTheData(const SaveData& dataToSaveData) {
    ++_attempts;
    const bool kept = ProgressKept();
    Save(dataToSaveData);
    if (kept && !ProgressKept()) _failedAttempt = _attempts;
}

void SaveSystem::Save(const SaveData& dataToSaveData) {
    if (_inMemory) {
        if (_failFrom >= 0 && _attempts >= _failFrom && !_saveFailed) {
            _saveFailed = true;
            _platform.Log("Save failed: as in the run this replays");
        }
        return;
    }
    if (_writesBlocked) return;
    if (!_unknownKeys.empty()) {
        // A newer version wrote them; a copy lets a player who goes back to it keep them.
        const std::string kept = KeepAside(false);
        if (kept.empty()) _writesBlocked = true;
        _platform.Log("Save file keys this version does not know (" + Joined(_unknownKeys) + ") " +
                      (kept.empty()
                           ? std::string("could not be copied aside, so nothing will be saved this run")
                           : "are left out of the save from now on; the original is kept as " + kept));
        _unknownKeys.clear();
        if (_writesBlocked) return;
    }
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
    // Only the form of the text is checked here. Whether the numbers suit the count of unique
    // levels is a question for Problem(), which this method does not call.
    auto data = LevelSequenceData::FromJson(*levelSequenceFile, &error);
    if (!data) _platform.Log("Level Sequence could not be read: " + error);
    return data;
}

}  // namespace wx
