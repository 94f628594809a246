// The reading entry with schema checking on over arbitrary documents: every call answers
// with a code or a status; no exception escapes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    const vuko::xml::input_type_t typ = static_cast<vuko::xml::input_type_t>(data[0] % 3);
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
    adapter->aktiviereSchemapruefung(true);
    VukoXMLTransferheader* kopf = nullptr;
    adapter->leseTransferHeader(kopf);
    VukoXMLTransferheader::release(kopf);
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    adapter->leseDatensaetze(liste, pruefergebnis);
    adapter->einlesen(liste, pruefergebnis);
    liste.clear();
    vuko_fuzz::resetProcessState();
    return 0;
}
