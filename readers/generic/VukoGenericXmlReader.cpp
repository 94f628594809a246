/*
 * Creates the generic reader for an XML text and supports its logging: the logger is fetched on
 * the first call and kept in a static, and a masking step reduces a path to the bare field name
 * before it decides between the value and its length.
 */
#include "vukoxml/VukoGenericXmlReader.h"

#include "readers/generic/GenericReaderIntern.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoGenericXmlReaderImpl.h"

namespace vuko {
namespace xml {
namespace reader {

boost::shared_ptr<VukoGenericXmlReader> getGenericReader(const std::string& xml) {
    // The shared pointer deletes the reader as the implementation it was made as.
    boost::shared_ptr<VukoGenericXmlReaderImpl> reader(new VukoGenericXmlReaderImpl(xml));
    return reader;
}

namespace generic {

vuko::logger::Logger* getGenericReaderLogger() {
    static vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.readers.generic");
    return logger;
}

std::string wertFuerProtokoll(const std::string& pfadOderName, const std::string& wert) {
    std::string name = pfadOderName;
    // "Header/Passwort[2]" becomes "Passwort[2]" here and "Passwort" after the bracket is cut;
    // without both cuts the comparison would miss it and show the value.
    const std::string::size_type schritt = name.find_last_of("/@");
    if (schritt != std::string::npos) {
        name = name.substr(schritt + 1);
    }
    const std::string::size_type klammer = name.find('[');
    if (klammer != std::string::npos) {
        name = name.substr(0, klammer);
    }
    if (name == "SchluesselRueckuebermittlung" || name == "Passwort" || name == "TransportSchluessel") {
        return "<" + vuko::vukoutil::int2String(static_cast<int>(wert.size())) + " Zeichen>";
    }
    return wert;
}

}  // namespace generic
}  // namespace reader
}  // namespace xml
}  // namespace vuko
