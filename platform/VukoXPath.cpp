#include "platform/VukoXPath.h"

#include <algorithm>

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
const std::size_t NONE = static_cast<std::size_t>(-1);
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

std::size_t VukoXPath::placeOf(const std::string& childName, bool make) {
    const auto found = places.find(childName);
    if (found != places.end()) return found->second;
    if (!make) return NONE;
    places.emplace(childName, names.size());
    try {
        names.push_back(Name{childName, std::vector<Count>()});
    } catch (...) {
        places.erase(childName);
        throw;
    }
    return names.size() - 1;
}

VukoXPath::Count* VukoXPath::ownCount(const std::string& childName) {
    const std::size_t position = placeOf(childName, false);
    if (position == NONE || names[position].counts.empty()) return nullptr;
    // This node's entry is the first of the stack when there is one.
    Count& first = names[position].counts.front();
    return first.depth == 0 ? &first : nullptr;
}

int& VukoXPath::innermostCount(std::size_t position) {
    const std::size_t depth = open.size();
    const unsigned long serial = open.empty() ? 0 : open.back().serial;
    std::vector<Count>& stack = names[position].counts;
    // Deeper entries belong to parents closed since; so does an entry of this depth that
    // another occurrence of the parent made.
    while (!stack.empty() &&
           (stack.back().depth > depth || (stack.back().depth == depth && stack.back().serial != serial))) {
        stack.pop_back();
    }
    if (stack.empty() || stack.back().depth != depth) {
        stack.push_back(Count{depth, serial, 0});
    }
    return stack.back().count;
}

void VukoXPath::push(const std::string& elementName) {
    const std::size_t position = placeOf(elementName, true);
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
    std::vector<Count>& stack = names[placeOf(childName, true)].counts;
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
