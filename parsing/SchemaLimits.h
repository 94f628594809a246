#ifndef VUKOXML_PARSING_SCHEMALIMITS_H
#define VUKOXML_PARSING_SCHEMALIMITS_H

#include <map>
#include <string>
#include <vector>

#include "vukoxml/VukoException.h"

namespace vuko {
namespace xml {

// What a caller's schema file may hold before the platform compiles it. The platform builds
// one content-model node per occurrence a bound allows, compiles nested schema elements by
// recursion and matches patterns by backtracking: beyond these bounds it exhausts memory or
// its stack, or runs for minutes, instead of answering.
struct SchemaLimits {
    // Largest minOccurs or maxOccurs, and largest product of the bounds of nested particles
    // within one schema document (a content model of at most this many nodes). Other
    // validators stop at 5,000 nodes; the service's own data-collection schema allows 10,000
    // ids in one request, so that is the bound here.
    static const unsigned long MAX_OCCURS = 10000;
    // Deepest nesting of elements in a schema document.
    static const unsigned MAX_NESTING = 512;
};

// The group definitions and group references of one schema load, gathered across its files,
// so that a reference is held to the limits with a group that another file defines.
struct SchemaGroups {
    struct Reference {
        std::string group;
        std::string owner;  // the group whose definition holds the reference, or empty
        unsigned long long product;
        std::string systemId;
        long line;
        long column;
    };
    // The largest product of the bounds within each group definition, by local name.
    std::map<std::string, unsigned long long> ownProducts;
    std::vector<Reference> references;
    // The indexes of the references within each group definition.
    std::map<std::string, std::vector<std::size_t>> referencesOf;
};

// Scans the bytes of one schema document (any encoding the platform reads) against
// SchemaLimits, and refuses patterns whose matching takes exponential time: a group under
// an unbounded quantifier ("*", "+", "{n,}") that itself holds an unbounded quantifier, as
// in "(a*)*", or two alternatives of which one begins with the other, as in "(a|aa)*".
// Returns the empty text when the document is within the limits, otherwise the reason
// with line and column; a document that is not well-formed is left to the compilation.
// targetNamespace, when given, receives the targetNamespace attribute of the root element.
// groups, when given, gathers the groups of the load's earlier files and receives this one's.
std::string schemaLimitViolation(const std::string& bytes, const std::string& systemId,
                                 std::string* targetNamespace = nullptr, SchemaGroups* groups = nullptr);

// A schema load refused by the scan; the validator hands it on as a VukoException 610301001.
class SchemaRefusal : public ::VukoException {
public:
    explicit SchemaRefusal(const std::string& reason) : ::VukoException(reason, VUKO_XML_FEHLER) {}
};

// The pattern rule alone: the reason a pattern is refused, or the empty text.
std::string patternViolation(const std::string& pattern);

}  // namespace xml
}  // namespace vuko

#endif
