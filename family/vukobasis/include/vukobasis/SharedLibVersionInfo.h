#ifndef VUKOBASIS_SHAREDLIBVERSIONINFO_H
#define VUKOBASIS_SHAREDLIBVERSIONINFO_H

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

// The list ids of the installed-library query. Note the outer namespace: from inside
// namespace vuko write ::vukobasis::vuko::data::VukoBinaryListId.
namespace vukobasis {
namespace vuko {
namespace data {
enum VukoBinaryListId : int {
    VUKO_BINARY_LIST_ALLE = 1,
    VUKO_BINARY_LIST_MINDESTVERSION = 2  // the list the transfer header's creation block asks for
};
}  // namespace data
}  // namespace vuko
}  // namespace vukobasis

// One installed library: whether its version could be read, the version text, a further
// text, the library name and a number. Ordered by number, then name, version and text.
struct VUKOBASIS_EXPORT SharedLibVersioninfoType {
    bool flag;
    std::string version;
    std::string text;
    std::string libName;
    int nummer;

    bool operator<(const SharedLibVersioninfoType& other) const;
};

// The installed libraries; either pointer may be null. May throw.
// Default: one record {true, "1.0.0", "", "vukobasis", 1}.
VUKOBASIS_EXPORT std::set<SharedLibVersioninfoType> getSharedLibVersionInfo(
    ::vukobasis::vuko::data::VukoBinaryListId listId, Unterfallart* unterfallart,
    Veranlagungszeitraum* veranlagungszeitraum);

#endif
