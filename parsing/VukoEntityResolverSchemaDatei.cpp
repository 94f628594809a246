#include "parsing/VukoEntityResolverSchemaDatei.h"

#include <fstream>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/StrX.h"
#include "vukoutil/Logger.h"

namespace vuko {
namespace xml {

namespace {

bool isReadableFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
    return in.good();
}

std::string directoryOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

VukoEntityResolverSchemaDatei::VukoEntityResolverSchemaDatei() : loading(false) {}

VukoEntityResolverSchemaDatei::~VukoEntityResolverSchemaDatei() {}

void VukoEntityResolverSchemaDatei::beginSchemaLoad(const std::string& absoluteSchemaPath) {
    loading = true;
    schemaDirectory = directoryOf(absoluteSchemaPath);
}

void VukoEntityResolverSchemaDatei::endSchemaLoad() {
    loading = false;
    schemaDirectory.clear();
    servedDirectories.clear();
}

std::string VukoEntityResolverSchemaDatei::schemaFileFor(const std::string& systemId) const {
    if (!loading || systemId.empty()) {
        return std::string();
    }
    std::string path = systemId;
    if (path.compare(0, 7, "file://") == 0) {
        path = path.substr(7);
    } else if (path.compare(0, 5, "file:") == 0) {
        path = path.substr(5);
    } else if (path.find("://") != std::string::npos) {
        return std::string();  // never a network location
    }
    if (path.empty()) {
        return std::string();
    }
    if (path[0] == '/') {
        return isReadableFile(path) ? path : std::string();
    }
    if (path.compare(0, 2, "./") == 0) {
        path = path.substr(2);
    }
    if (isReadableFile(schemaDirectory + path)) {
        return schemaDirectory + path;
    }
    for (std::vector<std::string>::const_reverse_iterator dir = servedDirectories.rbegin();
         dir != servedDirectories.rend(); ++dir) {
        if (isReadableFile(*dir + path)) {
            return *dir + path;
        }
    }
    return std::string();
}

xercesc::InputSource* VukoEntityResolverSchemaDatei::resolveEntity(const XMLCh* const publicId,
                                                                   const XMLCh* const systemId) {
    const std::string key = StrX(systemId).toString();
    const std::string file = schemaFileFor(key);
    const bool missingFile = file.empty() && loading && getEmbeddedSchema(key) == nullptr && !key.empty() &&
                             key[0] != '&';
    if (file.empty() && !missingFile) {
        return VukoEntityResolver::resolveEntity(publicId, systemId);
    }
    // The request line of the base, which is not asked for files.
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.readers");
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("XML-Validierer: EER PublicId: '" + StrX(publicId).toString() + "' SystemId: '" + key + "'");
    }
    if (missingFile) {
        // A schema file that is not there: nothing is loaded, the parser reports it.
        return nullptr;
    }
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("XML-Validierer: Schemadatei '" + file + "'");
    }
    servedDirectories.push_back(directoryOf(file));
    XMLCh* path = nullptr;
    transcodeToXMLCh(&path, file);
    xercesc::MemoryManager* manager = xercesc::XMLPlatformUtils::fgMemoryManager;
    xercesc::InputSource* source = nullptr;
    try {
        source = new (manager) xercesc::LocalFileInputSource(path, manager);
    } catch (...) {
        delete[] path;
        throw;
    }
    delete[] path;
    return source;
}

SchemaLoadScope::SchemaLoadScope(VukoEntityResolverSchemaDatei* resolverArgument, const std::string& absoluteSchemaPath)
    : resolver(resolverArgument) {
    if (resolver != nullptr) {
        resolver->beginSchemaLoad(absoluteSchemaPath);
    }
}

SchemaLoadScope::~SchemaLoadScope() {
    if (resolver != nullptr) {
        resolver->endSchemaLoad();
    }
}

}  // namespace xml
}  // namespace vuko
