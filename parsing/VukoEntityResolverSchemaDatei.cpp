#include "parsing/VukoEntityResolverSchemaDatei.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "parsing/SchemaLimits.h"
#include "platform/StrX.h"
#include "vukoutil/Logger.h"

namespace vuko {
namespace xml {

namespace {

std::string withoutFileScheme(const std::string& uri) {
    if (uri.compare(0, 7, "file://") == 0) {
        return uri.substr(7);
    }
    if (uri.compare(0, 5, "file:") == 0) {
        return uri.substr(5);
    }
    return uri;
}

// Removes "." segments and resolves ".." segments of an absolute path, lexically.
std::string normalised(const std::string& path) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // With <= the part after a trailing slash is visited too; it is empty and dropped. The last
    // pass sets start past the end, which stops the loop.
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." above the root is ignored: "/a/../../b.xsd" gives "/b.xsd".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) {
        result += "/" + part;
    }
    return result.empty() ? "/" : result;
}

bool isSchemaReference(xercesc::XMLResourceIdentifier::ResourceIdentifierType type) {
    return type == xercesc::XMLResourceIdentifier::SchemaGrammar ||
           type == xercesc::XMLResourceIdentifier::SchemaImport ||
           type == xercesc::XMLResourceIdentifier::SchemaInclude ||
           type == xercesc::XMLResourceIdentifier::SchemaRedefine;
}

}  // namespace

VukoEntityResolverSchemaDatei::VukoEntityResolverSchemaDatei() : loading(false), errorHandler(nullptr) {}

VukoEntityResolverSchemaDatei::~VukoEntityResolverSchemaDatei() {}

void VukoEntityResolverSchemaDatei::beginSchemaLoad(xercesc::ErrorHandler* errors) {
    loading = true;
    errorHandler = errors;
    served.clear();
    refused.clear();
    groups = SchemaGroups();
}

// Leaves the stamps in place, so they can still be read after the load. Dropping the handler keeps
// no pointer to an object that may be gone by then.
void VukoEntityResolverSchemaDatei::endSchemaLoad() {
    loading = false;
    errorHandler = nullptr;
}

// Returns an absolute path, or an empty string when the location cannot be a local file; whether
// the file exists is not checked here. The scheme is removed first, so that a "://" still present
// means another scheme.
std::string VukoEntityResolverSchemaDatei::schemaFileFor(const std::string& location, const std::string& baseUri) {
    const std::string path = withoutFileScheme(location);
    if (path.empty() || path.find("://") != std::string::npos) {
        return std::string();  // never a network location
    }
    if (path[0] == '/') {
        return normalised(path);
    }
    const std::string base = withoutFileScheme(baseUri);
    const std::string::size_type slash = base.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    if (directory.empty() || directory[0] != '/') {
        return std::string();  // relative to nothing known: not a file of this load
    }
    return normalised(directory + path);
}

bool VukoEntityResolverSchemaDatei::stampOf(const std::string& path, SchemaFileStamp& stamp) {
    stamp.path = path;
    stamp.exists = false;
    stamp.content.clear();
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(path.c_str(), R_OK) != 0) {
        return false;
    }
    // Read in blocks straight into the text: every check of a kept grammar reads its files.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    stamp.content.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        stamp.content.append(block, got);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        stamp.content.clear();
        return false;
    }
    stamp.exists = true;
    return true;
}

xercesc::InputSource* VukoEntityResolverSchemaDatei::resolveEntity(xercesc::XMLResourceIdentifier* resource) {
    const std::string location = StrX(resource->getSystemId()).toString();
    const std::string base = StrX(resource->getBaseURI()).toString();
    const bool schemaReference = isSchemaReference(resource->getResourceIdentifierType());
    if (location.empty() && schemaReference) {
        // An import that names only a namespace: nothing to open, the platform goes on.
        return nullptr;
    }
    // Outside a file load, and inside schemas that came from the registry, only the
    // embedded schemas are served.
    if (!loading || getEmbeddedSchema(base) != nullptr) {
        return VukoEntityResolver::resolveEntity(resource->getPublicId(), resource->getSystemId());
    }
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.readers");
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("XML-Validierer: EER PublicId: '" + StrX(resource->getPublicId()).toString() + "' SystemId: '" +
                     location + "'");
    }
    if (!refused.empty()) {
        return nullptr;  // the load is refused already; nothing more is read
    }
    const std::string file = schemaFileFor(location, base);
    SchemaFileStamp stamp;
    if (file.empty() || !stampOf(file, stamp)) {
        if (!file.empty()) {
            served.push_back(stamp);  // a missing file is part of what the grammar was built from
        }
        return cannotOpen(*resource, file.empty() ? location : file);
    }
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("XML-Validierer: Schemadatei '" + file + "'");
    }
    refused = schemaLimitViolation(stamp.content, file, &stamp.targetNamespace, &groups);
    if (!refused.empty()) {
        return nullptr;
    }
    // Served from the bytes just read and stamped: the grammar is built from exactly these.
    XMLCh* path = nullptr;
    transcodeToXMLCh(&path, file);
    xercesc::MemoryManager* manager = xercesc::XMLPlatformUtils::fgMemoryManager;
    XMLByte* bytes = nullptr;
    xercesc::InputSource* source = nullptr;
    try {
        bytes = new XMLByte[stamp.content.size() + 1];
        std::memcpy(bytes, stamp.content.data(), stamp.content.size());
        source = new (manager) xercesc::MemBufInputSource(bytes, stamp.content.size(), path, true, manager);
    } catch (...) {
        delete[] path;
        delete[] bytes;
        throw;
    }
    delete[] path;
    served.push_back(std::move(stamp));
    return source;
}

xercesc::InputSource* VukoEntityResolverSchemaDatei::cannotOpen(const xercesc::XMLResourceIdentifier& resource,
                                                                const std::string& what) {
    // Reported as an error of the schema that names it, at the place that names it; the
    // platform then goes on without it.
    if (errorHandler != nullptr) {
        XMLCh* message = nullptr;
        // Parser messages are UTF-8 text, as the platform's own messages in the error log.
        transcodeToXMLCh(&message, "Schemadokument '" + what + "' konnte nicht ge\303\266ffnet werden");
        // Only a schema reference has a place in a schema; the top-level request of a grammar
        // load carries the reader's own locator, which knows no place then.
        const bool schemaReference = isSchemaReference(resource.getResourceIdentifierType());
        const xercesc::Locator* locator = schemaReference ? resource.getLocator() : nullptr;
        const XMLCh* where = locator != nullptr ? locator->getSystemId()
                             : schemaReference  ? resource.getBaseURI()
                                                : resource.getSystemId();
        try {
            const xercesc::SAXParseException problem(message, nullptr, where,
                                                     locator != nullptr ? locator->getLineNumber() : 0,
                                                     locator != nullptr ? locator->getColumnNumber() : 0);
            delete[] message;
            message = nullptr;
            errorHandler->error(problem);
        } catch (...) {
            delete[] message;
            throw;
        }
    }
    return nullptr;
}

// A null resolver makes the scope do nothing, so callers need no branch of their own. Scopes on
// one resolver must not overlap, as the first to end closes the load for both.
SchemaLoadScope::SchemaLoadScope(VukoEntityResolverSchemaDatei* resolverArgument, xercesc::ErrorHandler* errors)
    : resolver(resolverArgument) {
    if (resolver != nullptr) {
        resolver->beginSchemaLoad(errors);
    }
}

// Runs during stack unwinding too, so an exception from the load cannot leave the resolver in file
// mode.
SchemaLoadScope::~SchemaLoadScope() {
    if (resolver != nullptr) {
        resolver->endSchemaLoad();
    }
}

}  // namespace xml
}  // namespace vuko
