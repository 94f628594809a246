#ifndef VUKOXML_FUZZ_ADAPTERRUN_H
#define VUKOXML_FUZZ_ADAPTERRUN_H

#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"

namespace vuko_fuzz {

// One document through the reading entry as a caller uses it: the header copy, a reading run
// and, when asked, the whole reading again.
inline void readThroughAdapter(vuko::xml::input_type_t typ, const std::string& xml, bool schemaCheck,
                               bool alsoEinlesen) {
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
    if (!adapter) return;
    adapter->aktiviereSchemapruefung(schemaCheck);
    VukoXMLTransferheader* kopf = nullptr;
    long code = 0;
    int status = 0;
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    try {
        code = adapter->leseTransferHeader(kopf);
    } catch (...) {
        escaped("leseTransferHeader");
    }
    // Never 0 without a header (a kept code may come with one).
    require(code != 0 || kopf != nullptr, "leseTransferHeader: 0 without a header");
    VukoXMLTransferheader::release(kopf);
    try {
        status = adapter->leseDatensaetze(liste, pruefergebnis);
    } catch (...) {
        escaped("leseDatensaetze");
    }
    require(status >= 0 && status <= 3, "leseDatensaetze: status out of range");
    if (alsoEinlesen) {
        try {
            adapter->einlesen(liste, pruefergebnis);
        } catch (...) {
            escaped("einlesen");
        }
    }
    liste.clear();
}

}  // namespace vuko_fuzz

#endif
