/*
 * Pairs an event name with a parameter of any copyable type.
 */
#pragma once
#include <any>
#include <string>

namespace TesselFramework {

struct NotiData {
    NotiData(std::string name, std::any param) : evName(std::move(name)), evParam(std::move(param)) {}
    std::string evName;
    std::any evParam;
};

}  // namespace TesselFramework
