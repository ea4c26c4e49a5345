/*
 * Builds the Lua tables through which scripts reach a bound C++ class and fills them as members
 * are registered. The constructor creates the tables and hands them to lookup closures that keep
 * using those same tables, so later registrations and base links take effect without rebuilding
 * anything. BindAt puts the class table at its script path, Add files an overload set in the table
 * for its kind, and SetBase chains the lookup tables to those of the base. The tables live in the
 * registry and are held here by reference number.
 */
#include "lua/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <lua.hpp>

#include "engine/core/Errors.h"
#include "lua/CallFrame.h"
#include "lua/ErrorBoundary.h"
#include "lua/Namespace.h"
#include "lua/OverloadSet.h"
#include "lua/StateData.h"

namespace TesselLua {

namespace {

// Builds the lookup closures of one class. Written in Lua so that method
// lookups stay inside the VM: methods first, then property getters; bases
// are reached through metatables on the lookup tables. The class table
// offers its statics, static properties and methods (Class.Method(obj)).
constexpr const char kLookups[] = R"(
local methods, getters, setters, sgetters, ssetters, inherited, missing, readonly = ...
local rawset = rawset
return function(self, k)
    local m = methods[k]
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(self) end
    missing(k)
end, function(self, k, v)
    local s = setters[k]
    if s ~= nil then return s(self, v) end
    readonly(k, getters[k] ~= nil)
end, function(t, k)
    local g = sgetters[k]
    if g ~= nil then return g() end
    local m = methods[k]
    if m ~= nil then return m end
    return inherited[k]
end, function(t, k, v)
    local s = ssetters[k]
    if s ~= nil then return s(v) end
    if sgetters[k] ~= nil then return readonly(k, true) end
    rawset(t, k, v)
end
)";

// The closure carries the bare address of the ClassInfo, so that object must not move or die while
// scripts can still reach these functions.
const ClassInfo& UpvalueClass(lua_State* L) {
    return *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// A key that is not a string is shown by its type, so obj[true] reports 'boolean'. lua_tostring is
// not used on numbers because it would convert them in place.
const char* KeyText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : luaL_typename(L, index);
}

// (key): an unknown member.
int Missing(lua_State* L) {
    lua_pushfstring(L, "%s has no member '%s'", UpvalueClass(L).Name().c_str(), KeyText(L, 1));
    ErrorBoundary::Raise(L, lua_tostring(L, -1));
}

// (key, isProperty): an assignment to something without a setter.
int ReadOnly(lua_State* L) {
    if (lua_toboolean(L, 2)) {
        lua_pushfstring(L, "property '%s' of %s is read-only", KeyText(L, 1), UpvalueClass(L).Name().c_str());
    } else {
        lua_pushfstring(L, "%s has no member '%s'", UpvalueClass(L).Name().c_str(), KeyText(L, 1));
    }
    ErrorBoundary::Raise(L, lua_tostring(L, -1));
}

void SetField(lua_State* L, int tableRef, const char* name, int valueRef) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_rawgeti(L, LUA_REGISTRYINDEX, valueRef);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// Makes `child`'s lookups fall back to `parent`.
void Inherit(lua_State* L, int childRef, int parentRef) {
    // Only a failed lookup in the child goes on to the parent, so a derived entry hides the
    // base's. The parent is consulted live, so names added to it later are found too.
    lua_rawgeti(L, LUA_REGISTRYINDEX, childRef);
    lua_createtable(L, 0, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, parentRef);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace

ClassInfo::ClassInfo(StateData& data, const std::type_info& type, const void* key)
    : m_data(data), m_L(data.L()), m_name(CppName(type)), m_key(key) {
    m_classRef = NewTable();
    m_metatableRef = NewTable();
    m_methodsRef = NewTable();
    m_gettersRef = NewTable();
    m_settersRef = NewTable();
    m_staticGettersRef = NewTable();
    m_staticSettersRef = NewTable();
    m_inheritedStaticsRef = NewTable();
    BuildLookups();
}

int ClassInfo::NewTable() const {
    lua_newtable(m_L);
    return luaL_ref(m_L, LUA_REGISTRYINDEX);
}

void ClassInfo::BuildLookups() {
    lua_State* L = m_L;
    StackGuard guard(L, "ClassInfo::BuildLookups");
    // The chunk is compiled once per StateData, with 0 meaning not yet; each class then calls it
    // to get closures over its own tables.
    if (m_data.indexFactoryRef == 0) {
        if (luaL_loadbuffer(L, kLookups, sizeof(kLookups) - 1, ErrorBoundary::kInternalChunk) != 0)
            CallFrame::ThrowTop(L);
        m_data.indexFactoryRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_data.indexFactoryRef);
    // This order must match the local list at the top of kLookups: six tables, then Missing and
    // ReadOnly, which makes the 8 arguments of lua_call.
    for (int ref : {m_methodsRef, m_gettersRef, m_settersRef, m_staticGettersRef, m_staticSettersRef,
                    m_inheritedStaticsRef})
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    for (lua_CFunction fn : {Missing, ReadOnly}) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, fn, 1);
    }
    lua_call(L, 8, 4);  // index, newindex, static index, static newindex

    lua_rawgeti(L, LUA_REGISTRYINDEX, m_metatableRef);
    // With the metatable on top, the four closures sit at -5 to -2, so -5 is index and, once that
    // is stored, -4 is newindex.
    lua_pushvalue(L, -5);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, -4);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
    SetField(L, m_metatableRef, "__gc", m_data.gcRef);
    SetField(L, m_metatableRef, "__tostring", m_data.toStringRef);
    SetField(L, m_metatableRef, "__eq", m_data.eqRef);

    lua_rawgeti(L, LUA_REGISTRYINDEX, m_classRef);
    lua_createtable(L, 0, 2);
    lua_pushvalue(L, -4);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 5);
}

void ClassInfo::BindAt(std::string_view path) {
    if (path.empty()) throw Engine::ArgumentError("a bound class needs a script name");
    lua_State* L = m_L;
    StackGuard guard(L, "ClassInfo::BindAt");
    Namespace::PushOrCreate(L, path);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_classRef);
    if (!lua_rawequal(L, -1, -2)) {
        // A metatable marks the table as another class's, since BuildLookups gives one to each
        // class table. The pop of 3 clears the metatable and both tables before the throw.
        if (lua_getmetatable(L, -2)) {
            lua_pop(L, 3);
            throw Engine::InvalidOperationError("'" + std::string(path) +
                                                "' is already bound to another class");
        }
        // A namespace made earlier for nested names ("A.B" before "A"): keep its entries.
        lua_pushnil(L);
        // lua_next needs the key left on the stack, so a copy of it is used up by the raw set into
        // the class table at -4. Old entries overwrite class entries with the same key.
        while (lua_next(L, -3) != 0) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        lua_pushvalue(L, -1);
        Namespace::Place(L, path);
    }
    lua_pop(L, 2);
    // The first path names the class; binding it again elsewhere only adds another path to the
    // same table.
    if (!m_bound) m_name = std::string(path);
    m_bound = true;
}

void ClassInfo::SetBase(ClassInfo& base, ToBase toBase) {
    if (m_base == &base) return;
    if (m_base) throw Engine::InvalidOperationError(m_name + " already has a base class");
    m_base = &base;
    m_toBase = toBase;
    StackGuard guard(m_L, "ClassInfo::SetBase");
    Inherit(m_L, m_methodsRef, base.m_methodsRef);
    Inherit(m_L, m_gettersRef, base.m_gettersRef);
    Inherit(m_L, m_settersRef, base.m_settersRef);
    Inherit(m_L, m_staticGettersRef, base.m_staticGettersRef);
    Inherit(m_L, m_staticSettersRef, base.m_staticSettersRef);
    // Statics fall back to the base's whole class table, whose own __index covers its static
    // properties, methods and bases in turn.
    Inherit(m_L, m_inheritedStaticsRef, base.m_classRef);
}

int ClassInfo::TableFor(CallKind kind) const {
    switch (kind) {
        case CallKind::Method:
            return m_methodsRef;
        case CallKind::Static:
            return m_classRef;
        case CallKind::Getter:
            return m_gettersRef;
        case CallKind::Setter:
            return m_settersRef;
        case CallKind::StaticGetter:
            return m_staticGettersRef;
        case CallKind::StaticSetter:
            return m_staticSettersRef;
    }
    return m_classRef;
}

void ClassInfo::Add(CallKind kind, const std::string& name, std::unique_ptr<Callable> callable) {
    // The slot is a reference into the map: the first registration fills it, and later ones with
    // the same kind and name only append to the set already exposed to Lua.
    OverloadSet*& set = m_sets[{kind, name}];
    if (!set) {
        StackGuard guard(m_L, "ClassInfo::Add");
        // 'Game.Counter' has its last dot at 4, so the set is labelled with substr(5), 'Counter'.
        const size_t dot = m_name.rfind('.');
        set = &m_data.Keep(std::make_unique<OverloadSet>(
            dot == std::string::npos ? m_name : m_name.substr(dot + 1), name, kind));
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, TableFor(kind));
        lua_pushlstring(m_L, name.data(), name.size());
        set->PushClosure(m_L);
        // A raw set bypasses the class table's __newindex, which would call a static setter of
        // that name instead of storing the function.
        lua_rawset(m_L, -3);
        lua_pop(m_L, 1);
    }
    set->Add(std::move(callable));
}

void ClassInfo::AddConstant(const std::string& name) {
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_classRef);
    lua_pushlstring(m_L, name.data(), name.size());
    lua_pushvalue(m_L, -3);
    lua_rawset(m_L, -3);
    lua_pop(m_L, 2);
}

std::string ClassInfo::CppName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name. The text is copied before the buffer is freed, and free
    // accepts null.
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace TesselLua
