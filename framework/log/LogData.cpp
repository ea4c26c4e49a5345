/*
 * Joins a record's message and its optional track into one text.
 */
#include "framework/log/LogData.h"

namespace TesselFramework {

std::string LogData::ToString() const {
    return m_track ? m_log + "\n" + *m_track : m_log;
}

}  // namespace TesselFramework
