#include "vukoxml/VukoXmlValidator.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "parsing/VukoContentHandler.h"
#include "parsing/VukoEntityResolverSchemaDatei.h"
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
const int SCHEMA_WITHOUT_NAMESPACE = 1;
const int EMBEDDED_SCHEMA = 2;

// The validator's resolver, installed on its parser in the constructor.
vuko::xml::VukoEntityResolverSchemaDatei* schemaResolverOf(VukoXMLParser& parser) {
    return dynamic_cast<vuko::xml::VukoEntityResolverSchemaDatei*>(parser.getEntityResolver().get());
}

// The whole file as bytes, undecoded: the parser decodes it as it decodes any text.
bool readWholeFile(const std::string& path, std::string& bytes) {
    vuko::xml::SchemaFileStamp stamp;
    if (!vuko::xml::VukoEntityResolverSchemaDatei::stampOf(path, stamp)) {
        return false;  // missing, unreadable, or not a regular file (a folder)
    }
    std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Where the first NUL character of a document stands, by its code units (one, two or four
// bytes, as its byte-order mark or its first characters show). The reader takes a NUL after
// the root element for the end of the input, but XML allows it nowhere.
bool findNulCharacter(const std::string& bytes, unsigned long long& line, unsigned long long& column) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    auto startsWith = [&](const char* prefix, std::size_t length) {
        return size >= length && bytes.compare(0, length, prefix, length) == 0;
    };
    std::size_t width = 1;
    bool bigEndian = false;
    std::size_t start = 0;
    if (startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\x00\x00\x00<", 4)) {
        width = 4;
        bigEndian = true;
    } else if (startsWith("\xFF\xFE\x00\x00", 4) || startsWith("<\x00\x00\x00", 4)) {
        width = 4;
    } else if (startsWith("\xFE\xFF", 2) || startsWith("\x00<\x00?", 4)) {
        width = 2;
        bigEndian = true;
    } else if (startsWith("\xFF\xFE", 2) || startsWith("<\x00?\x00", 4)) {
        width = 2;
    }
    if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) || startsWith("\x00\x00\xFE\xFF", 4)) {
        start = width;
    }
    if (width == 1 && std::memchr(data, 0, size) == nullptr) {
        return false;  // the common case, without counting lines
    }
    line = 1;
    column = 1;
    for (std::size_t at = start; at + width <= size; at += width) {
        unsigned long unit = 0;
        for (std::size_t i = 0; i < width; ++i) {
            unit |= static_cast<unsigned long>(data[at + i]) << (8 * (bigEndian ? width - 1 - i : i));
        }
        if (unit == 0) {
            return true;
        }
        if (unit == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return false;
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
    };
    std::vector<Entry> entries;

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

void VukoXmlValidator::forgetSchemas() { loadedSchemas->entries.clear(); }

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

void VukoXmlValidator::resetParser() {
    forgetSchemas();
    _parser.reset();
    _parser.resetParser();
}

void VukoXmlValidator::loadSchema(const std::string& location, int kind) {
    LoadedSchemas::Entry* known = loadedSchemas->find(location, kind);
    bool current = known != nullptr;
    if (known != nullptr) {
        for (const vuko::xml::SchemaFileStamp& file : known->files) {
            vuko::xml::SchemaFileStamp now;
            current = current && vuko::xml::VukoEntityResolverSchemaDatei::stampOf(file.path, now) && now == file;
        }
    }
    if (current) {
        return;  // the grammar in the cache was built from these very files
    }
    if (known == nullptr) {
        loadOnce(location, kind);
        return;
    }
    // A file changed: the cache cannot replace one grammar of a namespace, so every grammar
    // is built again from what was loaded before.
    const std::vector<LoadedSchemas::Entry> before = loadedSchemas->entries;
    resetParser();
    for (const LoadedSchemas::Entry& entry : before) {
        loadOnce(entry.location, entry.kind);
    }
}

void VukoXmlValidator::loadOnce(const std::string& location, int kind) {
    boost::shared_ptr<VukoContentHandler> handler = _parser.getContentHandler();
    const int errorsBefore = handler ? handler->getErrors() : 0;
    const std::string::size_type logBefore = handler ? handler->getErrorLog().size() : 0;
    LoadedSchemas::Entry entry;
    entry.location = location;
    entry.kind = kind;
    if (kind == EMBEDDED_SCHEMA) {
        _parser.setNamespaceSchema(location);
    } else {
        vuko::xml::VukoEntityResolverSchemaDatei* resolver = schemaResolverOf(_parser);
        vuko::xml::SchemaLoadScope scope(resolver, handler.get());
        if (kind == SCHEMA_WITH_NAMESPACE) {
            _parser.setNamespaceSchema(location);
        } else {
            _parser.setNoNamespaceSchema(location);
        }
        if (resolver != nullptr) {
            entry.files = resolver->servedFiles();
        }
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
    vuko::vukoutil::splitString(" ", spec, ns, location);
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
    loadSchema(key, EMBEDDED_SCHEMA);
}

const std::string& VukoXmlValidator::getErrorLog() const { return _parser.getErrorLog(); }

int VukoXmlValidator::getErrors() { return _parser.getErrors(); }

int VukoXmlValidator::checkXML(std::string path) { return doCheckXml(path); }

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
    const int fatalBefore = handler ? handler->getFatalErrors() : 0;
    std::string failure;
    if (schemaErrors == 0) {
        try {
            if (debug) {
                logger->debug("_parser->setDocument(xml,name);");
                logger->debug("xmlsize: " + vuko::vukoutil::long2String(static_cast<long>(xml.size())) + " name: " + name);
            }
            _parser.setDocument(xml, name);
            if (debug) {
                logger->debug("_parser->parse();");
            }
            _parser.parse();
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
    unsigned long long line = 0;
    unsigned long long column = 0;
    if (schemaErrors == 0 && failure.empty() && handler && handler->getFatalErrors() == fatalBefore &&
        findNulCharacter(xml, line, column)) {
        XMLCh* message = nullptr;
        transcodeToXMLCh(&message, "invalid character 0x0");
        XMLCh* systemId = nullptr;
        transcodeToXMLCh(&systemId, name);
        const xercesc::SAXParseException nul(message, nullptr, systemId, line, column);
        delete[] message;
        delete[] systemId;
        handler->fatalError(nul);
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
