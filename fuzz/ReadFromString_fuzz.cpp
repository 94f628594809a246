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
    VukoXMLTransferheader* transferHeader = nullptr;
    VukoXMLNutzdatenHeader* nutzdatenHeader = nullptr;
    try {
        const vuko_fehlercode rc = VukoXMLReader::readFromString(xml, &transferHeader, &nutzdatenHeader);
        // 0 hands out both headers, a code hands out none.
        const bool beide = transferHeader != nullptr && nutzdatenHeader != nullptr;
        const bool keiner = transferHeader == nullptr && nutzdatenHeader == nullptr;
        if (rc == 0 ? !beide : !keiner) {
            std::abort();
        }
    } catch (const std::exception&) {
    }
    VukoXMLTransferheader::release(transferHeader);
    delete nutzdatenHeader;
    VukoXMLReader::setLastErrors(std::string());
    vuko_fuzz::resetProcessState();
    return 0;
}
