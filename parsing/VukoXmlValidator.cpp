#include "vukoxml/VukoXmlValidator.h"

#include <exception>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "parsing/VukoContentHandler.h"
#include "parsing/VukoEntityResolverSchemaDatei.h"
#include "platform/StrX.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

const char* const CHECK_TRACE_PREFIX = "int VukoXmlValidator::doCheckXmlFromString(std::string xml, std::string name=";

// The validator's resolver, installed on its parser in the constructor.
vuko::xml::VukoEntityResolverSchemaDatei* schemaResolverOf(VukoXMLParser& parser) {
    return dynamic_cast<vuko::xml::VukoEntityResolverSchemaDatei*>(parser.getEntityResolver().get());
}

}  // namespace

VukoXmlValidator::VukoXmlValidator()
    : logger(vuko::logger::Logger::getInstance("vuko.xml.validator")), _parser(true) {
    // Default entity resolution is off in every parser, so the schema files the caller
    // names are opened by this resolver; it serves the embedded schemas as well.
    _parser.setEntityResolver(boost::make_shared<vuko::xml::VukoEntityResolverSchemaDatei>());
    _parser.initParserForCheck();
    initXmlReader();
}

VukoXmlValidator::~VukoXmlValidator() {}

void VukoXmlValidator::initXmlReader() {
    try {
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
    _parser.reset();
    _parser.resetParser();
}

void VukoXmlValidator::loadSchemaFile(const std::string& absoluteLocation, bool withNamespace) {
    vuko::xml::SchemaLoadScope scope(schemaResolverOf(_parser), absoluteLocation);
    if (withNamespace) {
        _parser.setNamespaceSchema(absoluteLocation);
    } else {
        _parser.setNoNamespaceSchema(absoluteLocation);
    }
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
    loadSchemaFile(location, true);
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
    loadSchemaFile(absolute, false);
}

void VukoXmlValidator::useInternalSchema(const std::string& key) {
    // The validator's resolver serves the embedded schemas; it stays installed.
    boost::shared_ptr<vuko::xml::VukoEntityResolver> resolver = _parser.getEntityResolver();
    if (!resolver) {
        resolver = boost::make_shared<vuko::xml::VukoEntityResolverSchemaDatei>();
    }
    _parser.setEntityResolver(resolver);
    _parser.initParserForCheck();
    _parser.setNamespaceSchema(key);
}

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
    if (!XmlUtils::readXmlStringFromFile(path, text)) {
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
    std::string failure;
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
    if (!failure.empty()) {
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(failure);
        }
        // A validation cut short is never "no errors": the interruption counts as one.
        boost::shared_ptr<VukoContentHandler> handler = _parser.getContentHandler();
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
