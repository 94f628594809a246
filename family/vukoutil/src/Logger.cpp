#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vuko {
namespace logger {

namespace {

const char* const LEVEL_NAMES[] = {"trace", "debug", "info", "error", "protocol"};
const char* const LEVEL_LABELS[] = {"TRACE", "DEBUG", "INFO", "ERROR", "PROTOCOL"};

// The lowest level VUKO_LOG_STDERR names, or one above every level when it names none.
int stderrLevelFromEnvironment() {
    const char* value = std::getenv("VUKO_LOG_STDERR");
    for (int level = 0; value != nullptr && level <= static_cast<int>(Level::Protocol); ++level) {
        if (std::strcmp(value, LEVEL_NAMES[level]) == 0) return level;
    }
    return static_cast<int>(Level::Protocol) + 1;
}

// The bytes of a kept text: a short one in the slot itself, a longer one in a buffer the slot
// keeps for the next long text. Taking a text copies its bytes and allocates only when it is
// longer than every long text the slot held before.
template <std::size_t Innen>
struct Text {
    char innen[Innen];
    std::unique_ptr<char[]> aussen;
    std::size_t size = 0;
    std::size_t capacity = 0;  // of aussen

    const char* data() const { return size <= Innen ? innen : aussen.get(); }

    void assign(const char* text, std::size_t length) {
        char* ziel = innen;
        if (length > Innen) {
            if (length > capacity) {
                capacity = length > 2 * capacity ? length : 2 * capacity;
                aussen.reset(new char[capacity]);
            }
            ziel = aussen.get();
        }
        if (length != 0) std::memcpy(ziel, text, length);
        size = length;
    }
    std::string str() const { return std::string(data(), size); }
};

// One kept record. The category points at the logger's own text (loggers live as long as the
// registry); the slots are reused, so a record costs no allocation once its slot has held a
// text as long.
struct Slot {
    const std::string* category;
    Level level;
    Text<48> text;
    Text<32> context;  // room for what the readers write per value, such as "Kennzahl 'Kz21' gefunden."
    int number;
    int code;
};

// The kept records, oldest first: a ring that grows up to the bound, then overwrites the oldest.
struct Records {
    std::vector<Slot> slots;
    std::size_t first = 0;  // moves only once the ring is full
    std::size_t count = 0;

    const Slot& at(std::size_t i) const {
        const std::size_t j = first + i;
        return slots[j < slots.size() ? j : j - slots.size()];
    }

    Slot& next() {
        if (count < slots.size()) {
            const std::size_t j = first + count++;
            return slots[j < slots.size() ? j : j - slots.size()];
        }
        if (count < vuko::standin::maxLogRecords) {
            // Only while nothing was dropped yet (first is 0): the ring grows at its end.
            slots.emplace_back();
            return slots[count++];
        }
        Slot& oldest = slots[first];
        if (++first == slots.size()) first = 0;
        return oldest;
    }

    void clear() {
        first = 0;
        count = 0;
    }
};

struct Registry {
    std::map<std::string, std::unique_ptr<Logger>> loggers;
    // The loggers asked for last, by a hash of the category's length and end bytes: a category
    // asked for again is found with one comparison (loggers are never removed).
    Logger* recent[16] = {};
    std::set<std::string> unavailable;
    Records records;
    // What logRecords() hands out, built from the ring when asked for after a change.
    std::deque<LogRecord> view;
    bool viewStale = false;
    int stderrLevel = stderrLevelFromEnvironment();
    bool allDebug = stderrLevel <= static_cast<int>(Level::Debug);
};

// Never destroyed: loggers are handed out as plain pointers and may be used by other
// libraries' static destructors at exit.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

LogRecord toRecord(const Slot& slot) {
    return LogRecord{*slot.category, slot.level, slot.text.str(), slot.context.str(), slot.number, slot.code};
}

// Keeps the record (the oldest dropped beyond the bound), then prints it when its level asks for it.
void keep(const std::string& category, Level level, const char* text, std::size_t textLength, const char* context,
          std::size_t contextLength, int number, int code) {
    Registry& r = registry();
    Slot& slot = r.records.next();
    slot.category = &category;
    slot.level = level;
    slot.text.assign(text, textLength);
    slot.context.assign(context, contextLength);
    slot.number = number;
    slot.code = code;
    r.viewStale = true;
    if (static_cast<int>(level) >= r.stderrLevel) {
        std::string line = std::string(LEVEL_LABELS[static_cast<int>(level)]) + " " + category + ": " + slot.text.str();
        if (level == Level::Protocol) {
            line += " (" + slot.context.str() + ", " + std::to_string(number) + ", " + std::to_string(code) + ")";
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
    const std::size_t n = category.size();
    const std::size_t place =
        n == 0 ? 0 : (n ^ static_cast<unsigned char>(category[0]) ^ (static_cast<unsigned char>(category[n - 1]) << 1)) & 15;
    Logger*& recent = r.recent[place];
    if (recent != nullptr && recent->category_ == category) return recent;
    std::unique_ptr<Logger>& slot = r.loggers[category];
    if (!slot) {
        slot.reset(new Logger(category));
    }
    recent = slot.get();
    return recent;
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
        r.viewStale = true;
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

const std::deque<LogRecord>& logRecords() {
    vuko::logger::Registry& r = vuko::logger::registry();
    if (r.viewStale) {
        r.view.clear();
        for (std::size_t i = 0; i < r.records.count; ++i) r.view.push_back(vuko::logger::toRecord(r.records.at(i)));
        r.viewStale = false;
    }
    return r.view;
}

std::vector<LogRecord> logRecordsOf(const std::string& category) {
    std::vector<LogRecord> result;
    const vuko::logger::Records& records = vuko::logger::registry().records;
    for (std::size_t i = 0; i < records.count; ++i) {
        if (*records.at(i).category == category) {
            result.push_back(vuko::logger::toRecord(records.at(i)));
        }
    }
    return result;
}

void clearLogRecords() {
    vuko::logger::registry().records.clear();
    vuko::logger::registry().viewStale = true;
}

void resetLoggers() { StandInZugang::reset(); }

}  // namespace standin
}  // namespace vuko
