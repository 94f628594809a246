#ifndef VUKOXML_PLATFORM_KODIERUNGSSTRATEGYBASE64_H
#define VUKOXML_PLATFORM_KODIERUNGSSTRATEGYBASE64_H

#include "platform/KodierungsStrategy.h"

namespace vuko {
namespace vukoxml {

// Base64 in lines of 64 characters, written chunk by chunk (chunks of a multiple of
// three bytes, so the chunks join into the Base64 text of the whole input, and the lines
// run on across the chunks).
class KodierungsStrategyBase64 : public KodierungsStrategy {
public:
    // Bytes read and encoded per pass: 3 x 2728, so no full chunk ends in padding.
    static const int CHUNK_SIZE = 8184;

    KodierungsStrategyBase64();
    ~KodierungsStrategyBase64() override;

    // 0 at the end of the input; 610001001 when the input fails without reaching its end
    // or the output fails.
    int encode(std::istream& input, std::ostream& output) override;
    // Not implemented: 610001018, streams untouched.
    int decode(std::istream& input, std::ostream& output) override;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
