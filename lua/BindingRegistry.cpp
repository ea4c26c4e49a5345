#include "lua/BindingRegistry.h"

#include <vector>

namespace TesselLua {

namespace {

struct Entry {
    std::string name;  // empty for unnamed registrations
    BindingRegistry::Registration registration;
};

// A function-local list, so that adding works whatever runs first.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void BindingRegistry::Add(Registration registration) {
    Entries().push_back({{}, std::move(registration)});
}

bool BindingRegistry::Add(const std::string& name, Registration registration) {
    for (const Entry& e : Entries())
        if (e.name == name) return false;
    Entries().push_back({name, std::move(registration)});
    return true;
}

void BindingRegistry::RegisterAll(ScriptState& state) {
    // By index: a registration may add others, which then run too.
    for (size_t i = 0; i < Entries().size(); ++i) {
        Registration registration = Entries()[i].registration;
        registration(state);
    }
}

}  // namespace TesselLua
