#ifndef VUKOXML_VUKOXML_H
#define VUKOXML_VUKOXML_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "vukoxml/XercesClient.h"
#include "vukoxml/vukoxml_export.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMImplementation;
XERCES_CPP_NAMESPACE_END

namespace vuko {
namespace logger {
class Logger;
}
}  // namespace vuko

// Base of every class that builds XML as a DOM tree. A derived class builds its element in
// toDom; the base creates documents, elements and attributes (names and values handed in
// the input encoding), serialises the element in the output encoding and keeps the XML
// platform initialised while it lives.
//
// The order of the virtual operations below is part of the exported interface: the
// family's other libraries call them through the virtual table. Do not reorder them.
class VUKOXML_EXPORT VukoXML {
public:
    explicit VukoXML(const std::string& rootName);
    VukoXML(const std::string& nameSpace, const std::string& rootName);
    // The copy takes logger and encodings from the source's virtual getters and registers
    // with the platform under a client id of its own.
    VukoXML(const VukoXML& other);
    VukoXML& operator=(const VukoXML& other) = default;

    virtual ~VukoXML();
    // Replaces the namespace for good, then serialises through toXmlString().
    virtual std::string toXmlString(const std::string& nameSpace);
    // The element that toDom builds, serialised in the output encoding, without declaration.
    // A serialisation that fails raises vuko::exception::VukoException 610001030.
    virtual std::string toXmlString() const;
    // The send mode to use for vorgang; VukoException 610301001 for a mode that is refused.
    virtual std::string checkXmlVorgang(const std::string& vorgang);
    virtual const std::string& getInputEncoding() const;
    virtual void setOutputEncoding(const std::string& encoding);
    virtual const std::string& getOutputEncoding() const;
    // An empty element of the given name in the builder's namespace, owned by doc.
    virtual xercesc::DOMElement* createElement(const std::string& name, xercesc::DOMDocument* doc) const;
    virtual xercesc::DOMElement* createElement(const std::string& name,
                                               boost::shared_ptr<xercesc::DOMDocument> doc) const;
    // The same with a text child holding value (none for an empty value).
    virtual xercesc::DOMElement* createElement(const std::string& name, const std::string& value,
                                               xercesc::DOMDocument* doc) const;
    virtual xercesc::DOMElement* createElement(const std::string& name, const std::string& value,
                                               boost::shared_ptr<xercesc::DOMDocument> doc) const;
    // Sets an attribute without namespace; an attribute of the same name is replaced.
    virtual void addAttributeToElement(const std::string& name, const std::string& value, xercesc::DOMElement* element,
                                       xercesc::DOMDocument* doc) const;
    virtual void addAttributeToElement(const std::string& name, const std::string& value, xercesc::DOMElement* element,
                                       boost::shared_ptr<xercesc::DOMDocument> doc) const;
    // Builds the derived class's element with all its content in doc and returns it.
    virtual xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const = 0;
    // UTF-8 text into the output encoding.
    virtual std::string toExternal(const std::string& text) const;
    // Text in the input encoding into UTF-8.
    virtual std::string toInternal(const std::string& text) const;
    // New documents, owned by the caller; their root element is in the given or the
    // builder's namespace. Names and namespace of the two-argument form are UTF-8.
    virtual xercesc::DOMDocument* createDocument() const;
    virtual xercesc::DOMDocument* createDocument(const std::string& rootName) const;
    virtual xercesc::DOMDocument* createDocument(const std::string& rootName, const std::string& nameSpace) const;
    virtual vuko::logger::Logger* getLogger() const;

    void setInputEncoding(const std::string& encoding);
    const std::string& getXmlnamespace() const;
    const std::string& getRootElementName() const;
    std::uint32_t getClientID() const;

    // Send modes of the filing service.
    static const std::string& SIG();
    static const std::string& AUTH();
    static const std::string& AUTH_PART();
    static const std::string& AUTH_OFFLINE();
    static const std::string& AUTH_OFFLINE_PART();
    static const std::string& NO_SIG();
    static const std::string& QOX_EXPORT();
    static const std::string& EXPORT();

    // "UTF-8": the encoding handed to the XML-character transcoder.
    static const std::string& DEFAULT_INTERNAL_STRING_ENCODING();
    // "ISO-8859-15": input encoding of a new builder.
    static const std::string& DEFAULT_INPUT_STRING_ENCODING();
    // "ISO-8859-15": output encoding of a new builder.
    static const std::string& DEFAULT_TARGET_STRING_ENCODING();
    // The filing service's namespace URI.
    static const std::string& defaultNamespace();
    // "Morvex".
    static const std::string& DEFAULT_ROOT_ELEMENT_NAME();

    static std::uint32_t getNumberOfClients();
    static bool isInitialized();
    static bool isTerminated();

    static xercesc::DOMImplementation* getXmlImplementation();
    // The element serialised as bytes in encoding. A serialisation that fails (an encoding
    // that cannot be written, a character that cannot be put into the output) raises
    // vuko::exception::VukoException 610001030; Xerces' own exceptions pass unchanged.
    static std::string erzeugeXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding,
                                                bool xmlDeclaration);
    // The same into out; false with out emptied when a std::exception was raised.
    static bool erzeugeXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding, std::string& out,
                                         bool xmlDeclaration);

private:
    vuko::logger::Logger* logger;
    std::string inputEncoding;
    std::string outputEncoding;
    std::string xmlNamespace;
    std::string rootElementName;
    vuko::vukoxml::xerces::XercesClient client;
};

#endif
