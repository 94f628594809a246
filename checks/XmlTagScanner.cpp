/*
 * Reads element contents, one attribute and element positions straight from XML text without
 * building a tree. The simple readers search for literal tag strings, while findElements walks the
 * markup once from left to right and keeps a stack of open elements. That stack serves two
 * purposes: it resolves prefixes to namespaces, and it leads an end tag back to the result entry
 * waiting for it. endOfTag and attributesOf do the work inside a tag for both findElements and
 * readVorsatzUnterfallart. Well-formedness is not checked as such.
 */
#include "checks/XmlTagScanner.h"

#include "checks/VukoXmlcheckException.h"

namespace vuko {
namespace io {
namespace checks {
namespace xmltext {

std::string extractBetweenTags(const std::string& text, const std::string& startTag, const std::string& endTag,
                               std::string::size_type from) {
    const std::string::size_type start = text.find(startTag, from);
    if (start == std::string::npos) throw VukoXmlcheckNotFoundException(startTag + " nicht gefunden.");
    // The search begins at the start tag itself, not behind it. With "ab" as start and "b" as end,
    // the text "abx" gives ende 1 and inhalt 2, hence an empty content.
    const std::string::size_type ende = text.find(endTag, start);
    if (ende == std::string::npos) throw VukoXmlcheckNotFoundException(endTag + " nicht gefunden.");
    const std::string::size_type inhalt = start + startTag.size();
    // An end tag that overlaps the start tag yields an empty content.
    return ende > inhalt ? text.substr(inhalt, ende - inhalt) : std::string();
}

// The tags are matched literally, so a start tag with a prefix, an attribute or a blank before its
// bracket is not found. The content comes back raw, with entities unresolved.
std::string readElementText(const std::string& text, const std::string& name) {
    return extractBetweenTags(text, "<" + name + ">", "</" + name + ">");
}

std::string readVerfahrenFromText(const std::string& text) { return readElementText(text, "Verfahren"); }

std::string readDatenArtFromText(const std::string& text) { return readElementText(text, "DatenArt"); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One attribute of a start tag: its name and, when it has one, its quoted value.
struct RawAttribute {
    std::string name;
    // Tells an empty quoted value from a missing one, since value is empty in both cases.
    bool quoted;
    std::string value;
};

// The attributes of a start tag's text (everything after the element name up to, not
// including, its closing ">"); an attribute without "=" or without quotes has no value.
std::vector<RawAttribute> attributesOf(const std::string& tag) {
    std::vector<RawAttribute> result;
    std::string::size_type at = 0;
    const std::string::size_type size = tag.size();
    while (at < size) {
        while (at < size && (isBlank(tag[at]) || tag[at] == '/')) ++at;
        const std::string::size_type nameStart = at;
        while (at < size && !isBlank(tag[at]) && tag[at] != '=' && tag[at] != '/') ++at;
        // No name begins here, as with a stray "=". The step forward is needed, or the loop would
        // stay on this character forever.
        if (at == nameStart) {
            ++at;
            continue;
        }
        RawAttribute attribute{tag.substr(nameStart, at - nameStart), false, std::string()};
        // Looks ahead without moving at: if no "=" follows the blanks, the next word is read as an
        // attribute of its own.
        std::string::size_type next = at;
        while (next < size && isBlank(tag[next])) ++next;
        if (next < size && tag[next] == '=') {
            ++next;
            while (next < size && isBlank(tag[next])) ++next;
            // An unquoted value is not skipped: a=b yields a without a value and then b as a
            // further attribute.
            at = next;
            if (next < size && (tag[next] == '"' || tag[next] == '\'')) {
                // Only the same kind of quote closes the value, so the other kind may stand inside
                // it.
                const std::string::size_type close = tag.find(tag[next], next + 1);
                if (close != std::string::npos) {
                    attribute.quoted = true;
                    attribute.value = tag.substr(next + 1, close - next - 1);
                    at = close + 1;
                }
            }
        }
        result.push_back(attribute);
    }
    return result;
}

// The end of a markup construct that begins at "<" (one past its last character), or npos
// when the text ends first. Quoted attribute values may hold ">".
std::string::size_type endOfTag(const std::string& text, std::string::size_type at) {
    // Holds the quote character that is open, or 0 outside a value; the caller must therefore
    // start outside quotes.
    char quote = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return std::string::npos;
}

// The position just behind the terminator, or npos when it does not occur, which ends the scan in
// findElements.
std::string::size_type after(const std::string& text, const char* terminator, std::string::size_type from) {
    const std::string::size_type found = text.find(terminator, from);
    return found == std::string::npos ? std::string::npos : found + std::char_traits<char>::length(terminator);
}

// An open element during the scan: its qualified name, the namespace bindings it declares,
// and the index of its entry in the result when it is one of the searched elements.
struct OpenElement {
    std::string qname;
    std::vector<std::pair<std::string, std::string>> bindings;
    // An index rather than a pointer, because the result vector may move its entries as it grows.
    std::size_t found;
};

const std::size_t NOT_SEARCHED = static_cast<std::size_t>(-1);

// Searches from the innermost element outwards, so an inner declaration hides an outer one. The
// empty prefix looks up the default namespace, and an inner xmlns with an empty value switches it
// off.
std::string namespaceOf(const std::vector<OpenElement>& open, const std::string& prefix) {
    for (std::vector<OpenElement>::const_reverse_iterator e = open.rbegin(); e != open.rend(); ++e) {
        for (const std::pair<std::string, std::string>& binding : e->bindings) {
            if (binding.first == prefix) return binding.second;
        }
    }
    return std::string();  // no binding: no namespace
}

// Splits at the first colon: "n:Feld" returns "Feld" and sets prefix to "n"; without a colon
// prefix becomes empty.
std::string localPart(const std::string& qname, std::string& prefix) {
    const std::string::size_type colon = qname.find(':');
    prefix = colon == std::string::npos ? std::string() : qname.substr(0, colon);
    return colon == std::string::npos ? qname : qname.substr(colon + 1);
}

}  // namespace

std::string readVorsatzUnterfallart(const std::string& text) {
    const std::string startTag = "<Vorsatz";
    const std::string::size_type start = text.find(startTag);
    if (start == std::string::npos) throw VukoXmlcheckNotFoundException(startTag + " nicht gefunden.");
    // The start tag ends at the first ">" outside a quoted attribute value.
    const std::string::size_type end = endOfTag(text, start + startTag.size());
    if (end == std::string::npos) throw VukoXmlcheckNotFoundException("> nicht gefunden.");
    // end lies one past the closing bracket, hence the - 1 that leaves the bracket out.
    const std::string tag = text.substr(start + startTag.size(), end - 1 - start - startTag.size());
    for (const RawAttribute& attribute : attributesOf(tag)) {
        if (attribute.name != "unterfallart") continue;
        if (!attribute.quoted) throw VukoXmlcheckException("Nach Attribut Unterfallart werden \" erwartet.");
        return attribute.value;
    }
    throw VukoXmlcheckException("Vorsatz-Element hat kein Attribut Unterfallart.");
}

std::vector<RawElement> findElements(const std::string& text, const std::string& localName,
                                     const std::string& namespaceUri, std::size_t limit) {
    std::vector<RawElement> found;
    std::vector<OpenElement> open;
    // Counts the found elements whose end tag has not been seen. Reaching the limit is not enough
    // to stop, as their endTagStart would stay npos.
    std::size_t stillOpen = 0;
    std::string::size_type at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        // Comments and CDATA sections must be tested before the general "<!" case, which would end
        // them at the first ">" outside quotes.
        if (text.compare(at, 4, "<!--") == 0) {
            at = after(text, "-->", at + 4);
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            at = after(text, "]]>", at + 9);
        } else if (text.compare(at, 2, "<?") == 0) {
            at = after(text, "?>", at + 2);
        } else if (text.compare(at, 2, "<!") == 0) {
            at = endOfTag(text, at + 2);
        } else if (text.compare(at, 2, "</") == 0) {
            const std::string::size_type end = endOfTag(text, at + 2);
            if (end == std::string::npos) break;
            std::string::size_type nameEnd = at + 2;
            while (nameEnd < end - 1 && !isBlank(text[nameEnd])) ++nameEnd;
            const std::string qname = text.substr(at + 2, nameEnd - at - 2);
            // The innermost open element of that name closes, with everything opened inside it.
            for (std::size_t i = open.size(); i-- > 0;) {
                // An end tag that matches no open element runs through this loop without effect.
                if (open[i].qname != qname) continue;
                for (std::size_t j = i; j < open.size(); ++j) {
                    if (open[j].found != NOT_SEARCHED && found[open[j].found].endTagStart == std::string::npos) {
                        // A found element lacking its own end tag takes that of the element around
                        // it: if the outer one closes at 40, both entries get 40.
                        found[open[j].found].endTagStart = at;
                        --stillOpen;
                    }
                }
                // Dropping the closed elements also ends the scope of their namespace bindings.
                open.resize(i);
                break;
            }
            at = end;
        } else {
            const std::string::size_type end = endOfTag(text, at + 1);
            if (end == std::string::npos) break;
            // end is at least at + 2, so this index never falls before the opening bracket.
            const bool empty = text[end - 2] == '/';
            std::string::size_type nameEnd = at + 1;
            while (nameEnd < end - 1 && !isBlank(text[nameEnd]) && text[nameEnd] != '/') ++nameEnd;
            OpenElement element{text.substr(at + 1, nameEnd - at - 1), {}, NOT_SEARCHED};
            for (const RawAttribute& attribute : attributesOf(text.substr(nameEnd, end - 1 - nameEnd))) {
                if (attribute.name == "xmlns") {
                    element.bindings.emplace_back(std::string(), attribute.value);
                } else if (attribute.name.compare(0, 6, "xmlns:") == 0) {
                    element.bindings.emplace_back(attribute.name.substr(6), attribute.value);
                }
            }
            // Pushed before the namespace lookup, because declarations on an element already apply
            // to its own name.
            open.push_back(element);
            std::string prefix;
            if (found.size() < limit && localPart(open.back().qname, prefix) == localName) {
                const std::string uri = namespaceOf(open, prefix);
                // An empty uri means no namespace, and a prefix without any declaration ends up
                // here as well, so both are accepted.
                if (uri.empty() || uri == namespaceUri) {
                    // An empty-element tag is complete at once, with both offsets equal to end,
                    // and is not counted in stillOpen.
                    found.push_back(RawElement{end, empty ? end : std::string::npos});
                    if (!empty) {
                        open.back().found = found.size() - 1;
                        ++stillOpen;
                    }
                }
            }
            if (empty) open.pop_back();
            at = end;
        }
        // With limit 0 this holds after the first construct, and the result stays empty.
        if (at == std::string::npos || (found.size() == limit && stillOpen == 0)) break;
    }
    return found;
}

}  // namespace xmltext
}  // namespace checks
}  // namespace io
}  // namespace vuko
