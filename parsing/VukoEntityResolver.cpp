/*
 * Looks up system ids in a process-wide table of compiled-in schema texts and wraps a hit as a
 * Xerces memory source. A request is transcoded to a string key, logged at info level, then looked
 * up through getEmbeddedSchema, which fills the table on first use. A hit goes to
 * createMemBufInputSource; a miss ends in null or an exception, depending on the first character
 * of the id. The lookup opens no file.
 */
#include "parsing/VukoEntityResolver.h"

#include <cstring>
#include <map>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/StrX.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"

namespace vuko {
namespace xml {

namespace {

const char* const CREATE_TRACE =
    "const XERCES_CPP_NAMESPACE::InputSource* VukoEntityResolver::createMemBufInputSource(const std::string & "
    "paramName, const char * paramSchema) ";

vuko::logger::Logger* resolverLogger() {
    static const std::string category("vuko.xml.readers");
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance(category);
    return logger;
}

// Maps a system id to a pointer only, so the schema texts must outlive every use of the table. As
// a function-local static it is built on first call, whatever the order of static initialisation.
std::map<std::string, const char*>& registry() {
    static std::map<std::string, const char*> schemas;
    return schemas;
}

// Keys are matched exactly, with no path normalisation: "./headerbasis000002.xsd" is found,
// "headerbasis000002.xsd" is not.
void fillRegistry(std::map<std::string, const char*>& schemas) {
    const std::string vzUnabhaengig("VZ_UNABHAENGIG");
    schemas.insert(std::make_pair(std::string("./th000008_extern.xsd"), getTransferHeaderSchema()));
    schemas.insert(std::make_pair(std::string("./ndh000010_extern.xsd"), getNutzdatenHeaderSchema()));
    schemas.insert(std::make_pair(std::string("./headerbasis000002.xsd"), getHeaderBasisSchema()));
    schemas.insert(std::make_pair(std::string("./datenabholung_4.xsd"), getDatenabholungSchema()));
    // The four composed keys, such as "MorvexFTDatenVZ_UNABHAENGIG", share one root schema.
    schemas.insert(std::make_pair("MorvexErklaerungDaten" + vzUnabhaengig, getDatenabholungRootSchema()));
    schemas.insert(std::make_pair("MorvexFTDaten" + vzUnabhaengig, getDatenabholungRootSchema()));
    schemas.insert(std::make_pair("MorvexLohn2Daten" + vzUnabhaengig, getDatenabholungRootSchema()));
    schemas.insert(std::make_pair("MorvexKMVDaten" + vzUnabhaengig, getDatenabholungRootSchema()));
}

xercesc::InputSource* createMemBufInputSource(const XMLCh* systemId, const char* schema) {
    vuko::logger::Logger* logger = resolverLogger();
    // Asked once, so the enter and leave traces are written as a pair.
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->traceEnter(CREATE_TRACE);
    }
    xercesc::MemoryManager* manager = xercesc::XMLPlatformUtils::fgMemoryManager;
    // The false keeps the source from adopting the buffer: it neither copies nor frees the schema
    // text. strlen requires that text to be null-terminated.
    xercesc::MemBufInputSource* source = new (manager) xercesc::MemBufInputSource(
        reinterpret_cast<const XMLByte*>(schema), std::strlen(schema), systemId, false, manager);
    XMLCh* encoding = nullptr;
    transcodeToXMLCh(&encoding, ::VukoXML::DEFAULT_INPUT_STRING_ENCODING());
    // Xerces copies the encoding name, so the transcoded buffer can be freed right after.
    source->setEncoding(encoding);
    delete[] encoding;
    if (debug) {
        logger->traceLeave(CREATE_TRACE);
    }
    return source;
}

}  // namespace

const char* getEmbeddedSchema(const std::string& systemId) {
    std::map<std::string, const char*>& schemas = registry();
    if (schemas.empty()) {
        fillRegistry(schemas);
    }
    const std::map<std::string, const char*>::const_iterator found = schemas.find(systemId);
    return found == schemas.end() ? nullptr : found->second;
}

VukoEntityResolver::VukoEntityResolver() {}

VukoEntityResolver::~VukoEntityResolver() {}

xercesc::InputSource* VukoEntityResolver::resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) {
    vuko::logger::Logger* logger = resolverLogger();
    const std::string key = StrX(systemId).toString();
    if (logger != nullptr && logger->isInfoEnabled()) {
        const std::string text = "EER PublicId: '" + StrX(publicId).toString() + "' SystemId: '" + key + "'";
        logger->info("XML-Validierer: " + text);
    }
    const char* schema = getEmbeddedSchema(key);
    if (schema != nullptr) {
        return createMemBufInputSource(systemId, schema);
    }
    // Checked only after the lookup has missed. An empty id fails the first test and goes on to
    // the exception.
    if (!key.empty() && key[0] == '&') {
        return nullptr;
    }
    throw ::VukoXMLException("Entity '" + key + "' konnte nicht aufgel\366st werden.",
                             VUKO_XML_ENTITY_NICHT_AUFGELOEST);  // aufgelöst
}

}  // namespace xml
}  // namespace vuko
