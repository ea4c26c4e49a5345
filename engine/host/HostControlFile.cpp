/*
 * Poll follows a growing text file: it reads the bytes past m_offset, cuts them into complete
 * lines and hands each one that is neither blank nor a comment to Apply. Apply takes the first
 * word as the command and drives the engine, its input or the host. The parsing helpers report
 * malformed text by an empty or false result, and Apply then falls through to the single warning
 * at its end.
 */
#include "engine/host/HostControlFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/host/AndroidHost.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

// Splits "word rest" at the first space.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    // Only the first space splits: "pointer down 10 20" gives "pointer" and "down 10 20". Without
    // a space the rest is empty. Both parts are views into the caller's text.
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

// "X Y", two numbers and nothing else.
std::optional<glm::vec2> NumberPair(std::string_view text) {
    const auto [xText, yText] = SplitWord(text);
    const auto number = [](std::string_view part, float& value) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill its whole part, so "20px" fails, and so does "1 2 3", whose second
        // part is "2 3". A doubled space fails too, because from_chars does not skip blanks.
        return !part.empty() && ec == std::errc() && end == part.data() + part.size();
    };
    glm::vec2 pair(0.0f);
    if (!number(xText, pair.x) || !number(yText, pair.y)) return std::nullopt;
    return pair;
}

// "down|move|up X Y" in screen pixels, origin bottom left.
bool PointerLine(Input& input, std::string_view argument) {
    const auto [action, rest] = SplitWord(argument);
    // The position is parsed before the action is looked at, so a bad number feeds nothing to the
    // input.
    const std::optional<glm::vec2> at = NumberPair(rest);
    if (!at) return false;
    if (action == "down") {
        input.PointerDown(*at);
    } else if (action == "move") {
        input.PointerMove(*at);
    } else if (action == "up") {
        input.PointerUp(*at);
    } else {
        return false;
    }
    return true;
}

bool KeyLine(Input& input, std::string_view argument) {
    const auto [action, key] = SplitWord(argument);
    // A key is one word; an empty name or a second space makes the line invalid.
    if (key.empty() || key.find(' ') != std::string_view::npos) return false;
    if (action == "down") {
        input.KeyDown(std::string(key));
    } else if (action == "up") {
        input.KeyUp(std::string(key));
    } else {
        return false;
    }
    return true;
}

}  // namespace

void HostControlFile::Poll(Engine& engine, AndroidHost* host) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(m_path, ec);
    if (ec) return;  // not written yet
    // With 40 bytes consumed and a file now 12 bytes long, reading starts over at 0.
    if (size < m_offset) m_offset = 0;
    if (size == m_offset) return;

    std::ifstream in(m_path, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(m_offset));
    std::string added(size - m_offset, '\0');
    in.read(added.data(), static_cast<std::streamsize>(added.size()));
    // Keeps just the bytes that were read, in case the file shrank after its size was taken.
    added.resize(static_cast<size_t>(in.gcount()));

    // Only whole lines; a line still being written waits for the next poll.
    const size_t end = added.rfind('\n');
    if (end == std::string::npos) return;
    // For "quit 0\npau" the break is at index 6, so the offset grows by 7 and "pau" is read again
    // next time. Moving it before the lines are applied means an exception from one of them does
    // not replay the batch.
    m_offset += end + 1;
    std::string_view rest(added.data(), end + 1);
    while (!rest.empty()) {
        // The view ends with a line break, so one is found on every pass and the loop always
        // advances.
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') Apply(engine, host, line);
    }
}

void HostControlFile::Apply(Engine& engine, AndroidHost* host, std::string_view line) {
    const auto [command, argument] = SplitWord(line);
    // Stays empty for anything but the exact words, which sends "pause yes" to the warning.
    const std::optional<bool> flag = argument == "true"
                                         ? std::optional(true)
                                         : (argument == "false" ? std::optional(false) : std::nullopt);
    if (command == "pause" && flag) {
        engine.SetPaused(*flag);
        return;
    }
    if (command == "focus" && flag) {
        engine.SetFocused(*flag);
        return;
    }
    if (command == "quit") {
        int code = 0;
        const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), code);
        // A bare "quit" keeps code 0 and "quit 3" passes 3, while "quit x" falls through to the
        // warning.
        if (argument.empty() || (ec == std::errc() && end == argument.data() + argument.size())) {
            engine.GetApplication().Quit(code);
            return;
        }
    }
    if (command == "pointer") {
        if (PointerLine(engine.GetInput(), argument)) return;
    }
    if (command == "scroll") {
        if (const std::optional<glm::vec2> turn = NumberPair(argument)) {
            engine.GetInput().Scroll(*turn);
            return;
        }
    }
    if (command == "key") {
        if (KeyLine(engine.GetInput(), argument)) return;
    }
    if (command == "message") {
        // With a host the text waits in its queue for Pump; without one it is sent at once.
        if (host)
            host->PostMessage(std::string(argument));
        else
            engine.SendMessage("GameManager", "HandleNativeMessage", std::string(argument));
        return;
    }
    if (command == "set" && host) {
        const auto [name, value] = SplitWord(argument);
        if (const auto setting = AndroidHost::SettingByName(name)) {
            // The value may hold spaces or be empty: "set networkName" stores an empty string.
            host->Set(*setting, std::string(value));
            return;
        }
    }
    Console::Instance().Warning("[host control] " + m_path + ": unknown control line: " + std::string(line) +
                                (command == "set" && !host ? " (settings need --host android)" : ""));
}

}  // namespace Engine
