// Validation of arbitrary documents against an embedded schema and through CheckXML's text
// form: a verdict or a code, never a crash or an escaping exception.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXmlValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    const std::string xml = vuko_fuzz::asString(data, size);
    {
        VukoXmlValidator validator;
        validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
        if (validator.checkXMLFromString(xml, "fuzz.xml") < 0) std::abort();
    }
    // CheckXML takes a NUL-terminated text and the caller's schema file.
    char* text = nullptr;
    const std::string zeichen(xml.c_str());
    int code = 0;
    try {
        code = CheckXML(0, zeichen.c_str(), u8"" VUKO_FUZZ_DIR "/schemas/liste.xsd", &text);
    } catch (...) {
        vuko_fuzz::escaped("CheckXML");
    }
    vuko_fuzz::require(code == 0 || code == 610301200 || code == 610001222 || code == 610001863,
                       "CheckXML: a code outside its set");
    vuko_fuzz::require(code == 0 || text != nullptr, "CheckXML: a code without its text");
    delete[] text;
    vuko_fuzz::resetProcessState();
    return 0;
}
