#pragma once
#include <any>
#include <string>

namespace TesselFramework {

// A named message with an optional body and type.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    virtual const std::string* Type() const = 0;  // null when unset
    virtual void SetType(std::string type) = 0;
    virtual std::string ToString() const = 0;
};

// The text of a message body: strings and numbers as themselves, bools as
// True/False, an empty body as "null".
std::string BodyToString(const std::any& body);

}  // namespace TesselFramework
