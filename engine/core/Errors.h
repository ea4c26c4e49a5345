#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// An error that carries what a report needs beside its message: a stack
// trace text, data entries in insertion order and the error that caused it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::string stackTrace = {},
                       std::shared_ptr<const Exception> inner = nullptr)
        : std::runtime_error(message), m_stackTrace(std::move(stackTrace)), m_inner(std::move(inner)) {}

    const std::string& StackTrace() const { return m_stackTrace; }
    void SetStackTrace(std::string trace) { m_stackTrace = std::move(trace); }
    const std::vector<std::pair<std::string, std::string>>& Data() const { return m_data; }
    void AddData(std::string key, std::string value) { m_data.emplace_back(std::move(key), std::move(value)); }
    const std::shared_ptr<const Exception>& InnerException() const { return m_inner; }

    // The .NET-style class name used in reports ("NullObjectError", ...).
    virtual const char* TypeName() const { return "Exception"; }

private:
    std::string m_stackTrace;
    std::vector<std::pair<std::string, std::string>> m_data;
    std::shared_ptr<const Exception> m_inner;
};

#define TESSEL_ERROR_TYPE(Name)                  \
    class Name : public Exception {              \
    public:                                      \
        using Exception::Exception;              \
        const char* TypeName() const override {  \
            return #Name;                        \
        }                                        \
    };

// Misuse with a null object.
TESSEL_ERROR_TYPE(NullObjectError)
// A bad argument value.
TESSEL_ERROR_TYPE(ArgumentError)
// A composite format text that does not match its arguments.
TESSEL_ERROR_TYPE(FormatError)
// A value outside the range of its target type.
TESSEL_ERROR_TYPE(OverflowError)
// A file or stream failure.
TESSEL_ERROR_TYPE(IoError)
// An error raised by a script; the stack trace is the Lua traceback.
TESSEL_ERROR_TYPE(ScriptError)
// An object used in a way its state does not allow (for example a failed cast).
TESSEL_ERROR_TYPE(InvalidOperationError)

#undef TESSEL_ERROR_TYPE

}  // namespace Engine
