#include "readers/selection/ErklaerungsGestalt.h"

#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLReader.h"

namespace vuko {
namespace xml {

namespace {

// A reader base that walks the text only as far as the first deciding element.
class GestaltLeser : public VukoXMLReader {
public:
    ErklaerungsGestalt bestimme(const std::string& xml, const boost::shared_ptr<VukoXMLParser>& geteilt) {
        teileParser(geteilt);
        neuerParser();
        parser->setDocumentInPlace(xml, "XML-File");
        bool inErklaerung = false;
        for (bool mehr = startParse(); mehr; mehr = parseNext()) {
            if (!parser->hasNewElement()) {
                continue;
            }
            const std::string& name = getCurrentElementName();
            if (name == "NDSV" || name == "NDSD") {
                return ErklaerungsGestalt::NDS;
            }
            if (name == "Jahressteuererklaerung") {
                inErklaerung = true;
            } else if (inErklaerung && name == "Vordruck") {
                return ErklaerungsGestalt::NDS;
            } else if (inErklaerung && (name == "Feld" || name == "Usb")) {
                return ErklaerungsGestalt::MDS;
            }
        }
        return ErklaerungsGestalt::UNKLAR;
    }
};

}  // namespace

ErklaerungsGestalt erklaerungsGestalt(const std::string& xml, const boost::shared_ptr<VukoXMLParser>& geteilt) {
    try {
        GestaltLeser leser;
        return leser.bestimme(xml, geteilt);
    } catch (const ::VukoException&) {
        // What cannot be walked is the readers' to refuse, with their reasons.
        return ErklaerungsGestalt::UNKLAR;
    }
}

}  // namespace xml
}  // namespace vuko
