#ifndef VUKOXML_PLATFORM_VUKOXPATH_H
#define VUKOXML_PLATFORM_VUKOXPATH_H

#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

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
    // The path text of the open elements, outermost first (rebuilt when dirty).
    virtual const std::string& getXPath();
    virtual bool isDirty();

private:
    std::string name;
    int index;
    std::map<std::string, int> counters;
    std::vector<boost::shared_ptr<VukoXPath> > children;
    std::string path;
    bool dirty;
    // The text is that of the open elements (dirty then only tells the callers of a change).
    bool textKnown;
};

}  // namespace util
}  // namespace xml
}  // namespace vuko

#endif
