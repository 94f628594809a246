#include "platform/VukoXPath.h"

#include <boost/make_shared.hpp>

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {
namespace util {

namespace {
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

VukoXPath::VukoXPath() : index(0), dirty(true), textKnown(true) {}

VukoXPath::VukoXPath(const std::string& elementName, int elementIndex)
    : name(elementName), index(elementIndex), dirty(true), textKnown(false) {}

VukoXPath::~VukoXPath() {}

void VukoXPath::push(const std::string& elementName) {
    VukoXPath& parent = children.empty() ? *this : *children.back();
    int elementIndex = parent.incrementCounter(elementName);
    boost::shared_ptr<VukoXPath> entry = boost::make_shared<VukoXPath>(elementName, elementIndex);
    children.push_back(entry);
    // Only the new step is appended; the dirty flag stays as it is.
    path += entry->getXPath();
}

void VukoXPath::pop() {
    if (children.empty()) {
        return;
    }
    const std::string& entryText = children.back()->getXPath();
    // The innermost element's step is the tail of the up-to-date path text and is cut off
    // there; an earlier occurrence of the same step belongs to an outer element. A cached
    // text that does not end with the step is rebuilt from the stack first, which always
    // ends with it, so balanced push and pop never fail.
    if (!endsWith(path, entryText)) {
        dirty = true;
        textKnown = false;
        getXPath();
    }
    path.erase(path.size() - entryText.size());
    children.pop_back();
    dirty = true;
}

int VukoXPath::getCounter(const std::string& childName) {
    std::map<std::string, int>::const_iterator it = counters.find(childName);
    return it == counters.end() ? 0 : it->second;
}

int VukoXPath::incrementCounter(const std::string& childName) {
    dirty = true;
    return ++counters[childName];
}

const std::string& VukoXPath::getXPath() {
    // Push and pop keep the text up to date; only a new step has to be written once.
    if (!dirty || textKnown) {
        dirty = false;
        return path;
    }
    path.clear();
    if (!name.empty() && index > 0) {
        const std::string number = vuko::vukoutil::int2String(index);
        path.reserve(name.size() + number.size() + 3);
        path += '/';
        path += name;
        path += '[';
        path += number;
        path += ']';
    }
    for (const boost::shared_ptr<VukoXPath>& entry : children) {
        path += entry->getXPath();
    }
    dirty = false;
    textKnown = true;
    return path;
}

bool VukoXPath::isDirty() { return dirty; }

}  // namespace util
}  // namespace xml
}  // namespace vuko
