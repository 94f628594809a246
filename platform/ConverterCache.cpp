#include "platform/ConverterCache.h"

#include <functional>

#include <boost/shared_ptr.hpp>

#include "vukoutil/VukoHashmap.h"

#include <unicode/ucnv_cb.h>

namespace {

using ConverterMap = vuko::common::VukoHashmap<std::string, boost::shared_ptr<UConverter>,
                                               vuko::common::hash<std::string>, std::equal_to<std::string>>;

// Built empty at load; destroying it at exit closes every cached converter.
ConverterMap converterCache(11);

}  // namespace

// ICU's own substituting callback skips a default-ignorable character the code page lacks
// (U+200B, U+FEFF ...) instead of substituting it; this one substitutes every such character.
void substituteEveryCharacter(const void* /*context*/, UConverterFromUnicodeArgs* args, const UChar* /*units*/,
                              int32_t /*length*/, UChar32 /*codePoint*/, UConverterCallbackReason reason,
                              UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) {
        return;  // reset, close or clone: nothing to write
    }
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, status);
}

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
    UErrorCode callbackStatus = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, substituteEveryCharacter, nullptr, nullptr, nullptr, &callbackStatus);
    converterCache.emplace(name, boost::shared_ptr<UConverter>(converter, ucnv_close));
    ucnv_reset(converter);
    return converter;
}
