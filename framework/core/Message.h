#pragma once
#include <optional>

#include "framework/core/IMessage.h"

namespace TesselFramework {

class Message : public IMessage {
public:
    explicit Message(std::string name) : m_name(std::move(name)) {}
    Message(std::string name, std::any body) : m_name(std::move(name)), m_body(std::move(body)) {}
    Message(std::string name, std::any body, std::string type)
        : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

    const std::string& Name() const override { return m_name; }
    const std::any& Body() const override { return m_body; }
    void SetBody(std::any body) override { m_body = std::move(body); }
    const std::string* Type() const override { return m_type ? &*m_type : nullptr; }
    void SetType(std::string type) override { m_type = std::move(type); }
    std::string ToString() const override;

private:
    std::string m_name;
    std::optional<std::string> m_type;
    std::any m_body;
};

}  // namespace TesselFramework
