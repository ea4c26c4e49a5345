#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/IMessage.h"

namespace TesselFramework {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const IMessage& message) = 0;
};

// Base of the framework's commands; a fresh instance runs for every message.
class ControllerCommand : public ICommand {
public:
    void Execute(const IMessage&) override {}
};

// A registered command class: creates a fresh instance with its
// argument-less constructor. A class that is not an ICommand is created and
// yields no command.
class CommandType {
public:
    template <class T>
    static CommandType Of() {
        static_assert(std::is_default_constructible_v<T>, "a command class needs a constructor without arguments");
        CommandType type;
        type.m_create = []() -> std::unique_ptr<ICommand> {
            if constexpr (std::is_base_of_v<ICommand, T>) {
                return std::make_unique<T>();
            } else {
                T instance;
                (void)instance;
                return nullptr;
            }
        };
        return type;
    }
    std::unique_ptr<ICommand> Create() const { return m_create ? m_create() : nullptr; }

private:
    std::function<std::unique_ptr<ICommand>()> m_create;
};

}  // namespace TesselFramework
