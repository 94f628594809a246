#ifndef VUKOUTIL_VUKODATE_H
#define VUKOUTIL_VUKODATE_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace util {
namespace date {

class VUKOUTIL_EXPORT SimpleDate {
public:
    SimpleDate(int year = 1970, int month = 1, int day = 1);
    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    int getDay() const { return day_; }
    std::string getFormat_Y() const;  // four digits
    std::string getFormat_m() const;  // two digits
    std::string getFormat_d() const;  // two digits

private:
    int year_;
    int month_;
    int day_;
};

class VUKOUTIL_EXPORT SimpleTime {
public:
    SimpleTime(int hour = 0, int minute = 0, int second = 0);
    int getHour() const { return hour_; }
    int getMinute() const { return minute_; }
    int getSecond() const { return second_; }
    std::string getFormat_H() const;  // two digits each
    std::string getFormat_M() const;
    std::string getFormat_S() const;

private:
    int hour_;
    int minute_;
    int second_;
};

// A local date and time, read from the clock once at construction.
class VUKOUTIL_EXPORT VukoDate {
public:
    VukoDate();
    VukoDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    virtual ~VukoDate();

    const SimpleDate& getDate() const { return date_; }
    const SimpleTime& getTime() const { return time_; }
    // strftime-style; "%Y%m%d", "%H%M%S" and the like.
    std::string getFormatted(const std::string& format) const;
    // "%d.%m.%Y %H:%M:%S"
    std::string getFormatted() const;

private:
    SimpleDate date_;
    SimpleTime time_;
};

// Reads a 14-character stamp "YYYYMMDDHHMMSS" into date; false (date unchanged)
// when the text is not a valid stamp.
VUKOUTIL_EXPORT bool parseTimeStamp(const std::string& stamp, VukoDate& date);

}  // namespace date
}  // namespace util
}  // namespace vuko

#endif
