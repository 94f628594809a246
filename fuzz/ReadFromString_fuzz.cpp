// Reading the transfer and payload headers of arbitrary documents.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    const std::string xml = vuko_fuzz::asString(data, size);
    // Both start as null, so the checks below can tell whether the call handed anything out.
    VukoXMLTransferheader* transferHeader = nullptr;
    VukoXMLNutzdatenHeader* nutzdatenHeader = nullptr;
    long code = 0;
    try {
        code = VukoXMLReader::readFromString(xml, &transferHeader, &nutzdatenHeader);
    } catch (...) {
        // Does not return, so the checks below see only a code that the call delivered.
        vuko_fuzz::escaped("readFromString");
    }
    // 0 hands out both headers, a code hands out none.
    vuko_fuzz::require(code != 0 || (transferHeader != nullptr && nutzdatenHeader != nullptr),
                       "readFromString: 0 without both headers");
    vuko_fuzz::require(code == 0 || (transferHeader == nullptr && nutzdatenHeader == nullptr),
                       "readFromString: a header handed out with a code");
    // The two headers are given back differently: the transfer header through its own release, the
    // payload header with delete. Both lines also run when the pointers are null.
    VukoXMLTransferheader::release(transferHeader);
    delete nutzdatenHeader;
    // The error text is set through the class and not an object, so it is emptied here before the
    // next input.
    VukoXMLReader::setLastErrors(std::string());
    vuko_fuzz::resetProcessState();
    return 0;
}
