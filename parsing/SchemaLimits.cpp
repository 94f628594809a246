#include "parsing/SchemaLimits.h"

#include <map>
#include <memory>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/ReserveMemoryManager.h"
#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

const unsigned long SchemaLimits::MAX_OCCURS;
const unsigned SchemaLimits::MAX_NESTING;

namespace {

const char* const XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";
const std::string PRODUCT_REASON = "die Vorkommen der geschachtelten Partikel ergeben mehr als ";

bool isParticle(const std::string& name) {
    return name == "element" || name == "sequence" || name == "choice" || name == "all" || name == "group" ||
           name == "any";
}

// The number an occurrence bound states; "unbounded" and what is no number count as one
// (the platform loops over them instead of expanding them, or refuses them itself).
unsigned long long occurrences(const std::string& text) {
    const std::string value = vuko::vukoutil::trim(text, " \t\r\n");
    if (value.empty()) {
        return 1;
    }
    unsigned long long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return 1;
        }
        number = number * 10 + static_cast<unsigned long long>(c - '0');
        if (number > SchemaLimits::MAX_OCCURS) {
            return SchemaLimits::MAX_OCCURS + 1;  // the bound is passed; the exact value does not matter
        }
    }
    return number;
}

// One group of a pattern while it is read: whether it holds an unbounded quantifier, and the
// literal text of each alternative (or that an alternative is not a plain literal).
struct PatternGroup {
    bool holdsUnbounded = false;
    std::vector<std::string> literals;
    std::vector<bool> plain;
    void branch() {
        literals.emplace_back();
        plain.push_back(true);
    }
    PatternGroup() { branch(); }
    // Whether one non-empty plain alternative begins with another.
    bool ambiguous() const {
        for (std::size_t i = 0; i < literals.size(); ++i) {
            for (std::size_t j = 0; j < literals.size(); ++j) {
                if (i != j && plain[i] && plain[j] && !literals[i].empty() && !literals[j].empty() &&
                    literals[j].compare(0, literals[i].size(), literals[i]) == 0 &&
                    (literals[i].size() < literals[j].size() || i < j)) {
                    return true;
                }
            }
        }
        return false;
    }
};

// The quantifier at position at, if any: its length and whether it is unbounded.
std::size_t quantifierAt(const std::string& pattern, std::size_t at, bool& unbounded) {
    if (at >= pattern.size()) {
        return 0;
    }
    const char c = pattern[at];
    if (c == '*' || c == '+') {
        unbounded = true;
        return 1;
    }
    if (c == '?') {
        unbounded = false;
        return 1;
    }
    if (c == '{') {
        const std::size_t close = pattern.find('}', at);
        if (close == std::string::npos) {
            return 0;
        }
        const std::string inner = pattern.substr(at + 1, close - at - 1);
        const std::size_t comma = inner.find(',');
        unbounded = comma != std::string::npos && vuko::vukoutil::trim(inner.substr(comma + 1), " ").empty();
        return close - at + 1;
    }
    return 0;
}

// The end of a character class that begins at "[" (one past its "]"); classes may hold
// escapes and a subtracted class ("[a-z-[aeiou]]").
std::size_t endOfClass(const std::string& pattern, std::size_t at) {
    int depth = 0;
    for (; at < pattern.size(); ++at) {
        if (pattern[at] == '\\') {
            ++at;
        } else if (pattern[at] == '[') {
            ++depth;
        } else if (pattern[at] == ']' && --depth == 0) {
            return at + 1;
        }
    }
    return pattern.size();
}

// Whether an escape names one character (then it is a literal) or a class.
bool isSingleCharacterEscape(char c) { return std::string("nrt\\|.?*+(){}-[]^").find(c) != std::string::npos; }

// Limits that a start tag of the schema document passes, or the reason it does not.
class LimitScan : public xercesc::DefaultHandler {
public:
    LimitScan(const std::string& id, SchemaGroups* loadGroups)
        : systemId(id), locator(nullptr), groups(loadGroups != nullptr ? *loadGroups : ownGroups) {
        products.push_back(1);
    }

    void setDocumentLocator(const xercesc::Locator* const where) override { locator = where; }

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        if (!violation.empty()) {
            return;
        }
        if (products.size() == 1 && !rootSeen) {
            rootSeen = true;
            rootNamespace = value(attributes, "targetNamespace");
        }
        unsigned long long product = products.back();
        if (products.size() > SchemaLimits::MAX_NESTING) {
            refuse(nestingReason());
            return;
        }
        if (StrX(uri).toString() == XSD_NAMESPACE) {
            const std::string name = StrX(localname).toString();
            if (isParticle(name)) {
                unsigned long long largest = 1;
                for (const char* bound : {"minOccurs", "maxOccurs"}) {
                    const std::string text = value(attributes, bound);
                    const unsigned long long n = occurrences(text);
                    if (n > SchemaLimits::MAX_OCCURS) {
                        refuse(std::string(bound) + "=\"" + text + "\" liegt jenseits der Grenze von " + limitText());
                        return;
                    }
                    largest = n > largest ? n : largest;
                }
                product *= largest;
                if (product > SchemaLimits::MAX_OCCURS) {
                    refuse(PRODUCT_REASON + limitText());
                    return;
                }
                noteGroup(name, attributes, product);
            } else if (name == "pattern") {
                const std::string pattern = value(attributes, "value");
                const std::string reason = patternViolation(pattern);
                if (!reason.empty()) {
                    refuse("das Muster '" + pattern + "' " + reason);
                    return;
                }
            }
        }
        products.push_back(product);
    }

    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const) override {
        if (products.size() > 1) {
            products.pop_back();
        }
        if (products.size() == 2 && StrX(uri).toString() == XSD_NAMESPACE && StrX(localname).toString() == "group") {
            definedGroup.clear();
        }
    }

    // A group reference multiplies the group's content model by its own bounds: the product
    // of each reference from a content model, through the groups it reaches, is held to the
    // same limit once the whole document is read.
    void endDocument() override {
        // Definitions of this file may complete references of the load's earlier files.
        groupProducts.clear();
        for (const SchemaGroups::Reference& reference : groups.references) {
            if (!violation.empty()) {
                return;
            }
            if (!reference.owner.empty()) {
                continue;
            }
            const unsigned long long product = reference.product * groupProduct(reference.group, 0);
            if (chainTooDeep) {
                refuseAt(reference.systemId, reference.line, reference.column, nestingReason());
            } else if (product > SchemaLimits::MAX_OCCURS) {
                refuseAt(reference.systemId, reference.line, reference.column, PRODUCT_REASON + limitText());
            }
        }
    }

    const std::string& result() const { return violation; }
    const std::string& targetNamespace() const { return rootNamespace; }
    bool stopped() const { return !violation.empty(); }

private:
    static std::string nestingReason() {
        return "die Schachtelung der Schemaelemente ist tiefer als die Grenze von " +
               vuko::vukoutil::long2String(static_cast<long>(SchemaLimits::MAX_NESTING)) + " Ebenen";
    }

    static std::string limitText() {
        return vuko::vukoutil::long2String(static_cast<long>(SchemaLimits::MAX_OCCURS)) + " Knoten je Inhaltsmodell";
    }

    static std::string value(const xercesc::Attributes& attributes, const char* name) {
        XMLCh* wide = nullptr;
        transcodeToXMLCh(&wide, name);
        const XMLCh* found = attributes.getValue(wide);
        delete[] wide;
        return found != nullptr ? StrX(found).toString() : std::string();
    }

    static std::string localPart(const std::string& qualifiedName) {
        const std::string::size_type colon = qualifiedName.find(':');
        return colon == std::string::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    }

    // Records a top-level group definition, a group reference, or a particle inside a definition.
    void noteGroup(const std::string& name, const xercesc::Attributes& attributes, unsigned long long product) {
        const std::string reference = value(attributes, "ref");
        if (name == "group" && products.size() == 2 && reference.empty()) {
            definedGroup = localPart(value(attributes, "name"));
            return;
        }
        if (name == "group" && !reference.empty()) {
            groups.referencesOf[definedGroup].push_back(groups.references.size());
            groups.references.push_back(SchemaGroups::Reference{localPart(reference), definedGroup, product, systemId,
                                                                position(true), position(false)});
        }
        if (!definedGroup.empty()) {
            unsigned long long& largest = groups.ownProducts[definedGroup];
            largest = product > largest ? product : largest;
        }
    }

    // The largest product within a group, through the groups it refers to, capped just above
    // the limit. Each group is worked out once; a reference cycle, which the compilation
    // refuses, counts as one; a chain of references deeper than the nesting bound is
    // refused as nesting.
    unsigned long long groupProduct(const std::string& group, std::size_t depth) {
        const std::map<std::string, unsigned long long>::const_iterator known = groupProducts.find(group);
        if (known != groupProducts.end()) {
            return known->second;
        }
        if (depth > SchemaLimits::MAX_NESTING) {
            chainTooDeep = true;
            return 1;
        }
        groupProducts[group] = 1;
        const std::map<std::string, unsigned long long>::const_iterator own = groups.ownProducts.find(group);
        unsigned long long largest = own != groups.ownProducts.end() ? own->second : 1;
        for (std::size_t index : groups.referencesOf[group]) {
            const SchemaGroups::Reference& reference = groups.references[index];
            if (largest <= SchemaLimits::MAX_OCCURS) {
                const unsigned long long through = reference.product * groupProduct(reference.group, depth + 1);
                largest = through > largest ? through : largest;
            }
        }
        largest = largest > SchemaLimits::MAX_OCCURS ? SchemaLimits::MAX_OCCURS + 1 : largest;
        groupProducts[group] = largest;
        return largest;
    }

    long position(bool line) const {
        if (locator == nullptr) {
            return 0;
        }
        return static_cast<long>(line ? locator->getLineNumber() : locator->getColumnNumber());
    }

    void refuse(const std::string& reason) { refuseAt(systemId, position(true), position(false), reason); }

    void refuseAt(const std::string& where, long line, long column, const std::string& reason) {
        violation = "Schema '" + where + "' wird nicht uebersetzt: in Zeile " + vuko::vukoutil::long2String(line) +
                    ", Spalte " + vuko::vukoutil::long2String(column) + " " + reason + ".";
    }

    std::string systemId;
    const xercesc::Locator* locator;
    // For each open element, the product of the occurrence bounds of the particles around it.
    std::vector<unsigned long long> products;
    std::string violation;
    bool rootSeen = false;
    std::string rootNamespace;
    // The top-level group definition being read; the groups of the load (this file's alone
    // when no load gathers them).
    std::string definedGroup;
    SchemaGroups ownGroups;
    SchemaGroups& groups;
    std::map<std::string, unsigned long long> groupProducts;
    bool chainTooDeep = false;
};

}  // namespace

std::string patternViolation(const std::string& pattern) {
    std::vector<PatternGroup> open(1);
    // What the last atom was: a group (then its record), or another atom.
    bool lastWasGroup = false;
    PatternGroup lastGroup;
    bool haveAtom = false;
    std::size_t at = 0;
    while (at < pattern.size()) {
        bool unbounded = false;
        const std::size_t quantifier = haveAtom ? quantifierAt(pattern, at, unbounded) : 0;
        if (quantifier > 0) {
            if (lastWasGroup && unbounded && lastGroup.holdsUnbounded) {
                return "wiederholt eine Gruppe, die selbst eine unbeschraenkte Wiederholung enthaelt";
            }
            if (lastWasGroup && unbounded && lastGroup.ambiguous()) {
                return "wiederholt eine Gruppe, deren eine Alternative mit einer anderen beginnt";
            }
            open.back().holdsUnbounded = open.back().holdsUnbounded || unbounded;
            open.back().plain.back() = false;
            haveAtom = false;
            lastWasGroup = false;
            at += quantifier;
            continue;
        }
        const char c = pattern[at];
        lastWasGroup = false;
        haveAtom = true;
        if (c == '\\' && at + 1 < pattern.size()) {
            const char escaped = pattern[at + 1];
            at += 2;
            if (isSingleCharacterEscape(escaped)) {
                open.back().literals.back() += escaped;
            } else {
                open.back().plain.back() = false;
                if ((escaped == 'p' || escaped == 'P') && at < pattern.size() && pattern[at] == '{') {
                    const std::size_t close = pattern.find('}', at);
                    at = close == std::string::npos ? pattern.size() : close + 1;
                }
            }
        } else if (c == '[') {
            open.back().plain.back() = false;
            at = endOfClass(pattern, at);
        } else if (c == '(') {
            open.emplace_back();
            haveAtom = false;
            ++at;
        } else if (c == ')' && open.size() > 1) {
            lastGroup = open.back();
            open.pop_back();
            open.back().holdsUnbounded = open.back().holdsUnbounded || lastGroup.holdsUnbounded;
            open.back().plain.back() = false;
            lastWasGroup = true;
            ++at;
        } else if (c == '|') {
            open.back().branch();
            haveAtom = false;
            ++at;
        } else if (c == '.') {
            open.back().plain.back() = false;
            ++at;
        } else {
            open.back().literals.back() += c;
            ++at;
        }
    }
    return std::string();
}

std::string schemaLimitViolation(const std::string& bytes, const std::string& systemId, std::string* targetNamespace,
                                 SchemaGroups* groups) {
    LimitScan scan(systemId, groups);
    xercesc::MemoryManager* manager = vuko::vukoxml::parserMemoryManager();
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader(manager));
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(50000);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
    reader->setContentHandler(&scan);
    reader->setErrorHandler(nullptr);
    XMLCh* id = nullptr;
    transcodeToXMLCh(&id, systemId);
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), id, false,
                                            manager);
    delete[] id;
    xercesc::XMLPScanToken token;
    try {
        // Step by step, so that the scan ends at the first refusal, long before a deep
        // nesting costs the reader its quadratic namespace look-ups.
        bool more = reader->parseFirst(source, token);
        while (more && !scan.stopped()) {
            more = reader->parseNext(token);
        }
        if (scan.stopped()) {
            reader->parseReset(token);
        }
    } catch (const xercesc::XMLException&) {
        // Not readable as XML: the compilation reports it with its own words.
    } catch (const xercesc::SAXException&) {
    }
    if (targetNamespace != nullptr) {
        *targetNamespace = scan.targetNamespace();
    }
    return scan.result();
}

}  // namespace xml
}  // namespace vuko
