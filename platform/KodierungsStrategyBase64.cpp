#include "platform/KodierungsStrategyBase64.h"

#include <vector>

#include "vukoutil/BaseEncode.h"
#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace vukoxml {

namespace {
const int LINE_LENGTH = 64;
}

const int KodierungsStrategyBase64::CHUNK_SIZE;

KodierungsStrategyBase64::KodierungsStrategyBase64() : KodierungsStrategy(BASE64, "base64") {}

KodierungsStrategyBase64::~KodierungsStrategyBase64() {}

int KodierungsStrategyBase64::encode(std::istream& input, std::ostream& output) {
    std::vector<char> chunk(static_cast<std::size_t>(CHUNK_SIZE));
    // Sized for the encoder's real output of a full chunk, line breaks included.
    std::vector<char> encoded(vuko::vukoutil::BaseEncode::Base64EncodedLength(chunk.size(), LINE_LENGTH));
    for (;;) {
        if (!input.good()) {
            if (input.eof()) {
                output.flush();
                return 0;
            }
            return VUKO_ALLGEMEINER_FEHLER;
        }
        input.read(chunk.data(), CHUNK_SIZE);
        const int count = static_cast<int>(input.gcount());
        const int length = vuko::vukoutil::BaseEncode::Base64Encode(
            encoded.data(), reinterpret_cast<const unsigned char*>(chunk.data()), count, LINE_LENGTH);
        output.write(encoded.data(), length);
        if (output.fail()) {  // fail() covers the bad flag too
            return VUKO_ALLGEMEINER_FEHLER;
        }
    }
}

int KodierungsStrategyBase64::decode(std::istream& /*input*/, std::ostream& /*output*/) {
    return VUKO_NICHT_IMPLEMENTIERT;
}

}  // namespace vukoxml
}  // namespace vuko
