#ifndef VUKOXML_PLATFORM_VUKOXPATH_H
#define VUKOXML_PLATFORM_VUKOXPATH_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vuko {
namespace xml {
namespace util {

// Follows a streaming parser's position as the path text /name[index]/name[index]...,
// where index is the element's 1-based position among same-named siblings. The root
// (empty name, index 0) keeps the stack of open elements; push and pop are called on it.
class VukoXPath {
public:
    VukoXPath();
    VukoXPath(const std::string& name, int index);
    virtual ~VukoXPath();

    // Opens an element under the innermost open one.
    virtual void push(const std::string& name);
    // Closes the innermost open element; does nothing when none is open.
    virtual void pop();
    // How many children of that name this node has opened; 0 when none.
    virtual int getCounter(const std::string& name);
    // Counts one more child of that name and returns the new count.
    virtual int incrementCounter(const std::string& name);
    // The path text of the open elements, outermost first.
    virtual const std::string& getXPath();
    // The same text, read without touching the dirty mark.
    const std::string& getXPath() const;
    virtual bool isDirty();

private:
    // The count of one child name under one occurrence of a parent: the parent's depth
    // (0: this node) and its serial number, unique per opened element.
    struct Count {
        std::size_t depth;
        unsigned long serial;
        int count;
    };
    // An open element: its serial number, its name (a position in names) and index, and
    // the path length up to its step once the step is written.
    struct Open {
        unsigned long serial;
        std::size_t name;
        int index;
        mutable std::size_t pathEnd;
    };

    // The count of `childName` under the innermost open element (or this node), made when
    // missing; entries of parents closed since are dropped on the way. position is the
    // name's place in names.
    int& innermostCount(std::size_t position);
    // The count entry of this node's own children, or null.
    Count* ownCount(const std::string& childName);
    // The place of a child name in names; made when missing and `make` is set, else NONE.
    std::size_t placeOf(const std::string& childName, bool make);

    // A child name seen so far with its stack of counts, deepest parent last (at most one
    // entry per depth).
    struct Name {
        std::string text;
        std::vector<Count> counts;
    };
    std::vector<Name> names;
    // The place of each name in names (the standard hash over the whole name, compared in full).
    std::unordered_map<std::string, std::size_t> places;
    std::vector<Open> open;
    // The text is written when it is asked for: the steps of the first `written` open
    // elements stand in it (readers that never ask pay nothing per element for it).
    mutable std::string path;
    mutable std::size_t written;
    // The length of this node's own step (a node made with a name), where the open ones start.
    std::size_t ownLength;
    unsigned long serials;
    bool dirty;
};

}  // namespace util
}  // namespace xml
}  // namespace vuko

#endif
