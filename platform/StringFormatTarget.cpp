/*
 * Receives serialised bytes and either appends them to a string at once or gathers them in a block
 * for the encoder. The pointer set at construction decides between the two for the object's whole
 * life. In encoder mode a last, partly filled block leaves only through finish(), so that call has
 * to follow the final write.
 */
#include "platform/StringFormatTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/XmlOutputEncoder.h"

namespace vuko {
namespace vukoxml {

namespace {
// Units collected before they go to the encoder.
const std::size_t UNITS_AT_A_TIME = 16384;
}  // namespace

StringFormatTarget::StringFormatTarget(std::string& out) : text(&out), encoder(nullptr), used(0) {}

StringFormatTarget::StringFormatTarget(XmlOutputEncoder& unitEncoder)
    : text(nullptr), encoder(&unitEncoder), collected(UNITS_AT_A_TIME), used(0) {}

void StringFormatTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const) {
    if (text != nullptr) {
        text->append(reinterpret_cast<const char*>(toWrite), count);
        return;
    }
    unsigned char* const buffer = reinterpret_cast<unsigned char*>(collected.data());
    const std::size_t capacity = collected.size() * 2;
    // Strictly less: a piece that would fill the 32768 bytes exactly goes to the loop instead,
    // which hands the block over, so used stays below capacity between calls.
    if (count < capacity - used) {
        std::memcpy(buffer + used, toWrite, count);  // the usual small piece
        used += count;
        return;
    }
    const XMLByte* bytes = toWrite;
    std::size_t left = count;
    while (left > 0) {
        const std::size_t n = std::min(left, capacity - used);
        std::memcpy(buffer + used, bytes, n);
        used += n;
        bytes += n;
        left -= n;
        if (used == capacity) {
            handOver();
        }
    }
}

void StringFormatTarget::finish() {
    if (encoder != nullptr) {
        handOver();
    }
}

void StringFormatTarget::handOver() {
    encoder->write(collected.data(), used / 2);
    used = 0;
}

}  // namespace vukoxml
}  // namespace vuko
