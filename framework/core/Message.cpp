/*
 * Turns messages and their bodies into text by testing the body against a fixed set of types.
 */
#include "framework/core/Message.h"

#include <cstdint>
#include <sstream>

namespace TesselFramework {

std::string BodyToString(const std::any& body) {
    if (!body.has_value()) return "null";
    // any_cast matches the exact type only, so a float or an unsigned value falls through to the
    // type name at the end, whose spelling depends on the compiler.
    if (auto* s = std::any_cast<std::string>(&body)) return *s;
    if (auto* c = std::any_cast<const char*>(&body)) return *c ? *c : "null";
    if (auto* b = std::any_cast<bool>(&body)) return *b ? "True" : "False";
    if (auto* i = std::any_cast<int>(&body)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&body)) return std::to_string(*l);
    if (auto* d = std::any_cast<double>(&body)) {
        std::ostringstream out;
        // Seventeen significant digits let a double be read back exactly; 0.1 prints as
        // 0.10000000000000001.
        out.precision(17);
        out << *d;
        return out.str();
    }
    return body.type().name();
}

std::string Message::ToString() const {
    return "Notification Name: " + m_name + "\nBody:" + BodyToString(m_body) + "\nType:" + (m_type ? *m_type : "null");
}

}  // namespace TesselFramework
