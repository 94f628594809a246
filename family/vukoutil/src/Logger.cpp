#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace vuko {
namespace logger {

namespace {

const char* const LEVEL_NAMES[] = {"trace", "debug", "info", "error", "protocol"};
const char* const LEVEL_LABELS[] = {"TRACE", "DEBUG", "INFO", "ERROR", "PROTOCOL"};

// The lowest level VUKO_LOG_STDERR names (in any case), or one above every level when it is
// unset, empty or "off". Another value is named on standard error with the valid ones, once
// per reading, and prints nothing.
int stderrLevelFromEnvironment() {
    const int none = static_cast<int>(Level::Protocol) + 1;
    const char* value = std::getenv("VUKO_LOG_STDERR");
    if (value == nullptr) return none;
    std::string wanted(value);
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (wanted.empty() || wanted == "off") return none;
    for (int level = 0; level <= static_cast<int>(Level::Protocol); ++level) {
        if (wanted == LEVEL_NAMES[level]) return level;
    }
    const std::string warning = "VUKO_LOG_STDERR='" + std::string(value) +
                                "' is no level; valid: trace, debug, info, error, protocol (that level and the "
                                "ones after it), off\n";
    std::fwrite(warning.data(), 1, warning.size(), stderr);
    return none;
}

struct Registry {
    // Found by a hash of the whole category: every logging call site asks for its logger.
    std::unordered_map<std::string, std::unique_ptr<Logger>> loggers;
    std::set<std::string> unavailable;
    // The kept records, oldest first, at most maxLogRecords.
    std::deque<LogRecord> records;
    int stderrLevel = stderrLevelFromEnvironment();
    bool allDebug = stderrLevel <= static_cast<int>(Level::Debug);
};

// Never destroyed: loggers are handed out as plain pointers and may be used by other
// libraries' static destructors at exit.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

// Keeps the record (the oldest dropped beyond the bound), then prints it when its level asks for it.
void keep(const std::string& category, Level level, const char* text, std::size_t textLength, const char* context,
          std::size_t contextLength, int number, int code) {
    Registry& r = registry();
    r.records.emplace_back(category, level, text, textLength, context, contextLength, number, code);
    if (r.records.size() > vuko::standin::maxLogRecords) r.records.pop_front();
    const LogRecord& record = r.records.back();
    if (static_cast<int>(level) >= r.stderrLevel) {
        std::string line = std::string(LEVEL_LABELS[static_cast<int>(level)]) + " " + category + ": " + record.text;
        if (level == Level::Protocol) {
            line += " (" + record.context + ", " + std::to_string(number) + ", " + std::to_string(code) + ")";
        }
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

}  // namespace

Logger::Logger(const std::string& category)
    : category_(category), debugEnabled_(registry().allDebug), infoEnabled_(true), errorEnabled_(true) {}

Logger* Logger::getInstance(const std::string& category) {
    Registry& r = registry();
    if (!r.unavailable.empty() && r.unavailable.count(category) != 0) {
        return nullptr;
    }
    std::unique_ptr<Logger>& slot = r.loggers[category];
    if (!slot) {
        slot.reset(new Logger(category));
    }
    return slot.get();
}

void Logger::write(Level level, const std::string& text) {
    keep(category_, level, text.data(), text.size(), "", 0, 0, 0);
}

void Logger::debug(const std::string& text) { write(Level::Debug, text); }
void Logger::info(const std::string& text) { write(Level::Info, text); }
void Logger::error(const std::string& text) { write(Level::Error, text); }
void Logger::traceEnter(const std::string& text) { write(Level::Trace, "enter " + text); }
void Logger::traceLeave(const std::string& text) { write(Level::Trace, "leave " + text); }
void Logger::traceConstruct(const std::string& text) { write(Level::Trace, "construct " + text); }
void Logger::traceConstructed(const std::string& text) { write(Level::Trace, "constructed " + text); }
void Logger::traceDestruct(const std::string& text) { write(Level::Trace, "destruct " + text); }

void Logger::protocol(const char* context, int number, const char* text, int code) {
    if (context == nullptr) context = "";
    if (text == nullptr) text = "";
    keep(category_, Level::Protocol, text, std::strlen(text), context, std::strlen(context), number, code);
}

void Logger::protocol(const std::string& context, int number, const std::string& text, int code) {
    keep(category_, Level::Protocol, text.data(), text.size(), context.data(), context.size(), number, code);
}

const std::string& Logger::getCategory() const { return category_; }

struct StandInZugang {
    static void setDebugEnabled(Logger& logger, bool enabled) { logger.debugEnabled_ = enabled; }
    static void setInfoEnabled(Logger& logger, bool enabled) { logger.infoEnabled_ = enabled; }
    static void setErrorEnabled(Logger& logger, bool enabled) { logger.errorEnabled_ = enabled; }

    static void setAllDebugEnabled(bool enabled) {
        Registry& r = registry();
        r.allDebug = enabled;
        for (auto& entry : r.loggers) {
            entry.second->debugEnabled_ = enabled;
        }
    }

    static void reset() {
        Registry& r = registry();
        r.stderrLevel = stderrLevelFromEnvironment();
        r.allDebug = r.stderrLevel <= static_cast<int>(Level::Debug);
        r.unavailable.clear();
        r.records.clear();
        for (auto& entry : r.loggers) {
            entry.second->debugEnabled_ = r.allDebug;
            entry.second->infoEnabled_ = true;
            entry.second->errorEnabled_ = true;
        }
    }
};

}  // namespace logger

namespace standin {

using vuko::logger::LogRecord;
using vuko::logger::StandInZugang;

void setDebugEnabled(vuko::logger::Logger& logger, bool enabled) { StandInZugang::setDebugEnabled(logger, enabled); }
void setInfoEnabled(vuko::logger::Logger& logger, bool enabled) { StandInZugang::setInfoEnabled(logger, enabled); }
void setErrorEnabled(vuko::logger::Logger& logger, bool enabled) { StandInZugang::setErrorEnabled(logger, enabled); }

void setAllDebugEnabled(bool enabled) { StandInZugang::setAllDebugEnabled(enabled); }

void setLoggerUnavailable(const std::string& category, bool unavailable) {
    if (unavailable) {
        vuko::logger::registry().unavailable.insert(category);
    } else {
        vuko::logger::registry().unavailable.erase(category);
    }
}

const std::deque<LogRecord>& logRecords() { return vuko::logger::registry().records; }

std::vector<LogRecord> logRecordsOf(const std::string& category) {
    std::vector<LogRecord> result;
    for (const LogRecord& record : vuko::logger::registry().records) {
        if (record.category == category) result.push_back(record);
    }
    return result;
}

void clearLogRecords() { vuko::logger::registry().records.clear(); }

void resetLoggers() { StandInZugang::reset(); }

}  // namespace standin
}  // namespace vuko
