/*
 * Runs one unit of work on a worker thread and turns anything it throws into a console entry.
 * Execute catches the error, takes the task off the shared list and only then reports, so a failed
 * task leaves the list just like a finished one.
 */
#include "framework/services/AsyncTask.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "framework/services/MultiThreadManager.h"

namespace TesselFramework {

namespace {

// What an error escaping Run looks like on the console.
void ReportRunError(const AsyncTask& task, std::exception_ptr error) {
    std::string text;
    std::string trace;
    try {
        // Rethrowing is the way to get the stored error's type back. Handlers are tried in order,
        // so the engine type, which supplies a stack trace, comes before the general one.
        std::rethrow_exception(error);
    } catch (const Engine::Exception& e) {
        text = std::string(e.TypeName()) + ": " + e.what();
        trace = e.StackTrace();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown exception";
    }
    const std::string at = "  at " + task.ToString() + ".Run (worker thread)";
    Engine::Console::Instance().Write(Engine::LogType::Exception, text,
                                      trace.empty() ? at : trace + "\n" + at);
}

}  // namespace

void AsyncTask::Execute() {
    std::exception_ptr error;
    try {
        Run();
    } catch (...) {
        error = std::current_exception();
    }
    // The list drops its reference here, but the thread's lambda in AddAsyncTask still owns the
    // task, so it can be used below.
    MultiThreadManager::FinishTask(*this);
    if (error) ReportRunError(*this, error);
}

std::string AsyncTask::ToString() const {
    // The qualified class name, written the .NET way ("TesselFramework.RollingFileAppender").
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1))
        name.replace(pos, 2, ".");
    return name;
}

}  // namespace TesselFramework
