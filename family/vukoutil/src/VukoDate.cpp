/*
 * Holds a calendar date with a time of day, formats it and parses 14-digit stamps. The default
 * constructor asks the fixed moment first and reads the system clock in local time only when none
 * is set. Setting or clearing that moment affects dates constructed afterwards, not existing ones.
 * The constructors taking numbers store them unchecked; range checks happen in the stamp parser.
 */
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/VukoDate.h"

#include <cstdio>
#include <ctime>
#include <memory>

namespace vuko {
namespace util {
namespace date {

namespace {
std::string digits(int value, int width) {
    char buffer[16];
    // The width is a minimum: 7 at width 2 gives "07", while a five-digit year keeps all its
    // digits.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Null means no moment is fixed and the system clock applies.
std::unique_ptr<VukoDate>& fixedNow() {
    static std::unique_ptr<VukoDate> now;
    return now;
}

// Full centuries count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}
}  // namespace

SimpleDate::SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}
std::string SimpleDate::getFormat_Y() const { return digits(year_, 4); }
std::string SimpleDate::getFormat_m() const { return digits(month_, 2); }
std::string SimpleDate::getFormat_d() const { return digits(day_, 2); }

SimpleTime::SimpleTime(int hour, int minute, int second) : hour_(hour), minute_(minute), second_(second) {}
std::string SimpleTime::getFormat_H() const { return digits(hour_, 2); }
std::string SimpleTime::getFormat_M() const { return digits(minute_, 2); }
std::string SimpleTime::getFormat_S() const { return digits(second_, 2); }

VukoDate::VukoDate() {
    if (fixedNow()) {
        date_ = fixedNow()->date_;
        time_ = fixedNow()->time_;
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0; formatting subtracts the same offsets
    // again.
    date_ = SimpleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    time_ = SimpleTime(local.tm_hour, local.tm_min, local.tm_sec);
}

VukoDate::VukoDate(int year, int month, int day, int hour, int minute, int second)
    : date_(year, month, day), time_(hour, minute, second) {}

VukoDate::~VukoDate() = default;

std::string VukoDate::getFormatted(const std::string& format) const {
    std::tm parts{};
    parts.tm_year = date_.getYear() - 1900;
    parts.tm_mon = date_.getMonth() - 1;
    parts.tm_mday = date_.getDay();
    parts.tm_hour = time_.getHour();
    parts.tm_min = time_.getMinute();
    parts.tm_sec = time_.getSecond();
    char buffer[256];
    // strftime returns 0 when the result and its zero don't fit into 256 bytes, so a longer text
    // comes back empty. The length is passed on because the buffer is then unspecified.
    std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &parts);
    return std::string(buffer, n);
}

std::string VukoDate::getFormatted() const { return getFormatted("%d.%m.%Y %H:%M:%S"); }

// Expects year, month, day, hour, minute and second without separators, and changes the date only
// on success. "20240229123000" is accepted, "20230229123000" refused because that February has 28
// days.
bool parseTimeStamp(const std::string& stamp, VukoDate& date) {
    if (stamp.size() != 14) return false;
    for (char c : stamp) {
        if (c < '0' || c > '9') return false;
    }
    // Digits only (checked above): read in place.
    auto field = [&stamp](std::size_t pos, std::size_t len) {
        int value = 0;
        for (std::size_t i = pos; i < pos + len; ++i) value = value * 10 + (stamp[i] - '0');
        return value;
    };
    int year = field(0, 4), month = field(4, 2), day = field(6, 2);
    int hour = field(8, 2), minute = field(10, 2), second = field(12, 2);
    // The month is tested first, so the short-circuit keeps a bad one from reaching the day table.
    // Hours, minutes and seconds need no lower bound, as digits can't give negatives.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return false;
    }
    date = VukoDate(year, month, day, hour, minute, second);
    return true;
}

}  // namespace date
}  // namespace util

namespace standin {

void setFixedNow(const vuko::util::date::VukoDate& now) {
    // Keeps its own copy, so the caller's date may go away afterwards.
    vuko::util::date::fixedNow().reset(new vuko::util::date::VukoDate(now));
}

void clearFixedNow() { vuko::util::date::fixedNow().reset(); }

}  // namespace standin
}  // namespace vuko
