// Script surface of the log front end. Scripts call the logger as
// TesselFramework.Log.Instance:info(...); exceptions are Engine.Exception
// objects; the format operations take their arguments as trailing values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/core/ExactInteger.h"
#include "framework/core/InstanceHandle.h"
#include "framework/core/StringFormat.h"
#include "framework/log/Log.h"
#include "framework/log/LogData.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/VarArgs.h"

namespace {

using TesselFramework::FormatArg;
using TesselFramework::LogData;
using TesselLua::Bind;
using TesselLua::ScriptFunction;
using TesselLua::ScriptState;
using TesselLua::ScriptValue;
using TesselLua::VarArgs;
using Logger = TesselFramework::Log;

using LogHandle = TesselFramework::InstanceHandle<Logger>;

// A script value as a format argument. FormatArg borrows strings, so the
// value must outlive it. Integral numbers format as integers ("{0:X}", "3").
FormatArg ToFormatArg(const ScriptValue& value) {
    // Nil becomes a default FormatArg rather than a text, and kinds without a case of their own
    // fall through to their Text().
    switch (value.GetKind()) {
        case ScriptValue::Kind::Nil:
            return {};
        case ScriptValue::Kind::Boolean:
            return value.AsBool();
        case ScriptValue::Kind::Number: {
            const double n = value.AsNumber();
            // The narrower type is tried first: 3.0 becomes an int32_t, 5000000000 an int64_t, and
            // 2.5 stays a double.
            if (const auto i = TesselFramework::ExactInteger<int32_t>(n)) return *i;
            if (const auto i = TesselFramework::ExactInteger<int64_t>(n)) return *i;
            return n;
        }
        case ScriptValue::Kind::String:
            return std::string_view(value.AsString());
        case ScriptValue::Kind::Other:
            break;
    }
    return std::string_view(value.Text());
}

// The trailing arguments of a format call, read once and kept alive for the
// FormatArgs that borrow from them.
struct ScriptFormatArgs {
    // The arguments hold views into the strings of `values`, so that vector must not change once
    // `args` is filled, and a copy of this struct would still point into the original.
    explicit ScriptFormatArgs(const VarArgs& rest) : values(rest.Values()) {
        args.reserve(values.size());
        for (const ScriptValue& v : values) args.push_back(ToFormatArg(v));
    }
    std::vector<ScriptValue> values;
    std::vector<FormatArg> args;
};

// What Log's format operations do, for a runtime list of arguments: a call
// the level filter drops formats nothing and cannot fail.
bool Records(int level) {
    // Repeats the test of Log's private Records, so the two must change together. With LogLevel 2,
    // level 1 is dropped and level 3 passes.
    return level == Logger::FATAL || Logger::Instance().LogLevel() <= level;
}
std::string Formatted(const std::string& fmt, const VarArgs& rest) {
    // Kept in a local so the borrowed strings live until Format has returned its own text.
    const ScriptFormatArgs list(rest);
    return TesselFramework::StringFormat::Format(fmt, list.args);
}

using Plain = void (Logger::*)(const FormatArg&);
using WithTrack = void (Logger::*)(const FormatArg&, std::string_view);
using WithException = void (Logger::*)(const FormatArg&, const std::exception&);

// name(log), name(log, track), name(log, exception), nameFormat(fmt, ...),
// nameFormat(fmt, exception, ...) and nameFormatWithTrack(fmt, track, ...).
// DEBUG and INFO have only the first and the fourth.
struct LevelOps {
    const char* name;
    // Used by the format operations, which check the filter themselves before formatting.
    int level;
    Plain plain;
    // Null together with withException, for levels that take only a message.
    WithTrack withTrack;
    WithException withException;
};

// Registers the overloads of one level under the same script name, then its format variants. The
// lambdas copy the member pointers and the level out of `ops`, because they outlive the table it
// comes from. Each looks up Logger::Instance() when called, so scripts follow a logger rebuilt
// after ResetForNewEngine.
template <class Binder>
void BindLevel(Binder& binder, const LevelOps& ops) {
    const std::string name = ops.name;
    const int level = ops.level;
    if (ops.withException) {
        binder.Method(
            name, [f = ops.withException](LogHandle&, const ScriptValue& log, const Engine::Exception& e) {
                (Logger::Instance().*f)(ToFormatArg(log), e);
            });
        binder.Method(name, [f = ops.withTrack, p = ops.plain](LogHandle&, const ScriptValue& log,
                                                               const std::optional<std::string>& track) {
            // A nil track is the same as none and takes the plain overload.
            if (track)
                (Logger::Instance().*f)(ToFormatArg(log), *track);
            else
                (Logger::Instance().*p)(ToFormatArg(log));
        });
    }
    binder.Method(name, [p = ops.plain](LogHandle&, const ScriptValue& log) {
        (Logger::Instance().*p)(ToFormatArg(log));
    });

    // The finished text goes to the plain or exception overload, not back into Log's own format
    // methods, so braces that came in with an argument are not read as placeholders.
    binder.Method(name + "Format", [level, p = ops.plain, e = ops.withException](
                                       LogHandle&, const std::string& fmt, VarArgs rest) {
        // Checked before formatting, so a wrong format string at a filtered level raises nothing.
        // The Log method checks the level once more.
        if (!Records(level)) return;
        // `e` is null for debug and info, so there a leading exception is formatted like any other
        // argument.
        if (e && rest.Is<const Engine::Exception&>(0)) {
            // The exception is not counted among the arguments: in errorFormat("{0} failed", ex,
            // "load"), {0} is "load".
            const Engine::Exception& error = rest.Get<const Engine::Exception&>(0);
            (Logger::Instance().*e)(Formatted(fmt, rest.Skip(1)), error);
        } else {
            (Logger::Instance().*p)(Formatted(fmt, rest));
        }
    });
    if (ops.withTrack) {
        // The track is a parameter of its own, so {0} is the first value after it.
        binder.Method(name + "FormatWithTrack",
                      [level, f = ops.withTrack](LogHandle&, const std::string& fmt, const std::string& track,
                                                 VarArgs rest) {
                          if (Records(level)) (Logger::Instance().*f)(Formatted(fmt, rest), track);
                      });
    }
}

// The handle passed to the methods only gives scripts something to call on; the state is read from
// and written to the current logger.
void BindLog(ScriptState& state) {
    auto binder = Bind<LogHandle>(state, "TesselFramework.Log");
    binder.Constant("DEBUG", Logger::DEBUG)
        .Constant("INFO", Logger::INFO)
        .Constant("WARNING", Logger::WARNING)
        .Constant("ERROR", Logger::ERROR)
        .Constant("FATAL", Logger::FATAL)
        .StaticProperty("Instance", &LogHandle::Instance)
        .Property(
            "LogLevel", [](LogHandle&) { return Logger::Instance().LogLevel(); },
            [](LogHandle&, int level) { Logger::Instance().SetLogLevel(level); })
        .Property(
            "LogConsole", [](LogHandle&) { return Logger::Instance().LogConsole(); },
            [](LogHandle&, bool on) { Logger::Instance().SetLogConsole(on); })
        .Method("SetErrorLogCallFunc",
                [](LogHandle&, ScriptFunction errorLogInterceptor) {
                    // Stays empty for a null script function, which clears the callback.
                    Logger::ErrorLogCallFunc callback;
                    if (!errorLogInterceptor.IsNull())
                        callback = [errorLogInterceptor](const std::string& text) {
                            // The function is captured by value, so it stays available until the
                            // callback is replaced. Log runs it on the main thread, not on the
                            // thread that logged.
                            errorLogInterceptor.Call(text);
                        };
                    Logger::Instance().SetErrorLogCallFunc(std::move(callback));
                })
        .Static("ExtractAllStackTrace",
                [](const Engine::Exception& e, const std::optional<std::string>& last, int exCount) {
                    // `exCount` numbers the first section, so a script passes 1 to start at "#1";
                    // a nil `last` starts with no prefix.
                    return Logger::ExtractAllStackTrace(e, last, exCount);
                });

    // The log methods are overloaded, and the type of each LevelOps field selects which overload
    // &Logger::warn and the like stand for.
    const LevelOps levels[] = {
        {"debug", Logger::DEBUG, &Logger::debug, nullptr, nullptr},
        {"info", Logger::INFO, &Logger::info, nullptr, nullptr},
        {"warn", Logger::WARNING, &Logger::warn, &Logger::warn, &Logger::warn},
        {"error", Logger::ERROR, &Logger::error, &Logger::error, &Logger::error},
        {"fatal", Logger::FATAL, &Logger::fatal, &Logger::fatal, &Logger::fatal},
    };
    for (const LevelOps& ops : levels) BindLevel(binder, ops);
}

// The New overloads differ in their number of arguments, and each hands the script a shared
// LogData. The track may be nil in the longest one.
void BindLogData(ScriptState& state) {
    Bind<LogData>(state, "TesselFramework.LogData")
        .Static("New", [] { return std::make_shared<LogData>(); })
        .Static("New", [](const std::string& log,
                          const std::string& tag) { return std::make_shared<LogData>(log, tag); })
        .Static("New",
                [](const std::string& log, const std::string& tag, const std::optional<std::string>& track) {
                    return std::make_shared<LogData>(log, tag, track);
                })
        .Property("Log", &LogData::Log, &LogData::SetLog)
        .Property("Tag", &LogData::Tag, &LogData::SetTag)
        .Property("Track", &LogData::Track, &LogData::SetTrack)
        .Method("ToString", &LogData::ToString);
}

}  // namespace

// Registers both classes on `state`, a name the macro supplies.
TESSEL_LUA_BINDINGS(LogBindings) {
    BindLog(state);
    BindLogData(state);
}
