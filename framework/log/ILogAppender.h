#pragma once
#include "framework/log/LogData.h"

namespace TesselFramework {

// Where log records go. Implementations accept calls from any thread.
class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void Log(LogData logData) = 0;
};

}  // namespace TesselFramework
