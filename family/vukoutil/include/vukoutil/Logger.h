#ifndef VUKOUTIL_LOGGER_H
#define VUKOUTIL_LOGGER_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace logger {

enum class Level { Trace, Debug, Info, Error, Protocol };

// Named logger. The stand-in keeps the newest records in memory (a bounded number, the
// oldest dropped) so that tests can inspect what was written and switch levels per logger at
// run time (standin/Logger.h). Records at or above the level named by the environment variable
// VUKO_LOG_STDERR ("trace", "debug", "info", "error", "protocol"; read at start and by the
// reset) are printed to standard error as well; "trace" and "debug" switch every logger's debug on.
class VUKOUTIL_EXPORT Logger {
public:
    // The logger of a category; the same category always gives the same object.
    // Null while a test has switched the category off (standin/Logger.h).
    static Logger* getInstance(const std::string& category);

    // Asked before every record a caller might build: answered in place.
    bool isDebugEnabled() const { return debugEnabled_; }
    bool isInfoEnabled() const { return infoEnabled_; }
    bool isErrorEnabled() const { return errorEnabled_; }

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

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    // The stand-in's test controls (standin/Logger.h) switch the levels through it.
    friend struct StandInZugang;

    explicit Logger(const std::string& category);
    void write(Level level, const std::string& text);

    std::string category_;
    bool debugEnabled_;
    bool infoEnabled_;
    bool errorEnabled_;
};

}  // namespace logger
}  // namespace vuko

#endif
