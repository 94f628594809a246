/*
 * Cuts values out of XML text by substring search, without parsing it. extractBetweenTags does the
 * searching and raises the not-found exception; the element readers build their tags for it, and
 * readVorsatzUnterfallart searches the cut-out start tag again for a quoted value.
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
    // The search begins at the start tag, so an end tag standing earlier in the text is ignored.
    const std::string::size_type ende = text.find(endTag, start);
    if (ende == std::string::npos) throw VukoXmlcheckNotFoundException(endTag + " nicht gefunden.");
    const std::string::size_type inhalt = start + startTag.size();
    // An end tag that overlaps the start tag yields an empty content.
    return ende > inhalt ? text.substr(inhalt, ende - inhalt) : std::string();
}

std::string readElementText(const std::string& text, const std::string& name) {
    return extractBetweenTags(text, "<" + name + ">", "</" + name + ">");
}

std::string readVerfahrenFromText(const std::string& text) { return readElementText(text, "Verfahren"); }

std::string readDatenArtFromText(const std::string& text) { return readElementText(text, "DatenArt"); }

std::string readVorsatzUnterfallart(const std::string& text) {
    // The start tag is passed without its bracket so that attributes may follow the name; the cut
    // ends at the first '>'.
    const std::string attribute = extractBetweenTags(text, "<Vorsatz", ">");
    const std::string::size_type a = attribute.find("unterfallart");
    if (a == std::string::npos) throw VukoXmlcheckException("Vorsatz-Element hat kein Attribut Unterfallart.");
    const std::string::size_type q1 = attribute.find('"', a);
    // Without the npos test, q1 + 1 would wrap to 0 and the search would start over. For
    // unterfallart="10", q1 and q2 enclose the two digits and 10 is returned.
    const std::string::size_type q2 = q1 == std::string::npos ? std::string::npos : attribute.find('"', q1 + 1);
    if (q2 == std::string::npos) throw VukoXmlcheckException("Nach Attribut Unterfallart werden \" erwartet.");
    return attribute.substr(q1 + 1, q2 - q1 - 1);
}

}  // namespace xmltext
}  // namespace checks
}  // namespace io
}  // namespace vuko
