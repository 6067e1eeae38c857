#pragma once
// Stored settings in one SQLite file in the player's data directory (write-ahead log). Values are
// read once at open and buffered in memory; Save() writes the changes in one transaction, so a
// crash leaves either the previous save or the new one, never a mix. The table layout, for
// inspecting a player's file with the sqlite3 tool, is in docs/stored_settings.md.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/memory_stored_settings.h"

namespace Engine {

class SqliteStoredSettings final : public StoredSettings {
public:
    static constexpr std::string_view kFileName = "settings.db";

    // Opens or creates dataDirectory/settings.db (creating the directory). A file that cannot be
    // opened (the disk full, ...) leaves the settings working in memory only and the file as it
    // is; a corrupt one (one that fails SQLite's integrity check too), or one whose table has
    // another shape, is set aside under settings.db.corrupt.<UTC time> and a fresh file started; a
    // file the process cannot write is read and never written. Each is logged in one line and is
    // the player's notice. A path that cannot even be looked at (a symlink loop) is a StartError().
    explicit SqliteStoredSettings(const std::filesystem::path& dataDirectory);
    ~SqliteStoredSettings() override;  // unsaved changes are dropped: saving is explicit

    SqliteStoredSettings(const SqliteStoredSettings&) = delete;
    SqliteStoredSettings& operator=(const SqliteStoredSettings&) = delete;

    void SetInt(std::string_view key, int value) override { Change(key, value); }
    void SetFloat(std::string_view key, float value) override { Change(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Change(key, std::string(value));
    }

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return values_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return values_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return values_.GetString(key, defaultValue);
    }

    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // False without a writable file too: nothing reached the disk. A commit that finds the disk
    // full checkpoints the write-ahead log, asks the space maker and tries once more. Each failure
    // logs one error line; the first of a run of them becomes the notice, with one warning.
    bool Save() override;

    std::string_view Notice() const override { return notice_; }
    int FailedSaves() const override { return failedSaves_; }
    void SetSpaceMaker(SpaceMaker maker) override { spaceMaker_ = std::move(maker); }
    // Why no game should start on this folder (the file's path cannot be looked at); empty when
    // it may.
    const std::string& StartError() const { return startError_; }

    // Copies the file with its log and index files to settings.db.<label>.<UTC time> (never over
    // an earlier copy); the copy's path, or empty with `error` set. Call between saves.
    std::filesystem::path CopyAside(std::string_view label, std::error_code& error) const;

    bool IsPersistent() const { return db_ != nullptr; }  // false while in memory only
    bool IsReadOnly() const { return readOnly_; }         // read from a file, never saved
    const std::filesystem::path& File() const { return file_; }

private:
    class Database;
    struct Failure;
    enum class Access;
    using Pending = std::map<std::string, std::optional<StoredValue>, std::less<>>;

    void Open();
    void OpenReadOnly(Failure& failure);
    void SetAsideUnusable(const Failure& failure);
    bool Commit();
    void SaveFailed(std::string_view why);
    void Change(std::string_view key, std::optional<StoredValue> value);
    std::unique_ptr<Database> OpenAndRead(Access access, Failure& failure);
    // The new name of the file, its log and index files moving with it; empty when it stays.
    std::filesystem::path SetAside(std::error_code& error) const;
    std::filesystem::path AsideName(std::string_view label) const;  // a name no file has yet

    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    MemoryStoredSettings values_;
    Pending pending_;  // changes since the last save; nullopt = deleted
    bool pendingDeleteAll_ = false;
    bool readOnly_ = false;
    std::vector<std::string> unreadable_;  // keys of rows to copy aside at the next save
    std::string startError_;
    std::string notice_;
    int failedSaves_ = 0;
    bool lastSaveFailed_ = false;
    SpaceMaker spaceMaker_;
};

}  // namespace Engine
