#include "platform/ConverterCache.h"

#include <functional>

#include <boost/shared_ptr.hpp>

#include "vukoutil/VukoHashmap.h"

namespace {

using ConverterMap = vuko::common::VukoHashmap<std::string, boost::shared_ptr<UConverter>,
                                                vuko::common::hash<std::string>, std::equal_to<std::string>>;

// Built empty at load; destroying it at exit closes every cached converter.
ConverterMap converterCache(11);

}  // namespace

UConverter* getConverter(const std::string& name, UErrorCode& status) {
    ConverterMap::iterator found = converterCache.find(name);
    if (found != converterCache.end()) {
        ucnv_reset(found->second.get());
        return found->second.get();
    }
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    if (converter == nullptr) {
        // Not expected from ICU; keep the promise that null comes with a failure status.
        status = U_MISSING_RESOURCE_ERROR;
        return nullptr;
    }
    converterCache.emplace(name, boost::shared_ptr<UConverter>(converter, ucnv_close));
    ucnv_reset(converter);
    return converter;
}
