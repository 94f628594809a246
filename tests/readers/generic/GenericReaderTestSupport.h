#ifndef VUKO_TESTS_READERS_GENERIC_GENERICREADERTESTSUPPORT_H
#define VUKO_TESTS_READERS_GENERIC_GENERICREADERTESTSUPPORT_H

#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace generic_test {

// A filing document from the envelope fixture with the given procedure, data kind and one
// payload block per entry (the entry is the content of its Nutzdaten element).
inline std::string dokument(const std::string& verfahren, const std::string& datenart,
                            const std::vector<std::string>& nutzdaten) {
    std::string text = vuko_test::readFixture("envelope/dokument-iso-8859-15.xml");
    const auto ersetze = [&text](const std::string& element, const std::string& wert) {
        const std::string start = "<" + element + ">";
        const std::string::size_type a = text.find(start) + start.size();
        const std::string::size_type e = text.find("</" + element + ">", a);
        text.replace(a, e - a, wert);
    };
    ersetze("Verfahren", verfahren);
    ersetze("DatenArt", datenart);
    const std::string::size_type hs = text.find("<NutzdatenHeader");
    const std::string::size_type he = text.find("</NutzdatenHeader>") + 18;
    const std::string nutzdatenHeader = text.substr(hs, he - hs);
    std::string bloecke;
    for (const std::string& n : nutzdaten) {
        bloecke += "<Nutzdatenblock>" + nutzdatenHeader + "<Nutzdaten>" + n + "</Nutzdaten></Nutzdatenblock>";
    }
    const std::string::size_type ds = text.find("<DatenTeil>") + 11;
    const std::string::size_type de = text.find("</DatenTeil>");
    text.replace(ds, de - ds, bloecke);
    return text;
}

}  // namespace generic_test

#endif
