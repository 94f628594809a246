#ifndef VUKOXML_PLATFORM_CBUFFER_H
#define VUKOXML_PLATFORM_CBUFFER_H

namespace vuko {
namespace vukoxml {

// One node of a singly linked list of byte chunks, used through its head. The last node
// is always empty: appending fills it and hangs a new empty node after it.
class CBuffer {
public:
    CBuffer();
    virtual ~CBuffer();

    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Appends a copy of the bytes as a new chunk; returns 0.
    int append(const void* bytes, int count);
    // The same, returning the new (empty) last node, so that a caller that appends many
    // chunks can go on from there instead of walking the list from its head every time.
    CBuffer* appendChunk(const void* bytes, int count);
    // Total number of bytes of this node and every node after it.
    long size() const;
    // Copies every chunk in order to target; -1 without copying when they exceed capacity.
    int copyTo(void* target, long capacity) const;

private:
    CBuffer* previous;
    CBuffer* next;
    char* data;
    int count;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
