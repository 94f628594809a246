#ifndef VUKO_TESTS_SUPPORT_ICUTEXT_H
#define VUKO_TESTS_SUPPORT_ICUTEXT_H

#include <string>

#include <unicode/ucnv.h>

namespace vuko_test {

// ICU's own one-shot conversion of text with the converter's callbacks and a flush at the
// end; empty when ICU reports a failure.
std::string icuEncoded(UConverter* converter, const std::u16string& text);

// The UTF-16 text as UTF-8; empty when ICU reports a failure.
std::string utf8Of(const std::u16string& text);

}  // namespace vuko_test

#endif
