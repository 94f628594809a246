// The reading entry over arbitrary documents: header copy and one reading run.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    // The first byte picks the input type and the schema check; the rest is the document.
    const uint8_t steuer = data[0];
    const vuko::xml::input_type_t typ = static_cast<vuko::xml::input_type_t>(steuer % 3);
    const std::string xml = vuko_fuzz::asString(data + 1, size - 1);
    try {
        std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
            vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
        if (!adapter) return 0;
        adapter->aktiviereSchemapruefung((steuer & 0x04) != 0);
        VukoXMLTransferheader* kopf = nullptr;
        adapter->leseTransferHeader(kopf);
        VukoXMLTransferheader::release(kopf);
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pruefergebnis;
        adapter->leseDatensaetze(liste, pruefergebnis);
        liste.clear();
    } catch (const std::exception&) {
        // Documented failures of the entry are exceptions; anything else escapes and is reported.
    }
    vuko_fuzz::resetProcessState();
    return 0;
}
