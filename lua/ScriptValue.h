#pragma once
#include <memory>
#include <string>

#include "lua/RegistryRef.h"

struct lua_State;

namespace TesselLua {

// Any one Lua value held by C++, for parameters that take "an object" and
// results of no fixed type. nil, booleans, numbers and strings are held as
// themselves; anything else (table, function, bound object, value type) is
// held through a registry reference, with its text taken when it was read.
// Bound functions take it (and VarArgs) through lua/VarArgs.h.
class ScriptValue {
public:
    enum class Kind { Nil, Boolean, Number, String, Other };

    ScriptValue() = default;
    explicit ScriptValue(bool value);
    explicit ScriptValue(double value);
    explicit ScriptValue(std::string value);

    // The value at `index`; an absent argument reads as nil. A __tostring
    // that raises is thrown as Engine::ScriptError.
    static ScriptValue Read(lua_State* L, int index);
    // Pushes the value; one held by reference must belong to L's VM.
    void Push(lua_State* L) const;

    Kind GetKind() const { return m_kind; }
    bool IsNil() const { return m_kind == Kind::Nil; }
    bool AsBool() const { return m_bool; }
    double AsNumber() const { return m_number; }
    // The string itself for strings; empty for other kinds.
    const std::string& AsString() const { return m_kind == Kind::String ? m_text : Empty(); }
    // What Lua's tostring gives: "nil", "true", "3", "2.5", the string,
    // the __tostring text or "table: 0x...".
    const std::string& Text() const { return m_text; }
    // Lua's type name: "nil", "boolean", "number", "string", "table", ...
    const char* TypeName() const { return m_typeName; }

private:
    static const std::string& Empty();

    Kind m_kind = Kind::Nil;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_text = "nil";
    const char* m_typeName = "nil";  // Lua's own static names
    std::shared_ptr<RegistryRef> m_ref;
};

}  // namespace TesselLua
