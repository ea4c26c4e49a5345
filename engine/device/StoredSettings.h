#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// Small key-value settings kept across runs, in a JSON file of the writable
// data folder. Written by Save and when the engine shuts down.
class StoredSettings {
public:
    // An empty path keeps the settings in memory only.
    explicit StoredSettings(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file when something changed; throws IoError when it cannot.
    void Save();

    const std::string& GetFilePath() const { return m_path; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    template <class T>
    T Get(const std::string& key, T defaultValue) const;

    std::string m_path;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
};

}  // namespace Engine
