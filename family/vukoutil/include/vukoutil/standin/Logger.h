#ifndef VUKOUTIL_STANDIN_LOGGER_H
#define VUKOUTIL_STANDIN_LOGGER_H

// Test controls of the stand-in: no part of the real utility library, so kept out of its
// headers. Tests use them to switch what the stand-in logs and to see what was written.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "vukoutil/Logger.h"
#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace logger {
// One written record. Protocol records carry context, number and code as well.
struct LogRecord {
    // Made in place by the logger: each text is copied once, straight into the record.
    LogRecord(const std::string& category_, Level level_, const char* text_, std::size_t textLength,
              const char* context_, std::size_t contextLength, int number_, int code_)
        : category(category_),
          level(level_),
          text(text_, textLength),
          context(context_, contextLength),
          number(number_),
          code(code_) {}
    std::string category;
    Level level;
    std::string text;
    std::string context;
    int number;
    int code;
};
}  // namespace logger

namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The stand-in keeps at most this many records; the oldest are dropped first.
constexpr std::size_t maxLogRecords = 100000;
// Switch one logger's levels.
VUKOUTIL_EXPORT void setDebugEnabled(vuko::logger::Logger& logger, bool enabled);
VUKOUTIL_EXPORT void setInfoEnabled(vuko::logger::Logger& logger, bool enabled);
VUKOUTIL_EXPORT void setErrorEnabled(vuko::logger::Logger& logger, bool enabled);
// Switches every logger's debug level at once (also loggers created later).
VUKOUTIL_EXPORT void setAllDebugEnabled(bool enabled);
// While switched off, Logger::getInstance answers null for the category.
VUKOUTIL_EXPORT void setLoggerUnavailable(const std::string& category, bool unavailable);
// The records kept, oldest first; those of one category; none.
VUKOUTIL_EXPORT const std::deque<vuko::logger::LogRecord>& logRecords();
VUKOUTIL_EXPORT std::vector<vuko::logger::LogRecord> logRecordsOf(const std::string& category);
VUKOUTIL_EXPORT void clearLogRecords();
// Default levels (debug off, info and error on), every category available, no records;
// VUKO_LOG_STDERR read again.
VUKOUTIL_EXPORT void resetLoggers();
}  // namespace standin
}  // namespace vuko

#endif
