#include "platform/KodierungsStrategyBase64.h"

#include <algorithm>
#include <cstring>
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
    // Each chunk is encoded without breaks, then broken into lines that run on from the
    // previous chunk, so that the chunks join into the line layout of the whole input.
    std::vector<char> flat(vuko::vukoutil::BaseEncode::Base64EncodedLength(chunk.size(), 0));
    std::vector<char> encoded(flat.size() + flat.size() / LINE_LENGTH + 2);
    std::size_t column = 0;  // characters on the current line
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
        const std::size_t length = static_cast<std::size_t>(vuko::vukoutil::BaseEncode::Base64Encode(
            flat.data(), reinterpret_cast<const unsigned char*>(chunk.data()), count, 0));
        std::size_t written = 0;
        for (std::size_t i = 0; i < length;) {
            if (column == static_cast<std::size_t>(LINE_LENGTH)) {
                encoded[written++] = '\n';
                column = 0;
            }
            const std::size_t piece = std::min(static_cast<std::size_t>(LINE_LENGTH) - column, length - i);
            std::memcpy(encoded.data() + written, flat.data() + i, piece);
            written += piece;
            i += piece;
            column += piece;
        }
        output.write(encoded.data(), static_cast<std::streamsize>(written));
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
