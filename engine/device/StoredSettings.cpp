/*
 * Reads the whole file into a typed map on construction, serves every get and set from memory, and
 * writes the whole map back on Save. The dirty flag links the two ends: changes raise it, and Save
 * does nothing without it. Each entry is stored with its type beside its value, so that a float
 * such as 2.0 comes back as a float and not as an int.
 */
#include "engine/device/StoredSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace fs = std::filesystem;

StoredSettings::StoredSettings(std::string filePath) : m_path(std::move(filePath)) { Load(); }

void StoredSettings::Load() {
    if (m_path.empty() || !fs::exists(m_path)) return;
    try {
        std::ifstream in(m_path);
        auto doc = nlohmann::json::parse(in);
        for (auto& [key, v] : doc.items()) {
            // A missing or unfamiliar type is read as a string; a value that does not fit throws
            // and lands in the handler below.
            const std::string type = v.value("type", "");
            if (type == "int")
                m_values[key] = v.at("value").get<int>();
            else if (type == "float")
                m_values[key] = v.at("value").get<float>();
            else
                m_values[key] = v.at("value").get<std::string>();
        }
    } catch (const std::exception& e) {
        // A damaged file must not stop the game; its values are lost, and said so.
        Console::Instance().Warning("stored settings unreadable, starting empty: " + m_path + ": " + e.what());
        // Entries read before the failure are dropped too, so a load is all or nothing. The dirty
        // flag stays down, so the damaged file remains until a later change is saved.
        m_values.clear();
    }
}

template <class T>
T StoredSettings::Get(const std::string& key, T defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // The stored type must match exactly: after SetInt("a", 3), GetFloat("a", 1.0f) returns 1.0f.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

int StoredSettings::GetInt(const std::string& key, int d) const { return Get<int>(key, d); }
float StoredSettings::GetFloat(const std::string& key, float d) const { return Get<float>(key, d); }
std::string StoredSettings::GetString(const std::string& key, const std::string& d) const {
    return Get<std::string>(key, d);
}

void StoredSettings::SetInt(const std::string& key, int value) {
    m_values[key] = value;
    m_dirty = true;
}
void StoredSettings::SetFloat(const std::string& key, float value) {
    m_values[key] = value;
    m_dirty = true;
}
void StoredSettings::SetString(const std::string& key, const std::string& value) {
    m_values[key] = value;
    m_dirty = true;
}

bool StoredSettings::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

void StoredSettings::DeleteKey(const std::string& key) { m_dirty |= m_values.erase(key) != 0; }

void StoredSettings::DeleteAll() {
    // Must come before the clear, which would hide whether there was anything to delete.
    m_dirty |= !m_values.empty();
    m_values.clear();
}

void StoredSettings::Save() {
    if (!m_dirty || m_path.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : m_values) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            doc[key] = {{"type", "float"}, {"value", *f}};
        else
            doc[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    // This error code is not checked: if the folder is still missing, opening the temporary file
    // fails and raises IoError.
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);
    // Write beside the file and rename, so a crash never leaves half a file.
    const std::string tmp = m_path + ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << doc.dump(2);
        if (!out) throw IoError("cannot write stored settings: " + tmp);
    }
    fs::rename(tmp, m_path, ec);
    if (ec) throw IoError("cannot write stored settings: " + m_path + ": " + ec.message());
    // Reached only after the rename succeeded, so a failed Save can be tried again.
    m_dirty = false;
}

}  // namespace Engine
