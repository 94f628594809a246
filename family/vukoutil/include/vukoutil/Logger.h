#ifndef VUKOUTIL_LOGGER_H
#define VUKOUTIL_LOGGER_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace logger {

enum class Level { Trace, Debug, Info, Error, Protocol };

// One written record. Protocol records carry context, number and code as well.
struct LogRecord {
    std::string category;
    Level level;
    std::string text;
    std::string context;
    int number;
    int code;
};

// Named logger. The stand-in keeps the newest records in memory (at most maxRecords, the
// oldest dropped) so that callers can inspect what was written; levels can be switched per
// logger at run time. Records at or above the level named by the environment variable
// VUKO_LOG_STDERR ("trace", "debug", "info", "error", "protocol"; read at start and by reset)
// are printed to standard error as well; "trace" and "debug" switch every logger's debug on.
class VUKOUTIL_EXPORT Logger {
public:
    static constexpr std::size_t maxRecords = 100000;

    // The logger of a category; the same category always gives the same object.
    // Null while the category is switched off with setUnavailable.
    static Logger* getInstance(const std::string& category);

    bool isDebugEnabled() const;
    bool isInfoEnabled() const;
    bool isErrorEnabled() const;

    void debug(const std::string& text);
    void info(const std::string& text);
    void error(const std::string& text);
    void traceEnter(const std::string& text);
    void traceLeave(const std::string& text);
    void traceConstruct(const std::string& text);
    void traceConstructed(const std::string& text);
    void traceDestruct(const std::string& text);
    void protocol(const char* context, int number, const char* text, int code);
    void protocol(const std::string& context, int number, const std::string& text, int code);

    const std::string& getCategory() const;

    // Controls of the stand-in.
    void setDebugEnabled(bool enabled);
    void setInfoEnabled(bool enabled);
    void setErrorEnabled(bool enabled);
    // Switches every logger's debug level at once (also loggers created later).
    static void setAllDebugEnabled(bool enabled);
    static void setUnavailable(const std::string& category, bool unavailable);
    static const std::deque<LogRecord>& records();
    static std::vector<LogRecord> recordsOf(const std::string& category);
    static void clearRecords();
    // Default levels (debug off, info and error on), every category available, no records;
    // VUKO_LOG_STDERR read again.
    static void reset();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    explicit Logger(const std::string& category);
    void write(Level level, const std::string& text);
    static void keep(LogRecord record);

    std::string category_;
    bool debugEnabled_;
    bool infoEnabled_;
    bool errorEnabled_;
};

}  // namespace logger
}  // namespace vuko

#endif
