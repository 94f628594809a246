#include "vukoxml/VukoException.h"

#include <stdexcept>

namespace {
const char* const LOGGER_CATEGORY = "vuko.xml.exception";
}

VukoException::VukoException(const std::string& msg, vuko_fehlercode errCode)
    : vuko::exception::VukoException(errCode, msg), logger(nullptr), code(errCode), message(msg) {
    // The lookup may yield null, hence the test before each use; an exception must be
    // constructible without a logger.
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug(message);
    }
}

// Copies the logger pointer but writes no debug entry, so an exception copied on its way to a
// handler is logged once, when first constructed.
VukoException::VukoException(const VukoException& other)
    : vuko::exception::VukoException(other), logger(other.logger), code(other.code), message(other.message) {}

VukoException& VukoException::operator=(const VukoException& other) {
    vuko::exception::VukoException::operator=(other);
    logger = other.logger;
    code = other.code;
    message = other.message;
    return *this;
}

VukoException::~VukoException() noexcept { logger = nullptr; }

const std::string& VukoException::toString() const { return message; }

void VukoException::setMessage(std::string& text) {
    // An empty message counts as not set. Setting an empty text therefore leaves the message open
    // for another call.
    if (!message.empty()) {
        throw std::logic_error("VukoException: Message kann nur einmal gesetzt werden!");
    }
    message = text;
}

void VukoException::setCode(vuko_fehlercode errCode) {
    // Code 0 means not set; an exception built with any other code refuses a new one with
    // std::logic_error.
    if (code != 0) {
        throw std::logic_error("VukoException: Fehlercode kann nur einmal gesetzt werden!");
    }
    code = errCode;
}

vuko_fehlercode VukoException::getCode() const { return code; }

VukoEmptyFileException::VukoEmptyFileException(std::string& msg) : VukoException(msg, VUKO_XML_FEHLER) {}
VukoEmptyFileException::~VukoEmptyFileException() noexcept = default;

VukoFileAccessException::VukoFileAccessException(const std::string& msg) : VukoException(msg, VUKO_XML_FEHLER) {}
VukoFileAccessException::~VukoFileAccessException() noexcept = default;

VukoFileNotFoundException::VukoFileNotFoundException(const std::string& msg) : VukoException(msg, VUKO_XML_FEHLER) {}
VukoFileNotFoundException::~VukoFileNotFoundException() noexcept = default;

// The class name serves as message, so a later setMessage() on this object throws.
VukoKennzahlFalscherDezimaltrennerException::VukoKennzahlFalscherDezimaltrennerException()
    : VukoException("VukoKennzahlFalscherDezimaltrennerException", VUKO_IO_READER_FORMALE_FEHLER) {}
VukoKennzahlFalscherDezimaltrennerException::VukoKennzahlFalscherDezimaltrennerException(const std::string& msg)
    : VukoException(msg, VUKO_IO_READER_FORMALE_FEHLER) {}
VukoKennzahlFalscherDezimaltrennerException::~VukoKennzahlFalscherDezimaltrennerException() noexcept = default;

VukoKennzahlNotFoundException::VukoKennzahlNotFoundException(const std::string& msg)
    : VukoException(msg, VUKO_XML_FEHLER) {}
VukoKennzahlNotFoundException::~VukoKennzahlNotFoundException() noexcept = default;

VukoRuntimeException::VukoRuntimeException(std::string msg) : VukoException(msg, VUKO_XML_FEHLER) {}
VukoRuntimeException::~VukoRuntimeException() noexcept = default;

VukoUnexpectedFileFormatException::VukoUnexpectedFileFormatException(std::string& msg)
    : VukoException(msg, VUKO_XML_FEHLER) {}
VukoUnexpectedFileFormatException::~VukoUnexpectedFileFormatException() noexcept = default;

VukoXMLException::VukoXMLException() : VukoException("VukoXMLException", VUKO_XML_FEHLER) {}
VukoXMLException::VukoXMLException(const std::string& msg) : VukoException(msg, VUKO_XML_FEHLER) {}
VukoXMLException::VukoXMLException(const std::string& msg, vuko_fehlercode errCode) : VukoException(msg, errCode) {}
VukoXMLException::~VukoXMLException() noexcept = default;

// Goes through VukoXMLException, so handlers for that type catch this one too, and the default
// message reads "VukoXMLException", not this class's name.
VukoXmlFatalParseException::VukoXmlFatalParseException() : VukoXMLException() {}
VukoXmlFatalParseException::VukoXmlFatalParseException(const std::string& msg) : VukoXMLException(msg) {}
VukoXmlFatalParseException::~VukoXmlFatalParseException() noexcept = default;
