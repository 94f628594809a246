/*
 * Collects bytes in separately allocated chunks that size adds up and copyTo joins in order.
 * Appending 3 and then 5 bytes to a new buffer gives nodes with counts 3, 5 and 0, so size returns
 * 8 and copyTo needs a capacity of at least 8.
 */
#include "platform/CBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vuko {
namespace vukoxml {

CBuffer::CBuffer() : previous(nullptr), next(nullptr), data(nullptr), count(0) {}

CBuffer::~CBuffer() {
    // Delete the rest of the list iteratively, so that a long list cannot exhaust the stack.
    CBuffer* node = next;
    next = nullptr;
    while (node != nullptr) {
        CBuffer* following = node->next;
        // Unlinked before the delete, so that the node's own destructor finds no successor and
        // does not recurse.
        node->next = nullptr;
        delete node;
        node = following;
    }
    std::free(data);
    data = nullptr;
    previous = nullptr;
    count = 0;
}

CBuffer* CBuffer::appendChunk(const void* bytes, int length) {
    CBuffer* last = this;
    while (last->next != nullptr) last = last->next;
    // A zero length allocates nothing but still adds a node, whose data stays null.
    if (length > 0) {
        last->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
        if (last->data == nullptr) throw std::bad_alloc();
        std::memcpy(last->data, bytes, static_cast<std::size_t>(length));
    }
    last->count = length;
    CBuffer* empty = new CBuffer();
    empty->previous = last;
    last->next = empty;
    return empty;
}

int CBuffer::append(const void* bytes, int length) {
    appendChunk(bytes, length);
    return 0;
}

long CBuffer::size() const {
    long total = 0;
    for (const CBuffer* node = this; node != nullptr; node = node->next) total += node->count;
    return total;
}

int CBuffer::copyTo(void* target, long capacity) const {
    // Checked before the first byte is written, so a target that is too small stays unchanged.
    if (size() > capacity) return -1;
    char* out = static_cast<char*>(target);
    for (const CBuffer* node = this; node != nullptr; node = node->next) {
        if (node->count > 0) {
            std::memcpy(out, node->data, static_cast<std::size_t>(node->count));
            out += node->count;
        }
    }
    return 0;
}

}  // namespace vukoxml
}  // namespace vuko
