/*
 * Defines an exception family whose subclasses add a type to catch by, not data of their own:
 * code, message and logger sit in the root class. Handlers are tried in order, so catch
 * VukoXmlFatalParseException before VukoXMLException, and that before VukoException, or the
 * broader handler takes it. The root shares its name with its base,
 * vuko::exception::VukoException, so qualify the name where both are visible.
 */
#ifndef VUKOXML_VUKOEXCEPTION_H
#define VUKOXML_VUKOEXCEPTION_H

#include <string>

#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/vukoxml_export.h"

// The library's own exception. It hands code and message to the family's base as well,
// so that handlers of the base read what was given at construction; code and message of
// this class can each be filled once afterwards while they are still 0 or empty.
class VUKOXML_EXPORT VukoException : public vuko::exception::VukoException {
public:
    VukoException(const std::string& message, vuko_fehlercode code);
    // A handler that catches the root class by value copies through here and loses the subclass;
    // catch by reference to keep it.
    VukoException(const VukoException& other);
    VukoException& operator=(const VukoException& other);
    ~VukoException() noexcept override;

    virtual const std::string& toString() const;
    virtual void setMessage(std::string& text);
    // An exception built with code 0 takes setCode(610301108); a later setCode(610301110) leaves
    // 610301108 in place.
    virtual void setCode(vuko_fehlercode code);
    virtual vuko_fehlercode getCode() const;

private:
    // Private, so subclasses reach these members only through the constructors and the accessors.
    vuko::logger::Logger* logger;
    vuko_fehlercode code;
    std::string message;
};

class VUKOXML_EXPORT VukoEmptyFileException : public VukoException {
public:
    // The non-const reference does not bind to a literal or a temporary; pass a named string.
    explicit VukoEmptyFileException(std::string& message);
    ~VukoEmptyFileException() noexcept override;
};

class VUKOXML_EXPORT VukoFileAccessException : public VukoException {
public:
    explicit VukoFileAccessException(const std::string& message);
    ~VukoFileAccessException() noexcept override;
};

class VUKOXML_EXPORT VukoFileNotFoundException : public VukoException {
public:
    explicit VukoFileNotFoundException(const std::string& message);
    ~VukoFileNotFoundException() noexcept override;
};

class VUKOXML_EXPORT VukoKennzahlFalscherDezimaltrennerException : public VukoException {
public:
    VukoKennzahlFalscherDezimaltrennerException();
    explicit VukoKennzahlFalscherDezimaltrennerException(const std::string& message);
    ~VukoKennzahlFalscherDezimaltrennerException() noexcept override;
};

class VUKOXML_EXPORT VukoKennzahlNotFoundException : public VukoException {
public:
    explicit VukoKennzahlNotFoundException(const std::string& message);
    ~VukoKennzahlNotFoundException() noexcept override;
};

class VUKOXML_EXPORT VukoRuntimeException : public VukoException {
public:
    explicit VukoRuntimeException(std::string message);
    ~VukoRuntimeException() noexcept override;
};

class VUKOXML_EXPORT VukoUnexpectedFileFormatException : public VukoException {
public:
    explicit VukoUnexpectedFileFormatException(std::string& message);
    ~VukoUnexpectedFileFormatException() noexcept override;
};

class VUKOXML_EXPORT VukoXMLException : public VukoException {
public:
    VukoXMLException();
    explicit VukoXMLException(const std::string& message);
    // Among the subclasses, only this constructor lets the thrower choose the code; the others
    // accept at most a message.
    VukoXMLException(const std::string& message, vuko_fehlercode code);
    ~VukoXMLException() noexcept override;
};

class VUKOXML_EXPORT VukoXmlFatalParseException : public VukoXMLException {
public:
    VukoXmlFatalParseException();
    explicit VukoXmlFatalParseException(const std::string& message);
    ~VukoXmlFatalParseException() noexcept override;
};

#endif
