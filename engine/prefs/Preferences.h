#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace deepvein::engine {

class LatestWinsWriter;

// The game's small key-value store (language, volumes, an older save's keys), read once at start
// and kept as one JSON file. Main thread only; Save() hands the file's new text to a background
// writer, so call it freely (once a frame is fine: it does nothing when nothing changed).
class Preferences {
public:
    // The store's file in the user's config directory, or empty when there is none.
    static std::filesystem::path DefaultFile();

    // Reads `file` now. A missing file is an empty store; an unreadable or corrupt one is logged
    // and also starts empty. An empty path keeps everything in memory.
    explicit Preferences(std::filesystem::path file);
    // Saves what changed and waits for the writer.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Getters answer `fallback` when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Queues the current contents for writing when they changed since the last save, and logs a
    // failure of an earlier write.
    void Save();
    // Save(), then waits until the file is written: for quitting and for tests.
    void Flush();

    const std::filesystem::path& File() const { return _file; }
    // The whole store as the file holds it (a JSON object), for inspecting it.
    std::string Text() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Store(std::string_view key, Value value);
    void ReportWriteFailure();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    std::unique_ptr<LatestWinsWriter> _writer;
};

}  // namespace deepvein::engine
