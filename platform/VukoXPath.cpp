#include "platform/VukoXPath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vuko {
namespace xml {
namespace util {

namespace {
// Appends "/name[index]", put together on the stack when it is short.
void appendStep(std::string& path, const std::string& name, int index) {
    char digits[16];
    char* const end = digits + sizeof digits;
    char* first = end;
    unsigned value = static_cast<unsigned>(index);
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const std::size_t numberLength = static_cast<std::size_t>(end - first);
    char step[128];
    if (name.size() + numberLength + 3 > sizeof step) {
        path += '/';
        path += name;
        path += '[';
        path.append(first, numberLength);
        path += ']';
        return;
    }
    char* out = step;
    *out++ = '/';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '[';
    out = std::copy(first, end, out);
    *out++ = ']';
    path.append(step, static_cast<std::size_t>(out - step));
}
// A hash of a name from its length and its first and last eight bytes (all of a name of up
// to sixteen bytes); names that share those are told apart by the comparison after it.
std::size_t nameHash(const std::string& name) {
    const std::size_t length = name.size();
    const char* bytes = name.data();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (length >= 8) {
        std::memcpy(&first, bytes, 8);
        std::memcpy(&last, bytes + length - 8, 8);
    } else {
        for (std::size_t i = 0; i < length; ++i) {
            first |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
    }
    std::uint64_t h = (length * 0x9E3779B97F4A7C15ULL) ^ (first * 0xC2B2AE3D27D4EB4FULL);
    h ^= (last + 0x165667B19E3779F9ULL) * 0x27D4EB2F165667C5ULL;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBULL;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
}
}  // namespace

VukoXPath::VukoXPath() : written(0), ownLength(0), serials(0), dirty(true) {}

VukoXPath::VukoXPath(const std::string& elementName, int elementIndex)
    : written(0), ownLength(0), serials(0), dirty(true) {
    if (!elementName.empty() && elementIndex > 0) {
        appendStep(path, elementName, elementIndex);
    }
    ownLength = path.size();
}

VukoXPath::~VukoXPath() {}

std::vector<VukoXPath::Count>* VukoXPath::countsOf(const std::string& childName, bool make, std::size_t* position) {
    const std::size_t hash = nameHash(childName);
    std::size_t mask = slots.size() - 1;
    std::size_t i = hash & mask;
    if (!slots.empty()) {
        for (; slots[i].position != 0; i = (i + 1) & mask) {
            if (slots[i].hash != hash) continue;
            Name& known = names[slots[i].position - 1];
            if (known.text == childName) {
                if (position != nullptr) *position = slots[i].position - 1;
                return &known.counts;
            }
        }
    }
    if (!make) return nullptr;
    if ((names.size() + 1) * 4 > slots.size()) {
        // A quarter full at most: grow and place every name again.
        slots.assign(slots.empty() ? 128 : slots.size() * 2, Slot{0, 0});
        mask = slots.size() - 1;
        for (std::size_t n = 0; n < names.size(); ++n) {
            std::size_t j = names[n].hash & mask;
            while (slots[j].position != 0) j = (j + 1) & mask;
            slots[j] = Slot{names[n].hash, n + 1};
        }
        i = hash & mask;
        while (slots[i].position != 0) i = (i + 1) & mask;
    }
    names.push_back(Name{childName, hash, std::vector<Count>()});
    slots[i] = Slot{hash, names.size()};
    if (position != nullptr) *position = names.size() - 1;
    return &names.back().counts;
}

VukoXPath::Count* VukoXPath::ownCount(const std::string& childName) {
    std::vector<Count>* counts = countsOf(childName, false);
    if (counts == nullptr || counts->empty()) return nullptr;
    // This node's entry is the first of the stack when there is one.
    Count& first = counts->front();
    return first.depth == 0 ? &first : nullptr;
}

int& VukoXPath::innermostCount(std::size_t position) {
    const std::size_t depth = open.size();
    const unsigned long serial = open.empty() ? 0 : open.back().serial;
    std::vector<Count>& stack = names[position].counts;
    // Deeper entries belong to parents closed since; so does an entry of this depth that
    // another occurrence of the parent made.
    while (!stack.empty() && (stack.back().depth > depth || (stack.back().depth == depth && stack.back().serial != serial))) {
        stack.pop_back();
    }
    if (stack.empty() || stack.back().depth != depth) {
        stack.push_back(Count{depth, serial, 0});
    }
    return stack.back().count;
}

void VukoXPath::push(const std::string& elementName) { pushName(elementName); }

std::size_t VukoXPath::pushName(const std::string& elementName) {
    std::size_t position = 0;
    countsOf(elementName, true, &position);
    pushAt(position);
    return position;
}

void VukoXPath::pushAt(std::size_t position) {
    // Only the root's own counters make the text dirty; the new step is written when asked for.
    if (open.empty()) dirty = true;
    const int elementIndex = ++innermostCount(position);
    open.push_back(Open{++serials, position, elementIndex, 0});
}

void VukoXPath::pop() {
    if (open.empty()) {
        return;
    }
    open.pop_back();
    if (written > open.size()) written = open.size();
    dirty = true;
}

int VukoXPath::getCounter(const std::string& childName) {
    const Count* entry = ownCount(childName);
    return entry == nullptr ? 0 : entry->count;
}

int VukoXPath::incrementCounter(const std::string& childName) {
    dirty = true;
    Count* entry = ownCount(childName);
    if (entry != nullptr) return ++entry->count;
    // No entry of this node yet: it goes first, below those of open elements.
    std::vector<Count>& stack = *countsOf(childName, true);
    stack.insert(stack.begin(), Count{0, 0, 1});
    return 1;
}

const std::string& VukoXPath::getXPath() {
    dirty = false;
    return static_cast<const VukoXPath&>(*this).getXPath();
}

const std::string& VukoXPath::getXPath() const {
    // The steps of closed elements go, those of elements opened since are written.
    path.erase(written == 0 ? ownLength : open[written - 1].pathEnd);
    for (; written < open.size(); ++written) {
        const Open& element = open[written];
        appendStep(path, names[element.name].text, element.index);
        element.pathEnd = path.size();
    }
    return path;
}

bool VukoXPath::isDirty() { return dirty; }

}  // namespace util
}  // namespace xml
}  // namespace vuko
