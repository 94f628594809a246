#include "vukoxml/VukoXmlValidator.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "parsing/VukoContentHandler.h"
#include "parsing/VukoEntityResolver.h"
#include "parsing/VukoEntityResolverSchemaDatei.h"
#include "parsing/SchemaLimits.h"
#include "parsing/VukoSchemaCheckHandler.h"
#include "platform/StrX.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

const char* const CHECK_TRACE_PREFIX = "int VukoXmlValidator::doCheckXmlFromString(std::string xml, std::string name=";

// Kinds of loaded grammars.
const int SCHEMA_WITH_NAMESPACE = 0;
// The kind is part of the lookup key, so one path loaded both with and without a namespace gives
// two entries.
const int SCHEMA_WITHOUT_NAMESPACE = 1;
// Here the location is a key and not a path. Its entry records no files, so loadSchema treats it
// as current for as long as it is listed.
const int EMBEDDED_SCHEMA = 2;

// The validator's resolver, installed on its parser in the constructor.
vuko::xml::VukoEntityResolverSchemaDatei* schemaResolverOf(VukoXMLParser& parser) {
    // The pointer is borrowed: the parser's shared pointer keeps the resolver alive. A resolver of
    // another type gives null, and loadOnce then records no files.
    return dynamic_cast<vuko::xml::VukoEntityResolverSchemaDatei*>(parser.getEntityResolver().get());
}

// Whether a schema text, with a leading "file:" taken off, names something that exists (a
// folder too: its refusal then names the path the caller gave).
bool namesExistingFile(const std::string& spec) {
    const std::string path = vuko::vukoutil::beginsWith(spec, "file:") ? spec.substr(5) : spec;
    struct stat info;
    return !path.empty() && ::stat(vuko::vukoutil::getAbsolutePath(path).c_str(), &info) == 0;
}

// The whole file as bytes, undecoded: the parser decodes it as it decodes any text.
bool readWholeFile(const std::string& path, std::string& bytes) {
    vuko::xml::SchemaFileStamp stamp;
    if (!vuko::xml::VukoEntityResolverSchemaDatei::stampOf(path, stamp)) {
        return false;  // missing, unreadable, or not a regular file (a folder)
    }
    bytes.swap(stamp.content);
    return true;
}

}  // namespace

// What each grammar in the parser's cache was loaded from, and what its load reported.
struct VukoXmlValidator::LoadedSchemas {
    struct Entry {
        std::string location;
        int kind;
        std::vector<vuko::xml::SchemaFileStamp> files;
        // The error lines of the load ("EC(...): ..." without the line break), if any.
        std::vector<std::string> errors;
        // The target namespace of the schema, when its text was at hand.
        bool namespaceKnown = false;
        std::string targetNamespace;
        // For an embedded schema: its target namespace, read from the registry's text.
        void readEmbeddedNamespace() {
            const char* text = vuko::xml::getEmbeddedSchema(location);
            if (text != nullptr) {
                vuko::xml::schemaLimitViolation(text, location, &targetNamespace);
                namespaceKnown = true;
            }
        }
    };
    std::vector<Entry> entries;
    // An exception left the parser's reader inside a parse (memory ran out): it refuses
    // every later parse until it is replaced.
    bool readerBroken = false;

    // Another loaded schema of the same target namespace, if any: one of that namespace, or
    // one that brought a file of that namespace with it (an import).
    const Entry* sameNamespace(const Entry& entry) const {
        if (!entry.namespaceKnown) {
            return nullptr;
        }
        for (const Entry& other : entries) {
            if (other.location == entry.location && other.kind == entry.kind) {
                continue;
            }
            if (other.namespaceKnown && other.targetNamespace == entry.targetNamespace) {
                return &other;
            }
            for (const vuko::xml::SchemaFileStamp& file : other.files) {
                // A file without a namespace may be an include that takes its includer's.
                if (file.exists && !file.targetNamespace.empty() && file.targetNamespace == entry.targetNamespace) {
                    return &other;
                }
            }
        }
        return nullptr;
    }

    // The returned pointer points into the vector and is valid only until entries are added or
    // cleared.
    Entry* find(const std::string& location, int kind) {
        for (Entry& entry : entries) {
            if (entry.location == location && entry.kind == kind) {
                return &entry;
            }
        }
        return nullptr;
    }
};

VukoXmlValidator::VukoXmlValidator()
    : logger(vuko::logger::Logger::getInstance("vuko.xml.validator")),
      loadedSchemas(new LoadedSchemas()),
      _parser(true) {
    // Default entity resolution is off in every parser, so the schema files the caller
    // names are opened by this resolver; it serves the embedded schemas as well.
    _parser.setEntityResolver(boost::make_shared<vuko::xml::VukoEntityResolverSchemaDatei>());
    // Validation needs the error logs only: no element records, no text conversion.
    _parser.setContentHandler(boost::make_shared<VukoSchemaCheckHandler>());
    _parser.initParserForCheck();
    initXmlReader();
}

VukoXmlValidator::~VukoXmlValidator() {}

// Clears only the list. Its callers here also call _parser.resetParser(), so that no grammar stays
// behind without an entry.
void VukoXmlValidator::forgetSchemas() { loadedSchemas->entries.clear(); }

// Takes the same steps as resetParser but logs these exceptions instead of passing them on, so the
// constructor can still complete. The Xerces types need their own handlers because they do not
// derive from std::exception.
void VukoXmlValidator::initXmlReader() {
    try {
        forgetSchemas();
        _parser.reset();
        _parser.resetParser();
    } catch (const xercesc::SAXException& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("VukoXmlValidator::initXmlReader():SAXException:" + StrX(e.getMessage()).toString());
        }
    } catch (const xercesc::XMLException& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error("VukoXmlValidator::initXmlReader():XMLException:" + StrX(e.getMessage()).toString());
        }
    } catch (const std::exception& e) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(e.what());
        }
    }
}

// The list goes first: if resetting the parser throws, no entry claims a grammar that may be gone,
// and the next setter loads it again.
void VukoXmlValidator::resetParser() {
    forgetSchemas();
    _parser.reset();
    _parser.resetParser();
}

void VukoXmlValidator::setFallbackSystemId(const std::string& name) {
    VukoSchemaCheckHandler* handler = dynamic_cast<VukoSchemaCheckHandler*>(_parser.getContentHandler().get());
    if (handler != nullptr) {
        handler->setFallbackSystemId(name);
    }
}

bool VukoXmlValidator::isCurrent(const std::string& location, int kind) const {
    const LoadedSchemas::Entry* known = loadedSchemas->find(location, kind);
    // A load that reported errors is tried again: what it missed may be there now.
    if (known == nullptr || !known->errors.empty()) {
        return false;
    }
    for (const vuko::xml::SchemaFileStamp& file : known->files) {
        vuko::xml::SchemaFileStamp now;
        vuko::xml::VukoEntityResolverSchemaDatei::stampOf(file.path, now);
        if (!(now == file)) {
            return false;
        }
    }
    return true;
}

void VukoXmlValidator::renewReaderIfBroken() {
    if (!loadedSchemas->readerBroken) {
        return;
    }
    _parser.renewReader();
    loadedSchemas->readerBroken = false;
    rebuildGrammars();
}

void VukoXmlValidator::loadSchema(const std::string& location, int kind) {
    renewReaderIfBroken();
    if (isCurrent(location, kind)) {
        return;  // the grammar in the cache was built from these very files
    }
    if (loadedSchemas->find(location, kind) == nullptr) {
        try {
            loadOnce(location, kind);
        } catch (const vuko::xml::SchemaRefusal& refusal) {
            // Files of the refused load may have reached the cache: it is built again from
            // what was loaded before, and the refusal goes on to the caller.
            rebuildGrammars();
            throw ::VukoException(refusal.toString(), VUKO_XML_FEHLER);
        }
        return;
    }
    // A file changed: the cache cannot replace one grammar of a namespace, so every grammar
    // is built again from what was loaded before.
    rebuildGrammars();
}

void VukoXmlValidator::rebuildGrammars() {
    const std::vector<LoadedSchemas::Entry> before = loadedSchemas->entries;
    resetParser();
    try {
        for (const LoadedSchemas::Entry& entry : before) {
            loadOnce(entry.location, entry.kind);
        }
    } catch (const ::VukoException& e) {
        // A grammar that no longer loads leaves an empty cache, never a part of the old one.
        resetParser();
        throw ::VukoException(e.toString(), VUKO_XML_FEHLER);
    }
}

void VukoXmlValidator::loadOnce(const std::string& location, int kind) {
    boost::shared_ptr<VukoContentHandler> handler = _parser.getContentHandler();
    const int errorsBefore = handler ? handler->getErrors() : 0;
    const std::string::size_type logBefore = handler ? handler->getErrorLog().size() : 0;
    LoadedSchemas::Entry entry;
    entry.location = location;
    entry.kind = kind;
    setFallbackSystemId(location);
    if (kind == EMBEDDED_SCHEMA) {
        _parser.setNamespaceSchema(location);
    } else {
        vuko::xml::VukoEntityResolverSchemaDatei* resolver = schemaResolverOf(_parser);
        vuko::xml::SchemaLoadScope scope(resolver, handler.get());
        try {
            if (kind == SCHEMA_WITH_NAMESPACE) {
                _parser.setNamespaceSchema(location);
            } else {
                _parser.setNoNamespaceSchema(location);
            }
        } catch (const ::VukoException& e) {
            if (resolver != nullptr && !resolver->refusal().empty()) {
                throw vuko::xml::SchemaRefusal(resolver->refusal());
            }
            // The reason stands in what the load reported: it goes with the refusal.
            std::string reason = handler ? handler->getErrorLog().substr(logBefore) : std::string();
            if (!reason.empty() && reason.back() == '\n') {
                reason.pop_back();
            }
            if (reason.empty()) {
                throw;
            }
            throw ::VukoException(e.toString() + "\n" + reason, VUKO_XML_FEHLER);
        }
        if (resolver != nullptr) {
            if (!resolver->refusal().empty()) {
                throw vuko::xml::SchemaRefusal(resolver->refusal());
            }
            entry.files = resolver->servedFiles();
        }
    }
    if (kind == EMBEDDED_SCHEMA) {
        entry.readEmbeddedNamespace();
    } else if (!entry.files.empty() && entry.files.front().exists) {
        entry.targetNamespace = entry.files.front().targetNamespace;
        entry.namespaceKnown = true;
    }
    // The grammar cache keeps one grammar per namespace: a second schema of a namespace is
    // not used, which is an error of the load, not a silence.
    const LoadedSchemas::Entry* first = loadedSchemas->sameNamespace(entry);
    if (first != nullptr) {
        const std::string line = "EC(1000): Fehler: " + location + ": f\303\274r den Namensraum '" +
                                 entry.targetNamespace + "' ist schon das Schema '" + first->location +
                                 "' geladen; dieses wird nicht verwendet";
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(line);
        }
        entry.errors.push_back(line);
    }
    // What the schema reported while it was compiled stays its verdict.
    if (handler && handler->getErrors() > errorsBefore && handler->getErrorLog().size() > logBefore) {
        const std::string log = handler->getErrorLog().substr(logBefore);
        std::string::size_type start = 0;
        std::string::size_type end;
        while ((end = log.find('\n', start)) != std::string::npos) {
            entry.errors.push_back(log.substr(start, end - start));
            start = end + 1;
        }
    }
    loadedSchemas->entries.push_back(entry);
}

void VukoXmlValidator::setNamespaceSchema(const std::string& spec) {
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->debug("1 VukoXmlValidator::setNamespaceSchema(" + spec + ")");
    }
    std::string ns;
    std::string location;
    // A text that names an existing file as a whole is that file, blanks included: only
    // a text that names none is a namespace and a location.
    if (namesExistingFile(spec)) {
        ns = spec;
    } else {
        vuko::vukoutil::splitString(" ", spec, ns, location);
    }
    if (debug) {
        logger->debug("2 VukoXmlValidator::setNamespaceSchema(" + location + ")");
    }
    if (location.empty()) {
        location = ns;
    }
    if (vuko::vukoutil::beginsWith(location, "file:")) {
        std::string before;
        std::string after;
        vuko::vukoutil::splitString("file:", location, before, after);
        location = after;
        if (debug) {
            logger->debug("3 VukoXmlValidator::setNamespaceSchema(" + location + ")");
        }
        if (location.empty()) {
            throw ::VukoException("URL als Schemapfad: " + spec, VUKO_XML_FEHLER);
        }
    }
    if (debug) {
        logger->debug("5 VukoXmlValidator::setNamespaceSchema(" + location + ")");
    }
    location = vuko::vukoutil::getAbsolutePath(location);
    if (debug) {
        logger->debug("10 VukoXmlValidator::setNamespaceSchema(" + location + ")");
    }
    loadSchema(location, SCHEMA_WITH_NAMESPACE);
}

// The argument is one plain path: unlike in setNamespaceSchema, it is not split at a space, and a
// "file:" prefix is not removed.
void VukoXmlValidator::setNoNamespaceSchema(const std::string& path) {
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->debug("1 VukoXmlValidator::setNoNamespaceSchema(" + path + ")");
    }
    const std::string absolute = vuko::vukoutil::getAbsolutePath(path);
    if (debug) {
        logger->debug("2 VukoXmlValidator::setNoNamespaceSchema(" + absolute + ")");
    }
    loadSchema(absolute, SCHEMA_WITHOUT_NAMESPACE);
}

void VukoXmlValidator::useInternalSchema(const std::string& key) {
    // The validator's resolver serves the embedded schemas; it stays installed.
    boost::shared_ptr<vuko::xml::VukoEntityResolver> resolver = _parser.getEntityResolver();
    if (!resolver) {
        resolver = boost::make_shared<vuko::xml::VukoEntityResolverSchemaDatei>();
    }
    _parser.setEntityResolver(resolver);
    _parser.initParserForCheck();
    renewReaderIfBroken();
    // The embedded schema takes effect at once: a grammar of its namespace loaded before
    // from another schema is given up, the others are loaded again.
    LoadedSchemas::Entry embedded;
    embedded.location = key;
    embedded.kind = EMBEDDED_SCHEMA;
    if (loadedSchemas->find(key, EMBEDDED_SCHEMA) == nullptr) {
        embedded.readEmbeddedNamespace();
        if (loadedSchemas->sameNamespace(embedded) != nullptr) {
            std::vector<LoadedSchemas::Entry>& entries = loadedSchemas->entries;
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [&embedded](const LoadedSchemas::Entry& entry) {
                                             return entry.namespaceKnown &&
                                                    entry.targetNamespace == embedded.targetNamespace;
                                         }),
                          entries.end());
            rebuildGrammars();
        }
    }
    loadSchema(key, EMBEDDED_SCHEMA);
}

const std::string& VukoXmlValidator::getErrorLog() const { return _parser.getErrorLog(); }

int VukoXmlValidator::getErrors() { return _parser.getErrors(); }

int VukoXmlValidator::checkXML(std::string path) { return doCheckXml(path); }

// Adds the schema to those already loaded and does not replace them; it also stays in force for
// later checks.
int VukoXmlValidator::checkXML(const std::string& path, const std::string& spec) {
    setNamespaceSchema(spec);
    return doCheckXml(path);
}

int VukoXmlValidator::checkNoNsXML(const std::string& path, const std::string& schemaPath) {
    setNoNamespaceSchema(schemaPath);
    return doCheckXml(path);
}

int VukoXmlValidator::checkXMLFromString(const std::string& xml, const std::string& name) {
    return doCheckXmlFromString(xml, name);
}

int VukoXmlValidator::checkXMLFromString(const std::string& xml, const std::string& name, const std::string& spec) {
    setNamespaceSchema(spec);
    return doCheckXmlFromString(xml, name);
}

// Reads the file into memory first, so files and strings share one path and the NUL search sees
// the original bytes. The path doubles as the document name. An unreadable file throws and is not
// reported as an error count.
int VukoXmlValidator::doCheckXml(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text)) {
        throw ::VukoException(path + " konnte nicht gelesen werden", VUKO_XML_FEHLER);
    }
    return doCheckXmlFromString(text, path);
}

int VukoXmlValidator::doCheckXmlFromString(const std::string& xml, const std::string& name) {
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    const std::string trace = CHECK_TRACE_PREFIX + name + ")";
    if (debug) {
        logger->traceEnter(trace);
        logger->debug("_parser->resetDocument();");
    }
    _parser.reset();
    renewReaderIfBroken();
    setFallbackSystemId(name);
    boost::shared_ptr<VukoContentHandler> handler = _parser.getContentHandler();
    // A schema that did not compile gives its own errors; the document is not parsed
    // against it.
    int schemaErrors = 0;
    for (const LoadedSchemas::Entry& entry : loadedSchemas->entries) {
        for (const std::string& line : entry.errors) {
            if (handler) {
                const std::string::size_type close = line.find("): ");
                const int code = line.compare(0, 3, "EC(") == 0 && close != std::string::npos
                                     ? vuko::vukoutil::string2Int(line.substr(3, close - 3))
                                     : 1000;
                handler->addError(code, close != std::string::npos ? line.substr(close + 3) : line);
                handler->incrementErrors();
            }
            ++schemaErrors;
        }
    }
    std::string failure;
    if (schemaErrors == 0) {
        try {
            if (debug) {
                logger->debug("_parser->setDocument(xml,name);");
                logger->debug("xmlsize: " + vuko::vukoutil::long2String(static_cast<long>(xml.size())) +
                              " name: " + name);
            }
            _parser.setDocument(xml, name);
            if (debug) {
                logger->debug("_parser->parse();");
            }
            // Until the parse has ended without an exception, its reader may be left inside it.
            loadedSchemas->readerBroken = true;
            _parser.parse();
            loadedSchemas->readerBroken = false;
        } catch (const xercesc::OutOfMemoryException&) {
            failure = std::string("doCheckXmlFromString:OutOfMemoryException: ") + "OutOfMemory";
        } catch (const xercesc::SAXException& e) {
            failure = "doCheckXmlFromString:XML-Fehler:SAXException: " + StrX(e.getMessage()).toString();
        } catch (const xercesc::XMLException& e) {
            failure = "doCheckXmlFromString: XML-Fehler:XMLException: " + StrX(e.getMessage()).toString();
        } catch (const std::exception& e) {
            failure = std::string("XML-Validierungsfehler: Ausnahmetext: ") + e.what();
        }
        // A validator may be kept for later checks; it keeps no copy of the document.
        _parser.releaseInput();
    }
    if (!failure.empty()) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(failure);
        }
        // A validation cut short is never "no errors": the interruption counts as one.
        if (handler) {
            handler->addError(failure);
            handler->incrementErrors();
        }
    }
    if (debug) {
        logger->debug("result = _parser->getErrors();");
    }
    const int result = _parser.getErrors();
    if (debug) {
        logger->traceLeave(trace);
    }
    return result;
}
