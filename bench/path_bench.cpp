// The pull parser's walk over one element holding many siblings whose names agree in length
// and in their first and last eight bytes (differing only in the middle), beside the same
// walk over siblings of names of the same length that differ at both ends. The element path
// and the name table hash the whole name, so the ratio stays near 1 whatever the names.
#include <memory>
#include <string>

#include "SideBySide.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XercesClient.h"

namespace {

std::string sixDigits(long n) {
    std::string digits = std::to_string(n);
    digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// Siblings under one root: at most 10,000 distinct names (the readers accept no more
// than 20,000 per document), each repeated so that every name is looked up again after all
// others were added.
std::string siblings(long count, bool colliding) {
    const long distinct = count / 2 < 10000 ? count / 2 : 10000;
    std::string xml = "<Wurzel>";
    for (long pass = 0; pass < count / distinct; ++pass) {
        for (long n = 0; n < distinct; ++n) {
            const std::string digits = sixDigits(n);
            const std::string name =
                colliding ? "Feldname" + digits + "Endstueck" : "K" + digits + "FeldnameEndst" + digits.substr(3);
            xml += "<" + name + ">1</" + name + ">";
        }
    }
    xml += "</Wurzel>";
    return xml;
}

// The walk a reader makes: every step, the path asked at every opened element.
void walk(const std::string& xml) {
    VukoXMLParser parser;
    parser.setDocument(xml, "bench");
    std::size_t length = 0;
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        if (parser.hasNewElement()) length += parser.getCurrentXpath().size();
    }
    benchmark::DoNotOptimize(length);
}

}  // namespace

int main(int argc, char** argv) {
    vuko::vukoxml::xerces::XercesClient plattform;
    vuko::standin::resetLoggers();
    for (long count : {10000L, 100000L}) {
        std::shared_ptr<std::string> crafted(new std::string());
        std::shared_ptr<std::string> control(new std::string());
        sidebyside::Pair p;
        p.group = "walk, colliding sibling names";
        p.size = count;
        p.library = "colliding names";
        p.baseline = "names apart at the ends";
        p.prepare = [crafted, control, count] {
            *crafted = siblings(count, true);
            *control = siblings(count, false);
        };
        p.runLibrary = [crafted] { walk(*crafted); };
        p.runBaseline = [control] { walk(*control); };
        sidebyside::add(p);
    }
    return sidebyside::main(argc, argv, "path_bench");
}
