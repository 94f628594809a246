#ifndef VUKOXML_FUZZ_ADAPTERRUN_H
#define VUKOXML_FUZZ_ADAPTERRUN_H

#include <memory>
#include <string>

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
    adapter->leseTransferHeader(kopf);
    VukoXMLTransferheader::release(kopf);
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    adapter->leseDatensaetze(liste, pruefergebnis);
    if (alsoEinlesen) adapter->einlesen(liste, pruefergebnis);
    liste.clear();
}

}  // namespace vuko_fuzz

#endif
